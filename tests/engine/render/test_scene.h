#pragma once

#include "engine/render/line_mesh.h"
#include "engine/render/model.h"
#include "engine/render/particle_simulation.h"
#include "engine/render/renderer.h"
#include "engine/render/skeleton.h"

#include <memory>
#include <vector>

namespace test {

/// A level-like scene: a platform over the haze with crates and bushes, a skinned figure that moves, a beam from
/// the player's hand to the figure with sparks where it hits, and the two hands at the bottom of the view.
class TestScene {
public:
    explicit TestScene(engine::RenderAssets& assets);

    /// Moves everything to `seconds` since the start; steps the particles by `step`.
    void Update(float seconds, float step);
    /// Draws one frame, with a stand-in for the game's top bar over it, and returns its figures.
    engine::FrameStats Render(engine::Renderer& renderer);

    engine::CameraView camera;
    engine::RenderSettings settings;
    std::shared_ptr<const engine::Model> figure;
    glm::mat4 figureWorld{1.0f};
    bool figureVisible = false;

private:
    void DrawTopBar(engine::Renderer& renderer) const;

    struct Placed {
        std::shared_ptr<const engine::Model> model;
        glm::mat4 world;
        engine::PropertyBlock tint;
    };

    std::vector<Placed> _static;
    engine::SkeletonPose _pose;
    std::shared_ptr<engine::Material> _beamCore;
    std::shared_ptr<engine::Material> _beamGlow;
    std::shared_ptr<engine::Material> _sparkle;
    std::shared_ptr<engine::Material> _rope;
    engine::TubeMesh _core;
    engine::TubeMesh _glow;
    engine::TubeMesh _ropeTube;
    engine::ParticleSimulation _hitSparks;
    engine::ParticleSimulation _ambientMotes;
    std::shared_ptr<const engine::Model> _hand;
    std::shared_ptr<const engine::Model> _coin;
    engine::SkeletonPose _secondPose;
    glm::mat4 _secondWorld{1.0f};
    engine::PropertyBlock _secondTint;
    std::shared_ptr<const engine::Texture> _pill;
    std::shared_ptr<const engine::Texture> _disc;
    glm::mat4 _leftHand{1.0f};
    glm::mat4 _rightHand{1.0f};
    engine::PropertyBlock _leftTint;
    engine::PropertyBlock _rightTint;
    float _seconds = 0.0f;
};

}  // namespace test
