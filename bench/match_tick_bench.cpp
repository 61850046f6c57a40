// The match tick on one core. The players' movement, the ball stage, the
// kicks and tackles are the engine's own; decisions at the ball, officials,
// controllers, substitutions and the clock are still least forms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/database_match_test_support.h"
#include "match/geometry.h"
#include "match/match_checksum.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "match/scripted_play_test_support.h"
#include "match/synthetic_line_up_test_support.h"
#include "records/match_settings.h"
#include "session/match_loop.h"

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

// The checksum peers compare every tick to find that they have drifted apart.
void BM_ComputeMatchChecksum(benchmark::State& state) {
  SetUpBenchMatch();
  UpdateMatch();  // a filled prediction ring
  for (auto _ : state) benchmark::DoNotOptimize(ComputeMatchChecksum());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeMatchChecksum);

// A match between the first two teams of the generated database, set up by
// the session's match start (VELTO3_GAME_DIR names the program folder, else
// the current folder is taken), in open play run by the session's tick: the
// players and the ball stage are the engine's own, the nearest outfield
// player plays one of the kicks every 60 ticks and a restart left pending is
// taken where it was given, as in the engine's golden period.
void BM_UpdateMatchDatabaseTeams(benchmark::State& state) {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  auto match = std::make_unique<DatabaseMatch>(dir ? std::string(dir) : std::string("."));
  DatabaseMatchOptions options;
  options.weather = 3;  // snow: footprints and slide marks too
  options.wind = 2;
  match->Start(options);
  Match.RestartCode = 0;
  std::int32_t tick = 0;
  int restart_pending = 0;
  for (auto _ : state) {
    if (tick % 60 == 0 && Match.RestartCode == RESTART_NONE) ScriptedExecutorKick(tick / 60);
    restart_pending = TakeRestartLeftPending(restart_pending);
    RunMatchTick();
    ++tick;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateMatchDatabaseTeams);

}  // namespace
