#include "engine/core/log.h"

#include <fmt/chrono.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    void* user;
    Log::Sink sink;
    bool operator==(const SinkEntry&) const = default;
};

struct LogState {
    std::recursive_mutex mutex;
    std::vector<SinkEntry> sinks;
    LogLevel level = LogLevel::Info;
    bool console = true;
    bool colour = isatty(fileno(stderr)) != 0;
    std::string line;  ///< the console line being written, kept so that logging allocates nothing once warm
};

LogState& State() {
    static LogState state;
    return state;
}

/// The console's colour of each level's name, on a terminal.
const char* Colour(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "\033[36m";
        case LogLevel::Info: return "\033[32m";
        case LogLevel::Warning: return "\033[33m\033[1m";
        case LogLevel::Error: return "\033[31m\033[1m";
    }
    return "";
}

/// "[2026-12-29 16:28:25.822] [longarm] [info] text" on the standard error, with the level's name in colour on a
/// terminal.
void WriteConsole(LogState& state, LogLevel level, std::string_view text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    std::string& line = state.line;
    line.clear();
    auto out = std::back_inserter(line);
    fmt::format_to(out, "[{:%Y-%m-%d %H:%M:%S}.{:03}] [longarm] [", local, milliseconds);
    if (state.colour) line += Colour(level);
    line += Log::LevelName(level);
    if (state.colour) line += "\033[m";
    line += "] ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (level < state.level) return;
    if (state.console) WriteConsole(state, level, text);
    for (const SinkEntry& entry : state.sinks) entry.sink(entry.user, level, text);
}

void Log::AddSink(void* user, Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    SinkEntry entry{user, sink};
    if (std::find(state.sinks.begin(), state.sinks.end(), entry) == state.sinks.end()) state.sinks.push_back(entry);
}

void Log::RemoveSink(void* user, Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, SinkEntry{user, sink});
}

void Log::SetLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().level = level;
}

void Log::SetConsole(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().console = enabled;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace engine
