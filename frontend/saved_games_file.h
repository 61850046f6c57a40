// data\savedata.dat: the thirteen saved-game slots, read whole at start into
// SavedGames.SaveData (the image is the truth from then on) and rewritten
// whole by every save and delete.
#pragma once

#include <cstdint>

#include "records/saved_games.h"

inline constexpr const char* kSaveDataFileName = "data\\savedata.dat";
// A damaged file's bytes as they were read, kept before its first rewrite.
inline constexpr const char* kDamagedSaveDataFileName = "data\\savedata.bad";

// Reads the file into the image. A missing or empty file is made with
// thirteen empty slots. Of any other file every whole slot that passes the
// slot check is kept and a cut or damaged one reads as empty (the error
// stream names it); such a file, or one of another length, stays on disk as
// it is until the first rewrite, which keeps it as data\savedata.bad.
void LoadSaveData();

// Stores the game in progress into slot SaveSlotIndex (whose name and state
// the caller has set) and writes the file. False when the file could not be
// written: the old file stays whole, the image keeps the game, and a box
// says "UNABLE TO SAVE GAMES".
bool SaveGameToSlot();
// Writes the whole image, as every save and delete does; false with the
// same box when it could not.
bool WriteSaveData();

// An empty slot, as a new file holds it: every byte 0 but the state.
void ClearSaveSlot(SaveSlot& slot);

// Why a slot cannot be continued, or null when it can. An empty slot always
// passes. A used one needs a terminated name, a game type agreeing with its
// season flag, a screen the game may be saved on, its weeks within its
// season, a custom season of 4 to 24 teams (an even count), group fixtures
// inside their groups, every team id a team (or 0xFFFF for none), every
// control word 0 or 1, every flag one of the flags, the user fixture inside
// the fixture arrays, and a squad block that fits a database of
// `player_count` players.
const char* SaveSlotFault(const SaveSlot& slot, std::int32_t player_count);
