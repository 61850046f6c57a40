// The stadium-screen banner's state that renderer selection touches.
#pragma once

#include <cstdint>

struct BigScreenBannerBlock {
  std::int32_t BannerActive = 0;
};
inline BigScreenBannerBlock BigScreenBanner;
