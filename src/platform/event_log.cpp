/*
 * Turns each event into one line of JSON and keeps the whole log in memory as the exact text of
 * its file. Append loads the old file on first use, writes the new line at the end of the text,
 * trims the text and marks it dirty. The frame, focus, pause and quit handlers lead to Flush,
 * which replaces the whole file with that text. All of them share one State that no lock guards,
 * so calls must come from one thread. ParameterWriter stands apart: it only refills parameter
 * lists that its callers own.
 */
#include "platform/event_log.h"

#include "engine/app.h"
#include "engine/core/application.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace platform {
namespace {

/// Seconds between a change and the write that keeps it.
constexpr double kFlushDelay = 2.0;
/// Bytes reserved past the limit for the line that crosses it.
constexpr size_t kLineRoom = 16 * 1024;

struct State {
    // Set at the first attempt to read the file, even when that gives nothing, so the file is read
    // once.
    bool loaded = false;
    bool hooked = false;
    bool dirty = false;
    SaveNotice notice;
    std::string text;  ///< the file's bytes: every line, oldest first, each with its line break
    size_t limit = 256 * 1024;
    // Seconds since the first change not yet written; it has a meaning only while `dirty` is set.
    double sinceChange = 0;
    std::filesystem::path folder;  ///< the data folder that `target` lies in
    ReplaceTarget target;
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

// Has to run before a line is appended: Flush writes the whole text, so old lines that were not
// loaded first would vanish from the file.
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
    // Copies line by line to restore the rule that every line is non-empty and ends in a break,
    // which Trim and Lines rely on. "a\n\nb" becomes "a\nb\n".
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        if (end > start) {
            state.text.append(*text, start, end - start);
            state.text += '\n';
        }
        start = end + 1;
    }
}

/// Drops the oldest lines, once past the limit, down to half of it.
void Trim(State& state) {
    if (state.text.size() <= state.limit) return;
    size_t drop = 0;
    // Cutting to half the limit leaves room for many appends before the next costly erase. With a
    // limit of 256 and three lines of 100 bytes, 300 is too much: the first two lines go, as 200
    // is still above 128, and 100 bytes stay.
    while (drop < state.text.size() && state.text.size() - drop > state.limit / 2) {
        size_t end = state.text.find('\n', drop);
        drop = end == std::string::npos ? state.text.size() : end + 1;
    }
    state.text.erase(0, drop);
}

bool IsLetterOrDigit(char c) {
    // The cast matters: isalnum is undefined for a negative char, which a byte of 0x80 or more can
    // be.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

/// Whether `word` (lower case) begins at `at` in the letters and digits of `text`, ignoring case.
bool WordAt(std::string_view text, size_t at, std::string_view word) {
    // Other characters between the letters are skipped, so "pass_word" and "Pass-Word" both match
    // "password".
    for (char expected : word) {
        while (at < text.size() && !IsLetterOrDigit(text[at])) ++at;
        if (at == text.size() || std::tolower(static_cast<unsigned char>(text[at])) != expected) return false;
        ++at;
    }
    return true;
}

/// Whether the letters and digits of `text` hold `word` (lower case), ignoring case; with `atEnd`, as their end.
bool HasWord(std::string_view text, std::string_view word, bool atEnd) {
    if (!atEnd) {
        for (size_t at = 0; at < text.size(); ++at)
            if (IsLetterOrDigit(text[at]) && WordAt(text, at, word)) return true;
        return false;
    }
    // Steps back over as many letters and digits as `word` has, then compares forward from there.
    // "api_key_" gives "key" and matches; "keyboard" gives "ard" and does not.
    size_t at = text.size();
    for (size_t kept = 0; kept < word.size(); ++kept) {
        while (at > 0 && !IsLetterOrDigit(text[at - 1])) --at;
        if (at == 0) return false;
        --at;
    }
    return WordAt(text, at, word);
}

/// Appends `text` as a JSON string: quotes, escapes, and every byte that is not well-formed UTF-8 replaced by
/// U+FFFD, one for each broken sequence.
void WriteString(std::string& out, std::string_view text) {
    out += '"';
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20)
                        fmt::format_to(std::back_inserter(out), "\\u{:04x}", c);
                    else
                        out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        // A length of 0 marks a byte that cannot start a sequence: a stray continuation byte,
        // 0xC0, 0xC1, or anything above 0xF4.
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            // The narrowed ranges refuse overlong forms after 0xE0 and 0xF0, surrogates after
            // 0xED, and values beyond U+10FFFF after 0xF4.
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        }
        // Counts the bytes that fit so far. For E2 82 41 it stops at 2, so one U+FFFD stands for
        // E2 82 and the 41 is then written as "A".
        size_t good = length == 0 ? 0 : 1;
        while (good > 0 && good < length && i + good < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + good]);
            if (good == 1 ? (next < low || next > high) : (next < 0x80 || next > 0xBF)) break;
            ++good;
        }
        if (length > 0 && good == length) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        out += "\xEF\xBF\xBD";
        // A broken sequence gives way to the byte that broke it, which is read again on its own.
        i += good == 0 ? 1 : good;
    }
    out += '"';
}

/// Appends `value` as JSON writes a number: the shortest text that reads back the same, with ".0" on a whole
/// number; what is not finite is null.
void WriteNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    const size_t start = out.size();
    fmt::format_to(std::back_inserter(out), "{}", value);
    // The search begins at `start` because `out` already holds earlier text with dots and e's of
    // its own. 3 becomes "3.0", while 0.5 and 1e+20 stay as they are.
    if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

void WriteValue(std::string& out, const EventParameter& parameter) {
    // The key is tested before the value is looked at, so numbers and booleans under such a key
    // are hidden as well.
    if (EventLog::IsSecretKey(parameter.key)) {
        out += "\"<redacted>\"";
        return;
    }
    std::visit(
        [&](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::string>)
                WriteString(out, EventLog::LooksLikeEmail(value) ? std::string_view("<redacted>") : value);
            else if constexpr (std::is_same_v<V, bool>)
                out += value ? "true" : "false";
            else if constexpr (std::is_same_v<V, double>)
                WriteNumber(out, value);
            else
                fmt::format_to(std::back_inserter(out), "{}", value);
        },
        parameter.value);
}

/// Appends the parameters as one JSON object, in order; a repeated key keeps its first place and its last value.
void WriteObject(std::string& out, const EventParameters& parameters) {
    out += '{';
    bool first = true;
    // The parameters a=1, b=2, a=3 come out as {"a":3,"b":2}. The scans are quadratic but need no
    // extra memory, which suits short lists.
    for (size_t i = 0; i < parameters.size(); ++i) {
        const std::string& key = parameters[i].key;
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = parameters[j].key == key;
        if (seen) continue;
        size_t last = i;
        for (size_t j = i + 1; j < parameters.size(); ++j)
            if (parameters[j].key == key) last = j;
        if (!first) out += ',';
        first = false;
        WriteString(out, key);
        out += ':';
        WriteValue(out, parameters[last]);
    }
    out += '}';
}

// Initialising this constant is what registers Reset, so no start-up code has to call anything.
const bool registered = engine::OnAppReset(&EventLog::Reset);

}  // namespace

EventParameter& ParameterWriter::Next(std::string_view key) {
    // Growing the list may move its entries, so the returned reference is good only until the next
    // call.
    if (_count == _parameters.size()) _parameters.emplace_back();
    EventParameter& entry = _parameters[_count++];
    if (entry.key != key) entry.key.assign(key);
    return entry;
}

ParameterWriter& ParameterWriter::Text(std::string_view key, std::string_view value) {
    EventParameter& entry = Next(key);
    // Assigning into the string already there reuses its memory; a new string is made only when
    // the entry last held another type.
    if (auto* text = std::get_if<std::string>(&entry.value))
        text->assign(value);
    else
        entry.value = std::string(value);
    return *this;
}

ParameterWriter& ParameterWriter::Number(std::string_view key, double value) {
    Next(key).value = value;
    return *this;
}

// `parameter` must not be an entry of the list being filled, since Next may overwrite or move it.
ParameterWriter& ParameterWriter::Copy(const EventParameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter.value)) return Text(parameter.key, *text);
    Next(parameter.key).value = parameter.value;
    return *this;
}

void EventLog::Append(const LoggedEvent& event) {
    (void)registered;
    EnsureReady();
    State& state = TheState();
    std::string& out = state.text;
    // Room for the whole log once, so that later lines find it.
    if (out.capacity() < state.limit + kLineRoom) out.reserve(state.limit + kLineRoom);
    // Without a running app there is no game clock, and the time is written as 0.0.
    double seconds = engine::App::Current() ? engine::App::UtcNow().ToUnixSeconds() : 0.0;
    out += "{\"time\":";
    // Rounded to milliseconds: 12.3456 is written as 12.346.
    WriteNumber(out, std::round(seconds * 1000.0) / 1000.0);
    out += ",\"kind\":";
    WriteString(out, event.kind);
    out += ",\"name\":";
    WriteString(out, LooksLikeEmail(event.name) ? std::string_view("<redacted>") : event.name);
    const LoggedSection* sections = event.sections.begin();
    const size_t count = event.sections.size();
    // Sections of one name are not merged: the last one's parameters are written whole, in the
    // first one's place.
    for (size_t i = 0; i < count; ++i) {
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = sections[j].name == sections[i].name;
        if (seen) continue;
        size_t last = i;
        for (size_t j = i + 1; j < count; ++j)
            if (sections[j].name == sections[i].name) last = j;
        out += ',';
        WriteString(out, sections[i].name);
        out += ':';
        WriteObject(out, sections[last].parameters);
    }
    out += "}\n";
    Trim(state);
    // The delay runs from the first unsaved change, so a steady stream of events cannot keep
    // putting the write off.
    if (!state.dirty) state.sinceChange = 0;
    state.dirty = true;
}

bool EventLog::Flush() {
    State& state = TheState();
    if (!state.dirty) return true;
    // The change stays dirty here, so once the delay is over OnFrame asks again each frame until
    // there is a folder.
    if (DataFolder::Path().empty()) return false;
    if (state.folder != DataFolder::Path()) {
        state.folder = DataFolder::Path();
        state.target = ReplaceTarget(File());
    }
    // Cleared before the write, so a failing disk is not tried again every frame. The text stays
    // in memory, and the next Append marks it dirty, so a later flush writes the missed lines too.
    state.dirty = false;
    return state.notice.Report(ReplaceFile(state.target, state.text), state.target.file,
                               "the event log could not be written; it is tried again with the next event",
                               "the event log is written again");
}

std::vector<std::string> EventLog::Lines() {
    EnsureReady();
    const std::string& text = TheState().text;
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.emplace_back(text, start, end - start);
    return lines;
}

void EventLog::SetLimit(size_t bytes) {
    State& state = TheState();
    // The floor of 256 bytes keeps a tiny or zero limit from emptying the log at each append.
    state.limit = std::max<size_t>(bytes, 256);
    Trim(state);
}

bool EventLog::IsSecretKey(std::string_view key) {
    for (std::string_view word : {"token", "secret", "password", "passwd", "email", "mail"})
        if (HasWord(key, word, false)) return true;
    // "key" counts only at the end, so that names such as "keyboard" are still logged.
    return HasWord(key, "key", true);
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
        // Going through unsigned char keeps bytes of 0x80 and above from being sign-extended, so
        // the label is the same whether char is signed or not. The product wraps at 32 bits by
        // design.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return fmt::format("{:08x}", hash);
}

void EventLog::Reset() {
    // What the last game appended after its final flush is still kept.
    Flush();
    // Clears `loaded` and `hooked` too, so the next Append or Lines adds the handlers and reads
    // the file again.
    TheState() = State{};
}

}  // namespace platform
