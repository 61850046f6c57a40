// Team and player ids, shared by every part of the game. Team ids 0..647 are
// 27 leagues of 24 rows (row i of league L is 24 x L + i), 456..599 the
// national teams, and 648..671 the custom teams. Player ids below 11,150 are
// the database's players; each custom team has 30 ids from there on.
#pragma once

#include <array>
#include <cstdint>

#include "records/league_tables.h"

inline constexpr int kDatabaseTeamIds = kLeagueCount * kLeagueRows;  // 648
inline constexpr int kCustomTeamCount = 24;
inline constexpr int kTeamIdCount = kDatabaseTeamIds + kCustomTeamCount;  // 672
inline constexpr int kFirstCustomTeam = kDatabaseTeamIds;
inline constexpr int kTeamFileRecordCount = 524;
// A file index at or above this marks a custom team.
inline constexpr int kFirstCustomFileIndex = kTeamFileRecordCount;
inline constexpr int kFirstNationalTeam = 456;
inline constexpr int kNationalTeamRows = 144;  // ids 456..599, leagues 19..24
inline constexpr int kNationalTeamCount = 96;
inline constexpr int kFirstNationalRecord = 380;

inline constexpr int kDatabasePlayerLimit = 11150;
inline constexpr int kFirstCustomPlayer = kDatabasePlayerLimit;
inline constexpr int kCustomPlayersPerTeam = 30;
inline constexpr int kPlayerTableSize = kFirstCustomPlayer + kCustomTeamCount * kCustomPlayersPerTeam;

inline constexpr bool IsOccupiedTeamRow(int team) {
  return team >= 0 && team < kDatabaseTeamIds &&
         team % kLeagueRows < LeagueTeamCounts[static_cast<std::size_t>(team / kLeagueRows)];
}

namespace team_ids_detail {
constexpr std::array<std::uint32_t, kTeamIdCount> MakeTeamSlotMap() {
  std::array<std::uint32_t, kTeamIdCount> map{};
  std::uint32_t record = 0;
  for (int team = 0; team < kDatabaseTeamIds; ++team)
    map[static_cast<std::size_t>(team)] = IsOccupiedTeamRow(team) ? record++ : 0;
  for (int custom = 0; custom < kCustomTeamCount; ++custom)
    map[static_cast<std::size_t>(kFirstCustomTeam + custom)] =
        static_cast<std::uint32_t>(kFirstCustomFileIndex + custom);
  return map;
}
constexpr std::array<std::uint16_t, kTeamFileRecordCount> MakeDatabaseTeamList() {
  std::array<std::uint16_t, kTeamFileRecordCount> list{};
  std::size_t record = 0;
  for (int team = 0; team < kDatabaseTeamIds; ++team)
    if (IsOccupiedTeamRow(team)) list[record++] = static_cast<std::uint16_t>(team);
  return list;
}
}  // namespace team_ids_detail

// Team id to PCTeams.bin record (unoccupied rows: record 0); custom teams
// get 524..547. The value also numbers the team's home kit.
inline constexpr std::array<std::uint32_t, kTeamIdCount> TeamSlotMap =
    team_ids_detail::MakeTeamSlotMap();
// The inverse for occupied rows: record r belongs to team DatabaseTeamList[r].
inline constexpr std::array<std::uint16_t, kTeamFileRecordCount> DatabaseTeamList =
    team_ids_detail::MakeDatabaseTeamList();

static_assert(TeamSlotMap[kDatabaseTeamIds - 1] == kTeamFileRecordCount - 1);
static_assert(TeamSlotMap[kFirstNationalTeam] == kFirstNationalRecord);
static_assert(DatabaseTeamList[kFirstNationalRecord] == kFirstNationalTeam);

// The national teams' rows of NationalSquads (row r is team 456 + r): the
// first 16 rows of each of the six national leagues.
inline constexpr bool IsNationalTeamRow(int row) {
  return row >= 0 && row < kNationalTeamRows && IsOccupiedTeamRow(kFirstNationalTeam + row);
}
