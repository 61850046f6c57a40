#include "session/match_resources.h"

#include <cmath>
#include <cstdint>

#include "host/win32/win32.h"
#include "match/controls/controllers.h"
#include "match/controls/input_stage.h"
#include "match/match_setup.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/restart_wait.h"
#include "match/pitch_dimensions.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/ordering_table.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "render/texture_store.h"
#include "scene/colour_conversion.h"
#include "scene/figure_setup.h"
#include "scene/flare_setup.h"
#include "scene/goals.h"
#include "scene/heads.h"
#include "scene/match_assets.h"
#include "scene/models.h"
#include "scene/pitch.h"
#include "scene/scene_maths.h"
#include "scene/shirt_numbers.h"
#include "scene/stadium.h"
#include "scene/stadium_setup.h"
#include "scene/texture_pages.h"
#include "scene/tim_list.h"
#include "session/audio_banks.h"
#include "session/camera_file.h"
#include "session/commentary.h"
#include "session/highlights.h"
#include "session/match_camera.h"
#include "session/match_globals.h"
#include "session/match_loading.h"
#include "session/match_loop.h"
#include "session/match_network.h"
#include "session/match_overlay_setup.h"
#include "session/match_overlays.h"
#include "session/match_presentation.h"
#include "session/match_session.h"
#include "session/match_system_keys.h"
#include "session/match_weather.h"
#include "session/precipitation.h"
#include "session/replay_frames.h"
#include "session/stadium_flics.h"

namespace {

constexpr std::int32_t kMatchLoadingSteps = 50;
constexpr std::uint16_t kDefaultMatchLength = 5;
// One tick is due at once when the loop's first pass comes.
constexpr std::int32_t kFirstPassAccumulator = 4097;

bool RealMatch() { return MatchSetup.MatchSetupPass == kRealMatch; }

// The bytes every match starts from: both keepers' dive style set, the rest
// clear; a match of no length lasts five minutes.
void SetPerMatchSettings(MatchSettings& settings) {
  settings.KeeperDiveStyle[0] = settings.KeeperDiveStyle[1] = 255;
  settings.KeeperHandling[0] = settings.KeeperHandling[1] = 0;
  settings.PerMatchSpare[0] = settings.PerMatchSpare[1] = 0;
  if (settings.MatchLength == 0) settings.MatchLength = kDefaultMatchLength;
}

// The horizon's corner heights by the stadium (all four alike but for
// stadium 2).
void SetHorizonCornerHeights() {
  MatchSetup.StadiumNumber = CurrentSettings().Stadium + 1;
  float* h = PitchScene.HorizonCornerHeights;
  switch (MatchSetup.StadiumNumber) {
    case 1: h[0] = h[1] = h[2] = h[3] = 3096.0f; break;
    case 2:
      h[0] = h[1] = 3096.0f;
      h[2] = 6587.0f;
      h[3] = 2596.0f;
      break;
    case 28: h[0] = h[1] = h[2] = h[3] = 2048.0f; break;
    case 92: h[0] = h[1] = h[2] = h[3] = 512.0f; break;
    default: h[0] = h[1] = h[2] = h[3] = 2084.0f; break;
  }
}

// The colours of the mode the match opened: palette indices in the 8-bit
// mode, whose palette entries are set too.
struct FixedColourSet {
  std::uint32_t colours[kMatchFixedColourCount];
};
constexpr FixedColourSet kFixedColours8Bit{{2, 3, 6, 4, 5, 6, 7}};
constexpr FixedColourSet kFixedColours555{{0x7C00, 0x001F, 0x7FE0, 0xFFFF, 0, 0x7FE0, 0}};
constexpr FixedColourSet kFixedColours565{{0xF800, 0x001F, 0xFFE0, 0xFFFF, 0, 0xFFE0, 0}};

void SetMatchFixedColours() {
  const std::int32_t format = RenderGlobals.PixelFormat;
  const FixedColourSet& set = format == PIXEL_FORMAT_8BIT  ? kFixedColours8Bit
                              : format == PIXEL_FORMAT_555 ? kFixedColours555
                                                           : kFixedColours565;
  for (int k = 0; k < kMatchFixedColourCount; ++k) MatchSetup.MatchFixedColours[k] = set.colours[k];
  if (format == PIXEL_FORMAT_8BIT) SetFixedPaletteEntries();
}

// What the engine's period and the globals read.
void LoadWeatherAndPitch() {
  SetWeatherParameters();
  SetPitchDimensions();
}

// The menus' pictures for the screen they are drawn on, loaded in their
// place among the match's files.
void LoadAssetsWithMenuPictures() {
  MatchAssets.MenuPicturesFile = MatchMenuPicturesFile();
  LoadMatchAssets();
}

// A set-up pass keeps the camera's views as they are. Until the first tick
// the match's user view is the one it starts in, so that a session that
// ends before it keeps that view.
void ReadCameraFileOfMatch() {
  if (!RealMatch()) return;
  ReadCameraFile();
  MatchLoop.LastUserView = MatchCamera.UserCameraMode;
}

// Half the ball model's width.
void KeepBallRadius() {
  const Instance* ball = MatchAssets.ball;
  if (!ball || !ball->model) {
    BallDraw.BallRadius = 0;
    return;
  }
  const SceneVertex* box = ball->model->bounds;
  BallDraw.BallRadius = std::fabs(box[0].x - box[kBoxCorners - 1].x) / 2;
}

void LoadTexturesAndScene() {
  LoadPitchTextures();
  AddMatchTextures();
  BuildTexturePages();
  TextureStore.MatchTimCount = TimLists.TimCount;
  InitialiseWeather();
  CreateMatchScene();
  LoadStadiumFlics();
  BuildAllClutTables();
  const MatchSettings& settings = CurrentSettings();
  for (std::int32_t side = 0; side < 2; ++side)
    MatchAssets.numbers[side] = LoadShirtNumbers(side, TeamKitDesign(settings, side));
  BuildSpriteQuadTemplates();
  KeepBallRadius();
}

constexpr MatchLoadSteps kSessionLoads = {
    .BeforePeriod = LoadWeatherAndPitch,
    .BeforeMatch = LoadAssetsWithMenuPictures,
    .AfterMatch = ReadCameraFileOfMatch,
    .AfterControllers = LoadTexturesAndScene,
};

// A set-up pass opens no display, and no back end of the match may be
// bound yet: its loading bar is drawn nowhere, and the kits' copies have no
// pages to reload.
void QuietLoadingBar() {
  Renderer.hwfpLoadingBarStart = [](std::int32_t) {};
  Renderer.hwfpLoadingBarStep = [](std::int32_t) {};
  Renderer.hwfpReloadTexturePage = [](std::int32_t) { return std::int32_t{1}; };
}

// The set-up pass that loads a match without a renderer shows no bar.
void StartMatchLoadingBar() {
  SoftwareDriver.NoLoadingBar = MatchSetup.MatchSetupPass == kFallbackSetupPass ? 1 : 0;
  BeginMatchLoading();
  StartLoadingBar(RealMatch() ? kMatchLoadingSteps + CountAudioLoadSteps() : kMatchLoadingSteps);
}

// The loop's clock starts from the end of the load, with one tick due.
void PrimeMatchClock() {
  MatchLoop.FrameClock = win32::GetTickCount();
  MatchNetHooks.NetOnMatchLoaded();
  MatchLoop.LastFrameClock = MatchLoop.FrameClock;
  MatchLoop.MatchTickAccumulator = kFirstPassAccumulator;
  EndMatchLoading();
}

}  // namespace

void PrepareMatchSettings() {
  BindMatchPresentation();
  MatchSettings& settings = CurrentFrontEndSettings();
  SetPerMatchSettings(settings);
  Match.CurrentMatchSettings = &settings;
  ExWindow.ExCursorHidden = 1;
  InitialiseMatchMatrices();
  MatchSession.BrowsingHighlights = 0;
  MatchSystemKeys = MatchSystemKeysBlock{};
  InputStageHooks.HandleMatchSystemKeys = HandleMatchSystemKeys;
}

void SetUpMatchData(const MatchLoadSteps& loads) {
  MatchNetHooks.NetStartMatch();
  SetHorizonCornerHeights();
  // Every match plays on the eleven-a-side pitch with its tactics.
  Pitch.FiveASideMatch = 0;
  loads.BeforePeriod();
  // The tunnel stands at the halfway line of the pitch just sized.
  SetUpStadiumTunnel();
  InitialiseMatchPeriod();
  InitialiseMatchGlobals();
  loads.BeforeMatch();
  InitialiseMatch(MatchSession.FirstMatchOfRun);
  // The commentary is silent until its banks are loaded, and its triggers
  // start from this match's kick-off: they draw the match's random numbers
  // from the first tick on.
  InitialiseSilentCommentary();
  // A cut the last match's camera made is not this match's.
  MatchLoop.CameraSnap = 0;
  loads.AfterMatch();
  MatchSession.FirstMatchOfRun = 0;
  InitialiseControllers();
  StartMatchCamera();
  loads.AfterControllers();
}

void ResetDrawingCarryOver() {
  SceneMaths.SceneRandomState = SceneMathsBlock{}.SceneRandomState;
  PitchScene.PitchTextureCounter = PitchSceneBlock{}.PitchTextureCounter;
  BallDraw = BallDrawBlock{};
}

void StartMatchWithoutDisplay() {
  PrepareMatchSettings();
  SetUpMatchData(kEngineOnly);
  ControllerSlots.InputSkipTicks = kMatchStartInputSkipTicks;
}

void PrimeMatchStart() {
  MatchLoop.MatchTickAccumulator = 0;
  UpdateMatch();
  for (int step = 0; step < 2; ++step) {
    UpdateRestartWait();
    UpdateMatchCamera();
  }
  for (int k = 0; k < kReplayRingFrames; ++k) RecordReplayFrame();
  MatchView.PreviousCamera = MatchView.Current;
}

void LoadMatch() {
  // Whoever called, a load never stacks on the last set.
  FreeMatchResources();
  const auto bar_start = Renderer.hwfpLoadingBarStart;
  const auto bar_step = Renderer.hwfpLoadingBarStep;
  const auto reload_page = Renderer.hwfpReloadTexturePage;
  if (!RealMatch()) QuietLoadingBar();
  StartMatchLoadingBar();
  SetMatchFixedColours();
  SetUpMatchData(kSessionLoads);
  PrimeMatchStart();
  ClearOrderingTable(OrderingTable, kOrderingBuckets);
  InitialiseMatchOverlays();
  if (RealMatch()) {
    InitialiseCommentary();
    SetMatchProjection();
  }
  LoadPlayerModels();
  if (RealMatch()) {
    Renderer.hwfpLoadTextures();
    Renderer.hwfpBufferClear();
  }
  BuildMatchPalette();
  InitialiseFlares();
  PrimeMatchClock();
  Renderer.hwfpLoadingBarStart = bar_start;
  Renderer.hwfpLoadingBarStep = bar_step;
  Renderer.hwfpReloadTexturePage = reload_page;
}

void FreeMatchResources() {
  if (NetGame.NetworkGame) MatchNetHooks.NetFreeFrameHistory();
  FreeHighlights();
  FreeSceneStore();
  FreeMatchHeads();
  FreeStadiumFlics();
  // The asset files, the shirt-number banks and the flags among them.
  FreeMatchAssetFiles();
  // The models and instances the blocks named went with the scene store;
  // the next match builds them anew.
  const std::int32_t keyword_stadium = MatchAssets.KeywordStadium;
  MatchAssets = MatchAssetsBlock{};
  MatchAssets.KeywordStadium = keyword_stadium;
  Stadiums = StadiumBlock{};
  GoalObjects = GoalObjectsBlock{};
  FreeMatchOverlays();
}
