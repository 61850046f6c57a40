/*
 * Checks that match set-up turns database teams, line-ups and front-end choices into the right
 * settings and squad entries. A fixture fills the global tables with 40 made-up players and two
 * line-ups, a test changes the few fields it is about, and SetUpTeams runs the real
 * SetUpMatchTeams. The results are then read back from the current settings and from MatchSquads.
 * The tables are program globals that outlive the fixture, so a test relying on a field that SetUp
 * does not write must set it itself.
 */
#include "database/match_teams.h"

#include <gtest/gtest.h>

#include "database/database_test_support.h"
#include "database/team_names.h"
#include "host/crt/crt.h"
#include "records/line_ups.h"
#include "records/match_settings.h"
#include "records/option_tables.h"
#include "records/network_game.h"
#include "records/season_players.h"

namespace {

class MatchSetUp : public ::testing::Test {
 protected:
  void SetUp() override {
    database_test::WriteClashFile(dir_.path(), {});
    Database.DatabasePlayerCount = 40;
    for (int id = 0; id < 40; ++id) {
      DatabasePlayer& p = Database.DatabasePlayers[id];
      std::snprintf(p.display_name, sizeof p.display_name, "Player%d", id % 100);
      // Positions cycle through 0..12, so low player ids reach all the role groups that the first
      // test looks at.
      p.position = static_cast<std::uint8_t>(id % 13);
      for (int k = 0; k < 6; ++k) p.skills[k] = 120;
      p.height = 181;
      p.build = 77;
      p.head = 3;
      p.speech = 500u + static_cast<std::uint32_t>(id);
      p.traits = 0x14;
    }
    for (int side = 0; side < 2; ++side)
      for (int s = 0; s < 16; ++s) LineUps.LineUpTable[side][s] = static_cast<std::uint16_t>(20 * side + s);
    Database.DatabaseTeams[1].formation = 5;
  }
  void SetUpTeams(int home = 0, int away = 1) {
    // Stays in scope until the function returns, so the whole set-up runs under the directory
    // where SetUp wrote the clash file.
    testkit::ScopedCurrentDir here(dir_.path());
    SetUpMatchTeams(home, away);
  }
  MatchSettings& settings() { return CurrentFrontEndSettings(); }
  const MatchSquadEntry& entry(int i) { return MatchTeams.MatchSquads[i]; }
  testkit::TempDir dir_;
};

TEST_F(MatchSetUp, SquadOrderShirtNumbersAndPlayerFields) {
  SetUpTeams();
  for (int s = 0; s < 11; ++s) {
    EXPECT_EQ(entry(s).player, &Database.DatabasePlayers[s]);
    // SetUp chooses only the away formation. Rows 0 and 1 of the table are equal, so this holds
    // for a home formation of either 0 or 1.
    EXPECT_EQ(entry(s).shirt + 1, ShirtNumberTable[1][s]);
    EXPECT_EQ(entry(s).slot, s);
  }
  // Written out instead of read from the table, so an accidental edit of row 5 is caught.
  static const int kFormation5[11] = {1, 4, 6, 5, 3, 11, 8, 7, 2, 9, 10};
  for (int s = 0; s < 11; ++s) {
    EXPECT_EQ(entry(11 + s).shirt + 1, kFormation5[s]) << s;
    EXPECT_EQ(entry(11 + s).player, &Database.DatabasePlayers[20 + s]);
  }
  for (int side = 0; side < 2; ++side)
    for (int s = 0; s < 5; ++s) {
      const MatchSquadEntry& sub = entry(25 + 5 * side + s);
      EXPECT_EQ(sub.shirt + 1, 12 + s);
      EXPECT_EQ(sub.slot, 11 + s);
      EXPECT_EQ(sub.player, &Database.DatabasePlayers[20 * side + 11 + s]);
    }
  const MatchSquadEntry& e = entry(3);
  EXPECT_STREQ(e.name, "Player3");
  EXPECT_EQ(e.speech, 503u);
  EXPECT_EQ(e.height, 181u);
  EXPECT_EQ(e.build, 77u);
  EXPECT_EQ(e.traits, 0x14);
  EXPECT_EQ(e.role_group, 1u);
  EXPECT_EQ(entry(0).role_group, 0u);   // position 0
  EXPECT_EQ(entry(7).role_group, 2u);   // position 7
  // Entry 25 is the first home substitute, taken from line-up slot 11.
  EXPECT_EQ(entry(25).role_group, 3u);  // player 11, position 11
}

TEST_F(MatchSetUp, RefereeSetsAndRandomSetting) {
  // The last row makes the set wrap round to rows 0 and 1.
  settings().Referee = 12;
  SetUpTeams();
  EXPECT_EQ(entry(22).official, &RefereeTable[12]);
  EXPECT_EQ(entry(23).official, &RefereeTable[0]);
  EXPECT_EQ(entry(24).official, &RefereeTable[1]);
  EXPECT_EQ(settings().RefereeFoulRate, 50);
  EXPECT_EQ(settings().RefereeStrictness, 70);
  for (int k = 0; k < 3; ++k) {
    const MatchSquadEntry& official = entry(22 + k);
    // Compares addresses, not text: the entry must point at the table's own name.
    EXPECT_EQ(official.name, official.official->name);
    EXPECT_EQ(official.player, nullptr);
    EXPECT_EQ(official.speech, 0u);
    EXPECT_EQ(official.role_group, 1u);
    EXPECT_EQ(official.traits, 0);
    EXPECT_EQ(official.slot, 22 + k);
    for (std::uint8_t skill : official.skills) EXPECT_EQ(skill, 128);
    // The officials' heads in the table go no higher than 56, so the remapping leaves them as they
    // are.
    EXPECT_EQ(official.head, official.official->head);
    EXPECT_EQ(official.skin, HeadSkinTable[official.head]);
  }

  crt::srand(4321);
  const int expected = crt::rand() % 13;
  // Seeding again replays the draw made for the expected value. This works only while set-up takes
  // no other random number before it picks the referee.
  crt::srand(4321);
  settings().Referee = 200;
  SetUpTeams();
  EXPECT_EQ(settings().Referee, expected);
  EXPECT_EQ(entry(22).official, &RefereeTable[expected]);
}

TEST_F(MatchSetUp, UnfitPlayersAndTheEqualPlayersSwitch) {
  // Chosen to show rounding: 3 * 3 / 4 gives 2, 9 / 2 gives 4 and 1 / 2 gives 0.
  const std::uint8_t skills[6] = {201, 100, 3, 255, 9, 1};
  std::memcpy(Database.DatabasePlayers[4].skills, skills, 6);
  SeasonPlayers.SeasonPlayerStates[4].fitness_code = 2;
  SeasonPlayers.SeasonPlayerStates[5].fitness_code = -3;  // not positive: fit
  // The option and the host byte disagree in every case, so reading the wrong one of the two fails
  // the test.
  struct Case {
    bool network;
    std::int32_t option;
    std::uint8_t host_byte;
    std::uint8_t unfit[6];
    std::uint8_t fit[6];
  };
  const Case cases[] = {
      {false, 0, 1, {150, 75, 2, 127, 4, 0}, {120, 120, 120, 120, 120, 120}},
      {false, 1, 0, {100, 100, 80, 90, 70, 60}, {150, 150, 150, 150, 150, 180}},
      {true, 1, 0, {150, 75, 2, 127, 4, 0}, {120, 120, 120, 120, 120, 120}},  // the host's copy rules
      {true, 0, 1, {100, 100, 80, 90, 70, 60}, {150, 150, 150, 150, 150, 180}},
  };
  for (const Case& c : cases) {
    NetGame.NetworkGame = c.network;
    OptionTables.MatchOptions[MATCH_OPTION_EQUAL_PLAYERS].value = c.option;
    settings().NetEqualPlayers = c.host_byte;
    SetUpTeams();
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(entry(4).skills[k], c.unfit[k]) << c.network << c.option << " skill " << k;
      EXPECT_EQ(entry(5).skills[k], c.fit[k]) << c.network << c.option << " skill " << k;
    }
  }
}

TEST_F(MatchSetUp, HeadsAreBroughtIntoRange) {
  // Covers both edges: 63 is the last head kept, 64 the first one moved, 120 the last that lands
  // in range and 121 the first replaced by 52.
  const std::pair<std::uint8_t, std::uint32_t> cases[] = {{70, 14}, {125, 52}, {64, 8}, {63, 63}, {120, 64}, {121, 52}};
  for (const auto& [head, worn] : cases) {
    Database.DatabasePlayers[2].head = head;
    // Each set-up refills the entry from the database, so the remapping never works on an already
    // remapped head.
    SetUpTeams();
    EXPECT_EQ(entry(2).head, worn) << int(head);
    EXPECT_EQ(entry(2).skin, HeadSkinTable[worn]) << int(head);
  }
  EXPECT_EQ(RemapHead(125), 52u);
  EXPECT_EQ(HeadSkinTable[52], 0u);
}

TEST_F(MatchSetUp, TeamFieldsStadiumAndFlags) {
  DatabaseTeam& home = Database.DatabaseTeams[0];
  home.marking = 1;
  home.tactic_switch = 1;
  home.tactic_choice = 2;
  // As a signed byte this is 200 - 256 = -56.
  home.flag = 200;  // sign-extended like the other bytes
  Database.DatabaseTeams[1].tactic_choice = 1;
  FrontEndMatch.MatchStadium = 45;
  SetUpTeams();
  EXPECT_EQ(FrontEndMatch.MatchStadium, 30u);
  EXPECT_EQ(settings().Stadium, 30);
  EXPECT_EQ(settings().HomeManMarking, 1);
  EXPECT_EQ(settings().TacticSwitch[0], 1);
  EXPECT_EQ(settings().TacticChoice[0], -1);
  EXPECT_EQ(settings().TacticChoice[1], 1);
  EXPECT_EQ(settings().AwayFormation, 5);
  EXPECT_EQ(settings().HomeFlag, -56);
  EXPECT_EQ(settings().AwayTeamRecord, 1);
  EXPECT_EQ(settings().HomeTeamName, 0u);
  EXPECT_EQ(settings().AwayShortName, 1u);
  // The name field is an index, so it is followed into the name table to reach the text.
  EXPECT_STREQ(TeamNames.TeamLongNames[settings().HomeTeamName], kDatabaseTeamNames[0].long_name);
  for (const MatchSquadEntry& e : MatchTeams.MatchSquads)
    for (std::uint8_t b : e.match_bytes) EXPECT_EQ(b, 0);

  // The highest number accepted, which must pass unchanged.
  FrontEndMatch.MatchStadium = 30;
  SetUpTeams();
  EXPECT_EQ(settings().Stadium, 30);
}

TEST_F(MatchSetUp, TacticsOutOfRangeAreRefused) {
  Database.DatabaseTeams[1].formation = 12;
  // The death test runs the call in a child process, so the exit does not end the test run.
  EXPECT_EXIT(SetUpTeams(), ::testing::ExitedWithCode(1), "");
  // Made valid again so that only the tactic choice can cause the second exit.
  Database.DatabaseTeams[1].formation = 0;
  Database.DatabaseTeams[0].tactic_choice = 3;
  EXPECT_EXIT(SetUpTeams(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
