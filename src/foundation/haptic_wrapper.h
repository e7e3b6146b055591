#pragma once

#include "engine/content/fields.h"
#include "foundation/haptic_feedback.h"
#include "foundation/singleton.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <vector>

namespace foundation {

enum class VibrateType : int32_t { Warning, Failure, Success, Light, Medium, Heavy, Default, Vibrate, Selection };

/// How long a kind of vibration holds off every other one, in seconds.
struct VibrateData {
    foundation::VibrateType vibrateType = foundation::VibrateType::Default;
    float vibrateDuration = 0;

    foundation::VibrateType VibrateType() const { return vibrateType; }
    float VibrateDuration() const { return vibrateDuration; }
    void Describe(engine::Fields& fields) {
        fields.Required("vibrateType", vibrateType);
        fields.Required("vibrateDuration", vibrateDuration);
    }
};

/// The game's one way to vibrate. After a vibration nothing else vibrates until the duration listed for the kind
/// that played has run out, on the update loop's time; nothing plays while the player has switched haptics off,
/// and the cooldown then stands still. A request that cannot play is dropped.
class HapticWrapper final : public Singleton<HapticWrapper>, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("vibrateDataList", vibrateDataList); }
    void TryToVibrate(VibrateType vibrateType);
    float Cooldown() const { return _timer; }

private:
    void OnEnable() override { StartUpdate(*this); }
    void OnDisable() override { StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;

    std::vector<VibrateData> vibrateDataList;
    float _timer = 0;
};

}  // namespace foundation

LONGARM_ENUM(foundation::VibrateType, "Warning", "Failure", "Success", "Light", "Medium", "Heavy", "Default", "Vibrate",
             "Selection");
