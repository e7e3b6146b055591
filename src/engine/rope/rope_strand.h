#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/rope/rope_solver.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

class RopeAttachment;
class RopeSystem;
class TubeRenderer;

/// One rope of a rope system (`system`, or the nearest above its object). Made when first enabled, laid out from
/// the object's position along its forward axis; it then lives as long as that system's solver. Its length
/// cursor adds and removes particles just before the hand end, so what is attached at either end stays attached.
/// With a `tube`, it draws itself there each frame, between its last two steps like an interpolated body.
class RopeStrand final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The rope in the solver, or null while the system has no solver.
    Rope* Get();
    /// Whether the rope it made lives in the system's current solver.
    bool IsCurrent() const;
    RopeSystem* System() const;
    RopeSolver* Solver() const;
    /// Metres; the length it was authored with while it has no rope yet.
    float RestLength();
    /// The length cursor, in metres.
    void SetLength(float length);
    float AuthoredLength() const { return _length; }
    /// Before the rope is made: where it lives and how it is laid out.
    void SetSystem(RopeSystem* system);
    void SetTube(TubeRenderer* tube);
    void SetLayout(float length, float spacing, float particleMass) {
        _length = length;
        _spacing = spacing;
        _particleMass = particleMass;
    }

    /// Particle slot at either end, or -1 without a rope.
    int FirstSlot();
    int LastSlot();

    /// The drawn points, world space, as of the last frame drawn.
    const std::vector<Vec3>& DrawnPoints() const { return _drawn; }

private:
    friend class RopeAttachment;

    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate(float deltaTime) override;
    void Record();
    void Draw();

    Ref<RopeSystem> _system;
    Ref<TubeRenderer> _tube;
    float _length = 1.0f;
    float _spacing = 0.1f;
    float _particleMass = 0.05f;
    float _compliance = 0.0f;
    int _category = 1;
    int _mask = 0xffff;

    Rope* _rope = nullptr;
    const RopeSolver* _madeIn = nullptr;
    uint64_t _generation = 0;               // Of the system's solver it was made in.
    std::vector<Vec3> _previous, _current;  // Solver space, at the last two steps.
    std::vector<Vec3> _drawn;
    std::vector<Ref<RopeAttachment>> _attachments;
};

}  // namespace engine
