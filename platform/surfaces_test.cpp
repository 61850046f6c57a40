/*
 * Checks the surface layer from its pixel routines up to whole frames, against a simulated
 * DirectDraw and window system that can be told to lose surfaces, stay busy or fail a chosen call.
 * The first two tests call the look-up builder and the converters directly and need no display.
 * The rest use a fixture: they choose a desktop format where it matters, list the devices, set a
 * mode, then draw through the lock and present calls and read the primary's memory back. Most
 * state is global, so the order of these steps counts, and a test that sets up several desktops
 * resets everything between them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/cpu.h"
#include "platform/display_test_support.h"

namespace {

// The expected values fit a component scaled as value * brightness / 256, rounded down, and then
// cut to the layout's bits. At brightness 255, 0x12 becomes 0x11, 0x34 becomes 0x33 and 0x56
// becomes 0x55; in 5-6-5 these shrink to 2, 12 and 10, which pack into 0x118A. It also explains
// why full white gives 0xFE and not 0xFF in the 24-bit layouts.
TEST(PaletteLookup, ValuesForTheFourLayouts) {
  // Entries are red, green, blue and flags, one byte each. Entry 0 stays zero and serves as the
  // black case.
  std::uint8_t palette[256][4] = {};
  const std::uint8_t white[4] = {255, 255, 255, 4};
  const std::uint8_t mixed[4] = {0x12, 0x34, 0x56, 4};
  std::memcpy(palette[1], white, 4);
  std::memcpy(palette[2], mixed, 4);
  struct Case {
    PaletteLayout layout;
    std::uint32_t brightness;
    std::uint32_t black, white, mixed;
  };
  const Case cases[] = {
      {PaletteLayout::Rgb565, 255, 0, 0xFFFF, 0x118A},
      {PaletteLayout::Rgb555, 255, 0, 0x7FFF, 0x08CA},
      {PaletteLayout::Rgb, 255, 0, 0xFEFEFE, 0x113355},
      {PaletteLayout::Bgr, 255, 0, 0xFEFEFE, 0x553311},
      {PaletteLayout::Rgb565, 128, 0, 0x7BEF, 0x08C5},
      {PaletteLayout::Rgb, 128, 0, 0x7F7F7F, 0x091A2B},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    BuildPaletteLookup(palette, c.brightness, c.layout);
    EXPECT_EQ(ExPaletteLookup.PaletteLookupTable[0], c.black);
    EXPECT_EQ(ExPaletteLookup.PaletteLookupTable[1], c.white);
    EXPECT_EQ(ExPaletteLookup.PaletteLookupTable[2], c.mixed);
  }
}

// Each converter against a plain per-pixel reference, at odd widths and
// every alignment of the destination; bytes around the rectangle stay.
TEST(Converters, MatchAPerPixelReferenceAtOddWidthsAndAlignments) {
  // The fixed seed makes a failure repeatable. The table gets full 32-bit random values, so a
  // converter that writes too many bytes of an entry leaves a visible trace.
  std::mt19937 random(3);
  for (auto& v : ExPaletteLookup.PaletteLookupTable) v = static_cast<std::uint32_t>(random());
  struct Kind {
    void (*convert)(const ConvertBlock&);
    int bytes;
  };
  const Kind kinds[] = {
      {ConvertRect8To8, 1}, {ConvertRect8To16, 2}, {ConvertRect8To24, 3}, {ConvertRect8To32, 4}};
  const int rows = 3;
  for (const Kind& k : kinds) {
    for (int width : {1, 3, 7, 9, 15, 17, 31, 33, 63, 101}) {
      // The buffers are aligned to 64 bytes, so the offset alone sets the alignment of the first
      // pixel.
      for (int offset = 0; offset < 36; ++offset) {
        SCOPED_TRACE(testing::Message()
                     << k.bytes << " bytes, width " << width << ", offset " << offset);
        const int source_pitch = width + 5;
        // The 5 spare source bytes and 40 spare destination bytes per row become the skips in the
        // block, which count from the end of one row to the start of the next and are not pitches.
        const int destination_pitch = width * k.bytes + 40;
        std::vector<std::uint8_t> source(static_cast<std::size_t>(source_pitch * rows));
        for (auto& b : source) b = static_cast<std::uint8_t>(random());
        alignas(64) static std::uint8_t got[8192], want[8192];
        std::memset(got, 0xA5, sizeof got);
        std::memset(want, 0xA5, sizeof want);
        ConvertBlock block{
            source.data(), got + offset,         rows,
            width,         source_pitch - width, destination_pitch - width * k.bytes};
        k.convert(block);
        for (int y = 0; y < rows; ++y)
          for (int x = 0; x < width; ++x) {
            std::uint8_t s = source[static_cast<std::size_t>(y * source_pitch + x)];
            // The 8-to-8 converter copies indices unchanged; the others go through the table and
            // keep the low bytes of the entry.
            std::uint32_t v = k.bytes == 1 ? s : ExPaletteLookup.PaletteLookupTable[s];
            std::memcpy(want + offset + y * destination_pitch + x * k.bytes, &v,
                        static_cast<std::size_t>(k.bytes));
          }
        // Comparing the whole buffers, both filled with 0xA5 beforehand, also catches writes
        // outside the rectangle.
        ASSERT_EQ(std::memcmp(got, want, sizeof got), 0);
      }
    }
  }
}

class SurfaceTest : public DisplayTest {
 protected:
  void SetUp() override { DisplayTest::SetUp(); }
  // Kept apart from SetUp so that a test can choose the desktop format before the devices are
  // listed.
  void Start() { ListDevices(); }

  // Points into the primary's memory without a lock, in desktop coordinates. The bit count is
  // rounded up to whole bytes, so 15 bits would count as 2.
  std::uint8_t* FrontAt(int x, int y) {
    ddraw::Surface* p = ExDisplay.ExPrimarySurface;
    return p->memory.data() + static_cast<std::ptrdiff_t>(y) * p->desc.lPitch +
           static_cast<std::ptrdiff_t>(x) * ((p->desc.ddpfPixelFormat.dwRGBBitCount + 7) / 8);
  }
};

// Columns of the range are rounded down to blocks of 16 pixels, which is 32 bytes at this depth:
// 17 to 100 fills pixels 16 up to 96, and 600 becomes 592. Rows include the last one, so rows 2 to
// 4 are three rows.
TEST_F(SurfaceTest, PresentByCopyFillsOnlyItsRange) {
  Start();
  ASSERT_EQ(ExSetFullScreenMode(Mode(640, 480, 16)), 0);
  ASSERT_TRUE(ExSurfaces.copy_presentation);
  struct Case {
    std::uint32_t cpu;
    std::int32_t first_row, last_row, x0, x1;
    int fill_from, fill_to;  // pixels filled in the rows of the range
  };
  const Case cases[] = {
      {0, 2, 4, 17, 100, 16, 96},       {CPU_MMX, 2, 4, 17, 100, 16, 96}, {0, 0, 0, -50, 33, 0, 32},
      {0, 1, 1, 600, -1, 592, 640},      // a negative end column counts as past the width
      {0, -1, -1, 0, 0x7FFFFFFF, 0, 0},  // the game's own call fills nothing
      // A range that is empty (backwards, or starting past the width) fills
      // nothing and copies no more than each row, down to the last one.
      {0, 0, 479, 600, 100, 0, 0},       {CPU_MMX, 0, 479, 1000, 100, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << ".." << c.x1);
    // The same ranges run with and without the MMX flag and must leave identical pixels.
    ExCpu.CpuFeatureFlags = CPU_BASE | c.cpu;
    ddraw::DDSURFACEDESC back;
    ASSERT_EQ(ExLockBackBuffer(&back), 1);
    for (std::uint32_t y = 0; y < back.dwHeight; ++y)
      for (std::uint32_t x = 0; x < back.dwWidth; ++x) {
        // The value is the pixel's running number cut to 16 bits, so a shifted row or column shows
        // up as a mismatch.
        auto v = static_cast<std::uint16_t>(y * 640 + x);
        std::memcpy(static_cast<std::uint8_t*>(back.lpSurface) + y * back.lPitch + x * 2, &v, 2);
      }
    ExUnlockBackBuffer();
    ASSERT_EQ(ExPresentByCopy(0xAABBCCDD, c.first_row, c.last_row, c.x0, c.x1), 1);
    ASSERT_EQ(ExLockBackBuffer(&back), 1);
    for (std::uint32_t y = 0; y < 480; ++y)
      for (std::uint32_t x = 0; x < 640; ++x) {
        auto original = static_cast<std::uint16_t>(y * 640 + x);
        std::uint16_t front, now;
        std::memcpy(&front, FrontAt(static_cast<int>(x), static_cast<int>(y)), 2);
        std::memcpy(&now, static_cast<std::uint8_t*>(back.lpSurface) + y * back.lPitch + x * 2, 2);
        // The front shows the original pixels even inside the range, so the rows must be copied
        // before the back buffer is filled.
        ASSERT_EQ(front, original) << x << "," << y;
        bool filled = static_cast<std::int32_t>(y) >= c.first_row &&
                      static_cast<std::int32_t>(y) <= c.last_row &&
                      static_cast<int>(x) >= c.fill_from && static_cast<int>(x) < c.fill_to;
        // The 32-bit fill covers two pixels, low half first: even columns get 0xCCDD and odd ones
        // 0xAABB.
        ASSERT_EQ(now, filled ? (x % 2 ? 0xAABB : 0xCCDD) : original) << x << "," << y;
      }
    ExUnlockBackBuffer();
  }
  // A positive count holds presentation, and the copy path has to respect it as well.
  ExSurfaces.suspended = 1;
  EXPECT_EQ(ExPresentByCopy(0, -1, -1, 0, 0x7FFFFFFF), 0);
}

TEST_F(SurfaceTest, AWindowedPaletteUpdateTouchesOnlyTheGameColours) {
  ddraw::testing::SetDesktopFormat(8, 0, 0, 0);
  Start();
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 8)), 0);
  EXPECT_EQ(ExSurfaces.ExPresentKind, PRESENT_BLIT);
  ASSERT_NE(ExDisplay.ExDirectDrawPalette, nullptr);
  ddraw::PALETTEENTRY marker[256];
  for (auto& e : marker) e = ddraw::PALETTEENTRY{0xEE, 0xEE, 0xEE, 0};
  // The marker goes straight into the DirectDraw palette, past the game's own copy, so entries the
  // update skips keep it.
  ExDisplay.ExDirectDrawPalette->SetEntries(0, 0, 256, marker);
  for (int i = 0; i < 256; ++i)
    ExWindow.ExPalette[i] = PaletteEntry{static_cast<std::uint8_t>(i), 1, 2, PC_NOCOLLAPSE};
  ExUpdatePalette(0);
  for (int i = 0; i < 256; ++i) {
    const ddraw::PALETTEENTRY& e = ExDisplay.ExDirectDrawPalette->entries[i];
    // Windows keeps the first and last ten entries for its own colours on an 8-bit desktop, so 0
    // to 9 and 246 to 255 must stay as they were.
    EXPECT_EQ(e.peRed, i < 10 || i > 245 ? 0xEE : i) << i;
  }
  EXPECT_FALSE(ExSurfaces.palette_update_running);
}

TEST_F(SurfaceTest, AFullScreenPaletteUpdateSetsAllEntriesAfterTheVerticalBlank) {
  Start();
  ASSERT_EQ(ExSetFullScreenMode(Mode(640, 480, 8)), 0);
  ASSERT_EQ(ExSurfaces.front_bpp, 8);
  // The ramp runs backwards, so entries 0 and 255 get new colours too and a skipped end would be
  // noticed.
  for (int i = 0; i < 256; ++i)
    ExWindow.ExPalette[i] = PaletteEntry{static_cast<std::uint8_t>(255 - i), 0, 0, PC_NOCOLLAPSE};
  int waits = ddraw::testing::VerticalBlankWaits();
  ExUpdatePalette(1);
  // A wait argument of 1 costs exactly one vertical blank for the whole palette, not one per
  // entry.
  EXPECT_EQ(ddraw::testing::VerticalBlankWaits(), waits + 1);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(ExDisplay.ExDirectDrawPalette->entries[i].peRed, 255 - i);
  // The frame shown carries the palette.
  ExClearBackBuffer(3);
  ExPresent();
  // Index 3 has red 255 - 3 = 252, which is 0xFC.
  EXPECT_EQ(host::headless::LastFrame().pixels[0], 0xFC0000u);
}

// An 8-bit game in a window on a deeper desktop: every visible pixel goes
// through the table built for the desktop's own layout.
TEST_F(SurfaceTest, AnEightBitWindowIsConvertedForTheDesktop) {
  struct Case {
    int bpp;
    std::uint32_t r, g, b;
    std::int32_t kind;
    bool table;
  };
  // The third case has red in the low bits of a 16-bit pixel. No table is built for that layout,
  // so the look-up stays zero and the picture comes out black, while the same swap at 32 bits is
  // supported.
  const Case cases[] = {
      {16, 0xF800, 0x07E0, 0x001F, PRESENT_CONVERT_16, true},
      {16, 0x7C00, 0x03E0, 0x001F, PRESENT_CONVERT_16, true},
      {16, 0x001F, 0x07E0, 0xF800, PRESENT_CONVERT_16, false},
      {24, 0xFF0000, 0xFF00, 0xFF, PRESENT_CONVERT_24, true},
      {32, 0xFF0000, 0xFF00, 0xFF, PRESENT_CONVERT_32, true},
      {32, 0xFF, 0xFF00, 0xFF0000, PRESENT_CONVERT_32, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bpp << " " << c.r);
    // Each case needs a fresh start. The window class is registered again after the resets, and
    // the desktop format is set before the devices are listed.
    display_testing::Reset();
    win32::testing::Reset();
    ExResetWindowState();
    ExRegisterWindowClass();
    ddraw::testing::SetDesktopFormat(c.bpp, c.r, c.g, c.b);
    Start();
    // The three components differ from index to index, so entries of the table can be told apart.
    for (int i = 0; i < 256; ++i)
      ExWindow.ExPalette[i] =
          PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>(i / 2), PC_NOCOLLAPSE};
    ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 8)), 0);
    EXPECT_EQ(ExSurfaces.ExPresentKind, c.kind);
    ddraw::DDSURFACEDESC back;
    ASSERT_EQ(ExLockBackBuffer(&back), 1);
    for (std::uint32_t y = 0; y < 480; ++y)
      for (std::uint32_t x = 0; x < 640; ++x)
        static_cast<std::uint8_t*>(back.lpSurface)[y * back.lPitch + x] =
            static_cast<std::uint8_t>(x + 3 * y);
    ExUnlockBackBuffer();
    ASSERT_EQ(ExPresent(), 1);
    const win32::RECT& client = ExDisplay.client_rect;
    int bytes = c.bpp / 8;
    // Samples the picture in steps of 7 and 5 instead of reading all of it; the client rectangle
    // gives its place on the desktop.
    for (int y = 0; y < 480; y += 7)
      for (int x = 0; x < 640; x += 5) {
        std::uint32_t got = 0;
        std::memcpy(&got, FrontAt(client.left + x, client.top + y),
                    static_cast<std::size_t>(bytes));
        std::uint32_t want = c.table ? ExPaletteLookup.PaletteLookupTable[(x + 3 * y) & 0xFF] : 0;
        // Table entries are 32 bits wide, but a pixel holds just its own bytes: at 16 bits the
        // mask is 0xFFFF.
        if (bytes < 4) want &= (1u << (8 * bytes)) - 1;
        ASSERT_EQ(got, want) << x << "," << y;
      }
    if (c.table) {
      // Without this check a table left at zero would match a black picture and pass.
      EXPECT_NE(ExPaletteLookup.PaletteLookupTable[7], 0u);
    }
    EXPECT_EQ(host::headless::LastFrame().width, 640);
    ExReleaseSurfaces();
    ExReleaseObjects();
    ExFreeDisplayDevices();
  }
}

TEST_F(SurfaceTest, AConversionDrawsOnlyTheVisibleRectangles) {
  ddraw::testing::SetDesktopFormat(32, 0xFF0000, 0xFF00, 0xFF);
  Start();
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 8)), 0);
  const win32::RECT c = ExDisplay.client_rect;
  // The background is painted after the mode is set, because creating the surfaces already
  // presents a cleared frame.
  ExFillSurface(ExDisplay.ExPrimarySurface, 0x11111111);
  // The rectangles are in desktop coordinates and exclude their right and bottom edges. The first
  // is 5 by 3 pixels, so (4, 2) is its last pixel and (5, 2) must keep the background.
  ddraw::testing::SetClipRects({win32::RECT{c.left, c.top, c.left + 5, c.top + 3},
                                win32::RECT{c.left + 100, c.top + 50, c.left + 133, c.top + 51}});
  ExClearBackBuffer(9);
  ASSERT_EQ(ExPresent(), 1);
  auto at = [&](int x, int y) {
    std::uint32_t v;
    std::memcpy(&v, FrontAt(c.left + x, c.top + y), 4);
    return v;
  };
  std::uint32_t nine = ExPaletteLookup.PaletteLookupTable[9];
  EXPECT_EQ(at(0, 0), nine);
  EXPECT_EQ(at(4, 2), nine);
  EXPECT_EQ(at(5, 2), 0x11111111u);
  EXPECT_EQ(at(100, 50), nine);
  EXPECT_EQ(at(132, 50), nine);
  EXPECT_EQ(at(133, 50), 0x11111111u);
  EXPECT_EQ(at(100, 51), 0x11111111u);
}

TEST_F(SurfaceTest, LostSurfacesAreRestoredAndTheFrameDropped) {
  Start();
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  std::uint32_t shown = host::headless::PresentedFrameCount();
  ddraw::testing::LoseSurfaces();
  // The call that finds the surfaces lost restores them and reports 1 although no frame is shown;
  // the next call shows one again.
  EXPECT_EQ(ExPresent(), 1);
  EXPECT_EQ(host::headless::PresentedFrameCount(), shown);
  EXPECT_EQ(ExDisplay.ExPrimarySurface->IsLost(), 0);
  EXPECT_EQ(ExDisplay.ExBackBuffer->IsLost(), 0);
  EXPECT_EQ(ExPresent(), 1);
  EXPECT_EQ(host::headless::PresentedFrameCount(), shown + 1);
}

TEST_F(SurfaceTest, WhileMinimisedNothingIsShown) {
  Start();
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  std::uint32_t shown = host::headless::PresentedFrameCount();
  // The minimised state arrives through the window procedure as a size message, the same way a
  // real window would learn of it.
  win32::SendMessageA(ExWindow.ExWindowHandle, win32::WM_SIZE, win32::SIZE_MINIMIZED, 0);
  EXPECT_EQ(ExPresent(), 0);
  EXPECT_EQ(host::headless::PresentedFrameCount(), shown);
  win32::SendMessageA(ExWindow.ExWindowHandle, win32::WM_SIZE, win32::SIZE_RESTORED, 0);
  EXPECT_EQ(ExPresent(), 1);
  EXPECT_EQ(host::headless::PresentedFrameCount(), shown + 1);
}

TEST_F(SurfaceTest, FlipsRetryWhileStillDrawingAndLocksGiveTheWindowArea) {
  Start();
  ASSERT_EQ(ExSetFullScreenMode(Mode(640, 480, 16)), 0);
  ExClearBackBuffer(0xF800);
  std::uint32_t shown = host::headless::PresentedFrameCount();
  // The next three attempts answer "still drawing"; the flip has to outlast them and still count
  // as one frame.
  ddraw::testing::StillDrawing(3);
  EXPECT_EQ(ExPresent(), 1);
  EXPECT_EQ(host::headless::PresentedFrameCount(), shown + 1);
  EXPECT_EQ(host::headless::LastFrame().pixels[1000], 0xFF0000u);

  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  ddraw::DDSURFACEDESC front;
  ASSERT_EQ(ExLockFrontBuffer(&front), 1);
  EXPECT_TRUE(ExSurfaces.front_locked);
  // The locked pointer must already be at the client area's top left pixel, not at the start of
  // the desktop.
  EXPECT_EQ(static_cast<std::uint8_t*>(front.lpSurface),
            FrontAt(ExDisplay.client_rect.left, ExDisplay.client_rect.top));
  EXPECT_EQ(ExUnlockFrontBuffer(), 1);
  EXPECT_FALSE(ExSurfaces.front_locked);
  // A lock that keeps failing reports 0.
  ddraw::testing::FailNext(ddraw::testing::Operation::Lock, 1);
  EXPECT_EQ(ExLockBackBuffer(&front), 0);
}

// Both locks are held at once, so a mixed-up flag would show: after the back buffer is unlocked,
// the front must still count as locked in both places that record it.
TEST_F(SurfaceTest, EachBufferUnlocksOnlyItselfAndWithoutSurfacesNothingUnlocks) {
  Start();
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  ddraw::DDSURFACEDESC front, back;
  ASSERT_EQ(ExLockFrontBuffer(&front), 1);
  ASSERT_EQ(ExLockBackBuffer(&back), 1);
  EXPECT_EQ(ExUnlockBackBuffer(), 1);
  EXPECT_FALSE(ExSurfaces.back_locked);
  EXPECT_EQ(ExSurfaces.back->locked, 0);
  EXPECT_TRUE(ExSurfaces.front_locked);
  EXPECT_EQ(ExSurfaces.primary->locked, 1);
  EXPECT_EQ(ExUnlockFrontBuffer(), 1);
  EXPECT_FALSE(ExSurfaces.front_locked);
  EXPECT_EQ(ExSurfaces.primary->locked, 0);
  ExReleaseSurfaces();
  EXPECT_EQ(ExUnlockBackBuffer(), 0);
  EXPECT_EQ(ExUnlockFrontBuffer(), 0);
}

TEST_F(SurfaceTest, CreatingSurfacesTwiceIsAnInternalError) {
  Start();
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  // The exit takes place in a child process, so the surfaces of the test itself remain for the
  // fixture to clean up.
  EXPECT_EXIT(ExCreateSurfaces(Mode(640, 480, 16)), ::testing::ExitedWithCode(1), "");
}

TEST_F(SurfaceTest, AFailedBackBufferReleasesWhatWasMade) {
  Start();
  ASSERT_EQ(ExSetWindowedMode(Mode(640, 480, 16)), 0);
  // The surfaces have to go first, or the next creation would stop as a fatal error. The live
  // count is taken after that, as the level a failed creation must return to.
  ExReleaseSurfaces();
  int live = ddraw::testing::LiveObjects();
  // The clipper is made after both surfaces, so its failure makes the clean-up undo all the
  // earlier steps.
  ddraw::testing::FailNext(ddraw::testing::Operation::CreateClipper, 1, ddraw::DDERR_OUTOFMEMORY);
  EXPECT_EQ(ExCreateSurfaces(Mode(640, 480, 16)), ddraw::DDERR_OUTOFMEMORY);
  EXPECT_FALSE(ExSurfaces.exist);
  EXPECT_EQ(ExSurfaces.primary, nullptr);
  EXPECT_EQ(ddraw::testing::LiveObjects(), live);
}

TEST_F(SurfaceTest, PresentImageCopiesRowByRowAtThePrimarysPitch) {
  Start();
  ASSERT_EQ(ExSetFullScreenMode(Mode(640, 480, 16)), 0);
  std::vector<std::uint16_t> image(64 * 8);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint16_t>(i + 1);
  ddraw::DDSURFACEDESC desc;
  desc.dwWidth = 64;
  desc.dwHeight = 8;
  desc.lPitch = 128;
  desc.ddpfPixelFormat.dwRGBBitCount = 16;
  desc.lpSurface = image.data();
  ExPresentImage(desc);
  for (int y = 0; y < 8; ++y) {
    std::uint16_t first;
    std::memcpy(&first, FrontAt(0, y), 2);
    // The image is 128 bytes per row and the primary's rows are longer, so row 3 starts with 3 *
    // 64 + 1 = 193 only if the two pitches are kept apart.
    EXPECT_EQ(first, y * 64 + 1) << y;
  }
}

TEST_F(SurfaceTest, FadesScaleThePaletteStepByStepAndLeaveItUnchanged) {
  Start();
  ASSERT_EQ(ExSetFullScreenMode(Mode(640, 480, 8)), 0);
  for (int i = 0; i < 256; ++i) ExWindow.ExPalette[i] = PaletteEntry{200, 100, 51, PC_NOCOLLAPSE};
  int waits = ddraw::testing::VerticalBlankWaits();
  ExFadePaletteOut(3);
  // Three steps cost four waits, since both the starting level and black are shown. The fade works
  // on scaled copies: the display palette ends at 0 while the game's palette keeps its 200.
  EXPECT_EQ(ddraw::testing::VerticalBlankWaits(), waits + 4);
  EXPECT_EQ(ExDisplay.ExDirectDrawPalette->entries[7].peRed, 0);
  EXPECT_EQ(ExWindow.ExPalette[7].red, 200);
  ExFadePaletteIn(0);  // no steps: one black step, then the palette itself
  EXPECT_EQ(ddraw::testing::VerticalBlankWaits(), waits + 5);
  EXPECT_EQ(ExDisplay.ExDirectDrawPalette->entries[7].peRed, 200);
  ExFadePaletteIn(-4);
  // A negative step count does nothing at all, so the number of waits stays the same.
  EXPECT_EQ(ddraw::testing::VerticalBlankWaits(), waits + 5);
}

TEST_F(SurfaceTest, UpdatingThePaletteWithoutAPresentKindIsFatal) {
  // No mode has been set, so the present kind is still PRESENT_NONE and the update ends the
  // program with exit code 1.
  EXPECT_EXIT(ExUpdatePalette(0), ::testing::ExitedWithCode(1), "");
}

}  // namespace
