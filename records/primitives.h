// The scene's primitive records and vertex buffers that the renderer slots
// read. In-memory records: the colour-table field holds a pointer, so their
// sizes are not the file sizes.
#pragma once

#include <cstdint>

struct PrimF3 {
  std::uint16_t vertices[3];
  std::uint16_t colour;  // a frame-buffer pixel with the software texture path
};

struct PrimF4 {
  std::uint16_t vertices[4];
  std::uint16_t colour;
  std::uint16_t spare;
};

struct PrimG3 {
  std::uint16_t vertices[3];
  std::uint16_t colours[3];  // RGB555 per vertex
  std::uint16_t spare;
};

struct PrimG4 {
  std::uint16_t vertices[4];
  std::uint16_t colours[4];
  std::uint16_t spare;
};

struct PrimFT3 {
  std::uint8_t texels[6];  // u0, v0, u1, v1, u2, v2 within the page
  std::uint16_t vertices[3];
  std::uint32_t page;
  const std::uint16_t* clut;  // 256 colours
  std::uint32_t spare;
};

struct PrimFT4 {
  std::uint8_t texels[8];
  std::uint16_t vertices[4];
  std::uint32_t page;
  const std::uint16_t* clut;
  std::uint32_t spare;
};

struct PrimFST3 {
  std::uint8_t texels[6];
  std::uint16_t vertices[3];
  std::uint16_t lights[3];  // light index (FST) or RGB555 colour (GT) per vertex
  std::uint32_t page;
  const std::uint16_t* clut;  // 512 colours: plain half, then lit half
  std::uint32_t flags;
};

struct PrimFST4 {
  std::uint8_t texels[8];
  std::uint16_t vertices[4];
  std::uint16_t lights[4];
  std::uint32_t page;
  const std::uint16_t* clut;
  std::uint32_t flags;
};

// A count and that many PrimF3 records, then a count and that many PrimF4
// records; handed around by address only.
struct PrimitiveBlock;

struct ScreenVertex {
  float x;
  float y;  // counted upward from the bottom of the screen
};

struct ViewVertex {
  float x, y, z, w;
};

// The glow record of one object; read by the back ends only.
struct GlowPoints;
