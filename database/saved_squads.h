// The squad block of a saved-game slot: what a season changes of the
// database, kept in the slot image of SaveSlotIndex.
#pragma once

#include <cstdint>

#include "database/database_records.h"
#include "frontend/saved_games.h"

// The block inside a slot image.
SlotSquadBlock& SlotSquads(SaveSlot& slot);

void SaveSquadsToSlot();
// Restores the tables from the current slot's block. A damaged block (a
// squad or list count beyond its entries, or a player id that names no
// database player) is refused whole: the tables stay as they were and the
// result is -1. 0 on success.
std::int32_t LoadSquadsFromSlot();
