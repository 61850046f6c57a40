// The nations behind the database: one per national team, each with the
// naming style its players and towns are made in.
#pragma once

#include <cstdint>

namespace data_builder {

inline constexpr int kNations = 96;

enum class NameStyle : std::uint8_t {
  AF, AR, BA, BK, CN, DE, EN, ES, FI, FR, GR, HU, IE, IT, JP, KR, LA, NL, PT, RO, RU, SC, SL, TR,
};

extern const NameStyle kNationStyles[kNations];
// The nation (0..95) of every PCTeams.bin record; national team records
// 380..475 are nations 0..95 in order.
extern const std::uint8_t kTeamNation[524];

}  // namespace data_builder
