// The program's start: the one place that sees every part of the game, so
// it sets the hooks through which the lower layers reach the upper ones,
// then starts the platform and hands over to the game.
#include "program/winmain.h"

#include "frontend/game_main.h"
#include "host/com/com.h"
#include "platform/cpu.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/startup_trace.h"
#include "platform/streams.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "program/game_hooks.h"

using startup_trace::Note;

namespace {

// Entry i gets the colour (i, 0, 0), so entry 200 is a red of 200. The two fixed colours must come
// after the loop, which would otherwise leave entry 1 at (1, 0, 0) instead of white.
void FillDefaultPalette() {
  for (int i = 0; i < 256; ++i)
    ExWindow.ExPalette[i] = PaletteEntry{static_cast<std::uint8_t>(i), 0, 0, PC_NOCOLLAPSE};
  ExWindow.ExPalette[0] = PaletteEntry{0, 0, 0, PC_NOCOLLAPSE};
  ExWindow.ExPalette[1] = PaletteEntry{255, 255, 255, PC_NOCOLLAPSE};
}

}  // namespace

int WinMain(win32::HINSTANCE instance, win32::HINSTANCE, const char* command_line, int) {
  InstallGameHooks();
  Note("FindWindowA");
  // This comes before the window class, COM and the devices are set up, so leaving here has none
  // of them to undo.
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
  // S_FALSE, COM's answer when it is already initialised on this thread, is not S_OK and so is
  // reported as an error too.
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
  // With no display device found, the start mode is null as well.
  ExDisplay.start_mode = ExDisplay.selected_device ? ExDisplay.selected_device->modes : nullptr;
  Note("GamePreInitialise");
  GamePreInitialise();
  // Read after GamePreInitialise, so a change made there counts, and put back before the second
  // mode set-up, whatever the steps between did to it.
  std::int32_t full_screen = ExDisplay.ExFullScreen;
  Note("ExDestroyStartWindow");
  ExDestroyStartWindow();
  Note("ExSetStartVideoMode");
  if (ExSetStartVideoMode() != 0) {
    // The one retry needs the flag to be 0 at first; with it already 1 there is nothing else to
    // try. The flag stays 1 afterwards, so the second set-up below runs with it too.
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
  ExDisplay.ExFullScreen = full_screen;
  Note("ExSetStartVideoMode");
  if (ExSetStartVideoMode() != 0)
    ExFatalError("WinMain: Direct draw failure", "Unable to return to initial mode!");
  ExWindow.ExModeChangeActive = 0;
  Note("GameMain");
  GameMain();
  ExShutdown();
  return 0;
}
