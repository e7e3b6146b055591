#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// How a level's walkable surface is found. Lengths in metres, the slope in degrees.
struct NavMeshSettings {
    float cellSize = 0.2f;       ///< Horizontal resolution.
    float cellHeight = 0.1f;     ///< Vertical resolution.
    float agentHeight = 2.0f;    ///< Clearance an agent needs above the floor.
    float agentRadius = 0.5f;    ///< Distance kept from walls and obstacles.
    float agentMaxClimb = 0.4f;  ///< Highest step walked up.
    float agentMaxSlope = 45.0f;
    int tileSize = 48;  ///< Cells along the side of one tile; obstacles rebuild the tiles they touch.
    int maxObstacles = 256;
    int maxAgents = 128;
};

/// Names one agent of one mesh; stale once the agent is removed. The default names none.
struct NavAgentId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const NavAgentId&) const = default;
};

/// Names one switchable obstacle; the default names none.
struct NavObstacleId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const NavObstacleId&) const = default;
};

/// How an agent moves. Metres, seconds, degrees.
struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;             ///< Top speed, metres a second.
    float angularSpeed = 360.0f;    ///< Turning speed toward its motion, degrees a second.
    float acceleration = 8.0f;      ///< Metres a second squared.
    float stoppingDistance = 0.0f;  ///< Path distance from the destination at which it counts as arrived and halts.
};

class NavMesh;

/// One agent, reached through NavMesh::Agent for the length of a call. Starts stopped, with no destination.
class NavAgent final {
public:
    glm::vec3 Position() const;
    /// Moves the agent at once to the nearest walkable point; its destination, if any, is kept.
    void Warp(glm::vec3 position);
    /// Turned about +Y toward its motion at the angular speed.
    glm::quat Rotation() const { return _rotation; }
    void SetRotation(glm::quat rotation) { _rotation = rotation; }

    const NavAgentParams& Params() const { return _params; }
    void SetParams(const NavAgentParams& params);
    float Speed() const { return _params.speed; }
    void SetSpeed(float speed);

    /// Plans a path to the walkable point nearest `destination`; false (and nothing changes) when there is none.
    /// Does not resume a stopped agent.
    bool SetDestination(glm::vec3 destination);
    bool HasDestination() const { return _hasDestination; }
    glm::vec3 Destination() const { return _destination; }
    /// Forgets the destination and the path; the agent coasts to a halt.
    void ResetPath();

    /// A stopped agent keeps its destination and does not follow the path.
    bool IsStopped() const { return _stopped; }
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }
    void SetStopped(bool stopped);

    /// Metres a second.
    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);

    /// Metres along the path still to walk; 0 with no destination.
    float RemainingDistance() const;
    /// Within the stopping distance of its destination, or pressed against an arrived agent bound for the same place
    /// (a crowd round one target all arrive). An arrived agent holds still until the destination moves away.
    bool HasArrived() const { return _arrived; }

private:
    friend class NavMesh;
    NavMesh* _mesh = nullptr;
    int _crowdIndex = -1;
    uint32_t _generation = 0;
    NavAgentParams _params;
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _destination{0.0f};
    bool _hasDestination = false;
    bool _stopped = true;
    bool _arrived = false;
    bool _targetRequested = false;  ///< The crowd is following the path to the destination.
};

/// The walkable surface of one level, its switchable obstacles and its agents. Built once when the level loads and
/// freed with it.
class NavMesh final {
public:
    /// Builds from triangles in world space (metres), three indices each. A triangle is walkable when its normal,
    /// (v1 - v0) x (v2 - v0), points up within the maximum slope. Throws std::runtime_error naming `name` when the
    /// geometry or the settings cannot make a mesh.
    static std::unique_ptr<NavMesh> Build(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices,
                                          const NavMeshSettings& settings, const std::string& name);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshSettings& Settings() const;

    /// Brings switched obstacles into the mesh (replanning every agent when they change), then moves the agents by
    /// `seconds`.
    void Update(float seconds);

    /// The walkable point nearest `point` within `halfExtents`, if any.
    std::optional<glm::vec3> NearestPoint(glm::vec3 point, glm::vec3 halfExtents = {2.0f, 4.0f, 2.0f}) const;
    /// The corners of the shortest walkable path from `from` to `to`, both ends included; empty when there is none.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;

    /// A vertical cylinder standing on `base`. Returns none when the obstacle list is full.
    NavObstacleId AddCylinderObstacle(glm::vec3 base, float radius, float height);
    /// A box turned by `yawDegrees` about +Y. Returns none when the obstacle list is full.
    NavObstacleId AddBoxObstacle(glm::vec3 center, glm::vec3 halfExtents, float yawDegrees = 0.0f);
    /// Switches the obstacle off; a stale id is ignored. Takes effect on the next Update.
    void RemoveObstacle(NavObstacleId id);

    /// A new agent at the walkable point nearest `position`. Returns none when the mesh is full or has no point there.
    NavAgentId AddAgent(glm::vec3 position, const NavAgentParams& params);
    void RemoveAgent(NavAgentId id);
    /// The agent, or none when the id is stale.
    NavAgent* Agent(NavAgentId id);
    const NavAgent* Agent(NavAgentId id) const;

private:
    friend class NavAgent;
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
