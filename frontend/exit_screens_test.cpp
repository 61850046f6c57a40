/*
 * Drives the exit screens by placing or clicking the pointer, calling the screen and checking
 * pixels and shared state. The fixture swaps the exit hook for a counter, so a yes can be tested
 * without ending the test process; one test puts the default hook back and expects the process to
 * exit. Planted values show which fields a screen rewrites and which it leaves.
 */
#include "frontend/exit_screens.h"

#include <gtest/gtest.h>

#include "database/database.h"
#include "frontend/screens.h"
#include "frontend/screens_test_support.h"
#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "render/sprite_text.h"

namespace {

using screens_test::SpriteColour;
using G = FrontEndGraphicsBlock;

// Kept outside the fixture because the hook is a plain function pointer, which can't carry an
// object.
int exit_calls = 0;
void CountExit() { ++exit_calls; }

class ExitScreenTest : public screens_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    exit_calls = 0;
    ExitScreenHooks.ExitProgram = CountExit;
  }
  // Points 10 pixels inside the answer buttons, whose corners are at (203, 245) and (329, 245).
  static constexpr std::int32_t kYesX = 213, kNoX = 339, kAnswerY = 255;
};

TEST_F(ExitScreenTest, ExitToWindowsAsksWithItsPanelAndLightsTheHoveredAnswer) {
  FrontEndState.CurrentScreen = SCREEN_EXIT_TO_WINDOWS;
  Point(kYesX, kAnswerY);
  ScreenExitToWindows();
  EXPECT_EQ(Pixel(175, 160), SpriteColour(&G::NewMenuSprites, 4));
  // Sprite 6 is the lit button and 5 the plain one; with the pointer on yes, no must stay plain.
  EXPECT_EQ(Pixel(kYesX + 50, kAnswerY + 20), SpriteColour(&G::NewMenuSprites, 6));
  EXPECT_EQ(Pixel(kNoX + 50, kAnswerY + 20), SpriteColour(&G::NewMenuSprites, 5));
  // "EXIT TO WINDOWS" on the line 195.
  EXPECT_EQ(Pixel(261, 190), SpriteColour(&G::Font5Sprites, SpriteGlyphNumber('E')));
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_EXIT_TO_WINDOWS);
  EXPECT_EQ(exit_calls, 0);
}

TEST_F(ExitScreenTest, YesEndsTheFrontEndAndThenTheProgram) {
  FrontEndState.CurrentScreen = SCREEN_EXIT_TO_WINDOWS;
  Click(kYesX, kAnswerY);
  ScreenExitToWindows();
  EXPECT_EQ(FrontEndState.FrontEndQuit, 1);
  EXPECT_EQ(exit_calls, 1);
}

TEST_F(ExitScreenTest, YesEndsTheProgramWithStatusZero) {
  // Puts back the default hook, which ends the process. If it returned, status 3 would fail the
  // test.
  ExitScreenHooks = {};
  FrontEndState.CurrentScreen = SCREEN_EXIT_TO_WINDOWS;
  Click(kYesX, kAnswerY);
  EXPECT_EXIT(
      {
        ScreenExitToWindows();
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ExitScreenTest, NoGoesBackToTheScreenTheCloseRequestCameFrom) {
  FrontEndState.CurrentScreen = SCREEN_EXIT_TO_WINDOWS;
  FrontEndState.CloseRequestScreen = SCREEN_FRIENDLY;
  // An old start value that the no answer must replace with the current clock.
  FrontEndState.IdleClockStart = 12345;
  Click(kNoX, kAnswerY);
  ScreenExitToWindows();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_FRIENDLY);
  // Shows that EnterScreen ran for the friendly screen and set its panel targets.
  EXPECT_EQ(FrontEndState.PanelTargets[1].x, 68);
  EXPECT_EQ(FrontEndState.IdleClockStart, FrontEndClock.GameClock);
  EXPECT_NE(FrontEndState.IdleClockStart, 12345u);
  EXPECT_EQ(FrontEndState.FrontEndQuit, 0);
  EXPECT_EQ(exit_calls, 0);
}

TEST_F(ExitScreenTest, TheExitIconOnTheMainMenuAndNoComeBackToTheMainMenu) {
  // A close request from the friendly screen was answered no before.
  FrontEndState.CloseRequestScreen = SCREEN_FRIENDLY;
  FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
  Click(IconX(ICON_EXIT), kIconPointY);
  // The icon must record the main menu as the screen to return to, or the no below would lead to
  // the friendly screen.
  UpdateIconBar();
  ASSERT_EQ(FrontEndState.CurrentScreen, SCREEN_EXIT_TO_WINDOWS);
  Click(kNoX, kAnswerY);
  ScreenExitToWindows();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(FrontEndState.PanelTargets[1].x, 196);
}

TEST_F(ExitScreenTest, ExitCurrentGameAsksByWhereItWasOpenedFrom) {
  const std::uint16_t panel = SpriteColour(&G::NewMenuSprites, 4);
  auto glyph = [](char c) { return SpriteColour(&G::Font5Sprites, SpriteGlyphNumber(c)); };
  struct Case {
    std::int32_t opened_from, return_screen;
    std::uint16_t line195, line207, line219;
  };
  // The expected colours are those of each line's first letter, or of the bare panel where no
  // sprite text is drawn.
  for (const Case& c :
       {Case{SCREEN_MATCH_OPTIONS, SCREEN_MAIN_MENU, glyph('R'), panel, panel},
        Case{SCREEN_MATCH_OPTIONS, SCREEN_FRIENDLY, glyph('E'), glyph('C'), glyph('L')},
        Case{SCREEN_TEAM_EDITOR, SCREEN_MATCH_PREVIEW, glyph('E'), glyph('C'), glyph('L')},
        // Elsewhere the lines are in a font page.
        Case{SCREEN_FRIENDLY, SCREEN_MAIN_MENU, panel, panel, panel}}) {
    SCOPED_TRACE(c.opened_from);
    Restart();
    FrontEndState.CurrentScreen = SCREEN_EXIT_CURRENT_GAME;
    FrontEndState.ExitGameReturnScreen = c.opened_from;
    FrontEndState.ReturnScreen = c.return_screen;
    ScreenExitCurrentGame();
    EXPECT_EQ(Pixel(261, 190), c.line195);
    EXPECT_EQ(Pixel(261, 202), c.line207);
    EXPECT_EQ(Pixel(261, 214), c.line219);
  }
}

TEST_F(ExitScreenTest, NoReturnsToTheOpenerWithoutItsPresetAndYesToTheMainMenu) {
  FrontEndState.CurrentScreen = SCREEN_EXIT_CURRENT_GAME;
  FrontEndState.ExitGameReturnScreen = SCREEN_FRIENDLY;
  // A marker that would be lost if the no answer set the panel targets again.
  FrontEndState.PanelTargets[0] = {7, 7};
  Click(kNoX, kAnswerY);
  ScreenExitCurrentGame();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_FRIENDLY);
  EXPECT_EQ(FrontEndState.PanelTargets[0].x, 7);

  FrontEndState.CurrentScreen = SCREEN_EXIT_CURRENT_GAME;
  FrontEndState.ExitGameReturnScreen = SCREEN_NETWORK_LOBBY;
  FrontEndState.IdleClockStart = 12345;
  NetGame.NetPlayerCount = 3;
  Click(kYesX, kAnswerY);
  ScreenExitCurrentGame();
  EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);
  EXPECT_EQ(FrontEndState.PanelTargets[1].x, 196);
  EXPECT_EQ(FrontEndState.IdleClockStart, FrontEndClock.GameClock);
  // Leaving from the network lobby also closes the session, which clears the player count.
  EXPECT_EQ(NetGame.NetPlayerCount, 0);
  EXPECT_EQ(exit_calls, 0);
}

TEST_F(ExitScreenTest, LeavingALeagueSeasonBringsTheDatabaseBack) {
  testkit::ScopedCurrentDir game(testkit::GameDir());
  ExDataFiles.InstallKind = INSTALL_MAXIMUM;
  InitialiseDatabase();
  LoadDatabase();
  const std::int16_t budget = Database.DatabaseTeams[1].budget;
  // Gives league 0 two rows, so the line-up pass after the reload has teams to work on.
  Leagues.LeagueTeamCounts[0] = 2;
  Leagues.LeagueTables[0][1].Team = 1;
  for (std::int32_t type : {GAME_FRIENDLY, GAME_LEAGUE_SEASON}) {
    SCOPED_TRACE(type);
    // The change must survive leaving a friendly but be undone by the reload after a league
    // season.
    Database.DatabaseTeams[1].budget = static_cast<std::int16_t>(budget + 77);
    FrontEndState.CurrentScreen = SCREEN_EXIT_CURRENT_GAME;
    FrontEndState.ExitGameReturnScreen = SCREEN_SEASON_TABLE;
    FrontEndState.CurrentGameType = type;
    Click(kYesX, kAnswerY);
    ScreenExitCurrentGame();
    EXPECT_EQ(FrontEndState.CurrentScreen, SCREEN_MAIN_MENU);
    EXPECT_EQ(Database.DatabaseTeams[1].budget, type == GAME_LEAGUE_SEASON ? budget : budget + 77);
  }
}

}  // namespace
