/*
 * Tests the database loader together with the decoding, team id maps and path rule it rests on.
 * The simpler tests call those helpers directly; the fixture writes a small set of files to a
 * temporary folder, makes it current and runs LoadDatabase there. The tables, the season's player
 * count and the install kind are globals shared by the tests, so a test that loads sets the
 * install kind first. A refused file ends the process, so damaged files are tried in a child
 * process and the report is read back from debug.txt.
 */
#include "database/database.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "database/database_test_support.h"
#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "records/season_players.h"

namespace {

using database_test::DatabaseFiles;

TEST(DatabaseArithmetic, ReferencesAndBudgets) {
  EXPECT_EQ(DecodeReference({3, 7}), 307u);
  EXPECT_EQ(DecodeReference({255, 99}), kMaxReferenceValue);
  // The last id of a full table of 11,150 players: it splits into 111 and 49 and must come back
  // unchanged.
  EXPECT_EQ(DecodeReference(EncodeReference(11149)), 11149u);
  struct Case {
    std::uint8_t high, low;
    std::int16_t stored;
  };
  // The last two rows are the extremes for a low part up to 99: 12,799 x 1.5 = 19,198.5 is cut to
  // 19,198, and -12,800 x 1.5 = -19,200. Both fit the 16-bit field.
  const Case cases[] = {
      {0xFF, 50, -75},      // -100 + 50 = -50, times 1.5
      {0, 0, 0},
      {1, 0, 150},
      {0, 1, 1},            // 1.5 rounds toward zero
      {0xFF, 99, -1},       // -1 x 1.5 = -1.5 toward zero
      {127, 99, 19198},
      {0x80, 0, -19200},
  };
  // The casts to int make a failure print the bytes as numbers rather than characters.
  for (const Case& c : cases)
    EXPECT_EQ(DecodeBudget(c.high, c.low), c.stored) << int(c.high) << "," << int(c.low);
}

TEST(DatabaseTeamIds, SlotMapAndTeamList) {
  EXPECT_EQ(TeamSlotMap[0], 0u);
  EXPECT_EQ(TeamSlotMap[19], 19u);
  // League 0 has 24 ids but only 20 teams; the spare ids fall back on record 0.
  for (int t = 20; t < 24; ++t) EXPECT_EQ(TeamSlotMap[static_cast<std::size_t>(t)], 0u) << t;
  EXPECT_EQ(TeamSlotMap[24], 20u);  // league 1, row 0
  EXPECT_EQ(TeamSlotMap[456], 380u);
  EXPECT_EQ(TeamSlotMap[472], 0u);  // a national league's unused row
  // Record 524 is one past the file's last, 523, so ids from here on have no data in PCTeams.bin.
  EXPECT_EQ(TeamSlotMap[648], 524u);
  EXPECT_EQ(TeamSlotMap[671], 547u);
  // Checks that the list and the map agree: from record to id and back gives the same record. The
  // other direction would not hold, since several ids share record 0.
  for (int r = 0; r < kTeamFileRecordCount; ++r)
    EXPECT_EQ(TeamSlotMap[DatabaseTeamList[static_cast<std::size_t>(r)]], static_cast<std::uint32_t>(r));
}

TEST(DatabasePaths, FolderByInstallKind) {
  char path[256];
  std::snprintf(ExDataFiles.DataPath, sizeof ExDataFiles.DataPath, "E:\\DATA");
  ExDataFiles.InstallKind = INSTALL_COMPACT;
  DatabaseFilePath("PCPlays.bin", path, sizeof path);
  EXPECT_STREQ(path, "E:\\DATA\\DATABASE\\PCPlays.bin");
  // DataPath still holds E:\DATA here, so the loop also proves that the other install kinds ignore
  // it.
  for (std::int32_t kind : {INSTALL_STANDARD, INSTALL_MAXIMUM}) {
    ExDataFiles.InstallKind = kind;
    DatabaseFilePath("PCPlays.bin", path, sizeof path);
    EXPECT_STREQ(path, "DATABASE\\PCPlays.bin");
  }
}

// GoogleTest builds a new fixture object for each test, so every test gets its own folder, while
// two Load calls within one test share it.
class DatabaseLoad : public ::testing::Test {
 protected:
  // With this kind the database path is relative, so the files come from the folder Load makes
  // current.
  void SetUp() override { ExDataFiles.InstallKind = INSTALL_STANDARD; }
  void Load(const DatabaseFiles& files) {
    files.WriteTo(dir_.path());
    // Must stay in scope until LoadDatabase returns, as the files are opened one after another by
    // relative name.
    testkit::ScopedCurrentDir here(dir_.path());
    LoadDatabase();
  }
  testkit::TempDir dir_;
};

TEST_F(DatabaseLoad, FillsPlayersTeamsAndReferences) {
  // Four players, so ids 0..3 are valid and the 3 used in the lists below is the highest allowed.
  DatabaseFiles files(4);
  PlayerFileRecord& p = files.players[2];
  // Leaves no terminator in the file's field, so the table's string ends only if the loader cuts
  // it to 19 characters.
  std::memset(p.name, 'N', sizeof p.name);                  // all 20 bytes used in the file
  std::memset(p.display_name, 'D', sizeof p.display_name);  // all 17
  p.position = 7;
  p.nationality = 96;
  p.head = 70;
  p.extra = 200;
  p.speech = {3, 7};
  // Record 0 is used because the spare ids 20 to 23 must show its values as well as id 0.
  TeamFileRecord& first = files.teams[0];
  first.stadium = 12;
  first.formation = 5;
  first.tactic_choice = 2;
  first.flag = 33;
  first.home_kit_style = 250;
  first.budget_high = 0xFF;
  first.budget_low = 50;
  first.squad_count = 2;
  first.squad[0] = {0, 3};
  first.squad[1] = {0, 1};
  // Here the record number and the team id differ, so a loader that used the id as the record
  // number would fail.
  files.teams[20].stadium = 20;   // league 1, row 0: team id 24
  files.teams[380].stadium = 38;  // the first national team: team id 456
  files.other.free_pool[0] = {0, 2};
  files.other.free_pool[1] = {0, 3};
  files.other.free_pool[2] = {0, 1};
  files.other.national[0][0] = {0, 1};
  files.other.national[0][1] = {0, 2};
  // A stale count that the load has to replace with 4.
  SeasonPlayers.SeasonPlayerCount = 99;
  Load(files);

  EXPECT_EQ(Database.DatabasePlayerCount, 4);
  EXPECT_EQ(SeasonPlayers.SeasonPlayerCount, 4);
  const DatabasePlayer& player = Database.DatabasePlayers[2];
  EXPECT_EQ(std::string(player.name), std::string(19, 'N'));
  EXPECT_EQ(std::string(player.display_name), std::string(16, 'D'));
  EXPECT_EQ(player.position, 7);
  EXPECT_EQ(player.nationality, 96);
  EXPECT_EQ(player.head, 70);
  EXPECT_EQ(player.extra, 200u);
  EXPECT_EQ(player.speech, 307u);

  const DatabaseTeam& team = Database.DatabaseTeams[0];
  EXPECT_EQ(team.stadium, 12);
  EXPECT_EQ(team.formation, 5);
  EXPECT_EQ(team.tactic_choice, 2);
  EXPECT_EQ(team.flag, 33);
  EXPECT_EQ(team.home_kit_style, 250);
  EXPECT_EQ(team.budget, -75);
  EXPECT_EQ(team.squad_count, 2);
  EXPECT_EQ(team.squad[0], 3);
  EXPECT_EQ(team.squad[1], 1);
  // Unoccupied rows of league 0 hold record 0's data.
  for (int t = 20; t < 24; ++t) {
    EXPECT_EQ(Database.DatabaseTeams[t].stadium, 12) << t;
    EXPECT_EQ(Database.DatabaseTeams[t].budget, -75) << t;
  }
  EXPECT_EQ(Database.DatabaseTeams[24].stadium, 20);
  EXPECT_EQ(Database.DatabaseTeams[456].stadium, 38);
  // The count stays in entry 0 and the ids follow from entry 1, with no shift.
  EXPECT_EQ(Database.OtherPlayers.FreePlayerPool[0], 2);
  EXPECT_EQ(Database.OtherPlayers.FreePlayerPool[1], 3);
  EXPECT_EQ(Database.OtherPlayers.NationalSquads[0][1], 2);
}

TEST_F(DatabaseLoad, ReloadRestoresDatabaseAndKeepsCustomTeams) {
  DatabaseFiles files(4);
  Load(files);
  // These edits stand for a season's changes, made to entries the files cover, so the second load
  // must undo them.
  Database.DatabaseTeams[5].budget = 1234;
  Database.DatabaseTeams[5].squad_count = 0;
  std::snprintf(Database.DatabasePlayers[1].display_name, 17, "Changed");
  // Team 650 has no record in the file and player 11200 lies above the 11,150 limit, so no load
  // may write to either.
  Database.DatabaseTeams[650].budget = 777;
  Database.DatabaseTeams[650].squad[0] = 11200;
  std::snprintf(Database.DatabasePlayers[11200].display_name, 17, "Custom");
  Load(files);
  // The values expected for team 5 and player 1 are those DatabaseFiles fills in by default, as
  // this test sets none of its own.
  EXPECT_EQ(Database.DatabaseTeams[5].budget, 0);
  EXPECT_EQ(Database.DatabaseTeams[5].squad_count, 3);
  EXPECT_STREQ(Database.DatabasePlayers[1].display_name, "P1");
  EXPECT_EQ(Database.DatabaseTeams[650].budget, 777);
  EXPECT_EQ(Database.DatabaseTeams[650].squad[0], 11200);
  EXPECT_STREQ(Database.DatabasePlayers[11200].display_name, "Custom");
}

// Every damaged or missing file ends the program with a report naming the
// file; nothing past the bytes the file holds is read (the sanitizer build
// sees any over-read).
TEST(DatabaseLoadDeathTest, BadFilesAreRefused) {
  // damage spoils one thing in an otherwise valid set of files, and report is a piece of the
  // expected text, often only its start.
  struct Case {
    const char* what;
    const char* report;
    std::function<void(DatabaseFiles&)> damage;
  };
  // Several cases use the first value past a limit: formation 12, tactic choice 3, position 13,
  // squad count 31, and squad id 3 where only 0..2 exist. The short player file has 3 x 52 - 1 =
  // 155 bytes, so it fails as a broken record before its count is compared.
  const Case cases[] = {
      {"no count file", "NO PCNUMP.BIN in database", [](DatabaseFiles& f) { f.write_count = false; }},
      {"no player file", "No PCPlays.bin in Database", [](DatabaseFiles& f) { f.write_players = false; }},
      {"no team file", "No PCTeams.bin in Database", [](DatabaseFiles& f) { f.write_teams = false; }},
      {"no other file", "No PCOther.bin in Database", [](DatabaseFiles& f) { f.write_other = false; }},
      {"short count", "DATABASE\\PCNumP.bin: not the 4 bytes of a player count", [](DatabaseFiles& f) { f.count_bytes.resize(2); }},
      {"count over the limit", "DATABASE\\PCNumP.bin: more players than",
       [](DatabaseFiles& f) { f.SetCount(kDatabasePlayerLimit + 1); }},
      {"short players", "DATABASE\\PCPlays.bin: not whole 52-byte player records",
       [](DatabaseFiles& f) { f.players_size_override = 3 * sizeof(PlayerFileRecord) - 1; }},
      {"count beyond the records",
       "DATABASE\\PCNumP.bin: its player count is not the number of records in "
       "DATABASE\\PCPlays.bin",
       [](DatabaseFiles& f) { f.SetCount(4); }},
      {"count short of the records", "DATABASE\\PCNumP.bin: its player count",
       [](DatabaseFiles& f) { f.SetCount(2); }},
      {"short teams", "DATABASE\\PCTeams.bin: not the 37,204 bytes", [](DatabaseFiles& f) { f.teams_size = kTeamFileBytes - 1; }},
      {"short other", "DATABASE\\PCOther.bin: not the 9,938 bytes", [](DatabaseFiles& f) { f.other_size = 9937; }},
      {"squad reference beyond the count", "DATABASE\\PCTeams.bin: a squad names a player past",
       [](DatabaseFiles& f) { f.teams[7].squad[1] = {0, 3}; }},
      {"squad count 31", "DATABASE\\PCTeams.bin: a team's formation", [](DatabaseFiles& f) { f.teams[7].squad_count = 31; }},
      {"formation 12", "DATABASE\\PCTeams.bin: a team's formation", [](DatabaseFiles& f) { f.teams[7].formation = 12; }},
      {"tactic choice 3", "DATABASE\\PCTeams.bin: a team's formation", [](DatabaseFiles& f) { f.teams[7].tactic_choice = 3; }},
      {"position 13", "DATABASE\\PCPlays.bin: a player's position", [](DatabaseFiles& f) { f.players[1].position = 13; }},
      {"pool count 361", "DATABASE\\PCOther.bin: a list's count", [](DatabaseFiles& f) { f.other.free_pool[0] = {3, 61}; }},
      {"pool reference beyond the count", "DATABASE\\PCOther.bin: a list names a player past",
       [](DatabaseFiles& f) {
         // The count of 1 brings entry 1 into the checked range; id 9 is then past the three
         // players.
         f.other.free_pool[0] = {0, 1};
         f.other.free_pool[1] = {0, 9};
       }},
      {"national reference beyond the count", "DATABASE\\PCOther.bin: a list names a player past",
       [](DatabaseFiles& f) {
         // Row 24 has to be one that IsNationalTeamRow accepts, or the check would skip it. The
         // reference {1, 0} is id 100, which shows that the high byte is counted in hundreds.
         f.other.national[24][0] = {0, 1};
         f.other.national[24][1] = {1, 0};
       }},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so debug.txt cannot hold an earlier case's report.
    testkit::TempDir dir;
    // Three players, so the cases that set the count to 4 and 2 miss the number of records by one
    // on either side.
    DatabaseFiles files(3);
    c.damage(files);
    files.WriteTo(dir.path());
    testkit::ScopedCurrentDir here(dir.path());
    ExDataFiles.InstallKind = INSTALL_STANDARD;
    // The load runs in a child process, so its exit with code 1 does not end the test run. The
    // wording is checked below from debug.txt.
    EXPECT_EXIT(LoadDatabase(), ::testing::ExitedWithCode(1), "") << c.what;
    std::string report;
    testkit::ReadFile(dir / "debug.txt", report);
    EXPECT_NE(report.find(c.report), std::string::npos) << c.what << ": " << report;
  }
}

}  // namespace
