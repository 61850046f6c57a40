#include "session/match_loop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/win32/win32.h"
#include "match/camera_words.h"
#include "match/restart_wait.h"
#include "match/match_clock.h"
#include "match/match_codes.h"
#include "match/match_setup.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "match/substitutions.h"
#include "match/controls/controllers.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/renderer_interface.h"
#include "scene/scene_lighting.h"
#include "scene/substitute_figures.h"
#include "session/crowd_effects.h"
#include "session/highlights.h"
#include "session/commentary.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_menus.h"
#include "session/match_network.h"
#include "session/match_milliseconds.h"
#include "session/match_overlays.h"
#include "session/match_panels.h"
#include "session/play_again.h"
#include "session/precipitation.h"
#include "session/match_session.h"
#include "session/replay_frames.h"
#include "session/stadium_screen.h"

namespace {

// A local pass simulates at most this much of a stall: the match runs
// slower than real time rather than bursting ticks.
constexpr std::uint32_t kLocalPassCapMs = 150;
// A network host runs at most two ticks a pass; a client tries seven
// (3328 is left over).
constexpr std::int32_t kHostAccumulatorCap = 2 * kTickUnits + 1;
constexpr std::int32_t kClientAccumulator = 32000;
constexpr std::uint32_t kCameraTimeStep = 256;
constexpr std::int32_t kCrowdEffectSeconds = 8;
constexpr std::int32_t kIncidentNotice = 0x20;
constexpr std::int16_t kReplayKickTicks = 25;
constexpr std::uint16_t kEndOfMatchMenu = 0x1000;
constexpr std::int16_t kFreeKickMarkerDistance = 2340;
constexpr float kPi = 3.14159265358979f;
constexpr std::int32_t kAutomaticReplay = 2;
constexpr std::int16_t kCelebrationBeforeReplay = 80;
constexpr std::int16_t kCelebrationLetterbox = 25;

MatchSettings* EngineSettings() { return Match.CurrentMatchSettings; }

// ---- The accumulator ----

// `elapsed` milliseconds in 1/4096 tick at the match's rate, 64 bits wide so
// that no stall overflows.
std::int64_t TickUnitsFor(std::uint32_t elapsed) {
  return static_cast<std::int64_t>(elapsed) * MatchSession.MatchTickRate * kTickUnits /
         MatchLoop.TickMillisecondDivisor;
}

// A local match takes at most 150 ms of a pass; a network match takes it
// all and is then held to two ticks.
void AddPassTime(std::uint32_t elapsed) {
  std::int64_t sum = MatchLoop.MatchTickAccumulator;
  if (!NetworkMatch()) {
    sum += TickUnitsFor(std::min(elapsed, kLocalPassCapMs));
  } else {
    sum = std::min<std::int64_t>(sum + TickUnitsFor(elapsed), kHostAccumulatorCap);
  }
  MatchLoop.MatchTickAccumulator = static_cast<std::int32_t>(sum);
}

void AccumulatePassTime(std::uint32_t elapsed) {
  if (NetworkMatch() && !HostsNetworkMatch()) {
    MatchLoop.MatchTickAccumulator = kClientAccumulator;
  } else {
    AddPassTime(elapsed);
  }
}

float AccumulatorFraction() {
  return static_cast<float>(MatchLoop.MatchTickAccumulator) * (1.0f / kTickUnits);
}

// ---- The tick's stages ----

bool MatchIsOver() {
  return Match.PeriodCode == PERIOD_MATCH_OVER || Match.PeriodCode == PERIOD_SHORT_GAME_OVER;
}

bool ReplayPending() { return ReplayPlayPending(); }

// The input stage reads the key state that a poll of the keyboard
// refreshes: each tick polls first, so that every tick sees the keys as
// they are, however many ticks one frame runs. While a menu is open the
// menus take the keys instead, and a network match waits for its frame.
void ReadTickInput() {
  if (!MatchLoop.MatchMenuOpen) {
    if (!MatchSessionHooks.TickInput) return;
    ExPollKeyboard();
    MatchSessionHooks.TickInput();
    return;
  }
  ExPollKeyboard();
  DriveMatchMenus();
  if (NetworkMatch()) NetGame.NetTickPending = 1;
}

// Network matches have no substitutions.
void DropSubstitutionRequests() {
  for (std::int16_t& state : Match.SubstitutionState)
    if (state == SUB_REQUESTED) state = SUB_NONE;
}

// The camera's time word wraps round as the machine's does.
void AdvanceCameraTime() {
  const std::uint32_t time = static_cast<std::uint32_t>(MatchCamera.CameraTime);
  MatchCamera.CameraTime = static_cast<std::int32_t>(time + kCameraTimeStep);
}

// What moves with the match. A short match's end is never left: the
// engine's tick stops there as at full time.
void RunLiveStages() {
  UpdateCommentary();
  if (!MatchIsOver()) {
    UpdateMatch();
    AdvanceCameraTime();
  }
  UpdateHudSlide();
  if (!ReplayPending()) MatchLoop.LastUserView = MatchCamera.UserCameraMode;
}

bool AutomaticReplays() {
  const MatchSettings* settings = EngineSettings();
  return settings && settings->OptionAutoReplays != 0 && !NetworkMatch();
}

void RequestIncidentReplay() {
  if (!AutomaticReplays() || MatchSession.PanelNoticeBits != kIncidentNotice || ReplayPending()) return;
  StartActionReplay();
  MatchLoop.MatchTickAccumulator = 0;
}

// A computer team that changed its formation plays it from the next tick of
// open play on.
void ReloadChangedTactics() {
  if (Match.RestartCode != RESTART_NONE) return;
  for (std::int32_t team = 0; team < 2; ++team) {
    if (!MatchClockWords.TeamTacticsChanged[team]) continue;
    const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
    const std::int32_t last = team == 0 ? Match.TeamBStart : Match.PlayerCount;
    Match.TeamPlayerCount[team] = ApplyTeamTactics(team, first, last);
    MatchClockWords.TeamTacticsChanged[team] = 0;
  }
}

bool FreeKickPending() { return IsRestartOfEitherTeam(Match.RestartCode, RESTART_FREE_KICK); }

// In free-kick practice a marker stands 2340 units from the ball towards
// the middle of the goal line at x = 0. A kick on that very spot has no
// direction, and no marker.
void UpdateFreeKickMarker() {
  const MatchSettings& settings = CurrentSettings();
  if ((settings.MatchFlags & MATCH_PRACTICE_FREE_KICKS) && FreeKickPending() &&
      !MatchLoop.FreeKickMarkerShown) {
    const float x = Match.RestartSpot.x, z = Match.RestartSpot.z;
    const float a = static_cast<float>(Pitch.PitchCentreZ) - z;
    const float b = -x;
    const float length = std::sqrt(a * a + b * b);
    if (length > 0) {
      FreeKickMarkerWords& marker = MatchLoop.FreeKickMarker;
      marker.x = x + kFreeKickMarkerDistance * b / length;
      marker.z = z + kFreeKickMarkerDistance * a / length;
      marker.y = 0;
      marker.yaw = std::atan(a / b) + kPi;
      MatchLoop.FreeKickMarkerShown = 1;
    }
  }
  if (MatchLoop.FreeKickMarkerShown && Match.SetPieceCamera == 0 && !FreeKickPending())
    MatchLoop.FreeKickMarkerShown = 0;
}

// Replays of a set piece just kicked and of a goal, once its celebration
// has run a while.
void RequestSetPieceAndGoalReplays() {
  if (!AutomaticReplays()) return;
  if (Match.PenaltyTimer == kReplayKickTicks && Match.PeriodCode != PERIOD_SHOOT_OUT &&
      Match.RestartCode != RESTART_NONE) {
    StartActionReplay();
    MatchLoop.MatchTickAccumulator = 0;
  }
  // Not in a shoot-out (its goals count apart).
  const bool shoot_out = (CurrentSettings().MatchFlags & MATCH_SHOOT_OUT_ONLY) != 0;
  if (Match.StoppageTimer > kCelebrationBeforeReplay && !MatchLoop.ReplayRequested &&
      Match.RestartCode != RESTART_PERIOD_OVER && !shoot_out) {
    Match.RestartSpot.x = static_cast<std::int16_t>(Match.ScoringTeam == 1 ? Pitch.PitchLength : 0);
    StartActionReplay();
  }
  if (Match.StoppageTimer == 0) MatchLoop.ReplayRequested = 0;
}

bool PeriodEndPending() {
  return (Match.PeriodCode >= PERIOD_END_FIRST_HALF && Match.PeriodCode <= PERIOD_END_EXTRA_TIME) ||
         Match.PeriodCode < 0;
}

// A local match shows its statistics at every period's end, with time
// running on under them.
void HandleEndedPeriod() {
  if (!PeriodEndPending() || Highlights.HighlightsState == 3) return;
  if (NetworkMatch() || Match.PeriodCode <= 0) {
    HandlePeriodEnd();
    return;
  }
  MatchSession.CurrentMatchEndCode = 0;
  HandlePeriodEnd();
  MatchOverlays.MatchMenuMode = 0;
  MatchLoop.MatchPaused = 0;
  PauseMatchAudio(0);
  MatchOverlays.MatchMenuMode = 1;
  OpenMatchMenu(MENU_PERIOD_STATISTICS);
}

// The end-of-match menu asked to play again: back to the kick-off with the
// user's camera views and the match's own flags.
void PlayAgain() {
  MatchSettings* settings = EngineSettings();
  MatchOverlays.LetterboxOff = 0;
  MatchLoop.MatchPaused = 0;
  PauseMatchAudio(0);
  MatchOverlays.MatchMenuMode = 0;
  if (settings) settings->MatchFlags &= static_cast<std::uint16_t>(~MATCH_SHOOT_OUT_ONLY);
  SetMatchTickRate();
  CameraViewSettings user_views[kUserCameraViews];
  std::copy_n(MatchCamera.CameraModeSettings, kUserCameraViews, user_views);
  ResetMatchForPlayAgain();
  std::copy_n(user_views, kUserCameraViews, MatchCamera.CameraModeSettings);
  if (settings) settings->MatchFlags = MatchSetup.KeptMatchFlags;
  SetMatchTickRate();
  Highlights.HighlightsState = 0;
  MatchSession.CurrentMatchEndCode = 0;
  MatchLoop.PlayAgainState = 8;
}

void EndTheMatch() {
  const bool network = NetworkMatch();
  if (!network && !MatchOverlays.MatchMenuMode) BrowseHighlights();
  if (network && NetGame.OnlineServiceMatch) {
    MatchOverlays.MatchMenuMode = 1;
    OpenMatchMenu(MENU_PERIOD_STATISTICS);
    MatchNetHooks.NetReportResult();
  } else if (network) {
    MatchNetHooks.NetQuitMatch();
  } else if ((CurrentFrontEndSettings().MatchFlags & kEndOfMatchMenu) && !MatchOverlays.MatchMenuMode) {
    MatchSession.CurrentMatchEndCode = 0;
    OpenMatchMenu(MENU_MATCH_OVER);
    MatchOverlays.MatchMenuMode = 1;
  } else if (!MatchLoop.MatchMenuOpen) {
    MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
  }
  if (MatchLoop.PlayAgainState == 1) PlayAgain();
  if (NetGame.MatchAbortRequested) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
}

void HandlePeriodAndMatchEnds() {
  HandleEndedPeriod();
  if (NetGame.MatchAbortRequested) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
  MatchOverlays.GoalCelebrationView =
      Match.StoppageTimer > kCelebrationLetterbox &&
      IsRestartOfEitherTeam(Match.RestartCode, RESTART_AFTER_GOAL);
  if (Match.PeriodCode == PERIOD_SHORT_GAME_OVER) MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE;
  if (Match.PeriodCode == PERIOD_MATCH_OVER || Match.PeriodCode == PERIOD_SHOOT_OUT_OVER) EndTheMatch();
}

// A requested substitution starts at a stoppage with no goal or period-end
// whistle running, no replay and no menu, and no substitution already under
// way; team 0's request first. A human team's management page opens for it.
void StartRequestedSubstitution() {
  if (Match.StoppageTimer != 0 || Match.RestartCode == RESTART_NONE) return;
  if (ReplayPending() || MatchLoop.MatchMenuOpen) return;
  if (Match.SubstitutionState[0] == SUB_RUNNING || Match.SubstitutionState[1] == SUB_RUNNING) return;
  const std::int32_t team = Match.SubstitutionState[0] == SUB_REQUESTED   ? 0
                            : Match.SubstitutionState[1] == SUB_REQUESTED ? 1
                                                                          : -1;
  if (team < 0 || UpdateSubstitutionRequest(team) != 1) return;
  ResetTeamKitTexture(team);
  PlaceSubstituteAtTouchline(team);
  OpenMatchMenu(MENU_TEAM_0_MANAGEMENT + team);
}

// ---- The pass ----

// The due ticks; false when one of them set the end code.
bool RunDueTicks() {
  while (MatchLoop.MatchTickAccumulator >= kTickUnits) {
    if (RunMatchTick() && MatchSession.CurrentMatchEndCode != 0) return false;
    // A replay's start (or a pass run inside the tick) has already taken
    // the time owed: the accumulator never goes below nothing owed.
    MatchLoop.MatchTickAccumulator = std::max(MatchLoop.MatchTickAccumulator - kTickUnits, 0);
  }
  return true;
}

void PlayKickOffSound() {
  if (MatchLoop.KickOffSoundPlayed) return;
  if (!(CurrentSettings().MatchFlags & MATCH_ATTRACT)) {
    UpdateCommentary();
    MatchPresentation.PlayCrowdReaction(1, 1, 0, 3);
    QueueTwoPartPhrase(117, 150, 2);
  }
  MatchLoop.KickOffSoundPlayed = 1;
}

bool QuitRequested() { return (ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT) != 0; }

bool QueryCounterFrequency(std::int64_t* frequency) {
  win32::LARGE_INTEGER value;
  const bool has_counter = win32::QueryPerformanceFrequency(&value) != 0;
  *frequency = value.QuadPart;
  return has_counter;
}
std::int64_t QueryCounterValue() {
  win32::LARGE_INTEGER value;
  win32::QueryPerformanceCounter(&value);
  return value.QuadPart;
}

}  // namespace

void LeaveFinishedMatch() { MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE; }

bool RunMatchTick() {
  ReadTickInput();
  if (NetGame.NetTickPending) {
    if (NetworkMatch() && MatchLoop.MatchPaused) DriveMatchPanels();
    if (NetGame.NetTickPending) return false;
  }
  DriveMatchPanels();
  MatchView.PreviousCamera = MatchView.Current;
  if (NetworkMatch()) DropSubstitutionRequests();
  if (!MatchLoop.MatchPaused) {
    RunLiveStages();
  } else {
    MatchPresentation.UpdateGoalNets();
  }
  UpdateRestartWait();
  if (MatchLoop.MatchViewHidden != 1) UpdateMatchCamera();
  if (MatchOverlays.MatchMenuMode) {
    OrbitCameraOverCentre();
    UpdateCommentary();
  }
  UpdateWeather();
  if (!MatchLoop.MatchPaused) {
    RecordReplayFrame(false);  // the previous camera was taken before the camera moved
    UpdateCrowdEffects();
  }
  RequestIncidentReplay();
  ReloadChangedTactics();
  UpdateFreeKickMarker();
  RequestSetPieceAndGoalReplays();
  HandlePeriodAndMatchEnds();
  StartRequestedSubstitution();
  return true;
}

// The pass's clock value and its elapsed time are its own: a pass run
// inside one of its ticks (a network menu waiting) leaves them alone.
void RunMatchFrame() {
  MatchLoop.CameraSnap = 0;
  MatchLoop.FrameClock = win32::GetTickCount();
  const std::uint32_t pass_clock = MatchLoop.FrameClock;
  const std::uint32_t elapsed = pass_clock - MatchLoop.LastFrameClock;
  MatchTime.MatchMilliseconds = pass_clock;
  AccumulatePassTime(elapsed);
  if (!RunDueTicks()) return;
  PlayKickOffSound();
  if (!MatchLoop.MatchPaused) MatchLoop.InterpolationFraction = AccumulatorFraction();
  // Time runs on under the half-time and end-of-match menus.
  if (MatchOverlays.MatchMenuMode) {
    AddPassTime(elapsed);
    MatchLoop.InterpolationFraction = AccumulatorFraction();
  }
  // A pass inside this one has moved the clock base on already.
  if (static_cast<std::int32_t>(pass_clock - MatchLoop.LastFrameClock) >= 0)
    MatchLoop.LastFrameClock = pass_clock;
  ++MatchLoop.MatchFrameCount;
  MatchLoop.CaptionCode = GetRestartCaptionCode();
  if (!ExDisplay.ExFullScreen) ExReadMouse(&MatchLoop.SessionMouse);
  SetupSceneLights();
  DrawMatchFrame();
  PresentMatchFrame();
  AnimateStadiumScreen();
}

void SetMatchTickRate() {
  std::int32_t rate = kDefaultMatchTickRate;
  if (!NetworkMatch()) {
    const MatchSettings& settings = CurrentSettings();
    const std::int32_t slots = std::clamp(ControllerSlots.ControllerCount, 0, kControlOptionSlots);
    std::uint16_t speed = 0;
    for (std::int32_t slot = 0; slot < slots; ++slot)
      speed = std::max(speed, settings.ControlOptions[slot]);
    // The game speed is the whole word: any other option bit plays at 25.
    if (speed >= 1 && speed <= 3) rate = kDefaultMatchTickRate + speed;
  }
  const std::int32_t old_rate = MatchSession.MatchTickRate;
  MatchSession.MatchTickRate = rate;
  ComputeClockMarks();
  Match.MatchClock = old_rate > 0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(rate) *
                                                              Match.MatchClock / old_rate)
                                  : 0;
}

void StartActionReplay() {
  StartHudSlide(0, 2, 32, 0);
  MatchLoop.ReplayRequested = 1;
  const std::int16_t code = Match.RestartCode;
  const bool one_play =
      IsRestartOfEitherTeam(code, RESTART_FREE_KICK) || IsRestartOfEitherTeam(code, RESTART_PENALTY);
  ReplayState.PlaysLeft = one_play ? 1 : 2;
  ReplayState.PreviousReplayMode = ReplayState.ReplayMode;
  ReplayState.ReplayMode = kAutomaticReplay;
  MatchLoop.CameraSnap = 1;
  MatchLoop.MatchTickAccumulator = 0;
}

void PresentMatchFrame() {
  Renderer.hwfpSwapBuffers();
  if (QuitRequested()) RequestMatchQuit();
  ExPumpMessages();
  if (QuitRequested()) RequestMatchQuit();
  ExWindow.ExCursorHidden = 1;
}

void AdvanceCrowdEffects() {
  const std::int32_t ticks = MatchSession.MatchTickRate * kCrowdEffectSeconds;
  for (std::int32_t tick = 0; tick < ticks; ++tick) UpdateCrowdEffects();
}

std::uint32_t ReadMillisecondTimer() {
  MillisecondTimerBlock& timer = MillisecondTimer;
  if (!timer.Asked) {
    timer.Asked = true;
    timer.HasCounter = QueryCounterFrequency(&timer.Frequency) && timer.Frequency > 0;
  }
  if (!timer.HasCounter) return win32::GetTickCount();
  const double milliseconds =
      static_cast<double>(QueryCounterValue()) * 1000.0 / static_cast<double>(timer.Frequency);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(milliseconds));
}
