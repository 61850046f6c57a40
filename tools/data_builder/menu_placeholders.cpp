/*
 * Builds the in-match menu picture bank in memory, one TIM per id. MenuPictureBank walks the ids
 * in order and takes each picture from the font page maker, the paper or the icon path. An icon is
 * sized, drawn on a canvas of colour indices and encoded with its own four colours. The pictures
 * drawn here share no state.
 */
#include "tools/data_builder/menu_placeholders.h"

#include <cmath>
#include <string>
#include <vector>

#include "records/tim_files.h"
#include "tools/data_builder/database_random.h"
#include "tools/data_builder/font_pages.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {
namespace {

// The bars of the page headings are wide; the small squares small.
void PictureSize(int id, bool small, int& w, int& h) {
  w = h = small ? 24 : 32;
  if (id == 47 || id == 48 || id == 50) {
    w = small ? 48 : 64;
    h = 16;
  } else if (id == 5 || id == 6 || id == 51 || id == 53) {
    w = h = 16;
  }
}

// A few of the icons get their shapes; the rest a numbered tile.
void DrawIcon(Canvas& c, int id) {
  const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  switch (id) {
    case 13:  // play
    case 14:
      for (int y = 0; y < c.height; ++y) {
        // Each row widens towards the middle, so the triangle points right: at 32 by 32, row 0 is
        // empty and row 15 runs from x = 8 to 27.
        const float half = (h / 2 - std::abs(y + 0.5f - h / 2)) * 0.8f;
        c.FillRect(c.width / 4, y, c.width / 4 + static_cast<int>(half * 1.6f), y + 1, 2);
      }
      break;
    case 15:  // pause
    case 16:
      c.FillRect(c.width / 4, c.height / 5, c.width * 4 / 9, c.height * 4 / 5, 2);
      c.FillRect(c.width * 5 / 9, c.height / 5, c.width * 3 / 4, c.height * 4 / 5, 2);
      break;
    case 23:  // exit
    case 24:
      c.DrawLine(w * 0.25f, h * 0.25f, w * 0.75f, h * 0.75f, w / 8, 2);
      c.DrawLine(w * 0.75f, h * 0.25f, w * 0.25f, h * 0.75f, w / 8, 2);
      break;
    default: {
      const std::string label = std::to_string(id);
      if (c.height >= 8) c.DrawText((c.width - TextWidth(label)) / 2, (c.height - 7) / 2, label, 2);
      break;
    }
  }
}

Bytes IconPicture(int id, bool small) {
  int w = 0, h = 0;
  PictureSize(id, small, w, h);
  Canvas c(w, h, 1);
  c.FillRect(0, 0, w, 1, 3);
  c.FillRect(0, h - 1, w, h, 3);
  DrawIcon(c, id);
  // Odd and even ids get different tile colours; index 2 is the shape or label and index 3 the two
  // edge lines.
  const std::uint16_t tile = id % 2 ? TimColour(4, 8, 18) : TimColour(6, 12, 22);
  return CanvasTim(c, {0, tile, TimColour(31, 31, 31), TimColour(20, 22, 26)}, 4);
}

// A scrap of white paper, crumpled into greys, its corners torn off.
Bytes PaperPicture() {
  // Entry 0 keeps the value 0 and is what the torn corners show; the greys run from 20 to 31, the
  // top of a five-bit channel.
  std::vector<std::uint16_t> colours(256);
  for (int k = 1; k < 256; ++k) {
    const int g = 20 + k * 11 / 255;
    colours[k] = TimColour(g, g, g);
  }
  Canvas c(kPaperWidth, kPaperHeight, 0);
  Random r(0x9A9E4u);
  for (int y = 0; y < kPaperHeight; ++y)
    for (int x = 0; x < kPaperWidth; ++x) {
      const bool torn = x + y < 6 || (kPaperWidth - 1 - x) + (kPaperHeight - 1 - y) < 9;
      // The sum stays within 161..255, so it fits a byte and never hits index 0. The draw is made
      // for torn pixels too, so the tear's shape doesn't shift the noise.
      const int grey = 200 + static_cast<int>(r.Below(56)) - (x * 3 + y) % 40;
      if (!torn) c.Set(x, y, static_cast<std::uint8_t>(grey));
    }
  return CanvasTim(c, colours, 8);
}

}  // namespace

Bytes MenuPictureBank(bool small) {
  std::vector<Bytes> pictures;
  for (int id = 0; id < kMenuPictures; ++id) {
    // A picture's place in the bank is its id, so every id must push exactly one picture.
    if (id < kMenuFontPages)
      pictures.push_back(MenuFontPageTim(id, small));
    else if (id == kMenuPaperPicture)
      pictures.push_back(PaperPicture());
    else
      pictures.push_back(IconPicture(id, small));
  }
  return MadImage(pictures);
}

}  // namespace data_builder
