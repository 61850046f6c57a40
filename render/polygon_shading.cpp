#include "render/polygon_shading.h"

// Least forms until the shadow shading is built.
void ShadeSpan(std::int32_t, std::int32_t, std::int32_t) {}
void ShadePolygon(float*, std::int32_t) {}
bool IsFrontFacing(const ScreenVertex* points, const std::uint32_t* indices) {
  return IsFrontFacing(points, static_cast<std::uint16_t>(indices[0]),
                       static_cast<std::uint16_t>(indices[0] >> 16),
                       static_cast<std::uint16_t>(indices[1]));
}
bool IsFrontFacing(const ScreenVertex*, std::uint16_t, std::uint16_t, std::uint16_t) {
  return true;
}
bool IsWoundClockwise(const float*) { return false; }
bool IsWoundClockwiseInt(const RasterVertex*) { return false; }
void PutPixel16(std::int32_t, std::int32_t, std::uint16_t) {}

void StubDrawF3(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawF4(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawFT3(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawFT4(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawFST3(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawFST4(const void*, const ScreenVertex*, std::int32_t) {}
void StubDrawPoint(const void*, const ScreenVertex*) {}
