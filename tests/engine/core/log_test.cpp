#include <gtest/gtest.h>

#include "allocation_counter.h"
#include "engine/core/log.h"

#include <string>
#include <vector>

namespace {

struct Captured {
    std::vector<std::string> lines;
};

void Capture(void* user, engine::LogLevel level, std::string_view text) {
    static_cast<Captured*>(user)->lines.push_back(std::string(engine::Log::LevelName(level)) + ":" + std::string(text));
}

TEST(Log, SinksSeeLinesAtOrAboveTheLevel) {
    Captured captured;
    engine::Log::AddSink(&captured, &Capture);
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::Log::Info("hidden {}", 1);
    engine::Log::Warning("shown {}", 2);
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::Log::RemoveSink(&captured, &Capture);
    engine::Log::Error("after removal");
    EXPECT_EQ(captured.lines, std::vector<std::string>{"warning:shown 2"});
}

// Lines go to the console mid-fight (ad refreshes, saves); one longer than a console sink's usual stack room must not
// allocate once the console has written one as long.
TEST(Log, ALongConsoleLineAllocatesNothingTheSecondTime) {
    const std::string text(400, 'x');
    engine::Log::Info("{}", text);
    heap::AllocationCounter allocations;
    engine::Log::Info("{}", text);
    EXPECT_EQ(allocations.Count(), 0u);
}

}  // namespace
