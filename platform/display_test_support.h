// A fresh display for the display tests: the window system, the display
// stand-in and the layer's state back at their start, the window class
// registered, the start window made and the devices listed.
#pragma once

#include <gtest/gtest.h>

#include "host/backend/headless.h"
#include "host/ddraw/ddraw.h"
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/display_stand_in_test_support.h"
#include "platform/surfaces.h"
#include "platform/window.h"

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests read back what reached the screen.
    host::headless::KeepLastFrame(true);
    ASSERT_TRUE(ResetDisplayStandIn());
  }

  // The start-up's part: the start window, the device list, the first device.
  void ListDevices() { ListDisplayDevices(); }

  DisplayMode* Mode(int w, int h, int bpp) {
    DisplayMode* mode = nullptr;
    EXPECT_TRUE(ExFindMode(&mode, w, h, bpp)) << w << "x" << h << "x" << bpp;
    return mode;
  }

  void TearDown() override {
    ExReleaseSurfaces();
    ExReleaseObjects();
    ExFreeDisplayDevices();
  }
};
