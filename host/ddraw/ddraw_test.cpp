#include "host/ddraw/ddraw.h"

#include <gtest/gtest.h>

#include "host/backend/headless.h"
#include "host/testkit/testkit.h"

namespace {

using namespace ddraw;

class DdrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  void TearDown() override {
    if (dd) dd->Release();
    EXPECT_EQ(ddraw::testing::LiveObjects(), 0);
  }
  win32::HWND window = nullptr;
  DirectDraw* dd = nullptr;
};

TEST_F(DdrawTest, TheScreenModeNeedsExclusiveAccessAndAListedMode) {
  EXPECT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DDERR_NOEXCLUSIVEMODE);
  ASSERT_EQ(dd->SetCooperativeLevel(window, 0x53), DD_OK);
  EXPECT_EQ(dd->SetDisplayMode(641, 480, 16, 0, 0), DDERR_INVALIDMODE);
  ASSERT_EQ(dd->SetDisplayMode(800, 600, 8, 0, 0), DD_OK);
  EXPECT_EQ(win32::GetSystemMetrics(win32::SM_CXSCREEN), 800);
  win32::RECT r;
  win32::GetWindowRect(window, &r);
  EXPECT_EQ(r.right - r.left, 800);  // the owner covers the screen
  ASSERT_EQ(dd->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
  EXPECT_EQ(win32::GetSystemMetrics(win32::SM_CXSCREEN), 1024);
  EXPECT_FALSE(ddraw::testing::Exclusive());
}

TEST_F(DdrawTest, AFlipChainShowsTheBackBufferWithPaddedRows) {
  ASSERT_EQ(dd->SetCooperativeLevel(window, 0x53), DD_OK);
  ASSERT_EQ(dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
  DDSURFACEDESC desc;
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
  EXPECT_GT(locked.lPitch, 640 * 2);
  EXPECT_EQ(back->Lock(nullptr, &locked, 0, nullptr), DDERR_SURFACEBUSY);
  auto* row = static_cast<std::uint8_t*>(locked.lpSurface) + 5 * locked.lPitch;
  row[0] = 0x00;
  row[1] = 0xF8;  // red, 5:6:5
  ASSERT_EQ(back->Unlock(nullptr), DD_OK);
  EXPECT_EQ(back->Unlock(nullptr), DDERR_NOTLOCKED);
  ASSERT_EQ(primary->Flip(nullptr, 0), DD_OK);
  EXPECT_EQ(host::headless::LastFrame().pixels[5 * 640], 0xFF0000u);
  EXPECT_TRUE(host::headless::WindowFullScreen());
  ddraw::testing::LoseSurfaces();
  EXPECT_EQ(primary->Flip(nullptr, 0), DDERR_SURFACELOST);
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
  for (int spared : {0, 1}) {
    for (DDSURFACEDESC* desc : {&chain, &plain}) {
      Surface* surface = reinterpret_cast<Surface*>(1);
      testkit::FailAllocations(256 * 1024, spared);
      HRESULT result = dd->CreateSurface(desc, &surface, nullptr);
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
  EXPECT_EQ(region->Buffer[0].left, origin.x);
  EXPECT_EQ(region->Buffer[0].bottom, origin.y + client.bottom);
  clipper->Release();
}

}  // namespace
