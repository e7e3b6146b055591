#pragma once

#include "engine/content/resources.h"
#include "engine/core/math.h"
#include "engine/scene/scenes.h"

#include <string>
#include <vector>

namespace engine {

/// Scenes from content/scenes/NAME.json, in the order of content/config/build.json.
class ContentSceneSource final : public SceneSource {
public:
    /// Reads the build list; throws ContentError when it is broken.
    ContentSceneSource();
    const std::vector<std::string>& BuildList() const override { return _buildList; }
    std::unique_ptr<Scene> Build(const std::string& name, int buildIndex) override;

private:
    std::vector<std::string> _buildList;
};

/// A new object built from a template, its references bound, under `parent` (or at the top of the active scene),
/// brought to life at once if its place is active. Throws ContentError when the template is broken.
SceneObject& Instantiate(const Template& source, SceneObject* parent = nullptr);
SceneObject& Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                         SceneObject* parent = nullptr);
/// A copy of a live object and everything below it. References inside the copied tree point into the copy;
/// others stay as they were.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

}  // namespace engine
