/*
 * Gives a set of screens their one action, leaving on a click, with each handler passing straight
 * to one of two helpers. Both ask LeaveClicked first and do nothing without a leave click; then
 * they play the back sound, change CurrentScreen and enter the new screen. BackToOpener goes to
 * ReturnScreen, so that must hold the opener by then, while BackToMainMenu ignores it.
 */
#include "frontend/least_screens.h"

#include "frontend/front_end_sounds.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"

namespace {

constexpr std::int32_t kBackSound = 6;
constexpr std::int32_t kSoundRate = 22050;

// A click on the back arrow, or on the forward arrow of a screen that
// offers no back arrow.
bool LeaveClicked() {
  const FrontEndStateBlock& s = FrontEndState;
  if (!FrontEndClicked()) return false;
  if (s.BackClicked) return true;
  // The range is checked before the arrow table is read. A screen number outside it counts as
  // having no back arrow, so the forward arrow still leaves.
  const bool has_back = s.CurrentScreen >= 0 && s.CurrentScreen < kScreenCount &&
                        IconBarArrows.pairs[s.CurrentScreen].back;
  return !has_back && s.ForwardClicked;
}

void BackToOpener() {
  if (!LeaveClicked()) return;
  PlayFrontEndSound(kBackSound, 0, kSoundRate);
  // CurrentScreen is changed before EnterScreen, which is given no screen of its own as an
  // argument.
  FrontEndState.CurrentScreen = FrontEndState.ReturnScreen;
  EnterScreen();
}

void BackToMainMenu() {
  if (!LeaveClicked()) return;
  PlayFrontEndSound(kBackSound, 0, kSoundRate);
  FrontEndState.CurrentScreen = SCREEN_MAIN_MENU;
  EnterMainMenuScreen();
}

}  // namespace

void ScreenControls() { BackToOpener(); }
void ScreenMatchOptions() { BackToOpener(); }
void ScreenAudioVisual() { BackToOpener(); }
void ScreenSkillSetup() { BackToOpener(); }
void ScreenBonus() { BackToOpener(); }

void ScreenPracticeSetup() { BackToMainMenu(); }
void ScreenCustomCompetitionStages() { BackToMainMenu(); }
void ScreenNetworkLobby() { BackToMainMenu(); }
void ScreenTeamEditor() { BackToMainMenu(); }
void ScreenPractice() { BackToMainMenu(); }
void ScreenCustomSeasonTeams() { BackToMainMenu(); }
void ScreenCupSelect() { BackToMainMenu(); }
void ScreenKnockoutRound() { BackToMainMenu(); }
void ScreenMiniLeagueTable() { BackToMainMenu(); }
void ScreenMiniLeaguePickTeams() { BackToMainMenu(); }
void ScreenCustomCompetitionPool() { BackToMainMenu(); }
void ScreenKnockoutPickTeams() { BackToMainMenu(); }
void ScreenCustomSeasonUserTeams() { BackToMainMenu(); }
void ScreenCustomSeasonFixtures() { BackToMainMenu(); }
void ScreenCustomSeasonResults() { BackToMainMenu(); }
void ScreenCustomLeagueTables() { BackToMainMenu(); }
void ScreenKnockoutSize() { BackToMainMenu(); }
void ScreenCustomSeasonSetup() { BackToMainMenu(); }
void ScreenCustomCompetitionPickTeams() { BackToMainMenu(); }
void ScreenCustomSeasonWinner() { BackToMainMenu(); }
void ScreenCompetitionWinner() { BackToMainMenu(); }
void ScreenMiniLeagueSize() { BackToMainMenu(); }
