/*
 * Pays configured rewards into the profile and works out what a reward list or a broken box is
 * worth. Rewards walks its items and each pays itself through RewardItem::Add, which changes the
 * balance of its own type. Random items keep their last draw, so counting and granting agree as
 * long as that draw is not 0 and nobody draws anew.
 */
#include "data/rewards.h"

#include "data/player_profile.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

#include <iterator>

namespace data {

void RewardItem::Add(ERewardType type, int32_t amount, float modifier) {
    // With half-to-even rounding, 5 x 0.5 = 2.5 pays 2 and 7 x 0.5 = 3.5 pays 4.
    float product = static_cast<float>(amount) * modifier;
    Add(type, engine::RoundToInt32(static_cast<double>(product)));
}

void RewardItem::Add(ERewardType type, int32_t amount) {
    // Type None matches neither branch and pays nothing.
    if (type == ERewardType::SoftCurrency)
        PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + amount);
    else if (type == ERewardType::MetaCurency)
        PlayerProfile::SetMetaCurrency(PlayerProfile::MetaCurrency() + amount);
}

void CurrencyRandomRangeRewardItem::GenerateRandomAmount() {
    randomAmount = engine::Random::Range(min, max);
}

int32_t CurrencyRandomRangeRewardItem::GetAmount(bool draw) {
    if (draw) GenerateRandomAmount();
    // 0 also stands for "not drawn yet", so the first call draws even without `draw`.
    if (randomAmount == 0) GenerateRandomAmount();
    return randomAmount;
}

void Rewards::GrantRewards() {
    for (const engine::Ref<RewardItem>& item : rewards)
        if (item) item->GrantReward();
}

void Rewards::GrantRewards(float modifier) {
    for (const engine::Ref<RewardItem>& item : rewards)
        if (item) item->GrantReward(modifier);
}

int32_t Rewards::GetRewardOfType(ERewardType incomeType) {
    // The filled map serves as the cache, so later random draws leave these totals unchanged.
    if (countedRewards.empty()) CountAllRewards();
    auto found = countedRewards.find(incomeType);
    return found == countedRewards.end() ? 0 : found->second;
}

void Rewards::CountAllRewards() {
    for (const engine::Ref<RewardItem>& item : rewards)
        if (item) countedRewards[item->RewardType()] += item->GetAmount(false);
}

int32_t BoxReward::GetRewardForWorld(EWorldType worldType) const {
    for (const WorldReward& entry : rewards)
        if (entry.worldType == worldType) return entry.reward;
    constexpr auto& names = engine::EnumNames<EWorldType>::kNames;
    // A negative value becomes a huge index here, so the single bound check below catches it too.
    const auto index = static_cast<size_t>(worldType);
    if (index < std::size(names))
        engine::Log::Warning("Missing record for such world {}", names[index]);
    else
        engine::Log::Warning("Missing record for such world {}", static_cast<int>(worldType));
    return 0;
}

}  // namespace data
