#include "render/sprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "render/sprites_test_support.h"

namespace {

using SpriteCache = SpriteCacheTest;

int UnusedRecords() {
  int unused = 0;
  for (const CacheBlock& b : BlockCache.blocks) unused += b.type == CACHE_UNUSED;
  return unused;
}

TEST_F(SpriteCache, StartsAsOneHoleOverTheWholeMemory) {
  EXPECT_EQ(CacheProblem(), "");
  EXPECT_EQ(BlockCache.head.type, CACHE_HEAD);
  EXPECT_EQ(BlockCache.end.type, CACHE_END);
  EXPECT_EQ(BlockCache.head.next, &BlockCache.blocks[0]);
  EXPECT_EQ(BlockCache.blocks[0].type, CACHE_HOLE);
  EXPECT_EQ(UnusedRecords(), kCacheBlockCount - 1);
}

TEST_F(SpriteCache, ASpriteAsLargeAsTheOnlyHoleFillsItWithoutANewRecord) {
  WriteBank({{1024, 768}});  // 0x180000 bytes
  ASSERT_EQ(LoadIntoCache(&sprites_[0], 12), 1);
  EXPECT_EQ(sprites_[0].last_drawn, 12) << "dated by the frame handed in";
  EXPECT_EQ(BlockCache.blocks[0].type, CACHE_USED);
  EXPECT_EQ(BlockCache.blocks[0].next, &BlockCache.end);
  EXPECT_EQ(UnusedRecords(), kCacheBlockCount - 1);
  EXPECT_EQ(CacheProblem(), "");
}

TEST_F(SpriteCache, TwoDrawsReadTheFileOnce) {
  WriteBank({{8, 4}});
  TestSpriteFrame = 7;
  DrawSprite(0, 0, 0, Bank(), TestSpriteFrame);
  ASSERT_NE(sprites_[0].pixels, nullptr);
  EXPECT_EQ(sprites_[0].last_drawn, 7);
  // With the file gone the second draw still has its pixels, and is dated.
  std::remove((dir_ / "data/sprites.565").c_str());
  TestSpriteFrame = 9;
  DrawSprite(0, 0, 0, Bank(), TestSpriteFrame);
  EXPECT_EQ(sprites_[0].last_drawn, 9);
  EXPECT_EQ(CacheProblem(), "");
}

TEST_F(SpriteCache, SpritesThatCanNeverFitAreRefusedAndLeaveTheCacheAlone) {
  WriteBank({{4, 4}});
  ASSERT_EQ(LoadIntoCache(&sprites_[0], TestSpriteFrame), 1);
  const std::pair<std::int32_t, std::int32_t> sizes[] = {
      {1025, 768},              // one row past the memory
      {0x10000, 0x10000},       // 2^33 bytes: wraps to 0 in 32 bits
      {0x40000000, 4},          // wraps to 0 in 32 bits too
      {-1, 1},                  // a width from a broken bank file
  };
  for (const auto& [w, h] : sizes) {
    SpriteRecord huge = sprites_[0];
    huge.pixels = nullptr;
    huge.width = w;
    huge.height = h;
    EXPECT_EQ(LoadIntoCache(&huge, TestSpriteFrame), 0) << w << "x" << h;
    EXPECT_EQ(huge.pixels, nullptr);
  }
  EXPECT_NE(sprites_[0].pixels, nullptr) << "nothing was evicted for them";
  EXPECT_EQ(CacheProblem(), "");
}

TEST_F(SpriteCache, AMissingOrShortFileDrawsNothingAndFreesItsBlock) {
  WriteBank({{4, 4}, {16, 16}});
  sprites_[1].file_offset += 2;  // its last pixel lies past the end
  SpriteRecord missing = sprites_[0];
  missing.file_name = "data\\nothing.565";
  missing.last_drawn = 3;
  EXPECT_EQ(LoadIntoCache(&missing, 8), 0);
  EXPECT_EQ(missing.last_drawn, 3) << "a sprite not loaded keeps its date";
  DrawSprite(0, 0, 1, Bank(), TestSpriteFrame);
  EXPECT_EQ(missing.pixels, nullptr);
  EXPECT_EQ(sprites_[1].pixels, nullptr);
  EXPECT_EQ(BlockCache.head.next->next, &BlockCache.end) << "one hole again";
  EXPECT_EQ(UnusedRecords(), kCacheBlockCount - 1);
  EXPECT_EQ(CacheProblem(), "");
}

TEST_F(SpriteCache, SpritesOutsideTheBankAreNeitherDrawnNorHit) {
  WriteBank({{4, 4}});
  SpriteBank bank = Bank();
  for (std::int16_t n : {std::int16_t{1}, std::int16_t{-1}, std::int16_t{32767}}) {
    DrawSprite(0, 0, n, bank, TestSpriteFrame);
    EXPECT_FALSE(IsMouseOverSprite(-100, -100, n, bank, TestSpriteMouse)) << n;
  }
  EXPECT_EQ(BlockCache.blocks[0].type, CACHE_HOLE);
  EXPECT_EQ(BlockCache.blocks[0].next, &BlockCache.end);
}

// Memory: A | B | C | hole. A is old, B and C recent; the new sprite is
// larger than A or the hole alone: A goes, B and C slide down, and the
// hole they leave joins the top one.
TEST_F(SpriteCache, RecentSpritesSlideDownOverEvictedOnes) {
  // 50 rows of A, 18 of the hole: D's 60 need both.
  WriteBank({{1024, 50}, {1024, 600}, {1024, 100}, {1024, 60}});
  SpriteBank bank = Bank();
  TestSpriteFrame = 0;
  DrawSprite(0, 0, 0, bank, TestSpriteFrame);
  TestSpriteFrame = 200;
  DrawSprite(0, 0, 1, bank, TestSpriteFrame);
  DrawSprite(0, 0, 2, bank, TestSpriteFrame);
  ASSERT_EQ(CacheProblem(), "");
  DrawSprite(0, 0, 3, bank, TestSpriteFrame);
  EXPECT_EQ(sprites_[0].pixels, nullptr);
  const auto base = reinterpret_cast<std::uint16_t*>(BlockCache.memory);
  EXPECT_EQ(sprites_[1].pixels, base);
  EXPECT_EQ(sprites_[2].pixels, base + 1024 * 600);
  EXPECT_EQ(sprites_[3].pixels, base + 1024 * 700);
  EXPECT_EQ(CacheProblem(), "") << "slid blocks keep their pixels";
}

TEST_F(SpriteCache, OldSpritesAreEvictedInChainOrder) {
  WriteBank({{1024, 300}, {1024, 300}, {1024, 168}, {1024, 200}});
  SpriteBank bank = Bank();
  for (std::int16_t n = 0; n < 3; ++n) DrawSprite(0, 0, n, bank, TestSpriteFrame);
  TestSpriteFrame = 100;  // every age reaches the first limit
  DrawSprite(0, 0, 3, bank, TestSpriteFrame);
  EXPECT_EQ(sprites_[0].pixels, nullptr);
  EXPECT_NE(sprites_[1].pixels, nullptr);
  EXPECT_NE(sprites_[2].pixels, nullptr);
  EXPECT_EQ(sprites_[3].pixels, reinterpret_cast<std::uint16_t*>(BlockCache.memory));
  EXPECT_EQ(CacheProblem(), "");
}

// Everything drawn this frame and packed with no hole between: only the
// last pass, at age limit 0, makes room. It makes it too when the counter
// has gone back below the frames the sprites were drawn in.
TEST_F(SpriteCache, TheLastPassEvictsEvenTheNewestSprites) {
  for (std::int32_t drawn_at : {0, 1000}) {
    SCOPED_TRACE(drawn_at);
    InitialiseBlockCache();
    WriteBank({{1024, 400}, {1024, 368}, {1024, 300}});
    SpriteBank bank = Bank();
    TestSpriteFrame = drawn_at;
    DrawSprite(0, 0, 0, bank, TestSpriteFrame);
    DrawSprite(0, 0, 1, bank, TestSpriteFrame);
    TestSpriteFrame = 0;
    DrawSprite(0, 0, 2, bank, TestSpriteFrame);
    EXPECT_EQ(sprites_[0].pixels, nullptr);
    EXPECT_NE(sprites_[1].pixels, nullptr);
    EXPECT_NE(sprites_[2].pixels, nullptr);
    EXPECT_EQ(CacheProblem(), "");
  }
}

// 600 small sprites need more than the 500 records: when a hole fits but
// no record is left for its rest, room is made as for a full cache.
TEST_F(SpriteCache, SixHundredSmallSpritesOutrunTheRecordsWithoutAStop) {
  WriteBank(std::vector<std::pair<std::int32_t, std::int32_t>>(600, {3, 2}));
  SpriteBank bank = Bank();
  for (int round = 0; round < 2; ++round) {
    for (std::int16_t n = 0; n < 600; ++n) {
      TestSpriteFrame += n % 3;
      DrawSprite(0, 0, n, bank, TestSpriteFrame);
      ASSERT_NE(sprites_[n].pixels, nullptr) << n;
      ASSERT_EQ(CacheProblem(), "") << "after sprite " << n;
    }
  }
}

// Random sprites drawn in random frames over a cache about half the size the sprites need:
// after every draw the drawn sprite is resident with its own pixels and the
// whole cache is sound. Slides and evictions both happen.
TEST_F(SpriteCache, SeededDrawsKeepTheCacheSound) {
  std::mt19937 random(20240611);
  std::vector<std::pair<std::int32_t, std::int32_t>> sizes;
  for (int k = 0; k < 40; ++k) {
    const auto w = static_cast<std::int32_t>(1 + random() % 400);
    sizes.emplace_back(w, static_cast<std::int32_t>(1 + random() % 400));
  }
  sizes.emplace_back(1024, 768);  // the whole memory, now and then
  WriteBank(sizes);
  SpriteBank bank = Bank();
  int evictions = 0, slides = 0;
  for (int step = 0; step < 400; ++step) {
    std::vector<std::uint16_t*> before;
    for (const SpriteRecord& s : sprites_) before.push_back(s.pixels);
    TestSpriteFrame += static_cast<std::int32_t>(random() % 5);
    const auto n = static_cast<std::int16_t>(step % 100 == 99 ? 40 : random() % 40);
    DrawSprite(0, 0, n, bank, TestSpriteFrame);
    ASSERT_NE(sprites_[n].pixels, nullptr) << "step " << step;
    ASSERT_EQ(sprites_[n].last_drawn, TestSpriteFrame);
    ASSERT_EQ(CacheProblem(), "") << "step " << step;
    for (std::size_t k = 0; k < sprites_.size(); ++k) {
      if (!before[k] || static_cast<int>(k) == n) continue;
      evictions += sprites_[k].pixels == nullptr;
      slides += sprites_[k].pixels && sprites_[k].pixels != before[k];
    }
  }
  EXPECT_GT(evictions, 0);
  EXPECT_GT(slides, 0);
}

TEST_F(SpriteCache, TheMouseHitTestsAreStrict) {
  struct Case {
    std::int32_t mouse_x, mouse_y, x0, y0, x1, y1;
    bool inside;
  };
  const Case cases[] = {
      {10, 20, 9, 19, 11, 21, true},    {10, 20, 10, 19, 11, 21, false},
      {10, 20, 9, 19, 10, 21, false},   {10, 20, 9, 20, 11, 21, false},
      {10, 20, 9, 19, 11, 20, false},
      // Only the low 16 bits count, read as signed.
      {0x1FFFF, 20, -2, 19, 0, 21, true}, {0x1FFFF, 20, 0, 19, 2, 21, false},
      {0x8000, 0x18000, -32769, -32769, -32767, -32767, true},
  };
  for (const Case& c : cases) {
    TestSpriteMouse = {c.mouse_x, c.mouse_y};
    EXPECT_EQ(IsMouseInRect(c.x0, c.y0, c.x1, c.y1, TestSpriteMouse), c.inside)
        << c.mouse_x << "," << c.mouse_y << " in " << c.x0 << "," << c.y0 << ".." << c.x1 << ","
        << c.y1;
  }
  WriteBank({{4, 3}});
  SpriteRecord sprites[2] = {sprites_[0], {}};
  sprites[1].width = sprites[1].height = 0x7FFFFFFF;
  const SpriteBank bank{sprites, 2};
  TestSpriteMouse = {10, 20};
  EXPECT_TRUE(IsMouseOverSprite(7, 18, 0, bank, TestSpriteMouse));
  EXPECT_FALSE(IsMouseOverSprite(6, 18, 0, bank, TestSpriteMouse)) << "x + width is outside";
  EXPECT_FALSE(IsMouseOverSprite(10, 18, 0, bank, TestSpriteMouse));
  EXPECT_FALSE(IsMouseOverSprite(7, 17, 0, bank, TestSpriteMouse)) << "y + height is outside";
  EXPECT_FALSE(IsMouseOverSprite(7, 20, 0, bank, TestSpriteMouse));
  EXPECT_TRUE(IsMouseOverSprite(5, 5, 1, bank, TestSpriteMouse)) << "a far edge never wraps";
}

// Death tests for what the cache stops on. The text goes to debug.txt in
// the working folder, the fixture's own.
class SpriteCacheFaults : public SpriteCacheTest {
 protected:
  void ExpectStop(void (*run)(), const std::string& type, const std::string& code) {
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "");
    std::string report;
    testkit::ReadFile(dir_ / "debug.txt", report);
    EXPECT_NE(report.find("Type   : " + type + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Code   : " + code + "\n"), std::string::npos) << report;
  }
};

// Record 0 cut into two holes (A | B), each half of the memory.
void SplitIntoTwoHoles() {
  CacheBlock& first = BlockCache.blocks[0];
  CacheBlock& second = BlockCache.blocks[1];
  second = {first.start + kBlockCacheSize / 2, first.end, CACHE_HOLE, &BlockCache.end, &first,
            nullptr};
  first.end = second.start;
  first.next = &second;
  BlockCache.end.previous = &second;
}

void LoadAnything() {
  static SpriteRecord sprite;
  sprite = {};
  sprite.width = sprite.height = 1;
  LoadIntoCache(&sprite, TestSpriteFrame);
}

TEST_F(SpriteCacheFaults, ABrokenChainStopsTheLoad) {
  ExpectStop(+[] {
    SplitIntoTwoHoles();
    LoadAnything();
  }, "LoadIntoCache", "ERROR - 2 successive holes in chain!");
  ExpectStop(+[] {
    SplitIntoTwoHoles();
    BlockCache.blocks[1].type = CACHE_UNUSED;
    LoadAnything();
  }, "LoadIntoCache", "ERROR - UNUSED block in chain!");
  ExpectStop(+[] {
    SplitIntoTwoHoles();
    BlockCache.blocks[0].type = CACHE_USED;
    BlockCache.blocks[0].end -= 2;
    LoadAnything();
  }, "LoadIntoCache", "ERROR - Successive start and end don't match!");
  ExpectStop(+[] {
    BlockCache.blocks[0].end -= 2;  // the last block: nothing follows to compare
    LoadAnything();
  }, "LoadIntoCache", "ERROR - HoleTotal+UsedTotal!=CACHE_SIZE");
}

TEST_F(SpriteCacheFaults, RecordsRunOutAndOnlyUsedBlocksAreRemoved) {
  ExpectStop(+[] {
    for (CacheBlock& b : BlockCache.blocks) b.type = CACHE_HOLE;
    NextFreeCacheBlock();
  }, "NextFreeCacheBlock\n", "Ran out of blocks\n");
  ExpectStop(+[] { RemovefromCache(&BlockCache.blocks[0]); }, "RemovefromCache",
             "cache_in->Type!=USED");
}

}  // namespace
