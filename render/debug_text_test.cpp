/*
 * Checks the debug text by drawing into frames held in memory and reading the pixels back. The
 * fixture picks a foreground and a background that differ from each other and from the frames'
 * fill of 0x22, so a pixel shows whether it was lit, cleared or left alone. Building a DebugFrame
 * points RenderGlobals at it, so drawing lands in the frame built or bound last. Expected results
 * are spelled out by cell or pixel, or drawn a second way and compared whole.
 */
#include "render/debug_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/debug_text_test_support.h"
#include "render/render_globals.h"

namespace {

using debug_text_test::DebugFrame;

class DebugTextTest : public testing::Test {
 protected:
  // Transparent and DebugTextOff are not named here, so they take their defaults of 1 and 0; a
  // test that wants opaque cells clears Transparent itself.
  void SetUp() override { DebugText = {.Foreground = 0xF81F, .Background = 0x0001}; }
  void TearDown() override { DebugText = {}; }
};

TEST_F(DebugTextTest, AGlyphsBitsAreItsRowsFromTheLeft) {
  DebugFrame<std::uint16_t> frame(32, 16);
  DebugText.Transparent = 0;
  DrawDebugChar16(4, 2, '1');
  const char* want[] = {"....", ".#..", "##..", ".#..", ".#..", "###.", "....", "...."};
  for (int row = 0; row < 8; ++row) EXPECT_EQ(frame.CellRow(4, 2, row), want[row]) << row;
  // Opaque drawing writes the whole cell, 4 x 8 = 32 pixels.
  EXPECT_EQ(frame.Changed(), 32);
}

TEST_F(DebugTextTest, TransparentBackgroundLeavesClearBitsAlone) {
  DebugFrame<std::uint16_t> frame(32, 16);
  DrawDebugChar16(0, 0, 'T');
  const char* want[] = {"    ", "### ", " #  ", " #  ", " #  ", " #  ", "    ", "    "};
  for (int row = 0; row < 8; ++row) EXPECT_EQ(frame.CellRow(0, 0, row), want[row]) << row;
}

TEST_F(DebugTextTest, StringsAreUpperCasedAndFourPixelsApart) {
  DebugFrame<std::uint16_t> lower(40, 12), upper(40, 12), direct(40, 12);
  // All three frames exist by now and the last one built holds the globals, so each is bound again
  // before its own drawing.
  lower.Bind();
  DrawDebugString(3, 2, "fps");
  upper.Bind();
  DrawDebugString(3, 2, "FPS");
  EXPECT_EQ(lower.pixels(), upper.pixels());
  EXPECT_GT(upper.Changed(), 0);
  // The lower-case glyphs are others, so the string really was turned.
  direct.Bind();
  DrawDebugChar16(3, 2, 'f');
  DrawDebugChar16(7, 2, 'p');
  DrawDebugChar16(11, 2, 's');
  EXPECT_NE(direct.pixels(), upper.pixels());
}

TEST_F(DebugTextTest, CharactersOutsideTheLimitsOrTheFontDrawNothing) {
  // On this frame x must stay below 24 - 8 = 16 and y + 7 below 16, so 15 and 8 are the last
  // positions that draw.
  constexpr int kW = 24, kH = 16;
  const struct {
    int x, y, code;
    bool drawn;
  } cases[] = {
      {0, 0, 'A', true},       {-1, 0, 'A', false},     {0, -1, 'A', false},
      {kW - 9, 0, 'A', true},  {kW - 8, 0, 'A', false}, {0, kH - 8, 'A', true},
      {0, kH - 7, 'A', false}, {4, 4, 31, false},       {4, 4, 128, false},
      {4, 4, 255, false},      {4, 4, 127, true},       {4, 4, -5, false},
  };
  for (const auto& c : cases) {
    DebugFrame<std::uint16_t> wide(kW, kH);
    DrawDebugChar16(c.x, c.y, c.code);
    EXPECT_EQ(wide.Changed() > 0, c.drawn) << c.x << "," << c.y << " code " << c.code;
    DebugFrame<std::uint8_t> narrow(kW, kH);
    DrawDebugChar8(c.x, c.y, c.code);
    EXPECT_EQ(narrow.Changed() > 0, c.drawn) << c.x << "," << c.y << " code " << c.code << " 8-bit";
  }
}

TEST_F(DebugTextTest, BytesAboveAsciiAreSkippedAndTheNextCharacterKeepsItsPlace) {
  DebugFrame<std::uint16_t> frame(32, 12), reference(32, 12);
  frame.Bind();
  // The literal is in two pieces because A would otherwise be read as another hex digit of the
  // escape.
  DrawDebugString(0, 0,
                  "\xE9"
                  "A");
  reference.Bind();
  DrawDebugChar16(4, 0, 'A');
  EXPECT_EQ(frame.pixels(), reference.pixels());
}

TEST_F(DebugTextTest, EightBitModesDrawPaletteIndexes) {
  DebugFrame<std::uint8_t> frame(32, 12);
  DebugText.Foreground = 0xFF;
  DebugText.Transparent = 0;
  DebugText.Background = 0x00;
  DrawDebugString(0, 0, "i");
  // The upper-case I: its top bar on row 1.
  EXPECT_EQ(frame.At(0, 1), 0xFF);
  EXPECT_EQ(frame.At(2, 1), 0xFF);
  EXPECT_EQ(frame.At(3, 1), 0x00);
  // Column 4 belongs to the next cell, so it keeps the fill.
  EXPECT_EQ(frame.At(4, 1), 0x22);
}

TEST_F(DebugTextTest, NothingWhileDebugTextIsOffOrTheFrameIsNotLocked) {
  {
    DebugFrame<std::uint16_t> frame(32, 12);
    DebugText.DebugTextOff = 1;
    DrawDebugString(0, 0, "ABC");
    DrawDebugNumber(0, 0, 7);
    EXPECT_EQ(frame.Changed(), 0);
  }
  DebugText.DebugTextOff = 0;
  // Nothing is compared after this: the calls pass by returning without touching a row.
  RenderGlobals.FrameRows.clear();  // no locked buffer: no rows to write
  DrawDebugString(0, 0, "ABC");
  DrawDebugString(0, 0, nullptr);
}

// The pixels a string draws at (x, y) of a fresh w x h frame.
std::vector<std::uint16_t> Drawn(int w, int h, int x, int y, const char* text) {
  DebugFrame<std::uint16_t> frame(w, h);
  DrawDebugString(x, y, text);
  // Returned by value, so the pixels are copied before the frame is destroyed.
  return frame.pixels();
}

TEST_F(DebugTextTest, NumbersAreFormattedWithTheirSpaces) {
  std::vector<std::uint16_t> got;
  {
    DebugFrame<std::uint16_t> frame(64, 12);
    DrawDebugNumber(0, 0, -12);
    got = frame.pixels();
  }
  EXPECT_EQ(got, Drawn(64, 12, 0, 0, " -12 "));
  {
    DebugFrame<std::uint16_t> frame(64, 12);
    DrawDebugFloat(0, 0, 7.125f);
    got = frame.pixels();
  }
  EXPECT_EQ(got, Drawn(64, 12, 0, 0, "   7.12 "));
  // Far more digits (43 characters) than any fixed text holds: cut after
  // 31, not overrun.
  DebugFrame<std::uint16_t> frame(200, 12);
  DebugText.Transparent = 0;
  DrawDebugFloat(0, 0, -3.0e38f);
  // All 43 characters would fit across the frame (43 x 4 = 172 pixels), so the cut can only come
  // from the text buffer.
  for (int x = 0; x < 200; ++x) EXPECT_EQ(frame.At(x, 0) != 0x22, x < 31 * 4) << x;
}

}  // namespace
