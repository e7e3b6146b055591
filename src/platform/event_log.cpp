#include "platform/event_log.h"

#include "engine/app.h"
#include "engine/core/application.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <deque>

namespace platform {
namespace {

using nlohmann::ordered_json;

/// Seconds between a change and the write that keeps it.
constexpr double kFlushDelay = 2.0;

struct State {
    bool loaded = false;
    bool hooked = false;
    bool dirty = false;
    SaveNotice notice;
    std::deque<std::string> lines;
    size_t bytes = 0;  ///< of all lines, each with its line break
    size_t limit = 256 * 1024;
    double sinceChange = 0;
};

State& TheState() {
    static State state;
    return state;
}

std::filesystem::path File() {
    return DataFolder::Path() / EventLog::kFileName;
}

void OnFrame() {
    State& state = TheState();
    if (!state.dirty) return;
    state.sinceChange += engine::Time::UnscaledDelta();
    if (state.sinceChange >= kFlushDelay) EventLog::Flush();
}

void OnFocus(bool focus) {
    if (!focus) EventLog::Flush();
}

void OnPause(bool paused) {
    if (paused) EventLog::Flush();
}

void OnQuitting() {
    EventLog::Flush();
}

void EnsureReady() {
    State& state = TheState();
    if (!state.hooked) {
        engine::Frame::Input.Add(&OnFrame);
        engine::Application::FocusChanged.Add(&OnFocus);
        engine::Application::PauseChanged.Add(&OnPause);
        engine::Application::Quitting.Add(&OnQuitting);
        state.hooked = true;
    }
    if (state.loaded) return;
    state.loaded = true;
    std::optional<std::string> text = FileSystem::Current().Read(File());
    if (!text) return;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        if (end > start) {
            state.lines.emplace_back(*text, start, end - start);
            state.bytes += end - start + 1;
        }
        start = end + 1;
    }
}

void Trim(State& state) {
    if (state.bytes <= state.limit) return;
    while (!state.lines.empty() && state.bytes > state.limit / 2) {
        state.bytes -= state.lines.front().size() + 1;
        state.lines.pop_front();
    }
}

std::string Lowered(std::string_view text) {
    std::string lowered;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered;
}

ordered_json ToJson(const EventParameters& parameters) {
    ordered_json object = ordered_json::object();
    for (const EventParameter& parameter : parameters) {
        if (EventLog::IsSecretKey(parameter.key)) {
            object[parameter.key] = "<redacted>";
            continue;
        }
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::string>)
                    object[parameter.key] = EventLog::LooksLikeEmail(value) ? std::string("<redacted>") : value;
                else
                    object[parameter.key] = value;
            },
            parameter.value);
    }
    return object;
}

const bool registered = engine::OnAppReset(&EventLog::Reset);

}  // namespace

void EventLog::Append(const LoggedEvent& event) {
    (void)registered;
    EnsureReady();
    State& state = TheState();
    double seconds = engine::App::Current() ? engine::App::UtcNow().ToUnixSeconds() : 0.0;
    ordered_json line = {{"time", std::round(seconds * 1000.0) / 1000.0},
                         {"kind", event.kind},
                         {"name", LooksLikeEmail(event.name) ? std::string("<redacted>") : event.name}};
    for (const auto& [section, parameters] : event.sections) line[section] = ToJson(parameters);
    std::string text = line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    state.bytes += text.size() + 1;
    state.lines.push_back(std::move(text));
    Trim(state);
    if (!state.dirty) state.sinceChange = 0;
    state.dirty = true;
}

bool EventLog::Flush() {
    State& state = TheState();
    if (!state.dirty) return true;
    if (DataFolder::Path().empty()) return false;
    std::string text;
    text.reserve(state.bytes);
    for (const std::string& line : state.lines) {
        text += line;
        text += '\n';
    }
    state.dirty = false;
    return state.notice.Report(ReplaceFile(File(), text), File(),
                               "the event log could not be written; it is tried again with the next event",
                               "the event log is written again");
}

std::vector<std::string> EventLog::Lines() {
    EnsureReady();
    State& state = TheState();
    return {state.lines.begin(), state.lines.end()};
}

void EventLog::SetLimit(size_t bytes) {
    State& state = TheState();
    state.limit = std::max<size_t>(bytes, 256);
    Trim(state);
}

bool EventLog::IsSecretKey(std::string_view key) {
    std::string lowered = Lowered(key);
    for (std::string_view word : {"token", "secret", "password", "passwd", "email", "mail"})
        if (lowered.find(word) != std::string::npos) return true;
    return lowered == "key" || (lowered.size() > 3 && lowered.ends_with("key"));
}

bool EventLog::LooksLikeEmail(std::string_view text) {
    size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0) return false;
    size_t dot = text.find('.', at + 2);
    return dot != std::string_view::npos && dot + 1 < text.size();
}

std::string EventLog::Fingerprint(std::string_view secret) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : secret) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return fmt::format("{:08x}", hash);
}

void EventLog::Reset() {
    // What the last game appended after its final flush is still kept.
    Flush();
    TheState() = State{};
}

}  // namespace platform
