// The program under the SDL backend, with SDL's own offscreen video and
// dummy sound drivers: the code a player runs, without a display.
#include <gtest/gtest.h>

#include "host/testkit/testkit.h"

namespace {

TEST(SdlBackend, TheGameOpensItsWindowAndClosesOnTheCloseRequest) {
  testkit::TempDir runtime;
  testkit::RunResult run = testkit::Run({testkit::GameDir() + "/velto3"},
                                        {{"VELTO3_BACKEND", "sdl"},
                                         {"SDL_VIDEODRIVER", "offscreen"},
                                         {"SDL_AUDIODRIVER", "dummy"},
                                         {"VELTO3_QUIT_AFTER", "1000"},
                                         {"XDG_RUNTIME_DIR", runtime.path()},
                                         // The system's video drivers keep memory to the end.
                                         {"ASAN_OPTIONS", "detect_leaks=0"}},
                                        runtime.path(), 60);
  EXPECT_EQ(run.exit_code, 0) << run.output;
}

}  // namespace
