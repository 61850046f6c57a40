// Pictures painted in full colour made into the game's indexed TIMs: the
// clear pixels take colour 0, the transparent one, and the opaque colours
// are cut down to the 15 (4-bit) or 255 (8-bit) a TIM has room for.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/sprite_bank_art.h"

namespace data_builder {

struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<std::uint16_t> colours;  // TIM colours; 0 the transparent one, the rest opaque
  std::vector<std::uint8_t> pixels;    // indices, rows top first
};

// The picture (5:5:5, 0 the clear key) in at most `colours` - 1 opaque
// colours: all of its own when they fit, else a median cut of them weighted
// by how many pixels show each, every pixel taking the nearest. The table
// has `colours` entries.
IndexedPicture IndexPicture(const SpritePicture& picture, int colours);

// The picture as a TIM of 4 or 8 bits a pixel. Its width must suit the
// mode (a multiple of 4 or of 2).
Bytes IndexedTim(const SpritePicture& picture, int bits);

}  // namespace data_builder
