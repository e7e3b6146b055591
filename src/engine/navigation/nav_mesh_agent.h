#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {

class NavMeshSurface;

/// Walks its object over the level's navigation mesh. Starts stopped; a write to its transform warps it; while it
/// is disabled or its object inactive (a corpse) it is off the mesh and no obstacle to others. Settings and the
/// destination are kept while it is off the mesh and apply when it joins one.
class NavMeshAgent final : public Component {
public:
    void Describe(Fields& fields) override;
    const NavAgentParams& Params() const { return _params; }
    void SetParams(const NavAgentParams& params);
    /// Metres a second.
    float Speed() const { return _params.speed; }
    void SetSpeed(float speed);
    /// Degrees a second.
    void SetAngularSpeed(float degreesPerSecond);
    /// Metres.
    void SetStoppingDistance(float metres);
    float Radius() const { return _params.radius; }
    /// Turns the object toward its motion; default on.
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    /// On a mesh now.
    bool IsOnNavMesh() const { return Bound() != nullptr; }
    /// Plans toward the walkable point nearest `destination`; false when it is on a mesh and none is near.
    /// Does not resume a stopped agent.
    bool SetDestination(const Vec3& destination);
    Vec3 Destination() const { return _destination; }
    bool HasDestination() const { return _hasDestination; }
    void ResetPath();
    bool IsStopped() const { return _stopped; }
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }
    void SetStopped(bool stopped);
    /// Metres a second; zero off the mesh.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    /// Metres still to walk; 0 off the mesh or with no destination.
    float RemainingDistance() const;
    /// See NavAgent::HasArrived.
    bool HasArrived() const;

    /// Forgets every enabled agent, for a new App.
    static void ResetEnabled() { _enabled.clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSurface;
    NavAgent* Bound() const;
    void Bind(NavMeshSurface& surface);
    void Unbind();
    /// Before the mesh moves agents: a transform written by someone else is a warp.
    void PullTransform();
    /// After: the agent's pose into the transform.
    void PushTransform();

    NavAgentParams _params;
    bool _updateRotation = true;
    bool _stopped = true;
    bool _hasDestination = false;
    Vec3 _destination{0.0f};
    Ref<NavMeshSurface> _surface;
    uint32_t _surfaceGeneration = 0;
    NavAgentId _id;
    uint64_t _revision = 0;      ///< Of the transform after our own last write.
    bool _pushed = false;        ///< Whether that write was a push of the agent's pose...
    Vec3 _pushedPosition{0.0f};  ///< ...and what it put there.
    Quat _pushedRotation{1.0f, 0.0f, 0.0f, 0.0f};

    static inline std::vector<NavMeshAgent*> _enabled;  ///< In the order they were enabled.
};

enum class NavObstacleShape { Box, Cylinder };
}  // namespace engine
LONGARM_ENUM(engine::NavObstacleShape, "Box", "Cylinder");
namespace engine {

/// Carves its shape out of the level's navigation mesh while enabled; agents plan round it and replan when it goes.
/// Local to its object. Moving it re-carves.
class NavMeshObstacle final : public Component {
public:
    void Describe(Fields& fields) override;
    NavObstacleShape Shape() const { return _shape; }
    void SetShape(NavObstacleShape shape);
    /// Metres, local. The box's full size; the cylinder uses Radius and Height.
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size);
    float Radius() const { return _radius; }
    float Height() const { return _height; }
    void SetCylinder(float radius, float height);

    /// Forgets every enabled obstacle, for a new App.
    static void ResetEnabled() { _enabled.clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSurface;
    void Carve(NavMeshSurface& surface);
    void Uncarve();
    void Refresh();

    NavObstacleShape _shape = NavObstacleShape::Box;
    Vec3 _center{0.0f};
    Vec3 _size{1.0f};
    float _radius = 0.5f;
    float _height = 2.0f;
    Ref<NavMeshSurface> _surface;
    uint32_t _surfaceGeneration = 0;
    NavObstacleId _id;
    uint64_t _revision = 0;

    static constexpr uint64_t kRecarve = ~uint64_t{0};  ///< A revision no transform has: carve again.
    static inline std::vector<NavMeshObstacle*> _enabled;
};

}  // namespace engine
