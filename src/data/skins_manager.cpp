/*
 * Manages the skin records stored in the profile, using the configured skin lists for defaults and
 * prices. At creation it fills in what each list needs: an unlocked default skin, a selection and
 * a random-skin price. The Get methods return copies and append a missing record, so a change
 * reaches the profile only through the matching Apply method. Unlocking and selecting are built
 * from these pairs, and SelectSkin also raises the hub event.
 */
#include "data/skins_manager.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"

namespace data {
namespace {

// The result points into the vector, so it must not be used after a record is appended. Null when
// no record has the key.
template <class Record, class Key>
Record* FindBy(std::vector<Record>& records, Key Record::*key, const std::string& value) {
    for (Record& record : records)
        if (record.*key == value) return &record;
    return nullptr;
}

// Keeps one record per key: a match is overwritten in place, so the order of the saved records
// stays stable.
template <class Record, class Key>
void ReplaceOrAppend(std::vector<Record>& records, Key Record::*key, const Record& record) {
    if (Record* found = FindBy(records, key, record.*key))
        *found = record;
    else
        records.push_back(record);
}

}  // namespace

void SkinsManager::OnCreate() {
    // A duplicate leaves before it touches the profile or the instance reference.
    if (SkinsManager* existing = Instance(); existing && existing != this) {
        engine::Destroy(&Owner());
        return;
    }
    for (const engine::Ref<SkinConfigList>& list : _skinConfigLists) {
        if (!list || !list->DefaultSkin()) continue;
        SkinData defaultSkin = GetSkinData(list->DefaultSkin()->Id());
        // A default skin that is still locked marks an entity not yet set up. Only then is the
        // selection written, so a later start keeps the skin the player chose.
        if (!defaultSkin.Unlocked) {
            defaultSkin.Unlocked = true;
            ApplySkinData(defaultSkin);
            SkinSelectionData selection = GetSkinSelectionData(list->EntityId());
            selection.SkinId = defaultSkin.Id;
            ApplySkinSelectionData(selection);
        }
        SkinShopData shop = GetSkinShopData(list->EntityId());
        // The saved price is only ever raised to the start price: with a start of 50, a saved 30
        // becomes 50 while a saved 80 stays.
        if (shop.RandomUnlockPrice < list->StartRandomUnlockPrice()) {
            shop.RandomUnlockPrice = list->StartRandomUnlockPrice();
            ApplySkinShopData(shop);
        }
    }
    _instance = this;
}

SkinConfigList* SkinsManager::GetSkinConfigList(const std::string& entityId) const {
    for (const engine::Ref<SkinConfigList>& list : _skinConfigLists)
        if (list && list->EntityId() == entityId) return list.TryGet();
    return nullptr;
}

SkinConfig* SkinsManager::GetDefaultSkinConfig(const std::string& entityId) const {
    SkinConfigList* list = GetSkinConfigList(entityId);
    return list ? list->DefaultSkin().TryGet() : nullptr;
}

// The caller gets a copy; editing it changes nothing until it goes through ApplySkinData.
SkinData SkinsManager::GetSkinData(const std::string& id) {
    std::vector<SkinData>& records = PlayerProfile::SkinDatas();
    if (SkinData* found = FindBy(records, &SkinData::Id, id)) return *found;
    records.emplace_back(id);
    return records.back();
}

void SkinsManager::ApplySkinData(const SkinData& data) {
    ReplaceOrAppend(PlayerProfile::SkinDatas(), &SkinData::Id, data);
}

bool SkinsManager::SkinIsUnlocked(const std::string& id) const {
    const SkinData* found = FindBy(PlayerProfile::SkinDatas(), &SkinData::Id, id);
    return found && found->Unlocked;
}

SkinData SkinsManager::UnlockSkin(const std::string& id) {
    SkinData skin = GetSkinData(id);
    skin.Unlocked = true;
    ApplySkinData(skin);
    return skin;
}

SkinSelectionData SkinsManager::GetSkinSelectionData(const std::string& entityId) {
    std::vector<SkinSelectionData>& records = PlayerProfile::SkinSelectionDatas();
    if (SkinSelectionData* found = FindBy(records, &SkinSelectionData::EntityId, entityId)) return *found;
    // An entity with no list or no default skin is recorded with an empty skin id.
    SkinConfig* defaultSkin = GetDefaultSkinConfig(entityId);
    records.emplace_back(entityId, defaultSkin ? defaultSkin->Id() : std::string());
    return records.back();
}

void SkinsManager::ApplySkinSelectionData(const SkinSelectionData& data) {
    ReplaceOrAppend(PlayerProfile::SkinSelectionDatas(), &SkinSelectionData::EntityId, data);
}

void SkinsManager::SelectSkin(const std::string& entityId, const std::string& skinId) {
    // The getter first appends a missing selection as the default skin. Choosing the default for a
    // new entity therefore ends here, without an event.
    if (GetSkinSelectionData(entityId).SkinId == skinId) return;
    SkinSelectionData selection(entityId, skinId);
    ApplySkinSelectionData(selection);
    Hub::Profile::SelectedSkinChanged.Raise(selection);
}

SkinShopData SkinsManager::GetSkinShopData(const std::string& entityId) {
    std::vector<SkinShopData>& records = PlayerProfile::SkinShopDatas();
    if (SkinShopData* found = FindBy(records, &SkinShopData::EntityId, entityId)) return *found;
    SkinConfigList* list = GetSkinConfigList(entityId);
    // The fallback of 50 equals the start price a SkinConfigList has when its content gives none.
    records.emplace_back(entityId, list ? list->StartRandomUnlockPrice() : 50);
    return records.back();
}

void SkinsManager::ApplySkinShopData(const SkinShopData& data) {
    ReplaceOrAppend(PlayerProfile::SkinShopDatas(), &SkinShopData::EntityId, data);
}

bool SkinsManager::HasLockedSkins(const std::string& entityId) const {
    SkinConfigList* list = GetSkinConfigList(entityId);
    if (!list) return false;
    for (const engine::Ref<SkinConfig>& skin : list->AllSkins())
        if (skin && !SkinIsUnlocked(skin->Id())) return true;
    return false;
}

bool SkinsManager::CanBuyRandomSkin(const std::string& entityId) {
    // The locked check comes first, so an entity without a list or with nothing left to unlock
    // gets no shop record from this question.
    return HasLockedSkins(entityId) && PlayerProfile::SoftCurrency() >= GetSkinShopData(entityId).RandomUnlockPrice;
}

bool SkinsManager::CanBuyRandomSkin() {
    for (const engine::Ref<SkinConfigList>& list : _skinConfigLists)
        if (list && CanBuyRandomSkin(list->EntityId())) return true;
    return false;
}

SkinData SkinsManager::UnlockRandomSkin(const std::string& entityId) {
    _buffer.clear();
    SkinConfigList* list = GetSkinConfigList(entityId);
    if (list)
        for (const engine::Ref<SkinConfig>& skin : list->AllSkins())
            if (skin && !SkinIsUnlocked(skin->Id())) _buffer.push_back(skin.TryGet());
    // Range excludes its upper bound: three locked skins give index 0, 1 or 2. An empty buffer
    // never reaches Range and falls back to the default skin.
    SkinConfig* picked =
        !_buffer.empty() ? _buffer[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_buffer.size())))]
                         : GetDefaultSkinConfig(entityId);
    // An entity without a skin list has nothing to unlock: a record of no skin would be saved for good.
    if (!picked) return SkinData();
    // Unlocked before it is selected, so handlers of the selection event already find the skin
    // unlocked.
    SkinData skin = UnlockSkin(picked->Id());
    SelectSkin(entityId, picked->Id());
    return skin;
}

}  // namespace data
