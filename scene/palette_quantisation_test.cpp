#include "scene/palette_quantisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "records/tim_files.h"
#include "scene/texture_test_support.h"

namespace {

constexpr int kFirstChosen = 67;

class QuantisationTest : public texture_test::TextureTest {
 protected:
  QuantisationTest() { std::fill(std::begin(palette_), std::end(palette_), 0); }
  // A list entry owning its colours and pixels.
  // `width` pixels a row, two to a byte with 16 colours.
  void AddTim(std::vector<std::uint16_t> colours, std::vector<std::uint8_t> pixels, int width) {
    colours_.push_back(std::move(colours));
    pixels_.push_back(std::move(pixels));
    TimInfo t;
    t.colour_table = colours_.back().data();
    t.colour_count = static_cast<std::uint32_t>(colours_.back().size());
    t.pixel_mode = t.colour_count == 16 ? 0 : 1;
    t.pixels = pixels_.back().data();
    t.width = width;
    const int row_bytes = t.colour_count == 16 ? width / 2 : width;
    t.height = static_cast<std::int32_t>(pixels_.back().size()) / row_bytes;
    list_.push_back(t);
  }
  void Quantise() {
    QuantisePalette(list_.data(), static_cast<std::int32_t>(list_.size()), 256, 189, palette_);
  }
  std::vector<std::uint16_t> Chosen() const {
    return std::vector<std::uint16_t>(palette_ + kFirstChosen, palette_ + 256);
  }
  bool IsChosen(std::uint16_t colour) const {
    const std::vector<std::uint16_t> chosen = Chosen();
    return std::find(chosen.begin(), chosen.end(), colour) != chosen.end();
  }
  std::uint16_t Lookup(std::uint16_t colour) const {
    return PaletteQuantisation.ColourLookup15.at(colour);
  }
  std::deque<std::vector<std::uint16_t>> colours_;
  std::deque<std::vector<std::uint8_t>> pixels_;
  std::vector<TimInfo> list_;
  std::uint16_t palette_[256];
};

// Colours whose channels step by 4, so that no two are nearer than 16.
std::uint16_t Spread(int k) { return TimColour(k % 8 * 4, k / 8 % 8 * 4, k / 64 % 8 * 4); }

// Colours 1..count, colour k used k + 1 times (colour 0 has no pixels).
std::vector<std::uint8_t> RisingUses(int count) {
  std::vector<std::uint8_t> pixels;
  for (int k = 1; k <= count; ++k) pixels.insert(pixels.end(), k + 1, static_cast<std::uint8_t>(k));
  return pixels;
}

TEST_F(QuantisationTest, FewColoursFillTheChosenEntriesAfterTheZeros) {
  std::vector<std::uint16_t> colours(256, 0);
  colours[0] = 0x0300;
  colours[1] = 0x0100;
  colours[2] = 0x8200;  // bit 15 is masked off
  palette_[10] = 0x7777;  // the fixed entries stay
  AddTim(colours, {1, 1, 2, 0}, 2);
  Quantise();
  std::vector<std::uint16_t> expected(189, 0);
  expected[186] = 0x0100;
  expected[187] = 0x0200;
  expected[188] = 0x0300;
  EXPECT_EQ(Chosen(), expected);
  EXPECT_EQ(palette_[10], 0x7777);
  EXPECT_EQ(Lookup(0x0100), 253);
  EXPECT_EQ(Lookup(0x0200), 254);
  EXPECT_EQ(Lookup(0x0300), 255);
  EXPECT_EQ(Lookup(0), 0);  // the first entry holding it
  EXPECT_EQ(Lookup(0x7777), 0);  // held by no colour table
  ASSERT_EQ(PaletteQuantisation.ColourLookup15.size(), 32768u);
}

TEST_F(QuantisationTest, TheMostUsedColoursAreChosenAndTheRestMapToTheNearest) {
  // 200 colours with 2..201 uses: the 11 least used are left out.
  std::vector<std::uint16_t> colours(256, Spread(1));
  for (int k = 1; k <= 200; ++k) colours[k] = Spread(k);
  AddTim(colours, RisingUses(200), 2);
  // A colour of a 16-colour TIM: its pixels are not counted.
  const std::uint16_t only_sixteen = Spread(100) + 1;  // red one above Spread(100)
  AddTim(std::vector<std::uint16_t>(16, only_sixteen), std::vector<std::uint8_t>(64, 0), 8);
  Quantise();
  for (int k = 1; k <= 200; ++k) EXPECT_EQ(IsChosen(Spread(k)), k > 11) << k;
  EXPECT_TRUE(std::is_sorted(palette_ + kFirstChosen, palette_ + 256));
  EXPECT_FALSE(IsChosen(only_sixteen));
  EXPECT_EQ(palette_[Lookup(only_sixteen)], Spread(100));
  for (int k = 1; k <= 11; ++k) {
    EXPECT_NE(palette_[Lookup(Spread(k))], Spread(k)) << k;
  }
  for (int k = 12; k <= 200; ++k) ASSERT_EQ(palette_[Lookup(Spread(k))], Spread(k)) << k;
}

TEST_F(QuantisationTest, ASixteenColourTimsColourTakesASlotWhenThereIsRoom) {
  AddTim(std::vector<std::uint16_t>(256, 0x0123), {0, 0}, 2);
  AddTim(std::vector<std::uint16_t>(16, 0x0456), std::vector<std::uint8_t>(2, 0), 4);
  Quantise();
  EXPECT_TRUE(IsChosen(0x0456));
  EXPECT_EQ(palette_[Lookup(0x0456)], 0x0456);
}

// Uses are counted with the exchange sort of the packing: a later entry
// with more uses is swapped with the one at the front, so the first colour
// (not the last) of a run of equal uses drops out.
TEST_F(QuantisationTest, EqualUsesKeepTheExchangeSortsOrder) {
  std::vector<std::uint16_t> colours(256, Spread(1));
  for (int k = 0; k < 190; ++k) colours[k] = Spread(k + 1);
  std::vector<std::uint8_t> pixels;
  for (int k = 0; k < 189; ++k) pixels.push_back(static_cast<std::uint8_t>(k));
  pixels.insert(pixels.end(), 5, 189);
  AddTim(colours, pixels, 2);
  Quantise();
  EXPECT_FALSE(IsChosen(Spread(1)));
  EXPECT_TRUE(IsChosen(Spread(189)));
  EXPECT_TRUE(IsChosen(Spread(190)));
}

// The use counters are 32 bits: a colour that covers a whole 256 x 256
// texture (and one pixel more) outranks colours of two uses each.
TEST_F(QuantisationTest, UsesPastSixtyFiveThousandAreNotWrapped) {
  const std::uint16_t big = 0x4321;
  for (int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    list_.clear();
    std::vector<std::uint16_t> competitors(256, 0);
    std::vector<std::uint8_t> pixels;
    for (int k = 1; k <= 200; ++k) {
      competitors[k] = Spread(k);
      pixels.insert(pixels.end(), 2, static_cast<std::uint8_t>(k));
    }
    AddTim(competitors, pixels, 20);
    std::vector<std::uint16_t> whole(256, 0);
    whole[7] = big;
    AddTim(whole, std::vector<std::uint8_t>(65536, 7), 256);
    AddTim(whole, std::vector<std::uint8_t>{7, 0}, 2);
    if (!extra) list_.pop_back();
    Quantise();
    EXPECT_TRUE(IsChosen(big));
  }
}

TEST_F(QuantisationTest, AColourOfAFixedEntryMapsToTheLowestIndexHoldingIt) {
  palette_[4] = 32767;  // white
  AddTim(std::vector<std::uint16_t>(256, 32767), std::vector<std::uint8_t>(4, 0), 2);
  Quantise();
  EXPECT_TRUE(IsChosen(32767));
  EXPECT_EQ(Lookup(32767), 4);
}

TEST_F(QuantisationTest, WorkMemoryThatCannotBeHadIsTheReport) {
  // Every allocation is at least 512 bytes with 256 distinct colours.
  std::vector<std::uint16_t> colours(256);
  for (int k = 0; k < 256; ++k) colours[k] = static_cast<std::uint16_t>(k + 1);
  AddTim(colours, std::vector<std::uint8_t>(4, 0), 2);
  const char* texts[] = {"ERROR: Unable to malloc FullPall memory\n",
                         "ERROR: Cannot allocate count memory",
                         "ERROR: Cannot allocate dest memory",
                         "ERROR: Cannot allocate Histogram memory",
                         "\nERROR: Unable to alloc temp CLUT",
                         "\nERROR: Unable to lookup buffer"};
  for (int spared = 0; spared < 6; ++spared) {
    SCOPED_TRACE(spared);
    EXPECT_EXIT(
        {
          testkit::FailAllocations(512, spared);
          Quantise();
        },
        ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(DebugLog(), std::string("\nSYSTEM ERROR:\n_____________\n\nType   : TIMPRO\nCode   : ") +
                              texts[spared] + "\n");
  }
}

}  // namespace
