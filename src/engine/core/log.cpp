#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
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
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("longarm");
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (level < state.level) return;
    if (state.console) {
        state.logger->set_level(spdlog::level::debug);
        state.logger->log(ToSpd(level), "{}", text);
    }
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
