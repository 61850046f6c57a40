#include "match/restart_wait.h"

#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/officials.h"
#include "match/restart_positions.h"
#include "match/session_words.h"
#include "match/substitutions.h"
#include "records/match_settings.h"

namespace {

constexpr std::uint8_t kIncidentScene = 2;
constexpr std::int16_t kCardShown = 1;  // CardScene.IncidentStage once the card is out

bool ShootOut() { return Match.PeriodCode == PERIOD_SHOOT_OUT; }

// The close-up before restarts is an option of the match, never of a
// practice match.
bool CloseUpsBeforeRestarts() {
  const MatchSettings& settings = CurrentSettings();
  return settings.OptionCloseUps != 0 && (settings.MatchFlags & MATCH_PRACTICE) == 0;
}

bool SubstitutionUnderWay() {
  return Match.SubstitutionState[0] != SUB_NONE || Match.SubstitutionState[1] != SUB_NONE;
}

// With the wait over: a scene whose restart is taken and whose taker is gone
// ends; a scene still on gets the restart's own shots.
void FollowStoppageScene() {
  if (Match.SetPieceCamera == 0) {
    if (Match.RestartCameraShot == kRestartCameraShot) Match.RestartCameraShot = kNoCameraShot;
    return;
  }
  if (!Match.RestartTaker && Match.RestartCode == RESTART_NONE) {
    Match.SetPieceCamera = 0;
    Match.RestartDelay = 0;
    Match.RestartCameraShot = kNoCameraShot;
  } else if (Match.RestartDelay == 0) {
    Match.RestartCameraShot = kRestartCameraShot;
  }
}

// A substitution under way at 79 cuts the wait short instead of the close-up.
void StartCloseUp() {
  if (SubstitutionUnderWay()) {
    Match.RestartDelay = 0;
    return;
  }
  Match.RestartCameraShot = kCloseUpCameraShot;
  MatchSession.PanelNoticeBits = kCloseUpStartNotice;
}

// The last tick of the wait: the close-up ends and everybody is put in place.
void EndWait() {
  if (CloseUpsBeforeRestarts()) {
    MatchSession.PanelNoticeBits = kCloseUpEndNotice;
    Match.RestartCameraShot = kNoCameraShot;
  }
  if (!Match.BallPlaced) PlacePlayersForRestart();
  Match.RestartDelay = 0;
}

void CountDownToRestart() {
  if (Match.RestartDelay == kCloseUpWait && CloseUpsBeforeRestarts()) StartCloseUp();
  if (Match.RestartDelay == 1) EndWait();
}

// Once the card is shown to a player who stays on, the restart shots end the
// scene: everybody goes to the restart at once. A card scene that has lost
// its offender is left to the officials.
void EndShownCardScene() {
  if (Match.RestartCameraShot != kRestartCameraShot || Match.SetPieceCamera != kIncidentScene ||
      Match.IncidentState == 0 || CardScene.IncidentStage != kCardShown || !CardScene.Offender) {
    return;
  }
  const PlayerMatchStatsRow* row = StatsRowOf(*CardScene.Offender);
  if (!row || row->red_card != 0) return;
  PlacePlayersForRestart();
  Match.IncidentState = 0;
}

}  // namespace

void UpdateRestartWait() {
  std::int32_t& delay = Match.RestartDelay;
  if (delay >= kHeldEyeWait && !ShootOut()) Match.RestartCameraShot = kNoCameraShot;
  if (delay <= 0) {
    FollowStoppageScene();
  } else if (!ShootOut()) {
    CountDownToRestart();
  } else if (delay == 1) {
    delay = 0;  // the shoot-out places its own takers
  }
  // A wait over with no scene left: back to the user's view.
  if (delay == 0 && Match.SetPieceCamera == 0 && !ShootOut())
    Match.RestartCameraShot = kNoCameraShot;
  EndShownCardScene();
}
