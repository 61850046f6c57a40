/*
 * Attaches game pads that exist in SDL alone and moves their sticks and buttons, so that code
 * reading pads through SDL sees them as real ones. The calls share one map from the number a
 * caller holds to SDL's device index and open joystick. SDL must be running when a pad is
 * attached, and a state set here shows only after SDL's next joystick update.
 */
#include "host/backend/virtual_pads.h"

#include <SDL.h>

#include <cstdlib>
#include <map>

#include "host/backend/backend.h"

namespace host::testing {

namespace {

struct Pad {
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

std::map<int, Pad>& Pads() {
  static std::map<int, Pad> pads;
  return pads;
}

// The game's button numbers for a pad, as the sdl backend gives them.
int SdlButtonOf(int button) {
  switch (button) {
    case 0: return SDL_CONTROLLER_BUTTON_A;
    case 1: return SDL_CONTROLLER_BUTTON_B;
    case 2: return SDL_CONTROLLER_BUTTON_X;
    case 3: return SDL_CONTROLLER_BUTTON_Y;
    case 4: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case 5: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case 8: return SDL_CONTROLLER_BUTTON_BACK;
    case 9: return SDL_CONTROLLER_BUTTON_START;
    case 10: return SDL_CONTROLLER_BUTTON_LEFTSTICK;
    case 11: return SDL_CONTROLLER_BUTTON_RIGHTSTICK;
    default: return -1;
  }
}

}  // namespace

bool UseOffscreenSdl(std::string& why) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  // SDL was started only to learn whether it can; it is shut down again before the backend takes
  // over.
  SDL_Quit();
  UseBackend(SdlBackend());
  return true;
}

int AttachVirtualPad(const char* name, std::string& why) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // One axis and one button for each controller constant, so the setters below can pass
  // SDL_CONTROLLER_ values straight to the joystick as indexes.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = name;
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device < 0) {
    why = SDL_GetError();
    return -1;
  }
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  if (!joystick) {
    why = SDL_GetError();
    SDL_JoystickDetachVirtual(device);
    return -1;
  }
  // One above the highest number in use: with pads 0 and 2 attached the next is 3. A gap is not
  // filled, but the highest number comes back once its pad is detached.
  const int pad = Pads().empty() ? 0 : Pads().rbegin()->first + 1;
  Pads()[pad] = Pad{device, joystick};
  return pad;
}

void SetVirtualPadStick(int pad, int x, int y) {
  auto it = Pads().find(pad);
  if (it == Pads().end()) return;
  SDL_JoystickSetVirtualAxis(it->second.joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
  SDL_JoystickSetVirtualAxis(it->second.joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y));
}

void SetVirtualPadButton(int pad, int button, bool down) {
  auto it = Pads().find(pad);
  const int sdl_button = SdlButtonOf(button);
  if (it == Pads().end() || sdl_button < 0) return;
  SDL_JoystickSetVirtualButton(it->second.joystick, sdl_button, down ? 1 : 0);
}

void DetachVirtualPad(int pad) {
  auto it = Pads().find(pad);
  if (it == Pads().end()) return;
  SDL_JoystickClose(it->second.joystick);
  SDL_JoystickDetachVirtual(it->second.device);
  Pads().erase(it);
}

}  // namespace host::testing
