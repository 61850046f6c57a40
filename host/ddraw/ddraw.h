// Our stand-in for the display interface: surface descriptions and pixel
// formats as the game reads them.
#pragma once

#include <cstdint>

namespace ddraw {

inline constexpr std::uint32_t DDPF_PALETTEINDEXED8 = 0x00000020;
inline constexpr std::uint32_t DDPF_RGB = 0x00000040;

struct DDPIXELFORMAT {
  std::uint32_t dwSize = sizeof(DDPIXELFORMAT);
  std::uint32_t dwFlags = 0;
  std::uint32_t dwFourCC = 0;
  std::uint32_t dwRGBBitCount = 0;
  std::uint32_t dwRBitMask = 0;
  std::uint32_t dwGBitMask = 0;
  std::uint32_t dwBBitMask = 0;
  std::uint32_t dwRGBAlphaBitMask = 0;
};

struct DDSURFACEDESC {
  std::uint32_t dwSize = sizeof(DDSURFACEDESC);
  std::uint32_t dwFlags = 0;
  std::uint32_t dwHeight = 0;
  std::uint32_t dwWidth = 0;
  std::int32_t lPitch = 0;
  std::uint32_t dwBackBufferCount = 0;
  void* lpSurface = nullptr;
  DDPIXELFORMAT ddpfPixelFormat;
  std::uint32_t ddsCaps = 0;
};

}  // namespace ddraw
