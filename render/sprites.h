// The front end's sprites: banks of records whose 16-bit pixels stay on disk
// until first drawn, then live in one fixed 1.5 MB block cache; drawing and
// the mouse hit tests. The caller hands in its frame counter (the ages are
// measured in it) and its mouse reading.
#pragma once

#include <cstdint>
#include <string>

#include "platform/input.h"

inline constexpr std::uint32_t kBlockCacheSize = 0x180000;
inline constexpr int kCacheBlockCount = 500;

// One sprite of a bank. The pixels on disk are width x height 16-bit values,
// rows packed, at `file_offset` of the file `file_name` (a game path).
struct SpriteRecord {
  std::int32_t width = 0;
  std::int32_t height = 0;
  // Inside the cache while resident, else null; it moves when the cache
  // slides its block, so it is always read through the record.
  std::uint16_t* pixels = nullptr;
  std::int32_t last_drawn = 0;  // the sprite frame counter when last drawn
  std::uint32_t file_offset = 0;
  std::string file_name;
};

// A bank: its records and how many there are.
struct SpriteBank {
  SpriteRecord* records = nullptr;
  std::int32_t count = 0;
};

enum CacheBlockType : std::int32_t {
  CACHE_HOLE = 0,
  CACHE_USED = 1,
  CACHE_UNUSED = 2,  // a record not in the chain
  CACHE_END = 3,
  CACHE_HEAD = 4,
};

struct CacheBlock {
  std::uint8_t* start = nullptr;
  std::uint8_t* end = nullptr;  // one past the last byte
  std::int32_t type = CACHE_UNUSED;
  CacheBlock* next = nullptr;
  CacheBlock* previous = nullptr;
  SpriteRecord* owner = nullptr;  // of a used block
};

// The chain runs Head, the blocks in address order, End; they tile the
// memory, no two holes are neighbours.
struct BlockCacheBlock {
  std::uint8_t* memory = nullptr;
  CacheBlock blocks[kCacheBlockCount];
  CacheBlock head;
  CacheBlock end;
};
inline BlockCacheBlock BlockCache;

// All records out of use, the memory allocated, the chain head, one hole
// over the whole memory (record 0), end.
void InitialiseBlockCache();
void FreeBlockCache();
// The first record out of use; fatal when there is none.
CacheBlock* NextFreeCacheBlock();
// A used block becomes a hole merged with its neighbouring holes; its owner
// is no longer resident.
void RemovefromCache(CacheBlock* block);
// The hole becomes the sprite's used block of `size` bytes (the rest a new
// hole after it) and the pixels are read into it; false when they could not
// be read, the block then freed again.
bool SplitCacheHole(CacheBlock* hole, SpriteRecord* sprite, std::uint32_t size);
// Reads the sprite's pixels to the block's start and points the sprite at
// them; false when the file cannot be opened or is short.
bool ReadCacheBlockPixels(CacheBlock* block, SpriteRecord* sprite);
// Makes the sprite resident, dated `frame` (the caller's frame counter,
// which the other sprites' ages are measured against): 1, or 0 when it
// cannot be.
std::int32_t LoadIntoCache(SpriteRecord* sprite, std::int32_t frame);

// Sprite n of the bank at (x, y), colour 0 transparent, dated `frame`;
// nothing for an n outside the bank or a sprite that cannot be loaded.
void DrawSprite(std::int16_t x, std::int16_t y, std::int16_t n, SpriteBank bank,
                std::int32_t frame);
// Strictly inside, the mouse read as signed 16-bit values.
bool IsMouseInRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   const MouseState& mouse);
bool IsMouseOverSprite(std::int32_t x, std::int32_t y, std::int32_t n, SpriteBank bank,
                       const MouseState& mouse);
