// The game main routine in its least form: the program folder becomes the
// current folder, and frames are shown until the window asks to quit.
#include "frontend/game_main.h"

#include "database/database.h"
#include "database/match_teams.h"
#include "management/line_ups.h"
#include "scene/motion_capture.h"
#include "session/match_session.h"

#include "host/fs/paths.h"
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/surfaces.h"
#include "platform/window.h"

namespace {

struct FrontEndFlags {
  std::int32_t first = 0;
  std::int32_t second = 0;
};
FrontEndFlags front_end_flags;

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
  InitialiseDatabase();
  LoadDatabase();
  LoadMotionCapture();
  SelectAllTeamLineUps();
  SetUpMatchTeams(0, 1);
  RunMatchSetupPass();
  while (!(ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT)) {
    ExPresent();
    ExPumpMessages();
    if (ExKeyWaiting() && ExGetKey() == 0x01) break;  // Escape
  }
  ExWindow.ExWindowRequests = 0;
}
