// The 31 stadiums' table, shared by the game and the data builder: each
// stadium's sky, kind, pitch light grid and wear members, its touchline
// objects and where they stand. The values are this game's own.
#pragma once

#include <cstdint>

inline constexpr int kStadiumCount = 31;
inline constexpr int kStadiumVariants = 2 * kStadiumCount;  // day and floodlit
inline constexpr int kSkyBases = 4;    // sky numbers 0..3; k = base + 0, 4, .. 20
inline constexpr int kSkyPairs = 24;

struct StadiumRow {
  std::int16_t sky;              // 0: the base sky number
  std::int16_t kind;             // 1: 0..2, the stadium matrix's scale and origin
  std::int16_t shadow_member;    // 2: MAD_SHADOW member
  std::int16_t mud_member;       // 3: MAD_MUD member
  std::int16_t word4;            // 4
  std::int16_t touchline_objects;  // 5: 0 or 2
  std::int16_t words6_9[4];
};
static_assert(sizeof(StadiumRow) == 20);

extern const StadiumRow kStadiumTable[kStadiumCount];
// The two touchline objects' places, offsets from the pitch centre:
// x0, z0, x1, z1 (zero rows for stadiums without them).
extern const float kTouchlineObjectPlaces[kStadiumCount][4];
// The pitch record's scale of every stadium: 1.0.
inline constexpr float kPitchRecordScale = 1.0f;
