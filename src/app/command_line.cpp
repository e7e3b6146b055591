/*
 * Turns command-line text into options and settings, stopping at the first setting that does not
 * apply while keeping those applied before it.
 */
#include "app/command_line.h"

#include "platform/settings.h"

#include <cstdio>

namespace app {

bool ParseSize(const std::string& text, CommonOptions& options) {
    int width = 0, height = 0;
    char x = 0, extra = 0;
    // The trailing character catches leftovers: 540x960 fills three fields and passes, 540x960p
    // fills four and is refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (width < 120 || height < 120 || width > 8192 || height > 8192) return false;
    options.width = width;
    options.height = height;
    return true;
}

bool ApplySettings(const std::vector<std::string>& settings, const char* program) {
    for (const std::string& setting : settings) {
        std::string error;
        if (!platform::Settings::Apply(setting, &error)) {
            std::fprintf(stderr, "%s: --set: %s\n", program, error.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace app
