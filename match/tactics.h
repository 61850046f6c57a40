// A team's tactics: each player's home position, role and zone extents from
// a tactics file, and the man-marking pairs given at set-up.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// One player's entry of a tactics file (14 bytes, little-endian). Positions
// and amplitudes are fractions x 4096 of the pitch length (x) or width (z),
// for a team that defends x = 0.
struct TacticsEntry {
  std::int16_t home_x;
  std::int16_t home_z;
  std::int16_t role;
  std::int16_t x_shift_attack;
  std::int16_t x_shift_own;
  std::int16_t z_shift_high;
  std::int16_t z_shift_low;
};
static_assert(sizeof(TacticsEntry) == 14);
// A tactics file holds an entry for each of a team's eleven at least.
inline constexpr std::uint32_t kTacticsLeastEntries = 11;

inline constexpr std::int16_t ROLE_MAN_MARKER = 6;
inline constexpr std::int16_t ROLE_FORWARD = 11;
inline constexpr std::int16_t ROLE_STRIKER = 13;
inline constexpr std::int32_t kCentreCircleClearance = 2560;

// Applies a tactics block of `block_bytes` bytes to records first..last - 1
// for team 0 or 1; returns last - first. A block too short for the records
// is a fatal error of the game's data.
std::int32_t ApplyTactics(const void* block, std::uint32_t block_bytes, std::int32_t team,
                          std::int32_t first, std::int32_t last);
void ClearMarkingLinks();
void AssignManMarking(std::int32_t team);
void AssignMarking();
