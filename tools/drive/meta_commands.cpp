#include "meta_commands.h"

#include "fight.h"

namespace drive {

bool TapMetaOnwards(Driver& driver) {
    // A guard's price: pay once the coins are there (the button takes no tap before), else earn them by video.
    static const char* const kGate[] = {"Pay", "Video"};
    for (const char* name : kGate)
        if (TapIfReachable(driver, name)) return true;
    return false;
}

}  // namespace drive
