// The span rasteriser: draws one screen-space primitive (a convex polygon, an
// upright textured rectangle or a line) into an 8-bit or 16-bit memory
// target.
#pragma once

#include <cstdint>

struct RasterVertex {
  std::int32_t x;          // pixel column
  std::int32_t y;          // pixel row counted upwards from the bottom row
  std::int32_t z;          // not read
  std::int32_t u;          // 16.16
  std::int32_t v;          // 16.16
  std::int32_t intensity;  // 16.16
  std::int32_t r;
  std::int32_t g;
  std::int32_t b;
};

// RasterFlags: type in bits 0-7, vertex set-up 8-11, clipping 12-15, edge
// set-up 16-19, bit 20 sprite orientation test off, bit 22 two-vertex
// primitive.
inline constexpr std::uint32_t kRasterSetupSprite = 0x100;
inline constexpr std::uint32_t kRasterSetupLine = 0x200;
inline constexpr std::uint32_t kRasterNoClip = 0x1000;
inline constexpr std::uint32_t kRasterEdgesRect = 0x10000;
inline constexpr std::uint32_t kRasterEdgesLine = 0x20000;
inline constexpr std::uint32_t kRasterSpriteAnyOrder = 0x100000;
inline constexpr std::uint32_t kRasterTwoVertex = 0x400000;

inline constexpr std::uint32_t kRasterFlagsSprite = 0x1011A;       // type 26
inline constexpr std::uint32_t kRasterFlagsSpriteKeyed = 0x1011B;  // type 27
inline constexpr std::uint32_t kRasterFlagsLine = 0x420224;        // type 36

inline constexpr int kRasterTypeCount = 42;
inline constexpr int kRasterWorkVertices = 10;
// A clipped polygon can grow by one vertex at each of the four bounds.
inline constexpr std::uint32_t kRasterMaxClippedInput = 6;

// The parameter record of the sprite types (the table argument).
struct SpriteParams {
  std::uint32_t blend_mask;          // low 16 bits: the half-blend mask of type 30
  const std::uint8_t* colour_table;  // 8-bit remap (28) or blend table (29)
  const std::int32_t* row_offsets;   // 256 16.16 values by texture row, or null
};

using RasterHandler = void (*)(const void* texture, const void* table, const void* clut,
                               std::uint32_t colour, std::int32_t bottom);

inline constexpr int kRasterHandlerRows = 6;
inline constexpr int kRasterHandlerColumns = kRasterTypeCount + 1;
// Rows: mode 0 8-bit, mode 0 16-bit, mode 1 8-bit, mode 1 16-bit, mode 2
// 8-bit, mode 2 16-bit; entry t + 1 is the handler of type t.
extern const RasterHandler RasterHandlerTable[kRasterHandlerRows][kRasterHandlerColumns];

struct RasterTargetBlock {
  std::int32_t pitch = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t height_minus_one = -1;
  std::int32_t clip_x0 = 0;
  std::int32_t clip_x1 = 0;
  std::int32_t clip_y0 = 0;
  std::int32_t clip_y1 = 0;
  std::uint8_t* surface = nullptr;
  const RasterHandler* handler_row = RasterHandlerTable[0];
  std::int32_t mode = 0;
  std::int32_t short_span_limit = 10;
};
inline RasterTargetBlock RasterTarget;

void DrawRasterPrimitive(const RasterVertex* vertices, std::uint32_t count, const void* texture,
                         const void* table, const void* clut, std::uint32_t colour,
                         std::uint32_t flags);
void SetRasterTarget(std::int32_t pitch, std::int32_t depth, std::int32_t width,
                     std::int32_t height, std::int32_t x0, std::int32_t x1, std::int32_t y0,
                     std::int32_t y1);
void SetRasterSurface(void* address);
void SetRasterMode(std::int32_t mode);
void SetRasterShortSpanLimit(std::int32_t width);

// The reciprocals the edge and span set-up divide by.
std::uint32_t ReciprocalInt(std::int32_t n);
float ReciprocalFloat(std::int32_t n);
extern const std::uint32_t ReciprocalTable[256];
extern const float ReciprocalFloatTable[256];
