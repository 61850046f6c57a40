// Fuzz target: a saved-game slot's squad block of any bytes, restored into
// the tables. The first two bytes give the database's player count; the
// rest is split in three and laid over the team records, the free player
// pool and the national squads of an otherwise empty block (the sections
// whose counts and ids a damaged slot can break). A damaged block is
// refused with -1 and the tables unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "database/database.h"
#include "database/saved_squads.h"

namespace {

void Overlay(void* section, std::size_t capacity, const std::uint8_t* data, std::size_t size) {
  std::memcpy(section, data, size < capacity ? size : capacity);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Database.DatabasePlayerCount = (data[0] | data[1] << 8) % (kDatabasePlayerLimit + 1);
  data += 2;
  size -= 2;
  SavedGames.SaveSlotIndex = 0;
  SlotSquadBlock& block = SlotSquads(SavedGames.SaveData.slots[0]);
  std::memset(&block, 0, sizeof block);
  const std::size_t third = size / 3;
  Overlay(block.teams, sizeof block.teams, data, third);
  Overlay(block.free_pool, sizeof block.free_pool, data + third, third);
  Overlay(block.national, sizeof block.national, data + 2 * third, size - 2 * third);

  static auto before = std::make_unique<std::uint8_t[]>(sizeof Database);
  std::memcpy(before.get(), &Database, sizeof Database);
  if (LoadSquadsFromSlot() != 0) {
    if (std::memcmp(before.get(), &Database, sizeof Database) != 0) __builtin_trap();
    return 0;
  }
  for (const DatabaseTeam& team : Database.DatabaseTeams)
    if (team.squad_count > kTeamSquadSize) __builtin_trap();
  return 0;
}
