// Loading a level through the game's own flow, behind its curtain, with its navigation mesh.

#include "data/debug_options.h"
#include "data/hub.h"
#include "engine/ui/ui_query.h"
#include "game_session.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

namespace {

constexpr int kLargestLevel = 10;

/// From the frame in which the curtain is up (the old level goes, the new one is asked for) to the end of the frame
/// after the new level is loaded, in which its objects start: the largest shipped level.
void LevelLoad(benchmark::State& state) {
    try {
        bench::GameSession session;
        session.OpenLevel(kLargestLevel, "GreenRope", "LightHand");
        bool curtainUp = false, generated = false;
        int owner = 0;
        data::Hub::LoadingScreenAppeared.Listen(&owner, [&] { curtainUp = true; });
        data::Hub::LevelGenerationCompleted.Listen(&owner, [&](data::LevelMetaData) { generated = true; });
        for (auto _ : state) {
            curtainUp = generated = false;
            data::DebugOptions::FindAction("LoadSpecifiedLevel")->run(nullptr);
            double seconds = 0.0;
            int framesAfter = -1;
            for (int frame = 0; framesAfter < 1; ++frame) {
                if (frame > 20 * 60) throw std::runtime_error("bench: the level does not load");
                const auto start = std::chrono::steady_clock::now();
                session.Frame();
                const auto end = std::chrono::steady_clock::now();
                if (curtainUp) seconds += std::chrono::duration<double>(end - start).count();
                if (generated) ++framesAfter;
            }
            state.SetIterationTime(seconds);
            session.RunUntil([] { return engine::UiQuery::FindTap("Play").error.empty(); }, 30, "lobby");
        }
        data::Hub::LoadingScreenAppeared.RemoveAll(&owner);
        data::Hub::LevelGenerationCompleted.RemoveAll(&owner);
        if (session.Errors() > 0) throw std::runtime_error("bench: the game logged " + session.FirstError());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(LevelLoad)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
