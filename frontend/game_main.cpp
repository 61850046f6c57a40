// The game main routine in its least form: the program folder becomes the
// current folder, the install description is read, the software renderer is
// bound and opened at 640x480 and the front end's graphics are loaded;
// "-KVNX" plays its match and ends, else the match code runs its set-up pass
// and the front end's backdrop with the main menu's title is shown until
// the window asks to quit or Escape is pressed; Return plays the first two
// teams' friendly instead, and the program ends with it.
// Alt+Return switches between a window and full screen.
#include "frontend/game_main.h"

#include <cstdint>

#include "database/database.h"
#include "database/match_teams.h"
#include "frontend/front_end_backdrop.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_state.h"
#include "frontend/input_devices.h"
#include "frontend/start_match.h"
#include "management/line_up_selection.h"
#include "match/motion_capture.h"

#include "host/fs/paths.h"
#include "host/win32/win32.h"
#include "platform/data_files.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/streams.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "render/blitters.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "scene/mad_archives.h"

namespace {

struct FrontEndFlags {
  std::int32_t first = 0;
  std::int32_t second = 0;
};
FrontEndFlags front_end_flags;
ExStreamHandle front_end_music;

constexpr std::int32_t kFrontEndWidth = 640;
constexpr std::int32_t kFrontEndHeight = 480;
constexpr std::int32_t kFrontEndBits = 16;
constexpr std::int32_t kEscapeKey = 0x01, kReturnKey = 0x1C;
constexpr int kLeftAltKey = 0x38, kRightAltKey = 0xB8;

// Alt+Return switches the screen: its Return starts nothing.
bool AltHeld() {
  return (ExInput.ExKeyState[kLeftAltKey] | ExInput.ExKeyState[kRightAltKey]) & 0x80;
}

// The front end draws with the first renderer the machine has; the game
// cannot go on without it.
void OpenFrontEndRenderer() {
  RendererDescriptor* renderers = nullptr;
  std::int32_t renderer_count = 0;
  if (!EnumerateRenderers(&renderers, &renderer_count))
    ExFatalError("Error", "Failed to detect renderer");
  if (!SelectRenderer(&renderers[0])) ExFatalError("Error", "Failed to bind to renderer");
  if (!Renderer.hwfpInitialise()) ExFatalError("Error", "hwfpInitialise failed");
  if (!Renderer.hwfpOpen(kFrontEndWidth, kFrontEndHeight, kFrontEndBits))
    ExFatalError("Error", "hwfpOpen failed");
}

// The front end's pictures and sprite banks are loaded in the layout of the
// back buffer the renderer opened.
void ReadFrontEndPixelFormat() {
  ddraw::DDSURFACEDESC desc;
  bool is_565 = false;
  if (ExLockBackBuffer(&desc)) {
    ExUnlockBackBuffer();
    const ddraw::DDPIXELFORMAT& f = desc.ddpfPixelFormat;
    is_565 = f.dwRBitMask == 0xF800 && f.dwGBitMask == 0x07E0 && f.dwBBitMask == 0x001F;
  }
  FrontEndState.FrontEndPixel565 = is_565 ? 1 : 0;
}

// The current screen's title, blitted over the backdrop into the locked
// back buffer.
void DrawTitleOverBackdrop() {
  if (RenderGlobals.FrameRows.empty()) return;
  SetBlitTarget(RenderGlobals.FrameRows[0], RenderGlobals.ScreenPitch, 0, 0,
                RenderGlobals.ScreenWidth, RenderGlobals.ScreenHeight);
  DrawScreenTitle();
}

void ToggleScreen() {
  DisplayMode* mode = ExDisplay.current_mode;
  if (ExDisplay.ExFullScreen) {
    if (ExSetWindowedMode(mode) != 0) ExSetFullScreenMode(mode);
  } else if (ExSetFullScreenMode(mode) != 0) {
    ExSetWindowedMode(mode);
  }
}

}  // namespace

void GamePreInitialise() {
  if (!ExFindModeAtLeast(&ExDisplay.start_mode, 640, 480, 16))
    ExFatalError("GamePreInitialise", "Unable to get initial screen mode");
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
  ReadInstallInfo();
  OpenMadArchives();
  // No settings file is read yet: the controls start as a new installation's.
  SelectDefaultInputDevices();
  SetDefaultControls();
  OpenFrontEndRenderer();
  ReadFrontEndPixelFormat();
  LoadFrontEndGraphics();
  InitialiseDatabase();
  LoadDatabase();
  // The set-up pass comes after the renderer opened its mode, so that the
  // textures it converts (the backdrop's pitch among them) suit the display.
  LoadMotionCapture();
  SelectAllTeamLineUps();
  // "-KVNX" plays its match alone and ends the program; any other start
  // runs the match code's set-up pass and shows the backdrop with the main
  // menu's title, where Return plays the first two teams' friendly, which
  // ends the program, and Escape leaves.
  if (IsKvnxStart()) {
    PlayKvnxMatch();
    CloseMadArchives();
    return;
  }
  RunStartUpSetupPass();
  if (ExInitialiseSound(44100, 16, 2, -1))
    ExPlayStream(&front_end_music, "data\\dunmor08.wav", 0, 22050, 0, 1, 0);
  // Alt+Return is seen at every pump while it is held: one switch a press.
  bool toggle_held = false;
  while (!(ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT)) {
    bool toggle = (ExWindow.ExWindowRequests & WINDOW_REQUEST_TOGGLE_SCREEN) != 0;
    ExWindow.ExWindowRequests &= ~static_cast<std::uint32_t>(WINDOW_REQUEST_TOGGLE_SCREEN);
    if (toggle && !toggle_held) ToggleScreen();
    toggle_held = toggle;
    DrawFrontEndBackdrop(DrawTitleOverBackdrop);
    ExPumpMessages();
    if (!ExKeyWaiting()) continue;
    const std::int32_t key = ExGetKey();
    if (key == kEscapeKey) break;
    if (key == kReturnKey && !AltHeld()) {
      ExCloseStream(&front_end_music);
      PlayStartUpFriendly();
      break;
    }
  }
  ExWindow.ExWindowRequests = 0;
  CloseMadArchives();
}

void FreeSpriteTable() {}
