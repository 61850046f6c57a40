// The test kit's copy of the program folder: everything copied, but the
// sample banks of gamedata\audio (the speech, a few hundred megabytes)
// hard-linked, so that a copy costs no room for them.
#include "host/testkit/testkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(CopyGameFolder, LinksTheSampleBanksAndCopiesTheRest) {
  testkit::TempDir dir;
  const fs::path game = fs::path(dir.path()) / "game";
  const std::string files[] = {"install.txt", "GAMEDATA/AUDIO/fx.mad", "GAMEDATA/AUDIO/en/ph.mad",
                               "GAMEDATA/LANGUAGE/en/t.bin", "GAMEDATA/audiofx/not.mad"};
  for (const std::string& file : files) {
    fs::create_directories((game / file).parent_path());
    ASSERT_TRUE(testkit::WriteFile((game / file).string(), file));
  }
  ASSERT_EQ(setenv("VELTO3_GAME_DIR", game.c_str(), 1), 0);
  const fs::path copy = fs::path(dir.path()) / "copy";
  testkit::CopyGameFolder(copy.string());
  // A copy made again over the first replaces its files and links.
  testkit::CopyGameFolder(copy.string());
  unsetenv("VELTO3_GAME_DIR");
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::string text;
    ASSERT_TRUE(testkit::ReadFile((copy / file).string(), text));
    EXPECT_EQ(text, file);
    const bool bank = file.rfind("GAMEDATA/AUDIO/", 0) == 0;
    EXPECT_EQ(fs::equivalent(copy / file, game / file), bank);
    EXPECT_FALSE(fs::is_symlink(copy / file));
  }
}

}  // namespace
