// The platform's part of the program's start and its shutdown.
#include <cstdlib>

#include "host/com/com.h"
#include "platform/cpu.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/platform_hooks.h"
#include "platform/sound.h"
#include "platform/startup_trace.h"
#include "platform/streams.h"
#include "platform/surfaces.h"
#include "platform/window.h"

using startup_trace::Note;

// Must run before ExCreateStartWindow, which names this class, and after ExWindow.instance is set.
// Returns 0 if the registration fails.
win32::ATOM ExRegisterWindowClass() {
  win32::WNDCLASSA wc;
  wc.style = win32::CS_VREDRAW | win32::CS_HREDRAW | win32::CS_DBLCLKS;
  wc.lpfnWndProc = ExWindowProc;
  wc.hInstance = ExWindow.instance;
  wc.hIcon = win32::LoadIconA(ExWindow.instance, "ICON_1");
  wc.hCursor = win32::LoadCursorA(nullptr, win32::IDC_ARROW);
  wc.hbrBackground = win32::GetStockObject(win32::BLACK_BRUSH);
  wc.lpszClassName = kProductTitle;
  return win32::RegisterClassA(&wc);
}

void ExShutdown() {
  Note("ExReleaseMovieInterface");
  ExReleaseMovieInterface();
  Note("ExFlushKeys");
  ExFlushKeys();
  // Only these two steps depend on the sound device being open; the streams and the device list
  // are released in either case.
  if (ExSound.ExDirectSound.open) {
    Note("ExStopAllStreams");
    ExStopAllStreams();
    Note("ExShutdownSound");
    ExShutdownSound();
  }
  Note("ExShutdownStreams");
  ExShutdownStreams();
  Note("ExFreeSoundDevices");
  ExFreeSoundDevices();
  Note("DPlayRelease");
  PlatformHooks.ReleaseNetworkSession();
  Note("ExShutdownInput");
  ExShutdownInput();
  Note("ExReleaseSurfaces");
  ExReleaseSurfaces();
  Note("ExReleaseObjects");
  ExReleaseObjects();
  Note("ExFreeDisplayDevices");
  ExFreeDisplayDevices();
  Note("CoUninitialize");
  // COM is closed after the releases above, as its interfaces must not be used once it is gone.
  com::CoUninitialize();
  Note("ExCloseDebugLog");
  ExCloseDebugLog();
}

void ExShutdownAndExit() {
  ExShutdown();
  win32::ExitProcess(0);
}

void ExShutdownAndFail() {
  ExShutdown();
  win32::ExitProcess(1);
}

// Tries both modes and returns 0 at the first that fails. Either way the last switch is to the
// window: a full-screen start makes two switches, a windowed one three.
std::int32_t ExSetStartVideoMode() {
  DisplayMode* mode = ExDisplay.start_mode;
  if (ExDisplay.ExFullScreen) {
    if (ExSetFullScreenMode(mode) == 0) return 0;
    return ExSetWindowedMode(mode);
  }
  if (ExSetWindowedMode(mode) == 0) return 0;
  if (ExSetFullScreenMode(mode) == 0) return 0;
  return ExSetWindowedMode(mode);
}

void ExCreateStartWindow() {
  ExWindow.ExWindowHandle =
      win32::CreateWindowExA(0, kProductTitle, kProductTitle, win32::WS_OVERLAPPEDWINDOW, -1000,
                             -1000, -100, -100, nullptr, nullptr, ExWindow.instance, nullptr);
  win32::ShowWindow(ExWindow.ExWindowHandle, win32::SW_SHOWDEFAULT);
}

void ExDestroyStartWindow() {
  // Set before the call because DestroyWindow sends its messages to the window procedure before it
  // returns; set afterwards, the flag would come too late for them.
  ExWindow.planned_destroy = true;
  win32::DestroyWindow(ExWindow.ExWindowHandle);
}

std::int32_t ExMakeCodeWritable() {
  // Our drawing routines keep their per-primitive parameters in plain
  // structures, so no code needs to change at run time.
  return 1;
}

// Puts the window and movie state back to their defaults without destroying a window, so the
// handle is lost unless ExDestroyStartWindow ran first. ExWindow.instance is cleared with it. Of
// the hooks, the focus pair and the network release are reset; the others keep what the program
// set.
void ExResetWindowState() {
  ExWindow = ExWindowBlock{};
  ExMovie = ExMovieBlock{};
  PlatformHooks.OnDeactivate = IgnoreWindowFocus;
  PlatformHooks.OnActivate = IgnoreWindowFocus;
  PlatformHooks.ReleaseNetworkSession = NoNetworkSession;
}
