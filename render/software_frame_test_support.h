// The frame harness: the software renderer opened on the display stand-in
// at 640x480 with 5:6:5 or 5:5:5 pixels, drawing through the slots; a
// frame is checked by a 64-bit hash of its visible pixels, and a frame that
// differs is written as a TGA (into the folder VELTO3_TEST_FRAMES names,
// else the working folder) whose path the failure prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/backend/frame_convert.h"
#include "host/ddraw/ddraw.h"
#include "platform/display_test_support.h"
#include "render/ordering_table.h"
#include "render/polygon_shading.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/shading_tables.h"
#include "render/software_driver.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "session/match_globals.h"

class SoftwareFrameTest : public DisplayTest {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  // Binds and opens the software renderer; `pixel_format` 16 (5:6:5) or
  // 15 (5:5:5). The shading tables of the format are built.
  void OpenSoftware(std::int32_t pixel_format = PIXEL_FORMAT_565) {
    if (pixel_format == PIXEL_FORMAT_555)
      ddraw::testing::SetDesktopFormat(16, 0x7C00, 0x03E0, 0x001F);
    ListDevices();
    Renderer = kUnboundRendererSlots;
    RenderPath = RenderPathBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    RendererSelection = RendererSelectionBlock{};
    SoftwareDriver = SoftwareDriverBlock{};
    ClearOrderingTable(OrderingTable, kOrderingBuckets);
    OrderingTable.dropped = 0;
    ViewSetup = ViewSetupBlock{};
    Projection = ProjectionBlock{};
    ASSERT_EQ(swSelect(0), 1);
    ASSERT_NE(Renderer.hwfpInitialise(), 0);
    ASSERT_NE(Renderer.hwfpOpen(kWidth, kHeight, 16), 0);
    ASSERT_EQ(RenderGlobals.PixelFormat, pixel_format);
    BuildShadingLookup();
  }

  // Locks the back buffer and clears it to `colour` (a frame-buffer pixel).
  void BeginFrame(std::uint16_t colour = 0) {
    ASSERT_NE(Renderer.hwfpBufferLock(), 0);
    for (int row = 0; row < kHeight; ++row)
      for (int x = 0; x < kWidth; ++x) Pixel(x, row) = colour;
  }
  void EndFrame() { Renderer.hwfpBufferUnlock(); }

  // The pixel at column x of row `row` (counted from the top); the buffer
  // must be locked.
  std::uint16_t& Pixel(int x, int row) {
    return reinterpret_cast<std::uint16_t*>(RenderGlobals.FrameRows[static_cast<std::size_t>(row)])
        [x];
  }

  // FNV-1a over the visible pixels, row by row from the top.
  std::uint64_t FrameHash() {
    const bool locked = SoftwareDriver.locked != 0;
    if (!locked) Renderer.hwfpBufferLock();
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (int row = 0; row < kHeight; ++row) {
      const std::uint8_t* p = RenderGlobals.FrameRows[static_cast<std::size_t>(row)];
      for (int i = 0; i < kWidth * 2; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    }
    if (!locked) Renderer.hwfpBufferUnlock();
    return h;
  }

  // The frame as a TGA named after `name`; its path.
  std::string WriteFrame(const std::string& name) {
    const char* folder = std::getenv("VELTO3_TEST_FRAMES");
    std::filesystem::path dir = folder && *folder ? folder : std::filesystem::current_path();
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / (name + ".tga");
    const bool locked = SoftwareDriver.locked != 0;
    if (!locked) Renderer.hwfpBufferLock();
    host::FrameImage image;
    image.pixels = RenderGlobals.FrameRows[0];
    image.width = kWidth;
    image.height = kHeight;
    image.pitch = RenderGlobals.ScreenPitch;
    image.layout = RenderGlobals.PixelFormat == PIXEL_FORMAT_565 ? host::PixelLayout::Rgb565
                                                                 : host::PixelLayout::Rgb555;
    host::RgbFrame rgb;
    const bool ok = host::ConvertFrame(image, rgb) && host::WriteTga(path.string(), rgb);
    if (!locked) Renderer.hwfpBufferUnlock();
    return ok ? path.string() : std::string("(could not be written)");
  }

  // Compares the frame with its checked-in hash.
  void ExpectFrame(const std::string& name, std::uint64_t expected) {
    const std::uint64_t got = FrameHash();
    if (got == expected) return;
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(got));
    ADD_FAILURE() << "frame " << name << " differs: hash " << hex << ", written to "
                  << WriteFrame(name);
  }

  void TearDown() override {
    if (SoftwareDriver.locked) Renderer.hwfpBufferUnlock();
    DisplayTest::TearDown();
  }
};

// The name of a pixel format for test names.
inline const char* PixelFormatName(std::int32_t format) {
  return format == PIXEL_FORMAT_565 ? "565" : "555";
}
