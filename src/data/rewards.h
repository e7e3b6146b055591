#pragma once

#include "data/world_type.h"
#include "engine/content/asset.h"
#include "engine/content/fields.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace data {

enum class ERewardType : int32_t { None = 0, SoftCurrency = 1, MetaCurency = 2 };

/// One payout of coins or meta coins into the profile.
class RewardItem : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("icon", icon); }

    /// Sprite path.
    const std::string& Icon() const { return icon; }
    virtual ERewardType RewardType() const = 0;
    /// Adds the amount times `modifier`, rounded half to even.
    virtual void GrantReward(float modifier) = 0;
    virtual void GrantReward() = 0;
    /// The amount; random items draw afresh when `draw` is set.
    virtual int32_t GetAmount(bool draw) = 0;

protected:
    /// Adds amount x modifier, computed in single precision and rounded half to even, to the balance of `type`.
    static void Add(ERewardType type, int32_t amount, float modifier);
    static void Add(ERewardType type, int32_t amount);

private:
    std::string icon;
};

/// A fixed amount.
class FixedRewardItem : public RewardItem {
public:
    void Describe(engine::Fields& fields) override {
        RewardItem::Describe(fields);
        fields.Optional("amount", amount);
    }
    void GrantReward(float modifier) override { Add(RewardType(), amount, modifier); }
    void GrantReward() override { Add(RewardType(), amount); }
    int32_t GetAmount(bool) override { return amount; }

private:
    int32_t amount = 0;
};

class SoftCurrencyRewardItem final : public FixedRewardItem {
public:
    ERewardType RewardType() const override { return ERewardType::SoftCurrency; }
};

class MetaCurrencyRewardItem final : public FixedRewardItem {
public:
    ERewardType RewardType() const override { return ERewardType::MetaCurency; }
};

/// An amount drawn from min included to max excluded. The last draw is kept on the asset for the run and shared
/// by all its users.
class CurrencyRandomRangeRewardItem : public RewardItem {
public:
    void Describe(engine::Fields& fields) override {
        RewardItem::Describe(fields);
        fields.Optional("min", min);
        fields.Optional("max", max);
    }
    void GenerateRandomAmount();
    /// With `draw`, a new draw; otherwise the last one. A draw of 0 is drawn once more.
    int32_t GetAmount(bool draw) override;
    void GrantReward(float modifier) override { Add(RewardType(), GetAmount(false), modifier); }
    void GrantReward() override { Add(RewardType(), GetAmount(false)); }
    int32_t RandomAmount() const { return randomAmount; }

private:
    int32_t min = 0;
    int32_t max = 0;
    int32_t randomAmount = 0;
};

class SoftCurrencyRandomRangeRewardItem final : public CurrencyRandomRangeRewardItem {
public:
    ERewardType RewardType() const override { return ERewardType::SoftCurrency; }
};

class MetaCurrencyRandomRangeRewardItem final : public CurrencyRandomRangeRewardItem {
public:
    ERewardType RewardType() const override { return ERewardType::MetaCurency; }
};

/// A list of payouts: a level's completion rewards, an island's build reward or passive income.
class Rewards final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("rewards", rewards); }

    const std::vector<engine::Ref<RewardItem>>& RewardsList() const { return rewards; }
    void GrantRewards();
    void GrantRewards(float modifier);
    /// The total of the items of that type, counted once on the first call; 0 for a type the list lacks.
    int32_t GetRewardOfType(ERewardType incomeType);
    /// Adds every item's amount to the counts on each call.
    void CountAllRewards();

private:
    std::vector<engine::Ref<RewardItem>> rewards;
    std::map<ERewardType, int32_t> countedRewards;
};

struct WorldReward {
    EWorldType worldType = EWorldType::None;
    int32_t reward = 0;  ///< Coins.

    void Describe(engine::Fields& fields) {
        fields.Required("worldType", worldType);
        fields.Required("reward", reward);
    }
};

/// The coins a broken box gives, per world.
class BoxReward final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("rewards", rewards); }
    const std::vector<WorldReward>& Rewards() const { return rewards; }
    /// The first entry of that world; a warning and 0 when there is none.
    int32_t GetRewardForWorld(EWorldType worldType) const;

private:
    std::vector<WorldReward> rewards;
};

}  // namespace data

LONGARM_ENUM(data::ERewardType, "None", "SoftCurrency", "MetaCurency");
