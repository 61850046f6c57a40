#include "frontend/front_end_match.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "database/match_teams.h"
#include "database/team_names.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_state.h"
#include "frontend/screen_ids.h"
#include "frontend/settings_file.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/crt/crt.h"
#include "host/win32/win32.h"
#include "host/testkit/testkit.h"
#include "match/database_match_test_support.h"
#include "match/match_state.h"
#include "platform/display_stand_in_test_support.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "records/option_tables.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "scene/mad_archives.h"
#include "session/loading_picture.h"
#include "session/match_resources.h"
#include "session/match_session.h"

namespace {

// Writes straight into the global table, with no range check on the option. The value takes effect
// only when FillMatchSettings next runs.
void SetOption(int option, std::int32_t value) {
  OptionTables.MatchOptions[static_cast<std::size_t>(option)].value = value;
}

class MatchSettingsFillTest : public ::testing::Test {
 protected:
  // These blocks are process-wide, so what an earlier test left would leak into the next fill.
  // Default-built blocks also bring back the options' defaults, on which the skill test relies.
  void SetUp() override {
    FrontEndMatch = FrontEndMatchBlock{};
    OptionTables = OptionTablesBlock{};
    FrontEndState = FrontEndStateBlock{};
    FrontEndTeams = FrontEndTeamsBlock{};
    FrontEndMatchState = FrontEndMatchStateBlock{};
    SettingsLevels = SettingsLevelsBlock{};
    NetGame = NetGameBlock{};
  }
  static MatchSettings& Settings() { return CurrentFrontEndSettings(); }
};

// The expected words can be read bit by bit. In a friendly, 0x200 is option 6, while option 13
// gives 0x04 at 0, 0x84 at 1 and nothing at 2: 0x1000 + 0x200 + 0x84 + 1 = 0x1285. Leagues ignore
// both options and keep 0x0001.
TEST_F(MatchSettingsFillTest, TheMatchsKindFollowsTheGameTypeAndOptionsSixAndThirteen) {
  struct Case {
    std::int32_t game_type;
    std::int32_t shoot_out, extra_time;  // options 6 and 13
    std::int32_t practice, legs, leg;
    std::uint16_t flags;
    // Whether the first-leg goals survive the fill. The knockout types keep them, even in a first
    // leg or a single match, as does a type the fill doesn't know; the other types here set them
    // to 0.
    bool first_leg_kept;
  };
  // In a knockout the legs decide, not the options. A single match gets 0x0205 although option 6
  // is 0 and option 13 is 2. Of two legs, the first gets a plain 0x0001, and the second gets
  // 0x2205, where 0x2000 marks it as the return.
  const Case cases[] = {
      {GAME_FRIENDLY, 0, 0, 0, 1, 0, 0x1005, false},
      {GAME_FRIENDLY, 1, 0, 0, 1, 0, 0x1205, false},
      {GAME_FRIENDLY, 1, 1, 0, 1, 0, 0x1285, false},
      {GAME_FRIENDLY, 0, 2, 0, 1, 0, 0x1001, false},
      {GAME_QUICK_MATCH, 1, 2, 0, 1, 0, 0x1201, false},
      {GAME_LEAGUE_SEASON, 1, 1, 0, 1, 0, 0x0001, false},
      {GAME_MINI_LEAGUE, 1, 1, 0, 1, 0, 0x0001, false},
      {GAME_CUSTOM_SEASON, 1, 1, 0, 1, 0, 0x0001, false},
      {GAME_CUSTOM_LEAGUE_STAGE, 1, 1, 0, 1, 0, 0x0001, false},
      {GAME_PRACTICE, 1, 1, 0, 1, 0, 0x0008, false},
      {GAME_PRACTICE, 1, 1, 1, 1, 0, 0x0018, false},
      {GAME_PRACTICE, 1, 1, 2, 1, 0, 0x000A, false},
      {GAME_KNOCKOUT_CUP, 0, 2, 0, 1, 0, 0x0205, true},
      {GAME_KNOCKOUT_CUP, 0, 2, 0, 2, 0, 0x0001, true},
      {GAME_CUSTOM_KNOCKOUT_STAGE, 0, 2, 0, 2, 1, 0x2205, true},
      {GAME_NONE, 1, 1, 0, 1, 0, 0x0777, true},  // left as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.game_type << ", options " << c.shoot_out << " "
                                    << c.extra_time << ", practice " << c.practice << ", leg "
                                    << c.leg << " of " << c.legs);
    FrontEndState.CurrentGameType = c.game_type;
    SetOption(MATCH_OPTION_SHOOT_OUT, c.shoot_out);
    SetOption(MATCH_OPTION_EXTRA_TIME, c.extra_time);
    FrontEndMatchState.PracticeType = c.practice;
    FrontEndMatchState.KnockoutLegs = c.legs;
    FrontEndMatchState.CurrentLeg = c.leg;
    // Stale bits and goals are planted before each fill, so a fill that merely added its bits to
    // the old word would fail. Only GAME_NONE may leave 0x0777 standing.
    Settings().MatchFlags = 0x0777;
    Settings().FirstLegHomeGoals = 2;
    Settings().FirstLegAwayGoals = 3;
    FillMatchSettings();
    EXPECT_EQ(Settings().MatchFlags, c.flags);
    EXPECT_EQ(Settings().FirstLegHomeGoals, c.first_leg_kept ? 2 : 0);
    EXPECT_EQ(Settings().FirstLegAwayGoals, c.first_leg_kept ? 3 : 0);
  }
}

// In a network game the two bytes already in the record replace options 6 and 13. A NetShootout of
// 1 adds 0x200. NetExtraTime works the other way round: 0 adds 0x84 and 1 adds nothing, so {0, 0}
// gives 0x1085 and {1, 1} gives 0x1201.
TEST_F(MatchSettingsFillTest, ANetworkMatchIsAFriendlyWithTheHostsOptions) {
  struct Case {
    std::uint8_t shoot_out, extra_time;
    std::uint16_t flags;
  };
  const Case cases[] = {{0, 1, 0x1001}, {1, 1, 0x1201}, {0, 0, 0x1085}, {1, 0, 0x1285}};
  NetGame.NetworkGame = 1;
  // Option value 4 would mean 20 minutes, so a length still at 7 after the fill shows that the
  // local option was not used.
  SetOption(MATCH_OPTION_LENGTH, 4);
  for (const Case& c : cases) {
    // Set again in each round because the fill itself overwrites the type with GAME_FRIENDLY.
    FrontEndState.CurrentGameType = GAME_LEAGUE_SEASON;
    Settings().NetShootout = c.shoot_out;
    Settings().NetExtraTime = c.extra_time;
    Settings().MatchLength = 7;
    Settings().Referee = 9;
    FillMatchSettings();
    EXPECT_EQ(FrontEndState.CurrentGameType, GAME_FRIENDLY);
    EXPECT_EQ(Settings().MatchFlags, c.flags);
    EXPECT_EQ(Settings().MatchLength, 7) << "the host's options stand";
    EXPECT_EQ(Settings().Referee, 9);
  }
}

TEST_F(MatchSettingsFillTest, TheOptionsGiveTheLengthTheRefereeAndTheSwitches) {
  const std::uint16_t minutes[5] = {3, 5, 10, 15, 20};
  for (std::int32_t v = 0; v < 5; ++v) {
    SetOption(MATCH_OPTION_LENGTH, v);
    FillMatchSettings();
    EXPECT_EQ(Settings().MatchLength, minutes[v]) << "option 12 at " << v;
  }
  // Choices 1 to 12 name referees 0 to 11, one lower than the option, because 0 is taken by the
  // random choice.
  for (std::int32_t v = 1; v <= 12; ++v) {
    SetOption(MATCH_OPTION_REFEREE, v);
    FillMatchSettings();
    EXPECT_EQ(Settings().Referee, v - 1) << "referee option " << v;
  }
  // Option 0 draws one of the 13 referees, then the spare byte, from the
  // standard generator.
  SetOption(MATCH_OPTION_REFEREE, 0);
  // The generator is seeded twice with the same number: first to work out the expected draws, then
  // to let the fill repeat them. The order matters, referee first and spare byte second; another
  // draw before or between them in FillMatchSettings would shift both results.
  crt::srand(77);
  const int referee = crt::rand() % 13, spare = crt::rand() % 5;
  crt::srand(77);
  FillMatchSettings();
  EXPECT_EQ(Settings().Referee, referee);
  EXPECT_EQ(Settings().RandomByte, spare);

  // Each option is paired with the byte offset of its field, so one loop can check fields that
  // have different names. This works only while each field is a single byte.
  const int switches[][2] = {{MATCH_OPTION_FOULS, offsetof(MatchSettings, MatchOption0)},
                             {MATCH_OPTION_INCIDENTS, offsetof(MatchSettings, MatchOption1)},
                             {MATCH_OPTION_BOOKINGS, offsetof(MatchSettings, OptionBookings)},
                             {MATCH_OPTION_AUTO_REPLAYS, offsetof(MatchSettings, OptionAutoReplays)},
                             {MATCH_OPTION_SUBSTITUTIONS, offsetof(MatchSettings, OptionSubstitutions)},
                             {MATCH_OPTION_OFFSIDE, offsetof(MatchSettings, OptionOffside)},
                             {MATCH_OPTION_PLAYER_MARKER, offsetof(MatchSettings, MatchOption8)},
                             {MATCH_OPTION_CLOSE_UPS, offsetof(MatchSettings, OptionCloseUps)},
                             {MATCH_OPTION_RADAR, offsetof(MatchSettings, MatchOption10)},
                             {MATCH_OPTION_WIND, offsetof(MatchSettings, MatchOption16)}};
  for (const auto& [option, offset] : switches) {
    // Both values are tried, so a field that is stuck at either one, or fed by the wrong option,
    // is caught.
    for (const std::int32_t value : {0, 1}) {
      SetOption(option, value);
      FillMatchSettings();
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&Settings());
      EXPECT_EQ(bytes[offset], value) << "option " << option << " at byte " << offset;
    }
  }
  // Wind is more than a switch: 3 must arrive whole, not reduced to 1.
  SetOption(MATCH_OPTION_WIND, 3);
  FrontEndTeams.MatchWeatherChoice = 7;
  SettingsLevels = {10, 20, 30, 40, 0};
  // Non-zero values are planted so that the zeros expected below prove the fill clears these two
  // words.
  Settings().RefereeFoulRate = Settings().RefereeStrictness = 99;
  FillMatchSettings();
  EXPECT_EQ(Settings().MatchOption16, 3);
  EXPECT_EQ(Settings().Weather, 7);
  EXPECT_EQ(Settings().WeatherChoice, 7);
  EXPECT_EQ(Settings().FromFrontEnd, 1);
  EXPECT_EQ(Settings().RefereeFoulRate, 0) << "the team set-up fills the referee's words";
  EXPECT_EQ(Settings().RefereeStrictness, 0);
  EXPECT_EQ(Settings().CrowdVolume, 10);
  EXPECT_EQ(Settings().EffectsVolume, 20);
  EXPECT_EQ(Settings().CommentaryVolume, 30);
  EXPECT_EQ(Settings().MusicVolume, 40);
}

// A controlled side is written as 1 in a friendly and as 2 in the other types tried here, and a
// side without control stays 0. A quick match counts among the others, although its flags carry
// the same 0x1000 as a friendly's.
TEST_F(MatchSettingsFillTest, AHumanSideIsTwoOutsideAFriendly) {
  struct Case {
    std::int32_t game_type, home, away;
    std::uint16_t home_side, away_side;
  };
  const Case cases[] = {{GAME_FRIENDLY, 1, 0, 1, 0},      {GAME_FRIENDLY, 1, 1, 1, 1},
                        {GAME_QUICK_MATCH, 1, 1, 2, 2},   {GAME_LEAGUE_SEASON, 0, 1, 0, 2},
                        {GAME_KNOCKOUT_CUP, 1, 0, 2, 0}, {GAME_NONE, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    FrontEndState.CurrentGameType = c.game_type;
    FrontEndTeams.HomeControl = c.home;
    FrontEndTeams.AwayControl = c.away;
    FillMatchSettings();
    EXPECT_EQ(Settings().HomeSide, c.home_side) << "type " << c.game_type;
    EXPECT_EQ(Settings().AwaySide, c.away_side) << "type " << c.game_type;
  }
}

// The low bits of each word hold the group's level and the bits from 0x8 upward its switched-on
// rows. Group 3 at level 3 with four rows on gives 3 | 0x8 | 0x200 | 0x400 | 0x800.
TEST_F(MatchSettingsFillTest, EachSkillGroupIsPackedIntoItsWord) {
  // The defaults: group 0's level 1 with rows 1, 3, 5 and 6 on (row 10 is
  // never packed).
  FillMatchSettings();
  EXPECT_EQ(Settings().SkillMasks[0], 1 | 0x20 | 0x80 | 0x10 | 0x100);
  EXPECT_EQ(Settings().SkillMasks[1], 1 | 0x8 | 0x10 | 0x100 | 0x200 | 0x400);
  EXPECT_EQ(Settings().SkillMasks[2], 2 | 0x8 | 0x100 | 0x200 | 0x400 | 0x800);
  EXPECT_EQ(Settings().SkillMasks[3], 3 | 0x8 | 0x200 | 0x400 | 0x800);
  // A group takes 11 entries, its level and then ten rows, so group 2 starts at 2 * 11 = 22. With
  // every row on and the level at 0 the word is 0xFF8, bits 3 to 11: nine bits for rows 1 to 9,
  // and none for row 10.
  for (int row = 1; row <= 10; ++row) OptionTables.SkillOptions[static_cast<std::size_t>(22 + row)].value = 1;
  OptionTables.SkillOptions[22].value = 0;
  EXPECT_EQ(PackSkillMask(2), 0xFF8);
}

// Pins the record's memory layout. Moving, resizing or reordering a field breaks it even where the
// code still compiles.
TEST(MatchSettingsImage, TheFieldsLieAtTheirBytes) {
  MatchSettings s;
  s.CrowdVolume = 0x01020304;
  s.MusicVolume = 130;
  s.HomeTeamRecord = 0x1122;
  s.AwayKit = -2;
  s.RefereeKit = 2;
  s.AwaySide = 2;
  // Setting an element beyond the first, here and in the other arrays, checks the element size as
  // well as where the array starts.
  s.TacticChoice[1] = -1;
  s.AwayManMarking = 1;
  s.HomeFormation = 11;
  s.MatchFlags = 0x2205;
  s.RefereeFoulRate = 0x3344;
  s.ControlOptions[7] = 0x0800;
  s.SkillMasks[3] = 0x0FF8;
  s.SceneFlags = 0x04000000;
  s.Stadium = 30;
  s.Weather = 9;
  s.NetCopiedWord = 0xA1B2C3D4;
  s.MatchOption0 = 0x76;
  s.Referee = 12;
  s.NetShootout = 1;
  s.PerMatchSpare[1] = 0x89;
  s.FirstLegAwayGoals = 4;
  s.AwayTeamName = 647;
  s.HomeShortName = 0x01020304;
  s.AwayKitDesign = 0x7788;
  s.AwayFlag = -56;
  s.NetEqualPlayers = 1;
  // The length is passed explicitly because the record is full of zero bytes, at the first of
  // which a plain C string would end.
  const std::string bytes(reinterpret_cast<const char*>(&s), sizeof s);
  struct Expect {
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  // Values are listed low byte first, with negative ones in two's complement: -2 becomes FE FF,
  // 647 (0x287) becomes 87 02, and -56 becomes C8 FF.
  const Expect expected[] = {
      {0x00, {0x04, 0x03, 0x02, 0x01}}, {0x0C, {130, 0, 0, 0}}, {0x10, {0x22, 0x11}},
      {0x16, {0xFE, 0xFF}},             {0x1C, {2, 0}},         {0x20, {2, 0}},
      {0x28, {0xFF, 0xFF}},             {0x2C, {1, 0}},         {0x32, {11, 0}},
      {0x36, {0x05, 0x22}},             {0x3A, {0x44, 0x33}},   {0x4C, {0x00, 0x08}},
      {0x64, {0xF8, 0x0F}},             {0x68, {0, 0, 0, 4}},   {0x6C, {30}},
      {0x6E, {9}},                      {0x70, {0xD4, 0xC3, 0xB2, 0xA1}},
      {0x76, {0x76}},                   {0x7E, {12}},           {0x81, {1}},
      {0x89, {0x89}},                   {0x8D, {4}},            {0x94, {0x87, 0x02, 0, 0}},
      {0x98, {4, 3, 2, 1}},             {0xA2, {0x88, 0x77}},   {0xA6, {0xC8, 0xFF}},
      {0xA8, {1}},
  };
  // Bytes not listed are expected to be 0, so a value that spills into a neighbouring field is
  // caught, and so is a field whose default isn't zero.
  std::vector<std::uint8_t> image(sizeof s, 0);
  for (const Expect& e : expected)
    for (std::size_t i = 0; i < e.bytes.size(); ++i) image[e.offset + i] = e.bytes[i];
  for (std::size_t i = 0; i < image.size(); ++i)
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[i]), image[i]) << "byte 0x" << std::hex << i;
  EXPECT_EQ(sizeof s, 172u);
}

TEST(ResultScreen, AScoreIsDrawnInOneTwoOrThreeBigDigits) {
  struct Case {
    std::int32_t goals;
    int side;
    std::vector<std::pair<std::int32_t, std::int32_t>> digits;  // x, digit
  };
  // The positions depend on the number of digits as well as the side, and one side isn't a fixed
  // shift of the other: a lone digit moves by 270 from side 0 to side 1, a pair by 265.
  const Case cases[] = {
      {0, 0, {{150, 0}}},
      {7, 1, {{420, 7}}},
      {10, 0, {{125, 1}, {190, 0}}},
      {10, 1, {{390, 1}, {455, 0}}},
      {100, 0, {{90, 1}, {150, 0}, {220, 0}}},
      {123, 1, {{350, 1}, {420, 2}, {480, 3}}},
      {254, 0, {{90, 2}, {150, 5}, {220, 4}}},  // its own hundreds, not a 1
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::int32_t, std::int32_t>> drawn;
    for (const ScoreDigit& d : ScoreDigits(c.goals, c.side)) drawn.emplace_back(d.x, d.digit);
    EXPECT_EQ(drawn, c.digits) << c.goals << " goals, side " << c.side;
  }
}

class ResultLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Match = MatchGlobalsBlock{};
    MatchTeams = MatchSquadBlock{};
    FrontEndMatch = FrontEndMatchBlock{};
    FrontEndTeams.HomeTeam = 0;
    FrontEndTeams.AwayTeam = 1;
    // The strings belong to the fixture so that the pointers from c_str() stay good for the whole
    // test. Changing a name later could leave its squad entry pointing at freed text.
    for (int e = 0; e < kMatchSquadEntries; ++e) {
      names_[e] = "P" + std::to_string(e);
      MatchTeams.MatchSquads[e].name = names_[e].c_str();
    }
    TeamNames.TeamLongNames[0] = "HOME";
    TeamNames.TeamLongNames[1] = "AWAY";
  }
  // Squad entries are spread over two tables: the low ones index the player rows directly, the
  // rest the bench rows, counted from the first substitute. Tests can therefore use one squad
  // number for either kind.
  static PlayerMatchStatsRow& Row(int entry) {
    return entry < kPlayerStatsRows ? Match.PlayerMatchStats[entry]
                                    : Match.BenchMatchStats[entry - kFirstSubstituteEntry];
  }
  std::string names_[kMatchSquadEntries];
};

// A side's own scorers come first, by goals, then the opponents' own goals, again by count: P30
// with 3 stands before P12 with 1. A count is printed only above 1, and equal counts keep squad
// order, so P0 precedes P26.
TEST_F(ResultLinesTest, ScorersComeByGoalsThenTheOtherSidesOwnGoalsInTheLinesLeft) {
  Row(3).goals = 2;
  Row(0).goals = 1;
  Row(26).goals = 1;  // a home substitute
  Row(12).own_goals = 1;
  Row(30).own_goals = 3;  // an away substitute
  Row(14).goals = 1;
  Row(5).own_goals = 1;
  EXPECT_EQ(ScorerLines(0), (std::vector<std::string>{"P3 2", "P0", "P26", "P30 3 (OG)", "P12 (OG)"}));
  EXPECT_EQ(ScorerLines(1), (std::vector<std::string>{"P14", "P5 (OG)"}));

  // Six scorers: the five with most goals, equal counts in squad order, and
  // no room left for own goals.
  for (int e : {1, 2, 4, 6}) Row(e).goals = 1;
  // Goals for 1, 2, 4 and 6 join those of 3, 0 and 26, which makes seven scorers for five lines.
  // P3 leads with 2; the rest are level and go by squad number, so P6 and the substitute P26 drop
  // out along with both own goals.
  EXPECT_EQ(ScorerLines(0), (std::vector<std::string>{"P3 2", "P0", "P1", "P2", "P4"}));
  EXPECT_TRUE(ScorerLines(1).size() == 2);
}

TEST_F(ResultLinesTest, ASecondLegTellsTheAggregateAndAShootOutThePenalties) {
  struct Case {
    std::uint16_t flags;
    std::uint8_t first_home, first_away;
    std::int16_t home, away, shots_home, shots_away;
    const char* line;
  };
  // First-leg goals are added to the side with the same label in this match: 1-0 and 2-1 make 3-1.
  // The winner's figure is printed first, so 2 against 4 reads AWAY WIN 4-2. Home must be strictly
  // ahead to be named, hence a level score goes to the away side, in penalties too.
  const Case cases[] = {
      {MATCH_FULL, 0, 0, 2, 1, 0, 0, ""},
      {0x2205, 1, 0, 2, 1, 0, 0, "HOME WIN 3-1 ON AGGREGATE"},
      {0x2205, 0, 3, 2, 1, 0, 0, "AWAY WIN 4-2 ON AGGREGATE"},
      {0x2205, 1, 1, 1, 1, 0, 0, "AWAY WIN 2-2 ON AGGREGATE"},  // level: the away side
      {0x2205, 1, 1, 1, 1, 5, 4, "HOME WIN 5-4 ON PENALTIES"},  // the penalties alone
      {0x1205, 0, 0, 0, 0, 3, 3, "AWAY WIN 3-3 ON PENALTIES"},
      {0x1205, 0, 0, 0, 0, 2, 4, "AWAY WIN 4-2 ON PENALTIES"},
  };
  for (const Case& c : cases) {
    MatchSettings& s = CurrentFrontEndSettings();
    s.MatchFlags = c.flags;
    s.FirstLegHomeGoals = c.first_home;
    s.FirstLegAwayGoals = c.first_away;
    Match.TeamScore[0] = c.home;
    Match.TeamScore[1] = c.away;
    Match.ShootOutScore[0] = c.shots_home;
    Match.ShootOutScore[1] = c.shots_away;
    EXPECT_EQ(DecisionLine(), c.line);
  }
}

// The darkened area runs from column 46 to 601 and from row 16 to 455, both ends included. The
// checks sit on its corners and one pixel outside each edge.
TEST(DarkenScreenQuarter, QuartersEachChannelInsideItsRectangleOnly) {
  for (const bool is_565 : {true, false}) {
    FrontEndState = FrontEndStateBlock{};
    FrontEndState.FrontEndPixel565 = is_565 ? 1 : 0;
    std::vector<std::uint16_t> buffer(640 * 480, 0xFFFF);
    FrontEndState.FrontEndDrawBuffer = buffer.data();
    DarkenScreenQuarter();
    // Each channel is divided by four on its own. From white, 565 gives 7, 15, 7, packed as 0x3800
    // + 0x1E0 + 7 = 0x39E7; 555 gives 7, 7, 7, packed as 0x1C00 + 0xE0 + 7 = 0x1CE7.
    const std::uint16_t quarter = is_565 ? 0x39E7 : 0x1CE7;  // 7, 15 (or 7), 7 of 31, 63 (31), 31
    auto at = [&](int x, int y) { return buffer[static_cast<std::size_t>(y * 640 + x)]; };
    EXPECT_EQ(at(46, 16), quarter);
    EXPECT_EQ(at(601, 455), quarter);
    EXPECT_EQ(at(300, 200), quarter);
    EXPECT_EQ(at(45, 200), 0xFFFF);
    EXPECT_EQ(at(602, 200), 0xFFFF);
    EXPECT_EQ(at(300, 15), 0xFFFF);
    EXPECT_EQ(at(300, 456), 0xFFFF);
  }
  // The reset also drops the pointer to the last round's buffer, which was freed when the loop
  // body ended.
  FrontEndState = FrontEndStateBlock{};
  DarkenScreenQuarter();  // no buffer: nothing
}

// The loading picture the match found when it bound its renderer.
std::size_t loading_picture_at_bind = 0;

// Stands in for the software driver's select function. The clear slot is replaced after swSelect,
// so that whatever swSelect puts there cannot win; the first buffer clear then sets the end code,
// and the match stops once loaded.
std::int32_t EndAtTheLoadsEnd(std::int32_t device) {
  swSelect(device);
  // Only a bind made during a match is recorded. The front end binds again afterwards through this
  // same function and would otherwise overwrite the size.
  if (MatchSetup.MatchInProgress) loading_picture_at_bind = LoadingPictures.LoadingPicture.size();
  Renderer.hwfpBufferClear = [] { MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE; };
  return 1;
}
// The match's bind fails; the front end's own, after it, succeeds.
int binds_to_fail = 0;
// Uses up one planned failure per call, returning 0 without touching the renderer; at 0 it behaves
// as EndAtTheLoadsEnd.
std::int32_t FailTheFirstBind(std::int32_t device) {
  if (binds_to_fail > 0) {
    --binds_to_fail;
    return 0;
  }
  return EndAtTheLoadsEnd(device);
}

// The front end as the start-up leaves it: its renderer open on the
// display's window, the database and the archives. In this process the
// match ends with its load.
class PlayFrontEndMatchTest : public ::testing::Test {
 protected:
  // The order counts: the driver's row is saved before its select function is replaced, and the
  // replacement is in place before a renderer is enumerated and selected. EXPECT is used because
  // googletest's ASSERT macros return from the function, which a constructor doesn't allow.
  PlayFrontEndMatchTest()
      : match_(testkit::GameDir()), saved_row_(RendererDriverTable[kSoftwareDriverRow]) {
    host::ActiveBackend();
    host::clock::SetVirtual(true);
    host::clock::Reset();
    OpenMadArchives();
    EXPECT_TRUE(ResetDisplayStandIn());
    ListDisplayDevices();
    ExWindow.ExModeChangeActive = 0;
    RendererDriverTable[kSoftwareDriverRow].Select = EndAtTheLoadsEnd;
    RendererDescriptor* descriptors = nullptr;
    std::int32_t count = 0;
    EXPECT_TRUE(EnumerateRenderers(&descriptors, &count));
    EXPECT_TRUE(SelectRenderer(&descriptors[0]));
    EXPECT_TRUE(Renderer.hwfpInitialise());
    EXPECT_TRUE(Renderer.hwfpOpen(640, 480, 16));
    FrontEndTeams.HomeTeam = 0;
    FrontEndTeams.AwayTeam = 1;
    FrontEndTeams.HomeControl = 1;
    FrontEndState.CurrentGameType = GAME_FRIENDLY;
  }
  // The body runs before the members are destroyed, so the database match outlives this clean-up.
  // The saved row and the unbound slots are put back because both are global and a later test
  // would otherwise call the replaced functions.
  ~PlayFrontEndMatchTest() override {
    ExReleaseSurfaces();
    ExReleaseObjects();
    ExFreeDisplayDevices();
    RendererDriverTable[kSoftwareDriverRow] = saved_row_;
    Renderer = kUnboundRendererSlots;
    RendererSelection.ActiveRendererDescriptor = nullptr;
    FreeMatchResources();
    CloseMadArchives();
    MatchSetup = MatchSetupBlock{};
  }
  DatabaseMatch match_;
  RendererDriver saved_row_;
};

TEST_F(PlayFrontEndMatchTest, AFriendlyIsPlayedBetweenItsScreensAndTheFrontEndComesBack) {
  SetOption(MATCH_OPTION_LENGTH, 2);
  // The mode list: every mode of the software renderer; the second is chosen.
  const RendererDescriptor& software = RendererSelection.descriptors[0];
  // Index 1 is chosen below, so there must be at least two modes; with one, it would already be
  // past the list.
  ASSERT_GE(software.mode_count, 2);
  FrontEndDrawing.RendererModeCount = software.mode_count;
  for (std::int32_t m = 0; m < software.mode_count; ++m) {
    FrontEndDrawing.RendererModeList[m].DescriptorIndex = 0;
    FrontEndDrawing.RendererModeList[m].ModeIndex = m;
  }
  SettingsLevels.RendererModeIndex = 1;
  PlayFrontEndMatch();
  EXPECT_EQ(MatchSetup.MatchRendererMode, 1) << "the list's entry";
  EXPECT_EQ(RendererSelection.ActiveModeIndex, 1) << "the match opened it";
  EXPECT_EQ(SettingsLevels.RendererModeIndex, 1) << "and the index stays on it";
  // The count is one past the last valid index. Both the mode used and the stored index must fall
  // back to 0, so that the setting agrees with what was opened.
  SettingsLevels.RendererModeIndex = software.mode_count;  // past the list
  PlayFrontEndMatch();
  EXPECT_EQ(MatchSetup.MatchRendererMode, 0) << "the first entry";
  EXPECT_EQ(SettingsLevels.RendererModeIndex, 0) << "which the index now names";
  // From here on the checks describe the second match. Length option 2 gives 10 minutes, and flags
  // of 0x1205 mean a friendly with the shoot-out on and option 13 at 0.
  const MatchSettings& s = CurrentFrontEndSettings();
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE) << "the match was played";
  EXPECT_EQ(s.MatchLength, 10);
  EXPECT_EQ(s.HomeSide, 1);
  EXPECT_EQ(s.MatchFlags, 0x1205);
  EXPECT_EQ(s.HomeTeamName, 0u);
  EXPECT_EQ(s.AwayTeamName, 1u);
  EXPECT_EQ(FrontEndState.CompetitionUnderway, 1);
  EXPECT_EQ(MatchRendererOk(), 1);
  EXPECT_EQ(loading_picture_at_bind, 640u * 480u) << "the pre-match screen is the loading picture";
  EXPECT_EQ(MatchSetup.MatchRendererDescriptor, &RendererSelection.descriptors[0]);
  EXPECT_EQ(RendererSelection.ActiveRendererDescriptor, &RendererSelection.descriptors[0])
      << "the front end's renderer again";
  // ShowCursor keeps a counter, and the pointer is visible only at 0 or above, so a match that hid
  // it must have undone that.
  EXPECT_GE(win32::testing::CursorShowCount(), 0);
}

// Times three runs on the virtual clock and compares them, since the result screen's five seconds
// can only be seen as the difference between a run that shows it and one that doesn't.
TEST_F(PlayFrontEndMatchTest, OnlyAMatchPlayedOutsideTheAttractShowsItsResultForFiveSeconds) {
  struct Case {
    const char* why;
    bool attract, fail_bind;
  };
  const Case cases[] = {{"a friendly", false, false},
                        {"the attract match", true, false},
                        {"a renderer that failed", false, true}};
  std::uint32_t took[3] = {};
  for (int i = 0; i < 3; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.why);
    FrontEndState.AttractMatchActive = c.attract ? 1 : 0;
    // Starts away from 0; otherwise the check after a failed bind would hold even if nothing had
    // reset the index.
    SettingsLevels.RendererModeIndex = 2;
    // One failure is enough: it hits the match's own bind, and the front end's bind after it then
    // succeeds, which the descriptor check at the end of the round confirms.
    binds_to_fail = c.fail_bind ? 1 : 0;
    RendererDriverTable[kSoftwareDriverRow].Select = FailTheFirstBind;
    const std::uint32_t start = host::clock::Now();
    PlayFrontEndMatch();
    took[i] = host::clock::Now() - start;
    EXPECT_EQ(MatchRendererOk(), c.fail_bind ? 0 : 1);
    if (c.fail_bind) {
      EXPECT_EQ(SettingsLevels.RendererModeIndex, 0) << "back to the first mode";
    }
    EXPECT_EQ(RendererSelection.ActiveRendererDescriptor, &RendererSelection.descriptors[0]);
  }
  // The constant is added to the shorter run instead of subtracting the two times, because the
  // values are unsigned and a negative difference would wrap to a huge number and pass.
  EXPECT_GE(took[0], took[1] + kResultScreenMs) << "the result screen's five seconds";
  EXPECT_LE(took[2] + kResultScreenMs, took[0]);
}

}  // namespace
