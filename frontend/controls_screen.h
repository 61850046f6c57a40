// The controls screen's state: the slot shown and the capture of a new key
// or button for one of its controls.
#pragma once

#include <cstdint>

struct ControlsScreenBlock {
  std::int32_t ControlsSlot = 0;
  // 1 while the screen waits for the key or button of CaptureControl: the
  // icon bar shows its icons dimmed and does nothing else.
  std::int32_t ControlCaptureActive = 0;
  std::int32_t CaptureControl = 0xFFFF;  // 0xFFFF none
};
inline ControlsScreenBlock ControlsScreen;
