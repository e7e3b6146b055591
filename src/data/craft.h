#pragma once

#include "data/hands.h"
#include "engine/content/asset.h"

#include <string>
#include <vector>

namespace data {

/// Two input hands, in either order, and what merging them gives.
struct HandCraftRecipe {
    engine::Ref<HandConfig> FirstHand;
    engine::Ref<HandConfig> SecondHand;
    bool handPair = false;  ///< Merging also unlocks ResultSecondHand.
    engine::Ref<HandConfig> ResultHand;
    engine::Ref<HandConfig> ResultSecondHand;

    /// The pair matches the inputs in either order.
    bool CombinationEqual(const std::string& firstId, const std::string& secondId) const;
    /// `handId` is the id of ResultHand or of ResultSecondHand.
    bool ContainsCraftedHand(const std::string& handId) const;

    void Describe(engine::Fields& fields) {
        fields.Required("FirstHand", FirstHand);
        fields.Required("SecondHand", SecondHand);
        fields.Optional("handPair", handPair);
        fields.Required("ResultHand", ResultHand);
        fields.Optional("ResultSecondHand", ResultSecondHand);
    }
};

/// The recipes of the craft laboratory, taken in list order. A hand is unlocked when the profile's unlocked hand
/// ids hold its id.
class HandsCraftConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("recipes", _recipes); }

    const std::vector<HandCraftRecipe>& Recipes() const { return _recipes; }
    bool HasCombination(const std::string& firstId, const std::string& secondId) const;
    /// Throws std::runtime_error "No craft recipe was found!" when no recipe matches.
    HandConfig& GetResultOf(const std::string& firstId, const std::string& secondId) const;
    const HandCraftRecipe& GetRecipeOf(const std::string& firstId, const std::string& secondId) const;
    /// Some recipe has both inputs unlocked and its result locked.
    bool LockedCombinationAvailable() const;
    /// The first recipe that takes `handId`, has both inputs unlocked and its result locked, as a list of one.
    bool GetAvailableLockedCombination(const std::string& handId, std::vector<HandCraftRecipe>& result) const;
    bool HasCraftedHand(const std::string& handId) const;
    bool HasLockedCombination(const std::string& firstId, const std::string& secondId) const;

private:
    std::vector<HandCraftRecipe> _recipes;
};

/// A pair of hands as saved, to remember which craftable pairs the player has been told about.
struct HandCrasftRecipeData {
    std::string FirstHandId;
    std::string SecondHandId;

    bool CombinationEqual(const HandCraftRecipe& recipe) const;

    void Describe(engine::Fields& fields) {
        fields.Optional("FirstHandId", FirstHandId);
        fields.Optional("SecondHandId", SecondHandId);
    }
};

}  // namespace data
