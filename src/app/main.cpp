/*
 * Runs the game in a window, from command line to exit code. Run checks the arguments before it
 * opens anything, then builds the window, the Program, the renderer and, with --debug, the panel,
 * in that order. Each pass of the loop then pumps events, fits the image to the window, runs one
 * game frame, draws the panel over it, presents and waits. Bad size or settings give exit code 2,
 * a failed start gives 1.
 */
#include "app/command_line.h"
#include "app/debug_panel_entries.h"
#include "app/program.h"
#include "data/hub_event.h"
#include "engine/content/fields.h"
#include "engine/content/resources.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/ui/font.h"
#include "platform/debug_panel.h"
#include "platform/settings.h"
#include "platform/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

/// With LONGARM_TRACE_EVENTS set, each hub event is written to standard error as it is raised: what the tests
/// that play through a real window read back.
class HubTrace final : public data::HubObserver {
public:
    // The variable is read once and kept in _on, so the destructor removes the observer exactly
    // when the constructor added it.
    HubTrace() : _on(std::getenv("LONGARM_TRACE_EVENTS") != nullptr) {
        if (_on) data::HubEventBase::AddObserver(*this);
    }
    ~HubTrace() override {
        if (_on) data::HubEventBase::RemoveObserver(*this);
    }
    HubTrace(const HubTrace&) = delete;
    HubTrace& operator=(const HubTrace&) = delete;

    void OnHubEvent(const std::string& name, const std::vector<std::string>& arguments) override {
        // The whole line is built first and written in one call: name "open" with arguments "a"
        // and "b" gives "event open a b".
        std::string line = "event " + name;
        for (const std::string& argument : arguments) line += " " + argument;
        line += "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    }

private:
    bool _on;
};

int Run(int argc, char** argv) {
    CLI::App cli{"Longarm: ride from platform to platform and fight with two stretchy hands."};
    std::string dataDir, sizeText = "540x960";
    bool debug = false, version = false;
    std::vector<std::string> settings;
    cli.add_option("--data-dir", dataDir, "Folder for saves (default: the per-user data folder)");
    cli.add_option("--size", sizeText, "Window size in pixels, WxH (default 540x960)");
    cli.add_flag("--debug", debug, "Make the debug panel available");
    // Each --set takes one KEY=VALUE, so several settings need the flag repeated; otherwise a
    // vector option would go on taking the words after it.
    cli.add_option("--set", settings, "KEY=VALUE: region, region_url, probe_url, time_server, ads")
        ->allow_extra_args(false);
    cli.add_flag("--version", version, "Print the version and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help also arrives here as a ParseError; exit prints the fitting text and returns 0 for
        // help, nonzero for a real error.
        return cli.exit(error);
    }
    if (version) {
        std::printf("longarm %s\n", LONGARM_VERSION);
        return 0;
    }
    app::CommonOptions size;
    if (!app::ParseSize(sizeText, size)) {
        std::fprintf(stderr, "longarm: --size takes WxH in pixels, such as 540x960, not '%s'\n", sizeText.c_str());
        return 2;
    }
    if (!app::ApplySettings(settings, "longarm")) return 2;

    HubTrace trace;

    platform::Window::CatchTerminationSignals();
    std::unique_ptr<platform::Window> window;
    try {
        window = platform::Window::Open(size.width, size.height, false);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "longarm: %s\n", error.what());
        return 1;
    }

    std::unique_ptr<app::Program> program;
    try {
        program = std::make_unique<app::Program>(app::ProgramOptions{dataDir, debug});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "longarm: %s\n", error.what());
        return 1;
    }

    // Locals are destroyed in reverse, so the renderer goes before the program and the window.
    std::unique_ptr<engine::Renderer> renderer;
    try {
        // The first image size comes from the window as it actually opened, not from --size; this
        // local hides the outer one.
        engine::Vec2 size = platform::Window::GameSize(window->Size());
        renderer = std::make_unique<engine::Renderer>(engine::Resources::Root() / "shaders",
                                                      engine::RendererOptions{glm::ivec2(size)});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "longarm: %s\n", error.what());
        return 1;
    }
    // Graphics gets a plain pointer while Run keeps ownership, hence the Install(nullptr) at the
    // end.
    engine::Graphics::Install(renderer.get());
    std::unique_ptr<platform::DebugPanel> debugPanel;
    if (debug) {
        // The panel is optional: if the font lookup or the panel throws, the game goes on with a
        // warning and debugPanel stays null.
        try {
            debugPanel =
                std::make_unique<platform::DebugPanel>(app::DebugPanelEntries(), engine::Font::FindFile().string());
            window->SetDebugPanel(debugPanel.get());
        } catch (const std::exception& error) {
            engine::Log::Warning("longarm: no debug panel: {}", error.what());
        }
    }

    using Clock = std::chrono::steady_clock;
    auto nextFrame = Clock::now();
    while (window->PumpEvents() && !engine::Application::QuitRequested()) {
        // A resized window gets an image of the game's shape, centred, with bars beside a wide one.
        glm::ivec2 windowSize(window->Size());
        glm::ivec2 gameSize(platform::Window::GameSize(window->Size()));
        if (gameSize != renderer->Size()) renderer->Resize(gameSize);
        // Half the spare space goes on each side: a 540x960 image in a 1000x960 window starts at x
        // = 230, y = 0.
        window->SetViewport(engine::Vec2((windowSize - gameSize) / 2), engine::Vec2(gameSize));
        program->RunFrame();
        if (debugPanel) {
            renderer->BindImage();
            // The panel is given the nominal frame time, not a measured one: 1/60 s at a target of
            // 60. The max keeps a target of 0 from dividing by zero.
            debugPanel->Draw(renderer->Size(), 1.0f / float(std::max(1, engine::Application::TargetFrameRate())));
        }
        renderer->PresentToWindow(windowSize);
        window->Swap();
        // Hold the target frame rate; a late frame starts the next one at once.
        nextFrame += std::chrono::microseconds(1'000'000 / std::max(1, engine::Application::TargetFrameRate()));
        auto now = Clock::now();
        if (nextFrame > now)
            std::this_thread::sleep_until(nextFrame);
        else
            nextFrame = now;
    }
    // The window lets go of the panel before it is freed, and Shutdown runs while the renderer is
    // still installed.
    window->SetDebugPanel(nullptr);
    debugPanel.reset();
    program->Shutdown();
    engine::Graphics::Install(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return Run(argc, argv);
}
