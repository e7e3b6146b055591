#pragma once

#include <filesystem>

namespace platform {

/// The per-user folder where the game keeps its saves: the one given on the command line, or SDL's
/// ($XDG_DATA_HOME/Longarm). Set once at start-up.
class DataFolder final {
public:
    static void Set(std::filesystem::path folder);
    /// Finds SDL's per-user folder; empty when there is none.
    static std::filesystem::path Default();
    static const std::filesystem::path& Path();
    static void Reset();
};

}  // namespace platform
