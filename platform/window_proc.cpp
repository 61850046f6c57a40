// The window procedure and the message pump.
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/platform_hooks.h"
#include "platform/surfaces.h"
#include "platform/window.h"

using namespace win32;

namespace {

constexpr int kReturnKey = 0x1C;
constexpr int kLeftAlt = 0x38;
constexpr int kRightAlt = 0xB8;
constexpr WPARAM kQuitKeyCode = 0x73;  // virtual key F4 and the character 's'

// Puts the current mode back after the display changed while the program was inactive. Each kind
// of mode falls back to the other, but the full-screen branch does nothing while a mode change is
// under way.
void SetModeAgain() {
  DisplayMode* mode = ExDisplay.current_mode;
  if (ExDisplay.ExFullScreen) {
    if (!ExWindow.ExModeChangeActive && ExSetFullScreenMode(mode) != 0) ExSetWindowedMode(mode);
  } else if (ExSetWindowedMode(mode) != 0) {
    ExSetFullScreenMode(mode);
  }
}

// The state is stored first because ExPumpMessages waits on it. On activation the mode comes back
// before the surfaces are restored and the palette is set, so the activation hook runs last, on a
// display that has been put back.
LRESULT OnActivateApp(WPARAM active) {
  ExWindow.ExActivationState = static_cast<std::int32_t>(active);
  if (!active) {
    if (!ExWindow.ExModeChangeActive) PlatformHooks.OnDeactivate();
    return 0;
  }
  if (ExWindow.mode_reset_pending) SetModeAgain();
  ExWindow.mode_reset_pending = false;
  if (ExSurfaces.exist) {
    ExRestoreLostSurfaces();
    // Tested again because the surfaces may no longer exist after the attempt to restore them.
    if (ExSurfaces.exist) ExUpdatePalette(0);
  }
  if (!ExWindow.ExModeChangeActive) PlatformHooks.OnActivate();
  return 0;
}

// A planned destruction uses up its flag and leaves ExModeChangeActive at 1, which WinMain clears
// just before GameMain. Any other destruction shuts down and ends the process, so that path
// returns no value. Setting ExModeChangeActive first keeps the activation hooks quiet during
// shutdown.
LRESULT OnDestroy() {
  ExWindow.ExModeChangeActive = 1;
  if (ExWindow.planned_destroy) {
    ExWindow.planned_destroy = false;
    return 0;
  }
  ExShutdown();
  PostQuitMessage(0);
  ExitProcess(0);
}

}  // namespace

LRESULT ExWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      return OnDestroy();
    case WM_MOVE:
      // The next ExPlaceWindow starts from window_rect, so a full-screen move must not overwrite
      // the windowed position.
      if (!ExDisplay.ExFullScreen && window) {
        RECT client;
        POINT origin;
        GetClientRect(window, &client);
        ClientToScreen(window, &origin);
        ExDisplay.window_rect = RECT{origin.x + ExDisplay.border_x, origin.y + ExDisplay.border_y,
                                     origin.x + client.right + ExDisplay.border_x,
                                     origin.y + client.bottom + ExDisplay.border_y};
      }
      return 0;
    case WM_SIZE:
      if (wparam == SIZE_RESTORED) --ExSurfaces.suspended;
      else if (wparam == SIZE_MINIMIZED && ExSurfaces.exist) ++ExSurfaces.suspended;
      return 0;
    case WM_SETFOCUS:
      BringWindowToTop(ExWindow.ExWindowHandle);
      return 0;
    case WM_KILLFOCUS:
      // Once the focus is gone, the key's release goes to another window and would not be seen
      // here.
      ExClearHeldKey();
      return 0;
    case WM_PAINT:
      if (!ExWindow.mode_reset_pending && !ExDisplay.ExFullScreen && ExSurfaces.exist) ExPresent();
      // The default procedure validates the painted region. Without it WM_PAINT would keep coming
      // and the pump's inner loop would not run dry.
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_ACTIVATEAPP:
      return OnActivateApp(wparam);
    case WM_SETCURSOR:
      // The low word is the hit-test code: its lowest bit is set for HTCLIENT (1) and clear for
      // HTCAPTION (2), so the system's pointer stays visible over the title bar.
      if (ExWindow.ExCursorHidden && (ExDisplay.ExFullScreen || (LoWord(lparam) & 1))) {
        SetCursor(nullptr);
        return 0;
      }
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_GETMINMAXINFO:
      if (ExSurfaces.exist && lparam) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        const RECT& recorded = ExDisplay.recorded_window_rect;
        // Equal minimum and maximum sizes stop the user from resizing the window, although its
        // style has a sizing frame.
        POINT size{recorded.right - recorded.left, recorded.bottom - recorded.top};
        info->ptMinTrackSize = size;
        info->ptMaxTrackSize = size;
      }
      return 0;
    case WM_DISPLAYCHANGE:
      // Changes the program makes itself are ignored. While inactive, the mode is only marked for
      // resetting, and OnActivateApp does the work.
      if (!ExWindow.ExModeChangeActive) {
        ExWindow.ExWindowRequests |= WINDOW_REQUEST_DISPLAY_CHANGED;
        if (!ExWindow.ExActivationState) ExWindow.mode_reset_pending = true;
      }
      return 0;
    case WM_KEYDOWN:
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
      // Bit 29 is set while Alt is held. Returning 0 without the default procedure also keeps
      // Alt+F4 from being turned into SC_CLOSE.
      if (wparam == kQuitKeyCode && (lparam & (LPARAM{1} << 29)))
        ExWindow.ExWindowRequests |= WINDOW_REQUEST_QUIT;
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits of the command itself, so they are masked off: 0xF172
      // still matches SC_MONITORPOWER, 0xF170.
      if ((wparam & 0xFFF0) == SC_SCREENSAVE || (wparam & 0xFFF0) == SC_MONITORPOWER) return 0;
      // Closing only raises a request; destroying the window here would take OnDestroy's unplanned
      // path and end the program at once.
      if (wparam == SC_CLOSE) {
        ExWindow.ExWindowRequests |= WINDOW_REQUEST_QUIT;
        return 0;
      }
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_LBUTTONDOWN:
      ExDebugLogWrite("WM_LBUTTON received W(%d) L(%d)!\n", static_cast<int>(wparam),
                      static_cast<int>(lparam));
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_QUERYNEWPALETTE:
      return 1;
    case WM_PALETTECHANGED:
      // The running flag keeps a palette change caused by an update from starting another one
      // inside it.
      if (!ExWindow.mode_reset_pending && !ExSurfaces.palette_update_running) ExUpdatePalette(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wparam, lparam);
  }
}

void ExPumpMessages() {
  // A message handler can reach the pump again, for instance through PlaceAt; the inner call
  // returns at once and leaves the queue to the outer one.
  if (ExWindow.pump_running) return;
  ExWindow.pump_running = true;
  POINT cursor;
  GetCursorPos(&cursor);
  SetCursorPos(cursor.x, cursor.y);
  MSG msg;
  while (true) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      // GetMessageA returns 0 for WM_QUIT, which is thus removed from the queue without being
      // dispatched and does not end the loop.
      if (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    }
    // The pump returns only while the program is active; otherwise it sleeps until another message
    // arrives and drains the queue again.
    if (ExWindow.ExActivationState) break;
    WaitMessage();
  }
  ExPollKeyboard();
  const std::uint8_t* keys = ExInput.ExKeyState;
  // This reads the polled key state, not messages, so the request is raised again at every pump
  // while the keys are held.
  if ((keys[kReturnKey] & 0x80) && (keys[kLeftAlt] || keys[kRightAlt]))
    ExWindow.ExWindowRequests |= WINDOW_REQUEST_TOGGLE_SCREEN;
  ExWindow.pump_running = false;
}

void ExWait(std::uint32_t ms) {
  std::uint32_t start = GetTickCount();
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. The
  // wait can run longer than asked, since the pump blocks while the program is inactive.
  while (GetTickCount() - start < ms) {
    ExPumpMessages();
    Sleep(1);
  }
}

std::int32_t ExIsCursorInWindow(std::int32_t client_only) {
  POINT cursor;
  GetCursorPos(&cursor);
  RECT area;
  if (client_only) {
    GetClientRect(ExWindow.ExWindowHandle, &area);
    POINT origin;
    ClientToScreen(ExWindow.ExWindowHandle, &origin);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height to add to
    // the screen origin.
    area = RECT{origin.x, origin.y, origin.x + area.right, origin.y + area.bottom};
  } else {
    GetWindowRect(ExWindow.ExWindowHandle, &area);
  }
  return cursor.x >= area.left && cursor.x < area.right && cursor.y >= area.top &&
         cursor.y < area.bottom;
}

HWND* ExGetWindowHandlePointer() { return &ExWindow.ExWindowHandle; }

std::uint32_t ExTakePendingWord() {
  std::uint32_t word = ExWindow.pending_word;
  ExWindow.pending_word = 0;
  return word;
}

void ExClearSpareTable() {
  // Only the first word of each record is cleared; the other two keep their values.
  for (auto& record : ExWindow.spare_table) record.words[0] = 0;
  ExWindow.spare_count = 0;
}
