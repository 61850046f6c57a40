/*
 * Runs ReadSettings and WriteSettings against a real data/settings.dat in a temporary folder and
 * checks the global settings blocks and the file's bytes. The blocks are shared by every test in
 * the process, so the fixture resets them first and a test resets them again before it reads back
 * what it wrote. Files are built from a SettingsFile image, cut short or padded as the case needs.
 * Between them the tests cover a full round trip, a missing or empty file, values out of range, a
 * file that ends early and a folder that does not exist.
 */
#include "frontend/settings_file.h"

#include <gtest/gtest.h>

#include "host/crt/crt.h"

#include <cstring>
#include <string>

#include "host/testkit/testkit.h"
#include "match/controls/controllers.h"
#include "records/control_settings.h"
#include "records/detail_settings.h"
#include "records/option_tables.h"

namespace {

using testkit::ReadFile;
using testkit::ScopedCurrentDir;
using testkit::TempDir;
using testkit::WriteFile;

// Every block the file fills, as a fresh start has them.
void ResetSettingsBlocks() {
  SettingsLevels = SettingsLevelsBlock{};
  OptionTables = OptionTablesBlock{};
  ControlSettings = ControlSettingsBlock{};
  DetailSettings = DetailSettingsBlock{};
  SettingsFileState = SettingsFileBlock{};
  ControllerSlots = ControllersBlock{};
}

// Each setting at a value of its own, none of them a default.
void SetDistinctSettings() {
  SettingsLevels = {11, 22, 33, 44, 3};
  // Steps to the next allowed value and wraps past the maximum: with a maximum of 4, 2 becomes 3
  // and 4 becomes 0. The result stays in range, so the loader has no reason to change it.
  for (OptionEntry& option : OptionTables.MatchOptions) option.value = (option.value + 1) % (option.maximum + 1);
  for (OptionEntry& option : OptionTables.SkillOptions) option.value = (option.value + 1) % (option.maximum + 1);
  for (int w = 0; w < kSettingsReservedWords; ++w) SettingsFileState.SettingsReserved[w] = 100 + w;
  for (int d = 0; d < kControlSettingRows; ++d) {
    for (int c = 0; c < kControlSettingEntries; ++c) {
      ControlSettings.ControlIsKey[d][c] = (d + c) % 2;
      // An odd d + c marks a key and an even one a pad button. Row 4, entry 1 is a key with code
      // 0x10 + 48 + 1 = 65, while row 4, entry 2 is button 6. Both kinds stay inside their limits,
      // 255 and 31.
      ControlSettings.ControlMap[d][c] = (d + c) % 2 ? 0x10 + d * 12 + c : (d + c) % 32;
    }
  }
  for (int p = 0; p < kPadDevices; ++p) ControlSettings.PadButtonCount[p] = 3 + p;
  DetailSettings.LightPlayersOption = 1;
  DetailSettings.LightStadiumOption = 1;
  DetailSettings.VideoScreensOption = 1;
  DetailSettings.FogOption = 2;
  DetailSettings.PlayerDetailOption = 1;
  DetailSettings.PlayerShadowsOption = 2;
  for (int a = 0; a < kAchievementCount; ++a) SettingsFileState.Achievements[a] = 1000 + a;
  // The phrase usage has no block of its own: it travels in SettingsImage. The cast wraps at 256,
  // so byte 3 holds 21 and byte 37 holds 259 - 256 = 3.
  for (int b = 0; b < kPhraseUsageBytes; ++b)
    SettingsFileState.SettingsImage.PhraseUsage[b] = static_cast<std::uint8_t>(b * 7);
}

// Takes the image's first count bytes as they lie in memory, so a smaller count makes a file that
// ends early. The count must not exceed the image's size.
std::string Bytes(const SettingsFile& image, std::size_t count = kSettingsFileBytes) {
  return std::string(reinterpret_cast<const char*>(&image), count);
}

// Copies the word out because an offset into a string's bytes promises no alignment. The caller
// keeps offset + 4 within the file, as nothing here checks it.
std::int32_t WordAt(const std::string& file, std::size_t offset) {
  std::int32_t word = 0;
  std::memcpy(&word, file.data() + offset, sizeof word);
  return word;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir_ must stay declared before here_, which takes
  // its path. The data folder is made here because WriteSettings does not make it.
  SettingsFileTest() : here_(dir_.path()) {
    testkit::MakeFolders(dir_ / "data");
    ResetSettingsBlocks();
  }
  std::string FilePath() const { return dir_ / "data/settings.dat"; }
  TempDir dir_;
  ScopedCurrentDir here_;
};

TEST_F(SettingsFileTest, EveryFieldSurvivesTheRoundTripAtItsOffset) {
  SetDistinctSettings();
  // These copies are what the read-back is compared with, since the blocks themselves are cleared
  // in between.
  const SettingsLevelsBlock levels = SettingsLevels;
  const OptionTablesBlock options = OptionTables;
  const ControlSettingsBlock controls = ControlSettings;
  const DetailSettingsBlock details = DetailSettings;
  const SettingsFileBlock state = SettingsFileState;
  WriteSettings();

  std::string file;
  ASSERT_TRUE(ReadFile(FilePath(), file));
  ASSERT_EQ(file.size(), kSettingsFileBytes);
  EXPECT_FALSE(testkit::FileExists(crt::replacing_temporary_name(FilePath().c_str())));
  EXPECT_EQ(WordAt(file, 12), 44) << "the music level";
  // The offsets are spelled out as numbers so that a changed layout fails here even if writing and
  // reading still agree with each other. Option 12 is at 16 + 48 = 64, and control row 4, entry 1
  // is word 49 of its table, at 376 + 196 = 572.
  EXPECT_EQ(WordAt(file, 16 + 4 * 12), options.MatchOptions[12].value);
  EXPECT_EQ(WordAt(file, 88), 3) << "the renderer mode";
  EXPECT_EQ(WordAt(file, 92 + 4 * 11), options.SkillOptions[11].value) << "group 1's level";
  EXPECT_EQ(WordAt(file, 268), 100);
  EXPECT_EQ(WordAt(file, 376 + 4 * (4 * 12 + 1)), controls.ControlMap[4][1]);
  EXPECT_EQ(WordAt(file, 664 + 4 * (4 * 12 + 1)), 1);
  EXPECT_EQ(WordAt(file, 952), 3);
  EXPECT_EQ(WordAt(file, 972), 1) << "the players lit";
  EXPECT_EQ(WordAt(file, 968), 1) << "the player detail";
  EXPECT_EQ(WordAt(file, 984), 2) << "the player shadows";
  EXPECT_EQ(WordAt(file, 988), 1000);
  EXPECT_EQ(WordAt(file, 1180), 2) << "the fog";
  EXPECT_EQ(static_cast<std::uint8_t>(file[1232 + 3]), 21) << "the phrase usage";

  // Without this reset the comparisons below would pass even if ReadSettings did nothing.
  ResetSettingsBlocks();
  ReadSettings();
  EXPECT_EQ(std::memcmp(&SettingsLevels, &levels, sizeof levels), 0);
  for (int k = 0; k < kMatchOptionCount; ++k)
    EXPECT_EQ(OptionTables.MatchOptions[static_cast<std::size_t>(k)].value,
              options.MatchOptions[static_cast<std::size_t>(k)].value) << "match option " << k;
  for (int e = 0; e < kSkillOptionCount; ++e)
    EXPECT_EQ(OptionTables.SkillOptions[static_cast<std::size_t>(e)].value,
              options.SkillOptions[static_cast<std::size_t>(e)].value) << "skill option " << e;
  EXPECT_EQ(std::memcmp(&ControlSettings.ControlMap, &controls.ControlMap, sizeof controls.ControlMap), 0);
  EXPECT_EQ(std::memcmp(&ControlSettings.ControlIsKey, &controls.ControlIsKey, sizeof controls.ControlIsKey), 0);
  EXPECT_EQ(std::memcmp(&ControlSettings.PadButtonCount, &controls.PadButtonCount,
                        sizeof controls.PadButtonCount), 0);
  EXPECT_EQ(std::memcmp(&DetailSettings, &details, sizeof details), 0) << "the fog read back too";
  EXPECT_EQ(SettingsFileState.SettingsReserved, state.SettingsReserved);
  EXPECT_EQ(SettingsFileState.Achievements, state.Achievements);
  // The image kept in memory matches the whole file, including the bytes that no other block
  // holds.
  EXPECT_EQ(Bytes(SettingsFileState.SettingsImage), file);
}

TEST_F(SettingsFileTest, AMissingOrEmptyFileGivesANewInstallationsSettings) {
  // The case with no file has to run first, because the empty file written in the second pass
  // would still be there.
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "an empty file" : "no file");
    ResetSettingsBlocks();
    if (empty) {
      ASSERT_TRUE(WriteFile(FilePath(), ""));
    }
    // None of these are the expected results, so the levels checked below can only come from
    // ReadSettings, and the option and detail set here show what it leaves alone.
    SettingsLevels = {1, 2, 3, 4, 5};
    OptionTables.MatchOptions[12].value = 3;
    SettingsFileState.SettingsImage.PhraseUsage[9] = 4;
    SettingsFileState.SettingsImage.LastWord = 6;
    DetailSettings.LightPlayersOption = 1;
    ReadSettings();
    EXPECT_EQ(SettingsLevels.CrowdVolume, 130);
    EXPECT_EQ(SettingsLevels.EffectsVolume, 130);
    EXPECT_EQ(SettingsLevels.CommentaryVolume, 130);
    EXPECT_EQ(SettingsLevels.MusicVolume, 80);
    EXPECT_EQ(SettingsLevels.RendererModeIndex, 0);
    EXPECT_EQ(SettingsFileState.SettingsImage.PhraseUsage[9], 0);
    EXPECT_EQ(SettingsFileState.SettingsImage.LastWord, 0);
    EXPECT_EQ(OptionTables.MatchOptions[12].value, 3) << "the options keep their values";
    EXPECT_EQ(DetailSettings.LightPlayersOption, 1) << "as do the details";
    EXPECT_EQ(ControlSettings.ControlMap[kKeyboardSet1Row][8], 0xC8) << "the default controls";
    EXPECT_EQ(ControlSettings.ControlIsKey[kKeyboardSet2Row][0], 1);
  }
}

TEST_F(SettingsFileTest, ACorruptFileLoadsItsValuesBroughtIntoRange) {
  // Longer than the image, with values no screen can set.
  SettingsFile image = {};
  // Levels are held to 0..130: 200 and 131 come down to 130, -3 comes up to 0, and 130 itself
  // passes.
  image.CrowdVolume = 200;
  image.EffectsVolume = -3;
  image.CommentaryVolume = 130;
  image.MusicVolume = 131;
  // A renderer mode out of range goes back to 0 instead of to the nearest limit.
  image.RendererModeIndex = 999;
  // Each option has its own maximum: 9 becomes 4 here, while 12 is still allowed for the referee.
  image.MatchOptionValues[MATCH_OPTION_LENGTH] = 9;
  image.MatchOptionValues[MATCH_OPTION_REFEREE] = 12;
  image.MatchOptionValues[MATCH_OPTION_FOULS] = -1;
  image.SkillOptionValues[0] = 4;
  image.SkillOptionValues[1] = 2;
  image.ControlMap[kKeyboardSet1Row][0] = 300;
  image.ControlIsKey[kKeyboardSet1Row][0] = 1;
  // In row 0 the key mark picks the limit: 40 without a mark comes down to 31, and 300 with one
  // comes down to 255. Any mark other than zero counts, so 7 is stored as 1.
  image.ControlMap[0][0] = 40;  // a pad's button
  image.ControlMap[0][1] = 300;
  image.ControlIsKey[0][1] = 7;  // a key, however it is marked
  image.PadButtonCount[2] = 99;
  image.PlayerShadowsOption = 3;
  image.FogOption = 7;
  image.LightStadiumOption = 5;
  // Achievements are not held to a range, so this value must come back unchanged.
  image.Achievements[5] = 12345;
  image.PhraseUsage[2051] = 9;
  image.LastWord = 77;
  // The padding's length is a subtraction, so kSettingsFileBytes must not grow past 5000.
  std::string file = Bytes(image) + std::string(5000 - kSettingsFileBytes, '\x7F');
  ASSERT_TRUE(WriteFile(FilePath(), file));

  ReadSettings();
  EXPECT_EQ(SettingsLevels.CrowdVolume, 130);
  EXPECT_EQ(SettingsLevels.EffectsVolume, 0);
  EXPECT_EQ(SettingsLevels.CommentaryVolume, 130);
  EXPECT_EQ(SettingsLevels.MusicVolume, 130);
  EXPECT_EQ(SettingsLevels.RendererModeIndex, 0) << "outside any mode list";
  EXPECT_EQ(OptionTables.MatchOptions[MATCH_OPTION_LENGTH].value, 4);
  EXPECT_EQ(OptionTables.MatchOptions[MATCH_OPTION_REFEREE].value, 12);
  EXPECT_EQ(OptionTables.MatchOptions[MATCH_OPTION_FOULS].value, 0);
  EXPECT_EQ(OptionTables.SkillOptions[0].value, 3);
  EXPECT_EQ(OptionTables.SkillOptions[1].value, 1);
  EXPECT_EQ(ControlSettings.ControlMap[kKeyboardSet1Row][0], 255);
  EXPECT_EQ(ControlSettings.ControlMap[0][0], 31);
  EXPECT_EQ(ControlSettings.ControlMap[0][1], 255);
  EXPECT_EQ(ControlSettings.ControlIsKey[0][1], 1);
  EXPECT_EQ(ControlSettings.PadButtonCount[2], 32);
  EXPECT_EQ(DetailSettings.PlayerShadowsOption, 2);
  EXPECT_EQ(DetailSettings.FogOption, 2);
  EXPECT_EQ(DetailSettings.LightStadiumOption, 1);
  EXPECT_EQ(SettingsFileState.Achievements[5], 12345);
  EXPECT_EQ(SettingsFileState.SettingsImage.PhraseUsage[2051], 9);
  EXPECT_EQ(SettingsFileState.SettingsImage.LastWord, 77) << "the bytes past the image are not read";

  // The mode list, once made, takes the index only inside it.
  EXPECT_EQ(CheckedRendererModeIndex(2, 3), 2);
  // With three modes the valid indexes are 0 to 2, so 3 is the first one outside and gives 0, not
  // 2.
  EXPECT_EQ(CheckedRendererModeIndex(3, 3), 0);
  EXPECT_EQ(CheckedRendererModeIndex(-1, 3), 0);
}

TEST_F(SettingsFileTest, AShortFileLoadsWhatItHoldsAndTheDefaultsForTheRest) {
  SettingsFile image = {};
  image.CrowdVolume = 10;
  image.EffectsVolume = 20;
  image.CommentaryVolume = 30;
  image.MusicVolume = 40;
  // Sixteen bytes are exactly the four levels, so the file ends just before the renderer mode and
  // the match options.
  ASSERT_TRUE(WriteFile(FilePath(), Bytes(image, 16)));
  ReadSettings();
  EXPECT_EQ(SettingsLevels.CrowdVolume, 10);
  EXPECT_EQ(SettingsLevels.MusicVolume, 40);
  for (int k = 0; k < kMatchOptionCount; ++k)
    EXPECT_EQ(OptionTables.MatchOptions[static_cast<std::size_t>(k)].value,
              kDefaultMatchOptions[static_cast<std::size_t>(k)].value) << "not zero: option " << k;
  EXPECT_EQ(ControlSettings.ControlMap[kKeyboardSet1Row][0], 0x4F) << "both keyboard sets keep keys";
  EXPECT_EQ(ControlSettings.ControlMap[kKeyboardSet2Row][11], 0x2D);
  EXPECT_EQ(SettingsFileState.Achievements[0], kAchievementStart);
  EXPECT_EQ(SettingsFileState.SettingsReserved[0], 1);

  // A file that ends inside keyboard set 2's row: the keys before its end
  // are the file's, the rest the defaults.
  ResetSettingsBlocks();
  image.ControlMap[kKeyboardSet2Row][0] = 0x10;
  image.ControlIsKey[kKeyboardSet2Row][0] = 1;
  // The file ends 61 words into ControlMap, five full rows of 12 and one entry more, which is 376
  // + 244 = 620 bytes. ControlIsKey starts at 664, so the mark set above never reaches the file
  // and the 1 expected below is the default.
  ASSERT_TRUE(WriteFile(FilePath(), Bytes(image, offsetof(SettingsFile, ControlMap) + 4 * (5 * 12 + 1))));
  ReadSettings();
  EXPECT_EQ(ControlSettings.ControlMap[kKeyboardSet2Row][0], 0x10);
  EXPECT_EQ(ControlSettings.ControlMap[kKeyboardSet2Row][1], 0x2F);
  EXPECT_EQ(ControlSettings.ControlIsKey[kKeyboardSet2Row][0], 1);
  EXPECT_EQ(OptionTables.MatchOptions[0].value, 0) << "the file's own zero";
}

TEST_F(SettingsFileTest, AFileThatCannotBeMadeLeavesNothingBehind) {
  testkit::TempDir elsewhere;
  // Declared after elsewhere so that it is destroyed first, before the folder it points to.
  ScopedCurrentDir there(elsewhere.path());  // no data folder
  WriteSettings();
  EXPECT_FALSE(testkit::FileExists(elsewhere / "data/settings.dat"));
  EXPECT_FALSE(testkit::FileExists(elsewhere / "data"));
}

}  // namespace
