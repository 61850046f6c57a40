// The software renderer's 2D slots: rectangles, textured rectangles, 2D
// polygons and lines, drawn at once through the rasteriser.
#include "render/software_driver.h"

// Least forms until the 2D slots are built.
void swDrawRect(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t) {}
void swDrawRectAlpha(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                     std::int32_t, std::int32_t, std::int32_t, std::uint32_t) {}
void swDrawRectGouraud(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void swDrawRectTex(float, std::int32_t, std::int32_t, std::int32_t, std::int32_t, float, float,
                   float, float, std::int32_t, std::uint32_t) {}
void swDrawPoly2D(float, std::int32_t, const float*, std::uint32_t, std::int32_t, std::int32_t) {}
void swDrawLine(const float*, const float*, std::uint32_t, std::int32_t) {}
void swDraw2DFT4(const ScreenVertex*, const PrimFT4*, std::int32_t, float) {}
