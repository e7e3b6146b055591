#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace engine {

class Renderer;

/// The base of components that draw: while enabled they are drawn each frame, and they report when they come into
/// the main camera's view and leave it.
class Renderable : public Component {
public:
    ~Renderable() override;

    /// In the main camera's view at the last frame drawn.
    bool IsVisible() const { return _visible; }
    Event<> BecameVisible;
    Event<> BecameInvisible;

    /// Queues this frame's draws; returns whether any is in view. Called by Graphics.
    virtual bool Submit(Renderer& renderer) = 0;
    /// Called by Graphics after Submit.
    void ReportVisible(bool visible);

protected:
    /// The object's world matrix as drawn this frame: an object moved by a dynamic RigidBody, on it or above it,
    /// is drawn where the body is between its last two steps, while its Transform keeps the last step's pose.
    glm::mat4 DrawMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool _visible = false;
    bool _listed = false;
};

}  // namespace engine
