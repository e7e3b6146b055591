/*
 * Filters log lines by level and passes them on, first to a coloured standard error console and
 * then to the registered sinks. One lazily created state holds the level, the console switch, the
 * sinks and the spdlog logger. Its mutex is held for the whole of a write, so lines from different
 * threads do not interleave and the console sink needs no lock of its own.
 */
#include "engine/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

/// Writes each line to the standard error from a buffer it keeps, so that a line allocates nothing once the buffer
/// has grown to it; the level's name is coloured on a terminal.
class ConsoleSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit ConsoleSink(bool colour) : colour_(colour) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The formatter sets this range where the pattern marks the level name; clearing it first
        // means that a pattern without the mark prints uncoloured.
        msg.color_range_start = 0;
        msg.color_range_end = 0;
        line_.clear();
        formatter_->format(msg, line_);
        if (colour_ && msg.color_range_end > msg.color_range_start) {
            // For "[2026-12-29 16:28:25.822] [longarm] [info] text" the range is 37 to 41, so the
            // line goes out as 0 to 37, the coloured "info", then the rest.
            Put(0, msg.color_range_start);
            std::fputs(Colour(msg.level), stderr);
            Put(msg.color_range_start, msg.color_range_end);
            std::fputs("\033[m", stderr);
            Put(msg.color_range_end, line_.size());
        } else {
            Put(0, line_.size());
        }
    }
    void flush_() override { std::fflush(stderr); }

private:
    static const char* Colour(spdlog::level::level_enum level) {
        switch (level) {
            case spdlog::level::debug: return "\033[36m";
            case spdlog::level::info: return "\033[32m";
            case spdlog::level::warn: return "\033[33m\033[1m";
            case spdlog::level::err: return "\033[31m\033[1m";
            default: return "";
        }
    }
    void Put(size_t begin, size_t end) { std::fwrite(line_.data() + begin, 1, end - begin, stderr); }

    bool colour_;
    spdlog::memory_buf_t line_;
};

// Identifies a sink by its user and function together, so one function may serve several users.
struct SinkEntry {
    void* user;
    Log::Sink sink;
    bool operator==(const SinkEntry&) const = default;
};

struct LogState {
    // Recursive, so that a sink which itself logs can enter Write again on the same thread instead
    // of deadlocking. Such a sink must stop its own recursion.
    std::recursive_mutex mutex;
    std::vector<SinkEntry> sinks;
    LogLevel level = LogLevel::Info;
    bool console = true;
    /// "[2026-12-29 16:28:25.822] [longarm] [info] text"; it sees every line, as the level is filtered here.
    spdlog::logger logger{"longarm", std::make_shared<ConsoleSink>(isatty(fileno(stderr)) != 0)};

    // Opens the logger to every level; with spdlog's default of info it would drop debug lines
    // that Write has already let through.
    LogState() { logger.set_level(spdlog::level::trace); }
};

// Built on first use, so logging works even from the constructors of other static objects; C++
// makes that initialisation thread-safe.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ConsoleLevel(LogLevel level) {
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
    // Relies on LogLevel being declared from least to most severe. With the level at Warning, Info
    // is dropped and Warning passes.
    if (level < state.level) return;
    if (state.console) state.logger.log(ConsoleLevel(level), spdlog::string_view_t(text.data(), text.size()));
    // Sinks get the bare text, without the console's time and level prefix. They run under the
    // lock, so a slow sink holds up other logging threads, and the view should be copied if it is
    // kept.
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
    // Removing a pair that was never added does nothing.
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
