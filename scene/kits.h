// The kits of the match's figures: the shirt numbers drawn onto each side's
// shirt backs, and the team editor's kit composer, preview and custom-kit
// writer. The editor works on the TIMs and texture pages the last match
// set-up left, rewriting their palettes and texels in place.
#pragma once

#include <cstdint>

#include "render/texture_store.h"
#include "scene/figure_tims.h"
#include "scene/kit_colours.h"
#include "scene/match_assets.h"

inline constexpr int kKitTemplatesPerSide = 37;
inline constexpr int kKitTemplateFiles = 5;  // bases, shirt patterns, trims, shorts, socks
inline constexpr int kKitLayers = 16;
inline constexpr int kCustomKitSlots = 24;
inline constexpr std::uint32_t kBlankKitFileBytes = 12752;
inline constexpr int kEditorTeamCodes = 648;  // a team's home kit; + 648 its away kit
inline constexpr int kAwayKitMemberOffset = 600;
inline constexpr int kPreviewRecords = 25;

struct KitsBlock {
  // Per side: 1 when its number style is 20, no numbers.
  std::int32_t NoShirtNumbers[2] = {};
  // The editor's 74 template palettes as loaded, so that every recolouring
  // starts from the untinted colours.
  std::uint16_t KitTemplatePalettes[2 * kKitTemplatesPerSide][kPaletteColours] = {};
  // The editor's own loaded files, per side.
  LoadedFile templates[2][kKitTemplateFiles];
  LoadedFile backs[2], kits[2], numbers[2];
  // Set while SaveCustomTeamKit composes: no numbers on the saved backs.
  bool NumbersSuppressed = false;
  // The preview's frame counter, 0..3599.
  std::int32_t PreviewFrameCounter = 0;
  // Where the single preview figure looks: the match camera's position
  // words, which the editor copies here.
  std::int32_t PreviewTarget[3] = {};
};
inline KitsBlock Kits;

// The side's TIM layout behind the banks MatchAssets keeps: B shirt backs a
// side, then 16 number glyphs a side, then 37 templates a side.
std::int32_t ShirtBackCount();
std::int32_t NumberGlyphFirst(std::int32_t side);
std::int32_t KitTemplateFirst(std::int32_t side);

// A display colour (5:5:5 in the 15-bit mode, else 5:6:5) with each channel
// multiplied by its factor, truncated and held in its range.
std::uint16_t TintedColour(std::uint16_t colour, const KitColourRgb& factors);

// Draws number glyph `number` (the squad entry's shirt word, 0..15; any
// other draws none) of `side` in number style `style` onto the side's
// shirt back `slot`. Nothing when the side has no numbers. The page is not
// reloaded: a caller during a match reloads it.
void DrawShirtNumber(std::int32_t side, std::int32_t number, std::int32_t slot, std::int32_t style);
// Writes the glyph's texels into the destination's place, centred on a
// 48-texel back (row 8 on for style 18); texels of colour 0 leave the
// shirt, and whatever falls outside the back is clipped.
void DrawNumberGlyph(const TimPlacementRecord& placement, std::int32_t destination,
                     std::int32_t glyph, std::int32_t style);

// The team editor's half.
// The KITS member of each team code's home kit: its file index, 0 for a
// code without a team.
std::int32_t EditorKitMember(std::int32_t team_code);
// A team's kit (codes 0..647 home, 648..1295 the away kit of code - 648)
// into the side's kit and shirt-back TIMs, with number 10 on backs 0..2.
void LoadTeamKitTextures(std::int32_t team_code, std::int32_t side);
void LoadKitTemplates(std::int32_t shirt, std::int32_t shorts, std::int32_t socks,
                      std::int32_t side);
// Stage 0 tints and composes palettes, 1 texels too, 2 the shirt backs'
// texels again, 3 and above the texels of layer stage - 2 alone.
void ComposeKit(std::int32_t side, std::int32_t stage);
void ApplyKitLayer(std::int32_t kind, std::int32_t side, std::int32_t destination,
                   std::int32_t base, std::int32_t pattern, std::int32_t trim, std::int32_t stage);
// Writes both kits of custom team slot 0..23 into CTEAMnnn\HOME and \AWAY:
// 1 when both are written; 0, with a box naming the file and the old file
// left whole, when one cannot be.
std::int32_t SaveCustomTeamKit(std::int32_t slot);
void FreeKitEditorBuffers();
// The TIM's place in its page 1:1 onto the 16-bit frame at (x, y), every
// texel through its palette (no transparency).
void BlitTimToScreen(std::int32_t x, std::int32_t y, std::int32_t tim);
// A TIM's own pixels into its place in the texture page.
void CopyTimToPage(std::int32_t tim);
// The editor's 3D preview: two figures in the kits.
void SetupKitPreviewFigures();
void DrawKitPreviewFigure(std::int32_t mode);
