// The commentary's step of each tick, with its triggers, in a match between
// the first two teams: without sound (as the match tool, the golden matches
// and a machine without sound output run it) and heard on the sound
// stand-in with small banks of every kind. Only UpdateCommentary is timed;
// the engine's tick, the replay ring, the periods' ends and the clock's
// 40 ms run between the steps, as in the session's tick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/backend/clock.h"
#include "match/database_match_test_support.h"
#include "match/match_clock.h"
#include "match/match_codes.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "platform/data_files.h"
#include "records/match_settings.h"
#include "session/commentary.h"
#include "session/commentary_sound_test_support.h"
#include "session/match_session.h"
#include "session/replay_frames.h"

namespace {

std::string GameDir() {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  return dir ? dir : ".";
}

// A program folder of links to the laid-out one, with small banks of every
// kind in its audio folder.
class HeardFolder {
 public:
  HeardFolder()
      : folder_(std::filesystem::temp_directory_path() /
                ("velto3-commentary-bench-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
    namespace fsys = std::filesystem;
    const fsys::path game = GameDir();
    fsys::create_directories(folder_);
    for (const auto& entry : fsys::recursive_directory_iterator(game)) {
      const fsys::path to = folder_ / fsys::relative(entry.path(), game);
      if (entry.is_directory()) {
        fsys::create_directories(to);
      } else {
        fsys::create_symlink(entry.path(), to);
      }
    }
    commentary_sound::WriteBanks(folder_);
  }
  ~HeardFolder() {
    commentary_sound::CloseSound();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Path() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

void StartMatch(DatabaseMatch& match, bool heard) {
  commentary_sound::CloseSound();
  MatchSettings& settings = CurrentFrontEndSettings();
  settings.CrowdVolume = settings.EffectsVolume = settings.CommentaryVolume = 130;
  settings.OptionAutoReplays = 1;
  match.Start({.length = 3});
  if (!heard) return;
  ExDataFiles.InstallKind = INSTALL_MAXIMUM;
  ExDataFiles.GameLanguage = LANGUAGE_ENGLISH;
  commentary_sound::OpenSoundDevices();
  InitialiseCommentary();
}

void BM_UpdateCommentary(benchmark::State& state) {
  const bool heard = state.range(0) != 0;
  std::unique_ptr<HeardFolder> folder = heard ? std::make_unique<HeardFolder>() : nullptr;
  DatabaseMatch match(heard ? folder->Path() : GameDir());
  StartMatch(match, heard);
  if (heard && !AudioBanks.MatchAudioEnabled) {
    state.SkipWithError("the stand-in's output did not open");
    return;
  }
  std::int64_t phrase_ticks = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    UpdateCommentary();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    phrase_ticks += IsPhraseStreamPlaying();
    UpdateMatch();
    RecordReplayFrame();
    // The session's tick answers the ends of the periods.
    if ((Match.PeriodCode >= PERIOD_END_FIRST_HALF && Match.PeriodCode <= PERIOD_END_EXTRA_TIME) ||
        Match.PeriodCode < 0)
      HandlePeriodEnd();
    host::clock::AdvanceTo(host::clock::Now() + 40);
    if (Match.PeriodCode == PERIOD_MATCH_OVER) StartMatch(match, heard);
  }
  state.counters["phrase ticks"] =
      benchmark::Counter(static_cast<double>(phrase_ticks), benchmark::Counter::kAvgIterations);
}
// Whole matches of ticks: a few matches, kick-offs, goals and full time.
BENCHMARK(BM_UpdateCommentary)->ArgName("heard")->Arg(0)->Arg(1)->UseManualTime()->Iterations(30000);

}  // namespace
