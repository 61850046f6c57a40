// The scene's primitive records as the renderer slots read them, and the
// vertex records of the per-draw buffers. In-memory records: parsed from
// the model banks' byte images (records/model_files.h); a palette is a
// pointer here, so their sizes are not the file sizes. The texture field is
// a TIM number (kNoTexture for none) until the model is prepared, then the
// TIM's page number, or its handle where the back end addresses textures
// by handle.
#pragma once

#include <cstdint>
#include <vector>

struct PrimF3 {
  std::uint16_t vertices[3];
  std::uint16_t colour;  // a display colour once prepared
};

struct PrimF4 {
  std::uint16_t vertices[4];
  std::uint16_t colour;
  std::uint16_t spare;
};

struct PrimG3 {
  std::uint16_t vertices[3];
  std::uint16_t colours[3];  // RGB555 per vertex
  std::uint8_t flags;        // (flags & 6) == 2: drawn translucent
};

struct PrimG4 {
  std::uint16_t vertices[4];
  std::uint16_t colours[4];
  std::uint8_t flags;
};

struct PrimFT3 {
  std::uint8_t texels[6];  // u0, v0, u1, v1, u2, v2 within the page
  std::uint16_t vertices[3];
  std::uint32_t texture;
  const std::uint16_t* clut;  // 256 colours
  std::uint32_t transparent;
};

struct PrimFT4 {
  std::uint8_t texels[8];
  std::uint16_t vertices[4];
  std::uint32_t texture;
  const std::uint16_t* clut;
  std::uint32_t transparent;
};

// Flags of the lit and prelit textured records.
inline constexpr std::uint32_t PRIM_TRANSPARENT = 1;    // palette index 0 is not drawn
inline constexpr std::uint32_t PRIM_TRANSLUCENT_MASK = 6;  // == 2: half alpha (hardware)
inline constexpr std::uint32_t PRIM_ADVERT_DEPTH = 8;
inline constexpr std::uint32_t PRIM_FIRST_TIM_DEPTH = 16;

struct PrimFST3 {
  std::uint8_t texels[6];
  std::uint16_t vertices[3];
  std::uint16_t lights[3];  // light index (FST) or RGB555 colour (GT) per vertex
  std::uint32_t texture;
  const std::uint16_t* clut;  // 512 colours: plain half, then lit half
  std::uint32_t flags;
};

struct PrimFST4 {
  std::uint8_t texels[8];
  std::uint16_t vertices[4];
  std::uint16_t lights[4];
  std::uint32_t texture;
  const std::uint16_t* clut;
  std::uint32_t flags;
};

// A model's polygons in the eight groups every walker visits in this order.
// `prepared` is set once the TIM numbers are rebased and the colours
// converted: a block is prepared exactly once.
struct PrimitiveBlock {
  std::vector<PrimF3> f3;
  std::vector<PrimF4> f4;
  std::vector<PrimFT3> ft3;
  std::vector<PrimFT4> ft4;
  std::vector<PrimFST3> fst3;
  std::vector<PrimFST4> fst4;
  std::vector<PrimG3> g3;
  std::vector<PrimG4> g4;
  bool prepared = false;
};

struct ScreenVertex {
  float x;
  float y;  // counted upward from the bottom of the screen
};

struct ViewVertex {
  float x, y, z;
  float w;  // 1 / z, or the near distance for a vertex nearer than it
};
