// The game's own team and player database, made up from scratch: the four
// database files and the kit colour file, in the game's exact formats.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/database_records.h"

namespace data_builder {

struct GeneratedDatabase {
  std::vector<PlayerFileRecord> players;
  std::array<TeamFileRecord, kTeamFileRecordCount> teams{};
  OtherPlayersFile other{};
};

// Makes the whole database; false with a reason when a limit of the game
// would be broken.
bool BuildDatabase(GeneratedDatabase& database, std::string& error);

// The bytes of each file.
std::vector<std::uint8_t> PlayerCountFileBytes(const GeneratedDatabase& database);
std::vector<std::uint8_t> PlayerFileBytes(const GeneratedDatabase& database);
std::vector<std::uint8_t> TeamFileBytes(const GeneratedDatabase& database);
std::vector<std::uint8_t> OtherPlayersFileBytes(const GeneratedDatabase& database);
std::vector<std::uint8_t> ClashFileBytes();

// Writes DATABASE\PCNumP.bin, PCPlays.bin, PCTeams.bin, PCOther.bin and
// GAMEDATA\TEAMS\CLASH.BIN below `folder`.
bool WriteDatabaseFiles(const std::string& folder, std::string& error);

}  // namespace data_builder
