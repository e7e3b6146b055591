/*
 * Answers questions about merging hands: which recipe fits two ids, what it yields, and whether a
 * result is still waiting to be unlocked. Lookups walk the recipe list from the front, so list
 * order decides between recipes that share a pair. Lock state is read from PlayerProfile on each
 * call and nothing is cached here.
 */
#include "data/craft.h"

#include "data/player_profile.h"

#include <stdexcept>

namespace data {
namespace {

// An absent hand counts as locked.
bool IsUnlocked(const engine::Ref<HandConfig>& hand) {
    return hand && PlayerProfile::IsContainHandUnlocked(hand->Id());
}

// ResultHand is tested on its own because IsUnlocked is false for an absent hand too; without that
// test a recipe with no result would pass as locked.
bool InputsUnlockedResultLocked(const HandCraftRecipe& recipe) {
    return IsUnlocked(recipe.FirstHand) && IsUnlocked(recipe.SecondHand) && recipe.ResultHand &&
           !IsUnlocked(recipe.ResultHand);
}

}  // namespace

bool HandCraftRecipe::CombinationEqual(const std::string& firstId, const std::string& secondId) const {
    const std::string& first = HandId(FirstHand);
    const std::string& second = HandId(SecondHand);
    return (first == firstId && second == secondId) || (first == secondId && second == firstId);
}

bool HandCraftRecipe::ContainsCraftedHand(const std::string& handId) const {
    return (ResultHand && ResultHand->Id() == handId) || (ResultSecondHand && ResultSecondHand->Id() == handId);
}

bool HandsCraftConfig::HasCombination(const std::string& firstId, const std::string& secondId) const {
    for (const HandCraftRecipe& recipe : _recipes)
        if (recipe.CombinationEqual(firstId, secondId)) return true;
    return false;
}

const HandCraftRecipe& HandsCraftConfig::GetRecipeOf(const std::string& firstId, const std::string& secondId) const {
    for (const HandCraftRecipe& recipe : _recipes)
        if (recipe.CombinationEqual(firstId, secondId)) return recipe;
    throw std::runtime_error("No craft recipe was found!");
}

// A pair without a recipe throws in GetRecipeOf, before the dereference; ask HasCombination first
// to avoid the exception.
HandConfig& HandsCraftConfig::GetResultOf(const std::string& firstId, const std::string& secondId) const {
    return *GetRecipeOf(firstId, secondId).ResultHand.Get();
}

bool HandsCraftConfig::LockedCombinationAvailable() const {
    for (const HandCraftRecipe& recipe : _recipes)
        if (InputsUnlockedResultLocked(recipe)) return true;
    return false;
}

bool HandsCraftConfig::GetAvailableLockedCombination(const std::string& handId,
                                                     std::vector<HandCraftRecipe>& result) const {
    for (const HandCraftRecipe& recipe : _recipes) {
        bool takesHand = HandId(recipe.FirstHand) == handId || HandId(recipe.SecondHand) == handId;
        if (takesHand && InputsUnlockedResultLocked(recipe)) {
            // Written only on success: the copy replaces whatever the caller's list held, and a
            // false return leaves that list untouched.
            result = {recipe};
            return true;
        }
    }
    return false;
}

bool HandsCraftConfig::HasCraftedHand(const std::string& handId) const {
    for (const HandCraftRecipe& recipe : _recipes)
        if (recipe.ContainsCraftedHand(handId)) return true;
    return false;
}

// Ignores whether the inputs are unlocked, and keeps looking past a matching recipe whose result
// is already unlocked.
bool HandsCraftConfig::HasLockedCombination(const std::string& firstId, const std::string& secondId) const {
    for (const HandCraftRecipe& recipe : _recipes)
        if (recipe.CombinationEqual(firstId, secondId) && recipe.ResultHand && !IsUnlocked(recipe.ResultHand))
            return true;
    return false;
}

bool HandCrasftRecipeData::CombinationEqual(const HandCraftRecipe& recipe) const {
    return recipe.CombinationEqual(FirstHandId, SecondHandId);
}

}  // namespace data
