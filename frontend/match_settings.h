// The description of the next match (a 172-byte image that network play
// copies as it stands). Only the fields the match engine reads so far.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kMatchSettingsBytes = 172;
inline constexpr int kControlOptionSlots = 8;

// Control option word bits.
inline constexpr std::uint16_t CONTROL_OPTION_AFTERTOUCH = 0x3;
inline constexpr std::uint16_t CONTROL_OPTION_PREFERRED_FOOT = 0x8;

// MatchFlags bits.
inline constexpr std::uint16_t MATCH_FULL = 0x1;
inline constexpr std::uint16_t MATCH_PRACTICE = 0x8;
inline constexpr std::uint16_t MATCH_GOLDEN_GOAL_IN_FORCE = 0x100;

struct MatchSettings {
  std::uint8_t bytes_0[42] = {};
  std::uint16_t marking[2] = {};  // +42, +44: 0 = man-marking assigned at set-up
  std::uint8_t bytes_46[8] = {};
  std::uint16_t match_flags = 0;  // +54: MatchFlags
  std::uint16_t match_length = 0;  // +56: minutes
  std::uint8_t bytes_58[4] = {};
  std::uint16_t control_options[kControlOptionSlots] = {};  // +62: one per controller slot
  std::uint8_t bytes_78[32] = {};
  std::uint8_t weather = 0;  // +110: 2 and 7 rain, 3 and 8 snow
  std::uint8_t bytes_111[61] = {};
};
static_assert(offsetof(MatchSettings, marking) == 42);
static_assert(offsetof(MatchSettings, match_flags) == 54);
static_assert(offsetof(MatchSettings, match_length) == 56);
static_assert(offsetof(MatchSettings, control_options) == 62);
static_assert(offsetof(MatchSettings, weather) == 110);
static_assert(sizeof(MatchSettings) == kMatchSettingsBytes);
