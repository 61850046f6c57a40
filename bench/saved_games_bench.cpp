// Saving a game: a league season in progress with the generated database's
// squads stored into a slot and the whole 2,728,648-byte file written
// through its temporary file and rename, as the load/save screen's save
// does; and the slot filled alone, without the write.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "database/database.h"
#include "database/saved_squads.h"
#include "frontend/saved_games_file.h"
#include "frontend/saved_games_test_support.h"
#include "host/win32/win32.h"

namespace {

// The database read from the program folder; the file written into a
// folder of this run's own.
struct SaveFolder {
  SaveFolder() {
    const char* game = std::getenv("VELTO3_GAME_DIR");
    win32::SetCurrentDirectoryA(game ? game : ".");
    LoadDatabase();
    folder = std::filesystem::temp_directory_path() /
             ("velto3-save-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder / "data");
    win32::SetCurrentDirectoryA(folder.c_str());
    saved_games_test::ResetSavedGames();
    LoadSaveData();
    saved_games_test::PlaySomeOfASeason();
    SaveSlot& slot = SavedGames.SaveData.slots[0];
    std::memcpy(slot.Name, "BENCH", 5);
    slot.State = kSaveSlotUsed;
    SavedGames.SaveSlotIndex = 0;
  }
  ~SaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::filesystem::path folder;
};

SaveFolder& Folder() {
  static SaveFolder folder;
  return folder;
}

void BM_SaveGameToSlot(benchmark::State& state) {
  Folder();
  for (auto _ : state) benchmark::DoNotOptimize(SaveGameToSlot());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kSaveDataFileBytes));
}
BENCHMARK(BM_SaveGameToSlot)->Unit(benchmark::kMillisecond);

// The squads' part of a save, the database's teams and players into the
// slot, which the fill is mostly made of.
void BM_SaveSquadsToSlot(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    SaveSquadsToSlot();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SaveSquadsToSlot)->Unit(benchmark::kMicrosecond);

}  // namespace
