/*
 * Checks the kit choice from the bottom up: first the comparison of single colours, then the small
 * rules for referee and keepers, and last whole runs of ChooseMatchKits. For those runs the
 * fixture keeps a table of colour records in memory, writes it out as CLASH.BIN in a temporary
 * folder before each choice and reads the outcome from the shared match settings. Team styles,
 * custom designs and options are global tables, so a test sets the entries it depends on before
 * choosing.
 */
#include "database/kit_clash.h"

#include <gtest/gtest.h>

#include "database/database.h"
#include "database/database_test_support.h"
#include "records/custom_teams.h"
#include "records/match_settings.h"
#include "records/option_tables.h"

namespace {

// Walks through the three branches of CompareKitColours with values near their thresholds, so a
// shifted limit turns up as a single failing row, printed with its inputs.
TEST(KitColourCompare, Table) {
  struct Case {
    int h1, s1, v1, h2, s2, v2, result;
  };
  const Case cases[] = {
      {10, 200, 200, 40, 200, 200, 4},  // hue distance 30, larger value above 150
      {0, 200, 60, 250, 200, 60, 0},    // distance 6 round the circle
      {0, 50, 200, 128, 200, 200, 4},   // one pale: t = max(200, 200, 150)
      {0, 200, 40, 128, 200, 45, 0},    // both too dark to tell (larger value below 50)
      {0, 200, 90, 30, 200, 90, 1},     // near hues, dim
      {0, 200, 120, 30, 200, 120, 3},
      {0, 200, 100, 30, 200, 230, 4},   // value difference above 120
      {0, 200, 70, 64, 200, 70, 1},     // far hues, dim
      {0, 200, 100, 64, 200, 100, 3},
      {0, 200, 100, 64, 200, 121, 4},
      {0, 0, 245, 0, 0, 20, 4},         // both grey: white and black
      {0, 0, 200, 0, 0, 55, 3},         // value difference 145
      {0, 0, 200, 0, 0, 75, 2},
      {0, 0, 200, 0, 0, 105, 1},
      {0, 0, 200, 0, 0, 110, 0},
      {0, 0, 60, 0, 200, 60, 4},        // one grey: t = the saturation difference, 200
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareKitColours(c.h1, c.s1, c.v1, c.h2, c.s2, c.v2), c.result)
        << c.h1 << "," << c.s1 << "," << c.v1 << " / " << c.h2 << "," << c.s2 << "," << c.v2;
  }
  EXPECT_EQ(KitAreaOverlap(255, 255), 99);
  EXPECT_EQ(KitAreaOverlap(100, 100), 15);
  // Both are pale and their values differ by 90, under the limit of 100, so the hues do not
  // matter.
  EXPECT_EQ(AreKitColoursSimilar(0, 50, 100, 100, 80, 190), 1);
  // The distance runs through zero: 245 becomes 256 - 245 = 11, just under 12. The next case, at
  // exactly 12, is no longer alike.
  EXPECT_EQ(AreKitColoursSimilar(250, 200, 100, 5, 200, 100), 1);
  EXPECT_EQ(AreKitColoursSimilar(0, 200, 100, 12, 200, 100), 0);
}

TEST(KitChoiceRules, RefereeAndKeeperKits) {
  // Covers a tie for first place, a tie for the later places and a clear last winner; in both ties
  // the lower number is expected.
  const int a[3] = {10, 10, 9}, b[3] = {10, 11, 11}, c[3] = {10, 11, 12};
  EXPECT_EQ(BestRefereeKit(a), 0);
  EXPECT_EQ(BestRefereeKit(b), 1);
  EXPECT_EQ(BestRefereeKit(c), 2);
  // Style 73 reads entry 2 and style 45 reads entry 45 directly; both hold 1. Style 255 reads
  // entry (255 - 50) / 10 = 20.
  EXPECT_EQ(KeeperKitForStyle(73), 1);
  EXPECT_EQ(KeeperKitForStyle(45), 1);
  EXPECT_EQ(KeeperKitForStyle(4), 2);
  EXPECT_EQ(KeeperKitForStyle(255), KeeperKitTable[20]);
}

// Plain kits and the colours the cases are made of.
constexpr KitColours kRed{0, 200, 200, 255, 0, 200, 200, 0};
constexpr KitColours kBlue{160, 200, 200, 255, 0, 0, 0, 0};
// The value 40 is too bright to count as dark but below 50, so the dim kits clash with one another
// whatever their hues, while a bright kit stands out against them.
constexpr KitColours kDim1{0, 200, 40, 255, 0, 0, 0, 0};
constexpr KitColours kDim2Black{100, 200, 40, 255, 0, 0, 0, 0};
// The red second colour has no area but still counts between plain kits: kRed scores 24 against
// kDim2Black and 16 against this one, which decides between S3 and S4.
constexpr KitColours kDim3Red{200, 200, 40, 255, 0, 200, 200, 0};
// These three differ in main hue alone. kX and kY are 64 apart and score 2 * 3 = 6, exactly the
// limit; kC lies 32 from both, which rates 1 and makes the score 0.
constexpr KitColours kX{0, 200, 90, 150, 0, 200, 20, 0};
constexpr KitColours kY{64, 200, 90, 150, 0, 200, 20, 0};
constexpr KitColours kC{32, 200, 90, 150, 0, 200, 20, 0};
constexpr KitColours kWhite{0, 0, 245, 255, 0, 0, 0, 0};

// Starts each test with all kits white, so a test has to colour just the records it is about.
class KitChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    records_.assign(kKitColourRecords, kWhite);
    for (int t = 0; t < kTeamIdCount; ++t) {
      // Home and away styles of teams 0 and 1 differ, which lets a test see whose style was
      // copied. All stay below kCopyHomeKitStyle, so a custom team has its own designs unless a
      // test says otherwise.
      Database.DatabaseTeams[t].home_kit_style = static_cast<std::uint16_t>(t % 50);
      Database.DatabaseTeams[t].away_kit_style = static_cast<std::uint16_t>(1 + t % 40);
    }
  }
  // Home and away kit records of teams 0 and 1.
  void Kits(KitColours a_home, KitColours a_away, KitColours b_home, KitColours b_away) {
    records_[0] = a_home;
    records_[600] = a_away;
    records_[1] = b_home;
    records_[601] = b_away;
  }
  int Score(int x, int y) { return KitContrastScore(records_[static_cast<std::size_t>(x)], records_[static_cast<std::size_t>(y)]); }
  // Writes the current records to disk, so changes made between two calls take effect. The team
  // records go into the settings first because ChooseMatchKits reads them, and the folder changes
  // just for the call because the kit file is found relative to it.
  void Choose(int home = 0, int away = 1) {
    database_test::WriteClashFile(dir_.path(), records_);
    MatchSettings& s = CurrentFrontEndSettings();
    s.HomeTeamRecord = static_cast<std::uint16_t>(TeamSlotMap[static_cast<std::size_t>(home)]);
    s.AwayTeamRecord = static_cast<std::uint16_t>(TeamSlotMap[static_cast<std::size_t>(away)]);
    testkit::ScopedCurrentDir here(dir_.path());
    ChooseMatchKits(home, away);
  }
  const MatchSettings& settings() { return CurrentFrontEndSettings(); }
  std::vector<KitColours> records_;
  testkit::TempDir dir_;
};

// One case for each way a pairing can be chosen from the teams' own kits, including the tie-free
// choices between S3 and S4.
TEST_F(KitChoice, PairingsS1ToS4) {
  struct Case {
    const char* what;
    KitColours a_home, a_away, b_home, b_away;
    int kit_a, kit_b;
  };
  const Case cases[] = {
      {"home kits apart", kRed, kRed, kBlue, kBlue, 0, 1},
      {"homes score 6, home against away above", kX, kRed, kY, kWhite, 0, 601},
      {"S3 above S4", kDim1, kRed, kDim2Black, kDim3Red, 600, 1},
      {"S3 not above S4", kDim1, kRed, kDim3Red, kDim2Black, 600, 601},
      {"only both away kits, at most 6", kC, kX, kC, kY, 600, 601},
  };
  for (const Case& c : cases) {
    Kits(c.a_home, c.a_away, c.b_home, c.b_away);
    Choose();
    EXPECT_EQ(settings().HomeKit, c.kit_a) << c.what;
    EXPECT_EQ(settings().AwayKit, c.kit_b) << c.what;
    // Kits 600 and 601 are the away kits of teams 0 and 1, so the expected style comes from the
    // same side of the team row.
    const bool a_away = c.kit_a == 600, b_away = c.kit_b == 601;
    EXPECT_EQ(settings().HomeKitDesign, a_away ? Database.DatabaseTeams[0].away_kit_style : Database.DatabaseTeams[0].home_kit_style);
    EXPECT_EQ(settings().AwayKitDesign, b_away ? Database.DatabaseTeams[1].away_kit_style : Database.DatabaseTeams[1].home_kit_style);
  }
  // The cases rest on these scores.
  Kits(kX, kRed, kY, kWhite);
  // Confirms the scores behind the cases, so that a change in the scoring fails here and not just
  // as a puzzling kit number above.
  EXPECT_EQ(Score(0, 1), 6);
  EXPECT_GT(Score(0, 601), KitContrastLimit);
  Kits(kDim1, kRed, kDim2Black, kDim3Red);
  EXPECT_LE(Score(0, 1), KitContrastLimit);
  EXPECT_LE(Score(0, 601), KitContrastLimit);
  EXPECT_GT(Score(600, 1), Score(600, 601));
  Kits(kC, kX, kC, kY);
  EXPECT_EQ(Score(0, 1) + Score(0, 601) + Score(600, 1), 0);
  EXPECT_EQ(Score(600, 601), 6);
}

TEST_F(KitChoice, AlternativeKitsWhenEveryPairingClashes) {
  Kits(kDim1, kDim1, kDim1, kDim1);
  // The first two alternatives clash with the dim home kit and are passed over. Both 65 and 680
  // would do, and 65 comes first in the list.
  records_[66] = kDim1;
  records_[808] = kDim1;
  records_[65] = kBlue;
  records_[680] = kBlue;
  Database.DatabaseTeams[65].home_kit_style = 77;
  Choose();
  EXPECT_EQ(settings().HomeKit, 0);
  EXPECT_EQ(settings().AwayKit, 65);
  EXPECT_EQ(settings().AwayKitDesign, 77);  // the kit number read as a team id
  // Style 77 reads keeper entry (77 - 50) / 10 = 2, which is 1; the home side's style 0 gives 0,
  // so neither is raised to 2.
  EXPECT_EQ(settings().AwayKeeperKit, 1);

  // An alternative above 600 takes the away style of team id k - 600.
  records_[65] = kDim1;
  Database.DatabaseTeams[80].away_kit_style = 33;
  Choose();
  EXPECT_EQ(settings().AwayKit, 680);
  EXPECT_EQ(settings().AwayKitDesign, 33);

  // When no alternative stands out, the choice falls back to both home kits and does not fail.
  for (int k : {66, 808, 65, 680, 229, 861}) records_[static_cast<std::size_t>(k)] = kDim1;
  Choose();
  EXPECT_EQ(settings().HomeKit, 0);
  EXPECT_EQ(settings().AwayKit, 1);
}

// Sets keeper kit 2 on the home side first and on the visitors afterwards, since either one must
// pull the other along.
TEST_F(KitChoice, RefereeKeeperKitsAndMarker) {
  Kits(kRed, kRed, kBlue, kBlue);
  Database.DatabaseTeams[0].home_kit_style = 4;  // keeper kit 2
  Database.DatabaseTeams[1].home_kit_style = 0;  // keeper kit 0
  OptionTables.MatchOptions[MATCH_OPTION_PLAYER_MARKER].value = 1;
  Choose();
  EXPECT_EQ(settings().HomeKeeperKit, 2);
  EXPECT_EQ(settings().AwayKeeperKit, 2);
  EXPECT_EQ(settings().MatchOption8, 1);
  int totals[3];
  // Red and blue are the kits worn here, so their two scores against each referee kit must lead to
  // the same choice.
  for (int i = 0; i < 3; ++i)
    totals[i] = KitContrastScore(kRed, RefereeKitColours[i]) + KitContrastScore(kBlue, RefereeKitColours[i]);
  EXPECT_EQ(settings().RefereeKit, BestRefereeKit(totals));

  Database.DatabaseTeams[0].home_kit_style = 0;
  Database.DatabaseTeams[1].home_kit_style = 5;
  Choose();
  EXPECT_EQ(settings().HomeKeeperKit, 2);
  EXPECT_EQ(settings().AwayKeeperKit, 2);
}

TEST_F(KitChoice, CustomTeamsOwnAndCopiedKits) {
  const int custom = kFirstCustomTeam;  // file index 524
  // The opponents wear red and every kit given to the custom team is blue, so the home pairing
  // wins each time and the result shows where the home kit came from.
  records_[1] = kRed;
  records_[89] = kBlue;  // CustomKitColours[3]
  records_[2] = kBlue;
  records_[602] = kBlue;
  CustomTeams.CustomKitDesigns[0][0] = 3;
  Database.DatabaseTeams[custom].home_kit_style = 5;
  Choose(custom, 1);
  EXPECT_EQ(settings().HomeKit, kCustomHomeKit);
  EXPECT_EQ(settings().HomeKitDesign, 5);
  EXPECT_EQ(settings().AwayKit, 1);

  Database.DatabaseTeams[custom].home_kit_style = kCopyHomeKitStyle + 2;
  Choose(custom, 1);
  EXPECT_EQ(settings().HomeKit, 2);
  EXPECT_EQ(settings().HomeKitDesign, Database.DatabaseTeams[2].home_kit_style);

  // Style 950 means the away kit of team 2: the number is 2 + 600 = 602 and the style is that
  // team's away style.
  Database.DatabaseTeams[custom].home_kit_style = kCopyAwayKitStyle + 2;
  Choose(custom, 1);
  EXPECT_EQ(settings().HomeKit, 602);
  EXPECT_EQ(settings().HomeKitDesign, Database.DatabaseTeams[2].away_kit_style);
}

TEST_F(KitChoice, KitsThatNameNothingAreRefused) {
  const int custom = kFirstCustomTeam;
  Database.DatabaseTeams[custom].home_kit_style = 5;
  CustomTeams.CustomKitDesigns[0][0] = 40;  // one past the designs
  // The choice runs in a child process that exits, so the test goes on afterwards; the report is
  // read back from the file the child left in the temporary folder.
  EXPECT_EXIT(Choose(custom, 1), ::testing::ExitedWithCode(1), "");
  std::string report;
  testkit::ReadFile(dir_ / "debug.txt", report);
  EXPECT_NE(report.find("Error-Rubbish Kits"), std::string::npos) << report;
  // Makes the home kit valid again, so the second refusal comes from the away kit. It is refused
  // although the home kit might have been enough.
  CustomTeams.CustomKitDesigns[0][0] = 0;
  Database.DatabaseTeams[custom].away_kit_style = kCopyAwayKitStyle + kDatabaseTeamIds;  // team 648
  EXPECT_EXIT(Choose(custom, 1), ::testing::ExitedWithCode(1), "");
}

// First there is no file at all, then one that is a single byte short; both must end the program
// before any record is used.
TEST_F(KitChoice, MissingOrShortClashFileIsRefused) {
  EXPECT_EXIT({
    testkit::ScopedCurrentDir here(dir_.path());
    ChooseMatchKits(0, 1);
  }, ::testing::ExitedWithCode(1), "");
  testkit::MakeFolders(dir_ / "GAMEDATA/TEAMS");
  testkit::WriteFile(dir_ / "GAMEDATA/TEAMS/CLASH.BIN", std::string(kClashFileBytes - 1, '\0'));
  EXPECT_EXIT({
    testkit::ScopedCurrentDir here(dir_.path());
    ChooseMatchKits(0, 1);
  }, ::testing::ExitedWithCode(1), "");
}

}  // namespace
