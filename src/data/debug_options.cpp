/*
 * Lets text read and write the debug options by name. One table, built on first use, ties each
 * name to its panel data and to the place its value lives: a member of the shared DebugOptions, or
 * a getter and setter over PlayerProfile. Get and Set find the entry by name and then branch on
 * its storage. Reset drops the shared instance only; the table and the list of actions are
 * function statics that outlive it.
 */
#include "data/debug_options.h"

#include "data/player_profile.h"
#include "engine/core/reset.h"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <variant>

namespace data {
namespace {

using Kind = DebugOptions::Option::Kind;

// A type of its own rather than a bare pointer pair, so that the Storage variant can tell a
// profile flag from a bool member.
struct ProfileBool {
    bool (*get)();
    void (*set)(bool);
};
struct ProfileInt {
    int32_t (*get)();
    void (*set)(int32_t);
};
using Storage = std::variant<bool DebugOptions::*, uint32_t DebugOptions::*, float DebugOptions::*,
                             std::string DebugOptions::*, ProfileBool, ProfileInt>;

struct Entry {
    DebugOptions::Option option;
    Storage storage;
};

// The case numbers are positions in the Storage variant, so adding or reordering alternatives
// there means changing them here. Positions 0 and 4 both give Bool, which is why Set still has to
// ask which of the two it holds.
Kind KindOf(const Storage& storage) {
    switch (storage.index()) {
        case 0: return Kind::Bool;
        case 1: return Kind::UInt;
        case 2: return Kind::Float;
        case 3: return Kind::Text;
        case 4: return Kind::Bool;
        default: return Kind::Int;
    }
}

// Name, category and displayName are kept as views, not copies, so they must outlive the table;
// string literals do.
Entry Make(std::string_view name, std::string_view category, Storage storage, std::string_view displayName = {},
           std::optional<double> min = {}, std::optional<double> max = {}) {
    return {{name, category, displayName, min, max, KindOf(storage)}, storage};
}

// The order here is the order Options reports. The two trailing numbers of an entry are its
// minimum and maximum, which Set enforces through Held. The vector never changes after it is
// built, so pointers into it stay valid.
const std::vector<Entry>& Entries() {
    using D = DebugOptions;
    static const std::vector<Entry> entries = {
        Make("HandId", D::UI, &D::HandId, "Full unlocked hand id"),
        Make("SpecifiedLocation", D::Levels, &D::SpecifiedLocation, "Specified Location", 1, 8),
        Make("SpecifiedLevel", D::Levels, &D::SpecifiedLevel, "Specified Level", 1, 10),
        Make("NoAds", "Ads", &D::NoAds),
        Make("CreativeScene", D::Creatives, &D::CreativeScene),
        Make("ThrowInBasket", D::Creatives, &D::ThrowInBasket),
        Make("BoosterAddMech", D::Creatives, &D::BoosterAddMech),
        Make("ImmortalEnemies", D::Creatives, &D::ImmortalEnemies),
        Make("NoStun", D::Creatives, &D::NoStun),
        Make("AllPlatformsPhysics", D::Creatives, &D::AllPlatformsPhysics),
        Make("SpecifiedWorld", D::Levels, &D::SpecifiedWorld, {}, 1, 5),
        Make("ApplyRopeSettings", D::RopeHandSettings, &D::ApplyRopeSettings),
        Make("StickModifier", D::RopeHandSettings, &D::StickModifier, {}, 1, 10),
        Make("ForwardSpeedStickModifier", D::RopeHandSettings, &D::ForwardSpeedStickModifier, {}, 0.0001, 10),
        Make("GrowthSpeed", D::RopeHandSettings, &D::GrowthSpeed),
        Make("GrowthBackSpeed", D::RopeHandSettings, &D::GrowthBackSpeed),
        Make("GrowthBackFinishSpeed", D::RopeHandSettings, &D::GrowthBackFinishSpeed),
        Make("HandGrowthSpeedPercent", D::RopeHandSettings, &D::HandGrowthSpeedPercent),
        Make("MoveSpeed", D::RopeHandSettings, &D::MoveSpeed),
        Make("MoveSpeedCoef", D::RopeHandSettings, &D::MoveSpeedCoef),
        Make("RopeDecreaseCoef", D::RopeHandSettings, &D::RopeDecreaseCoef),
        Make("DistanceToUseRopeCoef", D::RopeHandSettings, &D::DistanceToUseRopeCoef),
        Make("GrowthSpeedModifier", D::RopeHandSettings, &D::GrowthSpeedModifier),
        Make("DistanceToUseGrowthSpeedModifier", D::RopeHandSettings, &D::DistanceToUseGrowthSpeedModifier),
        Make("ShowGrabAreaVisualizer", D::GrabAreaResizeSettings, &D::ShowGrabAreaVisualizer),
        Make("GrabAreaXSize", D::GrabAreaResizeSettings, &D::GrabAreaXSize),
        Make("GrabAreaYSize", D::GrabAreaResizeSettings, &D::GrabAreaYSize),
        Make("GrabAreaZSize", D::GrabAreaResizeSettings, &D::GrabAreaZSize),
        Make("HandTutorialPassed", "Tutorial", ProfileBool{&D::HandTutorialPassed, &D::SetHandTutorialPassed}),
        Make("MapTutorialPassed", "Map", ProfileBool{&D::MapTutorialPassed, &D::SetMapTutorialPassed}),
        Make("VisualLevelIndex", "Map", ProfileInt{&D::VisualLevelIndex, &D::SetVisualLevelIndex}),
        Make("MetaTutorialPassed", D::Islands, ProfileBool{&D::MetaTutorialPassed, &D::SetMetaTutorialPassed}),
        Make("PassiveIncomePassed", D::PassiveIncome, ProfileBool{&D::PassiveIncomePassed, &D::SetPassiveIncomePassed}),
        Make("LaboratoryTutorialPassed", D::Laboratory,
             ProfileBool{&D::LaboratoryTutorialPassed, &D::SetLaboratoryTutorialPassed}),
        Make("OppositeGroup", D::ABTest, ProfileBool{&D::OppositeGroup, &D::SetOppositeGroup}),
    };
    return entries;
}

// Names must match exactly, case included.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& entry : Entries())
        if (entry.option.name == name) return &entry;
    return nullptr;
}

// Only these lower-case spellings count; "True" or "yes" gives no value, which Set reports as an
// error.
std::optional<bool> ParseBool(std::string_view text) {
    if (text == "true" || text == "1" || text == "on") return true;
    if (text == "false" || text == "0" || text == "off") return false;
    return std::nullopt;
}

// The whole text must be one finite number. The end check rejects "3x", and the isfinite check is
// needed because from_chars also accepts "inf" and "nan". Empty text and a leading space or plus
// sign fail as well.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// A missing bound leaves that side open. With a range of 1 to 8, 12 becomes 8 and 0 becomes 1.
double Held(const DebugOptions::Option& option, double value) {
    if (option.min) value = std::max(value, *option.min);
    if (option.max) value = std::min(value, *option.max);
    return value;
}

std::unique_ptr<DebugOptions>& Instance() {
    static std::unique_ptr<DebugOptions> instance;
    return instance;
}

// Initialized before main's work begins or at the latest with this file's other statics, which is
// what hands Reset to the engine's reset hook.
const bool kResets = engine::OnAppReset(&DebugOptions::Reset);

}  // namespace

// Creates the instance on demand, so the first call after Reset gives one with default values. A
// reference taken before Reset dangles after it; call Current again instead of keeping one.
DebugOptions& DebugOptions::Current() {
    (void)kResets;
    if (!Instance()) Instance() = std::make_unique<DebugOptions>();
    return *Instance();
}

void DebugOptions::Reset() {
    Instance().reset();
}

// This accessor and those down to SetOppositeGroup keep no state and forward to the profile, so
// Reset does not touch their values. Being static, they fit the plain function pointers of
// ProfileBool and ProfileInt.
bool DebugOptions::HandTutorialPassed() {
    return PlayerProfile::HandTutorialPassed();
}
void DebugOptions::SetHandTutorialPassed(bool value) {
    PlayerProfile::SetHandTutorialPassed(value);
}
bool DebugOptions::MapTutorialPassed() {
    return PlayerProfile::MapTutorialPassed();
}
void DebugOptions::SetMapTutorialPassed(bool value) {
    PlayerProfile::SetMapTutorialPassed(value);
}
int32_t DebugOptions::VisualLevelIndex() {
    return PlayerProfile::VisualLevelIndex();
}
void DebugOptions::SetVisualLevelIndex(int32_t value) {
    PlayerProfile::SetVisualLevelIndex(value);
}
bool DebugOptions::MetaTutorialPassed() {
    return PlayerProfile::MetaTutorialPassed();
}
void DebugOptions::SetMetaTutorialPassed(bool value) {
    PlayerProfile::SetMetaTutorialPassed(value);
}
bool DebugOptions::PassiveIncomePassed() {
    return PlayerProfile::PassiveIncomeTutorialPassed();
}
void DebugOptions::SetPassiveIncomePassed(bool value) {
    PlayerProfile::SetPassiveIncomeTutorialPassed(value);
}
bool DebugOptions::LaboratoryTutorialPassed() {
    return PlayerProfile::LaboratoryTutorialPassed();
}
void DebugOptions::SetLaboratoryTutorialPassed(bool value) {
    PlayerProfile::SetLaboratoryTutorialPassed(value);
}
bool DebugOptions::OppositeGroup() {
    return PlayerProfile::OppositeABGroup();
}
void DebugOptions::SetOppositeGroup(bool value) {
    PlayerProfile::SetOppositeABGroup(value);
}

// Copied once from the table, in the same order. FindOption points into the table instead, so
// compare options by name, not by address.
const std::vector<DebugOptions::Option>& DebugOptions::Options() {
    static const std::vector<Option> options = [] {
        std::vector<Option> all;
        for (const Entry& entry : Entries()) all.push_back(entry.option);
        return all;
    }();
    return options;
}

const DebugOptions::Option* DebugOptions::FindOption(std::string_view name) {
    const Entry* entry = FindEntry(name);
    return entry ? &entry->option : nullptr;
}

// An unknown name gives empty text, just as an empty text option does; FindOption tells the two
// apart.
std::string DebugOptions::Get(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    if (!entry) return {};
    return std::visit(
        [this](const auto& storage) -> std::string {
            using S = std::decay_t<decltype(storage)>;
            // The branches are chosen at compile time because each expression is valid only for
            // its own storage type. The last one serves both uint32_t and float members.
            if constexpr (std::is_same_v<S, ProfileBool>)
                return storage.get() ? "true" : "false";
            else if constexpr (std::is_same_v<S, ProfileInt>)
                return std::to_string(storage.get());
            else if constexpr (std::is_same_v<S, bool DebugOptions::*>)
                return this->*storage ? "true" : "false";
            else if constexpr (std::is_same_v<S, std::string DebugOptions::*>)
                return this->*storage;
            else
                return fmt::format("{}", this->*storage);
        },
        entry->storage);
}

// The value is parsed before anything is stored, so a failed call leaves the option as it was.
bool DebugOptions::Set(std::string_view name, std::string_view value, std::string* error) {
    // Returns false so that a failing path can report and leave in one statement; the message is
    // dropped when the caller passed no string.
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    const Entry* entry = FindEntry(name);
    if (!entry) return fail("no debug option is named '" + std::string(name) + "'");
    const Option& option = entry->option;
    // Text is taken as it stands, empty included. The std::get cannot throw, since KindOf gives
    // Text only for the string member.
    if (option.kind == Kind::Text) {
        this->*std::get<std::string DebugOptions::*>(entry->storage) = std::string(value);
        return true;
    }
    if (option.kind == Kind::Bool) {
        std::optional<bool> flag = ParseBool(value);
        if (!flag) return fail("'" + std::string(name) + "' takes true or false, not '" + std::string(value) + "'");
        if (auto* member = std::get_if<bool DebugOptions::*>(&entry->storage))
            this->*(*member) = *flag;
        else
            std::get<ProfileBool>(entry->storage).set(*flag);
        return true;
    }
    std::optional<double> number = ParseNumber(value);
    if (!number) return fail("'" + std::string(name) + "' takes a number, not '" + std::string(value) + "'");
    // The range is applied before rounding: for SpecifiedLocation, "9.7" is held to 8, while "2.5"
    // passes and rounds to 3.
    double held = Held(option, *number);
    if (auto* member = std::get_if<float DebugOptions::*>(&entry->storage)) {
        this->*(*member) = static_cast<float>(held);
    } else if (auto* whole = std::get_if<uint32_t DebugOptions::*>(&entry->storage)) {
        // Converting a double outside the integer's range is undefined behaviour, so the clamp to
        // the uint32_t limits must come before the cast.
        this->*(*whole) = static_cast<uint32_t>(std::clamp(std::round(held), 0.0, 4294967295.0));
    } else {
        // VisualLevelIndex has no range of its own, so this clamp is its only limit: "3e9" reaches
        // the profile as 2147483647, and "-5" as -5.
        std::get<ProfileInt>(entry->storage)
            .set(static_cast<int32_t>(std::clamp(std::round(held), -2147483648.0, 2147483647.0)));
    }
    return true;
}

namespace {

// A function static, so the list exists even when an action is registered during static
// initialization.
std::vector<DebugOptions::Action>& ActionList() {
    static std::vector<DebugOptions::Action> actions;
    return actions;
}

}  // namespace

// The parameters put category first, but Action declares name first; the initializer follows the
// struct's order.
void DebugOptions::AddAction(std::string category, std::string name, std::function<void(const std::string*)> run,
                             std::string label) {
    Action added{std::move(name), std::move(category), std::move(run), std::move(label)};
    for (Action& action : ActionList())
        if (action.name == added.name) {
            // Replaced in place, so the action keeps its position and registering again adds no
            // duplicate.
            action = std::move(added);
            return;
        }
    // Appending may move the whole list, so pointers from FindAction should not be kept across a
    // registration.
    ActionList().push_back(std::move(added));
}

const std::vector<DebugOptions::Action>& DebugOptions::Actions() {
    return ActionList();
}

const DebugOptions::Action* DebugOptions::FindAction(std::string_view name) {
    for (const Action& action : ActionList())
        if (action.name == name) return &action;
    return nullptr;
}

}  // namespace data
