/*
 * Loads one side's number glyphs into that side's fixed slots of the shared TIM list and tints
 * their palettes in place. Registration is steered through the list's global count, which is moved
 * to the side's first slot beforehand and raised back afterwards. Palettes are touched only once
 * the glyph check has passed.
 */
#include "scene/shirt_numbers.h"

#include <algorithm>
#include <string>

#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/kit_editor_state.h"
#include "render/texture_store.h"
#include "scene/colour_conversion.h"
#include "scene/kit_colours.h"
#include "scene/kits.h"
#include "scene/tim_list.h"

namespace {

constexpr const char* kNumbersFile = "GAMEDATA\\TEAMS\\NUMBERS.MAD";
constexpr std::int32_t kNoNumbersStyle = 20;
constexpr std::int32_t kNumberBank = 22;
constexpr int kGlyphColours = 16;

// The styles that stand for others.
std::int32_t MappedStyle(std::int32_t style) {
  // Style 20 falls between these cases but does not arrive here, since LoadShirtNumbers returns
  // first.
  if (style >= 21 && style <= 29) return style - 21;
  if (style == 18) return 1;
  return style;
}

void CheckGlyphs(std::int32_t first, std::int32_t added) {
  bool sound = added == kNumberGlyphs;
  // The tint loop assumes exactly these counts; a wrong total skips the scan and goes straight to
  // the fatal error.
  for (std::int32_t g = first; sound && g < first + added; ++g)
    sound = TimLists.TimList[g].colour_count == kGlyphColours;
  if (sound) return;
  const std::string why = std::string(kNumbersFile) + ": " + std::to_string(added) +
                          " glyphs where 16 of 16 colours belong";
  ExFatalError("LoadShirtNumbers", why.c_str());
}

}  // namespace

LoadedFile LoadShirtNumbers(std::int32_t side, std::int32_t style) {
  if (side < 0 || side > 1) return {};
  // Written on every call with a valid side, so a numbered style clears the flag left by style 20.
  Kits.NoShirtNumbers[side] = style == kNoNumbersStyle ? 1 : 0;
  if (Kits.NoShirtNumbers[side]) return {};
  style = MappedStyle(style);
  const std::int32_t first = NumberGlyphFirst(side);
  const std::int32_t count = TimLists.TimCount;
  TimLists.TimCount = first;
  TimLists.PendingTimBankCount = kNumberBank + side;
  LoadedFile file = LoadMatchFile(kNumbersFile, DISK_ALWAYS);
  RegisterTimBank(file.data, file.size, kNumbersFile);
  const std::int32_t added = TimLists.TimCount - first;
  // Reloading must not drop TIMs registered later: with first 40 and 16 added, an old count of 120
  // stays 120, while 40 grows to 56.
  TimLists.TimCount = std::max(count, TimLists.TimCount);
  CheckGlyphs(first, added);
  const KitColourRgb factors = NumberStyleColour(style);
  for (std::int32_t g = first; g < first + kNumberGlyphs; ++g) {
    std::uint16_t* palette = TextureStore.TimPalettes[g];
    // Tint first, then lighten, so the weather acts on the style's final colour.
    for (int i = 0; i < kGlyphColours; ++i) palette[i] = TintedColour(palette[i], factors);
    if (KitEditorState.PageCounter == 0) LightenKitPaletteForWeather(palette, kGlyphColours);
  }
  return file;
}
