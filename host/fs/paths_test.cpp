/*
 * Checks the path resolver against a small game folder built afresh for each test. The fixture
 * names that folder as the program folder and starts in the root folder, so a test of relative
 * paths must first step into the game folder itself.
 */
#include "host/fs/paths.h"

#include <gtest/gtest.h>

#include "host/testkit/testkit.h"

namespace fs {
namespace {

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::MakeFolders(dir_ / "GAMEDATA/TACTICS");
    testkit::WriteFile(dir_ / "GAMEDATA/TACTICS/442.TAC", "x");
    SetProgramFolder(dir_.path());
    // The reset keeps the program folder just set and drops the drive table, so D: is rebuilt on
    // this test's folder and no drive added by an earlier test remains.
    ResetDrives();
  }
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{"/"};
};

TEST_F(PathsTest, MatchesEveryComponentWithoutRegardToCase) {
  testkit::ScopedCurrentDir here(dir_.path());
  EXPECT_EQ(ResolvePath("gamedata\\tactics\\442.tac"), "GAMEDATA/TACTICS/442.TAC");
  EXPECT_EQ(ResolvePath("GameData/Tactics/442.Tac"), "GAMEDATA/TACTICS/442.TAC");
  // A file that does not exist yet keeps the name it was given.
  EXPECT_EQ(ResolvePath("gamedata\\new.bin"), "GAMEDATA/new.bin");
}

TEST_F(PathsTest, TheCdDriveIsTheProgramFolder) {
  EXPECT_EQ(GetDriveKind('d'), DriveKind::CdRom);
  EXPECT_EQ(LogicalDrives(), 1u << 3);
  EXPECT_EQ(ResolvePath("D:\\GAMEDATA\\tactics\\442.tac"), dir_.path() + "/GAMEDATA/TACTICS/442.TAC");
  EXPECT_EQ(ResolvePath("d:"), dir_.path());
}

TEST_F(PathsTest, RefusesUnknownDrivesAndClimbingOut) {
  EXPECT_EQ(ResolvePath("Q:\\GAMEDATA"), "");
  EXPECT_EQ(ResolvePath("GAMEDATA\\..\\..\\etc\\passwd"), "");
  EXPECT_EQ(ResolvePath("D:\\..\\x"), "");
}

TEST_F(PathsTest, DrivesCanBeAdded) {
  SetDrive('E', DriveKind::CdRom, dir_ / "GAMEDATA");
  EXPECT_EQ(ResolvePath("e:\\TACTICS\\442.TAC"), dir_.path() + "/GAMEDATA/TACTICS/442.TAC");
  // Bits 3 and 4, for D: and E:, make 24.
  EXPECT_EQ(LogicalDrives(), (1u << 3) | (1u << 4));
}

}  // namespace
}  // namespace fs
