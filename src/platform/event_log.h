#pragma once

#include <cstddef>
#include <cstdint>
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

/// One line of the event log.
struct LoggedEvent {
    std::string kind;  ///< which service it was for: "analytics", "attribution", "ad_revenue", "progression", ...
    std::string name;
    /// Named groups of parameters ("params", "partner", ...), written in this order.
    std::vector<std::pair<std::string, EventParameters>> sections;
};

/// The local stand-in for every analytics service: events.jsonl in the data folder, one JSON object a line, oldest
/// first: {"time": Unix seconds of the game's clock, "kind", "name", then each section as an object in order}.
/// Nothing leaves the machine. Parameters whose key names a key, token, secret, password or e-mail, and any text
/// that looks like an e-mail address, are written as "<redacted>". Past the size limit the oldest lines go, down to
/// half the limit. The file is written through ReplaceFile a few seconds after a change, and at once when the
/// game loses focus, pauses or quits.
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
