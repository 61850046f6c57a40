#include "session/match_text.h"

#include "render/renderer_interface.h"

namespace {
constexpr float kBoxDepth = 3.0f;
constexpr std::int32_t kHalfAlpha = 128;
constexpr std::uint32_t kBoxColour = 0;
}  // namespace

TextFont* GameTextFont() { return nullptr; }

void DrawTranslucentBox2D(std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) {
  Renderer.hwfpDrawRectAlpha(kBoxDepth, x, y, x + width, y + height, kHalfAlpha, kHalfAlpha,
                             kHalfAlpha, kHalfAlpha, kBoxColour);
}
