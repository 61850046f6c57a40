// The two waving flags of the front end's screens (slots A and B), drawn
// straight into the 16-bit frame.
#pragma once

#include <cstdint>

struct FlagsBlock {
  // The flag numbers the slots hold (-1: none yet).
  std::int32_t FlagA = -1;
  std::int32_t FlagB = -1;
  // Added to both flags' screen places.
  float FlagPositionX = 0, FlagPositionY = 0;
  // How far off the flags still fly in; 0 settled.
  float FlagFlyIn = 0;
};
inline FlagsBlock Flags;

// Flag a into slot A, flag b into slot B; the pair flies in afresh.
void LoadFlagPair(std::int32_t flag_a, std::int32_t flag_b);
// Slot B on the left, slot A mirrored on the right.
void DrawFlagPair();
// Slot A alone, where the flag position puts it.
void DrawFlagA();
void SetFlagPosition(float x, float y);
// The flags show settled at once.
void StopFlagWave();
