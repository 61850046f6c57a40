#include "tools/data_builder/flag_images.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "records/tim_files.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {
namespace {

constexpr int kColours = 10;
// Shades of this game's own, so that no made-up nation flies a real one.
const std::uint16_t kFlagColours[kColours] = {
    TimColour(2, 18, 18),  TimColour(16, 2, 6),   TimColour(26, 18, 4), TimColour(12, 20, 30),
    TimColour(20, 12, 26), TimColour(28, 24, 16), TimColour(3, 12, 5),  TimColour(31, 12, 10),
    TimColour(3, 5, 14),   TimColour(30, 29, 24),
};

constexpr int kLayouts = 10;

// Three different colours of the palette for flag n.
std::array<int, 3> SchemeOf(int n) {
  const int a = (n * 7) % kColours;
  int b = (a + 1 + (n / kLayouts) % (kColours - 1)) % kColours;
  int c = (b + 1 + (n / 3) % (kColours - 2)) % kColours;
  while (c == a || c == b) c = (c + 1) % kColours;
  return {a, b, c};
}

// Colour 1, 2 or 3 of the flag at (x, y) of a w x h picture.
int Field(int layout, int x, int y, int w, int h) {
  const float fx = (x + 0.5f) / w, fy = (y + 0.5f) / h;
  switch (layout) {
    case 0:
      return fy < 1 / 3.0f ? 1 : fy < 2 / 3.0f ? 2 : 3;  // three bands across
    case 1:
      return fx < 1 / 3.0f ? 1 : fx < 2 / 3.0f ? 2 : 3;  // three bands down
    case 2:
      return fy < 0.5f ? 1 : 2;  // two bands
    case 3:                      // a cross off the middle
      return (fx > 0.3f && fx < 0.42f) || (fy > 0.42f && fy < 0.58f) ? 2 : 1;
    case 4: {  // a disc on a plain field
      const float dx = (fx - 0.5f) * w / h, dy = fy - 0.5f;
      return dx * dx + dy * dy < 0.09f ? 2 : 1;
    }
    case 5:
      return fx + fy < 1 ? 1 : 2;  // split on the diagonal
    case 6:                        // a square in the top corner over stripes
      return fx < 0.4f && fy < 0.5f ? 3 : (static_cast<int>(fy * 6) % 2 ? 1 : 2);
    case 7:  // a wide band with a diamond in it
      if (fy > 0.25f && fy < 0.75f)
        return std::abs(fx - 0.5f) * 2 + std::abs(fy - 0.5f) * 4 < 0.5f ? 3 : 2;
      return 1;
    case 8: {  // a saltire
      const float d1 = fx - fy, d2 = fx + fy - 1;
      return (d1 > -0.08f && d1 < 0.08f) || (d2 > -0.08f && d2 < 0.08f) ? 2 : 1;
    }
    default:
      return fx < 0.5f - std::abs(fy - 0.5f) ? 3 : (fy < 0.5f ? 1 : 2);  // a chevron
  }
}

Bytes FlagTim(int n, int w, int h) {
  const std::array<int, 3> scheme = SchemeOf(n);
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      c.Set(x, y, static_cast<std::uint8_t>(Field(n % kLayouts, x, y, w, h)));
  // Entry 0 is never drawn: the flags have no transparent colour.
  return CanvasTim(c,
                   {TimColour(31, 31, 31), kFlagColours[scheme[0]], kFlagColours[scheme[1]],
                    kFlagColours[scheme[2]]},
                   4);
}

}  // namespace

std::uint32_t FlagColourAt(int flag, float fx, float fy, float aspect) {
  constexpr int kGrid = 1024;
  const int h = std::max(1, static_cast<int>(kGrid / aspect));
  const int x = std::clamp(static_cast<int>(fx * kGrid), 0, kGrid - 1);
  const int y = std::clamp(static_cast<int>(fy * h), 0, h - 1);
  const int field = Field(flag % kLayouts, x, y, kGrid, h);
  const std::uint16_t tim = kFlagColours[SchemeOf(flag)[static_cast<std::size_t>(field - 1)]];
  const auto eight = [](int five) { return static_cast<std::uint32_t>(five * 255 / 31); };
  return eight((tim >> 0) & 31) << 16 | eight((tim >> 5) & 31) << 8 | eight((tim >> 10) & 31);
}

Bytes SmallFlagTim(int flag) { return FlagTim(flag, kSmallFlagWidth, kSmallFlagHeight); }
Bytes LargeFlagTim(int flag) { return FlagTim(flag, kLargeFlagWidth, kLargeFlagHeight); }

std::vector<Bytes> SmallFlagArchiveMembers() {
  std::vector<Bytes> members;
  for (int n = 0; n < kFlagNumbers; ++n) members.push_back(SmallFlagTim(n));
  return members;
}

std::vector<Bytes> LargeFlagArchiveMembers() {
  std::vector<Bytes> members;
  for (int n = 0; n < kFlagNumbers; ++n) members.push_back(LargeFlagTim(n));
  return members;
}

}  // namespace data_builder
