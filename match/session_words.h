// The match session's words that the engine reads and writes: the sine
// table, the tick rate and the session's own marks.
#pragma once

#include <cstdint>

inline constexpr int kSineTableEntries = 4096;
inline constexpr int kCosineOffset = 1024;  // the cosine is the sine a quarter turn on
inline constexpr std::int32_t kDefaultMatchTickRate = 25;
// Why a match session ends; 0 while it goes on.
inline constexpr std::int32_t MATCH_END_NONE = 0;
inline constexpr std::int32_t MATCH_END_LEAVE = 1;
inline constexpr std::int32_t MATCH_END_SETUP_ONLY = 10;    // the set-up pass is done
inline constexpr std::int32_t MATCH_END_QUIT_PROGRAM = 99;  // the window was closed

struct MatchSessionBlock {
  // sin(i x 2 pi / 4096); a quarter turn more so that the cosine of any
  // angle 0..4095 reads without wrapping.
  float SinTable[kSineTableEntries + kCosineOffset] = {};
  const float* CosTable = nullptr;
  std::int32_t MatchTickRate = kDefaultMatchTickRate;
  std::int16_t PlayerStatsPanelPlayer = 0;  // the player the statistics panel shows
  std::int32_t FirstMatchOfRun = 1;         // the clip tables are still to be filled
  // Notices for the pop-up panels, consumed each frame: 1 a restart (or a
  // card scene after an injury), 4 a substitution, 0x20 an injured player's
  // recovery begins, 0x40 the injury scene ends.
  std::uint32_t PanelNoticeBits = 0;
  std::int32_t CurrentMatchEndCode = 0;  // the session loops while it is 0
  // 1 while the kept highlights are played back after the final whistle.
  std::uint16_t BrowsingHighlights = 0;
};
inline MatchSessionBlock MatchSession;
