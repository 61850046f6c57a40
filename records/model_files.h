// The byte images of a model bank's sections: vertex, normal and primitive
// records as they lie in the file, little-endian and packed. The game parses
// them into the in-memory records of records/primitives.h; the data builder
// writes them. Texture fields hold a TIM number within the model's TIM bank,
// or kNoTexture.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kNoTexture = 0xffffffffu;

#pragma pack(push, 1)

struct VertexImage {  // float vertices: 16 bytes
  float x, y, z;
  float w;  // a figure body's part number; not read for other models
};
static_assert(sizeof(VertexImage) == 16);

struct ShortVertexImage {  // int16 vertices: 8 bytes
  std::int16_t x, y, z;
  std::int16_t pad;
};
static_assert(sizeof(ShortVertexImage) == 8);

struct NormalImage {
  float nx, ny, nz;
  float matrix;  // the matrix that turns the normal: 0 rigid, a body part
};
static_assert(sizeof(NormalImage) == 16);

struct PrimF3Image {
  std::uint16_t vertices[3];  // +0
  std::uint16_t colour;       // +6: a TIM colour
};
static_assert(sizeof(PrimF3Image) == 8);

struct PrimF4Image {
  std::uint16_t vertices[4];  // +0
  std::uint16_t colour;       // +8
  std::uint16_t unused;       // +10
};
static_assert(sizeof(PrimF4Image) == 12);

struct PrimFT3Image {
  std::uint8_t texels[6];      // +0: u, v per corner
  std::uint16_t vertices[3];   // +6
  std::uint32_t texture;       // +12
  std::uint32_t palette;       // +16: filled at preparation
  std::uint32_t transparent;   // +20: filled at preparation
};
static_assert(sizeof(PrimFT3Image) == 24);

struct PrimFT4Image {
  std::uint8_t texels[8];      // +0
  std::uint16_t vertices[4];   // +8
  std::uint32_t texture;       // +16
  std::uint32_t palette;       // +20
  std::uint32_t transparent;   // +24
};
static_assert(sizeof(PrimFT4Image) == 28);

struct PrimFST3Image {
  std::uint8_t texels[6];      // +0
  std::uint16_t vertices[3];   // +6
  std::uint16_t lights[3];     // +12: light indices, or colours of prelit models
  std::uint16_t unused;        // +18
  std::uint32_t texture;       // +20
  std::uint32_t palette;       // +24
  std::uint16_t flags;         // +28
  std::uint16_t unused2;       // +30
};
static_assert(sizeof(PrimFST3Image) == 32);

struct PrimFST4Image {
  std::uint8_t texels[8];      // +0
  std::uint16_t vertices[4];   // +8
  std::uint16_t lights[4];     // +16
  std::uint32_t texture;       // +24
  std::uint32_t palette;       // +28
  std::uint16_t flags;         // +32
  std::uint16_t unused;        // +34
};
static_assert(sizeof(PrimFST4Image) == 36);

struct PrimG3Image {
  std::uint16_t vertices[3];  // +0
  std::uint16_t colours[3];   // +6
  std::uint8_t flags;         // +12: (flags & 6) == 2 translucent
  std::uint8_t unused[3];     // +13
};
static_assert(sizeof(PrimG3Image) == 16);

struct PrimG4Image {
  std::uint16_t vertices[4];  // +0
  std::uint16_t colours[4];   // +8
  std::uint8_t flags;         // +16
  std::uint8_t unused[3];     // +17
};
static_assert(sizeof(PrimG4Image) == 20);

#pragma pack(pop)

// A primitive block is eight groups in this fixed order, each a u32 record
// count followed by its records.
inline constexpr int kPrimitiveGroupCount = 8;
inline constexpr std::uint32_t kPrimitiveRecordBytes[kPrimitiveGroupCount] = {8,  12, 24, 28,
                                                                              32, 36, 16, 20};
