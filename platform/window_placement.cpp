// The game window on the desktop: made for a mode, placed on the work area,
// kept inside it, and gliding to a new size.
#include "platform/display.h"
#include "platform/window.h"

namespace {

constexpr win32::DWORD kWindowedStyle =
    win32::WS_CAPTION | win32::WS_SYSMENU | win32::WS_THICKFRAME | win32::WS_MINIMIZEBOX;

// The frame is measured for WS_OVERLAPPEDWINDOW while the window is created with kWindowedStyle.
// The two differ only by the maximise box, which does not change the frame's thickness.
win32::RECT Outer(const win32::RECT& client) {
  win32::RECT rect = client;
  win32::AdjustWindowRectEx(&rect, win32::WS_OVERLAPPEDWINDOW, 0, win32::WS_EX_TOPMOST);
  return rect;
}

// Pumping after every placement lets the window repaint between glide steps. The pump does not
// return while the program is inactive, so a glide can pause here.
void PlaceAt(const win32::RECT& r) {
  win32::SetWindowPos(ExWindow.ExWindowHandle, win32::HWND_NOTOPMOST, r.left, r.top,
                      r.right - r.left, r.bottom - r.top, win32::SWP_SHOWWINDOW);
  ExPumpMessages();
}

}  // namespace

void ExCreateGameWindow(const win32::RECT& rect, std::int32_t full_screen) {
  ExWindow.ExWindowHandle = win32::CreateWindowExA(
      0, kProductTitle, kProductTitle, full_screen ? win32::WS_POPUP : kWindowedStyle, rect.left,
      rect.top, rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, ExWindow.instance,
      nullptr);
  win32::ShowWindow(ExWindow.ExWindowHandle, win32::SW_SHOWDEFAULT);
  win32::UpdateWindow(ExWindow.ExWindowHandle);
  ExWindow.ExRecreateWindow = 0;
}

// Shifts the rectangle without resizing it, right and bottom edges first, so left and top win when
// it is too large. With an area 0..800, 700..1340 moves to 160..800; 100..1100 goes to -200..800,
// then to 0..1000, and the result is 0.
std::int32_t ExClampRectToArea(win32::RECT* rect, const win32::RECT& area) {
  auto shift_x = [rect](win32::LONG dx) {
    rect->left += dx;
    rect->right += dx;
  };
  auto shift_y = [rect](win32::LONG dy) {
    rect->top += dy;
    rect->bottom += dy;
  };
  if (rect->right > area.right) shift_x(area.right - rect->right);
  if (rect->left < area.left) shift_x(area.left - rect->left);
  if (rect->bottom > area.bottom) shift_y(area.bottom - rect->bottom);
  if (rect->top < area.top) shift_y(area.top - rect->top);
  return rect->left >= area.left && rect->right <= area.right && rect->top >= area.top &&
         rect->bottom <= area.bottom;
}

std::int32_t ExPlaceWindow(DisplayMode* mode) {
  win32::RECT work;
  if (!win32::SystemParametersInfoA(win32::SPI_GETWORKAREA, 0, &work, 0)) return ddraw::E_FAIL;
  // Both sides must be strictly smaller than the screen: a 640x480 mode on a 640x480 screen is
  // refused.
  if (!(mode->width < win32::GetSystemMetrics(win32::SM_CXSCREEN) &&
        mode->height < win32::GetSystemMetrics(win32::SM_CYSCREEN)))
    return ddraw::E_FAIL;

  const std::int32_t w = mode->width, h = mode->height;
  win32::RECT r;
  if (ExDisplay.ExCentreWindowNext) {
    r.left = (work.right >> 1) - (w >> 1);
    r.top = (work.bottom >> 1) - (h >> 1);
    ExDisplay.ExCentreWindowNext = 0;
  } else {
    const win32::RECT& old = ExDisplay.window_rect;
    // The right and bottom borders are stored as negative numbers, so adding all four terms gives
    // twice the client area's centre. An outer 96..744 with borders 4 and -4 gives 420, and an
    // 800-wide mode then starts at 20.
    std::int32_t cx = (old.left + old.right + ExDisplay.border_x + ExDisplay.border_right) >> 1;
    std::int32_t cy = (old.top + old.bottom + ExDisplay.border_y + ExDisplay.border_bottom) >> 1;
    r.left = cx - (w >> 1);
    r.top = cy - (h >> 1);
  }
  r.right = r.left + w;
  r.bottom = r.top + h;

  win32::RECT window = Outer(r);
  ExClampRectToArea(&window, work);
  ExDisplay.window_rect = window;

  // These borders are still those of the previous call; the new ones are stored only after the
  // outer rectangle has been measured again.
  r.left = window.left + ExDisplay.border_x;
  r.top = window.top + ExDisplay.border_y;
  r.right = r.left + w;
  r.bottom = r.top + h;
  ExClampRectToArea(&r, work);
  window = Outer(r);
  ExDisplay.window_rect = window;

  ExDisplay.border_x = r.left - window.left;
  ExDisplay.border_y = r.top - window.top;
  ExDisplay.border_right = r.right - window.right;
  ExDisplay.border_bottom = r.bottom - window.bottom;
  ExDisplay.client_rect = r;

  // In full screen with a window already made, neither branch runs: the rectangles are updated but
  // the window is not moved.
  if (ExWindow.ExRecreateWindow) {
    ExCreateGameWindow(window, 0);
  } else if (!ExDisplay.ExFullScreen) {
    win32::RECT present;
    win32::GetWindowRect(ExWindow.ExWindowHandle, &present);
    // The glide divides by eight whatever the number of steps, then lands
    // exactly on the target.
    for (std::int32_t i = 0; i < ExDisplay.ExWindowGlideSteps; ++i) {
      // Dividing before multiplying truncates: a distance of 84 gives steps of 10, so step 7
      // stands at 70 and the final placement covers the other 14. Step 0 is the present position.
      win32::RECT step{present.left + (window.left - present.left) / 8 * i,
                       present.top + (window.top - present.top) / 8 * i,
                       present.right + (window.right - present.right) / 8 * i,
                       present.bottom + (window.bottom - present.bottom) / 8 * i};
      PlaceAt(step);
    }
    PlaceAt(window);
  }
  // The rectangle is read back because the system may adjust what was asked for. WM_GETMINMAXINFO
  // uses the recorded copy as the window's fixed size.
  win32::GetWindowRect(ExWindow.ExWindowHandle, &ExDisplay.window_rect);
  ExDisplay.recorded_window_rect = ExDisplay.window_rect;
  return 0;
}
