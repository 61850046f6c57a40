// The twelve tactics files of a default installation: one 14-byte entry per
// player of a team (goalkeeper first), seven signed 16-bit little-endian
// values each, for a team that defends x = 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data_builder {

inline constexpr int kTacticsPlayers = 11;
inline constexpr int kTacticsEntryBytes = 14;

// Values are fractions of the pitch x 4096.
struct TacticsEntry {
  std::int16_t home_x;
  std::int16_t home_z;
  std::int16_t role;
  std::int16_t shift_x_attack;  // ball in the half the team attacks
  std::int16_t shift_x_own;     // ball in the own half
  std::int16_t shift_z_high;    // ball on the high-z side
  std::int16_t shift_z_low;     // ball on the low-z side
};
static_assert(sizeof(TacticsEntry) == kTacticsEntryBytes);

struct TacticsFile {
  const char* path;  // below the installation folder
  std::vector<TacticsEntry> entries;
};

// The formations in formation-index order 0..11.
std::vector<TacticsFile> DefaultTactics();
// The file's bytes.
std::string EncodeTactics(const std::vector<TacticsEntry>& entries);
// Writes every tactics file below `folder`; false with a reason.
bool WriteTactics(const std::string& folder, std::string& error);

}  // namespace data_builder
