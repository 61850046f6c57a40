// The match's load chain: the start-up set-up pass runs it with the loading
// marked and no display, a real match also sizes the projection, the last
// set is freed first, none of the scene's loads changes the match, and the
// data goes once however often it is freed.
#include "session/match_resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "database/match_teams.h"
#include "frontend/fresh_game.h"
#include "host/testkit/testkit.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/match_checksum.h"
#include "match/match_state.h"
#include "platform/data_files.h"
#include "platform/platform_hooks.h"
#include "records/match_settings.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/shading_tables.h"
#include "render/software_driver.h"
#include "render/texture_store.h"
#include "render/view_setup.h"
#include "scene/goals.h"
#include "scene/mad_archives.h"
#include "scene/match_assets.h"
#include "scene/models.h"
#include "scene/stadium.h"
#include "scene/figure_tims.h"
#include "scene/tim_list.h"
#include "session/audio_banks.h"
#include "session/match_globals.h"
#include "session/match_loading.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/match_session.h"

namespace {

// What the loading bar saw when it was started.
struct BarStart {
  std::int32_t total = -1;
  std::int32_t loading = -1;
};
BarStart bar_start;

class MatchResourcesTest : public ::testing::Test {
 protected:
  MatchResourcesTest() : match_(testkit::GameDir()) {
    SetUpMatchTeams(0, 1);
    OpenMadArchives();  // as the game opens them at start
  }
  ~MatchResourcesTest() override {
    Renderer = kUnboundRendererSlots;
    RenderGlobals = RenderGlobalsBlock{};
    Projection = ProjectionBlock{};
    MatchSetup = MatchSetupBlock{};
    FreeMatchResources();
    CloseMadArchives();
  }
  // The settings the set-up pass plays with, for a match started by hand.
  static void SetUpPassSettings() {
    MatchSettings& settings = CurrentFrontEndSettings();
    settings.MatchFlags = MATCH_FULL;
    settings.MatchLength = 4;
    settings.Weather = 0;
  }
  static MatchStateDigest PlayTicks(int ticks) {
    MatchSessionHooks.TickInput = nullptr;
    for (int t = 0; t < ticks; ++t) RunMatchTick();
    return TakeMatchStateDigest();
  }
  DatabaseMatch match_;
};

TEST_F(MatchResourcesTest, TheSetUpPassLoadsTheMatchWithoutADisplay) {
  // As at program start: no back end is bound, so the pass must call none.
  Renderer = kUnboundRendererSlots;
  for (int t = 0; t < 8; ++t)
    TextureStore.TimPlacement[t] = {static_cast<std::uint8_t>(8 * t), 0, 8, 8, 0, 1, 2};
  TextureStore.MatchTimCount = 99;
  Projection.FocalFactor = 1.0f;
  SceneStore.models.emplace_back().vertex_count = 12345;  // what a previous set left

  SetUpPassSettings();
  MatchSetup.MatchSetupPass = kStartUpSetupPass;
  PlayMatch();

  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_SETUP_ONLY);
  EXPECT_EQ(MatchSetup.MatchInProgress, 0);
  EXPECT_EQ(MatchLoadingState.MatchLoading, 0);
  EXPECT_EQ(PlatformHooks.FileRequested, &IgnoreFileRequest);
  EXPECT_EQ(Renderer.hwfpLoadingBarStart, kUnboundRendererSlots.hwfpLoadingBarStart);
  EXPECT_EQ(RendererSelection.LoadingBarState.total, 50);
  EXPECT_NE(MatchAssets.ball, nullptr);
  // The session named the menu pictures for the screen; their TIMs stand
  // before the flags'.
  EXPECT_STREQ(MatchAssets.MenuPicturesFile, "GAMEDATA\\INGFREND.MAD");
  EXPECT_GT(MatchAssets.MatchFlagTims, MatchAssets.MatchMenuTextureBase);
  for (const Model& m : SceneStore.models)
    EXPECT_NE(m.vertex_count, 12345u) << "the last set is freed first";
  // The engine's match is started ...
  EXPECT_EQ(Match.CurrentMatchSettings, &CurrentFrontEndSettings());
  EXPECT_EQ(ControllerSlots.InputSkipTicks, 25);
  EXPECT_EQ(MatchCamera.CloseUpPlayerIndex, 8);
  // ... and the scene's steps ran, the projection's excepted.
  EXPECT_GT(TimLists.TimCount, 0);
  // The two sides' shirt-number glyphs follow the packed TIMs: drawn onto
  // the shirt backs, never packed themselves.
  EXPECT_EQ(TextureStore.MatchTimCount + 2 * kNumberGlyphs, TimLists.TimCount);
  const TimPlacementRecord& arc = TextureStore.TimPlacement[MatchAssets.MiscTimBase + 7];
  EXPECT_EQ(MatchGlobalWords.QuadTemplates[kCornerArcQuad].records[0].texels[0], arc.x);
  EXPECT_EQ(ShadingTables.Lighting[0][25][31], 31 << 11);
  EXPECT_EQ(Projection.FocalFactor, 1.0f);

  // The front end frees it all before the next match: nothing is left
  // naming what went.
  FreeMatchResources();
  EXPECT_TRUE(SceneStore.models.empty());
  EXPECT_EQ(MatchAssets.ball, nullptr);
  EXPECT_EQ(MatchAssets.stadium_models.data, nullptr);
  EXPECT_EQ(GoalObjects.objects[0], nullptr);
  EXPECT_EQ(Stadiums.parts[0], nullptr);
}

// The pass that loads a match after its renderer failed shows no bar: the
// session tells the software renderer so as the load starts.
TEST_F(MatchResourcesTest, OnlyThePassWithoutARendererTurnsTheSoftwareBarOff) {
  Renderer = kUnboundRendererSlots;
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {kFallbackSetupPass, 1}, {kStartUpSetupPass, 0}, {kFallbackSetupPass, 1}};
  for (const auto& [pass, bar_off] : cases) {
    SCOPED_TRACE(pass);
    SetUpPassSettings();
    MatchSetup.MatchSetupPass = pass;
    PlayMatch();
    EXPECT_EQ(SoftwareDriver.NoLoadingBar, bar_off);
    FreeMatchResources();
  }
}

TEST_F(MatchResourcesTest, DataFreedTwiceOrNeverLoadedIsFreedNoMore) {
  FreeMatchResources();  // nothing loaded yet: as before "-KVNX"'s match
  EXPECT_TRUE(SceneStore.models.empty());
  SetUpPassSettings();
  MatchSetup.MatchSetupPass = kStartUpSetupPass;
  PlayMatch();
  ASSERT_NE(MatchAssets.ball, nullptr);
  MatchAssets.KeywordStadium = 3;
  FreeMatchResources();
  FreeMatchResources();
  EXPECT_EQ(MatchAssets.ball, nullptr);
  EXPECT_EQ(MatchAssets.common.data, nullptr);
  EXPECT_EQ(MatchAssets.KeywordStadium, 3) << "the command line's stadium outlives the data";
  // The next load frees what is left first, and builds its own anew.
  PlayMatch();
  PlayMatch();
  EXPECT_NE(MatchAssets.ball, nullptr);
  MatchAssets.KeywordStadium = -1;
}

TEST_F(MatchResourcesTest, AMatchLoadsWithTheLoadingMarkedAndSizesItsProjection) {
  RenderGlobals.ScreenWidth = 512;
  RenderGlobals.ScreenHeight = 384;
  SetUpPassSettings();
  BindRecordingRenderer();
  Renderer.hwfpLoadingBarStart = [](std::int32_t total) {
    bar_start = {total, MatchLoadingState.MatchLoading};
  };
  LoadMatch();
  EXPECT_EQ(bar_start.total, 50 + kAudioSlotCount) << "the data, then every sample of the banks";
  EXPECT_EQ(bar_start.loading, 1) << "the bar starts once the loading is marked";
  EXPECT_EQ(MatchLoadingState.MatchLoading, 0);
  EXPECT_FLOAT_EQ(Projection.FocalFactor, 491.52f);
  EXPECT_EQ(Projection.CentreX, 256.0f);
}

TEST_F(MatchResourcesTest, TheScenesLoadsLeaveTheMatchAsTheEngineAloneStartsIt) {
  // The engine alone, with the session's first tick of its load.
  SetUpPassSettings();
  StartMatchWithoutDisplay();
  PrimeMatchStart();
  const MatchStateDigest engine_alone = PlayTicks(200);

  LoadFreshGame();
  SetUpMatchTeams(0, 1);
  SetUpPassSettings();
  MatchSetup.MatchSetupPass = kStartUpSetupPass;
  PlayMatch();
  const MatchStateDigest with_scene = PlayTicks(200);
  EXPECT_EQ(FirstDifferingField(engine_alone, with_scene), "");
}

// The software renderer's small screens take the pictures drawn for 512
// pixels; every other screen the full ones.
TEST(MatchMenuPictures, OnlyTheSoftwareRendererBelow640PixelsTakesTheSmallOnes) {
  struct Case {
    std::int32_t software, width;
    const char* file;
  };
  const Case cases[] = {{1, 512, "GAMEDATA\\512_ing.MAD"},
                        {1, 639, "GAMEDATA\\512_ing.MAD"},
                        {1, 640, "GAMEDATA\\INGFREND.MAD"},
                        {0, 512, "GAMEDATA\\INGFREND.MAD"}};
  for (const Case& c : cases) {
    RenderPath.SoftwareRendererActive = c.software;
    RenderGlobals.ScreenWidth = c.width;
    EXPECT_STREQ(MatchMenuPicturesFile(), c.file) << c.software << " " << c.width;
  }
  RenderPath = RenderPathBlock{};
  RenderGlobals = RenderGlobalsBlock{};
}

}  // namespace
