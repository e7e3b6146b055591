#pragma once

#include "data/hands.h"
#include "engine/content/asset.h"

#include <cstdint>
#include <vector>

namespace data {

/// A pair of hands unlocked together, and the levels it takes.
struct Feature {
    engine::Ref<HandConfig> FirstHand;
    engine::Ref<HandConfig> SecondHand;
    int32_t LevelsToUnlock = 1;  ///< At least 1.

    /// Same hand assets and the same level count.
    bool CompareFeature(const Feature& other) const {
        return FirstHand == other.FirstHand && SecondHand == other.SecondHand && LevelsToUnlock == other.LevelsToUnlock;
    }

    void Describe(engine::Fields& fields) {
        fields.Required("FirstHand", FirstHand);
        fields.Required("SecondHand", SecondHand);
        fields.Required("LevelsToUnlock", LevelsToUnlock);
    }
};

/// The hand pairs in unlock order.
class UnlockFeatureConfig final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override { fields.Required("features", _features); }
    const std::vector<Feature>& AllFeatures() const { return _features; }

private:
    std::vector<Feature> _features;
};

}  // namespace data
