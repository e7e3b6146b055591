/*
 * Runs the display's constructor in a child process under SDL's dummy video driver and expects a
 * GraphicsError, recognised by exit code 3 and its message on stderr.
 */
#include <gtest/gtest.h>

#include "engine/render/display.h"

#include <cstdlib>

namespace {

TEST(DisplayDeathTest, WithoutOpenGlEsTheErrorSaysSo) {
    // This style starts the test binary afresh for the child, so no state from earlier tests is
    // carried over.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            try {
                engine::Display display;
            } catch (const engine::GraphicsError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                std::exit(3);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(3), "Display: creating the window failed.*OpenGL ES 3.0");
}

}  // namespace
