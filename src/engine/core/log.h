#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// The engine's one log. Every line goes to the console and to each sink, in the order the sinks were added.
class Log final {
public:
    /// Receives every line after it is formatted. Called on the thread that logged.
    using Sink = void (*)(void* user, LogLevel level, std::string_view text);

    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Debug, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Info, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Warning, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Error, format, std::forward<Args>(args)...);
    }

    static void Write(LogLevel level, std::string_view text);

    /// Formats on the stack, so that a line of ordinary length allocates nothing.
    template <class... Args>
    static void Format(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
        fmt::memory_buffer line;
        fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
        Write(level, std::string_view(line.data(), line.size()));
    }

    /// Adds a sink; the same user and function pair is added once.
    static void AddSink(void* user, Sink sink);
    static void RemoveSink(void* user, Sink sink);

    /// Lines below this level reach neither the console nor the sinks. Default: Info.
    static void SetLevel(LogLevel level);
    /// Turns the console copy off, for programs whose standard output is a protocol.
    static void SetConsole(bool enabled);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
