/*
 * Turns colours from the TIM layout, red in the low five bits, into what the current pixel format
 * needs: an index into the 8-bit palette, 5:5:5 or 5:6:5. Model conversion also swaps TIM numbers
 * for pages or handles, so the TIMs have to be listed and placed first, and a block goes through
 * only once. In the 8-bit mode the display palette has to be filled before flat colours are
 * matched to it. Fog moves colours half way to full intensity.
 */
#include "scene/colour_conversion.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "match/match_state.h"
#include "platform/errors.h"
#include "records/match_settings.h"
#include "records/model_files.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"
#include "scene/pitch.h"
#include "scene/tim_list.h"

namespace {

constexpr std::int32_t kFogWeather = 4;
constexpr std::int32_t kNightFogWeather = 9;
constexpr std::int32_t kFirstPitchShadeEntry = 61;
// Above the greatest distance between two five-bit colours, 3 x 31 x 31 = 2883, so the search
// accepts the first entry it looks at.
constexpr std::uint32_t kNearestBound = 32000;

// The 8-bit palette's fixed entries; 61..66 are the pitch shades and the
// rest the quantiser's.
struct FixedEntry {
  int index;
  std::uint16_t colour;
};
constexpr FixedEntry kFixedEntries[] = {
    {0, 0}, {2, 31}, {3, 31744}, {4, 32767}, {5, 13290}, {6, 1023}, {7, 26425}, {57, 797},
};
constexpr std::uint16_t kSecondEntryBright = 32232;
constexpr std::uint16_t kSecondEntryDim = 8192;

// Pitch shades, darkest first: channel c becomes M (1 - f) + f c with the
// products M (1 - f) written out for the 5-bit and 6-bit maxima.
constexpr double kShadeWeights[kPitchShadeColours] = {0.8, 0.7, 0.6, 0.5, 0.4, 0.3};
constexpr double kShadeLift5[kPitchShadeColours] = {6.2, 9.3, 12.4, 15.5, 18.6, 21.7};
constexpr double kShadeLift6[kPitchShadeColours] = {12.6, 18.9, 25.2, 31.5, 37.8, 44.1};

// The layout is not recorded: green runs to 31 or 63 by the function that split it, so packing has
// to use the same widths.
struct Channels {
  unsigned r, g, b;
};

Channels TimChannels(std::uint16_t c) { return {c & 31u, (c >> 5) & 31u, (c >> 10) & 31u}; }
std::uint16_t PackTim(Channels c) { return static_cast<std::uint16_t>(c.b << 10 | c.g << 5 | c.r); }
Channels Channels555(std::uint16_t c) { return {(c >> 10) & 31u, (c >> 5) & 31u, c & 31u}; }
std::uint16_t Pack555(Channels c) { return static_cast<std::uint16_t>(c.r << 10 | c.g << 5 | c.b); }
Channels Channels565(std::uint16_t c) {
  return {static_cast<unsigned>(c) >> 11, (c >> 5) & 63u, c & 31u};
}
std::uint16_t Pack565(Channels c) { return static_cast<std::uint16_t>(c.r << 11 | c.g << 5 | c.b); }

// Half way to the channel's maximum, rounded down.
unsigned HalfToMax(unsigned c, unsigned max) { return (c + max) >> 1; }
// Serves TIM and 5:5:5 colours alike, since both have three five-bit channels: 0 becomes 15, 10
// becomes 20 and 31 stays 31.
Channels Lighten5(Channels c) {
  return {HalfToMax(c.r, 31), HalfToMax(c.g, 31), HalfToMax(c.b, 31)};
}
Channels Lighten565(Channels c) {
  return {HalfToMax(c.r, 31), HalfToMax(c.g, 63), HalfToMax(c.b, 31)};
}

bool FogInForce() {
  const std::int32_t weather = MatchWeatherCode();
  return weather == kFogWeather || weather == kNightFogWeather;
}

bool EightBitMode() { return RenderGlobals.PixelFormat == PIXEL_FORMAT_8BIT; }

std::uint32_t SquaredDistance(Channels a, Channels b) {
  const int dr = static_cast<int>(a.r) - static_cast<int>(b.r);
  const int dg = static_cast<int>(a.g) - static_cast<int>(b.g);
  const int db = static_cast<int>(a.b) - static_cast<int>(b.b);
  return static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
}

// The 8-bit mode gets a palette index and no lightening. Otherwise fog is applied first, while all
// three channels still have five bits.
std::uint16_t DisplayFlatColour(std::uint16_t colour) {
  if (EightBitMode()) return static_cast<std::uint16_t>(FindNearestPaletteColour(&colour));
  // Fog lightens flat colours only on the software texture path.
  if (RenderPath.SoftwareTexturePath && FogInForce())
    colour = PackTim(Lighten5(TimChannels(colour)));
  return TimColourToDisplay(colour, RenderGlobals.PixelFormat);
}

// A model's TIM number must name a listed TIM: a bank's base plus a number
// from its file can point anywhere.
std::uint32_t ListedTim(std::uint32_t tim) {
  // Clamped to the store's 512 slots, so a number that passes is in range for the placement,
  // palette and table arrays as well; with an empty list no number passes.
  const std::int32_t listed = std::clamp(TimLists.TimCount, 0, kTimLimit);
  if (tim >= static_cast<std::uint32_t>(listed)) {
    char code[96];
    std::snprintf(code, sizeof code, "TIM %u is past the %d TIMs listed", tim,
                  static_cast<int>(listed));
    ExFatalError("Model TIM out of range", code);
  }
  return tim;
}

std::int32_t CheckedTableTim(std::int32_t tim) {
  if (tim < 0 || tim >= kTimLimit) {
    char code[64];
    std::snprintf(code, sizeof code, "TIM %d has no colour table", static_cast<int>(tim));
    ExFatalError("BuildClutTable", code);
  }
  return tim;
}

// The TIM's place in its page moves the texture coordinates (u, v pairs).
template <std::size_t N>
void PlaceTexels(std::uint8_t (&texels)[N], const TimPlacementRecord& at) {
  // Coordinates are bytes in a page 256 texels wide: a u of 10 in a TIM placed at x 64 becomes 74,
  // and a sum past 255 wraps.
  for (std::size_t i = 0; i + 1 < N; i += 2) {
    texels[i] = static_cast<std::uint8_t>(texels[i] + at.x);
    texels[i + 1] = static_cast<std::uint8_t>(texels[i + 1] + at.y);
  }
}

std::uint32_t PageField(const TimPlacementRecord& at) {
  return RenderPath.TextureByHandle ? at.handle : at.page;
}

// FT3 and FT4: the TIM's own palette and transparent flag.
template <class Record>
void PrepareFlatTextured(std::vector<Record>& records) {
  for (Record& p : records) {
    if (p.texture == kNoTexture) continue;
    const std::uint32_t tim = ListedTim(p.texture);
    const TimPlacementRecord& at = TextureStore.TimPlacement[tim];
    PlaceTexels(p.texels, at);
    p.clut = TextureStore.TimPalettes[tim];
    p.transparent = at.transparent;
    p.texture = PageField(at);
  }
}

// FST3 and FST4: the colour table in the 15- and 16-bit modes, and the
// transparent flag as bit 0 of the draw mode.
template <class Record>
void PrepareLitTextured(std::vector<Record>& records) {
  for (Record& p : records) {
    if (p.texture == kNoTexture) continue;
    const std::uint32_t tim = ListedTim(p.texture);
    const TimPlacementRecord& at = TextureStore.TimPlacement[tim];
    PlaceTexels(p.texels, at);
    // The table's colours are BuildClutTable's copy of the palette; a palette changed later
    // reaches these records only once its table is rebuilt.
    p.clut = EightBitMode() ? TextureStore.TimPalettes[tim] : TextureStore.ClutTables[tim].colours;
    if (at.transparent) p.flags |= PRIM_TRANSPARENT;
    p.texture = PageField(at);
  }
}

// Gouraud colours taken as 5:6:5 whatever the display layout.
template <class Record>
void LightenGouraud(std::vector<Record>& records) {
  for (Record& p : records) {
    for (std::uint16_t& c : p.colours) c = Pack565(Lighten565(Channels565(c)));
  }
}

unsigned ShadeChannel(unsigned c, int k, const double* lift) {
  // The cast drops the fraction: channel 10 becomes 14 (6.2 + 8) in the darkest shade and 24 (21.7
  // + 3) in the lightest.
  return static_cast<unsigned>(lift[k] + kShadeWeights[k] * c);
}

Channels ShadeFiveBit(Channels c, int k) {
  return {ShadeChannel(c.r, k, kShadeLift5), ShadeChannel(c.g, k, kShadeLift5),
          ShadeChannel(c.b, k, kShadeLift5)};
}

// The base is read and the shade returned in the same layout: TIM order for the 8-bit palette,
// otherwise the display's. Only green in 5:6:5 needs the six-bit lift.
std::uint16_t PitchShade(std::uint16_t base, int k) {
  switch (RenderGlobals.PixelFormat) {
    case PIXEL_FORMAT_8BIT:
      return PackTim(ShadeFiveBit(TimChannels(base), k));
    case PIXEL_FORMAT_555:
      return Pack555(ShadeFiveBit(Channels555(base), k));
    default: {
      const Channels c = Channels565(base);
      return Pack565({ShadeChannel(c.r, k, kShadeLift5), ShadeChannel(c.g, k, kShadeLift6),
                      ShadeChannel(c.b, k, kShadeLift5)});
    }
  }
}

}  // namespace

std::uint16_t TimColourToDisplay(std::uint16_t colour, std::int32_t pixel_format) {
  const unsigned r = colour & 31u, g = (colour >> 5) & 31u, b = (colour >> 10) & 31u;
  // The semi-transparency bit 15 has no place in either display layout.
  if (pixel_format == PIXEL_FORMAT_555) return static_cast<std::uint16_t>(r << 10 | g << 5 | b);
  // Green gains a clear low bit, so full green is 62 of 63; full red, 31, becomes 31 << 11 =
  // 63488.
  if (pixel_format == PIXEL_FORMAT_565) return static_cast<std::uint16_t>(r << 11 | g << 6 | b);
  return colour;  // the 8-bit mode's palette index is the caller's
}

// The palette must already be in the display layout, as it is copied unchanged and then split by
// that layout.
void BuildClutTable(std::int32_t tim) {
  const std::int32_t t = CheckedTableTim(tim);
  ClutTable& table = TextureStore.ClutTables[t];
  std::copy(std::begin(TextureStore.TimPalettes[t]), std::end(TextureStore.TimPalettes[t]),
            table.colours);
  // The 8-bit mode gets the 16-bit split too.
  const bool five_five_five = RenderGlobals.PixelFormat == PIXEL_FORMAT_555;
  for (int i = 0; i < kPaletteColours; ++i) {
    const Channels c =
        five_five_five ? Channels555(table.colours[i]) : Channels565(table.colours[i]);
    table.channels[i][0] = static_cast<std::uint8_t>(c.r);
    // Six-bit green is halved so that the three channels share the range 0..31.
    table.channels[i][1] = static_cast<std::uint8_t>(five_five_five ? c.g : c.g >> 1);
    table.channels[i][2] = static_cast<std::uint8_t>(c.b);
  }
}

void BuildAllClutTables() {
  const std::int32_t count = std::clamp(TimLists.TimCount, 0, kTimLimit);
  for (std::int32_t t = 0; t < count; ++t) BuildClutTable(t);
}

// Moves the palettes from one display layout to the other in place, so they must be in the layout
// being left; a repeat in the same mode would shift them again. Going back to 5:5:5 drops the low
// green bit.
void ConvertTimCluts() {
  const bool to_565 = RenderGlobals.PixelFormat == PIXEL_FORMAT_565;
  const std::int32_t count = std::clamp(TimLists.TimCount, 0, kTimLimit);
  for (std::int32_t t = 0; t < count; ++t) {
    for (std::uint16_t& c : TextureStore.TimPalettes[t]) {
      // 5:5:5 to 5:6:5 with the new low green bit clear, or back.
      c = to_565 ? static_cast<std::uint16_t>((c & 31u) + ((c & ~31u) << 1))
                 : static_cast<std::uint16_t>((c & 31u) + ((c >> 1) & 0x7fe0u));
    }
    BuildClutTable(t);
  }
}

// Overwrites just the listed entries and entry 1, whose colour depends on a flag and so is not in
// the table.
void SetFixedPaletteEntries() {
  if (!EightBitMode()) return;
  std::uint16_t* palette = TextureStore.DisplayPalette;
  for (const FixedEntry& e : kFixedEntries) palette[e.index] = e.colour;
  palette[1] = ColourTables.SecondEntryBright ? kSecondEntryBright : kSecondEntryDim;
}

// Scans from entry 0 and keeps the closest by squared channel distance, bit 15 ignored. With the
// fixed entries set, the TIM colour 31 meets distance 0 at entry 2 and stops there.
std::int32_t FindNearestPaletteColour(const std::uint16_t* colour) {
  const Channels wanted = TimChannels(*colour);
  std::uint32_t bound = kNearestBound;
  std::int32_t best = 0;
  for (std::int32_t i = 0; i < kPaletteColours; ++i) {
    const std::uint32_t distance =
        SquaredDistance(wanted, TimChannels(TextureStore.DisplayPalette[i]));
    if (distance >= bound) continue;  // a tie keeps the lower entry
    best = i;
    bound = distance;
    if (distance == 0) break;
  }
  return best;
}

// No model of the game keeps its primitives as one ordered list, so the
// ordered-list variants of the conversion and the rebase are not built.
void ConvertModelColours(PrimitiveBlock& block) {
  for (PrimF3& p : block.f3) p.colour = DisplayFlatColour(p.colour);
  for (PrimF4& p : block.f4) p.colour = DisplayFlatColour(p.colour);
  PrepareFlatTextured(block.ft3);
  PrepareFlatTextured(block.ft4);
  PrepareLitTextured(block.fst3);
  PrepareLitTextured(block.fst4);
}

void ConvertStadiumColours(PrimitiveBlock& block) {
  ConvertModelColours(block);
  // Gouraud colours are lightened whatever the texture path, unlike the flat ones, which need the
  // software path.
  if (EightBitMode() || !FogInForce()) return;
  LightenGouraud(block.g3);
  LightenGouraud(block.g4);
}

// Has to run before ConvertStadiumColours, which reads the texture field as a TIM number and then
// replaces it with a page or handle.
void RemapStadiumTims(PrimitiveBlock& block, std::uint32_t first_tim) {
  RemapModelTims(block, first_tim);
}

void ShadePitchColours() {
  ColourTables.PitchShadeCount = kPitchShadeColours;
  const std::uint16_t base = PitchScene.PitchTextureBase;
  for (int k = 0; k < kPitchShadeColours; ++k) {
    const std::uint16_t shade = PitchShade(base, k);
    // In the 8-bit mode the colour goes into the palette and the shade table gets its index. The
    // nearest-colour search covers these entries too, so running this before or after the model
    // conversion can change its matches.
    if (EightBitMode()) {
      TextureStore.DisplayPalette[kFirstPitchShadeEntry + k] = shade;
      ColourTables.PitchShadeColours[k] = static_cast<std::uint16_t>(kFirstPitchShadeEntry + k);
    } else {
      ColourTables.PitchShadeColours[k] = shade;
    }
  }
}

// Works in place on display-layout colours, so a second call lightens again: a five-bit channel at
// 0 goes to 15, then to 23.
void LightenPaletteForWeather(std::uint16_t* colours, std::int32_t count) {
  const std::int32_t format = RenderGlobals.PixelFormat;
  if ((format != PIXEL_FORMAT_555 && format != PIXEL_FORMAT_565) || !FogInForce()) return;
  for (std::int32_t i = 0; i < count; ++i) {
    std::uint16_t& c = colours[i];
    if (format == PIXEL_FORMAT_565) {
      c = Pack565(Lighten565(Channels565(c)));
    } else {
      // Splitting drops bit 15, so it is taken from the old colour; in 5:6:5 that bit is part of
      // red.
      c = static_cast<std::uint16_t>((c & 0x8000u) | Pack555(Lighten5(Channels555(c))));
    }
  }
}

void LightenKitPaletteForWeather(std::uint16_t* colours, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    // A colour of 0 stays 0; lightened, it would become 15855 in 5:5:5.
    if (colours[i] != 0) LightenPaletteForWeather(colours + i, 1);
  }
}

std::int32_t MatchWeatherCode() {
  const MatchSettings* settings = Match.CurrentMatchSettings;
  // While there is no current match, the front end's settings decide the weather.
  if (settings == nullptr) settings = &CurrentFrontEndSettings();
  return settings->Weather;
}
