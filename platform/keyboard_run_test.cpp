// The real program, started headless with scripted keys.
#include <gtest/gtest.h>

#include <string>

#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace {

// Keys on the main menu (Escape and Return among them) leave the game
// running: only the window's close and the exit screen end it. A frame every
// 20 ms of the clock shows it ran on until the close at 4 s.
TEST(KeyboardRun, KeysLeaveItRunningUntilTheWindowCloses) {
  testkit::TempDir temp;
  const std::string script = game_run::Script(
      {game_run::SkipStartUpPictures(),
       "1000 key ESCAPE down\n1040 key ESCAPE up\n1500 key A down\n1540 key A up\n"
       "2000 key RETURN down\n2040 key RETURN up\n",
       game_run::LeaveThroughExitScreen(4000)});
  testkit::LinkGameFolder(temp / "game");
  const game_run::GameRun run = game_run::RunGame(temp, temp / "game", {}, script);
  EXPECT_EQ(run.run.exit_code, 0) << run.run.output;
  EXPECT_GE(game_run::FramesIn(run.frames).size(), 180u);
}

}  // namespace
