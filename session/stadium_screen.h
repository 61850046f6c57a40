// The stadium's big screen and its animations.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kNoScreenAnimation = -1;
struct StadiumScreenBlock {
  std::int32_t CurrentAnimation = kNoScreenAnimation;
};
inline StadiumScreenBlock StadiumScreen;

// The screen's animation after a frame is shown: a new picture every 40 ms.
void AnimateStadiumScreen();
