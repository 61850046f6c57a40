// The mouse: the cursor and buttons as the window sees them, and the
// movement of the mouse device for mouse look.
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/window.h"

using namespace dinput;

std::int32_t ExReadMouse(MouseState* state) {
  win32::POINT cursor;
  win32::GetCursorPos(&cursor);
  if (!ExDisplay.ExFullScreen) {
    win32::POINT origin;
    win32::ClientToScreen(ExWindow.ExWindowHandle, &origin);
    // With the client area at 100, 50, a cursor at 150, 70 becomes 50, 20. Positions outside it
    // return before the state is written, so the caller's old values remain.
    cursor.x -= origin.x;
    cursor.y -= origin.y;
    if (cursor.x < 0 || cursor.x > ExDisplay.ExScreenWidth - 1 || cursor.y < 0 ||
        cursor.y > ExDisplay.ExScreenHeight - 1)
      return 0;
  }
  state->x = cursor.x;
  state->y = cursor.y;
  // The low byte carries 0x80 while the button is held and a toggle in bit 0, so test the top bit,
  // not the whole value.
  state->left = static_cast<std::uint8_t>(win32::GetKeyState(win32::VK_LBUTTON) & 0xFF);
  state->right = static_cast<std::uint8_t>(win32::GetKeyState(win32::VK_RBUTTON) & 0xFF);
  state->middle = static_cast<std::uint8_t>(win32::GetKeyState(win32::VK_MBUTTON) & 0xFF);
  return 1;
}

std::int32_t ExReadMouseDevice(DIMOUSESTATE* state) {
  if (!ExInput.mouse) return 0;
  return ExInput.mouse->GetDeviceState(sizeof(DIMOUSESTATE), state) == DI_OK ? 1 : 0;
}

// The result is 0 in every case; a failed acquisition only shows in later reads.
std::int32_t ExSetMouseAcquired(std::int32_t acquired) {
  if (!ExInput.mouse) return 0;
  if (acquired) ExInput.mouse->Acquire();
  else ExInput.mouse->Unacquire();
  return 0;
}
