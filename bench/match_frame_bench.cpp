// The match frame as the loop draws it: DrawMatchFrame at 640x480x16 through
// the software renderer, on a match of the generated data played 2000 ticks
// (about 80 seconds) from its start, every frame of the same state; and the
// same frame split into its stages, each stage's mean time a counter, with
// the vertices the frame transforms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "bench/drawn_match_bench_support.h"
#include "render/ordering_table.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "match/match_state.h"
#include "records/match_settings.h"
#include "scene/figure_drawing.h"
#include "scene/goal_drawing.h"
#include "scene/pitch_drawing.h"
#include "scene/pitch_markings.h"
#include "scene/scene_lighting.h"
#include "scene/transform.h"
#include "session/drawn_match_test_support.h"
#include "session/match_frame.h"
#include "session/highlights.h"
#include "session/match_globals.h"
#include "session/match_overlays.h"
#include "session/match_projection.h"
#include "session/replay_frames.h"

namespace {


void BM_DrawMatchFrame(benchmark::State& state) {
  auto match = OpenDrawnMatch(state);
  if (!match) return;
  const std::uint64_t before = Transform.VerticesTransformed;
  for (auto _ : state) DrawMatchFrame();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["packets"] = static_cast<double>(OrderingTable.write_position);
  state.counters["vertices"] =
      static_cast<double>(Transform.VerticesTransformed - before) / frames;
}
BENCHMARK(BM_DrawMatchFrame)->Unit(benchmark::kMillisecond);

// The stages of the 3D scene in the frame's order, each timed on its own.
enum Stage { kFloor, kMarkings, kSky, kStadium, kObjects, kFigures, kNets, kFlush, kStages };
constexpr const char* kStageNames[kStages] = {"floor ms",   "markings ms", "sky ms",
                                              "stadium ms", "objects ms",  "figures ms",
                                              "nets ms",    "flush ms"};

using Clock = std::chrono::steady_clock;

template <class Draw>
void TimeStage(double& total, Draw draw) {
  const Clock::time_point start = Clock::now();
  draw();
  total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void DrawStagedFrame(double (&totals)[kStages]) {
  Renderer.hwfpStartFrame();
  SetProjectionScale();
  SetViewFromEyeTarget(MatchFrame.FrameView.Target, MatchFrame.FrameView.Eye);
  HandFrameToFigures();
  Renderer.hwfpBufferLock();
  Renderer.hwfpSetCulling(0);
  TimeStage(totals[kFloor], [] {
    PitchDrawing.HorizonRow = FindHorizonRow(MatchCamera.CurrentCameraMode);
    Renderer.hwfpDrawPitch(PitchDrawing.HorizonRow);
  });
  TimeStage(totals[kMarkings], [] { DrawPitchMarkings(); });
  TimeStage(totals[kSky], [] { DrawSky(); });
  Renderer.hwfpSetCulling(1);
  TimeStage(totals[kStadium], [] { DrawStadiumOfFrame(); });
  TimeStage(totals[kObjects], [] {
    DrawMatchBall();
    DrawPitchObjects();
  });
  TimeStage(totals[kFigures], [] {
    RenderGlobals.LightingMode = RenderSwitches.frame.words[2];
    DrawPlayers();
    DrawOfficials();
  });
  Renderer.hwfpSetCulling(0);
  RenderGlobals.LightingMode = 0;
  TimeStage(totals[kNets], [] { DrawGoalsAndNets(); });
  TimeStage(totals[kFlush], [] { Renderer.hwfpEndFrame(); });
  Renderer.hwfpBufferUnlock();
}

// The figures' shadows are timed as the difference between the figures
// drawn with them (the frame as it is, at the shadow option in force) and
// the same frames drawn again with no light casting a shadow.
void BM_MatchFrameStages(benchmark::State& state) {
  auto match = OpenDrawnMatch(state);
  if (!match) return;
  DrawMatchFrame();  // the frame's view
  double totals[kStages] = {};
  const std::uint64_t before = Transform.VerticesTransformed;
  for (auto _ : state) DrawStagedFrame(totals);
  const auto frames = static_cast<double>(state.iterations());
  state.counters["vertices"] = static_cast<double>(Transform.VerticesTransformed - before) / frames;
  for (int s = 0; s < kStages; ++s) state.counters[kStageNames[s]] = totals[s] / frames;

  const StadiumLightsBlock kept = StadiumLights;
  std::fill(std::begin(StadiumLights.CastsShadow), std::end(StadiumLights.CastsShadow), 0);
  double unshadowed[kStages] = {};
  for (std::int64_t i = 0; i < state.iterations(); ++i) DrawStagedFrame(unshadowed);
  StadiumLights = kept;
  state.counters["figure shadows ms"] = (totals[kFigures] - unshadowed[kFigures]) / frames;
}
BENCHMARK(BM_MatchFrameStages)->Unit(benchmark::kMillisecond);

// A replay's pass beside the live frame, on the same match: the live frame
// with the radar on, and a pass of an automatic replay (the playback on by
// one kept tick, the frame drawn with the ball's path, its texts and the
// letterbox). The headless clock stands still between passes, so each pass
// is owed its one tick by hand; a play that has run out starts again.
void BM_DrawLiveFrameWithRadar(benchmark::State& state) {
  auto match = OpenDrawnMatch(state);
  if (!match) return;
  MatchSettings* settings = Match.CurrentMatchSettings;
  if (settings) settings->MatchOption10 = 1;
  for (auto _ : state) DrawMatchFrame();
  if (settings) settings->MatchOption10 = 0;
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawLiveFrameWithRadar)->Unit(benchmark::kMillisecond);

void BM_ReplayPass(benchmark::State& state) {
  auto match = OpenDrawnMatch(state);
  if (!match) return;
  MatchSettings* settings = Match.CurrentMatchSettings;
  if (settings) settings->MatchOption10 = 1;
  ReplayState.PlaysLeft = 2;
  ReplayState.ReplayMode = kReplayAutomatic;
  StartInstantReplay();
  // What the replay's start shows: its path from its first frame.
  MatchGlobalWords.ReplayInfoShown = 1;
  MatchOverlays.GoalCelebrationView = 1;
  const auto start_play = [] {
    ReplayState.PlaysLeft = 2;
    SetReplayStart();
    Highlights.ReplayFirstSlot = ReplayRing.ReadSlot;
  };
  if (ReplayRing.ReadSlot < 0) start_play();
  for (auto _ : state) {
    if (!ReplayPlayPending() || ReplayState.PlaybackCount > ReplayState.FramesToPlay) start_play();
    ReplayState.FrameClock += 1.0f;
    AdvanceReplayPlayback();
    DrawMatchFrame();
  }
  ReplayState.PlaysLeft = 0;
  EndInstantReplay();
  MatchGlobalWords.ReplayInfoShown = 0;
  MatchOverlays.GoalCelebrationView = 0;
  if (settings) settings->MatchOption10 = 0;
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayPass)->Unit(benchmark::kMillisecond);

}  // namespace
