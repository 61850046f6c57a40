// The keyboard: its buffered presses feed the key ring, a held key repeats,
// and every poll refreshes the key state array.
#include "host/win32/win32.h"
#include "platform/input.h"
#include "platform/window.h"

using namespace dinput;

namespace {

bool RingFull(const KeyRing& ring) { return (ring.write + 1) % kKeyRingSize == ring.read; }

void RingAppend(std::uint8_t key) {
  KeyRing& ring = ExInput.ExKeyRing;
  if (RingFull(ring)) return;
  ring.keys[ring.write] = key;
  ring.write = (ring.write + 1) % kKeyRingSize;
}

}  // namespace

void ExPollKeyboard() {
  InputDevice* keyboard = ExInput.keyboard;
  if (!keyboard) return;
  DIDEVICEOBJECTDATA events[kKeyboardEvents];
  std::uint32_t count = kKeyboardEvents;
  if (Failed(keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), events, &count, 0))) return;

  for (std::uint32_t i = 0; i < count && i < kKeyboardEvents; ++i) {
    auto code = static_cast<std::uint8_t>(events[i].dwOfs & 0xFF);
    if (events[i].dwData == 0x80) {
      RingAppend(code);
      ExInput.held_key = code;
      ExInput.next_repeat_time = win32::GetTickCount() + kKeyRepeatDelay;
    } else if (code == ExInput.held_key) {
      ExInput.held_key = 0;
    }
  }

  if (ExInput.held_key) {
    // Repeats missed between two polls are entered together; a full ring
    // drops them while the time still moves on.
    std::uint32_t now = win32::GetTickCount();
    while (ExInput.next_repeat_time + kKeyRepeatInterval < now) {
      ExInput.next_repeat_time += kKeyRepeatInterval;
      RingAppend(static_cast<std::uint8_t>(ExInput.held_key));
    }
  }

  keyboard->GetDeviceState(sizeof ExInput.ExKeyState, ExInput.ExKeyState);
}

std::int32_t ExKeyWaiting() { return ExInput.ExKeyRing.read != ExInput.ExKeyRing.write ? 1 : 0; }

std::int32_t ExGetKey() {
  KeyRing& ring = ExInput.ExKeyRing;
  while (true) {
    while (ring.read == ring.write) {
      ExPumpMessages();
      // Let the clock move on while nothing is typed.
      if (ring.read == ring.write) win32::Sleep(1);
    }
    std::uint8_t key = ring.keys[ring.read];
    ring.read = (ring.read + 1) % kKeyRingSize;
    if (key) return key;
  }
}

void ExFlushKeys() { ExInput.ExKeyRing.write = ExInput.ExKeyRing.read; }

void ExClearHeldKey() { ExInput.held_key = 0; }
