#include "tools/data_builder/stadium_textures.h"

#include <algorithm>
#include <cmath>

#include "records/tim_files.h"
#include "tools/data_builder/database_random.h"
#include "tools/data_builder/stadium_models.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {

const char* const kBrandNames[kBrandCount] = {"KORVO", "PELLAIR", "TRAMONT", "NOVIX"};

namespace {

using Colours = std::vector<std::uint16_t>;

// A brand board: background, lettering, logo colour and logo shape.
struct Brand {
  std::uint16_t background, letters, logo;
  int shape;  // 0 a wave, 1 a disc, 2 a frame, 3 a wedge
};

const Brand kBrands[kBrandCount] = {
    {TimColour(26, 3, 4), TimColour(31, 31, 31), TimColour(31, 31, 31), 0},  // a soft drink
    {TimColour(3, 9, 24), TimColour(31, 31, 31), TimColour(31, 27, 4), 1},   // an airline
    {TimColour(2, 12, 6), TimColour(30, 25, 9), TimColour(30, 25, 9), 2},    // a bank
    {OpaqueColour(1, 1, 2), TimColour(31, 17, 2), TimColour(31, 17, 2), 3},  // electronics
};

Bytes AdvertTim(const Brand& b, int brand) {
  Canvas c(kAdvertWidth, kAdvertHeight, 0);
  const std::string_view name = kBrandNames[brand];
  const int text_width = TextWidth(name, 2);
  int x = (kAdvertWidth - text_width) / 2;
  switch (b.shape) {
    case 0:  // a wave under the name
      for (int u = 0; u < kAdvertWidth; ++u) {
        const float y = 27 + 2.0f * std::sin(u * 0.12f);
        c.FillRect(u, static_cast<int>(y), u + 1, static_cast<int>(y) + 2, 2);
      }
      break;
    case 1:  // a disc before the name
      x = 26;
      c.FillDisc(13, 16, 9, 2);
      break;
    case 2:  // a frame round the board
      c.FillRect(0, 0, kAdvertWidth, 2, 2);
      c.FillRect(0, kAdvertHeight - 2, kAdvertWidth, kAdvertHeight, 2);
      c.FillRect(0, 0, 2, kAdvertHeight, 2);
      c.FillRect(kAdvertWidth - 2, 0, kAdvertWidth, kAdvertHeight, 2);
      break;
    default:  // a wedge after the name
      x = 10;
      for (int k = 0; k < 16; ++k) c.FillRect(100 + k, 8 + k / 2, 101 + k, 24 - k / 2, 2);
      break;
  }
  c.DrawText(x, 9, name, 1, 2);
  return CanvasTim(c, {b.background, b.letters, b.logo}, 4);
}

// A static picture until the animations run: a welcome over the club's
// colour.
Bytes ScreenTim(const StadiumPaint& p) {
  Canvas c(kScreenWidth, kScreenHeight, 0);
  Colours colours(256);
  for (int k = 0; k < 32; ++k) colours[k] = OpaqueColour(1, 2, 4 + k / 3);  // the dark ground
  colours[32] = p.seat;
  colours[33] = TimColour(31, 31, 31);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) c.Set(x, y, static_cast<std::uint8_t>((x + y) % 32));
  c.FillRect(0, 28, kScreenWidth, 34, 32);
  c.DrawText((kScreenWidth - TextWidth("WELCOME")) / 2, 12, "WELCOME", 33);
  return CanvasTim(c, colours, 8);
}

Bytes SideGlassTim() {
  Canvas c(32, 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) c.Set(x, y, static_cast<std::uint8_t>(y / 8));
  for (int k = 0; k < 3; ++k) c.DrawLine(4.0f + 10 * k, 31, 12.0f + 10 * k, 0, 2, 4);
  return CanvasTim(c,
                   {TimColour(17, 21, 24), TimColour(18, 22, 25), TimColour(19, 23, 26),
                    TimColour(20, 24, 27), TimColour(26, 28, 30)},
                   4);
}

// The crowd's colours: 0 the seats, 1 their shadow, 2..5 faces, 6 hair, 7
// concrete, 8..15 shirts.
Colours CrowdColours(const StadiumPaint& p) {
  return {p.seat,
          ScaledColour(p.seat, 0.55f),
          TimColour(29, 22, 17),
          TimColour(24, 17, 12),
          TimColour(17, 11, 7),
          TimColour(11, 7, 4),
          TimColour(5, 4, 3),
          TimColour(17, 17, 16),
          TimColour(28, 4, 4),
          TimColour(4, 8, 26),
          TimColour(29, 29, 29),
          TimColour(29, 25, 4),
          TimColour(5, 18, 7),
          OpaqueColour(3, 3, 3),
          TimColour(28, 14, 3),
          TimColour(12, 20, 28)};
}

// One spectator with his head's top-left at (x, y): a face, hair, a shirt.
void Spectator(Canvas& c, int x, int y, Random& r, int body_height) {
  const auto face = static_cast<std::uint8_t>(2 + r.Below(4));
  const auto shirt = static_cast<std::uint8_t>(8 + r.Below(8));
  c.FillRect(x + 1, y, x + 4, y + 3, face);
  if (r.Below(3) != 0) c.FillRect(x + 1, y, x + 4, y + 1, 6);
  c.FillRect(x, y + 3, x + 5, y + 3 + body_height, shirt);
}

// Eight rows of seats, most of them taken.
Bytes CrowdTim(const StadiumPaint& p) {
  Canvas c(128, 64, 0);
  Random r(p.seed);
  for (int row = 0; row < 8; ++row) {
    const int top = row * 8;
    c.FillRect(0, top + 7, 128, top + 8, 1);
    for (int seat = 0; seat < 16; ++seat) {
      const int x = seat * 8 + static_cast<int>(r.Below(2));
      c.FillRect(x + 1, top + 5, x + 7, top + 7, 1);
      if (r.Below(100) < 85) Spectator(c, x + 1, top, r, 4);
    }
  }
  return CanvasTim(c, CrowdColours(p), 4);
}

// Concrete steps with a standing crowd, thinner towards the back.
Bytes StepsTim(const StadiumPaint& p) {
  Canvas c(128, 64, 7);
  Random r(p.seed ^ 0x5eedu);
  for (int row = 0; row < 8; ++row) {
    const int top = row * 8;
    c.FillRect(0, top + 6, 128, top + 8, 1);
    for (int x = 0; x < 124; x += 6 + static_cast<int>(r.Below(3)))
      if (r.Below(100) < static_cast<std::uint32_t>(50 + 5 * row)) Spectator(c, x, top, r, 4);
  }
  Colours colours = CrowdColours(p);
  colours[1] = TimColour(11, 11, 10);  // the steps' shadowed risers
  return CanvasTim(c, colours, 4);
}

// Sheets with their ribs and a joint across.
Bytes RoofTim(const StadiumPaint& p) {
  Canvas c(64, 32, 0);
  for (int x = 0; x < 64; ++x)
    if (x % 8 >= 6) c.FillRect(x, 0, x + 1, 32, 1);
  c.FillRect(0, 15, 64, 17, 2);
  return CanvasTim(c, {p.roof, ScaledColour(p.roof, 0.75f), ScaledColour(p.roof, 0.6f)}, 4);
}

// A frame of twelve lamps, lit at night.
Bytes LampTim(bool night) {
  Canvas c(32, 32, 0);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col) {
      const float cx = 4.5f + 7.7f * col, cy = 6.0f + 10.0f * row;
      c.FillDisc(cx, cy, 3.4f, 1);
      c.FillDisc(cx, cy, 2.0f, 2);
    }
  const Colours day = {OpaqueColour(5, 5, 6), TimColour(17, 17, 18), TimColour(22, 22, 23)};
  const Colours lit = {OpaqueColour(5, 5, 6), TimColour(31, 30, 24), TimColour(31, 31, 31)};
  return CanvasTim(c, night ? lit : day, 4);
}

// A round glow: transparent outside, white in the middle. The software
// renderer draws it opaque, so even its rim is a light, warm colour: a lit
// lamp, never a dark disc.
Bytes GlowTim() {
  Canvas c(32, 32, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float d = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
      if (d < 15.5f) c.Set(x, y, static_cast<std::uint8_t>(15 - std::min(14, static_cast<int>(d))));
    }
  Colours colours(16, 0);
  for (int k = 1; k < 16; ++k) colours[k] = TimColour(24 + k / 2, 24 + k / 2, 19 + k * 3 / 4);
  return CanvasTim(c, colours, 4);
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> StadiumTextures(const StadiumPaint& paint, bool night) {
  std::vector<std::pair<std::string, Bytes>> tims;
  tims.emplace_back("SCREEN", ScreenTim(paint));
  for (int slot = 0; slot < 4; ++slot) {
    const int brand = (slot + paint.brand_offset) % kBrandCount;
    const std::string name = "ADVERT0" + std::to_string(slot + 1);
    tims.emplace_back(name, AdvertTim(kBrands[brand], brand));
  }
  tims.emplace_back("SIDEGLSS", SideGlassTim());
  tims.emplace_back("CROWD", CrowdTim(paint));
  tims.emplace_back("STEPS", StepsTim(paint));
  tims.emplace_back("ROOF", RoofTim(paint));
  tims.emplace_back("LAMPS", LampTim(night));
  tims.emplace_back("GLOW", GlowTim());
  return tims;
}

}  // namespace data_builder
