/*
 * Joins scene objects to the navigation mesh: one component type drives an agent on it, the other
 * cuts a shape out of it. Both keep their own settings plus a handle made of a surface, that
 * surface's generation and an id, which counts only while the generations match. Enabling lists a
 * component and joins it to the active surface if there is one; otherwise a surface's update does
 * so later. In that update agents pull their transform before the mesh moves and push it
 * afterwards, and _revision tells outside writes from their own.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/reset.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/scene_object.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

void ResetNavigationLists() {
    NavMeshAgent::ResetEnabled();
    NavMeshObstacle::ResetEnabled();
}
const bool registered = OnAppReset(&ResetNavigationLists);

}  // namespace

// NavMeshAgent

NavAgent* NavMeshAgent::Bound() const {
    NavMeshSurface* surface = _surface.TryGet();
    // A rebuilt surface has a new generation. An id from the old mesh could name a different agent
    // in the new one, so it is not looked up.
    if (!surface || !surface->Mesh() || surface->Generation() != _surfaceGeneration) return nullptr;
    return surface->Mesh()->Agent(_id);
}

void NavMeshAgent::Bind(NavMeshSurface& surface) {
    Unbind();
    _id = surface.Mesh()->AddAgent(Transform().Position(), _params);
    NavAgent* agent = surface.Mesh()->Agent(_id);
    // With no walkable point near, _surface stays null, so the active surface's update tries again
    // each time.
    if (!agent) return;
    _surface = &surface;
    _surfaceGeneration = surface.Generation();
    agent->SetRotation(Transform().Rotation());
    if (_hasDestination) agent->SetDestination(_destination);
    agent->SetStopped(_stopped);
    // Taking the revision now keeps the pose just handed over from being read as a warp. Clearing
    // _pushed makes the next push write even if the agent stands still, which puts the object on
    // the mesh point found.
    _revision = Transform().Revision();
    _pushed = false;
}

void NavMeshAgent::Unbind() {
    if (NavMeshSurface* surface = _surface.TryGet();
        surface && surface->Mesh() && surface->Generation() == _surfaceGeneration)
        surface->Mesh()->RemoveAgent(_id);
    _surface = nullptr;
    _id = {};
}

void NavMeshAgent::PullTransform() {
    NavAgent* agent = Bound();
    if (!agent || Transform().Revision() == _revision) return;
    // _revision is left alone here: the mismatch makes PushTransform, later in the same update,
    // write back the point the warp settled on.
    agent->Warp(Transform().Position());
    agent->SetRotation(Transform().Rotation());
}

void NavMeshAgent::PushTransform() {
    const NavAgent* agent = Bound();
    if (!agent) return;
    const Vec3 position = agent->Position();
    const Quat rotation = agent->Rotation();
    // An agent that stands still leaves the transform as our last write left it, and so its subtree clean.
    if (_pushed && Transform().Revision() == _revision && position == _pushedPosition &&
        (!_updateRotation || rotation == _pushedRotation))
        return;
    if (_updateRotation)
        Transform().SetPose(position, rotation);
    else
        Transform().SetPosition(position);
    // Read after the write; an earlier value would make the next PullTransform take this push for
    // a warp.
    _revision = Transform().Revision();
    _pushed = true;
    _pushedPosition = position;
    _pushedRotation = rotation;
}

void NavMeshAgent::OnEnable() {
    (void)registered;
    _enabled.push_back(this);
    if (NavMeshSurface* surface = NavMeshSurface::Active()) Bind(*surface);
}

void NavMeshAgent::OnDisable() {
    Erase(_enabled, this);
    Unbind();
}

void NavMeshAgent::Describe(Fields& fields) {
    fields.Optional("radius", _params.radius);
    fields.Optional("height", _params.height);
    fields.Optional("speed", _params.speed);
    fields.Optional("angularSpeed", _params.angularSpeed);
    fields.Optional("acceleration", _params.acceleration);
    fields.Optional("stoppingDistance", _params.stoppingDistance);
    fields.Optional("updateRotation", _updateRotation);
    // A bound agent has its own copy of the settings, so values just read are passed on to it.
    if (fields.IsReading()) SetParams(_params);
}

void NavMeshAgent::SetParams(const NavAgentParams& params) {
    _params = params;
    if (NavAgent* agent = Bound()) agent->SetParams(params);
}

void NavMeshAgent::SetSpeed(float speed) {
    NavAgentParams params = _params;
    params.speed = std::max(speed, 0.0f);
    SetParams(params);
}

void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) {
    NavAgentParams params = _params;
    params.angularSpeed = degreesPerSecond;
    SetParams(params);
}

void NavMeshAgent::SetStoppingDistance(float metres) {
    NavAgentParams params = _params;
    params.stoppingDistance = std::max(metres, 0.0f);
    SetParams(params);
}

bool NavMeshAgent::SetDestination(const Vec3& destination) {
    if (NavAgent* agent = Bound()) {
        if (!agent->SetDestination(destination)) return false;
        _destination = agent->Destination();
    } else {
        // Nothing can be planned off the mesh, so the raw point is kept and accepted; Bind passes
        // it on.
        _destination = destination;
    }
    _hasDestination = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    if (NavAgent* agent = Bound()) agent->ResetPath();
}

void NavMeshAgent::SetStopped(bool stopped) {
    _stopped = stopped;
    if (NavAgent* agent = Bound()) agent->SetStopped(stopped);
}

Vec3 NavMeshAgent::Velocity() const {
    const NavAgent* agent = Bound();
    return agent ? agent->Velocity() : Vec3(0.0f);
}

void NavMeshAgent::SetVelocity(const Vec3& velocity) {
    if (NavAgent* agent = Bound()) agent->SetVelocity(velocity);
}

float NavMeshAgent::RemainingDistance() const {
    const NavAgent* agent = Bound();
    // 0 can also mean off the mesh, so it does not prove arrival; HasArrived is false there.
    return agent ? agent->RemainingDistance() : 0.0f;
}

bool NavMeshAgent::HasArrived() const {
    const NavAgent* agent = Bound();
    return agent && agent->HasArrived();
}

// NavMeshObstacle

void NavMeshObstacle::Carve(NavMeshSurface& surface) {
    // The surface must have a mesh. The old shape goes first, while _surface and _id still name
    // it.
    Uncarve();
    const engine::Transform& transform = Transform();
    const Vec3 scale = glm::abs(transform.LossyScale());
    const Vec3 center = transform.TransformPoint(_center);
    NavMesh& mesh = *surface.Mesh();
    if (_shape == NavObstacleShape::Box) {
        // Size (2, 1, 4) under scale (1, 3, -0.5) gives half extents (1, 1.5, 1); without the
        // absolute scale, z would be negative. Only the turn about +Y is passed on.
        _id = mesh.AddBoxObstacle(center, _size * scale * 0.5f, transform.EulerAngles().y);
    } else {
        const float height = _height * scale.y;
        // The mesh wants the base, not the middle: height 2 under scale.y 1.5 is 3, so the base
        // lies 1.5 below the centre. The larger horizontal scale sets the radius, as the cylinder
        // stays round.
        _id = mesh.AddCylinderObstacle(center - Vec3(0.0f, height * 0.5f, 0.0f), _radius * std::max(scale.x, scale.z),
                                       height);
    }
    // Recorded even when no id came back, so a full obstacle list is not retried on every update.
    _surface = &surface;
    _surfaceGeneration = surface.Generation();
    _revision = transform.Revision();
}

void NavMeshObstacle::Uncarve() {
    if (NavMeshSurface* surface = _surface.TryGet();
        surface && surface->Mesh() && surface->Generation() == _surfaceGeneration)
        surface->Mesh()->RemoveObstacle(_id);
    _surface = nullptr;
    _id = {};
}

void NavMeshObstacle::Refresh() {
    if (Transform().Revision() != _revision)
        if (NavMeshSurface* surface = _surface.TryGet()) Carve(*surface);
}

void NavMeshObstacle::OnEnable() {
    _enabled.push_back(this);
    if (NavMeshSurface* surface = NavMeshSurface::Active()) Carve(*surface);
}

void NavMeshObstacle::OnDisable() {
    Erase(_enabled, this);
    Uncarve();
}

void NavMeshObstacle::Describe(Fields& fields) {
    fields.Optional("shape", _shape);
    fields.Optional("center", _center);
    fields.Optional("size", _size);
    fields.Optional("radius", _radius);
    fields.Optional("height", _height);
    if (fields.IsReading()) _revision = kRecarve;
}

void NavMeshObstacle::SetShape(NavObstacleShape shape) {
    _shape = shape;
    // kRecarve differs from the transform's revision, so the next Refresh carves again; several
    // setters called before it cost one carve.
    _revision = kRecarve;
}
void NavMeshObstacle::SetCenter(const Vec3& center) {
    _center = center;
    _revision = kRecarve;
}
void NavMeshObstacle::SetSize(const Vec3& size) {
    _size = size;
    _revision = kRecarve;
}
void NavMeshObstacle::SetCylinder(float radius, float height) {
    _radius = radius;
    _height = height;
    _revision = kRecarve;
}

}  // namespace engine
