// The program's start-up and shutdown.
#include <cstdlib>

#include "frontend/game_main.h"
#include "host/com/com.h"
#include "net/dplay_session.h"
#include "platform/cpu.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/startup_trace.h"
#include "platform/streams.h"
#include "platform/surfaces.h"
#include "platform/window.h"

using startup_trace::Note;

namespace {

// Builds a red ramp, so entry 200 is (200, 0, 0), then overwrites entries 0 and 1 with black and
// white. PC_NOCOLLAPSE asks the system to give each entry its own slot instead of matching it to
// an existing colour.
void FillDefaultPalette() {
  for (int i = 0; i < 256; ++i)
    ExWindow.ExPalette[i] = PaletteEntry{static_cast<std::uint8_t>(i), 0, 0, PC_NOCOLLAPSE};
  ExWindow.ExPalette[0] = PaletteEntry{0, 0, 0, PC_NOCOLLAPSE};
  ExWindow.ExPalette[1] = PaletteEntry{255, 255, 255, PC_NOCOLLAPSE};
}

}  // namespace

win32::ATOM ExRegisterWindowClass() {
  win32::WNDCLASSA wc;
  wc.style = win32::CS_VREDRAW | win32::CS_HREDRAW | win32::CS_DBLCLKS;
  wc.lpfnWndProc = ExWindowProc;
  wc.hInstance = ExWindow.instance;
  wc.hIcon = win32::LoadIconA(ExWindow.instance, "ICON_1");
  wc.hCursor = win32::LoadCursorA(nullptr, win32::IDC_ARROW);
  wc.hbrBackground = win32::GetStockObject(win32::BLACK_BRUSH);
  // The title doubles as the class name, and the FindWindowA and CreateWindowExA calls rely on
  // both being the same string.
  wc.lpszClassName = kProductTitle;
  return win32::RegisterClassA(&wc);
}

int WinMain(win32::HINSTANCE instance, win32::HINSTANCE, const char* command_line, int) {
  Note("FindWindowA");
  // A running copy is recognised by its window, and this one leaves before it has set anything up,
  // so no shutdown is needed.
  if (win32::FindWindowA(kProductTitle, kProductTitle)) return 0;
  FillDefaultPalette();
  ExWindow.instance = instance;
  Note("RegisterClassA");
  if (!ExRegisterWindowClass()) return 0;
  Note("ExDetectCpu");
  ExDetectCpu();
  Note("ExInitialiseStreams");
  ExInitialiseStreams();
  Note("ExMakeCodeWritable");
  ExMakeCodeWritable();
  ExWindow.command_line = command_line ? command_line : "";
  Note("ExCreateStartWindow");
  ExCreateStartWindow();
  Note("CoInitialize");
  if (com::CoInitialize(nullptr) != com::S_OK) ExReportWindowsError();
  Note("ExGetMovieInterface");
  ExGetMovieInterface();
  Note("ExEnumerateDisplayDevices");
  ExEnumerateDisplayDevices();
  Note("ExEnumerateSoundDevices");
  ExEnumerateSoundDevices();
  Note("ExClearControllers");
  ExClearControllers();
  ExDisplay.selected_device = ExDisplay.ExDisplayDevices;
  // The first device's modes pointer is the default, null without a device. It is set before
  // GamePreInitialise, which therefore runs with a default in place.
  ExDisplay.start_mode = ExDisplay.selected_device ? ExDisplay.selected_device->modes : nullptr;
  Note("GamePreInitialise");
  GamePreInitialise();
  // Kept so that the second ExSetStartVideoMode starts from the same choice, whatever the first
  // one had to fall back to.
  std::int32_t full_screen = ExDisplay.ExFullScreen;
  Note("ExDestroyStartWindow");
  ExDestroyStartWindow();
  Note("ExSetStartVideoMode");
  if (ExSetStartVideoMode() != 0) {
    // The flag starts at 1, so this retry happens only if it was cleared earlier. A second
    // failure, or a first one with the flag already set, is fatal.
    if (ExWindow.ExSystemMemoryBackBuffer == 0) {
      ExWindow.ExSystemMemoryBackBuffer = 1;
      Note("ExSetStartVideoMode");
      if (ExSetStartVideoMode() != 0)
        ExFatalError("WinMain: Direct draw failure", "Unable to set any video mode");
    } else {
      ExFatalError("WinMain: Direct draw failure", "Unable to set any video mode");
    }
  }
  Note("ExInitialiseInput");
  if (ExInitialiseInput() != 0) ExShutdownAndFail();
  Note("ExEnumerateJoysticks");
  if (ExEnumerateJoysticks() != 0) ExShutdownAndFail();
  // With input ready, the mode is set once more from the saved choice; this time a failure has no
  // retry.
  ExDisplay.ExFullScreen = full_screen;
  Note("ExSetStartVideoMode");
  if (ExSetStartVideoMode() != 0)
    ExFatalError("WinMain: Direct draw failure", "Unable to return to initial mode!");
  // Until here activation hooks and display-change requests were held back; from now on the window
  // procedure reports them to the game.
  ExWindow.ExModeChangeActive = 0;
  Note("GameMain");
  GameMain();
  ExShutdown();
  return 0;
}

// Runs at the normal end, from an unplanned window destruction and from the failure exits, so it
// can start before start-up has finished. Streams stop before the sound they play through,
// surfaces go before the display objects, and COM closes after the interfaces are released. The
// log closes last so that earlier steps can still write to it.
void ExShutdown() {
  Note("ExReleaseMovieInterface");
  ExReleaseMovieInterface();
  Note("ExFlushKeys");
  ExFlushKeys();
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
  DPlayRelease();
  Note("ExShutdownInput");
  ExShutdownInput();
  Note("ExReleaseSurfaces");
  ExReleaseSurfaces();
  Note("ExReleaseObjects");
  ExReleaseObjects();
  Note("ExFreeDisplayDevices");
  ExFreeDisplayDevices();
  Note("CoUninitialize");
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

std::int32_t ExSetStartVideoMode() {
  DisplayMode* mode = ExDisplay.start_mode;
  if (ExDisplay.ExFullScreen) {
    if (ExSetFullScreenMode(mode) == 0) return 0;
    return ExSetWindowedMode(mode);
  }
  if (ExSetWindowedMode(mode) == 0) return 0;
  if (ExSetFullScreenMode(mode) == 0) return 0;
  // The windowed mode is tried again after full screen has failed, so the code returned is the
  // windowed attempt's and not the full-screen one's.
  return ExSetWindowedMode(mode);
}

void ExCreateStartWindow() {
  // The negative position keeps this temporary window off the primary screen while start-up runs.
  ExWindow.ExWindowHandle =
      win32::CreateWindowExA(0, kProductTitle, kProductTitle, win32::WS_OVERLAPPEDWINDOW, -1000,
                             -1000, -100, -100, nullptr, nullptr, ExWindow.instance, nullptr);
  win32::ShowWindow(ExWindow.ExWindowHandle, win32::SW_SHOWDEFAULT);
}

void ExDestroyStartWindow() {
  // The flag must be set first: DestroyWindow sends WM_DESTROY before it returns, and OnDestroy
  // would otherwise end the program.
  ExWindow.planned_destroy = true;
  win32::DestroyWindow(ExWindow.ExWindowHandle);
}

std::int32_t ExMakeCodeWritable() {
  // Our drawing routines keep their per-primitive parameters in plain
  // structures, so no code needs to change at run time.
  return 1;
}

void ExResetWindowState() {
  // Handles are forgotten, not released, so a live window or movie library has to be let go
  // beforehand. ExModeChangeActive and ExRecreateWindow go back to 1, so the next windowed
  // placement creates a window.
  ExWindow = ExWindowBlock{};
  ExMovie = ExMovieBlock{};
}
