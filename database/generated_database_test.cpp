// The database the data builder lays into the program folder, loaded the
// way the game loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/kit_clash.h"
#include "database/match_teams.h"
#include "database/team_names.h"
#include "database/team_strength.h"
#include "host/crt/crt.h"
#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"
#include "management/line_up_selection.h"
#include "platform/data_files.h"
#include "records/match_settings.h"

namespace {

// Loads the whole database afresh before each test. The current folder moves to the game folder
// first, and here_ holds it there until the fixture is destroyed, so tests may go on using paths
// relative to it. Line-ups are chosen last because they are picked from the loaded squads.
class GeneratedDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    here_ = std::make_unique<testkit::ScopedCurrentDir>(testkit::GameDir());
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
    InitialiseDatabase();
    LoadDatabase();
    SelectAllTeamLineUps();
  }
  std::unique_ptr<testkit::ScopedCurrentDir> here_;
};

// Accepts a name of 1 to capacity - 1 printable ASCII characters. strnlen returns capacity when no
// terminator is found, so a name that fills its field is refused as unterminated. Bytes above 127
// fail whether char is signed or not: they are either negative or greater than 126.
bool PrintableName(const char* text, std::size_t capacity) {
  const std::size_t length = strnlen(text, capacity);
  if (length == 0 || length == capacity) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (text[i] < 32 || text[i] > 126) return false;
  return true;
}

TEST_F(GeneratedDatabase, CountsRangesAndReferences) {
  const int count = Database.DatabasePlayerCount;
  EXPECT_GT(count, 8000);
  EXPECT_LE(count, kDatabasePlayerLimit);
  std::set<std::string> long_names;
  std::vector<int> national_squad_of(static_cast<std::size_t>(count), -1);
  for (int team = 0; team < kDatabaseTeamIds; ++team) {
    // The id range has unoccupied rows; they carry no team, so none of the checks below apply to
    // them.
    if (!IsOccupiedTeamRow(team)) continue;
    const DatabaseTeam& t = Database.DatabaseTeams[team];
    const bool national = team >= kFirstNationalTeam && team < kFirstNationalTeam + kNationalTeamRows;
    ASSERT_GE(t.squad_count, national ? 22 : 18) << team;
    ASSERT_LE(t.squad_count, kTeamSquadSize) << team;
    ASSERT_LT(t.formation, kFormationCount);
    ASSERT_LT(t.tactic_choice, kTacticChoiceCount);
    ASSERT_LE(t.stadium, 30);
    int groups[4] = {};
    for (int s = 0; s < t.squad_count; ++s) {
      // An assertion that stops the test, since the reference indexes the player table on the next
      // line.
      ASSERT_LT(t.squad[s], count) << team;
      const DatabasePlayer& p = Database.DatabasePlayers[t.squad[s]];
      ++groups[PositionRoleGroup(p.position)];
      if (national) {
        // Nationalities count from 1 while records count from kFirstNationalRecord: the team in
        // the first national record needs players of nationality 1, the next one nationality 2.
        EXPECT_EQ(p.nationality, 1 + TeamSlotMap[static_cast<std::size_t>(team)] - kFirstNationalRecord);
      }
    }
    // The four minimums add up to 15, so even the smallest club squad of 18 has three places left
    // for any role.
    EXPECT_GE(groups[0], 2) << team;
    EXPECT_GE(groups[1], 5) << team;
    EXPECT_GE(groups[2], 5) << team;
    EXPECT_GE(groups[3], 3) << team;
    const char* name = TeamNames.TeamLongNames[team];
    ASSERT_TRUE(name && *name) << team;
    // insert reports false in second when the name is already in the set, which is how a duplicate
    // shows up.
    EXPECT_TRUE(long_names.insert(name).second) << "two teams named " << name;
    ASSERT_TRUE(TeamNames.TeamShortNames[team] && *TeamNames.TeamShortNames[team]);
  }
  // With all names distinct, the set's size is the number of occupied rows, so this also proves
  // that as many rows are filled as the team file has records.
  EXPECT_EQ(long_names.size(), static_cast<std::size_t>(kTeamFileRecordCount));

  for (int id = 0; id < count; ++id) {
    const DatabasePlayer& p = Database.DatabasePlayers[id];
    ASSERT_TRUE(PrintableName(p.name, sizeof p.name)) << id;
    ASSERT_TRUE(PrintableName(p.display_name, sizeof p.display_name)) << id;
    ASSERT_LT(p.position, kPositionCodeCount);
    ASSERT_GE(p.nationality, 1);
    ASSERT_LE(p.nationality, kNationalTeamCount);
    ASSERT_GE(p.height, 160);
    ASSERT_LE(p.height, 200);
    ASSERT_GE(p.build, 55);
    ASSERT_LE(p.build, 100);
    ASSERT_LE(p.head, 63);  // a head every figure can wear without remapping
    ASSERT_GT(p.speech, 0u);
    ASSERT_LE(p.speech, 0xFFFFu);
  }

  const auto& pool = Database.OtherPlayers.FreePlayerPool;
  // Element 0 of the pool is its length and the player ids start at element 1, hence the loop from
  // 1 up to and including pool[0]. The national squads below are laid out the same way.
  EXPECT_GT(pool[0], 100);
  EXPECT_LE(pool[0], kFreePlayerPoolCapacity);
  for (int i = 1; i <= pool[0]; ++i) ASSERT_LT(pool[i], count);
  for (int row = 0; row < kNationalTeamRows; ++row) {
    const auto& squad = Database.OtherPlayers.NationalSquads[row];
    if (!IsNationalTeamRow(row)) {
      // A row without a national team must have length 0, so nothing reads players from it.
      EXPECT_EQ(squad[0], 0) << row;
      continue;
    }
    ASSERT_LE(squad[0], kNationalSquadCapacity);
    for (int i = 1; i <= squad[0]; ++i) {
      ASSERT_LT(squad[i], count);
      EXPECT_EQ(Database.DatabasePlayers[squad[i]].nationality, 1 + TeamSlotMap[static_cast<std::size_t>(kFirstNationalTeam + row)] - kFirstNationalRecord);
    }
  }
}

TEST_F(GeneratedDatabase, StrongAndWeakTeamsAndPlausibleResults) {
  std::vector<int> strengths;
  for (int team = 0; team < kDatabaseTeamIds; ++team) {
    if (!IsOccupiedTeamRow(team)) continue;
    int sum = 0;
    // Averages the skill sums of the first eleven line-up entries, so substitutes do not affect
    // the spread measured below.
    for (int s = 0; s < 11; ++s) sum += SumPlayerSkills(LineUps.LineUpTable[team][s]);
    strengths.push_back(sum / 11);
    // The team is set against itself, so the bars of side 0 are enough to check its range.
    ComputeTeamStrengthBars(team, team);
    for (std::int32_t bar : TeamStrength.TeamStrengthBars[0]) {
      ASSERT_GE(bar, 0);
      ASSERT_LE(bar, 240);
    }
  }
  const auto [weakest, strongest] = std::minmax_element(strengths.begin(), strengths.end());
  EXPECT_GT(*strongest - *weakest, 300) << *weakest << " .. " << *strongest;

  // A season of league 0, every fixture simulated.
  crt::srand(1);
  int goals = 0, matches = 0, draws = 0;
  // Every ordered pair of different teams meets once, which gives 20 * 19 = 380 matches and keeps
  // the division below away from zero.
  for (int home = 0; home < 20; ++home)
    for (int away = 0; away < 20; ++away) {
      if (home == away) continue;
      SimulateMatchResult(home, away);
      goals += TeamStrength.SimulatedMatchState.goals[0] + TeamStrength.SimulatedMatchState.goals[1];
      // The comparison adds 1 for a draw and 0 otherwise.
      draws += TeamStrength.SimulatedMatchState.goals[0] == TeamStrength.SimulatedMatchState.goals[1];
      ++matches;
    }
  const double per_match = static_cast<double>(goals) / matches;
  std::printf("league 0 season: %d matches, %.2f goals a match, %d draws\n", matches, per_match, draws);
  // The bounds are wide on purpose: they catch a simulation that hardly scores or runs away, not a
  // small shift in the average.
  EXPECT_GT(per_match, 0.5);
  EXPECT_LT(per_match, 8.0);
}

// Every pairing of two database teams has kits that can be told apart.
TEST_F(GeneratedDatabase, EveryPairingHasKitsApart) {
  std::string bytes;
  ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/GAMEDATA/TEAMS/CLASH.BIN", bytes));
  // The copy below takes its length from the file, so a file of another size must stop the test
  // before it overruns the vector.
  ASSERT_EQ(bytes.size(), kClashFileBytes);
  std::vector<KitColours> records(kKitColourRecords);
  std::memcpy(records.data(), bytes.data(), bytes.size());
  // Starts above any possible score; KitContrastScore tops out at 3 * 4 + 4 + 4 + 4 = 24.
  int worst = 1000;
  for (int a = 0; a < kTeamFileRecordCount; ++a)
    for (int b = 0; b < kTeamFileRecordCount; ++b) {
      if (a == b) continue;
      const KitColours& ah = records[static_cast<std::size_t>(a)];
      const KitColours& aa = records[static_cast<std::size_t>(a + kAwayKitOffset)];
      const KitColours& bh = records[static_cast<std::size_t>(b)];
      const KitColours& ba = records[static_cast<std::size_t>(b + kAwayKitOffset)];
      // One pairing above the limit is enough: ChooseMatchKits then settles on a pairing above it
      // and does not need the alternative kits.
      const int best = std::max({KitContrastScore(ah, bh), KitContrastScore(ah, ba), KitContrastScore(aa, bh),
                                 KitContrastScore(aa, ba)});
      worst = std::min(worst, best);
      ASSERT_GT(best, KitContrastLimit) << "records " << a << " and " << b;
    }
  std::printf("weakest best pairing score: %d\n", worst);

  // And the set-up picks such kits for a few real fixtures.
  for (const auto& [home, away] : {std::pair{0, 1}, std::pair{456, 457}, std::pair{24, 600}, std::pair{647, 0}}) {
    // Kit numbers index the records directly below, so these fixtures must use database teams; a
    // custom team's own design has the number -1 or -2.
    SetUpMatchTeams(home, away);
    const MatchSettings& s = CurrentFrontEndSettings();
    EXPECT_GT(KitContrastScore(records[static_cast<std::size_t>(s.HomeKit)],
                               records[static_cast<std::size_t>(s.AwayKit)]),
              KitContrastLimit)
        << home << " v " << away;
    for (int e = 0; e < kMatchSquadEntries; ++e) {
      ASSERT_NE(MatchTeams.MatchSquads[e].name, nullptr);
      ASSERT_LE(MatchTeams.MatchSquads[e].head, 64u);
    }
  }
}

// Runs the program itself as a separate process with the headless backend and scripted input, and
// judges it by its exit code. Its output is printed if that code is not 0.
TEST(GeneratedGame, StartsWithItsDatabase) {
  testkit::TempDir dir;
  // YES on the exit screen writes the settings file into the program folder.
  testkit::LinkGameFolder(dir / "game");
  const testkit::RunResult run = testkit::Run(
      {dir / "game/velto3"},
      {{"VELTO3_BACKEND", "headless"},
       {"VELTO3_QUIT_AFTER", "300"},
       {"VELTO3_INPUT", game_run::ScriptFile(dir, game_run::LeaveThroughExitScreen(1000))}});
  EXPECT_EQ(run.exit_code, 0) << run.output;
}

}  // namespace
