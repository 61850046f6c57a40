/*
 * Builds a small program folder of synthetic archives and loose files, runs a match's asset
 * loading, texture registration and scene building on it, and checks the results in the global
 * blocks. Expected bytes come from the same builders that wrote the folder, so a test names an
 * archive member and compares the loaded copy with a fresh build of it. The code under test keeps
 * its state in globals, so the fixture clears them on both sides of a test and frees loaded files
 * before clearing. Loading comes first, then AddMatchTextures, then CreateMatchScene. Fatal cases
 * run in a child process and are read back through the debug log. The last test makes the same
 * journey with a copied game folder and random teams.
 */
#include "scene/match_assets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/match_teams.h"
#include "host/crt/crt.h"
#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "platform/data_files.h"
#include "platform/errors_test_support.h"
#include "platform/platform_hooks.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "records/team_ids.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "scene/colour_conversion.h"
#include "scene/figures.h"
#include "scene/goals.h"
#include "scene/heads.h"
#include "scene/mad_archives.h"
#include "scene/pitch.h"
#include "scene/scene_assets_test_support.h"
#include "scene/scene_maths.h"
#include "scene/stadium.h"
#include "scene/stadium_table.h"
#include "scene/texture_pages.h"
#include "scene/tim_list.h"

namespace {

using scene_fixtures::Bytes;
using scene_fixtures::FloatModelBank;
using scene_fixtures::TimBank;

// TIMs per bank, told apart so that every first number shows its order.
constexpr int kCommonTims = 1, kSkinTims = 2, kKitTims = 3, kKeeperTims = 2, kNetTims = 1;
constexpr int kCardTims = 2, kStadiumTims = 2, kRefereeTims = 1, kBallTims = 1, kSkyTims = 1;
// The swinging object's three TIMs are the amount by which the menu pictures and flags move down
// when that bank is left out.
constexpr int kMiscTims = 8, kTouchlineTims = 1, kSwingTims = 3, kMenuTims = 5;

// Declared ahead because Members, defined first, builds its lists by calling it.
Bytes Member(int archive, int member);

// Three int16 models and a one-TIM bank per head.
Bytes HeadBank(int heads) {
  // A head adds two neighbouring sections, its models and then its TIMs, so head h starts at
  // section 2 * h.
  std::vector<Bytes> sections;
  for (int h = 0; h < heads; ++h) {
    std::vector<scene_fixtures::ModelDescription> levels;
    // The sizes 30, 31 and 32 make the three models of a head differ from one another.
    for (int l = 0; l < 3; ++l) levels.push_back(scene_fixtures::Triangle(30.0f + l));
    sections.push_back(data_builder::ModelBankImage(levels, true));
    sections.push_back(TimBank(1, static_cast<std::uint16_t>(600 + h)));
  }
  return data_builder::MadImage(sections, 2);
}

// Twelve int16 models, the fifth carrying two posts.
Bytes GoalBank() {
  std::vector<scene_fixtures::ModelDescription> list;
  // Sizes run 5, 6, 7 and so on, so a model taken from the wrong place in the bank has the wrong
  // size.
  for (int i = 0; i < kGoalModels; ++i) list.push_back(scene_fixtures::Triangle(5.0f + i));
  return data_builder::ModelBankImage(list, true);
}

// The members of each archive: every one that a match may ask for, each
// TIM bank marked with its archive and member.
std::vector<Bytes> Members(int archive) {
  // An archive without a case keeps the count 0 and is written with no members, so it still exists
  // when the archives are opened.
  int count = 0;
  switch (archive) {
    // Two members per variant: variant v has its models at 2 * v and its TIMs at 2 * v + 1.
    case MAD_STADIA: count = 2 * kStadiumVariants; break;
    case MAD_KITS: count = 8; break;
    case MAD_KEEPRKIT: case MAD_REFKIT: count = 3; break;
    // The pairs are the other way round from the stadiums': sky s has its TIMs at 2 * s and its
    // layers at 2 * s + 1.
    case MAD_SKIES: count = 2 * kSkyPairs; break;
    // Member 0 is the common bank and members 1 to 4 are skins 0 to 3, so skin n is member n + 1.
    case MAD_COMMON: count = 5; break;
    case MAD_SHADOW: case MAD_MUD: count = kStadiumCount; break;
    case MAD_SMLFLAGS: case MAD_FLAGS: count = 4; break;
    // Six balls of two members, models at the even number and TIMs at the odd one, which covers
    // ball indices 0 to 5.
    case MAD_BALLS: count = 12; break;
    case MAD_OBJECTS: count = 4; break;
    default: break;
  }
  std::vector<Bytes> members;
  for (int m = 0; m < count; ++m) members.push_back(Member(archive, m));
  return members;
}

// Gives members of different archives different marks as long as an archive has fewer than 200
// members; archive 2, member 5 gives 405. Without it, banks with equal TIM counts could hold equal
// bytes and a mix-up would pass unseen.
std::uint16_t Mark(int archive, int member) {
  return static_cast<std::uint16_t>(archive * 200 + member);
}

// Depends on its two arguments alone, so SetUp can write a member to disk and a test can later
// rebuild the same bytes as the expected content. A change here moves both sides together. The
// parity tests must agree with the pair order in which the loader asks for members.
Bytes Member(int archive, int member) {
  const std::uint16_t mark = Mark(archive, member);
  switch (archive) {
    case MAD_STADIA:
      // The member number goes into the stadium bank and comes back as Stadiums.flags, where the
      // scene test expects twice the variant. The bank's eight parts are checked there too.
      return member % 2 ? scene_fixtures::StadiumTimBank(kStadiumTims, mark)
                        : scene_fixtures::StadiumBank(8, static_cast<std::uint32_t>(member));
    case MAD_KITS: return TimBank(kKitTims, mark);
    case MAD_KEEPRKIT: return TimBank(kKeeperTims, mark);
    case MAD_REFKIT: return TimBank(kRefereeTims, mark);
    case MAD_SKIES:
      // TIMs, then the layers: two for the skies below 3.
      return member % 2 ? FloatModelBank(member / 2 < 3 ? 2 : 1, true) : TimBank(kSkyTims, mark);
    case MAD_COMMON: return TimBank(member == 0 ? kCommonTims : kSkinTims, mark);
    // Eight bytes: two 16-bit counts of 2, then the 2 * 2 cells, all 20. A change to the counts
    // needs a matching number of cells.
    case MAD_SHADOW: {
      Bytes grid;
      data_builder::Append(grid, std::uint16_t{2});
      data_builder::Append(grid, std::uint16_t{2});
      for (int i = 0; i < 4; ++i) grid.push_back(20);
      return grid;
    }
    case MAD_MUD: return Bytes(256, 1);
    case MAD_SMLFLAGS: case MAD_FLAGS: return scene_fixtures::SmallTim(mark);
    case MAD_BALLS: return member % 2 ? TimBank(kBallTims, mark) : FloatModelBank(1);
    case MAD_OBJECTS: {
      // Indexed by member / 2: member 0 holds the swinging object's TIMs and member 2 the
      // touchline's. Of the odd members, 1 has one model and 3 has two, which gives the scene test
      // its swing_count of 1 and touchline_count of 2.
      const int tims[2] = {kSwingTims, kTouchlineTims};
      return member % 2 ? FloatModelBank(member == 3 ? 2 : 1) : TimBank(tims[member / 2], mark);
    }
    default: return {};
  }
}

// Path relative to the program folder, with forward slashes, and the bytes to write there.
struct LooseFile {
  const char* path;
  Bytes bytes;
};

// The banks' marks lie 100 apart from 3000 up, so two loose TIM banks do not match each other even
// where their TIM counts agree.
std::vector<LooseFile> LooseFiles() {
  return {{"GAMEDATA/TEAMS/BACKS.MAD", TimBank(12, 3000)},
          {"GAMEDATA/MODELS/NEWNET.MAD", GoalBank()},
          {"GAMEDATA/MODELS/NETTIMS.MAD", TimBank(kNetTims, 3100)},
          {"GAMEDATA/MODELS/CARDTIMS.MAD", TimBank(kCardTims, 3200)},
          {"GAMEDATA/MISCTIMS.MAD", TimBank(kMiscTims, 3300)},
          {"GAMEDATA/HEADS/HEADS.MAD", HeadBank(2)},
          {"GAMEDATA/INGFREND.MAD", TimBank(kMenuTims, 3400)},
          {"gamedata/models/icons.mad", FloatModelBank(kIconModels)},
          {"gamedata/models/cards.mad", FloatModelBank(kCardModels)}};
}

// The files a freed set-up must have let go of, a sample of every kind.
std::vector<LoadedFile*> AllFilesForTest() {
  // The pointers lead into the global block itself, not to copies, so reading them after a free
  // shows what the block holds then.
  MatchAssetsBlock& a = MatchAssets;
  return {&a.stadium_models, &a.stadium_tims, &a.kits[0],     &a.backs[1],    &a.common,
          &a.referee_kit,    &a.goal_models,  &a.ball_models, &a.sky_models,  &a.misc_tims,
          &a.heads,          &a.menu_pictures, &a.flags[1],   &a.touchline_models};
}

// Stands outside the tests because the hook that raises it is a free function without arguments. A
// test must zero it before the load it measures.
std::int32_t requests = 0;
void CountRequest() { ++requests; }

// An unloaded file fails on the null pointer before memcmp is reached, and the sizes are compared
// first so that memcmp stays inside both buffers.
bool Holds(const LoadedFile& file, const Bytes& bytes) {
  return file.data && file.size == bytes.size() &&
         std::memcmp(file.data, bytes.data(), bytes.size()) == 0;
}

// Blocks a match's set-up writes, put back before and after every test.
void ResetScene() {
  // Assigning a fresh block drops the file pointers without freeing them, since LoadedFile has no
  // destructor. Loaded files must therefore be freed before this runs.
  MatchAssets = MatchAssetsBlock{};
  TimLists = TimListBlock{};
  // Resetting the count alone is enough to make the next scene fill the pool from its start.
  VertexPool.VertexPoolCount = 0;
  SceneStore = SceneStoreBlock{};
  Stadiums = StadiumBlock{};
  GoalObjects = GoalObjectsBlock{};
  Figures = FiguresBlock{};
  Heads = HeadsBlock{};
  MatchTeams = MatchSquadBlock{};
  SceneMaths = SceneMathsBlock{};
  Pitch = PitchDimensionsBlock{};
  NetGame = NetGameBlock{};
  RenderGlobals = RenderGlobalsBlock{};
  RenderSwitches = RenderSwitchesBlock{};
  // The fixture points this at its own settings_ member, which dies with the test, so the pointer
  // must not outlive it.
  Match.CurrentMatchSettings = nullptr;
  Match.RestartSpot = {};
  std::memset(Match.RestartSpotPairs, 0, sizeof Match.RestartSpotPairs);
  ExDataFiles = ExDataFilesBlock{};
  PlatformHooks.FileRequested = IgnoreFileRequest;
  // The archives are closed before the table is put back, because the assignment below overwrites
  // the entries that the close works on.
  CloseMadArchives();
  MadArchives = kInitialMadArchives;
}

// A program folder of small banks, made the current folder, its archives
// open; the match settings in force are settings_.
class MatchAssetsTest : public ::testing::Test {
 protected:
  // The order matters: the reset clears blocks that are filled in below, and the archives must be
  // on disk before they are opened. The current folder has already been changed by then, since
  // cwd_ is constructed before SetUp runs.
  void SetUp() override {
    ResetScene();
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
    // Goes over the whole archive table, so an archive that no test reads is written as well, with
    // no members.
    for (int id = 0; id < kMadArchiveCount; ++id) {
      const std::filesystem::path base = dir_ / kInitialMadArchives.archives[id].base_path;
      std::filesystem::create_directories(base.parent_path());
      std::string error;
      ASSERT_TRUE(data_builder::WriteArchivePair(base, Members(id), error)) << error;
    }
    for (const LooseFile& f : LooseFiles()) Write(f.path, f.bytes);
    OpenMadArchives();
    Match.CurrentMatchSettings = &settings_;
    // Home and away get different values throughout, so a loader that swapped the two sides would
    // bring in a wrong member and fail the comparison.
    settings_.HomeKit = 4;
    settings_.AwayKit = 5;
    settings_.HomeTeamRecord = 10;
    settings_.AwayTeamRecord = 20;
    settings_.RefereeKit = 2;
    settings_.HomeFlag = 1;
    settings_.AwayFlag = 3;
    // Must follow ResetScene, which puts the name back to null. Freeing the files leaves it in
    // place, so it holds over a Reload.
    MatchAssets.MenuPicturesFile = "GAMEDATA\\INGFREND.MAD";
  }
  // Frees first and resets last: the reset overwrites the pointers that the two free calls need.
  void TearDown() override {
    FreeMatchAssetFiles();
    FreeMatchHeads();
    ResetScene();
  }
  // Creates missing parent folders and replaces an existing file, so a test can put its own
  // version over one that SetUp wrote.
  void Write(const std::string& path, const Bytes& bytes) {
    std::filesystem::create_directories((std::filesystem::path(dir_.path()) / path).parent_path());
    ASSERT_TRUE(testkit::WriteFile(dir_ / path, std::string(bytes.begin(), bytes.end())));
  }
  // For the first load of a test; a later one goes through Reload, since loading again without
  // freeing would lose the earlier blocks.
  void Load() {
    LoadMatchAssets();
  }
  // Also serves as a first load, as freeing an empty block does nothing. The TIM list is cleared
  // so that numbering starts over. The scene store, the vertex pool, the squads and the settings
  // keep their values, so a test that builds scenes repeatedly must reset the first two itself.
  void Reload() {
    FreeMatchAssetFiles();
    FreeMatchHeads();
    TimLists = TimListBlock{};
    LoadMatchAssets();
  }
  // A fatal error ends the child process of EXPECT_EXIT, and whatever it changed in memory is lost
  // with it. The log file in the test's folder is what the parent can still read.
  std::string DebugLog() const {
    return DebugLogIn(dir_.path());
  }
  // Whether the TIM list of the texture work is in: the registrations then
  // count TIMs.
  static bool TimListCounts() { return TimLists.TimCount > 0; }

  MatchSettings settings_{};
  testkit::TempDir dir_;
  // Declared after dir_ so that it is destroyed first: the process leaves the folder before the
  // folder itself goes.
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

TEST_F(MatchAssetsTest, TheWeatherChoosesTheVariantTheSkyAndTheBall) {
  struct Case {
    std::uint8_t weather;
    bool network;
    std::int32_t variant, sky, ball;  // ball -1: a draw of 0..3, -2: of 0..4
    std::uint8_t weather_after;
  };
  // Stadium 5's sky base is 1.
  const Case cases[] = {
      {0, false, 10, 1, -1, 0},  {1, false, 10, 17, -2, 1}, {2, true, 10, 17, 2, 2},
      {3, false, 10, 9, 5, 3},   {3, true, 10, 9, 5, 3},    {4, false, 10, 13, -2, 4},
      {5, false, 11, 21, -2, 5}, {6, true, 11, 5, 2, 6},    {7, false, 11, 5, -2, 7},
      {8, true, 11, 5, 5, 8},    {9, false, 11, 5, -2, 9},  {12, false, 10, 1, -2, 0},
  };
  // The sky column rests on this base: 17 is 1 + 16, 9 is 1 + 8, 13 is 1 + 12, 21 is 1 + 20 and 5
  // is 1 + 4. If the table changed, this stops the test before a dozen misleading failures.
  ASSERT_EQ(kStadiumTable[5].sky, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weather " << int(c.weather) << " network " << c.network);
    settings_.Stadium = 5;
    // Set again for each case because the load writes to it: weather 12 comes back as 0.
    settings_.Weather = c.weather;
    NetGame.NetworkGame = c.network ? 1 : 0;
    // The expected ball is drawn from a known state, and the same state is then put back for the
    // load to draw from. This holds as long as the ball's draw is the first one the load makes; an
    // earlier draw would shift the result.
    SceneMaths.SceneRandomState = 0x1234567;
    std::int32_t ball = c.ball;
    if (ball < 0) ball = SceneRandom(ball == -1 ? 3 : 4);
    SceneMaths.SceneRandomState = 0x1234567;
    Reload();
    EXPECT_EQ(MatchAssets.StadiumVariant, c.variant);
    EXPECT_EQ(MatchAssets.SkyIndex, c.sky);
    EXPECT_EQ(MatchAssets.BallIndex, ball);
    EXPECT_EQ(settings_.Weather, c.weather_after);
    // For a fixed ball the random state must be untouched, so the load may not draw a number and
    // throw it away.
    if (c.ball >= 0) {
      EXPECT_EQ(SceneMaths.SceneRandomState, 0x1234567u) << "no draw";
    }
    EXPECT_TRUE(Holds(MatchAssets.stadium_models, Member(MAD_STADIA, 2 * c.variant)));
    EXPECT_TRUE(Holds(MatchAssets.stadium_tims, Member(MAD_STADIA, 2 * c.variant + 1)));
    EXPECT_TRUE(Holds(MatchAssets.sky_tims, Member(MAD_SKIES, 2 * c.sky)));
    EXPECT_TRUE(Holds(MatchAssets.sky_models, Member(MAD_SKIES, 2 * c.sky + 1)));
    EXPECT_TRUE(Holds(MatchAssets.ball_models, Member(MAD_BALLS, 2 * ball)));
    EXPECT_TRUE(Holds(MatchAssets.ball_tims, Member(MAD_BALLS, 2 * ball + 1)));
  }
}

TEST_F(MatchAssetsTest, AStadiumFromTheCommandLineReplacesTheSettingsOneUnlessItIsNoVariant) {
  struct Case {
    std::int32_t keyword;
    std::int32_t variant;
    std::uint8_t stadium_after;
  };
  // Settings: stadium 3 in weather 6 (variant 7).
  for (const Case& c : {Case{-1, 7, 3}, Case{0, 0, 0}, Case{23, 23, 11}, Case{61, 61, 30},
                        Case{62, 7, 3}, Case{-7, 7, 3}, Case{1000, 7, 3}}) {
    SCOPED_TRACE(c.keyword);
    // Both settings are renewed per case, since an accepted keyword overwrites the stadium with
    // half its variant: 23 / 2 gives 11 and 61 / 2 gives 30. A rejected one, such as 62 or -7,
    // leaves 2 * 3 + 1 = 7 from the settings.
    settings_.Stadium = 3;
    settings_.Weather = 6;
    MatchAssets.KeywordStadium = c.keyword;
    Reload();
    EXPECT_EQ(MatchAssets.StadiumVariant, c.variant);
    EXPECT_EQ(settings_.Stadium, c.stadium_after);
    EXPECT_TRUE(Holds(MatchAssets.stadium_models, Member(MAD_STADIA, 2 * c.variant)));
  }
}

TEST_F(MatchAssetsTest, AStadiumPastTheTableIsFatal) {
  // kStadiumCount is 31, the first number past the table, so this tests the boundary itself.
  settings_.Stadium = kStadiumCount;
  EXPECT_EXIT(Load(), testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("Stadium 31 is not one of 0..30"), std::string::npos) << DebugLog();
}

TEST_F(MatchAssetsTest, TheStartSpotLiesOnTheFarTouchlineWithTheQuartersPairs) {
  struct Case {
    std::uint8_t stadium;
    PitchDimensionsBlock pitch;
    std::int16_t x, z;
    std::int16_t pairs[2][2];
  };
  // In these rows z is twice the last pitch number, 2 * 1800 = 3600. x is the third number for
  // stadium 0 and 2048 less for stadium 1: 5000 - 2048 = 2952, and likewise 14336 against 12288.
  // An empty pitch stands for the block's own defaults.
  const Case cases[] = {
      {0, {}, 14336, 18432, {{0, 0}, {200, 512}}},
      {1, {}, 12288, 18432, {{0, 0}, {200, 512}}},
      // Centres off the middle put the spot in the corner quarters: both
      // directions halved.
      {0, {4000, 4000, 3500, 1800}, 3500, 3600, {{-200, 256}, {200, 256}}},
      {1, {16000, 4000, 5000, 1800}, 2952, 3600, {{-200, -256}, {200, 256}}},
      {0, {16000, 16000, 8000, 1000}, 8000, 2000, {{0, 0}, {200, -512}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.stadium) << " length " << c.pitch.PitchLength);
    settings_.Stadium = c.stadium;
    // Must be in place before the load, which works out the spot from it.
    Pitch = c.pitch;
    Reload();
    EXPECT_EQ(Match.RestartSpot.x, c.x);
    EXPECT_EQ(Match.RestartSpot.z, c.z);
    for (int p = 0; p < 2; ++p)
      for (int w = 0; w < 2; ++w) EXPECT_EQ(Match.RestartSpotPairs[p][w], c.pairs[p][w]) << p << w;
  }
}

TEST_F(MatchAssetsTest, KitsKeeperKitsAndTheRefereesComeByTheirWords) {
  struct Case {
    std::uint16_t keepers[2];
    std::int32_t numbers[2];
  };
  // A 2 on either side puts both keepers in kit 2, as the second and third cases show; otherwise
  // each side keeps its own number. The result goes to Figures, and the settings keep the words
  // they had.
  for (const Case& c : {Case{{0, 1}, {0, 1}}, Case{{2, 0}, {2, 2}}, Case{{1, 2}, {2, 2}}}) {
    SCOPED_TRACE(testing::Message() << c.keepers[0] << " " << c.keepers[1]);
    settings_.HomeKeeperKit = c.keepers[0];
    settings_.AwayKeeperKit = c.keepers[1];
    Reload();
    EXPECT_EQ(Figures.KeeperKitNumbers[0], c.numbers[0]);
    EXPECT_EQ(Figures.KeeperKitNumbers[1], c.numbers[1]);
    EXPECT_EQ(settings_.HomeKeeperKit, c.keepers[0]) << "the settings stay";
    for (int team = 0; team < 2; ++team)
      EXPECT_TRUE(Holds(MatchAssets.keeper_kits[team], Member(MAD_KEEPRKIT, c.numbers[team])));
  }
  // These do not depend on the keeper kits, so they are checked once, on the files of the last
  // reload.
  EXPECT_TRUE(Holds(MatchAssets.kits[0], Member(MAD_KITS, 4)));
  EXPECT_TRUE(Holds(MatchAssets.kits[1], Member(MAD_KITS, 5)));
  EXPECT_TRUE(Holds(MatchAssets.referee_kit, Member(MAD_REFKIT, 2)));
  EXPECT_TRUE(Holds(MatchAssets.common, Member(MAD_COMMON, 0)));
  EXPECT_TRUE(Holds(MatchAssets.backs[0], TimBank(12, 3000)));
  // The contents are equal but the blocks must be separate: with one shared block, a change to one
  // team's backs would show on the other's.
  EXPECT_NE(MatchAssets.backs[0].data, MatchAssets.backs[1].data) << "one copy per team";
  EXPECT_TRUE(Holds(MatchAssets.small_flags[0], Member(MAD_SMLFLAGS, 1)));
  EXPECT_TRUE(Holds(MatchAssets.small_flags[1], Member(MAD_SMLFLAGS, 3)));
  EXPECT_TRUE(Holds(MatchAssets.flags[0], Member(MAD_FLAGS, 1)));
  EXPECT_TRUE(Holds(MatchAssets.flags[1], Member(MAD_FLAGS, 3)));
  EXPECT_TRUE(Holds(MatchAssets.menu_pictures, TimBank(kMenuTims, 3400)));
}

TEST_F(MatchAssetsTest, ACustomTeamsOwnKitComesFromItsNumberedFolder) {
  // Different marks, so that the home and away folders cannot be exchanged unnoticed.
  const Bytes home = TimBank(kKitTims, 4000), away = TimBank(kKitTims, 4100);
  Write("GAMEDATA/TEAMS/CUSTOM/CTEAM007/HOME/TIMS.MAD", home);
  Write("GAMEDATA/TEAMS/CUSTOM/CTEAM024/AWAY/TIMS.MAD", away);
  // The folder number is the record less 523: 530 gives CTEAM007 and 547 gives CTEAM024. The
  // negative kit words send the load to the loose folder instead of the archive.
  settings_.HomeTeamRecord = 530;
  settings_.HomeKit = -1;
  settings_.AwayTeamRecord = 547;
  settings_.AwayKit = -2;
  Load();
  EXPECT_TRUE(Holds(MatchAssets.kits[0], home));
  EXPECT_TRUE(Holds(MatchAssets.kits[1], away));

  // A custom team in a kit of the archive, and a database team's word.
  settings_.HomeKit = 6;
  // Record 523 with kit 7, and record 530 with kit 6 above, both read the archive: a kit word of
  // zero or more is a member number whatever the team.
  settings_.AwayTeamRecord = 523;
  settings_.AwayKit = 7;
  Reload();
  EXPECT_TRUE(Holds(MatchAssets.kits[0], Member(MAD_KITS, 6)));
  EXPECT_TRUE(Holds(MatchAssets.kits[1], Member(MAD_KITS, 7)));
}

TEST_F(MatchAssetsTest, ACustomKitThatIsMissingIsFatalNamingIt) {
  settings_.HomeTeamRecord = 530;
  settings_.HomeKit = -1;
  EXPECT_EXIT(Load(), testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("CTEAM007"), std::string::npos) << DebugLog();
}

TEST_F(MatchAssetsTest, EachSkinInUseIsLoadedOnce) {
  // Loads with the given skins and returns how many files were asked for. The old files are freed
  // and the counter zeroed first, and the counting hook is in place for the load alone, so the
  // result covers exactly one load.
  const auto load_with_skins = [&](std::uint32_t skins[kMatchSquadEntries]) {
    for (int i = 0; i < kMatchSquadEntries; ++i) MatchTeams.MatchSquads[i].skin = skins[i];
    FreeMatchAssetFiles();
    FreeMatchHeads();
    TimLists = TimListBlock{};
    requests = 0;
    PlatformHooks.FileRequested = CountRequest;
    LoadMatchAssets();
    PlatformHooks.FileRequested = IgnoreFileRequest;
    return requests;
  };
  std::uint32_t shared[kMatchSquadEntries], four[kMatchSquadEntries];
  for (int i = 0; i < kMatchSquadEntries; ++i) {
    shared[i] = 1;
    four[i] = static_cast<std::uint32_t>(i % 4);
  }
  // One late figure with another skin makes the set {1, 3}, and shows that the search goes past
  // the first figures of the list.
  shared[30] = 3;
  const std::int32_t with_two = load_with_skins(shared);
  EXPECT_FALSE(MatchAssets.skin_loaded[0]);
  EXPECT_TRUE(MatchAssets.skin_loaded[1]);
  EXPECT_FALSE(MatchAssets.skin_loaded[2]);
  EXPECT_TRUE(MatchAssets.skin_loaded[3]);
  EXPECT_EQ(MatchAssets.skins[0].data, nullptr);
  // Skin n comes from member n + 1, because member 0 is the common bank.
  EXPECT_TRUE(Holds(MatchAssets.skins[1], Member(MAD_COMMON, 2)));
  EXPECT_TRUE(Holds(MatchAssets.skins[3], Member(MAD_COMMON, 4)));
  const std::int32_t with_four = load_with_skins(four);
  // The two loads differ in their skins alone, so the other requests cancel out: four banks less
  // two leaves 2. A bank loaded once per figure would make the difference far larger.
  EXPECT_EQ(with_four - with_two, 2);
  for (bool loaded : MatchAssets.skin_loaded) EXPECT_TRUE(loaded);
}

TEST_F(MatchAssetsTest, ASkinOutsideTheFourBanksIsFatal) {
  // The reset left the other figures at skin 0, so figure 12 is the one the message has to name,
  // and 4 is the first number out of range.
  MatchTeams.MatchSquads[12].skin = 4;
  EXPECT_EXIT(Load(), testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("Skin 4 of figure 12 is not one of 0..3"), std::string::npos)
      << DebugLog();
}

TEST_F(MatchAssetsTest, TheSwingingObjectIsLoadedOnlyForFreeKickPractice) {
  // The loop starts without practice, and its second pass shows that the flag is read afresh on
  // each load.
  for (bool practice : {false, true}) {
    SCOPED_TRACE(practice);
    settings_.MatchFlags = practice ? MATCH_PRACTICE_FREE_KICKS : 0;
    Reload();
    EXPECT_EQ(MatchAssets.swinging_loaded, practice);
    EXPECT_EQ(MatchAssets.swing_tims.data != nullptr, practice);
    EXPECT_EQ(MatchAssets.swing_models.data != nullptr, practice);
    EXPECT_TRUE(Holds(MatchAssets.touchline_tims, Member(MAD_OBJECTS, 2)));
    EXPECT_TRUE(Holds(MatchAssets.touchline_models, Member(MAD_OBJECTS, 3)));
    if (practice) {
      EXPECT_TRUE(Holds(MatchAssets.swing_tims, Member(MAD_OBJECTS, 0)));
    }
  }
}

TEST_F(MatchAssetsTest, FreeingAFileForgetsItWhereverItIsKept) {
  Load();
  // Kept in a local because FreeMatchFile clears the field it would otherwise be read from.
  void* common = MatchAssets.common.data;
  // Copying a LoadedFile copies the pointer, so two fields now name one block. Both must be
  // cleared when it is freed; a field left behind would make FreeMatchAssetFiles below free the
  // block a second time.
  MatchAssets.numbers[1] = MatchAssets.common;  // kept twice
  FreeMatchFile(common);
  EXPECT_EQ(MatchAssets.common.data, nullptr);
  EXPECT_EQ(MatchAssets.common.size, 0u);
  EXPECT_EQ(MatchAssets.numbers[1].data, nullptr);
  EXPECT_NE(MatchAssets.misc_tims.data, nullptr);
  // Null must be accepted and change nothing.
  FreeMatchFile(nullptr);
  FreeMatchAssetFiles();
  EXPECT_EQ(MatchAssets.misc_tims.data, nullptr);
  EXPECT_EQ(MatchAssets.stadium_models.data, nullptr);
  EXPECT_EQ(MatchAssets.menu_pictures.data, nullptr);
  EXPECT_EQ(MatchAssets.flags[1].data, nullptr);
}

// The TIM numbers depend on the registration order alone. This needs the
// TIM list of the texture work; without it nothing is counted.
TEST_F(MatchAssetsTest, WithoutTheSwingingObjectOnlyTheMenuPicturesAndFlagsMoveDown) {
  // A snapshot by value: the second registration overwrites the block's numbers, and both sets are
  // needed for the comparison.
  struct Numbers {
    std::int32_t common, skin1, kit0, kit1, keeper0, keeper1, net, card, stadium, referee, ball,
        sky, misc, touchline, swing, menu, flags, count;
  };
  // Reload clears the TIM list, so each call numbers from 0 and the two results can be compared
  // directly.
  const auto register_all = [&](bool practice) {
    settings_.MatchFlags = practice ? MATCH_PRACTICE_FREE_KICKS : 0;
    Reload();
    AddMatchTextures();
    const MatchAssetsBlock& a = MatchAssets;
    return Numbers{a.common_first,  a.skin_first[1],  a.kit_first[0],    a.kit_first[1],
                   a.keeper_first[0], a.keeper_first[1], a.net_first,   a.card_first,
                   a.stadium_first, a.referee_first,  a.ball_first,      a.sky_first,
                   a.MiscTimBase,   a.touchline_first, a.swing_first,    a.MatchMenuTextureBase,
                   a.MatchFlagTims, TimLists.TimCount};
  };
  // One skin shared by all figures means one skin bank, so the kits follow it directly. The squads
  // are not touched by Reload, so this serves both registrations.
  for (MatchSquadEntry& e : MatchTeams.MatchSquads) e.skin = 1;
  const Numbers with = register_all(true);
  if (!TimListCounts()) GTEST_SKIP() << "the TIM list counts nothing yet";
  const Numbers without = register_all(false);
  // The heads' banks come first: one head in use, one TIM.
  EXPECT_EQ(with.common, 1);
  // Each bank starts where the one before it ends, so the chain below spells out the order of
  // registration. With these counts it runs: skin 2, kits 4 and 7, keepers 10 and 12, net 14,
  // cards 15, stadium 17, referee 19, ball 20, sky 21, misc 22, touchline 30, swing 31, menu 34,
  // flags 39, and 43 in all.
  EXPECT_EQ(with.skin1, with.common + kCommonTims);
  EXPECT_EQ(with.kit0, with.skin1 + kSkinTims);
  EXPECT_EQ(with.kit1, with.kit0 + kKitTims);
  EXPECT_EQ(with.keeper0, with.kit1 + kKitTims);
  EXPECT_EQ(with.keeper1, with.keeper0 + kKeeperTims);
  EXPECT_EQ(with.net, with.keeper1 + kKeeperTims);
  EXPECT_EQ(with.card, with.net + kNetTims);
  EXPECT_EQ(with.stadium, with.card + kCardTims);
  EXPECT_EQ(with.referee, with.stadium + kStadiumTims);
  EXPECT_EQ(with.ball, with.referee + kRefereeTims);
  EXPECT_EQ(with.sky, with.ball + kBallTims);
  EXPECT_EQ(with.misc, with.sky + kSkyTims);
  EXPECT_EQ(with.touchline, with.misc + kMiscTims);
  EXPECT_EQ(with.swing, with.touchline + kTouchlineTims);
  EXPECT_EQ(with.menu, with.swing + kSwingTims);
  EXPECT_EQ(with.flags, with.menu + kMenuTims);
  EXPECT_EQ(with.count, with.flags + 4);
  // Counted after the second registration, the one without the swinging
  // object.
  EXPECT_EQ(TimLists.PendingTimBankCount, 15) << "the head's, then 14 banks of the match";
  // The stadium's bank is counted here and not among the pending ones. The 14 are the common bank,
  // one skin, two kits, two keeper kits, net, cards, referee, ball, sky, misc, touchline and menu.
  // The four flags raise TimCount without adding a pending bank.
  EXPECT_EQ(TimLists.StadiumTimBankCount, 1);

  EXPECT_EQ(without.misc, with.misc);
  EXPECT_EQ(without.touchline, with.touchline);
  // The swinging bank sits just before the menu pictures, so leaving it out moves them from 34 to
  // 31 and the flags from 39 to 36, while everything registered earlier stays.
  EXPECT_EQ(without.menu, with.menu - kSwingTims);
  EXPECT_EQ(without.flags, with.flags - kSwingTims);
  EXPECT_EQ(without.count, with.count - kSwingTims);
}

// The scene of the small banks; the texture work and the heads' preparation
// may be least forms.
TEST_F(MatchAssetsTest, TheSceneIsBuiltFromTheLoadedBanks) {
  for (std::int32_t stadium : {0, 3}) {  // sky bases 0 and 3: two layers, then one
    SCOPED_TRACE(stadium);
    settings_.Stadium = static_cast<std::uint8_t>(stadium);
    // Practice is switched on so that the swinging object is loaded and swing_count can be
    // checked.
    settings_.MatchFlags = MATCH_PRACTICE_FREE_KICKS;
    // Reload leaves the pool and the store alone, so without these two resets the second stadium's
    // vertices would add to the first one's.
    VertexPool.VertexPoolCount = 0;
    SceneStore = SceneStoreBlock{};
    Reload();
    AddMatchTextures();
    // Without the texture work's TIM list every bank starts at TIM 0: let
    // it stand listed for the models that name it.
    if (!TimListCounts()) TimLists.TimCount = 1;
    RenderSwitches.frame.words[4] = 0;
    CreateMatchScene();
    const MatchAssetsBlock& a = MatchAssets;

    ASSERT_NE(a.ball, nullptr);
    // The first model of a float bank has size 10, and the ball is scaled by 1250 / 4096, which
    // gives about 3.05.
    EXPECT_FLOAT_EQ(a.ball->model->vertices[1].x, 10.0f * 1250 / 4096);
    EXPECT_FLOAT_EQ(a.ball->matrix.m[9], 0.0f);
    EXPECT_EQ(Stadiums.part_count, 8);
    // Elements 9 to 11 of a matrix are its position, so the stadium parts stand at the pitch
    // centre while the ball above starts at x = 0.
    EXPECT_FLOAT_EQ(Stadiums.parts[0]->matrix.m[9], Pitch.PitchCentreX);
    EXPECT_EQ(Stadiums.flags, static_cast<std::uint32_t>(2 * a.StadiumVariant));
    for (Instance* icon : a.icons) ASSERT_NE(icon, nullptr);
    // The fifth icon has size 50, and its depth is scaled by 3072 / 4096, giving 37.5, while its
    // height keeps its size with the sign turned. The bounds are checked as well because they must
    // follow the vertices.
    EXPECT_FLOAT_EQ(a.icons[4]->model->vertices[2].z, 50.0f * 3072 / 4096);
    EXPECT_FLOAT_EQ(a.icons[4]->model->vertices[2].y, -50.0f);
    EXPECT_FLOAT_EQ(a.icons[4]->model->bounds[7].z, 50.0f * 3072 / 4096);

    // The sky: two layers below sky 3, the second translucent and its
    // place kept for the turning.
    ASSERT_NE(a.sky[0], nullptr);
    // The sky is stretched unequally: 10 * 100000 / 4096 is about 244 across and 10 * 130000 /
    // 4096 about 317 in height.
    EXPECT_FLOAT_EQ(a.sky[0]->model->vertices[1].x, 10.0f * 100000 / 4096);
    EXPECT_FLOAT_EQ(a.sky[0]->model->vertices[2].y, -10.0f * 130000 / 4096);
    EXPECT_FLOAT_EQ(a.sky[0]->matrix.m[11], Pitch.PitchCentreZ);
    if (a.SkyIndex < 3) {
      ASSERT_NE(a.sky[1], nullptr);
      EXPECT_EQ(a.sky[1]->model->primitives->fst3.at(0).flags, 3u);
      EXPECT_FLOAT_EQ(a.sky[1]->model->vertices[1].x, 20.0f * 100000 / 4096);
      // The base must be an exact copy of the layer's matrix, so all twelve elements are compared
      // without tolerance.
      for (int e = 0; e < 12; ++e) EXPECT_EQ(a.sky_layer_base.m[e], a.sky[1]->matrix.m[e]);
    } else {
      EXPECT_EQ(a.sky[1], nullptr);
      EXPECT_EQ(a.sky[0]->model->primitives->fst3.at(0).flags, 0u);
    }

    // Cards: the third is only moved into the hand (whose offset row is
    // zero): x + 10, y + 60, z mirrored.
    const Model& flag = *a.cards[2]->model;
    // The third card has size 30, so its corner's height becomes 60 - 30 = 30 and its depth -30.
    EXPECT_FLOAT_EQ(flag.vertices[2].x, 10.0f);
    EXPECT_FLOAT_EQ(flag.vertices[2].y, 60.0f - 30.0f);
    EXPECT_FLOAT_EQ(flag.vertices[2].z, -30.0f);
    // The first card's corner at the origin only moves.
    const SceneVertex& corner = a.cards[0]->model->vertices[0];
    // A corner at the origin shows the offset by itself: (0, 0, 0) goes to (25, 60, 0).
    EXPECT_NEAR(corner.x, 25.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 60.0f, 1e-3f);
    EXPECT_NEAR(corner.z, 0.0f, 1e-3f);

    EXPECT_EQ(a.touchline_count, 2);
    EXPECT_EQ(a.swing_count, 1);
    EXPECT_NE(GoalObjects.shadow_boxes[1], nullptr);
    EXPECT_EQ(RenderGlobals.LightingMode, 0) << "the objects' switch";
    EXPECT_EQ(a.heads.data, nullptr) << "freed once the heads are set up";

    // The pool must hold exactly the vertices that the store's models own. A higher count would
    // mean vertices without a model, a lower one models that share or lack theirs.
    std::uint32_t in_models = 0;
    for (const Model& m : SceneStore.models) in_models += m.vertex_count;
    EXPECT_EQ(static_cast<std::uint32_t>(VertexPool.VertexPoolCount), in_models);
  }
}

TEST_F(MatchAssetsTest, AModelBankOfTheWrongSizeForItsUseIsFatal) {
  // Replaces the file from SetUp with one of four models, one fewer than the scene expects.
  Write("gamedata/models/icons.mad", FloatModelBank(kIconModels - 1));
  Load();
  AddMatchTextures();
  if (!TimListCounts()) TimLists.TimCount = 1;
  // The earlier steps stand outside the death test because they must succeed with this file; the
  // count is checked when the scene is made.
  EXPECT_EXIT(CreateMatchScene(), testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("gamedata\\models\\icons.mad (the match icons): 4 models where 5 belong"),
            std::string::npos)
      << DebugLog();
}

// Every stadium variant and weather of the built program folder, with
// random teams, set up on the recording renderer and freed again. It needs
// every file of the data builder and every part of the load chain; until
// they are in, the folder's stadiums are missing and it is skipped.
TEST(MatchSceneWholeTest, EveryVariantAndWeatherBuildsAndFreesWithRandomTeams) {
  ResetScene();
  testkit::TempDir dir;
  testkit::CopyGameFolder(dir.path());
  testkit::ScopedCurrentDir here(dir.path());
  // Whatever is missing leads to a skip, not a failure, and this is settled before any archive is
  // opened.
  bool complete = testkit::FileExists(dir / "install.txt") &&
                  testkit::FileExists(dir / "GAMEDATA/HEADS/HEADS.MAD");
  for (const MadArchive& archive : kInitialMadArchives.archives)
    complete = complete && testkit::FileExists(dir / (std::string(archive.base_path) + ".OFF"));
  if (!complete) GTEST_SKIP() << "the program folder lacks files of the match";
  ReadInstallInfo();
  OpenMadArchives();
  if (MadArchives.archives[MAD_STADIA].member_count < 2u * kStadiumVariants) {
    // The archives are open by now and no fixture tears this test down, so they are closed before
    // the skip leaves.
    CloseMadArchives();
    GTEST_SKIP() << "the program folder has no stadiums yet";
  }
  BindRecordingRenderer();
  InitialiseDatabase();
  LoadDatabase();
  // A fixed seed gives the same teams on each run, so a failure can be repeated.
  crt::srand(11);
  // Day weathers take the day variant, the others the floodlit one: every
  // variant and every sky pair.
  for (std::uint8_t stadium = 0; stadium < kStadiumCount; ++stadium) {
    for (std::uint8_t weather = 0; weather < 10; ++weather) {
      SCOPED_TRACE(testing::Message() << "stadium " << int(stadium) << " weather " << int(weather));
      int teams[2];
      for (int& t : teams) {
        // Draws again until the row holds a team. Nothing keeps the two draws apart, so a team may
        // meet itself.
        do t = crt::rand() % kDatabaseTeamIds;
        while (!IsOccupiedTeamRow(t));
      }
      FrontEndMatch.MatchStadium = stadium;
      SetUpMatchTeams(teams[0], teams[1]);
      CurrentFrontEndSettings().Weather = weather;
      // The loop makes 31 * 10 = 310 matches in one process, so the counters go back to zero for
      // each; otherwise TIMs and vertices would pile up from match to match.
      TimLists.TimCount = TimLists.PendingTimBankCount = TimLists.StadiumTimBankCount = 0;
      VertexPool.VertexPoolCount = 0;
      // Comes before the load, which takes the start spot from the pitch dimensions.
      SetPitchDimensions();
      LoadMatchAssets();
      LoadPitchTextures();
      AddMatchTextures();
      BuildTexturePages();
      CreateMatchScene();
      BuildAllClutTables();
      // Weathers 0 to 4 take the even variant and 5 to 9 the odd one, so stadium 30 in weather 9
      // reaches the last variant, 61.
      EXPECT_EQ(MatchAssets.StadiumVariant, 2 * stadium + (weather >= 5 ? 1 : 0));
      EXPECT_GE(Stadiums.part_count, kStandParts);
      std::uint32_t in_models = 0;
      for (const Model& m : SceneStore.models) in_models += m.vertex_count;
      // Each rolling panel's two vertex slots lie in the pool after its part.
      for (const RollingPanels& p : Stadiums.panels)
        in_models += 2 * static_cast<std::uint32_t>(p.incoming.size());
      EXPECT_EQ(static_cast<std::uint32_t>(VertexPool.VertexPoolCount), in_models);
      // The scene goes before the next pass loads new files; the pointers in the block are then
      // checked to be null on a sample of the files.
      FreeSceneStore();
      FreeMatchAssetFiles();
      FreeMatchHeads();
      for (LoadedFile* f : AllFilesForTest()) EXPECT_EQ(f->data, nullptr);
    }
  }
  // This test has no TearDown, so it puts the globals back and closes the archives itself.
  ResetScene();
}

}  // namespace
