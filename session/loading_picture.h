// The screen-sized 16-bit picture the match session shows while a match
// loads (rows packed).
#pragma once

#include <cstdint>
#include <vector>

struct LoadingPictureBlock {
  std::vector<std::uint16_t> LoadingPicture;  // empty while none is loaded
};
inline LoadingPictureBlock LoadingPictures;

// The loaded picture, or null.
inline const std::uint16_t* CurrentLoadingPicture() {
  return LoadingPictures.LoadingPicture.empty() ? nullptr : LoadingPictures.LoadingPicture.data();
}
