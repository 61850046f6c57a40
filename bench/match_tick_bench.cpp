// The match tick on one core. The players' movement, open play and the
// decisions at the ball, human control and the controllers, the ball stage,
// kicks and tackles, restarts and set pieces, the clock and the officials
// are the engine's own; keepers, substitutions and the shoot-out are still
// least forms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/controls/controllers.h"
#include "match/database_match_test_support.h"
#include "match/geometry.h"
#include "match/match_checksum.h"
#include "match/match_clock.h"
#include "match/match_codes.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/restart_positions.h"
#include "match/scripted_human_test_support.h"
#include "match/synthetic_line_up_test_support.h"
#include "records/match_settings.h"
#include "session/match_camera.h"
#include "session/match_loop.h"
#include "session/match_session.h"

namespace {

MatchSettings settings;

void SetUpBenchMatch() {
  ResetMatchGlobals();
  Ball = BallBlock{};
  MatchTick = MatchTickBlock{};
  SeedRandom(0);
  settings.Weather = 3;  // snow: footprints too
  Match.CurrentMatchSettings = &settings;
  PlaceSyntheticLineUp({.home_x = 300,
                        .step_x = 300,
                        .home_z = 400,
                        .step_z = 300,
                        .dress = [](PlayerRecord& p, int) {
                          p.facing_cos = 4096;
                          p.height_scale = 4096;
                          return 41;
                        }});
  Ball.BallState.position = {14336, 400, 9216};
  Ball.BallState.velocity_x = 3000;
  Ball.BallState.velocity_y = 2000;
  Ball.BallState.velocity_z = -1500;
}

void BM_UpdateMatch(benchmark::State& state) {
  SetUpBenchMatch();
  for (auto _ : state) {
    UpdateMatch();
    if (Ball.BallState.velocity_x == 0 && Ball.BallState.velocity_z == 0) {
      Ball.BallState.velocity_x = 3000;  // keep the ball moving
      Ball.BallState.velocity_y = 2000;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateMatch);

void BM_PredictBallPath(benchmark::State& state) {
  SetUpBenchMatch();
  for (auto _ : state) PredictBallPath();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PredictBallPath);

// The checksum peers compare every tick to find that they have drifted apart:
// every field of the match's state table.
void BM_ComputeMatchChecksum(benchmark::State& state) {
  SetUpBenchMatch();
  UpdateMatch();  // a filled prediction ring
  for (auto _ : state) benchmark::DoNotOptimize(ComputeMatchChecksum());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeMatchChecksum);

// The field-by-field digest a peer keeps to name where two machines parted.
void BM_TakeMatchStateDigest(benchmark::State& state) {
  SetUpBenchMatch();
  UpdateMatch();
  for (auto _ : state) benchmark::DoNotOptimize(TakeMatchStateDigest());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TakeMatchStateDigest);

std::unique_ptr<DatabaseMatch> StartDatabaseMatch(std::uint16_t minutes) {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  auto match = std::make_unique<DatabaseMatch>(dir ? std::string(dir) : std::string("."));
  DatabaseMatchOptions options;
  options.length = minutes;
  options.weather = 3;  // snow: footprints and slide marks too
  options.wind = 2;
  options.fouls = 1;
  options.bookings = 1;
  options.offside = 1;
  options.strictness = 160;
  options.judgement = 40;
  match->Start(options);
  return match;
}

void ScriptedHumanTick() {
  AdvanceInputRings();
  WriteScriptedHumanInput();
}

// A match between the first two teams of the generated database, set up by
// the session's match start (VELTO3_GAME_DIR names the program folder, else
// the current folder is taken), in open play run by the session's tick: the
// computer plays both sides, or (argument 1) controller slot 0 steers team 0
// from the shared script. Restarts are taken by their takers; the clock
// stands still, so play never ends.
void BM_UpdateMatchDatabaseTeams(benchmark::State& state) {
  auto match = StartDatabaseMatch(10);
  if (state.range(0) == 1) {
    ScriptedHuman = ScriptedHumanBlock{};
    BindController(0, 0, 0);
    MatchSessionHooks.TickInput = ScriptedHumanTick;
  }
  SkipWalkOut();
  Match.RestartCode = RESTART_NONE;
  MatchClockWords.MatchClockStep = 0;
  for (auto _ : state) RunMatchTick();
  state.SetItemsProcessed(state.iterations());
  MatchLoop = MatchLoopBlock{};
  MatchSessionHooks.TickInput = nullptr;
}
BENCHMARK(BM_UpdateMatchDatabaseTeams)->Arg(0)->Arg(1);

// The camera's step alone, in the open play of the match above a few
// seconds on: the tick without the camera is BM_UpdateMatchDatabaseTeams
// less this.
void BM_UpdateMatchCamera(benchmark::State& state) {
  auto match = StartDatabaseMatch(10);
  SkipWalkOut();
  Match.RestartCode = RESTART_NONE;
  MatchClockWords.MatchClockStep = 0;
  for (int tick = 0; tick < 200; ++tick) RunMatchTick();
  for (auto _ : state) UpdateMatchCamera();
  state.SetItemsProcessed(state.iterations());
  MatchLoop = MatchLoopBlock{};
  MatchSessionHooks.TickInput = nullptr;
}
BENCHMARK(BM_UpdateMatchCamera);

// A whole 3-minute match, from the walk-out to the end: restarts, set
// pieces, the officials, half time and full time.
void BM_ThreeMinuteMatch(benchmark::State& state) {
  std::int64_t ticks = 0;
  for (auto _ : state) {
    auto match = StartDatabaseMatch(3);
    for (int tick = 0; tick < 30000 && Match.PeriodCode != PERIOD_MATCH_OVER; ++tick) {
      RunMatchTick();
      ++ticks;
    }
  }
  state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_ThreeMinuteMatch)->Unit(benchmark::kMillisecond);

}  // namespace
