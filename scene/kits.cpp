/*
 * Builds kit textures in the texture pages, for the team editor and for custom teams. Banks of
 * kits, shirt backs, number glyphs and templates are registered at fixed places in the TIM list.
 * LoadKitTemplates keeps the templates' untinted palettes and calls ComposeKit, which restores
 * them, tints them with the editor's colours, merges base, pattern and trim into the kit's
 * palettes and texels, and draws the numbers last. SaveCustomTeamKit runs the same path without
 * numbers and writes the result into a blank kit file. The preview functions at the end place,
 * move and draw the figures that wear the kit.
 */
#include "scene/kits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/database.h"
#include "database/match_teams.h"
#include "host/crt/crt.h"
#include "host/fs/paths.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/kit_editor_state.h"
#include "records/mad_files.h"
#include "records/team_ids.h"
#include "records/tim_files.h"
#include "render/render_globals.h"
#include "scene/colour_conversion.h"
#include "scene/figure_drawing.h"
#include "scene/figures.h"
#include "scene/kit_colours.h"
#include "scene/mad_archives.h"
#include "scene/shirt_numbers.h"
#include "scene/tim_list.h"

namespace {

constexpr const char* kBacksFile = "GAMEDATA\\TEAMS\\BACKS.MAD";
constexpr const char* kBlankFile = "GAMEDATA\\TEAMS\\BLANK.MAD";
// First pending-bank places. Kits take 12 and 13 and backs 20 and 21, one for each side; the
// templates take 22 + kKitTemplateFiles x side + file, so reloading one side's bank replaces its
// own entry and no other.
constexpr std::int32_t kEditorKitBank = 12, kEditorBacksBank = 20, kTemplateBank = 22;
constexpr std::int32_t kEditorNumber = 9;  // the glyph of number 10
constexpr int kEditorNumberedBacks = 3;
constexpr std::int32_t kNone = -1;
constexpr std::int32_t kTrimStandIn = 24;  // the trim handed on where a layer has none
// Of a 256-colour template only the first 100 palette entries are tinted; the rest keep the
// colours of the file, except in layer 1's trim, which is tinted whole because its one used entry
// is 237.
constexpr int kDeepTintedEntries = 100;
constexpr int kShallowEntries = 16;
constexpr std::uint8_t kDeepTrimTexel = 237;

// One layer of a side's kit: kit TIM `destination` (kNone: the twelve shirt
// backs) from templates base, pattern and trim, tinted with colour slot
// `slot`.
struct KitLayer {
  // Base, pattern and trim count from the side's first template, not from the start of the TIM
  // list. Slots: 0 shirt, 1 shirt trims, 2 and 3 the two groups from row 9 on.
  std::int32_t destination, base, pattern, trim, slot;
};
// A row's index is also the layer's kind, on which the tinting and composing functions branch, so
// rows cannot be reordered or inserted alone. Kinds 0 and 1 use 256 colours and the others 16; 0
// to 8 have a pattern; 1, 4 to 8 and 10 to 15 have a trim; 9 has only a base. No template appears
// twice, so one pass over the rows tints each one once.
constexpr KitLayer kLayerTable[kKitLayers] = {
    {kNone, 0, 16, kNone, 0}, {1, 1, 17, 25, 0},      {2, 2, 18, kNone, 0},
    {3, 3, 19, kNone, 0},     {4, 4, 20, 26, 0},      {9, 9, 21, 27, 0},
    {10, 10, 22, 28, 0},      {11, 11, 23, 29, 0},    {12, 12, 24, 30, 0},
    {5, 5, kNone, kNone, 2},  {6, 6, kNone, 31, 2},   {7, 7, kNone, 32, 2},
    {8, 8, kNone, 33, 2},     {13, 13, kNone, 34, 3}, {14, 14, kNone, 35, 3},
    {15, 15, kNone, 36, 3}};
constexpr int kTrimSlot = 1;  // the shirt's trims take its first colour

// The template files in loading order, with the templates each gives.
struct TemplateFile {
  const char* format;
  int count;
};
// The counts fix the template numbers used in kLayerTable: 0 to 15, 16 to 24, 25 to 30, 31 to 33
// and 34 to 36. Changing a count or the order moves the templates behind it.
constexpr TemplateFile kTemplateFiles[kKitTemplateFiles] = {
    {"DATA\\TEAMS\\BACKG\\TIMS.MAD", 16},
    {"DATA\\TEAMS\\SHIRTS\\%02d\\TIMS.MAD", 9},
    {"DATA\\TEAMS\\TRIM\\TIMS.MAD", 6},
    {"DATA\\TEAMS\\SHORTS\\%02d\\TIMS.MAD", 3},
    {"DATA\\TEAMS\\SOCKS\\%02d\\TIMS.MAD", 3}};

// ---- Colours in the display layout ----

struct Rgb {
  int r, g, b;
};

// Split and Pack treat every other pixel format as 565.
bool FifteenBit() { return RenderGlobals.PixelFormat == PIXEL_FORMAT_555; }

Rgb Split(std::uint16_t c) {
  if (FifteenBit()) return {(c >> 10) & 31, (c >> 5) & 31, c & 31};
  return {c >> 11, (c >> 5) & 63, c & 31};
}

// The channels are not masked, so a value above its field would run into the neighbouring one;
// TintedColour clamps with Scaled first.
std::uint16_t Pack(Rgb c) {
  if (FifteenBit()) return static_cast<std::uint16_t>(c.r << 10 | c.g << 5 | c.b);
  return static_cast<std::uint16_t>(c.r << 11 | c.g << 5 | c.b);
}

// The product is cut towards zero and then clamped, so a factor above 1 saturates instead of
// wrapping: 31 x 0.5 gives 15, and 20 x 2 gives 31, not 40.
int Scaled(int channel, double factor, int max) {
  return std::clamp(static_cast<int>(channel * factor), 0, max);
}

// A display colour back in the TIM layout; black keeps a trace of green so
// that it never reads as the transparent colour.
std::uint16_t SavedColour(std::uint16_t colour) {
  // In the 8-bit format the colour is taken to be in the TIM layout already, with red in the low
  // bits. Otherwise it is split by the display layout, and 565's six-bit green loses its lowest
  // bit: 63 becomes 31.
  Rgb c{colour & 31, (colour >> 5) & 31, (colour >> 10) & 31};
  if (RenderGlobals.PixelFormat != PIXEL_FORMAT_8BIT) {
    c = Split(colour);
    if (!FifteenBit()) c.g >>= 1;
  }
  if (c.r == 0 && c.g == 0 && c.b == 0) c.g = 1;
  return TimColour(c.r, c.g, c.b);
}

// ---- Texels ----

int TimTexel(const TimInfo& tim, int x, int y) {
  // Sixteen-colour TIMs pack two texels into a byte, the left one in the low half. For x = 5 that
  // is byte 2 of the row, shifted down by 4.
  if (tim.colour_count == 16) {
    const std::uint8_t byte = tim.pixels[static_cast<std::size_t>(y) * (tim.width / 2) + x / 2];
    return (byte >> (x % 2 * 4)) & 15;
  }
  return tim.pixels[static_cast<std::size_t>(y) * tim.width + x];
}

// Nothing is checked here: callers test PlacedInPage first and keep x and y inside the placement,
// or the write would land in another texture or outside the page.
std::uint8_t& PageTexel(const TimPlacementRecord& place, int x, int y) {
  return TexturePage(place.page)[(place.y + y) * kTexturePageSide + place.x + x];
}

bool PlacedInPage(const TimPlacementRecord& p) {
  return p.page < kTexturePageCount && p.x + p.width <= kTexturePageSide &&
         p.y + p.height <= kTexturePageSide;
}

std::uint16_t* Palette(std::int32_t tim) { return TextureStore.TimPalettes[tim]; }

// ---- Banks added at fixed places ----

// Adds the bank at TIM `position` as pending bank `pending`, the list
// keeping whatever lay past it.
std::int32_t AddBankAt(LoadedFile& file, std::int32_t position, std::int32_t pending,
                       const char* name) {
  // Registration appends at the two counters, so they are set back to the wanted places first.
  // Taking the larger count afterwards keeps the entries further on: with 500 TIMs listed, 16
  // added at 300 leave the count at 500, not 316. The pending-bank count is not put back.
  const std::int32_t count = TimLists.TimCount;
  TimLists.PendingTimBankCount = pending;
  TimLists.TimCount = position;
  RegisterTimBank(file.data, file.size, name);
  const std::int32_t added = TimLists.TimCount - position;
  TimLists.TimCount = std::max(count, TimLists.TimCount);
  return added;
}

// Clearing the record along with the memory makes a second release harmless, as free accepts null.
void Release(LoadedFile& file) {
  std::free(file.data);
  file = {};
}

[[noreturn]] void RefuseTemplate(const std::string& file, const std::string& why) {
  ExFatalError("LoadKitTemplates", (file + ": " + why).c_str());
}

std::int32_t KitTim(std::int32_t side, std::int32_t k) { return MatchAssets.kit_first[side] + k; }
std::int32_t BackTim(std::int32_t side, std::int32_t b) {
  return MatchAssets.backs_first[side] + b;
}
// Composition covers at most kShirtBacks backs, even where the loaded bank holds more.
int BacksToCompose() { return std::min<int>(kShirtBacks, ShirtBackCount()); }

// ---- Tinting ----

KitColourRgb SlotColour(std::int32_t side, int slot, int which) {
  // Picks one of a slot's two colours, which 0 or 1, from the editor's current state; the colour
  // is read at each call, so a changed colour takes effect at the next composition.
  const KitEditorSide& s = KitEditorState.sides[side];
  return {s.red[slot][which], s.green[slot][which], s.blue[slot][which]};
}

// Tints in place, with end exclusive. Repeated calls multiply the factors and lose precision,
// which is why ComposeKit restores the palettes before each tinting.
void TintEntries(std::int32_t tim, int first, int end, const KitColourRgb& f) {
  std::uint16_t* palette = Palette(tim);
  for (int i = first; i < end; ++i) palette[i] = TintedColour(palette[i], f);
}

void TintBase(std::int32_t side, int entry) {
  const KitLayer& layer = kLayerTable[entry];
  const std::int32_t tim = KitTemplateFirst(side) + layer.base;
  const KitColourRgb first = SlotColour(side, layer.slot, 0);
  // From entry 9 on the base takes a single colour. The shirt layers below it also have a band
  // that takes the slot's second colour: entries 32 to 47 of a 256-colour palette, 6 to 11 of a
  // 16-colour one.
  if (entry >= 9) {
    TintEntries(tim, 0, kShallowEntries, first);
    return;
  }
  const KitColourRgb second = SlotColour(side, layer.slot, 1);
  const bool deep = entry <= 1;
  const int band_first = deep ? 32 : 6, band_end = deep ? 48 : 12;
  std::uint16_t* palette = Palette(tim);
  // The band gets the colours of entries 48 to 63 in place of its own. This has to happen before
  // the loop, which tints 48 to 63 with the first colour; copied later, the band would carry both
  // tints.
  if (deep) std::memmove(palette + 32, palette + 48, 16 * sizeof(std::uint16_t));
  const int end = deep ? kDeepTintedEntries : kShallowEntries;
  for (int i = 0; i < end; ++i) {
    const bool in_band = i >= band_first && i < band_end;
    palette[i] = TintedColour(palette[i], in_band ? second : first);
  }
}

void TintLayer(std::int32_t side, int entry) {
  const KitLayer& layer = kLayerTable[entry];
  const std::int32_t first = KitTemplateFirst(side);
  TintBase(side, entry);
  if (entry <= 8) {
    // A shirt pattern takes the shirt's second colour, the same as the band in its base.
    TintEntries(first + layer.pattern, 0, entry <= 1 ? kDeepTintedEntries : kShallowEntries,
                SlotColour(side, layer.slot, 1));
  }
  if (layer.trim == kNone) return;
  // Shirt trims have a slot of their own, while the trims from entry 9 on take the second colour
  // of their layer's slot, since their base uses only the first.
  const KitColourRgb colour =
      entry <= 8 ? SlotColour(side, kTrimSlot, 0) : SlotColour(side, layer.slot, 1);
  TintEntries(first + layer.trim, 0, entry == 1 ? kPaletteColours : kShallowEntries, colour);
}

void RestoreTemplatePalettes(std::int32_t side) {
  // Tinting rounds and clamps, so it cannot be undone by dividing. Each recolouring therefore
  // starts from the copies that LoadKitTemplates took before the first tint.
  const std::int32_t first = KitTemplateFirst(side);
  for (int t = 0; t < kKitTemplatesPerSide; ++t) {
    std::memcpy(Palette(first + t), Kits.KitTemplatePalettes[side * kKitTemplatesPerSide + t],
                sizeof Kits.KitTemplatePalettes[0]);
  }
}

// ---- Composition ----

void ComposePalette(std::int32_t kind, std::int32_t destination, std::int32_t base,
                    std::int32_t pattern, std::int32_t trim) {
  std::uint16_t* to = Palette(destination);
  const std::uint16_t* b = Palette(base);
  // The destination is wiped before anything is read from the sources, so it must not be one of
  // them. Entries that no rule below fills stay 0.
  std::fill(to, to + kPaletteColours, std::uint16_t{0});
  if (kind <= 1) {
    const std::uint16_t* p = Palette(pattern);
    for (int i = 0; i < kPaletteColours; ++i) {
      // Entries 16 to 31 come from the base even where the pattern has a colour. Elsewhere a
      // pattern colour of 0 counts as empty and lets the base through.
      const bool base_band = i >= 16 && i < 32;
      to[i] = base_band || p[i] == 0 ? b[i] : p[i];
    }
    // The trim adds just one colour, at the index that ComposedTexel lets through from the trim's
    // texels.
    if (kind == 1) to[kDeepTrimTexel] = Palette(trim)[kDeepTrimTexel];
    return;
  }
  const std::uint16_t* t = Palette(trim);
  for (int i = 0; i < kShallowEntries; ++i) {
    to[i] = b[i];
    // From kind 4 on the last four entries come from the trim palette that was handed in.
    if (i >= 12 && kind >= 4) to[i] = t[i];
  }
  if (kind > 8) return;
  const std::uint16_t* p = Palette(pattern);
  // Entries 6 to 11 belong to the pattern, matching InPatternBand, so a pattern texel copied by
  // ComposedTexel finds its own colour under the same index.
  for (int i = 6; i < 12; ++i) {
    if (p[i] != 0) to[i] = p[i];
  }
}

bool InPatternBand(int nibble) { return nibble >= 6 && nibble <= 11; }

// The texel of layer `kind` at (x, y) from its templates.
int ComposedTexel(std::int32_t kind, const TimInfo& base, const TimInfo& pattern,
                  const TimInfo& trim, std::int32_t pattern_tim, int x, int y) {
  const int b = TimTexel(base, x, y);
  if (kind == 9) return b;
  if (kind > 9) {
    const int t = TimTexel(trim, x, y);
    // Kinds 10 and up take trim texels 12 to 14, while the shirt kinds below take only 12 and 13;
    // any other trim texel leaves the base visible.
    return t >= 12 && t <= 14 ? t : b;
  }
  const int p = TimTexel(pattern, x, y);
  const bool deep = base.colour_count == 256;
  // In a 256-colour layer a pattern texel counts when its palette colour is not 0, the same test
  // as in ComposePalette. In a 16-colour layer the index alone decides: 6 to 11 is pattern,
  // anything else shows the base.
  int texel = deep ? (Palette(pattern_tim)[p] != 0 ? p : b) : (InPatternBand(p) ? p : b);
  if (kind == 0 || kind == 2 || kind == 3) return texel;
  const int t = TimTexel(trim, x, y);
  if (deep) return t == kDeepTrimTexel ? t : texel;
  return t == 12 || t == 13 ? t : texel;
}

void ComposeTexels(std::int32_t kind, std::int32_t destination, std::int32_t base,
                   std::int32_t pattern, std::int32_t trim) {
  const TimPlacementRecord& place = TextureStore.TimPlacement[destination];
  const TimInfo& b = TimLists.TimList[base];
  const TimInfo& p = TimLists.TimList[pattern];
  const TimInfo& t = TimLists.TimList[trim];
  // With no usable placement or no base pixels the layer is skipped without a report, and the page
  // keeps what it held.
  if (!PlacedInPage(place) || !b.pixels) return;
  // Only what lies inside every TIM the kind reads.
  int width = std::min<int>(b.width, place.width);
  int height = std::min<int>(b.height, place.height);
  const bool reads_pattern = kind <= 8;
  // These two conditions must match what ComposedTexel reads for each kind. A TIM missing from
  // them would not limit the area and could be read past its pixels; one listed needlessly could
  // shrink the area or stop the layer.
  const bool reads_trim = kind > 9 || kind == 1 || (kind >= 4 && kind <= 8);
  for (const TimInfo* read : {reads_pattern ? &p : nullptr, reads_trim ? &t : nullptr}) {
    if (!read) continue;
    if (!read->pixels) return;
    width = std::min(width, read->width);
    height = std::min(height, read->height);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      PageTexel(place, x, y) =
          static_cast<std::uint8_t>(ComposedTexel(kind, b, p, t, pattern, x, y));
  }
}

void ApplyLayer(std::int32_t side, int entry, std::int32_t destination, std::int32_t stage) {
  const KitLayer& layer = kLayerTable[entry];
  const std::int32_t first = KitTemplateFirst(side);
  // A missing pattern stays kNone, for which ApplyKitLayer puts in the base. A missing trim is
  // passed as template 24 of the same side.
  const std::int32_t pattern = layer.pattern == kNone ? kNone : first + layer.pattern;
  const std::int32_t trim = first + (layer.trim == kNone ? kTrimStandIn : layer.trim);
  ApplyKitLayer(entry, side, destination, first + layer.base, pattern, trim, stage);
}

void ApplyLayer(std::int32_t side, int entry, std::int32_t stage) {
  // Entry 0 has no kit TIM of its own: the same layer is composed onto each shirt back, so that
  // each back can then carry its own number.
  if (entry == 0) {
    for (int b = 0; b < BacksToCompose(); ++b) ApplyLayer(side, 0, BackTim(side, b), stage);
    return;
  }
  ApplyLayer(side, entry, KitTim(side, kLayerTable[entry].destination), stage);
}

// Takes over the file's memory and frees the bank held before. The caller has loaded the new file
// by then, so for a moment both are in memory.
void KeepNumbers(std::int32_t side, LoadedFile file) {
  Release(Kits.numbers[side]);
  Kits.numbers[side] = file;
}

void DrawEditorNumbers(std::int32_t side, std::int32_t style) {
  // The glyphs have to be in place before the drawing loop, which finds them in the TIM list. Only
  // the first three backs get a number.
  KeepNumbers(side, LoadShirtNumbers(side, style));
  for (int b = 0; b < kEditorNumberedBacks; ++b) DrawShirtNumber(side, kEditorNumber, b, style);
}

void BuildKitClutTables(std::int32_t side) {
  // Covers all backs that the bank holds, not just those that were composed or numbered.
  for (int k = 0; k < kKitTims; ++k) BuildClutTable(KitTim(side, k));
  for (int b = 0; b < ShirtBackCount(); ++b) BuildClutTable(BackTim(side, b));
}

// ---- Templates ----

std::string TemplatePath(int file, std::int32_t style) {
  char path[64];
  // Formats without a %02d ignore the style argument, so one call serves all the files.
  std::snprintf(path, sizeof path, kTemplateFiles[file].format, static_cast<int>(style));
  return path;
}

// These are the templates of the first two rows of kLayerTable: bases 0 and 1, patterns 16 and 17,
// and trim 25. A change to those rows has to be repeated here.
bool DeepTemplate(int t) { return t == 0 || t == 1 || t == 16 || t == 17 || t == 25; }

// The template's place in the loading order: its file.
int TemplateFileOf(int t) {
  int file = 0;
  // The end moves on by one file's count at a time. Template 27 passes 16 and 25 and stops below
  // 31, which gives file 2. A t past the last template would run off the table.
  for (int end = kTemplateFiles[0].count; t >= end; end += kTemplateFiles[file].count) ++file;
  return file;
}

void CheckTemplateReaches(const std::string& file, int t, const TimInfo& tim, std::int32_t width,
                          std::int32_t height) {
  // Larger templates are accepted; only the part that the layer covers is read.
  if (tim.width >= width && tim.height >= height) return;
  RefuseTemplate(file, "template " + std::to_string(t) + " is " + std::to_string(tim.width) +
                           " x " + std::to_string(tim.height) + " where its layer needs " +
                           std::to_string(width) + " x " + std::to_string(height));
}

// Every template must give the colours its kind reads and cover the
// texels it composes: a smaller one would be read past its pixels.
void CheckTemplates(std::int32_t side, const std::string (&paths)[kKitTemplateFiles]) {
  const std::int32_t first = KitTemplateFirst(side);
  for (int t = 0; t < kKitTemplatesPerSide; ++t) {
    const TimInfo& tim = TimLists.TimList[first + t];
    const std::uint32_t needed = DeepTemplate(t) ? 256 : 16;
    // More colours than needed pass. Fewer would leave entries that the layer reads without a
    // colour from the file.
    if (tim.colour_count < needed) {
      RefuseTemplate(paths[TemplateFileOf(t)],
                     "template " + std::to_string(t) + " has " + std::to_string(tim.colour_count) +
                         " colours where its kind reads " + std::to_string(needed));
    }
  }
  for (int e = 0; e < kKitLayers; ++e) {
    const KitLayer& layer = kLayerTable[e];
    // Row 0 has no kit TIM, so the side's first back speaks for all of them. The base must cover
    // the destination, and pattern and trim must cover the base.
    const std::int32_t destination = e == 0 ? BackTim(side, 0) : KitTim(side, layer.destination);
    const TimPlacementRecord& place = TextureStore.TimPlacement[destination];
    const TimInfo& base = TimLists.TimList[first + layer.base];
    CheckTemplateReaches(paths[TemplateFileOf(layer.base)], layer.base, base, place.width,
                         place.height);
    if (layer.pattern != kNone) {
      CheckTemplateReaches(paths[TemplateFileOf(layer.pattern)], layer.pattern,
                           TimLists.TimList[first + layer.pattern], base.width, base.height);
    }
    if (layer.trim != kNone) {
      CheckTemplateReaches(paths[TemplateFileOf(layer.trim)], layer.trim,
                           TimLists.TimList[first + layer.trim], base.width, base.height);
    }
  }
}

// ---- Saving ----

std::string CustomKitPath(std::int32_t slot, std::int32_t side) {
  char path[80];
  // Directory numbers start at 1, so slot 0 is saved under CTEAM001.
  std::snprintf(path, sizeof path, "GAMEDATA\\TEAMS\\CUSTOM\\CTEAM%03d\\%s\\TIMS.MAD",
                static_cast<int>(slot + 1), side == 0 ? "HOME" : "AWAY");
  return path;
}

[[noreturn]] void RefuseBlank(const std::string& why) {
  ExFatalError("SaveCustomTeamKit", (std::string(kBlankFile) + ": " + why).c_str());
}

TimInfo BlankTim(LoadedFile& blank, int k) {
  auto* bytes = static_cast<std::uint8_t*>(blank.data);
  MadEntry entry;
  std::memcpy(&entry, bytes + k * sizeof entry, sizeof entry);
  // Written as a subtraction because offset + size could wrap round in 32 bits and pass; the first
  // test keeps the subtraction itself from going below zero.
  if (entry.offset > blank.size || entry.size > blank.size - entry.offset)
    RefuseBlank("TIM " + std::to_string(k) + " lies past the file");
  TimInfo info;
  // TimFault gives a text for a bad TIM and null for a good one, and then info points into the
  // blank's own bytes: what SaveKitTim writes through it changes the file image that is saved.
  if (const char* fault = TimFault(bytes + entry.offset, entry.size, &info))
    RefuseBlank("TIM " + std::to_string(k) + ": " + fault);
  return info;
}

// The composed TIM's colours and texels over TIM k of the blank kit.
void SaveKitTim(TimInfo blank_tim, std::int32_t source, int k) {
  const TimPlacementRecord& place = TextureStore.TimPlacement[source];
  // The blank's header is kept as it is, so its size must equal the composed TIM's exactly;
  // otherwise the rows would not line up.
  if (blank_tim.width != place.width || blank_tim.height != place.height || !PlacedInPage(place))
    RefuseBlank("TIM " + std::to_string(k) + " is not the size of the kit's");
  for (std::uint32_t i = 0; i < blank_tim.colour_count; ++i) {
    const std::uint16_t colour = SavedColour(Palette(source)[i]);
    std::memcpy(blank_tim.colour_table + i, &colour, sizeof colour);
  }
  const bool nibbles = blank_tim.colour_count == 16;
  for (int y = 0; y < place.height; ++y) {
    for (int x = 0; x < place.width; ++x) {
      const std::uint8_t texel = PageTexel(place, x, y);
      if (!nibbles) {
        blank_tim.pixels[static_cast<std::size_t>(y) * place.width + x] = texel;
        continue;
      }
      std::uint8_t& byte =
          blank_tim.pixels[static_cast<std::size_t>(y) * (place.width / 2) + x / 2];
      const int shift = x % 2 * 4;
      // Only one half of the byte is replaced, so the neighbouring texel survives. For x = 3 and
      // texel 10 the shift is 4, and a byte of 0x25 becomes 0xA5.
      byte = static_cast<std::uint8_t>((byte & ~(15 << shift)) | (texel & 15) << shift);
    }
  }
}

bool WriteReplacing(const std::string& game_path, const LoadedFile& file) {
  const std::string path = fs::ResolvePath(game_path);
  std::FILE* out = path.empty() ? nullptr : crt::fopen_replacing(path.c_str());
  if (!out) return false;
  const bool written = std::fwrite(file.data, 1, file.size, out) == file.size;
  // The close comes first in the condition so that it also runs after a short write; with the
  // operands swapped, the file would stay open in that case.
  return crt::fclose_replacing(out) && written;
}

bool SaveSide(std::int32_t slot, std::int32_t side) {
  const KitEditorSide& kit = KitEditorState.sides[side];
  // LoadKitTemplates composes the kit and would draw the editor's numbers onto the backs. Back 0
  // is saved as the kit's first TIM, so a number there would end up in the file.
  Kits.NumbersSuppressed = true;
  LoadKitTemplates(kit.shirt_style, kit.shorts_style, kit.socks_style, side);
  Kits.NumbersSuppressed = false;
  LoadedFile blank = LoadMatchFile(kBlankFile, DISK_ALWAYS);
  // The size must match exactly, which BlankTim relies on when it reads directory entries without
  // checking that they lie inside the file.
  if (blank.size != kBlankKitFileBytes) {
    const std::string why = std::to_string(blank.size) + " bytes where " +
                            std::to_string(kBlankKitFileBytes) + " belong";
    Release(blank);
    RefuseBlank(why);
  }
  // Composition puts layer 0 on the backs and never on kit TIM 0, so the first TIM is taken from
  // the side's first back.
  for (int k = 0; k < kKitTims; ++k)
    SaveKitTim(BlankTim(blank, k), k == 0 ? BackTim(side, 0) : KitTim(side, k), k);
  const std::string path = CustomKitPath(slot, side);
  const bool written = WriteReplacing(path, blank);
  Release(blank);
  if (!written) ExMessageBox("Team editor", ("Cannot write the kit file " + path).c_str());
  return written;
}

// ---- The preview ----

constexpr std::int32_t kPreviewHeight = 180, kPreviewWeight = 70;
// Weight and height that count as scale 1. The preview's 70 and 180 give a width of about 0.92 and
// a height of about 1.06.
constexpr float kWidthBase = 76, kHeightBase = 170;
constexpr std::int16_t kPreviewFigures[2] = {1, 12};
constexpr std::int16_t kHiddenFigure = 15;
constexpr std::int32_t kPreviewCounterEnd = 3600;
constexpr std::int32_t kPhaseEnd = 4096;

void SetPreviewScales(std::int32_t figures) {
  // All the figures take their scales from squad entry 0, which suits the preview because its
  // entries share one height and build.
  const MatchSquadEntry& e = MatchTeams.MatchSquads[0];
  for (std::int32_t f = 0; f < figures && f < kFigureCount; ++f) {
    Figures.FigureWidthScale[f] = static_cast<float>(e.build) / kWidthBase;
    Figures.FigureHeightScale[f] = static_cast<float>(e.height) / kHeightBase;
  }
}

void StepPreviewFigure(PlayerRecord& p, double angle) {
  p.clip_clock += p.clock_step;
  // The clock restarts at one step, not at 0, and drops the excess: at 4000 with a step of 100 it
  // reaches 4100 and goes back to 100.
  if (p.clip_clock >= kPhaseEnd) p.clip_clock = p.clock_step;
  // The target circles the figure at a distance of 100, and the angle is in radians.
  p.target.x = static_cast<std::int16_t>(p.position.x + 100 * std::cos(angle));
  p.target.z = static_cast<std::int16_t>(p.position.z + 100 * std::sin(angle));
}

}  // namespace

std::uint16_t TintedColour(std::uint16_t colour, const KitColourRgb& f) {
  const Rgb c = Split(colour);
  const int green_max = FifteenBit() ? 31 : 63;
  // For example, 565 white with factors (0.5, 1, 0) becomes red 15, green 63, blue 0, which is
  // 0x7FE0. The six-bit green needs its own limit, or it would be cut to half brightness.
  return Pack({Scaled(c.r, f.red, 31), Scaled(c.g, f.green, green_max), Scaled(c.b, f.blue, 31)});
}

std::int32_t ShirtBackCount() {
  // The sides' backs lie one after the other, so the distance between their first TIMs is the
  // count per side. When that is zero or negative, as before the banks are placed, the default
  // count is used.
  const std::int32_t count = MatchAssets.backs_first[1] - MatchAssets.backs_first[0];
  return count > 0 ? count : kShirtBacks;
}

std::int32_t NumberGlyphFirst(std::int32_t side) {
  // The glyphs follow side 1's backs, first side 0's set and then side 1's.
  return MatchAssets.backs_first[1] + ShirtBackCount() + kNumberGlyphs * side;
}

// Three banks' room behind side 1's backs, and never less than the two
// sides' glyphs: with twelve backs a side the glyphs would reach into the
// templates.
std::int32_t KitTemplateFirst(std::int32_t side) {
  const std::int32_t backs = ShirtBackCount();
  return MatchAssets.backs_first[1] + std::max(3 * backs, backs + 2 * kNumberGlyphs) +
         kKitTemplatesPerSide * side;
}

void DrawShirtNumber(std::int32_t side, std::int32_t number, std::int32_t slot,
                     std::int32_t style) {
  if (side < 0 || side > 1 || Kits.NoShirtNumbers[side]) return;
  // The number is a glyph index that counts from 0, so shirt number 10 is passed as 9. Values out
  // of range draw nothing.
  if (number < 0 || number >= kNumberGlyphs || slot < 0 || slot >= ShirtBackCount()) return;
  const std::int32_t destination = BackTim(side, slot);
  const std::int32_t glyph = NumberGlyphFirst(side) + number;
  if (glyph >= TimLists.TimCount || TimLists.TimList[glyph].colour_count != 16) return;
  // The glyph's sixteen colours replace the first sixteen of the back's palette, so its texels can
  // be copied without translation. The colour table depends on the palette and is rebuilt straight
  // after.
  std::memcpy(Palette(destination), Palette(glyph), kShallowEntries * sizeof(std::uint16_t));
  BuildClutTable(destination);
  DrawNumberGlyph(TextureStore.TimPlacement[destination], destination, glyph, style);
}

void DrawNumberGlyph(const TimPlacementRecord& placement, std::int32_t, std::int32_t glyph,
                     std::int32_t style) {
  const TimInfo& g = TimLists.TimList[glyph];
  if (!g.pixels || !PlacedInPage(placement)) return;
  const int top = style == 18 ? 8 : 0;
  // The glyph is centred on the standard back width; one wider than that starts at a negative
  // column, and the loop cuts off what falls outside. Texel 0 is skipped, so the shirt shows
  // through around the digits.
  const int left = (kShirtBackWidth - g.width) / 2;
  for (int r = 0; r < g.height; ++r) {
    const int y = r + top;
    if (y >= placement.height) break;
    for (int u = 0; u < g.width; ++u) {
      const int x = left + u;
      const int texel = TimTexel(g, u, r);
      if (texel == 0 || x < 0 || x >= placement.width) continue;
      PageTexel(placement, x, y) = static_cast<std::uint8_t>(texel);
    }
  }
}

std::int32_t EditorKitMember(std::int32_t team_code) {
  if (team_code < 0 || team_code >= kEditorTeamCodes) return 0;
  return static_cast<std::int32_t>(TeamSlotMap[static_cast<std::size_t>(team_code)]);
}

void LoadTeamKitTextures(std::int32_t team_code, std::int32_t side) {
  if (side < 0 || side > 1 || team_code < 0 || team_code >= 2 * kEditorTeamCodes) return;
  // Codes in the second half of the range mean the away kit of team code - kEditorTeamCodes; its
  // member lies a fixed offset behind the home kit's.
  const bool away = team_code >= kEditorTeamCodes;
  const std::int32_t team = away ? team_code - kEditorTeamCodes : team_code;
  const std::int32_t member = EditorKitMember(team) + (away ? kAwayKitMemberOffset : 0);
  Release(Kits.kits[side]);
  Kits.kits[side] = LoadMatchMember(MAD_KITS, member);
  AddBankAt(Kits.kits[side], MatchAssets.kit_first[side], kEditorKitBank + side, "a team's kit");
  Release(Kits.backs[side]);
  Kits.backs[side] = LoadMatchFile(kBacksFile, DISK_ALWAYS);
  AddBankAt(Kits.backs[side], MatchAssets.backs_first[side], kEditorBacksBank + side, kBacksFile);
  for (int k = 0; k < kKitTims; ++k) CopyTimToPage(KitTim(side, k));
  for (int b = 0; b < ShirtBackCount(); ++b) {
    // The backs' file supplies the texels, and the kit's own first TIM the colours. The whole
    // palette is copied, so this must come before the number is drawn, which replaces the first
    // sixteen entries.
    std::memcpy(Palette(BackTim(side, b)), Palette(KitTim(side, 0)),
                sizeof TextureStore.TimPalettes[0]);
    CopyTimToPage(BackTim(side, b));
  }
  const DatabaseTeam& record = Database.DatabaseTeams[team];
  DrawEditorNumbers(side, away ? record.away_kit_style : record.home_kit_style);
  BuildKitClutTables(side);
}

void LoadKitTemplates(std::int32_t shirt, std::int32_t shorts, std::int32_t socks,
                      std::int32_t side) {
  if (side < 0 || side > 1) return;
  // One entry per template file, in the order of kTemplateFiles; the zeros belong to the two files
  // that have no styles.
  const std::int32_t styles[kKitTemplateFiles] = {0, shirt, 0, shorts, socks};
  std::string paths[kKitTemplateFiles];
  std::int32_t at = KitTemplateFirst(side);
  for (int f = 0; f < kKitTemplateFiles; ++f) {
    LoadedFile& file = Kits.templates[side][f];
    Release(file);
    paths[f] = TemplatePath(f, styles[f]);
    file = LoadMatchFile(paths[f].c_str(), DISK_ALWAYS);
    const std::int32_t added =
        AddBankAt(file, at, kTemplateBank + kKitTemplateFiles * side + f, paths[f].c_str());
    // A wrong count would shift the templates behind it, and the layer table would then pick the
    // wrong ones, so it is fatal.
    if (added != kTemplateFiles[f].count) {
      RefuseTemplate(paths[f], std::to_string(added) + " templates where " +
                                   std::to_string(kTemplateFiles[f].count) + " belong");
    }
    at += added;
  }
  CheckTemplates(side, paths);
  const std::int32_t first = KitTemplateFirst(side);
  // The palettes must be saved before ComposeKit runs, since that tints them in place; saved
  // later, the copies would already hold a tint.
  for (int t = 0; t < kKitTemplatesPerSide; ++t) {
    std::memcpy(Kits.KitTemplatePalettes[side * kKitTemplatesPerSide + t], Palette(first + t),
                sizeof Kits.KitTemplatePalettes[0]);
  }
  ComposeKit(side, 1);
}

void ComposeKit(std::int32_t side, std::int32_t stage) {
  if (side < 0 || side > 1) return;
  // Stage 0 redoes the palettes only, which is enough for a colour change, and stage 1 the texels
  // as well. From stage 2 on, one layer's texels are redone per call: stage 2 is layer 0 and stage
  // 5 is layer 3. Stages past the last layer compose nothing.
  if (stage < 2) {
    RestoreTemplatePalettes(side);
    for (int e = 0; e < kKitLayers; ++e) TintLayer(side, e);
    for (int e = 0; e < kKitLayers; ++e) ApplyLayer(side, e, stage);
  } else if (stage == 2) {
    ApplyLayer(side, 0, stage);
  } else if (stage - 2 < kKitLayers) {
    ApplyLayer(side, stage - 2, stage);
  }
  // Composing overwrites the backs' palettes or texels and the digits with them, so the numbers
  // are drawn again afterwards. Adding 50 turns the editor's colour index into a number style:
  // colour 3 is style 53.
  if (!Kits.NumbersSuppressed)
    DrawEditorNumbers(side, KitEditorState.sides[side].number_colour + kKitColourStyleBase);
  if (stage < 2) BuildKitClutTables(side);
}

void ApplyKitLayer(std::int32_t kind, std::int32_t, std::int32_t destination, std::int32_t base,
                   std::int32_t pattern, std::int32_t trim, std::int32_t stage) {
  // A layer without a pattern or trim never reads it: the base stands in.
  auto listed = [](std::int32_t tim) { return tim >= 0 && tim < TimLists.TimCount; };
  // Without a listed destination or base there is nothing to compose, and the call does nothing.
  if (!listed(destination) || !listed(base)) return;
  if (!listed(pattern)) pattern = base;
  if (!listed(trim)) trim = base;
  // Both steps run at stage 1. Below it only the palette is made, and above it only the texels,
  // which then go with the palettes of an earlier call.
  if (stage < 2) ComposePalette(kind, destination, base, pattern, trim);
  if (stage >= 1) ComposeTexels(kind, destination, base, pattern, trim);
}

std::int32_t SaveCustomTeamKit(std::int32_t slot) {
  if (slot < 0 || slot >= kCustomKitSlots) return 0;
  for (std::int32_t side = 0; side < 2; ++side) {
    // Side 0 is written before side 1 is tried, so after a result of 0 the home kit may already
    // have been replaced on disk.
    if (!SaveSide(slot, side)) return 0;
  }
  return 1;
}

void FreeKitEditorBuffers() {
  // Only the loaded files are freed. The TIM list, the palettes and the pages are not touched
  // here, so the templates have to be loaded again before the next composition.
  for (int side = 0; side < 2; ++side) {
    for (LoadedFile& file : Kits.templates[side]) Release(file);
    Release(Kits.backs[side]);
    Release(Kits.kits[side]);
    Release(Kits.numbers[side]);
  }
}

void BlitTimToScreen(std::int32_t x, std::int32_t y, std::int32_t tim) {
  if (tim < 0 || tim >= kTimLimit) return;
  const TimPlacementRecord& place = TextureStore.TimPlacement[tim];
  if (!PlacedInPage(place)) return;
  const auto rows = static_cast<std::int32_t>(RenderGlobals.FrameRows.size());
  // The pitch is in bytes and a pixel takes two of them, so half of it is the number of columns.
  const std::int32_t columns = RenderGlobals.ScreenPitch / 2;
  // The picture is clipped on all four sides: rows and columns before the screen's edge are
  // skipped, and those past it end the loop. No colour is treated as transparent, so the whole
  // rectangle is overwritten.
  for (int v = 0; v < place.height && y + v < rows; ++v) {
    if (y + v < 0) continue;
    auto* row = reinterpret_cast<std::uint16_t*>(RenderGlobals.FrameRows[y + v]);
    for (int u = 0; u < place.width && x + u < columns; ++u) {
      if (x + u >= 0) row[x + u] = Palette(tim)[PageTexel(place, u, v)];
    }
  }
}

void CopyTimToPage(std::int32_t tim) {
  if (tim < 0 || tim >= TimLists.TimCount) return;
  const TimInfo& info = TimLists.TimList[tim];
  const TimPlacementRecord& place = TextureStore.TimPlacement[tim];
  if (!info.pixels || !PlacedInPage(place)) return;
  // Copies palette indexes, not colours, one byte per texel even from a 16-colour TIM. The smaller
  // of the two sizes limits the copy, and any rest of the placement keeps its texels.
  const int width = std::min<int>(info.width, place.width);
  const int height = std::min<int>(info.height, place.height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      PageTexel(place, x, y) = static_cast<std::uint8_t>(TimTexel(info, x, y));
  }
}

void SetupKitPreviewFigures() {
  for (int i = 0; i < kPreviewRecords; ++i) {
    MatchSquadEntry& entry = MatchTeams.MatchSquads[i];
    entry.height = kPreviewHeight;
    entry.build = kPreviewWeight;
    entry.head = static_cast<std::uint32_t>(i);
    entry.skin = 0;
    Figures.FigureWidthScale[i] = kPreviewWeight / kWidthBase;
    Figures.FigureHeightScale[i] = kPreviewHeight / kHeightBase;
    PlayerRecord& p = Match.MatchPlayers[i];
    // The records stand 1500 apart, and those from 11 on are moved back by 19000. The two drawn
    // figures end up at centre + 1000 (record 1) and centre - 1500 (record 12: 18000 - 500 -
    // 19000).
    std::int32_t x = static_cast<std::int32_t>(Pitch.PitchCentreX) + 1500 * i - 500;
    if (i >= 11) x -= 19000;
    p.position = {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(Pitch.PitchCentreZ)};
    p.clip = static_cast<std::int16_t>(i < 10 ? 92 : 89);
    p.facing_cos = 0;
    p.facing_sin = -4096;
    std::fill(std::begin(p.head_turn), std::end(p.head_turn), std::int16_t{0});
    p.index = kHiddenFigure;
    // The records keep whatever the last match left in their presence
    // word: only the preview's own two are drawn.
    p.active = 0;
  }
  // Only now do the two shown figures get their own index and presence back; the loop above has
  // hidden all the records, these two included.
  for (std::int16_t f : kPreviewFigures) {
    Match.MatchPlayers[f].index = f;
    Match.MatchPlayers[f].active = 1;
  }
  Match.PlayerCount = 12;
  Match.PeriodCode = 0;
}

void DrawKitPreviewFigure(std::int32_t mode) {
  if (mode != 0) {
    PlayerRecord& p = Match.MatchPlayers[1];
    p.position.x = static_cast<std::int16_t>(Pitch.PitchCentreX + 1000);
    p.clip = 65;
    p.target = {static_cast<std::int16_t>(Kits.PreviewTarget[0]),
                static_cast<std::int16_t>(Kits.PreviewTarget[1]),
                static_cast<std::int16_t>(Kits.PreviewTarget[2])};
    // A count of 2 takes in records 0 and 1 only, so figure 12 is left out in this mode; the other
    // branch needs 13 to reach it.
    Match.PlayerCount = 2;
  } else {
    // The division is between integers, so the angle stays the same for ten calls and then jumps
    // by one radian; the counter starts again after 3600 calls.
    const double angle = static_cast<double>(Kits.PreviewFrameCounter / 10);
    for (std::int16_t f : kPreviewFigures) StepPreviewFigure(Match.MatchPlayers[f], angle);
    Kits.PreviewFrameCounter = (Kits.PreviewFrameCounter + 1) % kPreviewCounterEnd;
    Match.PlayerCount = 13;
  }
  // This refreshes figures 0 to 2. Figure 12 keeps the scales that SetupKitPreviewFigures gave it.
  SetPreviewScales(3);
  MatchPresentation.RecordReplayFrame();
  DrawPlayers();
}
