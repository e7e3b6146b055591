#include "engine/core/log.h"

int main() {
    engine::Log::Info("Longarm {}", LONGARM_VERSION);
    return 0;
}
