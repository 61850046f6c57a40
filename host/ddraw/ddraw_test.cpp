#include "host/ddraw/ddraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/backend/headless.h"
#include "host/testkit/testkit.h"

namespace {

using namespace ddraw;

class DdrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::headless::KeepLastFrame(true);  // the tests read back what was shown
    win32::testing::Reset();
    ddraw::testing::Reset();
    win32::WNDCLASSA wc;
    wc.lpfnWndProc = win32::DefWindowProcA;
    wc.lpszClassName = "T";
    win32::RegisterClassA(&wc);
    window = win32::CreateWindowExA(0, "T", "T", win32::WS_OVERLAPPEDWINDOW, 10, 10, 200, 200,
                                    nullptr, nullptr, nullptr, nullptr);
    win32::ShowWindow(window, win32::SW_SHOWNORMAL);
    ASSERT_EQ(DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
  }
  // Runs even when SetUp stopped at its ASSERT, which is why dd is tested for null. The display
  // object has to go before the count is taken, and a test that forgets to release a surface,
  // palette or clipper fails here.
  void TearDown() override {
    if (dd) dd->Release();
    EXPECT_EQ(ddraw::testing::LiveObjects(), 0);
  }
  win32::HWND window = nullptr;
  DirectDraw* dd = nullptr;
};

TEST_F(DdrawTest, TheScreenModeNeedsExclusiveAccessAndAListedMode) {
  EXPECT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DDERR_NOEXCLUSIVEMODE);
  // 0x53 is FULLSCREEN 0x01, ALLOWREBOOT 0x02, EXCLUSIVE 0x10 and ALLOWMODEX 0x40 together. The
  // same mode call is refused before this line for want of exclusive access; after it, only an
  // unlisted size such as 641x480 is turned down.
  ASSERT_EQ(dd->SetCooperativeLevel(window, 0x53), DD_OK);
  EXPECT_EQ(dd->SetDisplayMode(641, 480, 16, 0, 0), DDERR_INVALIDMODE);
  ASSERT_EQ(dd->SetDisplayMode(800, 600, 8, 0, 0), DD_OK);
  EXPECT_EQ(win32::GetSystemMetrics(win32::SM_CXSCREEN), 800);
  win32::RECT r;
  win32::GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, 800);  // the owner covers the screen
  ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
  // Dropping to the normal level is enough to bring back the desktop's size; no RestoreDisplayMode
  // call is made.
  EXPECT_EQ(win32::GetSystemMetrics(win32::SM_CXSCREEN), 1024);
  EXPECT_FALSE(ddraw::testing::Exclusive());
}

TEST_F(DdrawTest, AFlipChainShowsTheBackBufferWithPaddedRows) {
  ASSERT_EQ(dd->SetCooperativeLevel(window, 0x53), DD_OK);
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
  DDSURFACEDESC desc;
  // No width or height is flagged: the primary takes its size and depth from the mode just set.
  desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  desc.dwBackBufferCount = 1;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  Surface* primary = nullptr;
  ASSERT_EQ(dd->CreateSurface(&desc, &primary, nullptr), DD_OK);
  DDSCAPS caps{DDSCAPS_BACKBUFFER};
  Surface* back = nullptr;
  ASSERT_EQ(primary->GetAttachedSurface(&caps, &back), DD_OK);
  DDSURFACEDESC locked;
  ASSERT_EQ(back->Lock(nullptr, &locked, 0, nullptr), DD_OK);
  // 640 pixels of 2 bytes make 1280, and the pitch must be larger, so code that steps through rows
  // by width instead of lPitch would go wrong here.
  EXPECT_GT(locked.lPitch, 640 * 2);
  // The refused second lock is given the same record, and the row address below is still worked
  // out from it, so a failing Lock must leave lPitch and lpSurface as they were.
  EXPECT_EQ(back->Lock(nullptr, &locked, 0, nullptr), DDERR_SURFACEBUSY);
  auto* row = static_cast<std::uint8_t*>(locked.lpSurface) + 5 * locked.lPitch;
  row[0] = 0x00;
  row[1] = 0xF8;  // red, 5:6:5
  ASSERT_EQ(back->Unlock(nullptr), DD_OK);
  EXPECT_EQ(back->Unlock(nullptr), DDERR_NOTLOCKED);
  ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
  // The bytes 00 F8 read low byte first as 0xF800, full red in 5:6:5, which widens to 0xFF0000.
  // The frame handed on has no row padding, so row 5 starts at 5 * 640 whatever the surface's
  // pitch.
  EXPECT_EQ(host::headless::LastFrame().pixels[5 * 640], 0xFF0000u);
  EXPECT_TRUE(host::headless::WindowFullScreen());
  ddraw::testing::LoseSurfaces();
  EXPECT_EQ(primary->Flip(nullptr, 0), DDERR_SURFACELOST);
  // Restoring the primary alone must make the whole chain usable, because the flip that follows
  // also needs the back buffer.
  EXPECT_EQ(primary->Restore(), DD_OK);
  EXPECT_EQ(primary->Flip(nullptr, 0), DD_OK);
  back->Release();
  primary->Release();
}

// A surface there is no memory for is not made: DDERR_OUTOFMEMORY, and a
// flip chain whose back buffer fails leaves no front buffer behind.
TEST_F(DdrawTest, ASurfaceWithoutMemoryIsOutOfMemory) {
  ASSERT_EQ(dd->SetCooperativeLevel(window, 0x53), DD_OK);
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
  DDSURFACEDESC chain;
  chain.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  chain.dwBackBufferCount = 1;
  chain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  DDSURFACEDESC plain;
  plain.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  plain.dwWidth = 640;
  plain.dwHeight = 480;
  plain.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  // Each 640x480 surface at 16 bits needs at least 614400 bytes, well above the 256 KB limit given
  // to the failing allocator. With one allocation spared the plain surface succeeds, while the
  // chain gets its first buffer and fails on the second.
  for (int spared : {0, 1}) {
    for (DDSURFACEDESC* desc : {&chain, &plain}) {
      // Starts as a non-null value so that the later check proves CreateSurface itself cleared the
      // pointer on failure.
      Surface* surface = reinterpret_cast<Surface*>(1);
      testkit::FailAllocations(256 * 1024, spared);
      HRESULT result = dd->CreateSurface(desc, &surface, nullptr);
      // Allocation is put back to normal before the checks, so that a failure message can be built
      // freely.
      testkit::StopFailingAllocations();
      if (desc == &plain && spared == 1) {
        EXPECT_EQ(result, DD_OK);
        if (surface) surface->Release();
        continue;
      }
      EXPECT_EQ(result, DDERR_OUTOFMEMORY) << spared;
      EXPECT_EQ(surface, nullptr);
    }
  }
  // With memory again the chain is made.
  Surface* primary = nullptr;
  ASSERT_EQ(dd->CreateSurface(&chain, &primary, nullptr), DD_OK);
  primary->Release();
}

TEST_F(DdrawTest, TheClipListIsTheWindowsVisibleClientArea) {
  Clipper* clipper = nullptr;
  ASSERT_EQ(dd->CreateClipper(0, &clipper, nullptr), DD_OK);
  clipper->SetHWnd(0, window);
  DWORD size = 0;
  // Asking with a null region only fetches the size: a 32-byte header plus one 16-byte rectangle,
  // 48 in all. That is why 40 is too small further down and the 64-byte buffer is enough.
  ASSERT_EQ(clipper->GetClipList(nullptr, nullptr, &size), DD_OK);
  EXPECT_EQ(size, kRegionHeaderSize + sizeof(win32::RECT));
  alignas(8) std::uint8_t memory[64] = {};
  auto* region = reinterpret_cast<RGNDATA*>(memory);
  DWORD small = 40;
  EXPECT_EQ(clipper->GetClipList(nullptr, region, &small), DDERR_REGIONTOOSMALL);
  ASSERT_EQ(clipper->GetClipList(nullptr, region, &size), DD_OK);
  EXPECT_EQ(region->rdh.nCount, 1u);
  win32::RECT client;
  win32::GetClientRect(window, &client);
  win32::POINT origin;
  win32::ClientToScreen(window, &origin);
  // The clip list is in screen coordinates, while the client rectangle starts at 0,0, so the
  // window's origin has to be added.
  EXPECT_EQ(region->Buffer[0].left, origin.x);
  EXPECT_EQ(region->Buffer[0].bottom, origin.y + client.bottom);
  clipper->Release();
}

}  // namespace

// Blits and colour fills against the plain copies they replace.
namespace {

using win32::RECT;

// Rectangles are half open, so two that only share an edge do not meet. For example {-5,-3,32,20}
// against a 40x30 surface gives {0,0,32,20}. `out` is written even when the answer is false and is
// then not a usable rectangle.
bool Meet(const RECT& a, const RECT& b, RECT& out) {
  out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

RECT Whole(const Surface& s) {
  return RECT{0, 0, static_cast<win32::LONG>(s.desc.dwWidth),
              static_cast<win32::LONG>(s.desc.dwHeight)};
}

// The blit as it was first written, pixel by pixel with a division for each,
// kept as the reference the faster one must match byte for byte. `target`
// holds the destination's bytes, `source` the source's (the same bytes for a
// surface blitted onto itself).
void ReferenceBlt(std::vector<std::uint8_t>& target, const Surface& d,
                  const std::vector<std::uint8_t>& source, const Surface& s, RECT dst, RECT src,
                  const std::vector<RECT>& clips) {
  const int dw = dst.right - dst.left, dh = dst.bottom - dst.top;
  const int sw = src.right - src.left, sh = src.bottom - src.top;
  const std::uint32_t bytes = (d.desc.ddpfPixelFormat.dwRGBBitCount + 7) / 8;
  for (const RECT& c : clips) {
    RECT part, inside;
    // An empty destination meets nothing and is skipped here, which also keeps a zero dw or dh
    // from reaching the divisions below.
    if (!Meet(dst, c, part) || !Meet(part, Whole(d), inside)) continue;
    for (int y = inside.top; y < inside.bottom; ++y) {
      // Source rows are counted from the uncut destination, so clipping never shifts the picture.
      // For dst {1,1,50,40} and src {3,2,20,13}, dh is 39 and sh is 11: row 5 gives 4 * 11 / 39 =
      // 1, so source row 3, and the last row, 39, gives 10, so row 12. The 64-bit product cannot
      // overflow before the division.
      int sy = src.top + static_cast<int>(static_cast<std::int64_t>(y - dst.top) * sh / dh);
      const std::uint8_t* srow = source.data() + static_cast<std::ptrdiff_t>(sy) * s.desc.lPitch;
      std::uint8_t* drow = target.data() + static_cast<std::ptrdiff_t>(y) * d.desc.lPitch;
      for (int x = inside.left; x < inside.right; ++x) {
        int sx = src.left + static_cast<int>(static_cast<std::int64_t>(x - dst.left) * sw / dw);
        std::memcpy(drow + static_cast<std::ptrdiff_t>(x) * bytes,
                    srow + static_cast<std::ptrdiff_t>(sx) * bytes, bytes);
      }
    }
  }
}

// Writes the colour low byte first and drops what does not fit the pixel: 0x12345678 becomes 78 at
// 8 bits, 78 56 at 16 and 78 56 34 at 24. Padding after each row is left alone.
void ReferenceFill(std::vector<std::uint8_t>& target, const Surface& d, RECT rect,
                   std::uint32_t colour) {
  RECT r;
  if (!Meet(rect, Whole(d), r)) return;
  const std::uint32_t bytes = (d.desc.ddpfPixelFormat.dwRGBBitCount + 7) / 8;
  for (int y = r.top; y < r.bottom; ++y) {
    std::uint8_t* p = target.data() + static_cast<std::ptrdiff_t>(y) * d.desc.lPitch +
                      static_cast<std::ptrdiff_t>(r.left) * bytes;
    for (int x = r.left; x < r.right; ++x)
      for (std::uint32_t b = 0; b < bytes; ++b) *p++ = static_cast<std::uint8_t>(colour >> (8 * b));
  }
}

// An absent rectangle is passed to Blt as null and means the whole surface. When onto_itself is
// set, the source size is not used.
struct BlitCase {
  const char* what;
  int source_width, source_height, target_width, target_height;
  std::optional<RECT> dst, src;
  std::vector<RECT> clips;  // through a clipper when there are any
  bool onto_itself = false;
};

// The overlapping clips copy some pixels twice, and their last rectangle starts at row 25, below
// the destination's end at 21, so it must add nothing. In the diagonal case onto itself, pixel
// (1,1) first receives (0,0), and (2,2) then reads that new value, so the order of copying shows
// in the result.
const BlitCase kBlits[] = {
    {"1:1 whole", 37, 23, 37, 23, {}, {}, {}},
    {"1:1 partly off the surface", 37, 23, 40, 30, RECT{-5, -3, 32, 20}, RECT{0, 0, 37, 23}, {}},
    {"1:1 from a source rectangle", 37, 23, 40, 30, RECT{10, 2, 30, 17}, RECT{5, 4, 25, 19}, {}},
    {"scaled up", 37, 23, 64, 48, RECT{1, 1, 50, 40}, RECT{3, 2, 20, 13}, {}},
    {"scaled up, whole", 13, 9, 64, 48, {}, {}, {}},
    {"scaled down", 61, 47, 40, 30, RECT{2, 3, 19, 15}, {}, {}},
    {"wider, shorter", 30, 30, 64, 48, RECT{-7, 5, 70, 12}, RECT{1, 1, 29, 29}, {}},
    {"1:1 clipped by overlapping rectangles", 37, 23, 40, 30, RECT{-3, -2, 34, 21}, {},
     {RECT{0, 0, 10, 10}, RECT{15, 5, 40, 12}, RECT{5, 5, 25, 20}, RECT{-9, 25, 90, 99}}},
    {"scaled, clipped", 37, 23, 64, 48, RECT{-3, -2, 60, 41}, RECT{2, 2, 30, 20},
     {RECT{0, 0, 10, 10}, RECT{15, 5, 64, 12}, RECT{5, 5, 25, 47}}},
    {"onto itself, 1:1 overlapping", 0, 0, 40, 30, RECT{1, 1, 31, 21}, RECT{0, 0, 30, 20}, {}, true},
    // Along a row the plain copy smears the first pixel it reads.
    {"onto itself, 1:1 along the rows", 0, 0, 40, 30, RECT{1, 0, 31, 20}, RECT{0, 0, 30, 20}, {},
     true},
    {"onto itself, scaled", 0, 0, 40, 30, RECT{0, 2, 39, 29}, RECT{3, 1, 23, 21}, {}, true},
};

class BlitTest : public DdrawTest {
 protected:
  // The pattern covers all of the surface's memory, row padding included, so a stray write past a
  // row's end shows up too. The seed depends only on size and depth, which makes a failure
  // repeatable. Bits 16 to 23 are used because the low bits of such a generator repeat quickly.
  // The fixture releases the surface, not the caller.
  Surface* Make(int width, int height, int bits) {
    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwFlags = bits == 8 ? DDPF_PALETTEINDEXED8 | DDPF_RGB : DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = static_cast<DWORD>(bits);
    Surface* s = nullptr;
    EXPECT_EQ(dd->CreateSurface(&desc, &s, nullptr), DD_OK);
    std::uint32_t seed = static_cast<std::uint32_t>(width * 131 + height * 7 + bits);
    for (std::uint8_t& b : s->memory) {
      seed = seed * 1103515245u + 12345u;
      b = static_cast<std::uint8_t>(seed >> 16);
    }
    made_.push_back(s);
    return s;
  }
  // Surfaces and clipper go first, because the base version releases the display object and then
  // expects no live objects. The base is called by hand since this override replaces it.
  void TearDown() override {
    for (Surface* s : made_) s->Release();
    if (clipper_) clipper_->Release();
    DdrawTest::TearDown();
  }
  Clipper* ClipperOf(const std::vector<RECT>& rects) {
    if (!clipper_) {
      EXPECT_EQ(dd->CreateClipper(0, &clipper_, nullptr), DD_OK);
    }
    ddraw::testing::SetClipRects(rects);
    return clipper_;
  }
  std::vector<Surface*> made_;
  Clipper* clipper_ = nullptr;
};

TEST_F(BlitTest, EveryBlitGivesTheBytesOfThePixelByPixelCopy) {
  for (int bits : {8, 16, 24, 32}) {
    for (const BlitCase& c : kBlits) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(bits) + " bits");
      Surface* target = Make(c.target_width, c.target_height, bits);
      Surface* source = c.onto_itself ? target : Make(c.source_width, c.source_height, bits);
      if (!c.clips.empty()) target->SetClipper(ClipperOf(c.clips));
      const RECT dst = c.dst.value_or(Whole(*target)), src = c.src.value_or(Whole(*source));
      // Both copies are taken before the real blit, which overwrites the target and, onto itself,
      // the source as well.
      std::vector<std::uint8_t> want = target->memory;
      const std::vector<std::uint8_t> from = source->memory;
      // Onto itself the copy reads what it has already written, as it did.
      ReferenceBlt(want, *target, c.onto_itself ? want : from, *source, dst, src,
                   c.clips.empty() ? std::vector<RECT>{Whole(*target)} : c.clips);
      ASSERT_EQ(target->Blt(c.dst ? &*c.dst : nullptr, source, c.src ? &*c.src : nullptr,
                            DDBLT_WAIT, nullptr),
                DD_OK);
      // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of bytes.
      EXPECT_TRUE(target->memory == want);
      // The target stays alive until TearDown, so the shared clipper is taken off it here.
      target->SetClipper(nullptr);
    }
  }
}

TEST_F(BlitTest, AColourFillGivesTheBytesOfThePixelByPixelFill) {
  // On the 33x21 target these are the whole surface, an overhang at top left cut to {0,0,11,9},
  // one at bottom right cut to {3,5,33,21}, and a single pixel.
  const std::optional<RECT> rects[] = {std::nullopt, RECT{-4, -2, 11, 9}, RECT{3, 5, 40, 30},
                                       RECT{7, 7, 8, 8}};
  for (int bits : {8, 16, 24, 32}) {
    for (const std::optional<RECT>& rect : rects) {
      SCOPED_TRACE(std::to_string(bits) + " bits");
      Surface* target = Make(33, 21, bits);
      std::vector<std::uint8_t> want = target->memory;
      ReferenceFill(want, *target, rect.value_or(Whole(*target)), 0x12345678u);
      DDBLTFX fx;
      fx.dwFillColor = 0x12345678u;
      ASSERT_EQ(target->Blt(rect ? &*rect : nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx),
                DD_OK);
      EXPECT_TRUE(target->memory == want);
    }
  }
}

// What a blit refuses it still refuses, and leaves the surface as it was.
TEST_F(BlitTest, ARefusedBlitChangesNothing) {
  Surface* target = Make(20, 20, 16);
  Surface* source = Make(10, 10, 16);
  Surface* other = Make(10, 10, 32);
  const std::vector<std::uint8_t> before = target->memory;
  // `outside` reaches column 11 of a source only 10 wide. A destination may hang over the edge and
  // is cut, but a source rectangle may not. `empty` has equal left and right.
  const RECT outside{5, 5, 11, 9}, empty{3, 3, 3, 9};
  EXPECT_EQ(target->Blt(nullptr, source, &outside, 0, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->Blt(&empty, source, nullptr, 0, nullptr), DDERR_INVALIDPARAMS);
  // A 32-bit source onto a 16-bit target is refused, as no conversion is done between depths.
  EXPECT_EQ(target->Blt(nullptr, other, nullptr, 0, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->Blt(nullptr, nullptr, nullptr, 0, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, nullptr), DDERR_INVALIDPARAMS);
  EXPECT_TRUE(target->memory == before);
}

}  // namespace
