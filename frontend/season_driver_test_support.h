// A league season played in one process for the tests: the front end's
// screens run frame by frame as its loop runs them (UpdateFrontEndScreen),
// with the laid-out program folder's database, graphics and font, the
// pointer put and clicked where a person puts it; a match is not played on
// the pitch but its result is the one the computer gives it, so a season of
// 46 weeks takes a moment. Where VELTO3_TEST_FRAMES names a folder, Keep
// writes a picture of the screen showing there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "database/team_strength.h"
#include "frontend/front_end_match.h"
#include "frontend/front_end_screen_test_support.h"
#include "frontend/front_end_state.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/screens.h"
#include "host/crt/crt.h"
#include "management/season_management.h"
#include "match/match_state.h"
#include "records/season_news.h"

namespace season_driver {

// Where a person clicks.
struct Place {
  std::int32_t x, y;
};
inline constexpr Place kForwardArrow{150, 425}, kBackArrow{90, 425};
// The main menu's third button, the season select's first.
inline constexpr Place kLeagueSeasonButton{320, 200}, kLeagueSeasonChoice{320, 192};
// The carousel's right arrow at rest.
inline constexpr Place kCarouselRight{535, 130};
// List slot s of the team list (two columns of five).
inline Place TeamListSlot(int s) { return {s < 5 ? 150 : 400, 151 + 40 * (s % 5) + 20}; }

// Frames a sliding panel needs to come to rest.
inline constexpr int kSettleFrames = 24;

// The match the preview plays: the computer's result of the two teams, as
// if they had played it, no shoot-out.
inline void PlaySimulatedMatch() {
  FrontEndState.CompetitionUnderway = 1;
  SimulateMatchResult(FrontEndTeams.HomeTeam, FrontEndTeams.AwayTeam);
  Match.TeamScore[0] = static_cast<std::int16_t>(TeamStrength.SimulatedMatchState.goals[0]);
  Match.TeamScore[1] = static_cast<std::int16_t>(TeamStrength.SimulatedMatchState.goals[1]);
  Match.ShootOutScore[0] = Match.ShootOutScore[1] = 0;
}

class SeasonDriverTest : public front_end_screen::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    crt::srand(1998);
    FrontEndMatchHooks.PlayMatch = PlaySimulatedMatch;
    FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
    EnterMainMenuScreen();
  }
  void TearDown() override {
    FrontEndMatchHooks = {};
    Fixtures = {};
    Groups = {};
    LeagueSeason = {};
    SeasonManagement = {};
    SeasonNews = {};
    ScreenTest::TearDown();
  }

  // One frame of the front end with the pointer at p, pressed or not.
  void Frame(Place p, bool press = false) {
    Mouse(p.x, p.y, press);
    UpdateFrontEndScreen();
    ++FrontEndState.SpriteFrameCounter;
    ++frames_;
  }
  void Settle(Place p = {600, 30}) {
    for (int i = 0; i < kSettleFrames; ++i) Frame(p);
  }
  // The pointer comes to p (the icon bar sees it there), presses, lets go.
  void Click(Place p) {
    Frame(p);
    Frame(p, true);
    Frame(p);
  }
  void Forward() { Click(kForwardArrow); }
  void Back() { Click(kBackArrow); }
  std::int32_t Screen() const { return FrontEndState.CurrentScreen; }

  // From the main menu to the team list of `league`, the team in list slot
  // `slot` made human, to the first week's fixtures.
  void StartSeasonWith(std::int32_t league, int slot) {
    Settle();
    Click(kLeagueSeasonButton);
    ASSERT_EQ(Screen(), SCREEN_SEASON_SELECT);
    Settle();
    Click(kLeagueSeasonChoice);
    ASSERT_EQ(Screen(), SCREEN_SEASON_TEAM_SELECT);
    Settle();
    while (FrontEndTeams.SelectedLeague != league) Click(kCarouselRight);
    Click(TeamListSlot(slot));
    Forward();
    ASSERT_EQ(Screen(), SCREEN_SEASON_FIXTURES);
  }

  // One week from its fixtures to its table: the preview of each human
  // match played, the results, the table.
  void PlayWeek() {
    ASSERT_EQ(Screen(), SCREEN_SEASON_FIXTURES);
    Forward();
    for (int matches = 0; Screen() == SCREEN_MATCH_PREVIEW; ++matches) {
      ASSERT_LT(matches, kLeagueFixtureSlots * kTableLeagues);
      Forward();
    }
    ASSERT_EQ(Screen(), SCREEN_SEASON_RESULTS);
    Forward();
    ASSERT_EQ(Screen(), SCREEN_SEASON_TABLE);
  }

  // The screen showing drawn whole (one more frame, the pointer aside),
  // kept as `name` where the test frames go.
  void Keep(const std::string& name) {
    DrawSurroundings();
    Frame({600, 30});
    DrawPointer();
    WriteScreen(name);
    SetBlitTarget(screen_.data(), kFrontEndBufferPitch, 0, 0, kFrontEndWidth, kFrontEndHeight);
  }

  int frames_ = 0;
};

}  // namespace season_driver
