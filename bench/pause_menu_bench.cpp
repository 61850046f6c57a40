// The pause menu and the panels: one tick of a manager whose pages have come
// to rest, and a frame drawn over the match by the software renderer at
// 640x480x16 with the match font and the menu pictures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/drawn_match_bench_support.h"
#include "match/controls/controllers.h"
#include "render/renderer_interface.h"
#include "render/text_font.h"
#include "scene/match_assets.h"
#include "session/drawn_match_test_support.h"
#include "session/match_frame.h"
#include "session/match_menu_pages.h"
#include "session/match_menus.h"
#include "session/match_panels.h"
#include "session/menupage/match_panel_manager.h"
#include "session/menupage/pause_menu.h"

namespace {

// The pause menu open over a match played 2000 ticks, its pages at rest.
std::unique_ptr<DrawnMatch> OpenPausedMatch(benchmark::State& state) {
  auto match = OpenDrawnMatch(state);
  if (!match) return nullptr;
  BuildPauseMenuPages();
  ControllerSlots.InputSkipTicks = 0;
  MatchLoop.MatchMenuOpen = 1;
  PauseMenuPages.Menu->SelectPages(MENU_PAUSE);
  for (int t = 0; t < 100; ++t) PauseMenuPages.Menu->UpdatePages();
  return match;
}

void BM_RestingPauseMenuTick(benchmark::State& state) {
  auto match = OpenPausedMatch(state);
  if (!match) return;
  for (auto _ : state) PauseMenuPages.Menu->UpdatePages();
  FreePauseMenuPages();
}
BENCHMARK(BM_RestingPauseMenuTick);

// The frame of an open menu draws its pages.
void BM_PauseMenuFrame(benchmark::State& state) {
  auto match = OpenPausedMatch(state);
  if (!match) return;
  for (auto _ : state) DrawMatchFrame();
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  FreePauseMenuPages();
}
BENCHMARK(BM_PauseMenuFrame)->Unit(benchmark::kMillisecond);

// The panels of play at rest over the match: the clock, the score on the
// frame and the shoot-out's marks.
std::unique_ptr<DrawnMatch> OpenPanels(benchmark::State& state) {
  auto match = OpenDrawnMatch(state);
  if (!match) return nullptr;
  for (std::int32_t event : {PANEL_EVENT_CLOCK, PANEL_EVENT_SCORE, PANEL_EVENT_SHOOT_OUT})
    SendMatchPanelEvent(event);
  for (int t = 0; t < 40; ++t) MatchPanelPages.Panels->UpdatePages();
  return match;
}

void BM_RestingPanelsTick(benchmark::State& state) {
  auto match = OpenPanels(state);
  if (!match) return;
  for (auto _ : state) {
    DriveMatchPanels();
    Match.KickOffPanelTimer = 0;  // the score stays
  }
}
BENCHMARK(BM_RestingPanelsTick);

void BM_PanelsFrame(benchmark::State& state) {
  auto match = OpenPanels(state);
  if (!match) return;
  for (auto _ : state) DrawMatchFrame();
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PanelsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
