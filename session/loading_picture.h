// The screen-sized 16-bit picture the match session shows while a match
// loads (rows packed).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/render_globals.h"

struct LoadingPictureBlock {
  std::vector<std::uint16_t> LoadingPicture;  // empty while none is loaded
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

// The loading picture at the screen's size, from the front end's picture.
void BuildLoadingPicture();
// The picture is shown: it goes.
void FreeLoadingPicture();
