// The scripted player's view of the game's data: every hub event as it is raised, the live profile, `until`,
// `expect`, `debug` options and `hands`.

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "driver.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "expectations.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace drive {
namespace {

using nlohmann::ordered_json;

/// Prints each hub event as it is raised and counts the raises, for `until`.
class HubPrinter final : public data::HubObserver {
public:
    // Arguments arrive as JSON text. Parsing without exceptions turns a malformed one into a
    // discarded value, so a bad argument cannot throw into the code that raised the event.
    void OnHubEvent(const std::string& name, const std::vector<std::string>& arguments) override {
        ++_raises[name];
        ordered_json args = ordered_json::array();
        for (const std::string& argument : arguments) args.push_back(ordered_json::parse(argument, nullptr, false));
        ordered_json line = {{"frame", engine::Time::FrameCount()}, {"event", name}, {"args", std::move(args)}};
        // Invalid UTF-8 is replaced, since a strict dump would throw on it.
        std::string text = line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
        // Flushed line by line, so that whoever reads the output through a pipe sees an event when
        // it happens.
        std::fflush(stdout);
    }
    // Looks the name up without inserting it; an event not raised so far counts as 0.
    int64_t Raises(const std::string& name) const {
        auto found = _raises.find(name);
        return found == _raises.end() ? 0 : found->second;
    }

private:
    std::map<std::string, int64_t> _raises;
};

// A local static is built on first use. The registration below runs during static initialisation,
// when a plain global of another source file might not exist yet; the two registries that follow
// rely on the same rule.
HubPrinter& Printer() {
    static HubPrinter printer;
    return printer;
}

std::map<std::string, Expectation>& Expectations() {
    static std::map<std::string, Expectation> kinds;
    return kinds;
}

std::map<std::string, DebugAction>& DebugActions() {
    static std::map<std::string, DebugAction> actions;
    return actions;
}

// Puts words back together with single spaces, from index `from` on: a, b, c from 1 gives "b c".
// Runs of spaces in the script line are lost, and a start past the end gives an empty text.
std::string Join(const Driver::Arguments& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

double Seconds(const std::string& text) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        // The whole word must be used up, so "5s" fails although a number can be read from it.
        // Text that is no number throws inside the try and ends in the same error below.
        if (used == text.size() && std::isfinite(value) && value >= 0 && value <= 36000) return value;
    } catch (const std::exception&) {
    }
    throw CommandError("SECONDS must be a number from 0 to 36000, not '" + text + "'");
}

/// The member at a dotted path of the live record, or null when there is none.
const ordered_json* Member(const ordered_json& record, const std::string& path) {
    const ordered_json* node = &record;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '.');) {
        // Only objects are entered, so a path cannot index into an array. The pointer returned
        // points into `record` and lives no longer than it.
        if (!node->is_object() || !node->contains(part)) return nullptr;
        node = &(*node)[part];
    }
    return node;
}

// Steps the game until the event is raised once more than before the command, so earlier raises do
// not count. The wait is counted in frames: 0.5 seconds is 30 frames, and 0 still runs one. A
// requested quit ends the loop early and is reported as a failure too.
void Until(Driver& driver, const Driver::Arguments& a, ordered_json&) {
    if (a.empty() || a.size() > 2) throw CommandError("usage: until EVENT [SECONDS]");
    // An unknown name is refused at once; otherwise a typing mistake would only show after the
    // full wait.
    if (!data::HubEventBase::Find(a[0])) throw CommandError("until: no hub event is named '" + a[0] + "'");
    double seconds = a.size() == 2 ? Seconds(a[1]) : 60;
    int64_t before = Printer().Raises(a[0]);
    int64_t frames = std::max<int64_t>(1, std::llround(seconds * 60));
    for (int64_t i = 0; i < frames && !engine::Application::QuitRequested(); ++i) {
        driver.Frame();
        if (Printer().Raises(a[0]) > before) return;
    }
    throw CommandError("until: '" + a[0] + "' was not raised within " + a.back() + " s");
}

// Compares one member of the profile with a JSON value. The caller must have run
// PlayerProfile::Init. Numbers compare by value, so 5 matches 5.0, while the members of an object
// must also come in the same order because the JSON type keeps it.
void ExpectProfile(Driver&, const Driver::Arguments& a) {
    if (a.size() < 2) throw CommandError("usage: expect profile MEMBER JSON");
    // The script line was split at spaces, so JSON such as [1, 2] arrives as two words and is
    // joined again.
    ordered_json expected = ordered_json::parse(Join(a, 1), nullptr, false);
    if (expected.is_discarded()) throw CommandError("expect profile: '" + Join(a, 1) + "' is not JSON");
    ordered_json record = ordered_json::parse(data::PlayerProfile::RecordJson());
    const ordered_json* actual = Member(record, a[0]);
    if (!actual) throw CommandError("expect profile: the profile has no member '" + a[0] + "'");
    if (*actual != expected)
        throw CommandError("expect profile: " + a[0] + " is " + actual->dump() + ", not " + expected.dump());
}

// Looks for the name among the options, then the shared actions, then the script's own actions.
// The first match wins, so a script action that shares its name with an option is not reached.
void Debug(Driver& driver, const Driver::Arguments& a, ordered_json& result) {
    if (a.empty() || a.size() > 2) throw CommandError("usage: debug NAME [VALUE]");
    data::DebugOptions& options = data::DebugOptions::Current();
    if (data::DebugOptions::FindOption(a[0])) {
        std::string error;
        // Without a VALUE the option is only read; either way its current value goes into the
        // "done" line.
        if (a.size() == 2 && !options.Set(a[0], a[1], &error)) throw CommandError("debug: " + error);
        bool text = data::DebugOptions::FindOption(a[0])->kind == data::DebugOptions::Option::Kind::Text;
        // A text option is wrapped as a JSON string. The others already read as JSON, and parsing
        // them keeps a number or a boolean from being printed in quotes.
        result["value"] = text ? ordered_json(options.Get(a[0])) : ordered_json::parse(options.Get(a[0]));
        return;
    }
    const std::string* value = a.size() == 2 ? &a[1] : nullptr;
    if (const data::DebugOptions::Action* action = data::DebugOptions::FindAction(a[0])) {
        action->run(value);
        return;
    }
    auto found = DebugActions().find(a[0]);
    if (found == DebugActions().end()) throw CommandError("debug: no debug option or action is named '" + a[0] + "'");
    found->second(driver, value, result);
}

void Hands(Driver& driver, const Driver::Arguments& a, ordered_json&) {
    if (a.size() != 2) throw CommandError("usage: hands LEFT RIGHT");
    // The profile must be loaded before it is changed. Both hands are unlocked before they are
    // selected, and one frame then lets the game run with the choice.
    data::PlayerProfile::Init();
    data::PlayerProfile::UnlockedHandIds().Add(a[0]);
    data::PlayerProfile::UnlockedHandIds().Add(a[1]);
    data::PlayerProfile::SetSelectedLeftHandId(a[0]);
    data::PlayerProfile::SetSelectedRightHandId(a[1]);
    driver.Frame();
}

// The initialiser does the registering, so the commands exist without a call from elsewhere; the
// constant itself carries no information.
const bool kRegistered = [] {
    data::HubEventBase::AddObserver(Printer());
    Driver::AddCommand("until", &Until);
    Driver::AddCommand("profile", [](Driver&, const Driver::Arguments& a, ordered_json& result) {
        if (!a.empty()) throw CommandError("usage: profile");
        data::PlayerProfile::Init();
        result["profile"] = ordered_json::parse(data::PlayerProfile::RecordJson());
    });
    Driver::AddCommand("expect", [](Driver& driver, const Driver::Arguments& a, ordered_json&) {
        if (a.empty()) throw CommandError("usage: expect KIND ...");
        auto found = Expectations().find(a[0]);
        if (found == Expectations().end()) throw CommandError("expect: no expectation of kind '" + a[0] + "'");
        // The kind is cut off, so a check sees only its own words: `expect profile a.b 3` hands
        // over "a.b" and "3".
        found->second(driver, Driver::Arguments(a.begin() + 1, a.end()));
    });
    AddExpectation("profile", [](Driver& driver, const Driver::Arguments& a) {
        data::PlayerProfile::Init();
        ExpectProfile(driver, a);
    });
    // `expect no-errors [ALLOWED...]`: no error was logged so far, but for those that contain one of the ALLOWED
    // words (the errors the game is asked to log when a network is missing, say).
    AddExpectation("no-errors", [](Driver& driver, const Driver::Arguments& allowed) {
        for (const std::string& error : driver.Errors()) {
            bool excused = false;
            // A word excuses an error when it occurs anywhere in the text, upper and lower case
            // being distinct. With no words given, the first logged error fails the command.
            for (const std::string& word : allowed) excused = excused || error.find(word) != std::string::npos;
            if (!excused) throw CommandError("expect no-errors: logged '" + error + "'");
        }
    });
    Driver::AddCommand("debug", &Debug);
    Driver::AddCommand("hands", &Hands);
    return true;
}();

}  // namespace

// A second registration under the same kind replaces the first.
void AddExpectation(std::string kind, Expectation expectation) {
    Expectations()[std::move(kind)] = std::move(expectation);
}

// Keeps the action by name, the last one added winning. The lookup in Debug tries this table last.
void AddDebugAction(std::string name, DebugAction action) {
    DebugActions()[std::move(name)] = std::move(action);
}

}  // namespace drive
