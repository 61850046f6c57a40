// The game opens every archive's index at start, before anything is loaded:
// an installation that lacks one ends at once with the missing file named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/testkit/testkit.h"

namespace {

TEST(GameStartArchives, AMissingArchiveIndexEndsTheGameNamingIt) {
  testkit::TempDir game;
  testkit::CopyGameFolder(game.path());
  ASSERT_TRUE(std::filesystem::remove(game / "GAMEDATA/MODELS/BALLS.OFF"));
  testkit::RunResult run = testkit::Run({game / "velto3"}, {{"VELTO3_BACKEND", "headless"},
                                                            {"VELTO3_QUIT_AFTER", "400"}});
  EXPECT_EQ(run.exit_code, 1) << run.output;
  std::string log;
  ASSERT_TRUE(testkit::ReadFile(game / "debug.txt", log)) << run.output;
  EXPECT_NE(log.find("Type   : Unable to open file\nCode   : GAMEDATA/MODELS/BALLS.OFF\n"),
            std::string::npos)
      << log;
}

}  // namespace
