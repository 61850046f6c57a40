// The saved-games file: its first making, the slot layout as the file holds
// it, what a save writes and keeps, a season saved, loaded in a new run and
// saved again, the slot check, damaged files, a write that fails and a save
// killed part-way.
#include "frontend/saved_games_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/database_records.h"
#include "database/saved_squads.h"
#include "frontend/front_end_state.h"
#include "frontend/knockout_cup.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/saved_game_restore.h"
#include "frontend/saved_games_test_support.h"
#include "host/crt/crt.h"
#include "host/testkit/testkit.h"
#include "management/season_management.h"

namespace {

using saved_games_test::BytesOf;
using saved_games_test::FileOnDisk;
using saved_games_test::MakeSoundSlot;
using saved_games_test::SlotOnDisk;

std::string EmptySlotBytes() {
  SaveSlot slot;
  ClearSaveSlot(slot);
  return BytesOf(slot);
}

std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
  std::uint32_t word = 0;
  std::memcpy(&word, bytes.data() + at, sizeof word);
  return word;
}

void ResetGame() {
  FrontEndState = {};
  FrontEndTeams = {};
  Leagues = {};
  Fixtures = {};
  Groups = {};
  LeagueSeason = {};
  KnockoutCup = {};
  SeasonManagement = {};
}

class SavedGamesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::MakeFolders(dir_ / "data");
    saved_games_test::ResetSavedGames();
    ResetGame();
  }
  void TearDown() override {
    saved_games_test::ResetSavedGames();
    ResetGame();
    crt::testing::SetReplacingStepHook(nullptr);
  }
  // The game in progress saved into slot `index` under `name`, as the
  // load/save screen saves it.
  static bool SaveAs(std::int32_t index, const char* name) {
    SaveSlot& slot = SavedGames.SaveData.slots[index];
    std::memset(slot.Name, 0, sizeof slot.Name);
    std::memcpy(slot.Name, name, std::strlen(name));
    slot.State = kSaveSlotUsed;
    SavedGames.SaveSlotIndex = index;
    return SaveGameToSlot();
  }
  std::string Path(const char* name) const { return dir_ / name; }

  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_{dir_.path()};
};

// A first start makes the file of thirteen empty slots, and so does a start
// that finds an empty file; each slot reads as empty.
TEST_F(SavedGamesFile, AFirstStartMakesThirteenEmptySlots) {
  for (const bool empty_file : {false, true}) {
    SCOPED_TRACE(empty_file ? "an empty file" : "no file");
    std::filesystem::remove(Path("data/savedata.dat"));
    if (empty_file) testkit::WriteFile(Path("data/savedata.dat"), "");
    saved_games_test::ResetSavedGames();
    LoadSaveData();
    const std::string file = FileOnDisk();
    ASSERT_EQ(file.size(), 2728648u);
    for (int k = 0; k < kSaveSlotCount; ++k) {
      EXPECT_EQ(SlotOnDisk(file, k), EmptySlotBytes()) << k;
      EXPECT_EQ(WordAt(file, k * kSaveSlotBytes + 0x40), 0xFFFFu) << k;
    }
    EXPECT_EQ(BytesOf(SavedGames.SaveData), file);
  }
}

// A copy that came read-only (from the CD) is read as it is, made writable
// for the next save, and not written at start.
TEST_F(SavedGamesFile, AReadOnlyFileIsReadAsItIsAndMadeWritable) {
  LoadSaveData();
  MakeSoundSlot(SavedGames.SaveData.slots[4], "ON THE CD", 3);
  ASSERT_TRUE(WriteSaveData());
  const std::string file = FileOnDisk();
  namespace fsys = std::filesystem;
  fsys::permissions(Path("data/savedata.dat"),
                    fsys::perms::owner_read | fsys::perms::group_read | fsys::perms::others_read);
  saved_games_test::ResetSavedGames();
  LoadSaveData();
  EXPECT_NE(fsys::status(Path("data/savedata.dat")).permissions() & fsys::perms::owner_write,
            fsys::perms::none);
  EXPECT_EQ(FileOnDisk(), file);
  EXPECT_EQ(BytesOf(SavedGames.SaveData), file);
  EXPECT_STREQ(SavedGames.SaveData.slots[4].Name, "ON THE CD");
}

// Every word and block a save writes lies at its offset in the file; what
// belongs to the cups' and custom competitions' own screens, and the spare
// places, keep what the slot held.
TEST_F(SavedGamesFile, EveryFieldLiesAtItsOffsetInTheFile) {
  LoadSaveData();
  saved_games_test::PlaySomeOfASeason();
  LeagueSeason.PointsForWin = 5;
  LeagueSeason.PointsForDraw = 2;
  LeagueSeason.PointsForLoss = 1;
  Fixtures.SeasonResults[0] = {11, 12, 13, 14};
  Fixtures.SeasonResults[kTableLeagues * kResultSlots - 1] = {21, 22, 23, 24};
  Leagues.LeagueTables[0][0].Team = 600;
  Leagues.LeagueTables[0][0].Control = 1;
  Leagues.LeagueTables[28][23].Team = 671;
  Fixtures.LeagueFixtures[0][0].State = 0x51;
  Fixtures.LeagueFixtures[28][9].State = 0x52;
  Fixtures.LeagueFixtures[28][10].State = 0x53;
  Fixtures.LeagueFixtures[28][11].State = 0x54;
  Groups.MiniLeagueTables[0][0].Team = 456;
  Groups.MiniLeagueTables[7][7].Team = 457;
  Groups.GroupFixtures[0][0] = {3, 5, kGroupFixturePlayed, {}};
  Groups.GroupSize = 4;
  Groups.GroupCount = 6;
  Groups.GroupPointsForWin = 2;
  Leagues.CupEntries[0] = {520, 1, 33};
  KnockoutCup.TeamsRemaining = 8;
  KnockoutCup.KnockoutMatchesPlayed = 3;
  DatabaseTeam& first = Database.DatabaseTeams[DatabaseTeamList[0]];
  first.formation = 7;
  first.tactic_switch = 1;
  first.marking = 2;
  first.tactic_choice = 1;
  std::memset(&SavedGames.SaveData.slots[3], 0xA5, sizeof(SaveSlot));
  ASSERT_TRUE(SaveAs(3, "WEEK SEVEN"));
  const std::string slot = SlotOnDisk(FileOnDisk(), 3);

  struct Word {
    std::size_t offset;
    std::uint32_t value;
  };
  const Word words[] = {
      {0x0000, 5}, {0x0004, 1}, {0x0008, 2}, {0x000C, 3}, {0x0010, 2}, {0x0014, 12},
      {0x0018, 38}, {0x001C, 22}, {0x0040, 1}, {0x0044, 1}, {0x0048, 3}, {0x0050, 7},
      {0x0054, 77}, {0x0058, 75}, {0x005C, 1}, {0x0060, 0},
      // The first and the last result.
      {0x0064, 11}, {0x0068, 12}, {0x0070, 14}, {0x2BD4, 21}, {0x2BE0, 24},
      // League 0's first row (team and control) and league 28's last row.
      {0x2D64, 600 | 1u << 16}, {0x2D64 + 695 * 26, 671},
      // Fixture states: league 0's first, league 28's fixture 9 the last in
      // place, fixtures 10 and 11 in the spare bytes before them.
      {0x741C, 0x51}, {0x7980, 0x52}, {0x7414, 0x53}, {0x7418, 0x54},
      {0x7984, 456}, {0x7984 + 63 * 26, 457}, {0x8004, 3 | 5u << 16}, {0x8008, 0xFFFF},
      {0x8204, 520 | 1u << 16},
      // The squads' first team record: formation, switch, marking, choice.
      {0xA204, 0x01020107},
      {0x3337C, 4}, {0x33380, 6}, {0x33388, 2}, {0x333BC, 8}, {0x333C8, 1}, {0x333CC, 1},
      {0x333D4, 3}, {0x333D8, 1}, {0x333E4, 2001},
  };
  for (const Word& w : words) EXPECT_EQ(WordAt(slot, w.offset), w.value) << std::hex << w.offset;
  EXPECT_EQ(slot.substr(0x20, 11), std::string("WEEK SEVEN\0", 11));
  EXPECT_EQ(slot.substr(0x2B, 0x40 - 0x2B), std::string(0x40 - 0x2B, '\0'));

  struct Kept {
    const char* what;
    std::size_t offset, size;
  };
  const Kept kept[] = {
      {"spare word", 0x4C, 4},         {"spare after the results", 0x2BE4, 384},
      {"knockout ties", 0x8384, 640},  {"custom stages", 0x8604, 5632},
      {"tie scores", 0x9C04, 1536},    {"spare before the stages", 0x3335A, 2},
      {"stage types", 0x3335C, 32},    {"play each other", 0x33384, 4},
      {"qualifiers", 0x33394, 8},      {"knockout words", 0x333A0, 28},
      {"mini-league mode", 0x333C0, 8}, {"tie index", 0x333D0, 4},
      {"return screens", 0x333DC, 8},
  };
  for (const Kept& k : kept)
    EXPECT_EQ(slot.substr(k.offset, k.size), std::string(k.size, '\xA5')) << k.what;
}

// A save rewrites the whole file; the other slots' bytes, empty ones with
// old bytes in them too, are as they were.
TEST_F(SavedGamesFile, ASaveLeavesTheOtherSlotsAsTheyWere) {
  for (SaveSlot& slot : SavedGames.SaveData.slots) {
    std::memset(&slot, 0x3C, sizeof slot);
    slot.State = kSaveSlotEmpty;
  }
  MakeSoundSlot(SavedGames.SaveData.slots[0], "ONE", 1);
  MakeSoundSlot(SavedGames.SaveData.slots[1], "TWO", 2);
  ASSERT_TRUE(WriteSaveData());
  const std::string before = FileOnDisk();
  saved_games_test::ResetSavedGames();
  LoadSaveData();
  ASSERT_EQ(BytesOf(SavedGames.SaveData), before);
  saved_games_test::PlaySomeOfASeason();
  ASSERT_TRUE(SaveAs(2, "THREE"));
  const std::string after = FileOnDisk();
  ASSERT_EQ(after.size(), before.size());
  for (int k = 0; k < kSaveSlotCount; ++k)
    if (k != 2) {
      EXPECT_EQ(SlotOnDisk(after, k), SlotOnDisk(before, k)) << k;
    }
  EXPECT_EQ(SlotOnDisk(after, 2), BytesOf(SavedGames.SaveData.slots[2]));
  EXPECT_NE(SlotOnDisk(after, 2), SlotOnDisk(before, 2));
}

// A season saved in one run, loaded from the file in the next and saved
// again into another slot gives the same bytes but the name: nothing a
// season keeps is lost on the way. The league season brings its squads
// back; the custom season has none of its own.
TEST_F(SavedGamesFile, ASeasonLoadedInANewRunSavesTheSameBytesButTheName) {
  testkit::LinkGameFolder(dir_.path());
  for (const std::int32_t type : {GAME_LEAGUE_SEASON, GAME_CUSTOM_SEASON}) {
    SCOPED_TRACE(type);
    std::filesystem::remove(Path("data/savedata.dat"));
    saved_games_test::ResetSavedGames();
    ResetGame();
    LoadDatabase();
    LoadSaveData();
    saved_games_test::PlaySomeOfASeason();
    FrontEndState.CurrentGameType = type;
    DatabaseTeam& team = Database.DatabaseTeams[DatabaseTeamList[40]];
    const std::int16_t budget = team.budget;
    if (type == GAME_LEAGUE_SEASON) team.budget = static_cast<std::int16_t>(budget + 123);
    ASSERT_TRUE(SaveAs(0, "FIRST RUN"));

    // The next run: everything as at start, the file read again.
    saved_games_test::ResetSavedGames();
    ResetGame();
    LoadDatabase();
    LoadSaveData();
    FrontEndState.ReturnScreen = SCREEN_MAIN_MENU;
    SavedGames.SaveSlotIndex = 0;
    ASSERT_TRUE(RestoreSavedGame());
    EXPECT_EQ(FrontEndState.CurrentGameType, type);
    EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_SEASON_TABLE);
    EXPECT_EQ(LeagueSeason.SeasonWeek, 7);
    EXPECT_EQ(Database.DatabaseTeams[DatabaseTeamList[40]].budget,
              type == GAME_LEAGUE_SEASON ? budget + 123 : budget);

    // Opened again from the screen it continued on.
    FrontEndState.ReturnScreen = FrontEndState.CurrentScreen;
    ASSERT_TRUE(SaveAs(5, "SECOND"));
    std::string first = SlotOnDisk(FileOnDisk(), 0), second = SlotOnDisk(FileOnDisk(), 5);
    EXPECT_NE(first.substr(0x20, 32), second.substr(0x20, 32));
    first.replace(0x20, 32, 32, '\0');
    second.replace(0x20, 32, 32, '\0');
    EXPECT_TRUE(first == second) << "the slots differ first at byte "
                                 << std::mismatch(first.begin(), first.end(), second.begin()).first -
                                        first.begin();
  }
}

// The league season's fixture states, all 348 of them, come back into the
// week's fixtures: the two of league 28 that have no place of their own
// too, so a 22- or 24-team custom season returns whole.
TEST_F(SavedGamesFile, EveryFixtureStateComesBack) {
  LoadSaveData();
  saved_games_test::PlaySomeOfASeason();
  for (int league = 0; league < kTableLeagues; ++league)
    for (int i = 0; i < kLeagueFixtureSlots; ++i)
      Fixtures.LeagueFixtures[league][i].State = 1000 + league * kLeagueFixtureSlots + i;
  ASSERT_TRUE(SaveAs(1, "STATES"));
  Fixtures = {};
  SavedGames.SaveSlotIndex = 1;
  ASSERT_TRUE(RestoreSavedGame());
  for (int league = 0; league < kTableLeagues; ++league)
    for (int i = 0; i < kLeagueFixtureSlots; ++i)
      ASSERT_EQ(Fixtures.LeagueFixtures[league][i].State, 1000 + league * kLeagueFixtureSlots + i)
          << league << " " << i;
}

// A season saved on the promotion screen has paid its prize money: loaded
// again it is not paid twice. Saved anywhere else, a flag left over from
// the game played before does not keep the season's end from coming.
TEST_F(SavedGamesFile, ASeasonSavedAtItsEndDoesNotPayItsPrizesTwice) {
  LoadSaveData();
  struct Case {
    std::int32_t screen;
    std::int32_t flag_before, flag_after;
  };
  for (const Case c : {Case{SCREEN_PROMOTION_RELEGATION, 0, 1}, Case{SCREEN_SEASON_TABLE, 1, 0}}) {
    SCOPED_TRACE(c.screen);
    saved_games_test::PlaySomeOfASeason();
    FrontEndState.ReturnScreen = c.screen;
    ASSERT_TRUE(SaveAs(0, "END"));
    SeasonManagement.SeasonEndDone = c.flag_before;
    SavedGames.SaveSlotIndex = 0;
    ASSERT_TRUE(RestoreSavedGame());
    EXPECT_EQ(FrontEndState.CurrentScreen, c.screen);
    EXPECT_EQ(SeasonManagement.SeasonEndDone, c.flag_after);
  }
}

// Each part of the slot check, by a slot that breaks only it.
TEST(SaveSlotCheck, EachFaultOfAUsedSlotIsFoundAndAnEmptySlotAlwaysPasses) {
  struct Case {
    const char* what;
    std::function<void(SaveSlot&)> change;
    bool sound;
  };
  const auto row = [](SaveSlot& s, int league, int index) {
    return reinterpret_cast<LeagueTableRow*>(s.LeagueTables) + league * kLeagueRows + index;
  };
  const Case cases[] = {
      {"as made", [](SaveSlot&) {}, true},
      {"empty, whatever it holds", [](SaveSlot& s) { std::memset(&s, 0x77, sizeof s); s.State = 0xFFFF; }, true},
      {"state 7", [](SaveSlot& s) { s.State = 7; }, false},
      {"state 0", [](SaveSlot& s) { s.State = 0; }, false},
      {"a name of 32 letters", [](SaveSlot& s) { std::memset(s.Name, 'A', sizeof s.Name); }, false},
      {"a name of 31 letters", [](SaveSlot& s) { std::memset(s.Name, 'A', 31); }, true},
      {"game type 99", [](SaveSlot& s) { s.GameType = 99; }, false},
      {"game type -1", [](SaveSlot& s) { s.GameType = -1; }, false},
      {"a season without its flag", [](SaveSlot& s) { s.SeasonFlag = 0; }, false},
      {"a cup with the season flag", [](SaveSlot& s) { s.GameType = GAME_KNOCKOUT_CUP; }, false},
      {"a cup", [](SaveSlot& s) { s.GameType = GAME_KNOCKOUT_CUP; s.SeasonFlag = 0; s.ReturnScreen = SCREEN_KNOCKOUT_ROUND; }, true},
      {"saved on screen 17", [](SaveSlot& s) { s.ReturnScreen = SCREEN_LOAD_SAVE; }, false},
      {"saved on the main menu", [](SaveSlot& s) { s.ReturnScreen = SCREEN_MAIN_MENU; }, false},
      {"saved on screen 45", [](SaveSlot& s) { s.ReturnScreen = 45; }, false},
      {"saved on the promotion screen", [](SaveSlot& s) { s.ReturnScreen = SCREEN_PROMOTION_RELEGATION; }, true},
      {"week past the season", [](SaveSlot& s) { s.SeasonWeek = 39; }, false},
      {"week at the season's end", [](SaveSlot& s) { s.SeasonWeek = 38; }, true},
      {"week -1", [](SaveSlot& s) { s.SeasonWeek = -1; }, false},
      {"a 47-week league season", [](SaveSlot& s) { s.SeasonWeeks = 47; }, false},
      {"a 46-week league season", [](SaveSlot& s) { s.SeasonWeeks = 46; }, true},
      {"a 184-week custom season", [](SaveSlot& s) { s.GameType = GAME_CUSTOM_SEASON; s.SeasonWeeks = 184; }, true},
      {"a 185-week custom season", [](SaveSlot& s) { s.GameType = GAME_CUSTOM_SEASON; s.SeasonWeeks = 185; }, false},
      {"league 28 of 25", [](SaveSlot& s) { s.CustomSeasonTeamCount = 25; }, false},
      {"league 28 of 26", [](SaveSlot& s) { s.CustomSeasonTeamCount = 26; }, false},
      {"league 28 of 2", [](SaveSlot& s) { s.CustomSeasonTeamCount = 2; }, false},
      {"league 28 of 4", [](SaveSlot& s) { s.CustomSeasonTeamCount = 4; }, true},
      {"a group fixture's row 8", [](SaveSlot& s) { s.GroupFixtures[16 * 31 + 2] = 8; }, false},
      {"a group fixture's row -1", [](SaveSlot& s) { std::memset(s.GroupFixtures, 0xFF, 2); }, false},
      {"a row's team 672", [=](SaveSlot& s) { row(s, 28, 23)->Team = 672; }, false},
      {"a row's team -2", [=](SaveSlot& s) { row(s, 5, 0)->Team = -2; }, false},
      {"a row without a team (0xFFFF)", [=](SaveSlot& s) { row(s, 5, 0)->Team = -1; }, true},
      {"a row's team 671", [=](SaveSlot& s) { row(s, 5, 0)->Team = 671; }, true},
      {"a row's control 2", [=](SaveSlot& s) { row(s, 3, 7)->Control = 2; }, false},
      {"a row's flag 97", [=](SaveSlot& s) { row(s, 0, 0)->Flag = 97; }, false},
      {"a row's flag -1", [=](SaveSlot& s) { row(s, 0, 0)->Flag = -1; }, false},
      {"a row's flag 96", [=](SaveSlot& s) { row(s, 0, 0)->Flag = 96; }, true},
      {"a group row's team 700", [](SaveSlot& s) { reinterpret_cast<LeagueTableRow*>(s.MiniLeagueTables)[63].Team = 700; }, false},
      {"a cup entry's flag 200", [](SaveSlot& s) { reinterpret_cast<CupEntry*>(s.CupEntries)[9].Flag = 200; }, false},
      {"a cup entry not picked", [](SaveSlot& s) { reinterpret_cast<CupEntry*>(s.CupEntries)[9].Control = 255; }, true},
      {"home team 672", [](SaveSlot& s) { s.HomeTeam = 672; }, false},
      {"away team -1", [](SaveSlot& s) { s.AwayTeam = -1; }, false},
      {"home control 3", [](SaveSlot& s) { s.HomeControl = 3; }, false},
      {"user fixture league 29", [](SaveSlot& s) { s.UserFixtureLeague = 29; }, false},
      {"a season's user fixture 12", [](SaveSlot& s) { s.UserFixtureIndex = 12; }, false},
      {"a cup's tie 63", [](SaveSlot& s) { s.GameType = GAME_KNOCKOUT_CUP; s.SeasonFlag = 0; s.UserFixtureIndex = 63; }, true},
      {"a cup's tie 64", [](SaveSlot& s) { s.GameType = GAME_KNOCKOUT_CUP; s.SeasonFlag = 0; s.UserFixtureIndex = 64; }, false},
      {"squad count 40", [](SaveSlot& s) { SlotSquads(s).teams[0].squad_count = 40; }, false},
      {"a squad's player past the database", [](SaveSlot& s) { SlotSquads(s).teams[3].squad_count = 1; SlotSquads(s).teams[3].squad[0] = 500; }, false},
      {"a squad's last player", [](SaveSlot& s) { SlotSquads(s).teams[3].squad_count = 1; SlotSquads(s).teams[3].squad[0] = 499; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveSlot slot;
    MakeSoundSlot(slot, "CHECKED", 5);
    c.change(slot);
    const char* fault = SaveSlotFault(slot, 500);
    EXPECT_EQ(fault == nullptr, c.sound) << (fault ? fault : "sound");
  }
}

// A damaged file keeps its good slots; a cut or damaged one reads as empty
// and the error stream names it. The file stays on disk as it was until the
// next save, which keeps it as data\savedata.bad and writes the image whole.
TEST_F(SavedGamesFile, ADamagedFileKeepsItsGoodSlots) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    std::set<int> emptied;
  };
  const auto in_slot = [](int k, std::size_t offset) { return k * kSaveSlotBytes + offset; };
  const auto put_word = [](std::string& file, std::size_t at, std::uint32_t value) {
    std::memcpy(&file[at], &value, sizeof value);
  };
  const Case cases[] = {
      {"cut in the middle of slot 5",
       [](std::string& f) { f.resize(5 * kSaveSlotBytes + kSaveSlotBytes / 2); }, {5, 6, 7}},
      {"3,000,000 bytes", [](std::string& f) { f.resize(3000000, 'x'); }, {}},
      {"slot 2 in state 7", [=](std::string& f) { put_word(f, in_slot(2, 0x40), 7); }, {2}},
      {"slot 3 of game type 99", [=](std::string& f) { put_word(f, in_slot(3, 0x48), 99); }, {3}},
      {"slot 4 saved on screen 17", [=](std::string& f) { put_word(f, in_slot(4, 0x14), 17); }, {4}},
      {"slot 1 with a squad of 40",
       [=](std::string& f) { f[in_slot(1, kSlotSquadBlockOffset + 6)] = 40; }, {1}},
      {"slot 6 with a custom season of 25", [=](std::string& f) { put_word(f, in_slot(6, 0x1C), 25); }, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(Path("data/savedata.bad"));
    saved_games_test::ResetSavedGames();
    for (int k = 0; k < kSaveSlotCount; ++k) ClearSaveSlot(SavedGames.SaveData.slots[k]);
    for (int k = 0; k < 8; ++k)
      MakeSoundSlot(SavedGames.SaveData.slots[k], ("GAME " + std::to_string(k + 1)).c_str(), k);
    const SaveDataFile good = SavedGames.SaveData;
    std::string damaged = BytesOf(good);
    c.damage(damaged);
    ASSERT_TRUE(testkit::WriteFile(Path("data/savedata.dat"), damaged));

    saved_games_test::ResetSavedGames();
    ::testing::internal::CaptureStderr();
    LoadSaveData();
    const std::string said = ::testing::internal::GetCapturedStderr();
    for (int k = 0; k < kSaveSlotCount; ++k) {
      const bool emptied = c.emptied.count(k) != 0;
      EXPECT_EQ(BytesOf(SavedGames.SaveData.slots[k]),
                emptied ? EmptySlotBytes() : BytesOf(good.slots[k]))
          << k;
    }
    for (int k : c.emptied) {
      const bool named = said.find("saved game " + std::to_string(k + 1) + " ") != std::string::npos;
      // Slots wholly past a cut file's end were never in it.
      if (k * kSaveSlotBytes < damaged.size()) {
        EXPECT_TRUE(named) << said;
      }
    }
    EXPECT_EQ(FileOnDisk(), damaged);
    EXPECT_FALSE(testkit::FileExists(Path("data/savedata.bad")));

    saved_games_test::PlaySomeOfASeason();
    ASSERT_TRUE(SaveAs(11, "AFTER"));
    EXPECT_EQ(FileOnDisk("data/savedata.bad"), damaged);
    EXPECT_EQ(FileOnDisk(), BytesOf(SavedGames.SaveData));
    // Once kept, the next save does not keep the new file over it.
    ASSERT_TRUE(SaveAs(10, "LATER"));
    EXPECT_EQ(FileOnDisk("data/savedata.bad"), damaged);
  }
}

// A write that cannot be made leaves the old file whole and the game in
// the image, and a box says so.
TEST_F(SavedGamesFile, AWriteThatFailsKeepsTheOldFileAndSaysSo) {
  LoadSaveData();
  const std::string before = FileOnDisk();
  // The temporary name the rewrite goes through is taken.
  testkit::MakeFolders(crt::replacing_temporary_name(Path("data/savedata.dat").c_str()));
  saved_games_test::PlaySomeOfASeason();
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveAs(0, "LOST"));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("UNABLE TO SAVE GAMES"), std::string::npos) << said;
  EXPECT_EQ(FileOnDisk(), before);
  EXPECT_STREQ(SavedGames.SaveData.slots[0].Name, "LOST");
  EXPECT_EQ(SavedGames.SaveData.slots[0].SeasonWeek, 7);
}

// The step of the rewrite at which the killed save is stopped.
crt::testing::ReplacingStep kill_at;
void KillAtStep(crt::testing::ReplacingStep step) {
  if (step == kill_at) std::raise(SIGKILL);
}

std::vector<std::string> StrayTemporaryFiles(const std::string& folder) {
  std::vector<std::string> stray;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("savedata.dat.", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp")
      stray.push_back(entry.path().string());
  }
  return stray;
}

// A save killed at any moment of its write leaves the old file byte for
// byte (or, once renamed, the new one); a stray temporary file is left
// beside it, and the next start lists every slot as before.
TEST_F(SavedGamesFile, ASaveKilledPartWayLeavesTheOldFile) {
  using Step = crt::testing::ReplacingStep;
  struct Case {
    const char* what;
    Step step;
    bool replaced;
    bool stray;
  };
  const Case cases[] = {
      {"the temporary file just made", Step::TemporaryMade, false, true},
      {"its last bytes still buffered", Step::Closing, false, true},
      {"closed but not yet renamed", Step::Closed, false, true},
      {"renamed", Step::Replaced, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& stray : StrayTemporaryFiles(Path("data"))) std::filesystem::remove(stray);
    std::filesystem::remove(Path("data/savedata.dat"));
    saved_games_test::ResetSavedGames();
    ResetGame();
    LoadSaveData();
    saved_games_test::PlaySomeOfASeason();
    ASSERT_TRUE(SaveAs(0, "OLD"));
    const std::string old_file = FileOnDisk();
    LeagueSeason.SeasonWeek = 8;
    EXPECT_EXIT(
        {
          kill_at = c.step;
          crt::testing::SetReplacingStepHook(KillAtStep);
          SaveAs(1, "KILLED");
          std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    const std::string now = FileOnDisk();
    if (c.replaced) {
      EXPECT_EQ(now.size(), old_file.size());
      EXPECT_EQ(WordAt(now, kSaveSlotBytes + 0x50), 8u);
    } else {
      EXPECT_TRUE(now == old_file);
    }
    const std::vector<std::string> stray = StrayTemporaryFiles(Path("data"));
    EXPECT_EQ(stray.size(), c.stray ? 1u : 0u);
    if (c.step == Step::Closing && !stray.empty()) {
      EXPECT_LT(std::filesystem::file_size(stray[0]), kSaveDataFileBytes);
    }

    saved_games_test::ResetSavedGames();
    ::testing::internal::CaptureStderr();
    LoadSaveData();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(SavedGames.SaveDataDamaged, 0);
    EXPECT_STREQ(SavedGames.SaveData.slots[0].Name, "OLD");
    EXPECT_EQ(SavedGames.SaveData.slots[1].State, c.replaced ? kSaveSlotUsed : kSaveSlotEmpty);
    for (int k = 2; k < kSaveSlotCount; ++k) EXPECT_EQ(SavedGames.SaveData.slots[k].State, kSaveSlotEmpty);
  }
}

}  // namespace
