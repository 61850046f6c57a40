// The screen-sized 16-bit picture the match session shows while a match
// loads (rows packed).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/render_globals.h"

inline constexpr int kLoadingSourceWidth = 640;
inline constexpr int kLoadingSourceHeight = 480;

struct LoadingPictureBlock {
  // The front end's 640x480 picture (5:6:5 or 5:5:5 as the front end draws)
  // until BuildLoadingPicture makes it the screen's size; empty while none
  // is loaded.
  std::vector<std::uint16_t> LoadingPicture;
};
inline LoadingPictureBlock LoadingPictures;

// The loaded picture, or null. A picture of another size than the screen
// is not one the loading screen can copy row by row: null as well.
inline const std::uint16_t* CurrentLoadingPicture() {
  const std::vector<std::uint16_t>& picture = LoadingPictures.LoadingPicture;
  const std::size_t width = static_cast<std::size_t>(std::max(RenderGlobals.ScreenWidth, 0));
  const std::size_t height = static_cast<std::size_t>(std::max(RenderGlobals.ScreenHeight, 0));
  if (picture.empty() || picture.size() != width * height) return nullptr;
  return picture.data();
}

// The averaged colour of the source rectangle [x0, x1) x [y0, y1) of a
// 640x480 picture, `area` its size in source pixels, in the picture's own
// layout.
std::uint16_t ResamplePixel555(const std::uint16_t* source, float x0, float x1, float y0, float y1,
                               float area);
std::uint16_t ResamplePixel565(const std::uint16_t* source, float x0, float x1, float y0, float y1,
                               float area);
// The front end's picture resampled to the screen's size (its layout as the
// front end's, MatchSetup.FrontEndPixelFormat); a picture of any other size
// than 640x480 is none, so the loading screen shows a cleared screen.
void BuildLoadingPicture();
// The picture is shown: it goes.
void FreeLoadingPicture();
