#include "render/blitters.h"

// Least forms until the blitters are built.
void SetBlitTarget(void* surface, std::int32_t pitch, std::int32_t x0, std::int32_t y0,
                   std::int32_t x1, std::int32_t y1) {
  BlitTarget = {static_cast<std::uint8_t*>(surface), pitch, x0, y0, x1, y1, x1 - 1, y1 - 1};
}
void BlitGlyph16(const std::uint16_t*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                 std::int32_t, std::int32_t) {}
void BlitSprite16(std::int32_t, std::int32_t, std::int32_t, std::int32_t, const std::uint16_t*) {}
void CopyScreen640x480(const void*, void*, std::int32_t) {}
