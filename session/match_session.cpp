#include "session/match_session.h"

#include "database/match_teams.h"
#include "host/crt/crt.h"
#include "host/win32/win32.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/detail_settings.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "scene/colour_conversion.h"
#include "scene/figure_setup.h"
#include "scene/models.h"
#include "scene/pitch.h"
#include "session/audio_banks.h"
#include "session/big_screen_banner.h"
#include "session/camera_file.h"
#include "session/crowd_effects.h"
#include "session/highlights.h"
#include "session/loading_picture.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_globals.h"
#include "session/match_keywords.h"
#include "session/match_loop.h"
#include "session/match_menus.h"
#include "session/match_network.h"
#include "session/match_overlays.h"
#include "session/match_panels.h"
#include "session/match_resources.h"
#include "session/replay_frames.h"
#include "session/stadium_screen.h"

namespace {

// The kick-off's controller choice, of the in-match menus' reasons.
constexpr std::int32_t kClockPanelEvent = -1;

constexpr std::int32_t kFrontEndWidth = 640;
constexpr std::int32_t kFrontEndHeight = 480;
constexpr std::int32_t kMatchBits = 16;
constexpr std::uint32_t kLoadingPictureMs = 6000;
constexpr std::uint32_t kLoadingWaitStepMs = 10;
constexpr std::int32_t kFirstCameraMode = 7;
constexpr std::uint32_t kSquadHeightAtRest = 177;
constexpr std::uint32_t kSquadBuildAtRest = 77;

// The random weather: r = rand % 20 kept for 0..9, else 0, 1 or 6.
constexpr std::uint8_t kRandomWeather[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9,
                                             0, 0, 0, 0, 0, 1, 1, 6, 6, 6};
constexpr std::uint8_t kWeatherCodes = 10;

bool SetUpPass() { return MatchSetup.MatchSetupPass != kRealMatch; }
std::int32_t& EndCode() { return MatchSession.CurrentMatchEndCode; }

// ---- PlayMatch's steps ----

// The "hardware" keyword's descriptor replaces the front end's choice; one
// past the list is no choice and is forgotten.
void TakeKeywordRenderer() {
  if (MatchSetup.KeywordRenderer < 0) return;
  RendererDescriptor* descriptors = nullptr;
  std::int32_t count = 0;
  EnumerateRenderers(&descriptors, &count);
  if (descriptors && MatchSetup.KeywordRenderer < count)
    MatchSetup.MatchRendererDescriptor = &descriptors[MatchSetup.KeywordRenderer];
  else
    MatchSetup.KeywordRenderer = -1;
}

// A network match starts from no controller and no player record.
void ClearNetworkMatchRecords() {
  if (!NetworkMatch()) return;
  for (ControllerRecord& c : ControllerSlots.Controllers) c = ControllerRecord{};
  for (PlayerRecord& p : Match.MatchPlayers) p = PlayerRecord{};
}

// The teardown of a match that was played: the controllers, the sounds,
// the keys and the mouse.
void TearDownMatch() {
  if (NetworkMatch() && HostsNetworkMatch()) MatchNetHooks.NetSendLeaving();
  ShutdownControllers();
  FreeAudioBanks();
  ExFlushKeys();
  ExReadMouse(&MatchSetup.MatchMouse);
  MatchSetup.MatchMouseClicked = 0;
}

// Sessions until the end code is set; the teardown after any but the
// set-up pass's. Quitting the program does not come back.
std::int32_t RunSessions() {
  while (EndCode() == MATCH_END_NONE) {
    RunMatchSession();
    if (EndCode() != MATCH_END_NONE && NetworkMatch()) MatchNetHooks.NetRestorePlayerIds();
    if (EndCode() == MATCH_END_SETUP_ONLY) break;
    if (EndCode() == MATCH_END_NONE) continue;
    TearDownMatch();
    if (EndCode() == MATCH_END_QUIT_PROGRAM) ExShutdownAndExit();
  }
  return EndCode();
}

// The match data must be consistent although no renderer could run it: a
// set-up pass loads it.
void RunFallbackSetupPass() {
  MatchSetup.MatchSetupPass = kFallbackSetupPass;
  PlayMatch();
  MatchSetup.MatchSetupPass = kRealMatch;
  MatchSetup.MatchRendererFailed = 1;
}

// The scores the caller sees are this match's alone: the match start added
// a second leg's first-leg goals for the aggregate. They come off by the
// flags the match started with, since a shoot-out's start rewrites the live
// flags without the second leg's bit.
void SubtractFirstLegGoals() {
  const MatchSettings& settings = CurrentFrontEndSettings();
  if (!(MatchSetup.KeptMatchFlags & MATCH_SECOND_LEG)) return;
  for (int team = 0; team < 2; ++team)
    Match.TeamScore[team] =
        static_cast<std::int16_t>(Match.TeamScore[team] - TeamFirstLegGoals(settings, team));
}

// ---- RunMatchSession's steps ----

void ChooseMatchWeather() {
  MatchSettings& settings = CurrentFrontEndSettings();
  if (settings.Weather < kWeatherCodes) return;
  settings.Weather = kRandomWeather[crt::rand() % 20];
  settings.WeatherChoice = settings.Weather;
}

[[noreturn]] void NoGameMode() {
  ExFatalError("Error", "Failed to get game mode, either windowed or fullscreen");
}

// A 16-bit mode at least this large, in a window, else full screen.
void SetGameMode(std::int32_t width, std::int32_t height) {
  DisplayMode* mode = nullptr;
  if (!ExFindModeAtLeast(&mode, width, height, kMatchBits)) NoGameMode();
  if (ExSetWindowedMode(mode) != 0 && ExSetFullScreenMode(mode) != 0) NoGameMode();
}

// The size of the match's mode of its renderer; a mode the list does not
// have is the front end's size.
RendererMode MatchModeSize() {
  const RendererDescriptor* d = MatchSetup.MatchRendererDescriptor;
  const std::int32_t n = MatchSetup.MatchRendererMode;
  if (!d || !d->modes || n < 0 || n >= d->mode_count)
    return {kFrontEndWidth, kFrontEndHeight, kMatchBits};
  return d->modes[n];
}

void FailRenderer() {
  MatchSetup.MatchRendererFailed = 1;
  EndCode() = MATCH_END_LEAVE;
}

// The display in the match's mode and handed to the renderer; false when
// the renderer cannot be initialised.
bool InitialiseMatchRenderer() {
  const RendererMode size = MatchModeSize();
  SetGameMode(size.width, size.height);
  ExPumpMessages();
  ExSuspendSurfaces();
  ExReleaseObjects();
  InitialiseBigScreen();
  if (Renderer.hwfpInitialise()) return true;
  FailRenderer();
  return false;
}

// The fog kind by the weather; without the fog option the foggy weathers
// play clear or at night.
void SetFogForWeather() {
  ApplyDetailSettings();
  std::int32_t* words = RenderSwitches.frame.words;
  MatchSettings& settings = CurrentFrontEndSettings();
  const bool software = RenderPath.SoftwareRendererActive != 0;
  std::int32_t fog = 0;
  switch (settings.Weather) {
    case 1: case 2: case 7: fog = 1; break;
    case 4: case 9:
      fog = 2;
      // The software fog draws the stadium, the players, the ball and the
      // objects unlit.
      if (software) words[0] = words[2] = words[4] = 0;
      break;
    case 5: fog = 3; break;
    case 6: fog = 4; break;
    default: break;
  }
  if (DetailSettings.FogOption == 0) {
    fog = 0;
    if (settings.Weather == 4) settings.Weather = 1;
    else if (settings.Weather == 9) settings.Weather = 6;
  }
  words[11] = fog;
  if (software) words[10] = 0;  // no second, rotating sky layer
}

bool OpenMatchMode() {
  const std::int32_t opened = MatchSetup.KeywordRenderer >= 0
                                  ? Renderer.hwfpOpen(kFrontEndWidth, kFrontEndHeight, kMatchBits)
                                  : OpenRendererMode(MatchSetup.MatchRendererMode);
  if (opened) return true;
  Renderer.hwfpShutdown();
  FailRenderer();
  return false;
}

// Steps 3 to 5: false when the match cannot be shown.
bool OpenMatchDisplay() {
  if (!InitialiseMatchRenderer()) return false;
  SetFogForWeather();
  return OpenMatchMode();
}

// The software renderer shows the picture it is handed; it holds it only
// while it shows it.
void ShowLoadingPicture() {
  BuildLoadingPicture();
  SoftwareDriver.LoadingPicture = CurrentLoadingPicture();
  Renderer.hwfpLoadingScreen();
  SoftwareDriver.LoadingPicture = nullptr;
  FreeLoadingPicture();
}

// Six seconds on the loading picture, or until a key is waiting; a network
// match goes on at once. The clock's difference is unsigned, so a clock
// that wraps round ends no wait early or late.
void WaitOnLoadingPicture(std::uint32_t start) {
  if (NetworkMatch()) return;
  for (;;) {
    ExPumpMessages();
    if (ExKeyWaiting()) return;
    if (win32::GetTickCount() - start >= kLoadingPictureMs) return;
    win32::Sleep(kLoadingWaitStepMs);
  }
}

std::uint16_t MatchFlags() { return CurrentFrontEndSettings().MatchFlags; }

// The controller choice before the kick-off, or the network's barrier;
// the clock panel comes up.
void OpenKickOff() {
  RecordReplayFrame();
  if (NetGame.NetRole == NET_ROLE_DEDICATED && NetworkMatch()) MatchNetHooks.NetSyncMatchStart();
  else if (!(MatchFlags() & MATCH_ATTRACT)) OpenMatchMenu(MENU_KICK_OFF_CONTROLLERS);
  if (!(MatchFlags() & MATCH_SHOOT_OUT_ONLY)) SendMatchPanelEvent(kClockPanelEvent);
}

// The frame's timers start now, the crowd settles, and the stadium screen
// shows no animation yet.
void StartFrameTimersAndCrowd() {
  ResetMatchFrameTimers(ReadMillisecondTimer());
  InitialiseCrowdEffects();
  StadiumScreen.CurrentAnimation = kNoScreenAnimation;
}

// A pending replay plays on; otherwise one pass of the loop, which may ask
// for the instant replay.
void RunMatchPass() {
  if (ReplayPlayPending()) {
    DriveMatchMenus();
    PlayReplayFrame();
    return;
  }
  RunMatchFrame();
  if (ReplayPlayPending()) StartInstantReplay();
}

bool MatchPlayedOut() {
  const std::int16_t period = Match.PeriodCode;
  return period == PERIOD_MATCH_OVER || period == PERIOD_SHORT_GAME_OVER ||
         period == PERIOD_SHOOT_OUT_OVER;
}

void LeaveMatchLoop() {
  ExSetMouseAcquired(0);
  if (NetworkMatch() && !MatchPlayedOut()) MatchNetHooks.NetSendLeaving();
}

// The front end's mode again, and its pixel layout with what was converted
// for the match's.
void CloseMatchDisplay() {
  Renderer.hwfpClose();
  Renderer.hwfpShutdown();
  DeselectRenderer();
  FreeBigScreenData();
  ExCreateObjects();
  ExResumeSurfaces();
  SetGameMode(kFrontEndWidth, kFrontEndHeight);
  if (RenderGlobals.PixelFormat == MatchSetup.FrontEndPixelFormat) return;
  RenderGlobals.PixelFormat = MatchSetup.FrontEndPixelFormat;
  ConvertTimCluts();
  LoadPitchTextures();
  BuildShadingLookup();
}

bool SelectMatchRenderer() {
  return SelectRenderer(MatchSetup.MatchRendererDescriptor) != 0;
}

void RestSquadBodySizes() {
  for (MatchSquadEntry& entry : MatchTeams.MatchSquads) {
    entry.height = kSquadHeightAtRest;
    entry.build = kSquadBuildAtRest;
  }
}

// The weather the renderer list's reset lights the scene by: the byte of
// the match settings in force, or none before the first match.
void HandMatchWeatherToRenderer() {
  const MatchSettings* settings = Match.CurrentMatchSettings;
  RenderSwitches.MatchWeather = settings ? settings->Weather : kNoMatchWeather;
}

void PlayMatchPasses() {
  MatchSetup.MatchRendererFailed = 0;
  MatchSetup.MatchInProgress = 1;
  if (ExSurfaces.back_locked) ExUnlockBackBuffer();
  ParseMatchKeywords();
  const bool set_up_pass = SetUpPass();
  if (!set_up_pass) TakeKeywordRenderer();
  if (!set_up_pass && !SelectMatchRenderer()) {
    MatchSetup.MatchRendererFailed = 1;
  } else {
    VertexPool.VertexPoolCount = 0;
    ClearNetworkMatchRecords();
    MatchLoop.TickMillisecondDivisor = 1000;
    ResetMatchState();
    PrepareMatchSettings();
    if (!set_up_pass) ExSetMouseAcquired(1);
    // A set-up pass leaves at once: no teardown, fallback, first-leg goals
    // or camera file.
    if (RunSessions() == MATCH_END_SETUP_ONLY) {
      MatchSetup.MatchInProgress = 0;
      return;
    }
  }
  // A match whose renderer failed never read the camera file: the views the
  // fallback pass leaves are the match set-up's, not the player's.
  const bool views_read = !MatchSetup.MatchRendererFailed;
  if (MatchSetup.MatchRendererFailed) RunFallbackSetupPass();
  SubtractFirstLegGoals();
  if (!set_up_pass && views_read) WriteCameraFile();
  MatchSetup.MatchInProgress = 0;
}

}  // namespace

// A keyword renderer is listed as the match starts, and the front end lists
// the renderers again once it is over: each list lights the scene by the
// weather the settings hold then.
void PlayMatch() {
  HandMatchWeatherToRenderer();
  PlayMatchPasses();
  HandMatchWeatherToRenderer();
}

void RunMatchSession() {
  MatchSetup.MatchRendererFailed = 0;
  ChooseMatchWeather();
  const bool real = !SetUpPass();
  if (real && !OpenMatchDisplay()) return;
  if (MatchSession.FirstMatchOfRun) ApplySkeletonOffsets();
  HideCursorForMatch();
  const std::uint32_t loading_start = win32::GetTickCount();
  if (real) ShowLoadingPicture();
  LoadMatch();
  if (real) WaitOnLoadingPicture(loading_start);
  ControllerSlots.InputSkipTicks = kMatchStartInputSkipTicks;
  StartFrameTimersAndCrowd();
  if (real) OpenKickOff();
  if (!real) EndCode() = MATCH_END_SETUP_ONLY;
  while (EndCode() == MATCH_END_NONE) RunMatchPass();
  LeaveMatchLoop();
  if (real) CloseMatchDisplay();
  RestSquadBodySizes();
  EndSessionCameraMode(MatchLoop.LastUserView);
}

void ResetMatchState() {
  MatchSettings& settings = CurrentFrontEndSettings();
  const bool practice = (settings.MatchFlags & MATCH_PRACTICE) != 0;
  if (NetworkMatch()) {
    settings.MatchOption1 = 0;
    settings.NetExtraTime = 1;
    settings.MatchFlags = static_cast<std::uint16_t>(
        (settings.MatchFlags & ~MATCH_SHOOT_OUT_WHEN_LEVEL) | MATCH_GOLDEN_GOAL | MATCH_EXTRA_TIME);
  }
  MatchCamera.CurrentCameraMode = MatchCamera.UserCameraMode = kFirstCameraMode;
  MatchCamera.PreviousCameraMode = kFirstCameraMode;
  MatchView.PreviousMode = kFirstCameraMode;
  if (practice) {
    settings.HomeSide = 2;
    settings.AwaySide = 0;
    settings.OptionSubstitutions = 0;
    settings.MatchOption1 = 0;
  }
  NetGame.MatchAbortRequested = 0;
  MatchLoop.KickOffSoundPlayed = 0;
  MatchOverlays.MatchMenuMode = 0;
  MatchOverlays.LetterboxOff = 0;
  Highlights.HighlightsState = 0;
  settings.WeatherChoice = settings.Weather;
  Match.PlayerCount = practice ? 12 : 22;
  crt::srand(static_cast<unsigned>(crt::time(nullptr)));
  // Only the draw's place in the sequence matters.
  if (settings.Weather != 3 && settings.Weather != 8 && !practice) crt::rand();
  MatchSetup.KeptMatchFlags = settings.MatchFlags;
}

void HideCursorForMatch() {
  ExWindow.ExModeChangeActive = 0;
  ExWindow.ExCursorHidden = 1;
  while (win32::ShowCursor(0) >= 0) {
  }
}
