#pragma once

#include <string>
#include <vector>

namespace app {

/// What both programs take from the command line besides their own options.
struct CommonOptions {
    int width = 540;
    int height = 960;
};

/// Reads "WxH" in pixels (120 to 8192 each); false for anything else.
bool ParseSize(const std::string& text, CommonOptions& options);
/// Applies each KEY=VALUE; on the first bad one prints "PROGRAM: --set: why" and returns false.
bool ApplySettings(const std::vector<std::string>& settings, const char* program);

}  // namespace app
