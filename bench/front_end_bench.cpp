// The game's start-up in this process, headless, from GameMain's first step
// to the front end's first frame; and one frame of the front end's loop (a
// backdrop pass and the main menu, the three passes in turn).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "frontend/front_end_loop.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/game_main.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/dinput/dinput.h"
#include "host/fs/paths.h"
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "scene/mad_archives.h"
#include "session/match_resources.h"

namespace {

// Headless on its virtual clock: the start-up's pictures wait no wall time.
void UseHeadless() {
  setenv("VELTO3_BACKEND", "headless", 0);
  host::ActiveBackend();
  host::clock::SetVirtual(true);
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  fs::SetProgramFolder(dir ? dir : ".");
}

// What WinMain does before GameMain.
void StartPlatform() {
  win32::testing::Reset();
  display_testing::Reset();
  dinput::testing::Reset();
  ExResetInputState();
  ExResetWindowState();
  ExRegisterWindowClass();
  ExCreateStartWindow();
  ExEnumerateDisplayDevices();
  ExDisplay.selected_device = ExDisplay.ExDisplayDevices;
  GamePreInitialise();
  ExDestroyStartWindow();
  ExSetStartVideoMode();
  ExInitialiseInput();
  ExEnumerateJoysticks();
  ExSetStartVideoMode();
  ExWindow.ExModeChangeActive = 0;
}

void LeaveGame() {
  FreeSpriteTable();
  FreeMatchResources();
  CloseMadArchives();
  ExShutdownSound();
}

void BM_StartUpToTheFirstFrontEndFrame(benchmark::State& state) {
  UseHeadless();
  for (auto _ : state) {
    state.PauseTiming();
    StartPlatform();
    state.ResumeTiming();
    const bool started = StartUpGame();
    state.PauseTiming();
    // A start that ends early (no CD marker, a missing file) measures
    // nothing of the front end.
    if (!started) {
      state.SkipWithError("the start-up did not reach the front end (run it in the program folder)");
      break;
    }
    LeaveGame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToTheFirstFrontEndFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FrontEndFrame(benchmark::State& state) {
  UseHeadless();
  StartPlatform();
  if (!StartUpGame()) {
    state.SkipWithError("the start-up did not reach the front end (run it in the program folder)");
    return;
  }
  StartFrontEndLoop();
  for (auto _ : state) {
    // The main menu's frames, never the attract match that a long idle
    // time would start.
    FrontEndState.IdleClockStart = FrontEndClock.GameClock;
    RunFrontEndFrame();
  }
  LeaveGame();
}
BENCHMARK(BM_FrontEndFrame)->Unit(benchmark::kMillisecond);

}  // namespace
