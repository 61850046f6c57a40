// The season management and team editor pages that are front-end screens,
// in their least forms until those pages come in: the team management
// screen leaves by its back arrow to the match preview that opened it, the
// transfer news and the top scorers by either arrow to the season's table,
// where the season goes on. The loop draws their titles.
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/match_preview.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "management/season_management.h"
#include "management/team_editor.h"

namespace {

constexpr std::int32_t kBackSound = 6, kOkSound = 8;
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

void BackToSeasonTable() {
  const FrontEndStateBlock& s = FrontEndState;
  if ((s.FrontEndMouse.left & 0x80) == 0) return;
  if (s.BackClicked) {
    PlayFrontEndSound(kBackSound, 0, kSoundRate);
  } else if (s.ForwardClicked) {
    PlayFrontEndSound(kOkSound, 0, kSoundRate);
  } else {
    return;
  }
  FrontEndState.CurrentScreen = SCREEN_SEASON_TABLE;
}

}  // namespace

void EnterManagementPage(std::int32_t kind, std::int32_t team) {
  TeamManagement.ManagementPageKind = kind;
  TeamManagement.ManagementScreenTeam = team;
}

void EnterTeamEditorPage(std::int32_t) {}

void ScreenTeamManagement() { LeaveTo(SCREEN_MATCH_PREVIEW, EnterMatchPreviewScreen); }
void ScreenTransferNews() { BackToSeasonTable(); }
void ScreenTopScorers() { BackToSeasonTable(); }
