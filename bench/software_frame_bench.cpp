// A representative match frame (render/match_frame_test_support.h) drawn by
// the software renderer through the slots at 640x480x16 on one core; and its
// packet set-up and flush alone (the floor alone: pitch_floor_bench.cpp).
#include <benchmark/benchmark.h>

#include "bench/software_display_bench_support.h"

#include "platform/display_stand_in_test_support.h"
#include "render/match_frame_test_support.h"
#include "render/ordering_table.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "session/match_globals.h"

namespace {

using match_frame::MatchFrame;

void BM_SoftwareMatchFrame(benchmark::State& state) {
  OpenSoftwareDisplay();
  static MatchFrame frame;
  for (auto _ : state) {
    Renderer.hwfpBufferLock();
    frame.DrawFrame();
    Renderer.hwfpBufferUnlock();
  }
  state.counters["packets"] = static_cast<double>(OrderingTable.write_position);
}
BENCHMARK(BM_SoftwareMatchFrame)->Unit(benchmark::kMillisecond);

// The scene's packets made once; each iteration draws the whole table.
void BM_SoftwareFlushOnly(benchmark::State& state) {
  OpenSoftwareDisplay();
  static MatchFrame frame;
  Renderer.hwfpStartFrame();
  Renderer.hwfpBufferLock();
  frame.DrawScene();
  for (auto _ : state) Renderer.hwfpEndFrame();
  Renderer.hwfpBufferUnlock();
  state.counters["packets"] = static_cast<double>(OrderingTable.write_position);
}
BENCHMARK(BM_SoftwareFlushOnly)->Unit(benchmark::kMillisecond);

// Packet set-up alone: the group slots filling the table.
void BM_SoftwarePacketSetup(benchmark::State& state) {
  OpenSoftwareDisplay();
  static MatchFrame frame;
  Renderer.hwfpBufferLock();
  for (auto _ : state) {
    Renderer.hwfpStartFrame();
    frame.DrawScene();
  }
  Renderer.hwfpBufferUnlock();
}
BENCHMARK(BM_SoftwarePacketSetup)->Unit(benchmark::kMillisecond);

}  // namespace
