/*
 * Turns the command line into driver options and runs the commands of a script file or of standard
 * input. The SDL environment, the setting defaults and the screen size are process-wide, and are
 * put in place before the driver is built. A bad setting, size or script path exits with 2, an
 * exception from the driver with 1; otherwise the driver's own result is returned.
 */
#include "app/command_line.h"
#include "driver.h"
#include "engine/input/input.h"
#include "platform/settings.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

/// The scripted player's own folder for saves, when none is given: made now, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp writes the final name over the X's, so it needs a mutable string. If it fails,
        // the path stays empty and the destructor removes nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "longarm-drive-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The scripted player: the whole game, driven one command a line."};
    std::string dataDir, sizeText = "540x960", script;
    uint64_t seed = 1;
    int64_t clock = 1'767'225'600;
    std::vector<std::string> settings;
    cli.add_option("--data-dir", dataDir, "Folder for saves (default: a temporary one)");
    cli.add_option("--size", sizeText, "Screen size in pixels, WxH (default 540x960)");
    cli.add_option("--seed", seed, "Seed of the game's random generator");
    cli.add_option("--clock", clock, "The wall clock at start, in Unix seconds");
    // Each --set takes exactly one value and may be repeated; otherwise `--set ads=fill run.txt`
    // would swallow the script's name as a second setting.
    cli.add_option("--set", settings, "KEY=VALUE")->allow_extra_args(false);
    cli.add_option("SCRIPT", script, "Commands to run (default: standard input)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help also arrives here as a ParseError; exit prints the text and picks the exit code.
        return cli.exit(error);
    }

    // The last argument, 0, keeps a value already in the environment, so a caller can still choose
    // another SDL driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Settings::UseDefaults(
        {{"region", "US"}, {"region_url", ""}, {"probe_url", ""}, {"time_server", ""}, {"ads", "fill"}});
    if (!app::ApplySettings(settings, "longarm-drive")) return 2;
    app::CommonOptions size;
    if (!app::ParseSize(sizeText, size)) {
        std::fprintf(stderr, "longarm-drive: --size takes WxH in pixels, such as 540x960\n");
        return 2;
    }
    engine::Input::SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});

    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "longarm-drive: cannot read %s\n", script.c_str());
            return 2;
        }
    }
    // Declared before the driver so that it is destroyed after it, once the saves are no longer in
    // use. A folder given by --data-dir is left in place.
    TemporaryFolder temporary;
    drive::Driver::Options options;
    options.program.dataFolder = dataDir.empty() ? temporary.Path() : std::filesystem::path(dataDir);
    options.program.seed = seed;
    options.program.soundCard = false;
    options.clockUnixSeconds = clock;
    try {
        drive::Driver driver(options);
        return driver.Run(script.empty() ? std::cin : file);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "longarm-drive: %s\n", error.what());
        return 1;
    }
}
