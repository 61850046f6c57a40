/*
 * Paints the figures' shared textures (boots, hair, soles, skin, plain shirt backs and shirt
 * numbers) by rule and packs them into archive images. For most of them a rule gives each texel a
 * band and a light, BandTexel turns these into a palette index, and PaintedTim adds a palette with
 * the bands' shades at the same places. Index and palette agree because both ask Levels and
 * FirstEntry, so a change to the band layout belongs there. The number glyphs go round the bands
 * and set their own small palette.
 */
#include "tools/data_builder/figure_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "records/tim_files.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

constexpr int kBandCount = 3;
constexpr int kShallowLevels[kBandCount] = {6, 6, 4};  // 16-colour TIMs
// The three bands fill all 16 entries, 6 + 6 + 4, so entry 0 is the first band's deepest shade and
// not a spare transparent one. In the 256-colour layout the bands take entries 16 to 63.
constexpr int kShallowFirst[kBandCount] = {0, 6, 12};
constexpr int kDeepLevels = 16;  // 256-colour TIMs
constexpr int kDeepFirst[kBandCount] = {16, 32, 48};
// A band's shades: its colour times 0.6 in the deepest shadow to 1.1 in the
// highlight.
constexpr double kShadowFactor = 0.6, kHighlightFactor = 1.1;

int Levels(TimShape shape, Band band) {
  return shape.bits == 4 ? kShallowLevels[static_cast<int>(band)] : kDeepLevels;
}
int FirstEntry(TimShape shape, Band band) {
  return shape.bits == 4 ? kShallowFirst[static_cast<int>(band)]
                         : kDeepFirst[static_cast<int>(band)];
}

// Never 0, the transparent colour: black keeps a trace of green.
std::uint16_t ShadedColour(KitRgb rgb, double factor) {
  // Each channel is scaled, cut to a whole number, capped at 255 and reduced to five bits: 235 *
  // 1.1 gives 258, capped to 255, then 31; 28 * 0.6 gives 16, then 2.
  auto channel = [factor](int c) { return std::min(255, static_cast<int>(c * factor)) >> 3; };
  const std::uint16_t colour = TimColour(channel(rgb.r), channel(rgb.g), channel(rgb.b));
  return colour == 0 ? TimColour(0, 1, 0) : colour;
}

std::vector<std::uint16_t> BandPalette(TimShape shape, const BandColours& colours) {
  std::vector<std::uint16_t> palette(static_cast<std::size_t>(ColourCount(shape)), 0);
  const KitRgb rgb[kBandCount] = {colours.first, colours.second, colours.trim};
  for (int b = 0; b < kBandCount; ++b) {
    const Band band = static_cast<Band>(b);
    const int levels = Levels(shape, band);
    for (int l = 0; l < levels; ++l) {
      // The shades are evenly spaced from shadow to highlight: six levels give 0.6, 0.7 and so on
      // to 1.1. A band needs at least two levels, or this divides by zero.
      const double factor = kShadowFactor + (kHighlightFactor - kShadowFactor) * l / (levels - 1);
      palette[static_cast<std::size_t>(FirstEntry(shape, band) + l)] = ShadedColour(rgb[b], factor);
    }
  }
  return palette;
}

KitRgb Scaled(KitRgb rgb, double factor) {
  auto c = [factor](int v) { return static_cast<std::uint8_t>(std::min(255.0, v * factor)); };
  return {c(rgb.r), c(rgb.g), c(rgb.b)};
}

// Skin: rounder shading than cloth, lit across the middle of the limb.
double SkinLight(int x, int width) {
  // Measured from texel centres, so both edges are equally dark. At width 16 the light is about
  // 0.92 at x = 7 and 8, and about 0.53 at x = 0 and 15.
  const double half = width / 2.0;
  return 0.95 - 0.45 * std::abs(x + 0.5 - half) / half;
}

constexpr KitRgb kSkinColours[kSkinTones] = {
    {235, 195, 165}, {205, 155, 115}, {150, 100, 65}, {95, 62, 42}};
constexpr double kSkinShadeFactor = 0.85;  // the shaded variants 4..7

constexpr KitRgb kBootBlack{28, 28, 30}, kStripeWhite{235, 235, 235}, kHairBrown{70, 45, 25},
    kSoleGrey{60, 60, 62}, kStudGrey{200, 200, 200}, kCharcoal{38, 38, 44},
    kBackGrey{150, 150, 150};

// The trim band repeats the second colour. Painters that use only the first band can leave the
// second out, since no texel points at its entries.
BandColours Plain(KitRgb first, KitRgb second = {}) { return {first, second, second}; }

// Cloth shading in one band all over.
std::uint8_t ClothTexel(TimShape s, int x, int y) {
  return BandTexel(s, Band::First, ClothLight(x, y, s.height));
}

Bytes BootTim() {
  const TimShape s = kCommonShapes[0];
  auto texel = [s](int x, int y) {
    // Slanted stripes two texels wide, repeated every eight and moved one to the left every two
    // rows: columns 8 and 9 in row 0, 7 and 8 in row 2. Outside columns 6 to 25 the boot stays
    // plain.
    const bool stripe = x >= 6 && x < 26 && (x + y / 2) % 8 < 2;
    return BandTexel(s, stripe ? Band::Second : Band::First, ClothLight(x, y, s.height));
  };
  return PaintedTim(s, PaintTexels(s, texel), Plain(kBootBlack, kStripeWhite));
}

Bytes HairTim() {
  const TimShape s = kCommonShapes[1];
  auto texel = [s](int x, int y) {
    // Strand runs through 0 to 9 along a row, so the light swings between 0.3 at 5 and 0.6 at 0;
    // the y term slants the strands.
    const int strand = (x * 3 + y) % 10;
    return BandTexel(s, Band::First, 0.3 + 0.06 * std::abs(strand - 5));
  };
  return PaintedTim(s, PaintTexels(s, texel), Plain(kHairBrown));
}

Bytes SoleTim() {
  const TimShape s = kCommonShapes[2];
  auto texel = [s](int x, int y) {
    // One stud of 2 x 2 texels in each 6 x 6 cell, the first covering (2, 2) to (3, 3).
    const bool stud = x % 6 >= 2 && x % 6 < 4 && y % 6 >= 2 && y % 6 < 4;
    return BandTexel(s, stud ? Band::Second : Band::First, 0.7);
  };
  return PaintedTim(s, PaintTexels(s, texel), Plain(kSoleGrey, kStudGrey));
}

Bytes SkinTim(int tone, int tim) {
  const TimShape s = kSkinShapes[tim];
  // The second half of a bank repeats the tone in a darker colour; the light is the same rule in
  // both halves and depends on x alone, so it runs along the limb.
  const bool shaded = tim >= kSkinTimsPerBank / 2;
  const KitRgb rgb = shaded ? Scaled(kSkinColours[tone], kSkinShadeFactor) : kSkinColours[tone];
  auto texel = [s](int x, int) { return BandTexel(s, Band::First, SkinLight(x, s.width)); };
  return PaintedTim(s, PaintTexels(s, texel), Plain(rgb));
}

// The digits of the numbers, five by seven.
constexpr const char* kDigitRows[10][7] = {
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."},
    {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"},
    {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."},
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."},
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}};
// Each font dot becomes 2 x 3 texels: a digit 10 x 21, 12 x 23 outlined.
constexpr int kDotWidth = 2, kDotHeight = 3, kFontColumns = 5, kFontRows = 7;
constexpr int kDigitWidth = kFontColumns * kDotWidth;
constexpr int kOneDigitWidth = 16, kTwoDigitWidth = 32, kDigitGap = 4;

bool DigitDot(int digit, int x, int y) {
  // Callers ask about texels beside the digit, for the gap and the outline. The test for negatives
  // must come before the division, which rounds towards zero: x = -1 would otherwise read column
  // 0.
  if (x < 0 || y < 0 || x >= kDigitWidth || y >= kFontRows * kDotHeight) return false;
  return kDigitRows[digit][y / kDotHeight][x / kDotWidth] == '#';
}

Bytes GlyphTim(int number) {
  const bool two = number >= 10;
  const TimShape s{4, two ? kTwoDigitWidth : kOneDigitWidth, kGlyphHeight};
  const int digits = two ? 2 : 1;
  // Centres the digits: two take 10 + 4 + 10 = 24 of 32 texels and start at 4, one takes 10 of 16
  // and starts at 3. Starting at row 1 leaves room for the outline above.
  const int span = digits * kDigitWidth + (digits - 1) * kDigitGap;
  const int left = (s.width - span) / 2, top = 1;
  auto dot = [&](int x, int y) {
    for (int d = 0; d < digits; ++d) {
      // Number 27 gives 2, then 7. The number must lie in 0 to 99, or the digit would run past the
      // font table.
      const int digit = two ? (d == 0 ? number / 10 : number % 10) : number;
      if (DigitDot(digit, x - left - d * (kDigitWidth + kDigitGap), y - top)) return true;
    }
    return false;
  };
  auto texel = [&](int x, int y) -> std::uint8_t {
    // The digit is tested first, so the outline covers only texels next to a dot, diagonals
    // included. What is left gets index 0, whose colour stays 0, the transparent one.
    if (dot(x, y)) return kGlyphDigitIndex;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dot(x + dx, y + dy)) return kGlyphOutlineIndex;
    return 0;
  };
  TimDescription tim{s.bits, s.width, s.height, std::vector<std::uint16_t>(16, 0),
                     PaintTexels(s, texel)};
  tim.colours[kGlyphDigitIndex] = TimColour(31, 31, 31);
  tim.colours[kGlyphOutlineIndex] = TimColour(3, 3, 3);
  return TimImage(tim);
}

}  // namespace

std::vector<std::uint8_t> PaintTexels(TimShape shape,
                                      const std::function<std::uint8_t(int x, int y)>& rule) {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(shape.width) * shape.height);
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      texels[static_cast<std::size_t>(y) * shape.width + x] = rule(x, y);
  return texels;
}

// The light is clamped so that the index cannot leave its band, then rounded to the nearest level.
// In a 16-colour TIM the trim band at light 0.7 gives 0.7 * 3 + 0.5 = 2.6, level 2, entry 14.
std::uint8_t BandTexel(TimShape shape, Band band, double light) {
  const int levels = Levels(shape, band);
  const int level = static_cast<int>(std::clamp(light, 0.0, 1.0) * (levels - 1) + 0.5);
  return static_cast<std::uint8_t>(FirstEntry(shape, band) + level);
}

double ClothLight(int x, int y, int height) {
  // Slanted folds that repeat every 24 steps of x * 5 + y * 2: fold is 1 in the crease and 0
  // halfway between. With up to 0.2 lost towards the bottom, the light stays between 0.45 and
  // 0.95.
  const double fold = std::abs((x * 5 + y * 2) % 24 - 12) / 12.0;
  return std::clamp(0.95 - 0.3 * fold - 0.2 * y / height, 0.0, 1.0);
}

// The texels must have been painted for this same shape, since its bit depth decides where the
// palette puts the bands.
Bytes PaintedTim(TimShape shape, const std::vector<std::uint8_t>& texels,
                 const BandColours& colours) {
  return TimImage({shape.bits, shape.width, shape.height, BandPalette(shape, colours), texels});
}

std::vector<Bytes> SkinTims(int tone) {
  std::vector<Bytes> tims;
  for (int t = 0; t < kSkinTimsPerBank; ++t) tims.push_back(SkinTim(tone, t));
  return tims;
}

Bytes DarkDetailTim() {
  const TimShape s = kCommonShapes[3];
  auto texel = [s](int x, int y) { return ClothTexel(s, x, y); };
  return PaintedTim(s, PaintTexels(s, texel), Plain(kCharcoal));
}

std::vector<Bytes> CommonArchiveMembers() {
  // The order is fixed by position: the common bank first, its TIMs in the order of kCommonShapes,
  // then one skin bank per tone.
  std::vector<Bytes> members{MadImage({BootTim(), HairTim(), SoleTim(), DarkDetailTim()})};
  for (int tone = 0; tone < kSkinTones; ++tone) members.push_back(MadImage(SkinTims(tone)));
  return members;
}

Bytes ShirtBackBank() {
  const TimShape s = kShirtBackShape;
  auto texel = [s](int x, int y) { return ClothTexel(s, x, y); };
  const Bytes back = PaintedTim(s, PaintTexels(s, texel), Plain(kBackGrey));
  // Every slot holds the same plain grey back.
  return MadImage(std::vector<Bytes>(kShirtBacks, back));
}

Bytes NumberGlyphBank() {
  std::vector<Bytes> glyphs;
  // Slot k shows the number k + 1, so there is no glyph for 0.
  for (int k = 0; k < kNumberGlyphs; ++k) glyphs.push_back(GlyphTim(k + 1));
  return MadImage(glyphs);
}

}  // namespace data_builder
