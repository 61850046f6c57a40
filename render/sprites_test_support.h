// Sprite banks for tests: sprite files written into a temporary folder (the
// working folder while the fixture lives), a fresh block cache, and a frame
// counter and a mouse of the test's own to hand to the drawing and the hit
// tests as the front end hands its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "render/sprites.h"

// The pixel `index` of sprite `sprite`: different in every sprite, so a
// block that slid or a read that went astray shows.
inline std::uint16_t TestSpritePixel(std::size_t sprite, std::uint32_t index) {
  return static_cast<std::uint16_t>((sprite * 40503u + index * 2654435761u) >> 13);
}

inline std::int32_t TestSpriteFrame = 0;
inline MouseState TestSpriteMouse;

class SpriteCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSpriteFrame = 0;
    TestSpriteMouse = {};
    testkit::MakeFolders(dir_ / "data");
    InitialiseBlockCache();
  }
  void TearDown() override {
    FreeBlockCache();
    BlockCache = {};
  }

  // Writes sprites of the sizes given (w, h) to data\NAME after a 16-byte
  // header of nothing, and makes their records.
  void WriteBank(const std::vector<std::pair<std::int32_t, std::int32_t>>& sizes,
                 const std::string& name = "sprites.565") {
    std::string bytes(16, '\0');
    sprites_.clear();
    for (std::size_t k = 0; k < sizes.size(); ++k) {
      SpriteRecord record;
      record.width = sizes[k].first;
      record.height = sizes[k].second;
      record.file_offset = static_cast<std::uint32_t>(bytes.size());
      record.file_name = "data\\" + name;
      const std::uint32_t count = static_cast<std::uint32_t>(record.width * record.height);
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t pixel = TestSpritePixel(k, i);
        bytes += static_cast<char>(pixel & 0xFF);
        bytes += static_cast<char>(pixel >> 8);
      }
      sprites_.push_back(record);
    }
    ASSERT_TRUE(testkit::WriteFile(dir_ / ("data/" + name), bytes));
  }
  SpriteBank Bank() { return {sprites_.data(), static_cast<std::int32_t>(sprites_.size())}; }

  // The first broken rule of the cache, empty when it is sound: the chain
  // tiles the memory in order with consistent links, no two holes touch,
  // every record is either in the chain or out of use, and every used block
  // holds exactly its owner's pixels where the owner says.
  std::string CacheProblem() const {
    const CacheBlock* previous = &BlockCache.head;
    const std::uint8_t* next_start = BlockCache.memory;
    int in_chain = 0, resident = 0;
    for (const CacheBlock* b = BlockCache.head.next; b != &BlockCache.end; b = b->next) {
      const std::string at = " at block " + std::to_string(in_chain);
      if (++in_chain > kCacheBlockCount) return "the chain does not end";
      if (b->previous != previous) return "broken back link" + at;
      if (b->start != next_start) return "blocks do not tile" + at;
      if (b->end < b->start) return "block ends before it starts" + at;
      if (b->type == CACHE_HOLE) {
        if (previous->type == CACHE_HOLE) return "two holes touch" + at;
        if (b->owner) return "a hole has an owner" + at;
      } else if (b->type == CACHE_USED) {
        ++resident;
        if (std::string problem = OwnerProblem(b); !problem.empty()) return problem + at;
      } else {
        return "a block of type " + std::to_string(b->type) + " in the chain" + at;
      }
      next_start = b->end;
      previous = b;
    }
    if (BlockCache.end.previous != previous) return "the end's back link is broken";
    if (next_start != BlockCache.memory + kBlockCacheSize) return "the chain stops short";
    int unused = 0;
    for (const CacheBlock& b : BlockCache.blocks) unused += b.type == CACHE_UNUSED;
    if (unused + in_chain != kCacheBlockCount) return "a record is lost";
    int with_pixels = 0;
    for (const SpriteRecord& s : sprites_) with_pixels += s.pixels != nullptr;
    if (with_pixels != resident) return "a sprite has pixels outside any block";
    return "";
  }

  std::string OwnerProblem(const CacheBlock* b) const {
    const SpriteRecord* owner = b->owner;
    if (!owner || owner < sprites_.data() || owner >= sprites_.data() + sprites_.size())
      return "a used block without a sprite";
    if (reinterpret_cast<const std::uint8_t*>(owner->pixels) != b->start)
      return "the owner's pixels are elsewhere";
    const auto count = static_cast<std::uint32_t>(owner->width * owner->height);
    if (static_cast<std::uint32_t>(b->end - b->start) != count * 2) return "wrong block size";
    const auto k = static_cast<std::size_t>(owner - sprites_.data());
    for (std::uint32_t i = 0; i < count; ++i)
      if (owner->pixels[i] != TestSpritePixel(k, i))
        return "sprite " + std::to_string(k) + " pixel " + std::to_string(i) + " is wrong";
    return "";
  }

  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_{dir_.path()};
  std::vector<SpriteRecord> sprites_;
};
