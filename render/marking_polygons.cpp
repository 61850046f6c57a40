#include "render/marking_polygons.h"

#include "render/software_driver.h"

// Least forms until the marking quads are built.
std::int32_t ClipPolygon2D(const ViewVertex*, ScreenPoint2D*, std::int32_t) { return 0; }
std::int32_t ClipPolygonNear(const ViewVertex*, ScreenPoint2D*, std::int32_t) { return 0; }
std::int32_t ClipPolygonY(const ScreenPoint2D*, ScreenPoint2D*, std::int32_t) { return 0; }
std::int32_t ClipPolygonX(const ScreenPoint2D*, ScreenPoint2D*, std::int32_t) { return 0; }
bool FixPolygonWinding(const ScreenPoint2D*) { return true; }
void FillPolygon2D(ScreenPoint2D*, std::int32_t, std::uint16_t) {}
void FillSpan(std::int32_t, std::int32_t, std::int32_t, std::uint16_t) {}
void FeatherSpan(float, float, std::int32_t, std::uint16_t, float, float) {}

// The software renderer's marking-quad slot.
void swLPoly(const void*, void*, std::int32_t) {}
