// The benchmarks' display: the display stand-in with the software renderer
// open at 640x480x16 and the shading tables built, once per process.
#pragma once

#include "platform/display_stand_in_test_support.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "session/match_globals.h"

inline void OpenSoftwareDisplay() {
  static bool open = false;
  if (open) return;
  ResetDisplayStandIn();
  ListDisplayDevices();
  swSelect(0);
  Renderer.hwfpInitialise();
  Renderer.hwfpOpen(640, 480, 16);
  BuildShadingLookup();
  open = true;
}
