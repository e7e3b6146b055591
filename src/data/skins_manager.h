#pragma once

#include "data/skin_config.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace data {

/// Keeps the profile's skin records complete and answers and changes them: per skin whether it is unlocked, per
/// hand or character its selected skin and the price of a random skin. The first manager created is the Instance;
/// a second destroys its own object. Ids are compared exactly; lookups take the first match.
class SkinsManager final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("skinConfigLists", _skinConfigLists); }

    static SkinsManager* Instance() { return _instance.TryGet(); }

    /// Null when no list has that entity id.
    SkinConfigList* GetSkinConfigList(const std::string& entityId) const;
    SkinConfig* GetDefaultSkinConfig(const std::string& entityId) const;
    /// The profile's record of that skin, appended (locked) when missing.
    SkinData GetSkinData(const std::string& id);
    void ApplySkinData(const SkinData& data);
    /// False when there is no record; none is made.
    bool SkinIsUnlocked(const std::string& id) const;
    SkinData UnlockSkin(const std::string& id);
    /// The entity's selection, appended as its default skin when missing.
    SkinSelectionData GetSkinSelectionData(const std::string& entityId);
    void ApplySkinSelectionData(const SkinSelectionData& data);
    /// Selects the skin and raises Hub::Profile::SelectedSkinChanged, unless it is selected already.
    void SelectSkin(const std::string& entityId, const std::string& skinId);
    /// The entity's shop record, appended with the list's start price when missing.
    SkinShopData GetSkinShopData(const std::string& entityId);
    void ApplySkinShopData(const SkinShopData& data);
    bool HasLockedSkins(const std::string& entityId) const;
    /// Some skin is locked and the coins cover the entity's random-skin price.
    bool CanBuyRandomSkin(const std::string& entityId);
    bool CanBuyRandomSkin();
    /// Unlocks and selects a random locked skin (the default skin when none is locked). Takes no coins.
    SkinData UnlockRandomSkin(const std::string& entityId);

private:
    void OnCreate() override;

    std::vector<engine::Ref<SkinConfigList>> _skinConfigLists;
    std::vector<SkinConfig*> _buffer;
    static inline engine::Ref<SkinsManager> _instance;
};

}  // namespace data
