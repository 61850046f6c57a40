// The "-KVNX" start: its switch, its result line, and the whole program
// playing it headless.
#include "frontend/start_match.h"

#include <gtest/gtest.h>

#include <string>

#include "database/team_names.h"
#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"
#include "match/database_match_test_support.h"
#include "match/match_state.h"
#include "platform/window.h"

namespace {

TEST(StartMatch, TheSwitchIsTheFirstWordsPrefixInItsOwnCase) {
  struct Case {
    const char* line;
    bool kvnx;
  };
  const Case cases[] = {
      {"-KVNX", true},      {"-KVNXMORE -software", true}, {"  -KVNX", true},
      {"-kvnx", false},     {"-NOAVI -KVNX", false},       {"-KVN", false},
      {"", false},
  };
  for (const Case& c : cases) {
    ExWindow.command_line = c.line;
    EXPECT_EQ(IsKvnxStart(), c.kvnx) << c.line;
  }
  ExWindow.command_line = "";
}

TEST(StartMatch, TheResultLineAddsTheShootOutOnlyAfterOne) {
  DatabaseMatch match(testkit::GameDir());
  const std::string home = TeamNames.TeamLongNames[0], away = TeamNames.TeamLongNames[1];
  Match.TeamScore[0] = 2;
  Match.TeamScore[1] = 11;
  EXPECT_EQ(MatchResultLine(), home + " 2-11 " + away);
  Match.TeamScore[1] = 2;
  Match.ShootOutScore[0] = 4;
  Match.ShootOutScore[1] = 5;
  EXPECT_EQ(MatchResultLine(), home + " 2-2 " + away + " (4-5 on penalties)");
  Match = MatchGlobalsBlock{};
}

// "-KVNX" plays its match without the front end's menus, between its
// pre-match and result screens, and ends with its result line and status 0.
TEST(StartMatchProgram, TheSwitchPlaysItsMatchHeadlessAndEndsWithItsResult) {
  // A copy of the program folder: the match rewrites files of its own there.
  testkit::TempDir dir;
  testkit::CopyGameFolder(dir / "game");
  const game_run::GameRun run = game_run::RunGame(dir, dir / "game", {"-KVNX"}, "", 250, {}, 600);
  ASSERT_EQ(run.run.exit_code, 0) << run.run.output;
  DatabaseMatch match(testkit::GameDir());
  const std::string home = TeamNames.TeamLongNames[0], away = TeamNames.TeamLongNames[1];
  const std::size_t at = run.run.output.find(home + " ");
  ASSERT_NE(at, std::string::npos) << run.run.output;
  const std::string line = run.run.output.substr(at, run.run.output.find('\n', at) - at);
  EXPECT_NE(line.find(" " + away), std::string::npos) << line;
  // The front end's screens at 640x480; the match in the first mode of the
  // renderer's list, which a new installation's settings choose: 512x384.
  int front_end = 0, match_frames = 0;
  for (const std::string& name : game_run::FramesIn(run.frames)) {
    game_run::Tga frame;
    EXPECT_TRUE(game_run::ReadTga(run.frames + "/" + name, frame)) << name;
    if (frame.width == 640) ++front_end;
    if (frame.width == 512 && frame.height == 384) ++match_frames;
  }
  EXPECT_GT(front_end, 0);
  EXPECT_GT(match_frames, 0);
}

}  // namespace
