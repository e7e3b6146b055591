#pragma once

#include "engine/content/fields.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "publisher_sdk/tc_data.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace publisher_sdk {

class GDPRView;

/// One entry of the consent record that a switch writes: a table and an id.
struct ConsentEntry {
    enum class Table : uint8_t { Purposes, SpecialPurposes, Features, SpecialFeatures, Vendors };
    Table table;
    int32_t id;
    std::map<int32_t, bool>& In(TCData& record) const;
};

/// An on/off switch of the consent screens. Its type decides which entries of the consent record it stands for; it
/// always shows what the record holds (a switch over several entries is on when all of them are), and after every
/// change every switch of its screen looks at the record again. The "all" switches drive the other switches of
/// their page. A switch that is turned off clears the record's accept-all mark.
class ToogleController final : public engine::Component, public engine::PointerClickHandler {
public:
    static constexpr float kKnobX = 94;            ///< knob offset, canvas units, + on and - off
    static constexpr float kSlideSeconds = 0.15f;  ///< of unscaled time

    void Describe(engine::Fields& fields) override;

    /// Shows the record's state for this switch.
    void SetStartView();
    void EnableToogle(bool isToEnable);
    /// Writes the switch's state into the record.
    void SetCurrentConsent();
    /// After a click: an "all" switch carries its state to its page's switches, any other stores its own.
    void CheckToogleResult();
    void OnPointerClick(engine::PointerEvent& event) override;
    /// A click from code, as a finger would give it.
    void Click();

    bool IsEnabled() const { return _isEnabled; }
    ToogleType Type() const { return _toogleType; }
    void SetType(ToogleType type) { _toogleType = type; }
    const std::string& VendorName() const { return _vendorName; }
    void SetVendorName(std::string name) { _vendorName = std::move(name); }
    bool IsLegitimateInterest() const { return _isLegitimateInterest; }
    void SetIsLegitimateInterest(bool legitimate) { _isLegitimateInterest = legitimate; }
    /// The record entries a switch of this type writes; empty for the "all partners" switch and for switches that
    /// write legitimate interests or nothing.
    static std::vector<ConsentEntry> Entries(ToogleType type);
    /// Whether the switch stores anything, directly or through the switches it drives.
    bool StoresSomething() const;

private:
    void OnEnable() override;
    void ShowState(bool on, bool animate);
    engine::Routine MoveToPosition(float positionX, bool on);
    /// The screen the switch is on; looked up again while unknown, since a switch on a page never shown has had no
    /// OnEnable yet.
    GDPRView* View();

    ToogleType _toogleType = ToogleType::Dedault;
    engine::Ref<engine::Image> _toogleBG;
    engine::Ref<engine::RectTransform> _toogleToMove;
    engine::Color _enabledColor{0.23f, 0.82f, 0.44f, 1};
    engine::Color _disabledColor{0.78f, 0.76f, 0.86f, 1};
    std::string _vendorName;
    bool _isLegitimateInterest = false;
    engine::Ref<GDPRView> _view;
    bool _isEnabled = false;
    engine::RoutineHandle _slide;
};

}  // namespace publisher_sdk
