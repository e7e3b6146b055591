#pragma once

#include <cstdint>

namespace ui {

/// What the after-level screens read of the level's statistics and of the remote switches, in one place.
struct ScreenServices {
    /// Coins and meta coins collected in the level being played.
    static int64_t CollectedCoins();
    static int64_t CollectedMetaCoins();
    /// The islands meta game is switched on for this player.
    static bool MetaEnabled();
};

}  // namespace ui
