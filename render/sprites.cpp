#include "render/sprites.h"

#include <cstdio>
#include <cstring>

#include "host/crt/crt.h"
#include "platform/errors.h"
#include "render/blitters.h"

namespace {

std::uint32_t BlockBytes(const CacheBlock* block) {
  return static_cast<std::uint32_t>(block->end - block->start);
}

// The age in frames at `now` of a drawing in `frame`, wrapping as the
// 32-bit counter does.
std::int32_t FramesSince(std::int32_t now, std::int32_t frame) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                   static_cast<std::uint32_t>(frame));
}

bool HasFreeCacheBlock() {
  for (const CacheBlock& block : BlockCache.blocks)
    if (block.type == CACHE_UNUSED) return true;
  return false;
}

void LinkAfter(CacheBlock* block, CacheBlock* added) {
  added->previous = block;
  added->next = block->next;
  block->next->previous = added;
  block->next = added;
}

void Unlink(CacheBlock* block) {
  block->previous->next = block->next;
  block->next->previous = block->previous;
  *block = CacheBlock{};
}

// A hole can take the sprite when it is long enough and, if a rest is left
// over, a record is free to hold it.
bool HoleTakes(const CacheBlock* hole, std::uint32_t size) {
  if (hole->type != CACHE_HOLE || BlockBytes(hole) < size) return false;
  return BlockBytes(hole) == size || HasFreeCacheBlock();
}

// Nothing is repaired: a broken chain is a fault of the cache itself.
void CheckCacheChain() {
  constexpr const char* kType = "LoadIntoCache";
  std::uint32_t hole_total = 0, used_total = 0;
  for (CacheBlock* block = BlockCache.head.next; block != &BlockCache.end; block = block->next) {
    if (block->type == CACHE_HOLE && block->next->type == CACHE_HOLE)
      ExFatalError(kType, "ERROR - 2 successive holes in chain!");
    if (block->type == CACHE_UNUSED) ExFatalError(kType, "ERROR - UNUSED block in chain!");
    if (block->next != &BlockCache.end && block->end != block->next->start)
      ExFatalError(kType, "ERROR - Successive start and end don't match!");
    if (block->type == CACHE_HOLE) hole_total += BlockBytes(block);
    if (block->type == CACHE_USED) used_total += BlockBytes(block);
  }
  if (hole_total + used_total != kBlockCacheSize)
    ExFatalError(kType, "ERROR - HoleTotal+UsedTotal!=CACHE_SIZE");
}

// The sprite's bytes; false for one that can never fit (or whose size
// overflows), which would otherwise leave the room-making passes no end.
bool SpriteBytes(const SpriteRecord& sprite, std::uint32_t* size) {
  const std::uint64_t pixels = std::uint64_t{static_cast<std::uint32_t>(sprite.width)} *
                               static_cast<std::uint32_t>(sprite.height);
  if (pixels > kBlockCacheSize / 2) return false;
  *size = static_cast<std::uint32_t>(pixels * 2);
  return true;
}

void MergeNextHole(CacheBlock* hole) {
  CacheBlock* next = hole->next;
  if (next->type != CACHE_HOLE) return;
  hole->end = next->end;
  Unlink(next);
}

// A used block moves down into the hole before it; that record becomes the
// used block and this one the hole after it.
CacheBlock* SlideDown(CacheBlock* block) {
  CacheBlock* hole = block->previous;
  const std::uint32_t bytes = BlockBytes(block);
  std::memmove(hole->start, block->start, bytes);
  hole->type = CACHE_USED;
  hole->owner = block->owner;
  hole->end = hole->start + bytes;
  hole->owner->pixels = reinterpret_cast<std::uint16_t*>(hole->start);
  block->type = CACHE_HOLE;
  block->owner = nullptr;
  block->start = hole->end;
  MergeNextHole(block);
  return block;
}

// Passes over the chain with an age limit halving after each (100, 50, ...,
// 1, 0): recently drawn sprites slide down into holes, older ones go, until
// a hole takes the sprite. At 0 every sprite goes, however its drawing
// frame relates to the counter, so the last pass always makes room.
std::int32_t MakeRoom(SpriteRecord* sprite, std::uint32_t size, std::int32_t now) {
  for (std::int32_t limit = 100;; limit /= 2) {
    for (CacheBlock* block = BlockCache.head.next; block != &BlockCache.end; block = block->next) {
      if (block->type != CACHE_USED) continue;
      const bool recent = limit > 0 && FramesSince(now, block->owner->last_drawn) < limit;
      if (recent) {
        if (block->previous->type != CACHE_HOLE) continue;
        SlideDown(block);
      } else {
        RemovefromCache(block);
      }
      if (HoleTakes(block, size)) return SplitCacheHole(block, sprite, size) ? 1 : 0;
    }
    if (limit == 0) return 0;
  }
}

// Into the first hole that takes the sprite, else where room is made.
std::int32_t PlaceInCache(SpriteRecord* sprite, std::uint32_t size, std::int32_t now) {
  for (CacheBlock* block = BlockCache.head.next; block != &BlockCache.end; block = block->next)
    if (HoleTakes(block, size)) return SplitCacheHole(block, sprite, size) ? 1 : 0;
  return MakeRoom(sprite, size, now);
}

}  // namespace

void InitialiseBlockCache() {
  FreeBlockCache();
  BlockCache = {};
  BlockCache.memory = static_cast<std::uint8_t*>(ExAlloc(kBlockCacheSize));
  if (!BlockCache.memory) ExReportOutOfMemory();
  CacheBlock& head = BlockCache.head;
  CacheBlock& end = BlockCache.end;
  CacheBlock& whole = BlockCache.blocks[0];
  head.type = CACHE_HEAD;
  end.type = CACHE_END;
  whole.type = CACHE_HOLE;
  whole.start = BlockCache.memory;
  whole.end = BlockCache.memory + kBlockCacheSize;
  head.next = &whole;
  whole.previous = &head;
  whole.next = &end;
  end.previous = &whole;
}

void FreeBlockCache() {
  ExFree(BlockCache.memory);
  BlockCache.memory = nullptr;
}

CacheBlock* NextFreeCacheBlock() {
  for (CacheBlock& block : BlockCache.blocks)
    if (block.type == CACHE_UNUSED) return &block;
  ExFatalError("NextFreeCacheBlock\n", "Ran out of blocks\n");
}

void RemovefromCache(CacheBlock* block) {
  if (block->type != CACHE_USED) ExFatalError("RemovefromCache", "cache_in->Type!=USED");
  block->type = CACHE_HOLE;
  block->owner->pixels = nullptr;
  block->owner = nullptr;
  MergeNextHole(block);
  CacheBlock* before = block->previous;
  if (before->type == CACHE_HOLE) {
    block->start = before->start;
    Unlink(before);
  }
}

bool SplitCacheHole(CacheBlock* hole, SpriteRecord* sprite, std::uint32_t size) {
  hole->type = CACHE_USED;
  hole->owner = sprite;
  if (BlockBytes(hole) > size) {
    CacheBlock* rest = NextFreeCacheBlock();
    rest->type = CACHE_HOLE;
    rest->start = hole->start + size;
    rest->end = hole->end;
    hole->end = rest->start;
    LinkAfter(hole, rest);
  }
  if (ReadCacheBlockPixels(hole, sprite)) return true;
  // A file that is missing or short leaves nothing worth keeping.
  RemovefromCache(hole);
  return false;
}

bool ReadCacheBlockPixels(CacheBlock* block, SpriteRecord* sprite) {
  std::FILE* file = crt::fopen(sprite->file_name.c_str(), "rb");
  if (!file) return false;
  const std::size_t bytes = BlockBytes(block);
  bool complete = std::fseek(file, static_cast<long>(sprite->file_offset), SEEK_SET) == 0 &&
                  std::fread(block->start, 1, bytes, file) == bytes;
  std::fclose(file);
  if (!complete) return false;
  sprite->pixels = reinterpret_cast<std::uint16_t*>(block->start);
  return true;
}

std::int32_t LoadIntoCache(SpriteRecord* sprite, std::int32_t frame) {
  CheckCacheChain();
  std::uint32_t size = 0;
  if (!SpriteBytes(*sprite, &size)) return 0;
  const std::int32_t loaded = PlaceInCache(sprite, size, frame);
  if (loaded) sprite->last_drawn = frame;
  return loaded;
}

void DrawSprite(std::int16_t x, std::int16_t y, std::int16_t n, SpriteBank bank,
                std::int32_t frame) {
  if (n < 0 || n >= bank.count) return;
  SpriteRecord& sprite = bank.records[n];
  if (!sprite.pixels && !LoadIntoCache(&sprite, frame)) return;
  BlitSprite16(x, y, sprite.width, sprite.height, sprite.pixels);
  sprite.last_drawn = frame;
}

bool IsMouseInRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                   const MouseState& mouse) {
  const std::int32_t x = static_cast<std::int16_t>(mouse.x);
  const std::int32_t y = static_cast<std::int16_t>(mouse.y);
  return x0 < x && x < x1 && y0 < y && y < y1;
}

bool IsMouseOverSprite(std::int32_t x, std::int32_t y, std::int32_t n, SpriteBank bank,
                       const MouseState& mouse) {
  if (n < 0 || n >= bank.count) return false;
  const SpriteRecord& sprite = bank.records[n];
  // Wide enough that no width or height overflows the far edge.
  const std::int64_t mx = static_cast<std::int16_t>(mouse.x);
  const std::int64_t my = static_cast<std::int16_t>(mouse.y);
  return x < mx && mx < std::int64_t{x} + sprite.width && y < my &&
         my < std::int64_t{y} + sprite.height;
}
