// The "-KVNX" start: its switch, its result line, and the whole program
// playing it headless.
#include "frontend/start_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The result line of a "-KVNX" run's output: from the home team's name to
// the end of its line.
std::string ResultLineIn(const std::string& output, const std::string& home) {
  const std::size_t at = output.find(home + " ");
  if (at == std::string::npos) return "";
  return output.substr(at, output.find('\n', at) - at);
}

// "-KVNX" plays its match without the front end's menus, between its
// pre-match and result screens, and ends with its result line and status 0;
// a second run plays the same match to the same result.
TEST(StartMatchProgram, TheSwitchPlaysItsMatchHeadlessAndEndsWithItsResult) {
  // A program folder of its own: the match rewrites the camera file there.
  testkit::TempDir dir, second_runtime;
  testkit::LinkGameFolder(dir / "game");
  const std::string program = dir / "game/velto3";
  // The second run beside the first, in a window registry of its own.
  testkit::StartGate gate;
  const int second = gate.Start({program, "-KVNX"},
                                {{"VELTO3_BACKEND", "headless"},
                                 {"XDG_RUNTIME_DIR", second_runtime.path()}},
                                dir / "second.txt");
  gate.Open();
  const game_run::GameRun run = game_run::RunGame(dir, dir / "game", {"-KVNX"}, "", 250, {}, 600);
  ASSERT_EQ(testkit::Wait(second, 600), 0);
  ASSERT_EQ(run.run.exit_code, 0) << run.run.output;

  DatabaseMatch match(testkit::GameDir());
  const std::string home = TeamNames.TeamLongNames[0], away = TeamNames.TeamLongNames[1];
  const std::string line = ResultLineIn(run.run.output, home);
  ASSERT_FALSE(line.empty()) << run.run.output;
  EXPECT_NE(line.find(" " + away), std::string::npos) << line;
  std::string second_output;
  ASSERT_TRUE(testkit::ReadFile(dir / "second.txt", second_output));
  EXPECT_EQ(ResultLineIn(second_output, home), line);

  // The pre-match picture while the match loads, in the first mode of the
  // renderer's list, which a new installation's settings choose (512x384);
  // the match; the result screen at the front end's 640x480 to the end.
  using game_run::Shown;
  std::vector<Shown> seen;
  Shown last = Shown::kOther;
  for (const std::string& name : game_run::FramesIn(run.frames)) {
    game_run::Tga frame;
    ASSERT_TRUE(game_run::ReadTga(run.frames + "/" + name, frame)) << name;
    last = game_run::WhatFrameShows(frame);
    if (last != Shown::kOther && (seen.empty() || seen.back() != last)) seen.push_back(last);
  }
  EXPECT_TRUE(seen == (std::vector<Shown>{Shown::kPreMatch, Shown::kMatch, Shown::kResult}))
      << seen.size();
  EXPECT_EQ(last, Shown::kResult);
}

}  // namespace
