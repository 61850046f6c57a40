// The program under the SDL backend, with SDL's own offscreen video and
// dummy sound drivers: the code a player runs, without a display.
#include <gtest/gtest.h>

#include <string>

#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace {

// The game starts into its front end and a person leaves it: the close box,
// then YES on the exit screen. The script's events come at their times of
// the real clock, so they leave the start-up (a few seconds here) time
// enough.
TEST(SdlBackend, TheGameStartsIntoItsFrontEndAndLeavesThroughTheExitScreen) {
  testkit::TempDir runtime;
  // YES writes the settings file into the program folder: one of links.
  testkit::LinkGameFolder(runtime / "game");
  const std::string script = game_run::Script(
      {game_run::SkipStartUpPictures(), "3000 key LSHIFT down\n3040 key LSHIFT up\n",
       "6000 key LSHIFT down\n6040 key LSHIFT up\n", "10000 close\n",
       game_run::YesOnExitScreen(10000)});
  testkit::RunResult run = testkit::Run({runtime / "game/velto3"},
                                        {{"VELTO3_BACKEND", "sdl"},
                                         {"SDL_VIDEODRIVER", "offscreen"},
                                         {"SDL_AUDIODRIVER", "dummy"},
                                         {"VELTO3_INPUT", game_run::ScriptFile(runtime, script)},
                                         {"XDG_RUNTIME_DIR", runtime.path()},
                                         // The system's video drivers keep memory to the end.
                                         {"ASAN_OPTIONS", "detect_leaks=0"}},
                                        runtime.path(), 60);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  std::string settings;
  EXPECT_TRUE(testkit::ReadFile(runtime / "game/data/settings.dat", settings));
  EXPECT_EQ(settings.size(), 3288u);
}

}  // namespace
