/*
 * Exercises the TIM adders, the bank registries and CopyTim on banks built in memory. Each test
 * starts from the fixture's cleared globals, adds a bank and then reads TimLists, TextureStore and
 * the bank's own bytes. A refusal ends the process, so it runs in the child of EXPECT_EXIT: the
 * parent's list stays as it was, and only the exit code and the report in debug.txt can be
 * checked. The CopyTim tests also need packed pages and a recording renderer, which their fixture
 * sets up.
 */
#include "scene/tim_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "records/mad_files.h"
#include "records/tim_files.h"
#include "render/recording_renderer.h"
#include "scene/colour_conversion.h"
#include "scene/texture_test_support.h"

namespace {

using data_builder::MadImage;
using data_builder::NamedMadImage;
using texture_test::Bytes;
using texture_test::Ramp;
using texture_test::Tim;

class TimAdders : public texture_test::TextureTest {};

// What an adder leaves of one TIM: its transparent flag, its pixels in the
// bank and its palette copy.
struct TransparencyCase {
  const char* what;
  // 4 or 8; the test derives the palette size from it, 16 or 256 colours.
  int bits;
  std::int32_t format;
  // Index and raw TIM colour, laid over the ramp before the TIM is built.
  std::vector<std::pair<int, std::uint16_t>> colour_changes;
  // One value for each pixel in both depths; the writer packs the nibbles for 4 bits.
  std::vector<std::uint8_t> pixels;
  int flag;
  // Also one value for each pixel, compared after the test has unpacked the bank's nibbles.
  std::vector<std::uint8_t> pixels_after;
  // Palette entries afterwards: index and the TIM colour it holds.
  std::vector<std::pair<int, std::uint16_t>> palette_after;
};

TEST_F(TimAdders, TheTransparentColourMovesToIndexZeroInTheDisplayModes) {
  // The ramp holds no 0, so the only transparent candidates are those a case puts in.
  const std::vector<std::uint16_t> ramp = Ramp(256);
  // In the case with several zeros, colours 2, 4 and 6 are 0 and the pixels are 6, 4, 0, 1. Index
  // 2 is unused, so 4 changes places with 0: the pixels become 6, 0, 4, 1 and entry 4 takes
  // ramp[0]. Index 6 keeps its 0, as one index alone is moved.
  const TransparencyCase cases[] = {
      {"colour 0 at 7, used, 16-bit", 8, PIXEL_FORMAT_565, {{7, 0}}, {0, 7, 7, 3}, 1,
       {7, 0, 0, 3}, {{0, 0}, {7, ramp[0]}, {3, ramp[3]}}},
      {"the same in 15-bit", 8, PIXEL_FORMAT_555, {{7, 0}}, {0, 7, 7, 3}, 1, {7, 0, 0, 3},
       {{0, 0}, {7, ramp[0]}}},
      {"the same in 8-bit: nothing moves", 8, PIXEL_FORMAT_8BIT, {{7, 0}}, {0, 7, 7, 3}, 1,
       {0, 7, 7, 3}, {{0, ramp[0]}, {7, 0}, {3, ramp[3]}}},
      {"opaque black is not transparent", 8, PIXEL_FORMAT_565, {{3, 0x8000}}, {3, 3, 1, 2}, 0,
       {3, 3, 1, 2}, {{0, ramp[0]}, {3, 0x8000}}},
      {"colour 0 that no pixel uses", 8, PIXEL_FORMAT_565, {{5, 0}}, {1, 2, 3, 4}, 0,
       {1, 2, 3, 4}, {{0, ramp[0]}, {5, 0}}},
      {"index 0 already transparent", 8, PIXEL_FORMAT_565, {{0, 0}, {9, 0}}, {0, 9, 1, 2}, 1,
       {0, 9, 1, 2}, {{0, 0}, {9, 0}, {1, ramp[1]}}},
      {"the lowest used colour 0 wins", 8, PIXEL_FORMAT_565, {{4, 0}, {2, 0}, {6, 0}},
       {6, 4, 0, 1}, 1, {6, 0, 4, 1}, {{0, 0}, {4, ramp[0]}, {2, 0}, {6, 0}}},
      {"16 colours: nibble by nibble", 4, PIXEL_FORMAT_565, {{7, 0}}, {0, 7, 7, 3}, 1,
       {7, 0, 0, 3}, {{0, 0}, {7, ramp[0]}, {3, ramp[3]}}},
  };
  for (const TransparencyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one test's globals; clearing them puts each case's TIM at number 0 again.
    // The format is set afterwards because Reset clears it as well.
    Reset();
    RenderGlobals.PixelFormat = c.format;
    const int count = c.bits == 4 ? 16 : 256;
    std::vector<std::uint16_t> colours(ramp.begin(), ramp.begin() + count);
    for (const auto& [index, colour] : c.colour_changes) colours[index] = colour;
    Bytes bank = MadImage({Tim(c.bits, 4, 1, colours, c.pixels)});
    AddTimBank(bank.data(), bank.size(), "TEST.MAD");
    ASSERT_EQ(TimLists.TimCount, 1);
    const TimInfo& info = TimLists.TimList[0];
    EXPECT_EQ(TextureStore.TimPlacement[0].transparent, c.flag);
    std::vector<std::uint8_t> pixels;
    for (int u = 0; u < 4; ++u) {
      // The left pixel of a pair is the low nibble: 7, 0, 0, 3 is stored as 0x07, 0x30, and pixel
      // 3 is the second byte shifted right by 4.
      pixels.push_back(c.bits == 4 ? (info.pixels[u / 2] >> (u % 2 * 4)) & 15 : info.pixels[u]);
    }
    EXPECT_EQ(pixels, c.pixels_after);
    for (const auto& [index, colour] : c.palette_after) {
      // The expected colours pass through the same conversion, so the cases can be written in TIM
      // colours for every format.
      EXPECT_EQ(TextureStore.TimPalettes[0][index], TimColourToDisplay(colour, c.format))
          << "entry " << index;
    }
    // The bank's own colours are never changed by AddTimBank.
    EXPECT_EQ(std::vector<std::uint16_t>(info.colour_table, info.colour_table + count), colours);
  }
}

TEST_F(TimAdders, TheListRecordsWhereEachTimLies) {
  Bytes bank = MadImage({Tim(4, 8, 3, Ramp(16)), Tim(8, 6, 2, Ramp(256))});
  // A list that already holds five shows that the adder appends and does not start from 0.
  TimLists.TimCount = 5;
  // Stale values in the row the first TIM will get. Entry 20 lies past its 16 colours and should
  // survive, while the flag should be cleared.
  TextureStore.TimPalettes[5][20] = 1234;
  TextureStore.TimPlacement[5].transparent = 1;
  AddTimBank(bank.data(), bank.size(), "TEST.MAD");
  ASSERT_EQ(TimLists.TimCount, 7);
  const TimInfo& first = TimLists.TimList[5];
  const TimInfo& second = TimLists.TimList[6];
  EXPECT_EQ(first.pixel_mode, 0u);
  EXPECT_EQ(first.colour_count, 16u);
  EXPECT_EQ(first.width, 8);
  EXPECT_EQ(first.height, 3);
  EXPECT_EQ(second.pixel_mode, 1u);
  EXPECT_EQ(second.colour_count, 256u);
  EXPECT_EQ(second.width, 6);
  EXPECT_EQ(second.height, 2);
  // Directory 16 bytes, TIM header 20, 16 colours, image header 12.
  auto* bytes = bank.data();
  EXPECT_EQ(reinterpret_cast<std::uint8_t*>(first.colour_table), bytes + 16 + 20);
  EXPECT_EQ(first.pixels, bytes + 16 + 20 + 32 + 12);
  // The first TIM is 76 bytes long, its 8 x 3 pixels taking 12 of them. The second therefore
  // starts at 16 + 76 = 92, and its pixels at 92 + 20 + 512 + 12 = 636.
  EXPECT_EQ(second.pixels, bytes + 16 + (20 + 32 + 12 + 12) + 20 + 512 + 12);
  EXPECT_EQ(TextureStore.TimPlacement[5].transparent, 0);  // cleared: no colour 0
  EXPECT_EQ(TextureStore.TimPalettes[5][20], 1234);  // entries past its colours kept
  // No format is set in this test, so the expected 565 layout is the one the fixture's cleared
  // globals give.
  EXPECT_EQ(TextureStore.TimPalettes[5][15], TimColourToDisplay(Ramp(16)[15], PIXEL_FORMAT_565));
}

// The numbers run on across all the adders: the single TIM is 0, the bank 1 and 2, the stadium 3,
// and the same bank once more 4 and 5.
TEST_F(TimAdders, SingleTimsAndRegisteredBanksGetTheNextNumbers) {
  Bytes single = Tim(8, 2, 2, Ramp(256));
  Bytes bank = MadImage({Tim(4, 4, 1, Ramp(16)), Tim(4, 4, 1, Ramp(16))});
  Bytes stadium = NamedMadImage({{"A", Tim(4, 4, 1, Ramp(16))}});
  AddSingleTim(single.data(), single.size(), "ONE.TIM");
  EXPECT_EQ(RegisterTimBank(bank.data(), bank.size(), "BANK.MAD"), 1);
  EXPECT_EQ(RegisterStadiumTimBank(stadium.data(), stadium.size(), "STAD.MAD"), 3);
  // Registering a bank again is not detected as a repeat; it takes a second pending slot and new
  // TIM numbers.
  EXPECT_EQ(RegisterTimBank(bank.data(), bank.size(), "BANK.MAD"), 4);
  EXPECT_EQ(TimLists.TimCount, 6);
  EXPECT_EQ(TimLists.PendingTimBankCount, 2);
  EXPECT_EQ(TimLists.PendingTimBanks[0], bank.data());
  EXPECT_EQ(TimLists.StadiumTimBankCount, 1);
  EXPECT_EQ(TimLists.StadiumTimBanks[0], stadium.data());
}

TEST_F(TimAdders, TheRegistriesHoldSixtyFourBanks) {
  Bytes bank = MadImage({Tim(4, 4, 1, Ramp(16))});
  Bytes stadium = NamedMadImage({{"A", Tim(4, 4, 1, Ramp(16))}});
  // Both registries are filled side by side to show that they count separately. The loop adds 128
  // TIMs, far below the list's 512, so the refusals that follow come from the registries.
  for (int i = 0; i < kTimBankRegistrySize; ++i) {
    RegisterTimBank(bank.data(), bank.size(), "BANK.MAD");
    RegisterStadiumTimBank(stadium.data(), stadium.size(), "STAD.MAD");
  }
  EXPECT_EQ(TimLists.PendingTimBankCount, 64);
  EXPECT_EXIT(RegisterTimBank(bank.data(), bank.size(), "BANK.MAD"),
              ::testing::ExitedWithCode(1), "");
  // The child process wrote this file in the test's temporary folder, which is how the parent can
  // read it.
  EXPECT_NE(DebugLog().find("BANK.MAD"), std::string::npos) << DebugLog();
  EXPECT_EXIT(RegisterStadiumTimBank(stadium.data(), stadium.size(), "STAD.MAD"),
              ::testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("STAD.MAD"), std::string::npos) << DebugLog();
}

TEST_F(TimAdders, ABankPastTheListsEndIsRefusedWhole) {
  Bytes two = MadImage({Tim(4, 4, 1, Ramp(16)), Tim(4, 4, 1, Ramp(16))});
  Bytes three = MadImage({Tim(4, 4, 1, Ramp(16)), Tim(4, 4, 1, Ramp(16)), Tim(4, 4, 1, Ramp(16))});
  Bytes single = Tim(4, 4, 1, Ramp(16));
  const std::string report = "\nSYSTEM ERROR:\n_____________\n\nType   : TIMPRO\n"
                             "Code   : \nERROR: Too many tims\n\n";
  // Set by hand to leave room for exactly two: 510 + 2 reaches the limit of 512 and passes, 510 +
  // 3 does not.
  TimLists.TimCount = 510;
  // The test comes before anything: not even the first two of three fit.
  EXPECT_EXIT(AddTimBank(three.data(), three.size(), "THREE.MAD"), ::testing::ExitedWithCode(1),
              "");
  EXPECT_EQ(DebugLog(), report);
  EXPECT_EXIT(AddStadiumTims(three.data(), three.size(), "THREE.MAD"),
              ::testing::ExitedWithCode(1), "");
  // Runs in the parent, so this time the list really fills up and leaves no room for the single
  // TIM below.
  AddTimBank(two.data(), two.size(), "TWO.MAD");
  EXPECT_EQ(TimLists.TimCount, 512);
  // Removes the earlier reports, so that the exact comparison below sees only the one from
  // AddSingleTim.
  std::remove((dir_ / "debug.txt").c_str());
  EXPECT_EXIT(AddSingleTim(single.data(), single.size(), "ONE.TIM"), ::testing::ExitedWithCode(1),
              "");
  EXPECT_EQ(DebugLog(), report);
}

TEST_F(TimAdders, StadiumNamesFillTheAdvertAndSideGlassSlots) {
  RenderGlobals.PixelFormat = PIXEL_FORMAT_555;
  const Bytes t = Tim(4, 4, 1, Ramp(16));
  // With three TIMs already listed, these get the numbers 3 to 9 in order, from "pitch" at 3 to
  // the unterminated name at 9.
  Bytes bank = NamedMadImage({{"pitch", t},
                              {"advert01", t},      // lower case
                              {"SIDEGLSS", t},
                              {"xyADVERT02", t},    // after other letters
                              {"ADVERT01b", t},     // a second 01 keeps the first
                              {"glass-sideglss", t},  // a second SIDEGLSS replaces
                              {"ABCDEFGHADVERT04", t}});  // all 16 bytes, no terminator
  TimLists.TimCount = 3;
  TimLists.AdvertTims[2] = 99;  // emptied before the names are read
  AddStadiumTims(bank.data(), bank.size(), "STADIUM.MAD");
  EXPECT_EQ(TimLists.TimCount, 10);
  EXPECT_EQ(TimLists.AdvertTims[0], 4);
  EXPECT_EQ(TimLists.AdvertTims[1], 6);
  // No name holds ADVERT03, so the slot is left at -1 and not at the planted 99.
  EXPECT_EQ(TimLists.AdvertTims[2], -1);
  EXPECT_EQ(TimLists.AdvertTims[3], 9);
  EXPECT_EQ(TimLists.SideGlassTim, 8);
  // Upper-cased in the bank's own directory.
  MadNamedEntry entry;
  // Reads the second directory record, the one written as "advert01". That name is short enough to
  // keep its terminator, so it can be read as a string.
  std::memcpy(&entry, bank.data() + sizeof entry, sizeof entry);
  EXPECT_EQ(std::string(entry.name), "ADVERT01");
  // The stadium's own colours are converted in place, the palette copy too.
  const std::uint16_t converted = TimColourToDisplay(Ramp(16)[5], PIXEL_FORMAT_555);
  // Makes sure that the conversion alters this colour; otherwise the two checks below would pass
  // without any conversion.
  EXPECT_NE(converted, Ramp(16)[5]);
  EXPECT_EQ(TimLists.TimList[3].colour_table[5], converted);
  EXPECT_EQ(TextureStore.TimPalettes[3][5], converted);
}

// A TIM the adders cannot read soundly stops the game with a report that
// names the bank and the TIM.
TEST_F(TimAdders, UnsoundTimsAreRefusedNamingTheBank) {
  struct Case {
    const char* what;
    // Damages one finished TIM image in place, before it is put into a bank.
    void (*spoil)(Bytes& tim);
    const char* text;
  };
  // The offsets follow the TIM layout: flags at 4, colour count at 16, table height at 18, and the
  // image height at 20 + 32 + 10 = 62. The undamaged 8 x 2 image has 8 pixel bytes, so a height of
  // 9 would need 36. Cutting to 30 bytes keeps the 20-byte header but not the 64 bytes that the
  // colours and image header need.
  const Case cases[] = {
      {"colour-table height 2", [](Bytes& b) { b[18] = 2; }, "colour table height not 1"},
      {"32 colours", [](Bytes& b) { b[16] = 32; }, "colour count not 16 or 256"},
      {"pixel mode 2", [](Bytes& b) { b[4] = (b[4] & ~7) | 2; }, "pixel mode not 0 or 1"},
      {"pixel mode 3 (15-bit direct)", [](Bytes& b) { b[4] = (b[4] & ~7) | 3; },
       "pixel mode not 0 or 1"},
      {"one pixel byte short", [](Bytes& b) { b.pop_back(); }, "pixels past its section"},
      {"taller than its pixels", [](Bytes& b) { b[20 + 32 + 10] = 9; }, "pixels past its section"},
      {"colours cut off", [](Bytes& b) { b.resize(30); }, "colours past its section"},
      {"header cut off", [](Bytes& b) { b.resize(12); }, "header past its section"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for every case, since the damage stays in the image.
    Bytes bad = Tim(4, 8, 2, Ramp(16));
    c.spoil(bad);
    // A good TIM goes first, so the report has to say TIM 1, which shows that the number is the
    // position in the bank.
    Bytes bank = MadImage({Tim(4, 4, 1, Ramp(16)), bad});
    EXPECT_EXIT(AddTimBank(bank.data(), bank.size(), "GAMEDATA\\BAD.MAD"),
                ::testing::ExitedWithCode(1), "");
    EXPECT_NE(DebugLog().find(std::string("GAMEDATA\\BAD.MAD: TIM 1: ") + c.text),
              std::string::npos)
        << DebugLog();
    Bytes named = NamedMadImage({{"A", Tim(4, 4, 1, Ramp(16))}, {"B", bad}});
    EXPECT_EXIT(AddStadiumTims(named.data(), named.size(), "STADIUM.MAD"),
                ::testing::ExitedWithCode(1), "");
    EXPECT_NE(DebugLog().find(std::string("STADIUM.MAD: TIM 1: ") + c.text), std::string::npos);
    EXPECT_EXIT(AddSingleTim(bad.data(), bad.size(), "ONE.TIM"), ::testing::ExitedWithCode(1),
                "");
    // A bare TIM has no directory position, so it is reported as number 0.
    EXPECT_NE(DebugLog().find(std::string("ONE.TIM: TIM 0: ") + c.text), std::string::npos);
  }
}

TEST_F(TimAdders, ABankWhoseDirectoryLeavesTheBankIsRefused) {
  Bytes bank = MadImage({Tim(4, 4, 1, Ramp(16)), Tim(4, 4, 1, Ramp(16))});
  MadEntry second;
  // Directory records are 8 bytes here, so the second starts at byte 8.
  std::memcpy(&second, bank.data() + 8, sizeof second);
  // The second TIM is the last in the bank, so a single extra byte is enough to reach past its
  // end.
  second.size += 1;
  std::memcpy(bank.data() + 8, &second, sizeof second);
  EXPECT_EXIT(AddTimBank(bank.data(), bank.size(), "LONG.MAD"), ::testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("LONG.MAD: TIM 1: section past the bank"), std::string::npos);
  // A first offset that makes the directory longer than the bank.
  Bytes directory = bank;
  // Read as a directory length, this means 1000 records, or 8000 bytes, far more than the bank
  // has.
  const std::uint32_t huge = 8 * 1000;
  std::memcpy(directory.data(), &huge, sizeof huge);
  EXPECT_EXIT(AddTimBank(directory.data(), directory.size(), "DIR.MAD"),
              ::testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("DIR.MAD: directory past the bank"), std::string::npos);
  // A null bank is refused before its directory is read.
  EXPECT_EXIT(AddTimBank(nullptr, 0, "GAMEDATA\\TEAMS\\BACKS.MAD"), ::testing::ExitedWithCode(1),
              "");
  EXPECT_NE(DebugLog().find("BACKS.MAD: not a TIM bank"), std::string::npos);
}

// Provides four packed TIMs numbered 0 to 3. TIMs 0 and 1 have equal sizes but different texels,
// palettes and colour tables, so each part of a copy can be seen separately.
class CopyTimTest : public TimAdders {
 protected:
  CopyTimTest() {
    BindRecordingRenderer();
    RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
    std::vector<std::uint8_t> a(16 * 8), b(16 * 8);
    for (std::size_t i = 0; i < a.size(); ++i) {
      // The first image uses 1 to 15 and the second runs from 200 down to 73, so no texel agrees
      // by chance and none is 0 like an empty page. The palettes hold no colour 0, so the adder
      // leaves these values as they are.
      a[i] = static_cast<std::uint8_t>(i % 15 + 1);
      b[i] = static_cast<std::uint8_t>(200 - i);
    }
    std::vector<std::uint16_t> other = Ramp(256);
    // Gives the second palette one entry that differs from the first.
    other[1] = 0x1111;
    // Two 16 x 8 TIMs, one 8 x 8, and one 256 x 256 that takes page 0.
    bank_ = MadImage({Tim(8, 16, 8, Ramp(256), a), Tim(8, 16, 8, other, b),
                      Tim(8, 8, 8, Ramp(256)), Tim(8, 256, 256, Ramp(256))});
    // Added without registering, because the packing frees registered banks with std::free and
    // this memory belongs to a vector.
    AddTimBank(bank_.data(), bank_.size(), "KITS.MAD");
    // Gives the TIMs the page positions that CopyTim demands of both its arguments.
    PackTexturePages(TimLists.TimList, TimLists.TimCount);
    // A mark in the source's colour table, set after the packing so that the packing cannot
    // overwrite it.
    TextureStore.ClutTables[1].channels[9][2] = 77;
    // Drops whatever was recorded during the set-up, so that the tests count only the calls from
    // CopyTim.
    RecordingRenderer.calls.clear();
  }
  // The base fixture's Reset does not touch Renderer, so the recording slots are taken out here.
  ~CopyTimTest() override { Renderer = kUnboundRendererSlots; }
  // A member rather than a local, because the list's entries point into it for the whole test.
  Bytes bank_;
};

TEST_F(CopyTimTest, ATimOfTheSameSizeIsCopiedAndItsPageReloaded) {
  const TimPlacementRecord& to = TextureStore.TimPlacement[0];
  const TimPlacementRecord& from = TextureStore.TimPlacement[1];
  // The two must lie at different positions, or the texel checks could pass without a copy.
  ASSERT_TRUE(from.x != to.x || from.y != to.y);
  CopyTim(0, 1);
  EXPECT_EQ(TextureStore.TimPalettes[0][1], TimColourToDisplay(0x1111, PIXEL_FORMAT_565));
  EXPECT_EQ(TextureStore.ClutTables[0].channels[9][2], 77);
  for (int v = 0; v < 8; ++v) {
    // The source's texel at (u, v) was 200 less its running number; at u 2, v 1 that is 200 - 18 =
    // 182.
    for (int u = 0; u < 16; ++u)
      ASSERT_EQ(texture_test::TexelAt(0, u, v), 200 - (v * 16 + u)) << u << "," << v;
  }
  // The texel right of the copy is untouched.
  EXPECT_EQ(TexturePage(to.page)[to.y * kTexturePageSide + to.x + 16], 0);
  ASSERT_EQ(RecordingRenderer.calls.size(), 1u);
  EXPECT_STREQ(RecordingRenderer.calls[0].slot, "hwfpReloadTexturePage");
  EXPECT_EQ(RecordingRenderer.calls[0].words, std::vector<std::int32_t>{to.page});
  // The 256 x 256 TIM fills page 0, so the small ones lie on page 1 and the reload is seen to
  // carry a page number other than 0.
  EXPECT_EQ(to.page, 1);
}

TEST_F(CopyTimTest, UnequalSizesAndTimsOutsideTheListAreRefused) {
  EXPECT_EXIT(CopyTim(0, 2), ::testing::ExitedWithCode(1), "");
  // The report names the source first and then the destination, the reverse of the argument order.
  EXPECT_NE(DebugLog().find("CopyTim: TIM 2 (8 x 8) over TIM 0 (16 x 8)"), std::string::npos)
      << DebugLog();
  // The list holds 0 to 3, so 4 is the first number past its end; -1 below tries the other side,
  // this time as the destination.
  EXPECT_EXIT(CopyTim(0, 4), ::testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("TIM 4 is not in the list"), std::string::npos);
  EXPECT_EXIT(CopyTim(-1, 0), ::testing::ExitedWithCode(1), "");
}

}  // namespace
