#include "session/match_resources.h"

#include <cstdint>

#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"
#include "scene/colour_conversion.h"
#include "scene/goals.h"
#include "scene/heads.h"
#include "scene/match_assets.h"
#include "scene/models.h"
#include "scene/pitch.h"
#include "scene/stadium.h"
#include "scene/texture_pages.h"
#include "scene/tim_list.h"
#include "session/match_globals.h"
#include "session/match_loading.h"
#include "session/match_session.h"
#include "session/match_weather.h"

namespace {

constexpr std::int32_t kMatchLoadingSteps = 50;

// What the engine's period and the globals read.
void LoadWeatherAndPitch() {
  SetWeatherParameters();
  SetPitchDimensions();
}

void LoadTexturesAndScene() {
  LoadPitchTextures();
  AddMatchTextures();
  BuildTexturePages();
  TextureStore.MatchTimCount = TimLists.TimCount;
  CreateMatchScene();
  BuildAllClutTables();
  BuildSpriteQuadTemplates();
  if (MatchSetup.MatchSetupPass == kRealMatch) SetMatchProjection();
  BuildMatchPalette();
}

constexpr MatchLoadSteps kMatchDataLoads = {
    .BeforePeriod = LoadWeatherAndPitch,
    .BeforeMatch = LoadMatchAssets,
    .AfterControllers = LoadTexturesAndScene,
};

// A set-up pass opens no display, and no back end may be bound yet: its
// loading bar is drawn nowhere.
void QuietLoadingBar() {
  Renderer.hwfpLoadingBarStart = [](std::int32_t) {};
  Renderer.hwfpLoadingBarStep = [](std::int32_t) {};
}

}  // namespace

void LoadMatchData() {
  // Whoever called, the last set is never left behind unfreed.
  FreeMatchResources();
  const auto bar_start = Renderer.hwfpLoadingBarStart;
  const auto bar_step = Renderer.hwfpLoadingBarStep;
  if (MatchSetup.MatchSetupPass != kRealMatch) QuietLoadingBar();
  BeginMatchLoading();
  StartLoadingBar(kMatchLoadingSteps);
  StartMatchSession(kMatchDataLoads);
  EndMatchLoading();
  Renderer.hwfpLoadingBarStart = bar_start;
  Renderer.hwfpLoadingBarStep = bar_step;
}

void FreeMatchResources() {
  FreeSceneStore();
  FreeMatchHeads();
  FreeMatchAssetFiles();
  // The models and instances the blocks named went with the scene store;
  // the files went with the assets; the next match builds them anew.
  const std::int32_t keyword_stadium = MatchAssets.KeywordStadium;
  const auto menu_loader = MatchAssets.LoadMatchMenuGraphics;
  MatchAssets = MatchAssetsBlock{};
  MatchAssets.KeywordStadium = keyword_stadium;
  MatchAssets.LoadMatchMenuGraphics = menu_loader;
  Stadiums = StadiumBlock{};
  GoalObjects = GoalObjectsBlock{};
}
