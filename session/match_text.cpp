/*
 * Builds and frees the in-match font and draws the flat extras laid over the match:
 * half-transparent boxes, labels and lines. InitialiseMatchText numbers the font's pages from
 * MatchAssets.MatchMenuTextureBase, so that base must be set before it runs. Until then, and again
 * after FreeMatchText, GameTextFont gives null and DrawLabelString draws nothing. Boxes go through
 * the renderer interface, while each line chooses between that interface and the software
 * rasteriser when it is drawn.
 */
#include "session/match_text.h"

#include <cmath>

#include "render/rasteriser.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "render/text_font.h"
#include "scene/match_assets.h"
#include "session/match_overlays.h"

namespace {

constexpr float kBoxDepth = 3.0f;
constexpr std::int32_t kHalfAlpha = 128;
constexpr std::uint32_t kBoxColour = 0;
constexpr std::uint32_t kLabelColour = 0xFFFFFF;
constexpr std::int32_t kLabelDepth = 1;
constexpr std::int32_t kLineWord = 1;
constexpr std::int32_t kScoreExtraAdvance = 1;
// A coordinate the rasteriser is handed must be a whole number it can hold.
constexpr double kLinePointLimit = 16777216.0;  // 2^24

struct MatchTextPage {
  const char* table;
  bool scaled;
};
constexpr MatchTextPage kPages[kMatchTextPages] = {
    {"gamedata\\language\\21white.tab", true}, {"gamedata\\language\\21black.tab", true},
    {"gamedata\\language\\16white.tab", true}, {"gamedata\\language\\16black.tab", true},
    {"gamedata\\language\\score.tab", true},
};
constexpr MatchTextPage kSmallScorePage = {"gamedata\\language\\score5.tab", false};

// Refuses a coordinate that is not finite or lies beyond the limit, because converting such a
// value to a 32-bit integer is undefined. Only the point's first two words are read. The row is
// turned over: on a screen 480 high, row 100.7 is cut to 100 and becomes 380.
bool LinePoint(const float* p, RasterVertex& out) {
  const double x = p[0], row = p[1];
  if (!std::isfinite(x) || !std::isfinite(row)) return false;
  if (std::fabs(x) > kLinePointLimit || std::fabs(row) > kLinePointLimit) return false;
  out = RasterVertex{static_cast<std::int32_t>(x),
                     RenderGlobals.ScreenHeight - static_cast<std::int32_t>(row), 0, 0, 0, 0, 0, 0,
                     0};
  return true;
}

}  // namespace

TextFont* GameTextFont() { return MatchText.GameText.get(); }

void InitialiseMatchText() {
  auto font = std::make_unique<RenderedTextFont>("gametext");
  const std::int32_t base = MatchAssets.MatchMenuTextureBase;
  for (std::int32_t page = 0; page < kMatchTextPages; ++page) {
    // The table is chosen once, at set-up: a font built for one screen size keeps its score page
    // until this runs again.
    const MatchTextPage& p = page == kScoreTextPage && SmallMenuScreen() ? kSmallScorePage
                                                                          : kPages[page];
    font->AddPage(base + page, p.table, p.scaled);
  }
  font->ExtraAdvances[kScoreTextPage] = kScoreExtraAdvance;
  MatchText.GameText = std::move(font);
}

void FreeMatchText() { MatchText.GameText.reset(); }

void DrawTranslucentBox2D(std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) {
  Renderer.hwfpDrawRectAlpha(kBoxDepth, x, y, x + width, y + height, kHalfAlpha, kHalfAlpha,
                             kHalfAlpha, kHalfAlpha, kBoxColour);
}

void DrawLabelString(std::int32_t x, std::int32_t y, const char* text) {
  TextFont* font = GameTextFont();
  if (!font || !text) return;
  // The measuring calls below take no page, so the page has to be selected before the box is
  // sized.
  font->SelectPage(kScoreTextPage);
  font->Colour = kLabelColour;
  DrawTranslucentBox2D(x, y, font->StringWidth(text), font->Height());
  font->DrawString(x, y, kLabelDepth, text);
}

// The software renderer draws the line at once, its rows counted up from
// the bottom, in the screen's own colour layout.
void DrawOverlayLine(const float* from, const float* to, std::uint32_t colour) {
  if (!from || !to) return;
  if (!RenderPath.SoftwareRendererActive) {
    Renderer.hwfpDrawLine(from, to, colour, kLineWord);
    return;
  }
  RasterVertex ends[2];
  // One bad end drops the whole line; nothing is drawn from the good end alone.
  if (!LinePoint(from, ends[0]) || !LinePoint(to, ends[1])) return;
  DrawRasterPrimitive(ends, 2, nullptr, nullptr, nullptr, ConvertColour(colour), kRasterFlagsLine);
}
