// The squad block of a saved-game slot: what a season changes of the
// database, kept in the slot image of SaveSlotIndex.
#pragma once

#include <cstdint>

#include "database/database_records.h"
#include "records/saved_games.h"

// What a restore asks of season management once the tables are back: the
// players' transfer values recomputed. The program points it at season
// management's routine at start; until then nothing is recomputed.
struct SavedSquadsHooksBlock {
  void (*UpdatePlayerValues)() = [] {};
};
inline SavedSquadsHooksBlock SavedSquadsHooks;

// The block inside a slot image.
SlotSquadBlock& SlotSquads(SaveSlot& slot);

// The check LoadSquadsFromSlot makes of a slot's block, for a database of
// `player_count` players: every count within its entries, every player id
// one of the players.
bool SlotSquadsAreSound(const SaveSlot& slot, std::int32_t player_count);

void SaveSquadsToSlot();
// Restores the tables from the current slot's block. A damaged block (a
// squad or list count beyond its entries, or a player id that names no
// database player) is refused whole: the tables stay as they were and the
// result is -1. 0 on success.
std::int32_t LoadSquadsFromSlot();
