// Pitch-marking quads drawn without the rasteriser: clipped against a near
// plane and the screen, then filled row by row straight into the frame
// buffer with soft edges from a colour ramp.
#pragma once

#include <cstdint>

#include "records/primitives.h"

inline constexpr int kMarkingRampEntries = 12;
inline constexpr int kMarkingRampFull = 5;  // the full marking colour
inline constexpr float kMarkingNearPlane = 512.0f;
// A quad clipped by the near plane and four screen edges.
inline constexpr int kClippedPolygonLimit = 9;
// The most points a caller may hand in.
inline constexpr int kMarkingPolygonInputLimit = 8;

// A screen point: x, and the row counted down from the top.
struct ScreenPoint2D {
  float x, row;
};

struct MarkingRampBlock {
  // Entry 5 the full marking colour; the entries below and above fade away
  // from it. Filled by the scene's marking-ramp builder.
  std::uint16_t MarkingRamp[kMarkingRampEntries] = {};
  // The number of ramp entries an edge fades through.
  std::int32_t MarkingRampScale = 6;
};
inline MarkingRampBlock MarkingRamps;

// Each stage writes its points and repeats the first behind the last.
struct MarkingScratchBlock {
  ScreenPoint2D first[kClippedPolygonLimit + 1] = {};
  ScreenPoint2D second[kClippedPolygonLimit + 1] = {};
  ViewVertex input[kMarkingPolygonInputLimit + 1] = {};
};
inline MarkingScratchBlock MarkingScratch;

// Clips `count` camera-space points (near plane, rows, columns) into `out`
// (room for kClippedPolygonLimit + 1 points); the resulting point count,
// 0 when the near or row stage leaves fewer than 3, or when more than
// kMarkingPolygonInputLimit points are given.
std::int32_t ClipPolygon2D(const ViewVertex* points, ScreenPoint2D* out, std::int32_t count);
std::int32_t ClipPolygonNear(const ViewVertex* points, ScreenPoint2D* out, std::int32_t count);
std::int32_t ClipPolygonY(const ScreenPoint2D* points, ScreenPoint2D* out, std::int32_t count);
std::int32_t ClipPolygonX(const ScreenPoint2D* points, ScreenPoint2D* out, std::int32_t count);
// True when the first three points run the way the fill expects.
bool FixPolygonWinding(const ScreenPoint2D* points);
// Fills a convex screen polygon in the ramp's colours (`colour` unused).
void FillPolygon2D(ScreenPoint2D* points, std::int32_t count, std::uint16_t colour);
void FillSpan(std::int32_t x0, std::int32_t x1, std::int32_t row, std::uint16_t colour);
void FeatherSpan(float xl, float xr, std::int32_t row, std::uint16_t colour, float left_step,
                 float right_step);
