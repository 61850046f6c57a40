// The pictures of the sprite banks: glyphs rendered from the build's
// typeface over transparent ground, and numbered panels for every sprite
// that has no art of its own yet. Pixels are 5:5:5 with red high; 0 is the
// blitters' transparent key, so no opaque pixel is 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/data_builder/sprite_bank_table.h"

namespace data_builder {

struct SpritePicture {
  int width = 0, height = 0;
  std::vector<std::uint16_t> pixels;  // 5:5:5, rows top first, 0 transparent
};

// An opaque 5:5:5 pixel of 0xRRGGBB, rounded per channel; black becomes the
// nearest pixel that is not the key (blue 1).
std::uint16_t OpaquePixel555(std::uint32_t rgb);
// A framed panel of `size` with the number n in it (left out where it
// does not fit).
SpritePicture DrawPanelSprite(SpriteSize size, std::uint32_t colour, int n);
// Every sprite of the bank, in order.
bool DrawBankSprites(const SpriteBankSpec& bank, std::vector<SpritePicture>& out,
                     std::string& error);

}  // namespace data_builder
