// The game main routine in its least form: the program folder becomes the
// current folder, and frames are shown until the window asks to quit.
#include "frontend/game_main.h"

#include "host/fs/paths.h"
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/sound.h"
#include "platform/streams.h"
#include "platform/surfaces.h"
#include "platform/window.h"

namespace {

struct FrontEndFlags {
  std::int32_t first = 0;
  std::int32_t second = 0;
};
FrontEndFlags front_end_flags;
ExStreamHandle front_end_music;

}  // namespace

void GamePreInitialise() {
  ExDisplay.start_mode = ExFindModeAtLeast(640, 480, 16);
  if (!ExDisplay.start_mode) ExFatalError("GamePreInitialise", "Unable to get initial screen mode");
  ExWindow.ExCursorHidden = 1;
  front_end_flags.first = 1;
  front_end_flags.second = 1;
  ExDisplay.ExFullScreen = 0;
  for (int i = 2; i < 256; ++i)
    ExWindow.ExPalette[i] =
        PaletteEntry{0, static_cast<std::uint8_t>(255 - i), 0, PC_NOCOLLAPSE};
  ExWindow.ExPalette[0] = PaletteEntry{0, 0, 0, PC_NOCOLLAPSE};
  ExWindow.ExPalette[1] = PaletteEntry{255, 255, 255, PC_NOCOLLAPSE};
}

void GameMain() {
  win32::SetCurrentDirectoryA(fs::ProgramFolder().c_str());
  if (ExInitialiseSound(44100, 16, 2, -1))
    ExPlayStream(&front_end_music, "data\\dunmor08.wav", 0, 22050, 0, 1, 0);
  while (!(ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT)) {
    ExPresent();
    ExPumpMessages();
  }
  ExWindow.ExWindowRequests = 0;
}
