// One match through the session on the display stand-in and the software
// renderer: the display taken and given back, the loading picture's wait,
// the renderer's failures and their fallback pass, the first leg's goals,
// the weather, the keywords' renderer, the network's part and the end codes.
// The loop is not entered: the renderer's buffer clear at the end of the
// load sets the end code.
#include "scene/skeleton.h"
#include "session/match_session.h"

#include <gtest/gtest.h>

#include "host/crt/crt.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "database/match_teams.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/testkit/testkit.h"
#include "host/win32/win32.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_state.h"
#include "platform/display.h"
#include "platform/display_stand_in_test_support.h"
#include "platform/input.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/detail_settings.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "scene/mad_archives.h"
#include "scene/match_assets.h"
#include "session/audio_banks.h"
#include "session/big_screen_banner.h"
#include "session/camera_file.h"
#include "session/loading_picture.h"
#include "session/match_keywords.h"
#include "session/match_loading.h"
#include "session/match_loop.h"
#include "session/match_network.h"
#include "session/match_resources.h"

namespace {

// What the test renderer does: the software renderer with failures where a
// test asks for them, and the end code set by the buffer clear that ends
// the load.
struct TestRendererBlock {
  bool refuse_bind = false;
  bool fail_initialise = false;
  bool fail_open = false;
  std::int32_t end_code = MATCH_END_LEAVE;
  // The match's flags as the clear that ends it leaves them (0 keeps
  // them): a shoot-out's start rewrites them.
  std::uint16_t flags_at_end = 0;
  int fail_mode_changes_after_load = 0;
  bool key_after_load = false;  // a key pressed while the loading picture shows
  int binds = 0, shutdowns = 0, clears = 0;
  std::vector<RendererMode> opened;
  // The first pixel of the picture each loading screen was handed, -1 for
  // none.
  std::vector<std::int32_t> loading_screens;
  std::int32_t (*shutdown)() = nullptr;
  std::int32_t (*open)(std::int32_t, std::int32_t, std::int32_t) = nullptr;
  void (*clear)() = nullptr;
};
TestRendererBlock test_renderer;

std::int32_t TestBind(std::int32_t device) {
  ++test_renderer.binds;
  if (test_renderer.refuse_bind) return 0;
  swSelect(device);
  TestRendererBlock& t = test_renderer;
  t.shutdown = Renderer.hwfpShutdown;
  t.open = Renderer.hwfpOpen;
  t.clear = Renderer.hwfpBufferClear;
  if (t.fail_initialise) Renderer.hwfpInitialise = []() -> std::int32_t { return 0; };
  Renderer.hwfpShutdown = []() -> std::int32_t {
    ++test_renderer.shutdowns;
    return test_renderer.shutdown();
  };
  Renderer.hwfpLoadingScreen = [] {
    const std::uint16_t* picture = SoftwareDriver.LoadingPicture;
    test_renderer.loading_screens.push_back(picture ? picture[0] : -1);
    swLoadingScreen();
  };
  Renderer.hwfpOpen = [](std::int32_t w, std::int32_t h, std::int32_t bpp) -> std::int32_t {
    test_renderer.opened.push_back({w, h, bpp});
    return test_renderer.fail_open ? 0 : test_renderer.open(w, h, bpp);
  };
  Renderer.hwfpBufferClear = [] {
    ++test_renderer.clears;
    test_renderer.clear();
    MatchSession.CurrentMatchEndCode = test_renderer.end_code;
    if (test_renderer.flags_at_end && Match.CurrentMatchSettings)
      Match.CurrentMatchSettings->MatchFlags = test_renderer.flags_at_end;
    if (test_renderer.key_after_load) {
      KeyRing& ring = ExInput.ExKeyRing;
      ring.keys[ring.write] = 0x39;
      ring.write = (ring.write + 1) % kKeyRingSize;
    }
    if (test_renderer.fail_mode_changes_after_load)
      display_testing::FailModeChanges(test_renderer.fail_mode_changes_after_load);
  };
  return 1;
}

std::vector<std::string> net_calls;

void RecordNetworkCalls() {
  net_calls.clear();
  MatchNetHooks = MatchNetHooksBlock{
      .NetStartMatch =
          [] {
            StoreTickInputStage();
            net_calls.push_back("start");
          },
      .NetOnMatchLoaded = [] { net_calls.push_back("loaded"); },
      .NetSyncMatchStart = [] { net_calls.push_back("sync"); },
      .NetSendLeaving = [] { net_calls.push_back("leaving"); },
      .NetRestorePlayerIds = [] { net_calls.push_back("restore ids"); },
      .NetQuitMatch = [] { net_calls.push_back("quit"); },
      .NetReportResult = [] { net_calls.push_back("report"); },
      .NetRequestPause = [] { net_calls.push_back("pause"); },
      .NetRequestUnpause = [] { net_calls.push_back("unpause"); },
      .NetFreeFrameHistory = [] { net_calls.push_back("free history"); },
  };
}

class MatchSessionTest : public ::testing::Test {
 protected:
  MatchSessionTest()
      : match_(testkit::GameDir()), saved_row_(RendererDriverTable[kSoftwareDriverRow]) {
    host::ActiveBackend();
    host::clock::SetVirtual(true);
    host::clock::Reset();
    SetUpMatchTeams(0, 1);
    OpenMadArchives();
    test_renderer = TestRendererBlock{};
    RendererDriverTable[kSoftwareDriverRow].Select = TestBind;
  }
  ~MatchSessionTest() override {
    CloseDisplay();
    RendererDriverTable[kSoftwareDriverRow] = saved_row_;
    Renderer = kUnboundRendererSlots;
    RendererSelection.ActiveRendererDescriptor = nullptr;
    FreeMatchResources();
    CloseMadArchives();
    MatchSetup = MatchSetupBlock{};
    MatchKeywords = MatchKeywordsBlock{};
    MatchNetHooks = MatchNetHooksBlock{};
    NetGame = NetGameBlock{};
    DetailSettings = DetailSettingsBlock{};
    MatchAssets.KeywordStadium = -1;
    ExWindow.command_line = "";
  }

  // The display as the front end leaves it for a match: its 640x480 window
  // up, the software renderer chosen for the match in that mode.
  void OpenDisplay() {
    CloseDisplay();
    ASSERT_TRUE(ResetDisplayStandIn());
    ListDisplayDevices();
    DisplayMode* mode = nullptr;
    ASSERT_TRUE(ExFindMode(&mode, 640, 480, 16));
    ASSERT_EQ(ExSetWindowedMode(mode), 0);
    ExWindow.ExModeChangeActive = 0;
    RendererDescriptor* descriptors = nullptr;
    std::int32_t count = 0;
    ASSERT_TRUE(EnumerateRenderers(&descriptors, &count));
    software_ = &descriptors[0];
    MatchSetup.MatchRendererDescriptor = software_;
    MatchSetup.MatchRendererMode = ModeIndex(640, 480);
    MatchSetup.FrontEndPixelFormat = PIXEL_FORMAT_565;
  }
  static void CloseDisplay() {
    ExReleaseSurfaces();
    ExReleaseObjects();
    ExFreeDisplayDevices();
  }
  std::int32_t ModeIndex(std::int32_t w, std::int32_t h) const {
    for (std::int32_t n = 0; n < software_->mode_count; ++n)
      if (software_->modes[n].width == w && software_->modes[n].height == h) return n;
    ADD_FAILURE() << "no mode " << w << "x" << h;
    return 0;
  }
  static void SetSettings(std::uint16_t flags, std::uint8_t weather = 0) {
    MatchSettings& s = CurrentFrontEndSettings();
    s.MatchFlags = flags;
    s.MatchLength = 3;
    s.Weather = weather;
  }
  static void PlaySetUpPass() {
    MatchSetup.MatchSetupPass = kStartUpSetupPass;
    PlayMatch();
    MatchSetup.MatchSetupPass = kRealMatch;
  }
  static void PushKey() {
    KeyRing& ring = ExInput.ExKeyRing;
    ring.keys[ring.write] = 0x39;
    ring.write = (ring.write + 1) % kKeyRingSize;
  }

  DatabaseMatch match_;
  testkit::LinkedGameFolder folder_;
  RendererDriver saved_row_;
  RendererDescriptor* software_ = nullptr;
};

TEST_F(MatchSessionTest, ARealMatchTakesTheDisplayAndGivesTheFrontEndsModeBack) {
  OpenDisplay();
  SetSettings(MATCH_FULL);
  MatchSetup.FrontEndPixelFormat = PIXEL_FORMAT_555;  // the front end ran 5:5:5
  MatchLoop.LastUserView = 4;  // a view of some earlier match
  const std::uint32_t frames = host::headless::PresentedFrameCount();
  PlayMatch();

  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
  EXPECT_EQ(MatchSetup.MatchRendererFailed, 0);
  EXPECT_EQ(MatchSetup.MatchInProgress, 0);
  ASSERT_EQ(test_renderer.opened.size(), 1u);
  EXPECT_EQ(test_renderer.opened[0].width, 640);
  EXPECT_EQ(test_renderer.clears, 1) << "the load ended with the buffer cleared";
  EXPECT_EQ(test_renderer.shutdowns, 1);
  EXPECT_GT(host::headless::PresentedFrameCount(), frames) << "the loading screen and bar";
  EXPECT_EQ(RendererSelection.LoadingBarState.total, 50 + kAudioSlotCount);
  EXPECT_EQ(MatchLoadingState.MatchLoading, 0);
  EXPECT_NE(MatchAssets.ball, nullptr) << "the data stays loaded after the match";
  EXPECT_GE(host::clock::Now(), 6000u) << "six seconds on the loading picture";
  // Back in the front end's window and pixels, the renderer let go.
  EXPECT_EQ(RendererSelection.ActiveRendererDescriptor, nullptr);
  EXPECT_EQ(ExDisplay.ExFullScreen, 0);
  EXPECT_EQ(ExDisplay.current_mode->width, 640);
  EXPECT_EQ(RenderGlobals.PixelFormat, PIXEL_FORMAT_555);
  EXPECT_EQ(ExWindow.ExCursorHidden, 1);
  EXPECT_LT(win32::testing::CursorShowCount(), 0);
  for (const MatchSquadEntry& entry : MatchTeams.MatchSquads) {
    EXPECT_EQ(entry.height, 177u);
    EXPECT_EQ(entry.build, 77u);
  }
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 7) << "the view it started in: it ended before a tick";
  EXPECT_EQ(MatchSession.FirstMatchOfRun, 0);
  EXPECT_FALSE(testkit::FileExists(folder_ / "camera.dat")) << "no camera file is ever made";
  EXPECT_FALSE(testkit::FileExists(crt::replacing_temporary_name((folder_ / "camera.dat").c_str())));
}

TEST_F(MatchSessionTest, TheInstalledCameraFileKeepsTheUserViewWithItsSettings) {
  CameraFileImage installed;
  installed.CameraMode = 4;
  installed.LiveView = {0, 256, 5000, 64};
  installed.UserViews[4] = {0, 256, 5000, 64};
  ASSERT_TRUE(testkit::WriteFile(folder_ / "camera.dat",
                                 std::string(reinterpret_cast<const char*>(&installed), sizeof installed)));
  OpenDisplay();
  SetSettings(MATCH_FULL);
  MatchLoop.LastUserView = 2;  // a view of some earlier match
  PlayMatch();
  std::string bytes;
  ASSERT_TRUE(testkit::ReadFile(folder_ / "camera.dat", bytes));
  ASSERT_EQ(bytes.size(), sizeof(CameraFileImage));
  CameraFileImage written;
  std::memcpy(&written, bytes.data(), sizeof written);
  EXPECT_EQ(written.CameraMode, 4);
  EXPECT_EQ(written.LiveView.Angle, 256) << "view 4's own settings live";
  EXPECT_EQ(written.LiveView.HeightOffset, 64);
  EXPECT_EQ(written.UserViews[4].DistanceScale, 5000);
  EXPECT_EQ(written.UserViews[7].DistanceScale, 4096);
}

struct WaitCase {
  const char* what;
  bool key;
  bool network;
  bool waits;
};

TEST_F(MatchSessionTest, TheLoadingPictureWaitsSixSecondsForAKeyButNotInANetworkMatch) {
  const WaitCase cases[] = {
      {"local", false, false, true},
      {"local, a key waiting", true, false, false},
      {"network", false, true, false},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenDisplay();
    host::clock::Reset();
    SetSettings(MATCH_FULL);
    NetGame.NetworkGame = c.network ? 1 : 0;
    test_renderer.key_after_load = c.key;
    PlayMatch();
    EXPECT_EQ(host::clock::Now() >= 6000u, c.waits) << host::clock::Now();
    EXPECT_EQ(ExKeyWaiting(), 0) << "the teardown flushes the keys";
    FreeMatchResources();
  }
}

// The software renderer shows the picture the session hands it, the front
// end's at the match's size, and holds it no longer than it shows it.
TEST_F(MatchSessionTest, TheLoadingScreenShowsThePictureItIsHandedAndKeepsNone) {
  struct Case {
    const char* what;
    std::size_t pixels;
    std::int32_t shown;
  };
  const Case cases[] = {
      {"the front end's picture", 640 * 480, 0x1234},
      {"a picture of another size", 320 * 240, -1},
      {"no picture", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenDisplay();
    test_renderer = TestRendererBlock{};
    SetSettings(MATCH_FULL);
    LoadingPictures.LoadingPicture.assign(c.pixels, 0x1234);
    PlayMatch();
    EXPECT_EQ(test_renderer.loading_screens, std::vector<std::int32_t>{c.shown});
    EXPECT_EQ(SoftwareDriver.LoadingPicture, nullptr);
    EXPECT_TRUE(LoadingPictures.LoadingPicture.empty());
    FreeMatchResources();
  }
}

struct FailureCase {
  const char* what;
  void (*provoke)();
  int shutdowns;
  bool session_ran;  // ended with code 1 and torn down before the fallback
};

TEST_F(MatchSessionTest, ARendererThatFailsLeavesTheMatchDataOfAFallbackPass) {
  const FailureCase cases[] = {
      {"the bind", [] { test_renderer.refuse_bind = true; }, 0, false},
      {"the initialisation", [] { test_renderer.fail_initialise = true; }, 0, true},
      {"the open", [] { test_renderer.fail_open = true; }, 1, true},
  };
  // The player's views in the camera file: the failed match never read them.
  CameraFileImage views;
  views.CameraMode = 3;
  views.UserViews[3] = {0, 512, 4096, 0};
  const std::string view_bytes(reinterpret_cast<const char*>(&views), sizeof views);
  ASSERT_TRUE(testkit::WriteFile(folder_ / "camera.dat", view_bytes));
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenDisplay();
    FreeMatchResources();
    test_renderer = TestRendererBlock{};
    c.provoke();
    // A second leg: the scores come back without the first leg's goals,
    // taken off once although PlayMatch ran twice.
    SetSettings(MATCH_FULL | MATCH_SECOND_LEG);
    CurrentFrontEndSettings().FirstLegHomeGoals = 2;
    CurrentFrontEndSettings().FirstLegAwayGoals = 1;
    ExFlushKeys();
    PushKey();  // only a teardown flushes it: the fallback pass has none
    RendererSelection.BannerActive = 1;
    PlayMatch();
    EXPECT_EQ(RendererSelection.BannerActive, 0) << "the renderer was chosen afresh";
    EXPECT_EQ(ExKeyWaiting(), c.session_ran ? 0 : 1);
    EXPECT_EQ(MatchSetup.MatchRendererFailed, 1);
    EXPECT_EQ(MatchSetup.MatchSetupPass, kRealMatch);
    EXPECT_EQ(MatchSetup.MatchInProgress, 0);
    EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_SETUP_ONLY) << "the fallback pass's";
    EXPECT_EQ(test_renderer.shutdowns, c.shutdowns);
    EXPECT_EQ(test_renderer.clears, 0) << "no load ran on the renderer";
    EXPECT_NE(MatchAssets.ball, nullptr) << "the fallback pass loaded the match";
    EXPECT_EQ(Match.CurrentMatchSettings, &CurrentFrontEndSettings());
    EXPECT_EQ(Match.TeamScore[0], 0);
    EXPECT_EQ(Match.TeamScore[1], 0);
    std::string bytes;
    ASSERT_TRUE(testkit::ReadFile(folder_ / "camera.dat", bytes));
    EXPECT_EQ(bytes, view_bytes) << "the camera file is left as it was";
  }
}

struct FirstLegCase {
  const char* what;
  std::uint16_t flags;
  bool set_up_pass;
  std::int16_t home, away;
  std::uint16_t flags_at_end = 0;
};

TEST_F(MatchSessionTest, OnlyASecondLegsAddedGoalsAreTakenOff) {
  const FirstLegCase cases[] = {
      {"a second leg", MATCH_FULL | MATCH_SECOND_LEG, false, 0, 0},
      // The bytes of another match add nothing, so nothing is taken off.
      {"a first leg with old bytes", MATCH_FULL, false, 0, 0},
      // The set-up pass leaves at once, before the subtraction.
      {"the set-up pass", MATCH_FULL | MATCH_SECOND_LEG, true, 3, 1},
      // A shoot-out's start rewrites the flags without the second leg's bit;
      // the goals added at the start still come off.
      {"a second leg decided on penalties", MATCH_FULL | MATCH_SECOND_LEG, false, 0, 0,
       MATCH_FULL | MATCH_SHOOT_OUT_ONLY},
  };
  for (const FirstLegCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenDisplay();
    SetSettings(c.flags);
    CurrentFrontEndSettings().FirstLegHomeGoals = 3;
    CurrentFrontEndSettings().FirstLegAwayGoals = 1;
    test_renderer.flags_at_end = c.flags_at_end;
    if (c.set_up_pass) PlaySetUpPass();
    else PlayMatch();
    EXPECT_EQ(Match.TeamScore[0], c.home);
    EXPECT_EQ(Match.TeamScore[1], c.away);
  }
}

TEST_F(MatchSessionTest, TheSetUpPassLeavesWithoutDisplayOrTeardown) {
  OpenDisplay();
  SetSettings(MATCH_FULL | MATCH_SECOND_LEG);
  DisplayMode* before = ExDisplay.current_mode;
  const std::uint32_t frames = host::headless::PresentedFrameCount();
  PushKey();
  PlaySetUpPass();
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_SETUP_ONLY);
  EXPECT_EQ(test_renderer.binds, 0);
  EXPECT_EQ(host::headless::PresentedFrameCount(), frames);
  EXPECT_EQ(ExDisplay.current_mode, before);
  EXPECT_EQ(ExKeyWaiting(), 1) << "no teardown flushed the keys";
  EXPECT_LT(host::clock::Now(), 6000u) << "no wait on a loading picture";
  EXPECT_NE(MatchAssets.ball, nullptr);
  EXPECT_EQ(MatchSetup.MatchInProgress, 0);
}

TEST_F(MatchSessionTest, TheSkeletonCorrectionsAreAddedOnceARun) {
  Skeleton = {};
  MatchSession.FirstMatchOfRun = 1;
  OpenDisplay();
  SetSettings(MATCH_FULL);
  for (int match = 0; match < 2; ++match) {
    PushKey();
    PlaySetUpPass();
  }
  for (int table = 0; table < kSkeletonTables; ++table) {
    for (int part = 0; part < kSkeletonParts; ++part) {
      const SkeletonRow& row = Skeleton.SkeletonTable[table][part];
      const SkeletonRow& first = kInitialSkeletonTable[table][part];
      EXPECT_EQ(row.y, first.y + kSkeletonOffsets[part].y) << table << " " << part;
      EXPECT_EQ(row.z, first.z + kSkeletonOffsets[part].z) << table << " " << part;
    }
  }
  Skeleton = {};
}

struct WeatherCase {
  std::uint32_t seconds;  // the clock at the match start: the generator's seed
  std::uint8_t weather;
  std::uint8_t played;
};

TEST_F(MatchSessionTest, AWeatherOutsideTheTenIsDrawnFromTheTimeSeededGenerator) {
  // With the seed s, the second draw of the generator gives r; r of 0..9 is
  // the weather, 10..14 clear, 15 and 16 rain, 17..19 night.
  const WeatherCase cases[] = {
      {1, 10, 7},    // r 7
      {5, 255, 0},   // r 13
      {2, 10, 1},    // r 16
      {24, 200, 6},  // r 17
      {0, 11, 6},    // r 19
      {1, 3, 3},     // a weather of the ten stays
  };
  for (const WeatherCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    host::clock::Reset();
    host::clock::AdvanceTo(c.seconds * 1000);
    SetSettings(MATCH_FULL, c.weather);
    PlaySetUpPass();
    EXPECT_EQ(CurrentFrontEndSettings().Weather, c.played);
    EXPECT_EQ(CurrentFrontEndSettings().WeatherChoice, c.played);
    FreeMatchResources();
  }
}

struct FogCase {
  std::uint8_t weather;
  std::int32_t fog_option;
  std::uint8_t played;
  std::int32_t fog;
  std::int32_t stadium_lit;
};

TEST_F(MatchSessionTest, TheFogFollowsTheWeatherAndItsOption) {
  const FogCase cases[] = {
      {7, 1, 7, 1, 1},
      {4, 1, 4, 2, 0},  // the software fog draws the stadium unlit
      {9, 2, 9, 2, 0},
      {5, 1, 5, 3, 1},
      {6, 1, 6, 4, 1},
      {0, 1, 0, 0, 1},
      // Without fog the foggy weathers play clear and at night.
      {4, 0, 1, 0, 0},
      {9, 0, 6, 0, 0},
  };
  for (const FogCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.weather));
    OpenDisplay();
    DetailSettings.LightPlayersOption = DetailSettings.LightStadiumOption = 1;
    DetailSettings.FogOption = c.fog_option;
    SetSettings(MATCH_FULL, c.weather);
    PlayMatch();
    EXPECT_EQ(CurrentFrontEndSettings().Weather, c.played);
    EXPECT_EQ(RenderSwitches.frame.words[11], c.fog);
    EXPECT_EQ(RenderSwitches.frame.words[0], c.stadium_lit);
    EXPECT_EQ(RenderSwitches.frame.words[10], 0) << "no rotating sky with the software renderer";
    FreeMatchResources();
  }
}

TEST_F(MatchSessionTest, TheKeywordsRendererOpensTheFrontEndsSizeAndOnePastTheListIsIgnored) {
  OpenDisplay();
  MatchSetup.MatchRendererMode = ModeIndex(800, 600);
  ExWindow.command_line = "-software";
  PlayMatch();
  ASSERT_EQ(test_renderer.opened.size(), 1u);
  EXPECT_EQ(test_renderer.opened[0].width, 640);
  EXPECT_EQ(test_renderer.opened[0].height, 480);

  OpenDisplay();
  test_renderer = TestRendererBlock{};
  MatchSetup.MatchRendererMode = ModeIndex(800, 600);
  MatchSetup.KeywordsParsed = 0;
  MatchKeywords = MatchKeywordsBlock{};
  ExWindow.command_line = "-hardware 9";
  PlayMatch();
  EXPECT_EQ(MatchSetup.MatchRendererDescriptor, software_) << "the front end's choice stands";
  EXPECT_EQ(MatchSetup.KeywordRenderer, -1);
  ASSERT_EQ(test_renderer.opened.size(), 1u);
  EXPECT_EQ(test_renderer.opened[0].width, 800);
}

// The renderers' list resets the ambient light by the weather of the match
// settings in force: a keyword renderer is listed as the match starts, with
// the weather the front end has just chosen, and the front end lists them
// again after the match, with the weather the match was played in.
TEST_F(MatchSessionTest, TheRenderersListLightsTheSceneByTheWeatherOfTheSettingsInForce) {
  EXPECT_EQ(RenderSwitches.MatchWeather, kNoMatchWeather) << "no match settings before a match";
  host::clock::AdvanceTo(24 * 1000);
  SetSettings(MATCH_FULL, 200);  // drawn as 6, a night match
  PlaySetUpPass();
  ASSERT_EQ(CurrentFrontEndSettings().Weather, 6);
  EXPECT_EQ(RenderSwitches.MatchWeather, 6);
  ResetRenderSettings();
  EXPECT_EQ(RenderSwitches.settings.bytes[0], 31);
  FreeMatchResources();

  SetSettings(MATCH_FULL, 3);  // snow, chosen for the next match
  RenderSwitches.MatchWeather = 0;
  OpenDisplay();
  ASSERT_EQ(RenderSwitches.settings.bytes[0], 16);
  MatchSetup.KeywordsParsed = 0;  // the set-up pass read an empty command line
  ExWindow.command_line = "-software";
  PlayMatch();
  EXPECT_EQ(RenderSwitches.settings.bytes[0], 31) << "the keyword renderer's list saw the snow";
  EXPECT_EQ(RenderSwitches.MatchWeather, 3);
}

TEST_F(MatchSessionTest, ANetworkMatchTellsTheNetworkOfItsStartAndEnd) {
  struct RoleCase {
    std::uint8_t role;
    std::vector<std::string> calls;
  };
  const RoleCase cases[] = {
      // A load frees the last set first. Leaving before the match is over, a
      // host also says so at the teardown.
      {NET_ROLE_HYBRID,
       {"free history", "start", "loaded", "leaving", "restore ids", "leaving"}},
      {NET_ROLE_JOIN, {"free history", "start", "loaded", "leaving", "restore ids"}},
      {NET_ROLE_DEDICATED,
       {"free history", "start", "loaded", "sync", "leaving", "restore ids", "leaving"}},
  };
  for (const RoleCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.role));
    OpenDisplay();
    RecordNetworkCalls();
    NetGame.NetworkGame = 1;
    NetGame.NetRole = c.role;
    SetSettings(MATCH_FULL | MATCH_SHOOT_OUT_WHEN_LEVEL);
    CurrentFrontEndSettings().MatchOption1 = 1;
    PlayMatch();
    EXPECT_EQ(net_calls, c.calls);
    const MatchSettings& s = CurrentFrontEndSettings();
    EXPECT_EQ(s.MatchFlags, MATCH_FULL | MATCH_GOLDEN_GOAL | MATCH_EXTRA_TIME);
    EXPECT_EQ(s.MatchOption1, 0);
    EXPECT_EQ(s.NetExtraTime, 1);
    net_calls.clear();
    FreeMatchResources();
    EXPECT_EQ(net_calls, std::vector<std::string>{"free history"});
  }
}

TEST_F(MatchSessionTest, APracticeMatchHasOneHumanSideAndTwelvePlayers) {
  SetSettings(MATCH_PRACTICE);
  MatchSettings& s = CurrentFrontEndSettings();
  s.HomeSide = 1;
  s.AwaySide = 1;
  s.OptionSubstitutions = 1;
  s.MatchOption1 = 1;
  MatchCamera.CurrentCameraMode = MatchCamera.UserCameraMode = 2;
  ResetMatchState();
  EXPECT_EQ(s.HomeSide, 2);
  EXPECT_EQ(s.AwaySide, 0);
  EXPECT_EQ(s.OptionSubstitutions, 0);
  EXPECT_EQ(s.MatchOption1, 0);
  EXPECT_EQ(Match.PlayerCount, 12);
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 7);
  EXPECT_EQ(MatchCamera.UserCameraMode, 7);
  EXPECT_EQ(MatchSetup.KeptMatchFlags, MATCH_PRACTICE);
}

TEST_F(MatchSessionTest, TheCursorIsHiddenWhateverItsCount) {
  win32::testing::Reset();
  win32::ShowCursor(1);
  win32::ShowCursor(1);
  ExWindow.ExModeChangeActive = 1;
  HideCursorForMatch();
  EXPECT_EQ(win32::testing::CursorShowCount(), -1);
  EXPECT_EQ(ExWindow.ExModeChangeActive, 0);
  EXPECT_EQ(ExWindow.ExCursorHidden, 1);
}

using MatchSessionDeathTest = MatchSessionTest;

TEST_F(MatchSessionDeathTest, QuittingTheProgramEndsItAfterTheTeardown) {
  EXPECT_EXIT(
      {
        OpenDisplay();
        test_renderer.end_code = MATCH_END_QUIT_PROGRAM;
        PlayMatch();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(MatchSessionDeathTest, NoModeForTheMatchOrForTheWayBackIsFatal) {
  // The fatal report lands in the test's own working folder.
  // 2: the match's mode fails in a window and full screen; 3: after the
  // load the renderer's own way back to the window fails, then both of the
  // session's tries.
  for (int failing : {2, 3}) {
    SCOPED_TRACE(failing);
    std::filesystem::remove(folder_ / "debug.txt");
    EXPECT_EXIT(
        {
          std::filesystem::current_path(folder_.path());
          OpenDisplay();
          MatchSetup.MatchRendererMode = ModeIndex(800, 600);
          if (failing == 2) display_testing::FailModeChanges(2);
          else test_renderer.fail_mode_changes_after_load = 3;
          PlayMatch();
        },
        ::testing::ExitedWithCode(1), "");
    std::string log;
    ASSERT_TRUE(testkit::ReadFile(folder_ / "debug.txt", log));
    EXPECT_NE(log.find("Code   : Failed to get game mode, either windowed or fullscreen\n"),
              std::string::npos)
        << log;
  }
}

}  // namespace
