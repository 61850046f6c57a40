// A match's scene loaded and built from the generated data, as the session
// does at every match start: the heaviest match (35 different heads, all four
// skins, the swinging object, the keepers' own kits), its load chain from
// the assets to the colour tables, the packing of its TIMs alone, and the
// transform and walk of every model of the built scene into a renderer that
// only counts.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "database/match_teams.h"
#include "frontend/fresh_game.h"
#include "host/win32/win32.h"
#include "match/match_state.h"
#include "records/match_settings.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "scene/colour_conversion.h"
#include "scene/mad_archives.h"
#include "scene/match_assets.h"
#include "scene/model_walkers.h"
#include "scene/models.h"
#include "scene/pitch.h"
#include "scene/texture_pages.h"
#include "scene/tim_list.h"
#include "session/match_globals.h"
#include "session/match_resources.h"
#include "session/match_session.h"

namespace {

void EnterGame() {
  static bool entered = false;
  if (entered) return;
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  win32::SetCurrentDirectoryA(dir ? dir : ".");
  LoadFreshGame();
  OpenMadArchives();
  entered = true;
}

// The heaviest match the data allow, between the first two teams.
void HeaviestMatch() {
  SetUpMatchTeams(0, 1);
  for (int k = 0; k < kMatchSquadEntries; ++k) {
    MatchTeams.MatchSquads[k].head = static_cast<std::uint32_t>(k);
    MatchTeams.MatchSquads[k].skin = static_cast<std::uint32_t>(k % 4);
  }
  MatchSettings& settings = CurrentFrontEndSettings();
  settings.MatchFlags = MATCH_PRACTICE_FREE_KICKS;  // the swinging object
  settings.HomeKeeperKit = 0;
  settings.AwayKeeperKit = 1;
  settings.Weather = 0;
  Match.CurrentMatchSettings = &settings;
  InitialiseMatchGlobals();
}

void LoadScene() {
  LoadMatchAssets();
  LoadPitchTextures();
  AddMatchTextures();
  BuildTexturePages();
  CreateMatchScene();
  BuildAllClutTables();
}

void BM_MatchLoadChain(benchmark::State& state) {
  EnterGame();
  for (auto _ : state) {
    state.PauseTiming();
    FreeMatchResources();
    HeaviestMatch();
    state.ResumeTiming();
    LoadScene();
    benchmark::DoNotOptimize(TimLists.TimCount);
  }
  state.counters["TIMs"] = TimLists.TimCount;
  state.counters["vertices"] = VertexPool.VertexPoolCount;
  FreeMatchResources();
}
BENCHMARK(BM_MatchLoadChain)->Unit(benchmark::kMillisecond);

void BM_PackTexturePages(benchmark::State& state) {
  EnterGame();
  FreeMatchResources();
  HeaviestMatch();
  LoadMatchAssets();
  LoadPitchTextures();
  AddMatchTextures();
  for (auto _ : state) benchmark::DoNotOptimize(PackTexturePagesAsFar(TimLists.TimList, TimLists.TimCount));
  state.counters["TIMs"] = TimLists.TimCount;
  FreeMatchResources();
}
BENCHMARK(BM_PackTexturePages)->Unit(benchmark::kMillisecond);

void BM_TransformBuiltScene(benchmark::State& state) {
  EnterGame();
  FreeMatchResources();
  HeaviestMatch();
  LoadScene();
  RecordingRenderer = {};
  RecordingRenderer.silent = true;
  BindRecordingRenderer();
  const std::int32_t target[3] = {14336, 0, 9216}, eye[3] = {14336, 3000, -6000};
  SetViewFromEyeTarget(target, eye);
  std::int64_t vertices = 0;
  for (auto _ : state) {
    for (const Instance& instance : SceneStore.instances) {
      if (instance.model == nullptr || instance.vertex_count == 0) continue;
      DrawLitModel(*instance.model, instance.matrix);
      vertices += instance.vertex_count;
    }
  }
  state.counters["vertices/s"] =
      benchmark::Counter(static_cast<double>(vertices), benchmark::Counter::kIsRate);
  FreeMatchResources();
}
BENCHMARK(BM_TransformBuiltScene)->Unit(benchmark::kMillisecond);

}  // namespace
