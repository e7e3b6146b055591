#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

/// The options that the debug panel shows to testers and that a few systems read while the game runs. Stored
/// options start at their defaults in every run; the pass-through ones read and write the profile.
class DebugOptions final {
public:
    static constexpr const char* Integrations = "Integrations";
    static constexpr const char* Currency = "Currency";
    static constexpr const char* Levels = "Levels";
    static constexpr const char* Gameplay = "Gameplay";
    static constexpr const char* UI = "UI";
    static constexpr const char* Creatives = "Creatives";
    static constexpr const char* Islands = "Islands";
    static constexpr const char* PassiveIncome = "Passive Income";
    static constexpr const char* RopeHandSettings = "Rope hand settings";
    static constexpr const char* GrabAreaResizeSettings = "GrabAreaResize settings";
    static constexpr const char* Laboratory = "Laboratory";
    static constexpr const char* ABTest = "A/B Test";

    /// The one shared instance.
    static DebugOptions& Current();
    static void Reset();

    std::string HandId;
    uint32_t SpecifiedLocation = 1;  ///< 1-based.
    uint32_t SpecifiedLevel = 1;     ///< 1-based.
    bool NoAds = false;
    bool CreativeScene = false;
    bool ThrowInBasket = false;
    bool BoosterAddMech = false;
    bool ImmortalEnemies = false;
    bool NoStun = false;
    bool AllPlatformsPhysics = false;
    uint32_t SpecifiedWorld = 1;  ///< 1-based.
    bool ApplyRopeSettings = false;
    float StickModifier = 1;
    float ForwardSpeedStickModifier = 1;
    float GrowthSpeed = 0;
    float GrowthBackSpeed = 0;
    float GrowthBackFinishSpeed = 0;
    float HandGrowthSpeedPercent = 0;
    float MoveSpeed = 0;
    float MoveSpeedCoef = 0;
    float RopeDecreaseCoef = 0;
    float DistanceToUseRopeCoef = 0;
    float GrowthSpeedModifier = 0;
    float DistanceToUseGrowthSpeedModifier = 0;
    bool ShowGrabAreaVisualizer = false;
    float GrabAreaXSize = 0;
    float GrabAreaYSize = 0;
    float GrabAreaZSize = 0;

    static bool HandTutorialPassed();
    static void SetHandTutorialPassed(bool value);
    static bool MapTutorialPassed();
    static void SetMapTutorialPassed(bool value);
    static int32_t VisualLevelIndex();
    static void SetVisualLevelIndex(int32_t value);
    static bool MetaTutorialPassed();
    static void SetMetaTutorialPassed(bool value);
    static bool PassiveIncomePassed();
    static void SetPassiveIncomePassed(bool value);
    static bool LaboratoryTutorialPassed();
    static void SetLaboratoryTutorialPassed(bool value);
    /// Inverts the remote meta switch.
    static bool OppositeGroup();
    static void SetOppositeGroup(bool value);

    /// How the panel shows one option.
    struct Option {
        std::string_view name;  ///< The member's name.
        std::string_view category;
        std::string_view displayName;  ///< Empty: the member's name.
        std::optional<double> min, max;
        enum class Kind { Bool, Int, UInt, Float, Text } kind;
    };
    /// Every option, in declared order.
    static const std::vector<Option>& Options();
    static const Option* FindOption(std::string_view name);
    /// The option's value as text: "true", "3", "0.5", or the text itself.
    std::string Get(std::string_view name) const;
    /// Sets an option from text, held within its range; false with a message for an unknown name or a bad value.
    bool Set(std::string_view name, std::string_view value, std::string* error = nullptr);

    /// A button of the panel that `debug NAME [VALUE]` also runs; `value` is null without a VALUE.
    struct Action {
        std::string name;
        std::string category;
        std::function<void(const std::string* value)> run;
        std::string label;  ///< The panel's text; the name when empty.
    };
    /// Registers an action, replacing one of the same name; registrations outlive each App.
    static void AddAction(std::string category, std::string name, std::function<void(const std::string*)> run,
                          std::string label = {});
    static const std::vector<Action>& Actions();
    static const Action* FindAction(std::string_view name);
};

}  // namespace data
