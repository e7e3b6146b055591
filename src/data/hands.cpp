/*
 * Binds the fields of the hand and character configs to named content entries, and translates
 * between rope hand ids and aimed hand ids. Each derived Describe calls its base first, so an ice
 * hand lists the entries of HandConfig, AimedHandConfig and BeamHandConfig before its own. The id
 * is the one required entry of a hand or character. Both translations search the same table, one
 * from each side, so a new pair is added in one place.
 */
#include "data/hands.h"

#include "engine/core/log.h"

#include <array>
#include <cctype>
#include <utility>

namespace data {

void HandConfig::Describe(engine::Fields& fields) {
    fields.Required("id", _id);
    fields.Optional("analytics_id", analytics_id);
    fields.Optional("name", _name);
    fields.Optional("fontIconId", _fontIconId);
    fields.Optional("handProperty", _handProperty);
    fields.Optional("isAdditionalHand", _isAdditionalHand);
    fields.Optional("icon", _icon);
    fields.Optional("emptyIcon", emptyIcon);
    fields.Optional("smallIcon", smallIcon);
    fields.Optional("softCurrencyCostToUnlock", _softCurrencyCostToUnlock);
    fields.Optional("element", _element);
    fields.Optional("firstSound", _firstSound);
    fields.Optional("secondSound", _secondSound);
}

// For "Fire_Add" the underscore is at 4 and the result is "Fire". An id that begins with an
// underscore gives an empty text without the warning.
std::string HandConfig::GetAnalyticsAdditionalId() const {
    size_t underscore = analytics_id.find('_');
    if (underscore == std::string::npos) {
        engine::Log::Warning("Missing event with underscore");
        return {};
    }
    return analytics_id.substr(0, underscore);
}

const std::string& HandId(const engine::Ref<HandConfig>& hand) {
    // Static because the function returns a reference, which must outlive the call. For a hand
    // that exists, the reference points into its config and is valid only as long as that config.
    static const std::string none;
    const HandConfig* found = hand.TryGet();
    return found ? found->Id() : none;
}

void AimedHandConfig::Describe(engine::Fields& fields) {
    // Without this call the hand's id and the other shared entries would not be described; the
    // same holds for each derived config below.
    HandConfig::Describe(fields);
    fields.Optional("creatureDamage", _creatureDamage);
    fields.Optional("protectionDamage", _protectionDamage);
    fields.Optional("obstacleDamage", _obstacleDamage);
    fields.Optional("additionalMechDamage", additionalMechDamage);
    fields.Optional("endAimDelay", endAimDelay);
    fields.Optional("condition", _condition);
    fields.Optional("addMechCondition", _addMechCondition);
    fields.Optional("pushForce", _pushForce);
    // The member's starting value comes from the constructor: 0 for area hands and 1500 for beam
    // hands.
    fields.Optional("ragdollPushForce", _ragdollPushForce);
    fields.Optional("bigEnemyPushForce", bigEnemyPushForce);
    fields.Optional("throwForce", throwForce);
    fields.Optional("impulseForce", impulseForce);
    fields.Optional("throwBoosterPickupForce", throwBoosterPickupForce);
}

void AreaHandConfig::Describe(engine::Fields& fields) {
    AimedHandConfig::Describe(fields);
    fields.Optional("flyForce", _flyForce);
    fields.Optional("torque", _torque);
    fields.Optional("ragdollFlyForce", _ragdollFlyForce);
}

void AirHandConfig::Describe(engine::Fields& fields) {
    AreaHandConfig::Describe(fields);
    fields.Optional("healthToBubble", _healthToBubble);
    fields.Optional("ascentSpeed", _ascentSpeed);
    fields.Optional("rotationSpeed", _rotationSpeed);
    fields.Optional("delayBeforeKill", _delayBeforeKill);
    // Separate from the inherited ragdollPushForce and ragdollFlyForce entries, which an air hand
    // has as well.
    fields.Optional("ragdollPushForceMech2", ragdollPushForceMech2);
    fields.Optional("ragdollFlyForceMech2", ragdollFlyForceMech2);
    fields.Optional("enemiesToUseOnlySecondMech", enemiesToUseOnlySecondMech);
    fields.Optional("timeToAffectBigEnemy", timeToAffectBigEnemy);
}

void BeamHandConfig::Describe(engine::Fields& fields) {
    AimedHandConfig::Describe(fields);
    // A list beside the single inherited "condition" entry; the two keys differ by one letter and
    // fill different members.
    fields.Optional("conditions", _conditions);
}

void DarkHandConfig::Describe(engine::Fields& fields) {
    BeamHandConfig::Describe(fields);
    // The member starts at 0.25, a share of maximum health: 50 for an enemy with a maximum of 200.
    fields.Optional("healthToDissolve", _healthToDissolve);
}

void GlassHandConfig::Describe(engine::Fields& fields) {
    BeamHandConfig::Describe(fields);
    fields.Optional("glassPerSecond", _glassPerSecond);
    fields.Optional("glassPerSecondAddMech", _glassPerSecondAddMech);
}

void IceHandConfig::Describe(engine::Fields& fields) {
    BeamHandConfig::Describe(fields);
    fields.Optional("icePerSecond", _icePerSecond);
}

void CharacterConfig::Describe(engine::Fields& fields) {
    fields.Required("id", _id);
    fields.Optional("analytics_id", analytics_id);
    fields.Optional("name", _name);
    fields.Optional("icon", _icon);
    fields.Optional("markerIcon", _markerIcon);
    fields.Optional("lockedIcon", _lockedIcon);
    // Optional, so code that reads a character's hand must handle an empty ref.
    fields.Optional("handConfig", _handConfig);
    fields.Optional("softCurrencyCostToUnlock", _softCurrencyCostToUnlock);
}

namespace {

// Each rope hand and the aimed hand of the same element.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kRopeToAimed = {{
    {"BlueRope", "WaterHand"},
    {"BlueGreenRope", "LightningHand"},
    {"GreenRope", "LightHand"},
    {"OrangeRope", "AirHand"},
    {"RedRope", "FireHand"},
    {"YellowRope", "DarkEnergyHand"},
    {"PurpleRope", "GlassHand"},
    {"RedYellowRope", "CremationHand"},
    {"IceRope", "IceHand"},
}};

// Compares byte by byte; the length test first keeps b[i] in range. The casts are needed because
// std::tolower is undefined for negative values other than EOF, which a plain char may hold.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Returns the table's own spelling, so "bluerope" gives "WaterHand". This matters because hand ids
// are otherwise compared exactly. The view points to a string literal and stays valid after the
// call; an id not in the table gives nullopt.
std::optional<std::string_view> Constants::STRETCH_TO_RIRIR_HAND_MAP(std::string_view ropeHandId) {
    for (const auto& [rope, aimed] : kRopeToAimed)
        if (SameIgnoringCase(rope, ropeHandId)) return aimed;
    return std::nullopt;
}

// The same search on the second column: "icehand" gives "IceRope". The first match wins, so an
// aimed hand listed twice would lead back only to its earlier rope.
std::optional<std::string_view> Constants::RIRIR_TO_STRETCH_HAND_MAP(std::string_view aimedHandId) {
    for (const auto& [rope, aimed] : kRopeToAimed)
        if (SameIgnoringCase(aimed, aimedHandId)) return rope;
    return std::nullopt;
}

}  // namespace data
