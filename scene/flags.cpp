// Least forms until the flags come in: the slots and the placement are
// kept, nothing is read or drawn.
#include "scene/flags.h"

namespace {
constexpr float kFlyInStart = 32;
}

void LoadFlagPair(std::int32_t flag_a, std::int32_t flag_b) {
  Flags.FlagA = flag_a;
  Flags.FlagB = flag_b;
  Flags.FlagFlyIn = kFlyInStart;
}

void DrawFlagPair() {}
void DrawFlagA() {}

void SetFlagPosition(float x, float y) {
  Flags.FlagPositionX = x;
  Flags.FlagPositionY = y;
}

void StopFlagWave() { Flags.FlagFlyIn = 0; }
