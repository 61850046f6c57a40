// The team and player tables, loaded once at start from the database files
// and changed by the season: DatabasePlayers, DatabaseTeams and the extra
// player references of OtherPlayerRefs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/database_records.h"
#include "records/team_ids.h"

inline constexpr int kPositionCodeCount = 13;  // 0 keeper, 1..5, 6..10, 11..12
inline constexpr int kFormationCount = 12;
inline constexpr int kTacticChoiceCount = 3;

struct DatabasePlayer {
  char name[20];             // 19 characters and a terminator
  char display_name[17];     // 16 characters and a terminator: shown in a match
  std::uint8_t position;     // 0..12
  std::uint8_t nationality;  // 0 none, else 1 + (national record - 380)
  std::uint8_t skills[6];
  std::uint8_t height;       // 160..200 in the editor
  std::uint8_t build;        // 55..100 in the editor
  std::uint8_t traits;       // bits 2..3 discipline, 4 and 5 season bonuses
  std::uint8_t head;
  std::uint32_t extra;       // carried, read by nothing
  std::uint32_t speech;      // the spoken name's number
};
static_assert(sizeof(DatabasePlayer) == 60);

struct DatabaseTeam {
  std::uint8_t stadium;
  std::uint8_t formation;      // 0..11
  std::uint8_t tactic_switch;  // 0 or 1
  std::uint8_t marking;        // 0 or 1
  std::uint8_t tactic_choice;  // 0..2
  std::uint8_t rating;         // 0..10, set by season management
  std::uint8_t flag;
  std::uint16_t home_kit_style;
  std::uint16_t away_kit_style;
  std::int16_t budget;
  std::uint8_t squad_count;    // 0..30
  std::uint16_t squad[kTeamSquadSize];
};
static_assert(sizeof(DatabaseTeam) == 76);

struct OtherPlayerRefs {
  std::uint16_t FreePlayerPool[kFreePlayerPoolEntries];  // [0] count 0..360
  std::uint16_t NationalSquads[kNationalTeamRows][kNationalSquadEntries];  // [r][0] count 0..31
};

struct DatabaseBlock {
  std::int32_t DatabasePlayerCount = 0;
  DatabasePlayer DatabasePlayers[kPlayerTableSize] = {};
  DatabaseTeam DatabaseTeams[kTeamIdCount] = {};
  OtherPlayerRefs OtherPlayers = {};
};
inline DatabaseBlock Database;

// Nothing to prepare: the tables are static. Called once before LoadDatabase.
void InitialiseDatabase();
// Reads PCNumP.bin, PCPlays.bin, PCTeams.bin and PCOther.bin into the
// tables; the custom teams and their players are left as they are. A file
// that is missing, short or holds a value out of range is a fatal error.
void LoadDatabase();

// The checks LoadDatabase makes of each file's bytes before any table
// changes: null when the bytes are sound, else the text of the fatal report.
// The count file gives the player count the other files are checked against.
const char* CheckPlayerCountFile(const std::uint8_t* bytes, std::uint32_t size,
                                 std::uint32_t* count);
const char* CheckPlayerFile(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t count);
const char* CheckTeamFile(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t count);
const char* CheckOtherPlayersFile(const std::uint8_t* bytes, std::uint32_t size,
                                  std::uint32_t count);

// The database folder by the install kind: the CD data path for a Compact
// installation, else the program folder.
void DatabaseFilePath(const char* file, char* out, std::size_t capacity);

// Role group of a position code: 0 keeper, 1 defence, 2 midfield, 3 attack.
inline constexpr std::uint32_t PositionRoleGroup(std::uint8_t position) {
  return position == 0 ? 0u : position <= 5 ? 1u : position <= 10 ? 2u : 3u;
}
