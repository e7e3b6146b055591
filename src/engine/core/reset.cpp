/*
 * Collects reset callbacks in a function-local list, which is constructed on first use, even
 * during another file's static initialisation.
 */
#include "engine/core/reset.h"

#include <vector>

namespace engine {
namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

bool OnAppReset(void (*reset)()) {
    Resets().push_back(reset);
    return true;
}

void ResetStatics() {
    for (auto reset : Resets()) reset();
}

}  // namespace engine
