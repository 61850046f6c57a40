// The pause menu: one tick of a manager whose pages have come to rest, and a
// frame of the pause menu drawn over the match by the software renderer at
// 640x480x16 with the match font and the menu pictures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "match/controls/controllers.h"
#include "render/renderer_interface.h"
#include "render/text_font.h"
#include "scene/match_assets.h"
#include "session/drawn_match_test_support.h"
#include "session/match_frame.h"
#include "session/match_menu_pages.h"
#include "session/match_menus.h"
#include "session/menupage/match_font_test_support.h"
#include "session/menupage/pause_menu.h"

namespace {

// The pause menu open over a match played 2000 ticks, its pages at rest.
std::unique_ptr<DrawnMatch> OpenPausedMatch(benchmark::State& state) {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  auto match = std::make_unique<DrawnMatch>(dir ? dir : ".");
  if (!match->opened()) {
    state.SkipWithError("the software renderer did not open");
    return nullptr;
  }
  match->Play(2000);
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

void BM_PauseMenuFrame(benchmark::State& state) {
  auto match = OpenPausedMatch(state);
  if (!match) return;
  std::unique_ptr<RenderedTextFont> font = MakeMatchFont();
  PauseMenuManager& menu = *PauseMenuPages.Menu;
  for (auto _ : state) {
    DrawMatchFrame();
    Renderer.hwfpBufferLock();
    for (std::int32_t p = 0; p < menu.PageCount; ++p)
      if (menu.Visible[p]) menu.Pages[p]->DrawWith(font.get());
    Renderer.hwfpBufferUnlock();
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  FreePauseMenuPages();
}
BENCHMARK(BM_PauseMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
