// What the engine's own physics costs on top of Bullet: the same ragdolls with muscles, balance and projection,
// and a bare rope.

#include "engine/physics/physics_world.h"
#include "engine/ragdoll/active_ragdoll.h"
#include "engine/ragdoll/procedural_pose.h"
#include "engine/rope/rope_solver.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

/// One 0.02 s step of that many ragdolls standing on a floor, pinned to an idle, through the engine.
void Ragdolls(benchmark::State& state) {
    engine::PhysicsWorld world;
    engine::BodyDesc floorDesc;
    floorDesc.type = engine::BodyType::Static;
    floorDesc.pose.position = {0.0f, -0.5f, 0.0f};
    world.AddCollider(world.CreateBody(floorDesc), {engine::ShapeDesc::Box({100.0f, 0.5f, 100.0f})});
    const engine::RagdollRig rig = engine::RagdollRig::Humanoid();
    const engine::ProceduralPose idle(rig);
    std::vector<std::unique_ptr<engine::ActiveRagdoll>> ragdolls;
    for (int r = 0; r < int(state.range(0)); ++r) {
        engine::Pose root;
        root.position = {1.5f * float(r % 8), 0.0f, 1.5f * float(r / 8)};
        ragdolls.push_back(std::make_unique<engine::ActiveRagdoll>(world, rig, root));
    }
    float t = 0.0f;
    auto step = [&] {
        const engine::RagdollPose pose = idle.Evaluate(t, 0.0f);
        for (auto& ragdoll : ragdolls) {
            ragdoll->SetTargetPose(pose);
            ragdoll->PrepareStep();
        }
        world.Step();
        for (auto& ragdoll : ragdolls) ragdoll->FinishStep();
        t += engine::PhysicsWorld::kStep;
    };
    for (int i = 0; i < 50; ++i) step();
    for (auto _ : state) step();
}
BENCHMARK(Ragdolls)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

/// One 0.02 s step of a 100-particle rope held at one end, in 8 substeps.
void BareRope(benchmark::State& state) {
    engine::PhysicsWorld world;
    engine::RopeSolver solver(world, 128);
    engine::Rope& rope = solver.AddRope({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 9.9f, 0.1f});
    solver.SetInverseMass(rope.Slot(0), 0.0f);
    for (int i = 0; i < 20; ++i) solver.Step(engine::PhysicsWorld::kStep, 8);
    for (auto _ : state) solver.Step(engine::PhysicsWorld::kStep, 8);
}
BENCHMARK(BareRope)->Unit(benchmark::kMicrosecond);

}  // namespace
