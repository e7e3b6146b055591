#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using EventValue = std::variant<std::string, int64_t, double, bool>;

struct EventParameter {
    std::string key;
    EventValue value;
};

/// Parameters in the order they were added.
using EventParameters = std::vector<EventParameter>;

/// Fills a parameter list that is kept from one event to the next: its entries and their texts are reused, so
/// that an event of the same shape as the last allocates nothing. The list ends where the writer stopped.
class ParameterWriter final {
public:
    explicit ParameterWriter(EventParameters& parameters) : _parameters(parameters) {}
    ~ParameterWriter() { _parameters.resize(_count); }
    ParameterWriter(const ParameterWriter&) = delete;
    ParameterWriter& operator=(const ParameterWriter&) = delete;

    ParameterWriter& Text(std::string_view key, std::string_view value);
    ParameterWriter& Number(std::string_view key, double value);
    ParameterWriter& Copy(const EventParameter& parameter);

private:
    EventParameter& Next(std::string_view key);
    EventParameters& _parameters;
    size_t _count = 0;
};

/// One named group of an event's parameters ("params", "partner", ...).
struct LoggedSection {
    std::string_view name;
    const EventParameters& parameters;
};

/// One line of the event log. It only refers to the caller's texts and parameters, which need to live for the
/// call of Append alone.
struct LoggedEvent {
    std::string_view kind;  ///< which service it was for: "analytics", "attribution", "ad_revenue", "progression", ...
    std::string_view name;
    /// Written in this order; of two sections or parameters of one name, the first place keeps the last value.
    std::initializer_list<LoggedSection> sections;
};

/// The local stand-in for every analytics service: events.jsonl in the data folder, one JSON object a line, oldest
/// first: {"time": Unix seconds of the game's clock, "kind", "name", then each section as an object in order}.
/// Nothing leaves the machine. Parameters whose key names a key, token, secret, password or e-mail, and any text
/// that looks like an e-mail address, are written as "<redacted>". Past the size limit the oldest lines go, down to
/// half the limit. The file is written through ReplaceFile a few seconds after a change, and at once when the
/// game loses focus, pauses or quits. The lines are written straight into the file's kept text, so that an event
/// allocates nothing once the log has grown to its limit.
class EventLog final {
public:
    static void Append(const LoggedEvent& event);
    /// Writes the file now if anything changed; false when that fails. The first failure logs a warning; the
    /// failures after it stay quiet until a write works again.
    static bool Flush();
    /// The lines as the file will hold them after the next flush.
    static std::vector<std::string> Lines();
    /// Bytes the file may reach before its oldest half is dropped. Default 256 KiB.
    static void SetLimit(size_t bytes);
    static constexpr const char* kFileName = "events.jsonl";
    /// Whether a parameter of this key, or this text, is kept out of the log.
    static bool IsSecretKey(std::string_view key);
    static bool LooksLikeEmail(std::string_view text);
    /// A short stable label for a secret, such as an event token: eight hex digits that do not reveal it.
    static std::string Fingerprint(std::string_view secret);
    static void Reset();
};

}  // namespace platform
