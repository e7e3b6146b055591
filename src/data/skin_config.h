#pragma once

#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/core/math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace data {

/// One look of a hand or character.
class SkinConfig : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Required("id", _id); }
    const std::string& Id() const { return _id; }

private:
    std::string _id;
};

/// A hand's look: the materials of its hand and rope, its colour and power icon. Paths name content.
class HandSkinConfig final : public SkinConfig {
public:
    void Describe(engine::Fields& fields) override {
        SkinConfig::Describe(fields);
        fields.Optional("material", _material);
        fields.Optional("arm", arm);
        fields.Optional("forearm", forearm);
        fields.Optional("color", _color);
        fields.Optional("powerIcon", _powerIcon);
    }
    const std::string& Material() const { return _material; }
    /// The hand's own renderer.
    const std::string& Arm() const { return arm; }
    /// The rope or arm renderer.
    const std::string& Forearm() const { return forearm; }
    const engine::Color& Color() const { return _color; }
    const std::string& PowerIcon() const { return _powerIcon; }

private:
    std::string _material;
    std::string arm;
    std::string forearm;
    engine::Color _color;
    std::string _powerIcon;
};

/// The skins of one hand or character.
class SkinConfigList final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override {
        fields.Required("entityId", _entityId);
        fields.Required("defaultSkinConfig", _defaultSkinConfig);
        fields.Optional("tutorialInactiveSkinConfig", tutorialInactiveSkinConfig);
        fields.Optional("skinConfigs", _skinConfigs);
        fields.Optional("startRandomUnlockPrice", _startRandomUnlockPrice);
        fields.Optional("randomUnlockPriceIncreaseMultiplier", _randomUnlockPriceIncreaseMultiplier);
    }
    const std::string& EntityId() const { return _entityId; }
    const engine::Ref<SkinConfig>& DefaultSkin() const { return _defaultSkinConfig; }
    const engine::Ref<SkinConfig>& TutorialInactiveSkin() const { return tutorialInactiveSkinConfig; }
    const std::vector<engine::Ref<SkinConfig>>& AllSkins() const { return _skinConfigs; }
    /// Coins.
    int32_t StartRandomUnlockPrice() const { return _startRandomUnlockPrice; }
    float RandomUnlockPriceIncreaseMultiplier() const { return _randomUnlockPriceIncreaseMultiplier; }
    /// The first skin with that id, else the default skin.
    SkinConfig* GetById(const std::string& id) const;

private:
    std::string _entityId;
    engine::Ref<SkinConfig> _defaultSkinConfig;
    engine::Ref<SkinConfig> tutorialInactiveSkinConfig;
    std::vector<engine::Ref<SkinConfig>> _skinConfigs;
    int32_t _startRandomUnlockPrice = 50;
    float _randomUnlockPriceIncreaseMultiplier = 1;
};

/// Saved per skin.
struct SkinData {
    SkinData() = default;
    explicit SkinData(std::string id) : Id(std::move(id)) {}
    std::string Id;
    bool Unlocked = false;
    int32_t AdsWatched = 0;

    void Describe(engine::Fields& fields) {
        fields.Optional("Id", Id);
        fields.Optional("Unlocked", Unlocked);
        fields.Optional("AdsWatched", AdsWatched);
    }
};

/// Saved per hand or character: its selected skin.
struct SkinSelectionData {
    SkinSelectionData() = default;
    SkinSelectionData(std::string entityId, std::string skinId)
        : EntityId(std::move(entityId)), SkinId(std::move(skinId)) {}
    std::string EntityId;
    std::string SkinId;

    void Describe(engine::Fields& fields) {
        fields.Optional("EntityId", EntityId);
        fields.Optional("SkinId", SkinId);
    }
};

/// Saved per hand or character: the price of unlocking a random skin.
struct SkinShopData {
    SkinShopData() = default;
    SkinShopData(std::string entityId, int32_t price) : EntityId(std::move(entityId)), RandomUnlockPrice(price) {}
    std::string EntityId;
    int32_t RandomUnlockPrice = 0;  ///< Coins.

    void Describe(engine::Fields& fields) {
        fields.Optional("EntityId", EntityId);
        fields.Optional("RandomUnlockPrice", RandomUnlockPrice);
    }
};

}  // namespace data
