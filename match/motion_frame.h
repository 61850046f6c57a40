// One frame of the motion-capture bank (GAMEDATA\MCAPF.MAD), 224 bytes,
// little-endian. The match engine reads the root offsets (words 0 and 2) and
// the ball point (words 4, 5, 6); the figure drawing reads the body parts.
#pragma once

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the bank is read in place");

inline constexpr int kMotionBodyParts = 12;

struct MotionBodyPart {
  float rotation[3];  // radians
  float scale;        // only the root part's scale is used
};
static_assert(sizeof(MotionBodyPart) == 16);

struct MotionFrame {
  std::int32_t root_x;       // +0: along the facing
  std::int32_t root_height;  // +4: lowered at load
  std::int32_t root_z;       // +8: across the facing
  std::int32_t spare0;       // +12
  std::int32_t ball_x;       // +16: the ball relative to the root, along the facing
  std::int32_t ball_y;       // +20: its height, negative upwards
  std::int32_t ball_z;       // +24: across the facing
  std::int32_t spare1;       // +28
  MotionBodyPart parts[kMotionBodyParts];  // +32
};
static_assert(sizeof(MotionFrame) == 224);

// A ball point farther than this from the root means the frame has no ball.
inline constexpr std::int32_t kNoBallDistance = 2048;
