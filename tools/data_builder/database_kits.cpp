// Kit colours: every team wears one light kit (white, cream, silver or pale
// yellow) and one coloured or black kit, so any two teams have a pairing of
// kits that can be told apart.
#include "tools/data_builder/database_kits.h"

#include <array>

#include "tools/data_builder/database_random.h"

namespace data_builder {
namespace {

constexpr KitRgb kLightColours[] = {
    {245, 245, 245}, {245, 245, 245}, {245, 245, 245}, {240, 235, 210}, {205, 205, 210},
    {245, 240, 170},
};
constexpr KitRgb kStrongColours[] = {
    {200, 20, 30},   // red
    {120, 20, 40},   // maroon
    {130, 30, 60},   // claret
    {20, 50, 190},   // royal blue
    {20, 30, 90},    // navy
    {110, 170, 230}, // sky blue
    {20, 140, 60},   // green
    {10, 80, 40},    // bottle green
    {250, 220, 20},  // yellow
    {240, 120, 20},  // orange
    {100, 40, 150},  // purple
    {20, 20, 20},    // black
    {0, 150, 160},   // teal
    {230, 60, 120},  // cerise
};
// Second colours that set off either kind of main colour.
constexpr KitRgb kTrimColours[] = {
    {245, 245, 245}, {20, 20, 20}, {200, 20, 30}, {20, 50, 190},
    {250, 220, 20},  {20, 30, 90}, {20, 140, 60}, {240, 120, 20},
};

struct PatternArea {
  KitPattern pattern;
  std::uint8_t main_area, second_area;
};
constexpr PatternArea kPatterns[] = {
    {KitPattern::Plain, 255, 0},     {KitPattern::Trim, 230, 25},
    {KitPattern::Trim, 230, 25},     {KitPattern::Sleeves, 205, 50},
    {KitPattern::Pinstripes, 210, 45}, {KitPattern::Sash, 200, 55},
};

bool SameRgb(KitRgb a, KitRgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

template <typename T, std::size_t N>
const T& Pick(Random& random, const T (&table)[N]) {
  return table[random.Below(static_cast<std::uint32_t>(N))];
}

KitDesign MakeDesign(Random& random, bool light) {
  KitDesign design{};
  design.main = light ? Pick(random, kLightColours) : Pick(random, kStrongColours);
  do {
    design.second = Pick(random, kTrimColours);
  } while (SameRgb(design.second, design.main));
  const PatternArea& pattern = Pick(random, kPatterns);
  design.pattern = pattern.pattern;
  design.main_area = pattern.main_area;
  design.second_area = pattern.second_area;
  return design;
}

std::array<KitDesign, kKitColourRecords> MakeAllDesigns() {
  std::array<KitDesign, kKitColourRecords> designs{};
  Random random(0x4B17C0105u);
  for (int record = 0; record < kAwayKitOffset; ++record) {
    // About one team in four plays at home in its light kit.
    const bool light_home = random.Below(4) == 0;
    designs[static_cast<std::size_t>(record)] = MakeDesign(random, light_home);
    if (record + kAwayKitOffset < kKitColourRecords)
      designs[static_cast<std::size_t>(record + kAwayKitOffset)] = MakeDesign(random, !light_home);
  }
  return designs;
}

}  // namespace

const KitDesign& KitDesignOf(int kit) {
  static const std::array<KitDesign, kKitColourRecords> designs = MakeAllDesigns();
  return designs.at(static_cast<std::size_t>(kit));
}

void RgbToHsv(KitRgb rgb, std::uint8_t& hue, std::uint8_t& saturation, std::uint8_t& value) {
  const int r = rgb.r, g = rgb.g, b = rgb.b;
  const int max = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const int min = r < g ? (r < b ? r : b) : (g < b ? g : b);
  const int delta = max - min;
  value = static_cast<std::uint8_t>(max);
  saturation = static_cast<std::uint8_t>(max == 0 ? 0 : delta * 255 / max);
  if (delta == 0) {
    hue = 0;
    return;
  }
  // Hue in sixths of the circle, then on 256 steps.
  int sixths;  // hue x 6 x delta
  if (max == r) {
    sixths = (g - b) + (g < b ? 6 * delta : 0);
  } else if (max == g) {
    sixths = (b - r) + 2 * delta;
  } else {
    sixths = (r - g) + 4 * delta;
  }
  hue = static_cast<std::uint8_t>((sixths * 256 / (6 * delta)) & 0xFF);
}

KitColours KitColoursOf(const KitDesign& design) {
  KitColours colours{};
  RgbToHsv(design.main, colours.main_hue, colours.main_saturation, colours.main_value);
  RgbToHsv(design.second, colours.second_hue, colours.second_saturation, colours.second_value);
  colours.main_area = design.main_area;
  colours.second_area = design.second_area;
  if (design.second_area == 0) {
    colours.second_hue = colours.second_saturation = colours.second_value = 0;
  }
  return colours;
}

}  // namespace data_builder
