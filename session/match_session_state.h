// Session words the renderer reads.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t kMatchSettingsWeatherByte = 110;

struct MatchSessionBlock {
  // The byte image of the match settings the session plays, or none.
  const std::uint8_t* CurrentMatchSettings = nullptr;
};
inline MatchSessionBlock MatchSession;
