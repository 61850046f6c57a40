// The season management and team editor pages that are front-end screens,
// in their least forms until those pages come in: each leaves by its back
// arrow, the team management screen to the match preview that opened it,
// the transfer news and the top scorers to the main menu. The loop draws
// their titles.
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/match_preview.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "management/season_management.h"
#include "management/team_editor.h"

namespace {

constexpr std::int32_t kBackSound = 6;
constexpr std::int32_t kSoundRate = 22050;

bool BackArrowClicked() {
  return FrontEndState.BackClicked && (FrontEndState.FrontEndMouse.left & 0x80) != 0;
}

void LeaveTo(std::int32_t screen, void (*enter)()) {
  if (!BackArrowClicked()) return;
  PlayFrontEndSound(kBackSound, 0, kSoundRate);
  FrontEndState.CurrentScreen = screen;
  enter();
}

}  // namespace

void EnterManagementPage(std::int32_t kind, std::int32_t team) {
  TeamManagement.ManagementPageKind = kind;
  TeamManagement.ManagementScreenTeam = team;
}

void EnterTeamEditorPage(std::int32_t) {}

void ScreenTeamManagement() { LeaveTo(SCREEN_MATCH_PREVIEW, EnterMatchPreviewScreen); }
void ScreenTransferNews() { LeaveTo(SCREEN_MAIN_MENU, EnterMainMenuScreen); }
void ScreenTopScorers() { LeaveTo(SCREEN_MAIN_MENU, EnterMainMenuScreen); }
