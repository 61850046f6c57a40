// The benchmarks' entry. A benchmark that plays the generated database opens
// the program folder VELTO3_GAME_DIR names, as the tests do; when it is not
// set, this gives it the folder the build lays out beside this program's own
// (build/game next to build/bench), so the benchmarks run from any folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "host/fs/paths.h"

int main(int argc, char** argv) {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  if (dir == nullptr || *dir == '\0') {
    const std::filesystem::path game =
        std::filesystem::path(fs::ProgramFolder()).parent_path() / "game";
    setenv("VELTO3_GAME_DIR", game.c_str(), 1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
