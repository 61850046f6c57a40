// The SDL backend: a real window (windowed or full screen), the presented
// frames scaled into it, keyboard, mouse, joysticks, sound and message boxes.
#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <map>
#include <vector>

#include "host/backend/audio_log.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/frame_convert.h"
#include "host/backend/input_script.h"
#include "host/backend/key_codes.h"
#include "host/backend/picture_fit.h"
#include "host/backend/sdl.h"
#include "host/backend/session_end.h"
#include "host/backend/settings.h"

namespace host::sdl {
namespace {

// The backend's whole state, held once and reached through State(). joysticks and controllers run
// side by side on our index, the number the game knows a device by. A device that goes leaves its
// slot empty instead of being erased, so the others keep their numbers.
struct SdlState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // Zero when there is no texture; Present compares these with the frame to see whether the
  // texture still fits.
  int texture_width = 0;
  int texture_height = 0;
  // The display mode's picture the mouse maps onto: the last frame's size,
  // or the window's size the game asked for since.
  int picture_width = 0;
  int picture_height = 0;
  int windowed_width = 0;  // the window's size before it went full screen
  int windowed_height = 0;
  SDL_AudioDeviceID audio = 0;
  // The audio thread reads mix, mix_user and audio_channels, so they are written only while no
  // device is open.
  MixFunction mix = nullptr;
  void* mix_user = nullptr;
  int audio_channels = 0;
  std::map<SDL_JoystickID, int> joystick_index;  // instance id -> our index
  std::vector<SDL_Joystick*> joysticks;          // our index -> device (null when gone)
  bool quit_pending = false;                      // VELTO3_QUIT_AFTER, in real time
  std::uint64_t quit_after = 0;  // on the clock's 64-bit time
  // Our index -> the game controller opened for it, null for a plain joystick.
  std::vector<SDL_GameController*> controllers;
  std::deque<Event> pending;  // further events made from one SDL event
  // VELTO3_INPUT's events, each given at its time of the real clock beside
  // what the window system sends (a test drives the real window this way).
  InputScript script;
  // The first script event not yet given; events before it are done, which works because the
  // parser keeps them in time order.
  std::size_t next_script_event = 0;
  // The last button state reported for each trigger, so that a press is sent only when it changes.
  std::vector<std::array<bool, 2>> trigger_down;  // by our index: left, right
};

SdlState& State() {
  static SdlState state;
  return state;
}

// SDL scancodes to the game's key codes.
int KeyCodeOf(SDL_Scancode code) {
  // SDL numbers the letters alphabetically while the game's codes follow the keyboard's rows, so a
  // table is needed: A gives 0x1E, B gives 0x30.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    static const int kLetters[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                   0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                   0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    return kLetters[code - SDL_SCANCODE_A];
  }
  // Both sides order the digits 1 to 9 and then 0, so 1 gives 0x02 and 0 gives 0x0B.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_0) return 0x02 + (code - SDL_SCANCODE_1);
  // F1 to F10 are consecutive on both sides, 0x3B to 0x44; F11 and F12 lie apart at 0x57 and 0x58
  // and are in the switch.
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) return 0x3B + (code - SDL_SCANCODE_F1);
  // Scancodes name places on the keyboard, not characters, so the player's layout does not change
  // the code.
  switch (code) {
    case SDL_SCANCODE_RETURN: return 0x1C;
    case SDL_SCANCODE_ESCAPE: return 0x01;
    case SDL_SCANCODE_BACKSPACE: return 0x0E;
    case SDL_SCANCODE_TAB: return 0x0F;
    case SDL_SCANCODE_SPACE: return 0x39;
    case SDL_SCANCODE_MINUS: return 0x0C;
    case SDL_SCANCODE_EQUALS: return 0x0D;
    case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
    case SDL_SCANCODE_BACKSLASH: return 0x2B;
    case SDL_SCANCODE_SEMICOLON: return 0x27;
    case SDL_SCANCODE_APOSTROPHE: return 0x28;
    case SDL_SCANCODE_GRAVE: return 0x29;
    case SDL_SCANCODE_COMMA: return 0x33;
    case SDL_SCANCODE_PERIOD: return 0x34;
    case SDL_SCANCODE_SLASH: return 0x35;
    case SDL_SCANCODE_CAPSLOCK: return 0x3A;
    case SDL_SCANCODE_F11: return 0x57;
    case SDL_SCANCODE_F12: return 0x58;
    case SDL_SCANCODE_PRINTSCREEN: return 0xB7;
    case SDL_SCANCODE_SCROLLLOCK: return 0x46;
    case SDL_SCANCODE_PAUSE: return 0xC5;
    case SDL_SCANCODE_INSERT: return 0xD2;
    case SDL_SCANCODE_HOME: return 0xC7;
    case SDL_SCANCODE_PAGEUP: return 0xC9;
    case SDL_SCANCODE_DELETE: return 0xD3;
    case SDL_SCANCODE_END: return 0xCF;
    case SDL_SCANCODE_PAGEDOWN: return 0xD1;
    case SDL_SCANCODE_RIGHT: return 0xCD;
    case SDL_SCANCODE_LEFT: return 0xCB;
    case SDL_SCANCODE_DOWN: return 0xD0;
    case SDL_SCANCODE_UP: return 0xC8;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 0x45;
    case SDL_SCANCODE_KP_DIVIDE: return 0xB5;
    case SDL_SCANCODE_KP_MULTIPLY: return 0x37;
    case SDL_SCANCODE_KP_MINUS: return 0x4A;
    case SDL_SCANCODE_KP_PLUS: return 0x4E;
    case SDL_SCANCODE_KP_ENTER: return 0x9C;
    case SDL_SCANCODE_KP_1: return 0x4F;
    case SDL_SCANCODE_KP_2: return 0x50;
    case SDL_SCANCODE_KP_3: return 0x51;
    case SDL_SCANCODE_KP_4: return 0x4B;
    case SDL_SCANCODE_KP_5: return 0x4C;
    case SDL_SCANCODE_KP_6: return 0x4D;
    case SDL_SCANCODE_KP_7: return 0x47;
    case SDL_SCANCODE_KP_8: return 0x48;
    case SDL_SCANCODE_KP_9: return 0x49;
    case SDL_SCANCODE_KP_0: return 0x52;
    case SDL_SCANCODE_KP_PERIOD: return 0x53;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0x56;
    case SDL_SCANCODE_APPLICATION: return 0xDD;
    case SDL_SCANCODE_LCTRL: return 0x1D;
    case SDL_SCANCODE_LSHIFT: return 0x2A;
    case SDL_SCANCODE_LALT: return 0x38;
    case SDL_SCANCODE_LGUI: return 0xDB;
    case SDL_SCANCODE_RCTRL: return 0x9D;
    case SDL_SCANCODE_RSHIFT: return 0x36;
    case SDL_SCANCODE_RALT: return 0xB8;
    case SDL_SCANCODE_RGUI: return 0xDC;
    // No key has code 0, and Translate drops the event on it.
    default: return 0;
  }
}

bool LoadInputScript(const std::string& path) {
  if (path.empty()) return true;
  std::string text, error;
  // The parser runs only if the reading succeeded, so error holds the reason of whichever step
  // failed.
  if (!ReadInputScriptFile(path, text, error) || !ParseInputScript(text, State().script, error)) {
    std::fprintf(stderr, "sdl: cannot use the input script %s: %s\n", path.c_str(),
                 error.c_str());
    return false;
  }
  return true;
}

bool Start() {
  // Made now, before the exit handler that stops the backend is registered,
  // so that it is still there when that handler runs.
  State();
  const Settings settings = SettingsOrExit();
  clock::SetVirtual(false);
  // Without this SDL may minimise a full screen window when it loses the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // SIGINT and SIGTERM are the game's own (host/backend/session_end.h), not
  // a close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Video and events are required, and the signal hint above has to be set before this call to
  // count. Joysticks are started apart below, so a machine without them still runs.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "sdl: %s\n", SDL_GetError());
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
    std::fprintf(stderr, "sdl: no joysticks: %s\n", SDL_GetError());
  audio_log::Open(settings.audio_log);
  State().quit_pending = settings.quit_after_set;
  State().quit_after = settings.quit_after;
  SetEndDeadline(settings.quit_after_set ? QuitAfterDeadline(settings.quit_after) : kNoEndDeadline);
  return LoadInputScript(settings.input);
}

void CloseAudio();

// Declared early because CloseWindow has to name the same function that OpenWindow registers.
int RedrawOnWindowChange(void*, SDL_Event* event);

void CloseWindow() {
  SdlState& s = State();
  // The watch goes first: it draws with the texture and renderer, which are about to be destroyed.
  // They then go in the order of what depends on what, texture, renderer, window. Each step has
  // its own test, so this also serves an OpenWindow that got only half way.
  if (s.window) SDL_DelEventWatch(RedrawOnWindowChange, nullptr);
  if (s.texture) SDL_DestroyTexture(s.texture);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  s.texture = nullptr;
  s.renderer = nullptr;
  s.window = nullptr;
  s.texture_width = s.texture_height = 0;
}

void Stop() {
  // Closing the device first ends the audio callback before the rest is taken down.
  CloseAudio();
  audio_log::Close();
  CloseWindow();
  SdlState& s = State();
  for (std::size_t i = 0; i < s.joysticks.size(); ++i) {
    // A controller owns the joystick taken from it, so only one of the two is closed.
    if (s.controllers[i]) SDL_GameControllerClose(s.controllers[i]);
    else if (s.joysticks[i]) SDL_JoystickClose(s.joysticks[i]);
  }
  s.joysticks.clear();
  s.controllers.clear();
  s.pending.clear();
  s.joystick_index.clear();
  // Last, since the closing calls above still need SDL's subsystems.
  SDL_Quit();
}

// Full screen is the desktop's own resolution; back in a window, the window
// has the size it had before.
void SetFullScreen(bool on) {
  SdlState& s = State();
  if (!s.window) return;
  const bool was = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // Without this return a second call with on set would save the full screen size as the windowed
  // one.
  if (on == was) return;
  if (on) SDL_GetWindowSize(s.window, &s.windowed_width, &s.windowed_height);
  SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!on && s.windowed_width > 0) SDL_SetWindowSize(s.window, s.windowed_width, s.windowed_height);
}

// The window's first size, from the desktop's room for windows.
void FirstWindowSize(int& width, int& height) {
  // 640x480 stands if neither query succeeds. The usable bounds come first because they leave out
  // task bars and the like: a room of 1920x1040 gives a window of 1280x960.
  SDL_Rect room{0, 0, 640, 480};
  if (SDL_GetDisplayUsableBounds(0, &room) != 0) {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) room = SDL_Rect{0, 0, desktop.w, desktop.h};
  }
  DefaultWindowSize(room.w, room.h, width, height);
}

// The game asks for a window of its display mode's size. The window keeps
// the size the player gave it (at first the largest whole multiple of
// 640x480 the desktop has room for) and every mode's picture is scaled
// into it.
bool OpenWindow(const char* title, int width, int height, bool full_screen) {
  SdlState& s = State();
  // Set even when the window exists already, so the mouse follows a new display mode before its
  // first frame is presented.
  s.picture_width = width;
  s.picture_height = height;
  if (s.window) {
    SDL_SetWindowTitle(s.window, title);
    SetFullScreen(full_screen);
    return true;
  }
  int window_width = 0, window_height = 0;
  FirstWindowSize(window_width, window_height);
  s.window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window_width,
                              window_height, SDL_WINDOW_RESIZABLE);
  if (!s.window) {
    std::fprintf(stderr, "sdl: %s\n", SDL_GetError());
    return false;
  }
  // Registered as soon as the window exists, since CloseWindow removes it whenever there is a
  // window, on the failure path below too.
  SDL_AddEventWatch(RedrawOnWindowChange, nullptr);
  // A renderer that waits for the screen's refresh is tried first, and a software one only if that
  // fails.
  s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) {
    std::fprintf(stderr, "sdl: %s\n", SDL_GetError());
    CloseWindow();
    return false;
  }
  // SDL reads this hint when a texture is created, so it must be set before Present makes its
  // first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderPresent(s.renderer);
  // Comes after the window has its first size, which SetFullScreen saves for the way back.
  SetFullScreen(full_screen);
  return true;
}

void SetTitle(const char* title) {
  if (State().window) SDL_SetWindowTitle(State().window, title);
}

void ShowCursor(bool shown) {
  // Does nothing before Start or after Stop, when SDL's video is not running.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

// The texture's picture scaled into the window, its shape kept, black
// around it.
void ShowPicture() {
  SdlState& s = State();
  int width = 0, height = 0;
  // This size is in the renderer's pixels, while mouse positions are in window units; that is why
  // WindowToPicture asks for the window's size instead. The callers make sure that renderer and
  // texture exist.
  if (SDL_GetRendererOutputSize(s.renderer, &width, &height) != 0) return;
  const PictureArea area = FitPicture(s.texture_width, s.texture_height, width, height);
  const SDL_Rect target{area.x, area.y, area.width, area.height};
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  // Clears the whole output each time, because the back buffer's content is undefined after a
  // present and the copy leaves the borders untouched.
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, &target);
  SDL_RenderPresent(s.renderer);
}

// A window resized or uncovered shows the last picture again at once.
int RedrawOnWindowChange(void*, SDL_Event* event) {
  const SdlState& s = State();
  // An event watch is called as an event is queued, not when it is polled, so the picture is
  // redrawn even while the game is not polling. A texture implies a renderer and a window, so
  // testing it is enough.
  if (event->type == SDL_WINDOWEVENT && s.texture &&
      (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
       event->window.event == SDL_WINDOWEVENT_EXPOSED) &&
      event->window.windowID == SDL_GetWindowID(s.window))
    ShowPicture();
  return 0;
}

// The frame is converted once, straight into the streaming texture.
void Present(const FrameImage& frame) {
  SdlState& s = State();
  if (!s.renderer || !frame.pixels || frame.width <= 0 || frame.height <= 0) return;
  if (!s.texture || s.texture_width != frame.width || s.texture_height != frame.height) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888,
                                  SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    // Zeroed before the test, so a failed creation leaves no texture and no size, and the next
    // frame tries again.
    s.texture_width = s.texture_height = 0;
    if (!s.texture) return;
    s.texture_width = frame.width;
    s.texture_height = frame.height;
  }
  s.picture_width = frame.width;
  s.picture_height = frame.height;
  void* pixels = nullptr;
  int pitch = 0;
  // pitch is the length of a row in bytes and can be more than width * 4, so the converter has to
  // step by it. The lock is for writing only: old pixels cannot be counted on, and the texture
  // must be unlocked before it is drawn.
  if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0) return;
  ConvertFrameInto(frame, static_cast<std::uint32_t*>(pixels), pitch);
  SDL_UnlockTexture(s.texture);
  ShowPicture();
}

// A point of the window in the display mode's coordinates.
void WindowToPicture(int x, int y, std::int32_t& picture_x, std::int32_t& picture_y) {
  const SdlState& s = State();
  int width = 0, height = 0;
  if (s.window) SDL_GetWindowSize(s.window, &width, &height);
  // With no picture or no window there is nothing to scale by, so the point is passed on
  // unchanged.
  if (s.picture_width <= 0 || s.picture_height <= 0 || width <= 0 || height <= 0) {
    picture_x = x;
    picture_y = y;
    return;
  }
  // Worked out anew for each point, so a resize needs no bookkeeping. With a 512x384 picture in a
  // 1280x960 window, the point 640,480 becomes 256,192.
  const PictureArea area = FitPicture(s.picture_width, s.picture_height, width, height);
  int px = 0, py = 0;
  OutputToPicture(area, s.picture_width, s.picture_height, x, y, px, py);
  picture_x = px;
  picture_y = py;
}

// Game controllers have a known layout, so their buttons and axes are given
// the places a pad of the game's time had: the four face buttons, the
// shoulders, the triggers (also as buttons), back and start (start is the
// game's menu button 10), the stick clicks; the left stick moves x and y, the
// right stick z and r, the triggers u and v; the pad's cross is hat 0.
constexpr int kControllerButtons = 13;
// 6 and 7 are left out for the triggers, which Translate reports from their axes. The highest
// index is 12, which makes the 13 buttons above. The cross gives -1 and is reported as a hat.
int ControllerButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
    case SDL_CONTROLLER_BUTTON_BACK: return 8;
    case SDL_CONTROLLER_BUTTON_START: return 9;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 10;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 11;
    case SDL_CONTROLLER_BUTTON_GUIDE: return 12;
    default: return -1;
  }
}

// Translate counts on the triggers being 4 and 5: it adds 2 to get their buttons, 6 and 7.
int ControllerAxisIndex(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return 0;
    case SDL_CONTROLLER_AXIS_LEFTY: return 1;
    case SDL_CONTROLLER_AXIS_RIGHTX: return 2;
    case SDL_CONTROLLER_AXIS_RIGHTY: return 3;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return 4;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return 5;
    default: return -1;
  }
}

// Triggers run 0..32767 from rest; as axes they rest at the low end.
int ControllerAxisValue(Uint8 axis, int value) {
  // Stretches the half range to the full one: 0 gives -32768, 16384 gives 0 and 32767 gives 32767.
  // The largest product, 32767 * 65535, still fits a 32-bit int.
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
    return value * 65535 / 32767 - 32768;
  return value;
}

// The cross as a hat direction, in hundredths of a degree, -1 centred.
int ControllerHat(SDL_GameController* c) {
  // Reads all four buttons as they stand now, since a hat has one value for the whole cross.
  int value = (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP) ? SDL_HAT_UP : 0) |
              (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? SDL_HAT_RIGHT : 0) |
              (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? SDL_HAT_DOWN : 0) |
              (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? SDL_HAT_LEFT : 0);
  // Indexed by the sum of the direction bits, up 1, right 2, down 4, left 8: up with right is 3
  // and gives 4500. Opposite directions together, such as 5, count as centred.
  static const int kHat[16] = {-1, 0, 9000, 4500, 18000, -1, 13500, -1,
                               27000, 31500, -1, -1, 22500, -1, -1, -1};
  return kHat[value & 15];
}

// Adds to pending, which PollEvent empties before it asks SDL for more.
void Queue(EventKind kind, int a, int b, int c) {
  State().pending.push_back(Event{kind, clock::Now(), a, b, c});
}

// Reports where the axes of a new device stand, since SDL reports only changes.
void QueueRestingAxes(int index) {
  SdlState& s = State();
  std::size_t i = static_cast<std::size_t>(index);
  // A controller's axes go out under the same numbers and scaling as its later changes, so a
  // trigger at rest is reported as -32768 and not as 0, which would be half pressed.
  if (SDL_GameController* c = s.controllers[i]) {
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
      auto axis = static_cast<Uint8>(a);
      int ours = ControllerAxisIndex(axis);
      if (ours >= 0)
        Queue(EventKind::JoyAxis, index, ours,
              ControllerAxisValue(axis, SDL_GameControllerGetAxis(c, static_cast<SDL_GameControllerAxis>(a))));
    }
    return;
  }
  int axes = SDL_JoystickNumAxes(s.joysticks[i]);
  // Six axes at most, the same limit Translate sets for changes.
  for (int a = 0; a < axes && a < 6; ++a)
    Queue(EventKind::JoyAxis, index, a, SDL_JoystickGetAxis(s.joysticks[i], a));
}

// device is SDL's index, good only for opening; the instance id taken below is what later events
// carry.
void AddJoystick(int device) {
  SdlState& s = State();
  SDL_GameController* controller =
      SDL_IsGameController(device) ? SDL_GameControllerOpen(device) : nullptr;
  SDL_Joystick* joystick =
      controller ? SDL_GameControllerGetJoystick(controller) : SDL_JoystickOpen(device);
  if (!joystick) {
    if (controller) SDL_GameControllerClose(controller);
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
  // The device is already open, so this second opening is given back. SDL counts openings, and the
  // first one stays valid.
  if (s.joystick_index.count(id)) {
    if (controller) SDL_GameControllerClose(controller);
    else SDL_JoystickClose(joystick);
    return;
  }
  int index = -1;
  // The loop runs to the end, so the highest empty slot is reused: with 0 and 2 empty, the device
  // becomes 2.
  for (std::size_t i = 0; i < s.joysticks.size(); ++i)
    if (!s.joysticks[i]) index = static_cast<int>(i);
  if (index < 0) {
    index = static_cast<int>(s.joysticks.size());
    s.joysticks.push_back(nullptr);
    s.controllers.push_back(nullptr);
  }
  s.joysticks[static_cast<std::size_t>(index)] = joystick;
  s.controllers[static_cast<std::size_t>(index)] = controller;
  s.joystick_index[id] = index;
  if (s.trigger_down.size() <= static_cast<std::size_t>(index))
    s.trigger_down.resize(static_cast<std::size_t>(index) + 1);
  // A reused slot must not inherit a trigger held down on the device before it, or the new one's
  // first press would go unreported.
  s.trigger_down[static_cast<std::size_t>(index)] = {};
}

bool IsController(int index) {
  // Only the lower end is checked: index has to be a result of JoystickOf, either -1 or a slot
  // that exists.
  return index >= 0 && State().controllers[static_cast<std::size_t>(index)] != nullptr;
}

int JoystickOf(SDL_JoystickID id) {
  // Uses find because operator[] would add an unknown id with index 0, making it pass for the
  // first device.
  auto it = State().joystick_index.find(id);
  return it == State().joystick_index.end() ? -1 : it->second;
}

// The pointer came over the window: it is where it is before it moves,
// so the game draws its pointer there, not at the window's corner.
bool PointerEntered(Event& out) {
  const SdlState& s = State();
  if (!s.renderer) return false;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  out.kind = EventKind::MouseMove;
  WindowToPicture(x, y, out.a, out.b);
  return true;
}

// Turns one SDL event into one of the game's. False means there is nothing to give, and out may
// then be half filled. Where one SDL event makes several, the first is returned and the rest wait
// in pending.
bool Translate(const SDL_Event& in, Event& out) {
  out = Event{};
  out.time = clock::Now();
  switch (in.type) {
    case SDL_QUIT:
      out.kind = EventKind::Close;
      return true;
    case SDL_WINDOWEVENT:
      if (in.window.event == SDL_WINDOWEVENT_CLOSE) out.kind = EventKind::Close;
      else if (in.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.kind = EventKind::Activate;
      else if (in.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.kind = EventKind::Deactivate;
      else if (in.window.event == SDL_WINDOWEVENT_ENTER) return PointerEntered(out);
      else return false;
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Repeats of a held key are dropped, so one press gives one KeyDown.
      if (in.key.repeat) return false;
      out.kind = in.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      out.a = KeyCodeOf(in.key.keysym.scancode);
      return out.a != 0;
    case SDL_MOUSEMOTION:
      out.kind = EventKind::MouseMove;
      WindowToPicture(in.motion.x, in.motion.y, out.a, out.b);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      out.kind = in.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseButtonDown
                                                : EventKind::MouseButtonUp;
      // SDL numbers the middle button before the right one; the game's order is left, right,
      // middle.
      if (in.button.button == SDL_BUTTON_LEFT) out.a = 0;
      else if (in.button.button == SDL_BUTTON_RIGHT) out.a = 1;
      else if (in.button.button == SDL_BUTTON_MIDDLE) out.a = 2;
      else return false;
      return true;
    case SDL_MOUSEWHEEL:
      out.kind = EventKind::MouseWheel;
      // One notch of the wheel is 120, the unit Windows uses.
      out.a = in.wheel.y * 120;
      return true;
    case SDL_JOYDEVICEADDED:
      AddJoystick(in.jdevice.which);
      out.kind = EventKind::JoyAdded;
      // AddJoystick returns nothing, so looking the device up shows whether it was opened. For
      // this event which is a device index; for removal and the events below it is already the
      // instance id.
      out.a = JoystickOf(SDL_JoystickGetDeviceInstanceID(in.jdevice.which));
      // The axes go to pending, so the game hears of the device before it gets their positions.
      if (out.a >= 0) QueueRestingAxes(out.a);
      return out.a >= 0;
    case SDL_JOYDEVICEREMOVED: {
      out.kind = EventKind::JoyRemoved;
      out.a = JoystickOf(in.jdevice.which);
      if (out.a < 0) return false;
      SdlState& s = State();
      std::size_t i = static_cast<std::size_t>(out.a);
      if (s.controllers[i]) SDL_GameControllerClose(s.controllers[i]);
      else SDL_JoystickClose(s.joysticks[i]);
      s.joysticks[i] = nullptr;
      s.controllers[i] = nullptr;
      s.joystick_index.erase(in.jdevice.which);
      return true;
    }
    case SDL_JOYAXISMOTION:
      out.kind = EventKind::JoyAxis;
      out.a = JoystickOf(in.jaxis.which);
      out.b = in.jaxis.axis;
      out.c = in.jaxis.value;
      // SDL sends a controller's input as plain joystick events as well. Those are dropped here
      // and in the two cases below, or each press would arrive twice.
      return out.a >= 0 && !IsController(out.a) && out.b < 6;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      out.kind = in.type == SDL_JOYBUTTONDOWN ? EventKind::JoyButtonDown : EventKind::JoyButtonUp;
      out.a = JoystickOf(in.jbutton.which);
      out.b = in.jbutton.button;
      return out.a >= 0 && !IsController(out.a) && out.b < 32;
    case SDL_JOYHATMOTION: {
      out.kind = EventKind::JoyHat;
      out.a = JoystickOf(in.jhat.which);
      out.b = in.jhat.hat;
      static const int kHat[16] = {-1, 0, 9000, 4500, 18000, -1, 13500, -1,
                                   27000, 31500, -1, -1, 22500, -1, -1, -1};
      out.c = kHat[in.jhat.value & 15];
      return out.a >= 0 && !IsController(out.a);
    }
    case SDL_CONTROLLERAXISMOTION: {
      out.kind = EventKind::JoyAxis;
      out.a = JoystickOf(in.caxis.which);
      out.b = ControllerAxisIndex(in.caxis.axis);
      out.c = ControllerAxisValue(in.caxis.axis, in.caxis.value);
      if (out.a < 0 || !IsController(out.a) || out.b < 0) return false;
      if (out.b >= 4) {
        // A trigger pressed past half way is also button 6 or 7.
        SdlState& s = State();
        // 16384 is just over half of 32767. The button is sent only when this line is crossed, and
        // it comes after the axis event that caused it.
        bool down = in.caxis.value >= 16384;
        std::size_t i = static_cast<std::size_t>(out.a);
        if (s.trigger_down.size() <= i) s.trigger_down.resize(i + 1);
        bool& was = s.trigger_down[i][static_cast<std::size_t>(out.b - 4)];
        if (down != was)
          Queue(down ? EventKind::JoyButtonDown : EventKind::JoyButtonUp, out.a, 2 + out.b, 0);
        was = down;
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      out.a = JoystickOf(in.cbutton.which);
      if (out.a < 0 || !IsController(out.a)) return false;
      int button = ControllerButtonIndex(in.cbutton.button);
      // A button without an index, the cross's four among them, reports where hat 0 stands now:
      // with up held, pressing right gives 4500, and letting go of up then gives 9000.
      if (button < 0) {
        out.kind = EventKind::JoyHat;
        out.b = 0;
        out.c = ControllerHat(State().controllers[static_cast<std::size_t>(out.a)]);
        return true;
      }
      out.kind = in.type == SDL_CONTROLLERBUTTONDOWN ? EventKind::JoyButtonDown
                                                     : EventKind::JoyButtonUp;
      out.b = button;
      return true;
    }
    default:
      return false;
  }
}

// Gives one event a call, in a fixed order of precedence: the set quit time, waiting follow-up
// events, the script, then SDL. False means none of them has anything now.
bool PollEvent(Event& out) {
  SdlState& s = State();
  // The flag is cleared so that the quit time gives a single Close.
  if (s.quit_pending && clock::Elapsed() >= s.quit_after) {
    s.quit_pending = false;
    out = Event{EventKind::Close, clock::Now()};
    return true;
  }
  if (!s.pending.empty()) {
    out = s.pending.front();
    s.pending.pop_front();
    return true;
  }
  const std::vector<Event>& scripted = s.script.events;
  // Events that are overdue come out one by one on successive calls, in order and with the
  // script's own times. They do not pass through Translate, so their mouse positions are already
  // the picture's.
  if (s.next_script_event < scripted.size() &&
      clock::Elapsed() >= scripted[s.next_script_event].time) {
    out = scripted[s.next_script_event++];
    return true;
  }
  SDL_Event event;
  // An event Translate refuses does not end the poll; the loop goes on until one counts or the
  // queue is empty.
  while (SDL_PollEvent(&event))
    if (Translate(event, out)) return true;
  return false;
}

// Passing null leaves the event in the queue for PollEvent. SDL knows nothing of script times or
// the quit time, so the wait ends after 250 milliseconds at the latest and the game can poll for
// them.
void WaitEvent() { SDL_WaitEventTimeout(nullptr, 250); }

struct BoxButtons {
  int count;
  SDL_MessageBoxButtonData buttons[2];
};

// The box's buttons; Return picks the default answer, Escape the last one.
BoxButtons ButtonsOf(int kind, int default_answer) {
  auto pair = [&](int first, const char* first_text, int second, const char* second_text) {
    // The second button takes Escape. The loop below adds Return to the button whose id is the
    // default, so one button may have both: No does in a yes and no box that defaults to No.
    BoxButtons b{2, {{0, first, first_text}, {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, second, second_text}}};
    for (SDL_MessageBoxButtonData& button : b.buttons)
      if (button.buttonid == default_answer) button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    return b;
  };
  switch (kind) {
    case BUTTONS_OK_CANCEL: return pair(ANSWER_OK, "OK", ANSWER_CANCEL, "Cancel");
    case BUTTONS_YES_NO: return pair(ANSWER_YES, "Yes", ANSWER_NO, "No");
    case BUTTONS_RETRY_CANCEL: return pair(ANSWER_RETRY, "Retry", ANSWER_CANCEL, "Cancel");
    // Any other kind gets a single OK that answers to both keys.
    default:
      return BoxButtons{1,
                        {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT |
                              SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                          ANSWER_OK, "OK"},
                         {}}};
  }
}

int MessageBox(const char* caption, const char* text, int kind, int default_answer) {
  SdlState& s = State();
  BoxButtons buttons = ButtonsOf(kind, default_answer);
  // data only points to the buttons, so they must live until the box has closed. A null window
  // gives a box without a parent.
  SDL_MessageBoxData data = {SDL_MESSAGEBOX_INFORMATION, s.window, caption, text,
                             buttons.count, buttons.buttons, nullptr};
  int answer = default_answer;
  // If no box can be shown, the text goes to stderr and the default answer stands, so the game
  // goes on.
  if (SDL_ShowMessageBox(&data, &answer) != 0) {
    std::fprintf(stderr, "[%s] %s\n", caption, text);
    return default_answer;
  }
  // SDL gives -1 when the box is closed without a button being chosen.
  return answer < 0 ? default_answer : answer;
}

// Runs on SDL's audio thread, so it touches only the audio fields of the state.
void AudioCallback(void* user, Uint8* stream, int length) {
  SdlState& s = *static_cast<SdlState*>(user);
  // length is in bytes and a sample has two: 4096 bytes of stereo are 1024 frames.
  int frames = length / (2 * s.audio_channels);
  // SDL does not clear the buffer beforehand, so without a mixer it has to be filled with silence.
  if (s.mix) s.mix(reinterpret_cast<std::int16_t*>(stream), frames, s.mix_user);
  else SDL_memset(stream, 0, static_cast<std::size_t>(length));
}

bool OpenAudio(int rate, int channels, MixFunction mix, void* user) {
  SdlState& s = State();
  if (s.audio) return false;
  // Sound is started only when the game asks for it, so a machine without it still gets through
  // Start.
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sdl: no sound: %s\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want = {};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = 1024;
  want.callback = AudioCallback;
  want.userdata = &s;
  // Set before the device is opened, so that the callback finds them complete.
  s.mix = mix;
  s.mix_user = user;
  s.audio_channels = channels;
  // No changes to the format are allowed, so SDL converts where it must and the callback gets the
  // rate, format and channels asked for.
  s.audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!s.audio) {
    std::fprintf(stderr, "sdl: no sound: %s\n", SDL_GetError());
    s.mix = nullptr;
    return false;
  }
  // SDL opens a device paused; the callback starts to run from here.
  SDL_PauseAudioDevice(s.audio, 0);
  return true;
}

void CloseAudio() {
  SdlState& s = State();
  // The callback has ended when this returns, so mix can be cleared after it without a lock.
  if (s.audio) SDL_CloseAudioDevice(s.audio);
  s.audio = 0;
  s.mix = nullptr;
}

// While this is held the callback does not run, so what the mixer reads can be changed. Without a
// device it does nothing.
void LockAudio() {
  if (State().audio) SDL_LockAudioDevice(State().audio);
}
void UnlockAudio() {
  if (State().audio) SDL_UnlockAudioDevice(State().audio);
}

// Counts slots, empty ones included, so it is the bound for an index and not the number of devices
// present; JoystickInfoOf returns false for an empty slot.
int JoystickCount() { return static_cast<int>(State().joysticks.size()); }

bool JoystickInfoOf(int index, JoystickInfo& out) {
  SdlState& s = State();
  if (index < 0 || index >= JoystickCount() || !s.joysticks[static_cast<std::size_t>(index)])
    return false;
  SDL_Joystick* j = s.joysticks[static_cast<std::size_t>(index)];
  // A controller is described by the fixed layout Translate reports it in, not by the device's own
  // counts.
  if (SDL_GameController* c = s.controllers[static_cast<std::size_t>(index)]) {
    const char* name = SDL_GameControllerName(c);
    out.name = name ? name : "Game controller";
    out.axes = 6;
    out.buttons = kControllerButtons;
    out.hats = 1;
    return true;
  }
  const char* name = SDL_JoystickName(j);
  out.name = name ? name : "Joystick";
  out.axes = SDL_JoystickNumAxes(j);
  out.buttons = SDL_JoystickNumButtons(j);
  out.hats = SDL_JoystickNumHats(j);
  return true;
}

}  // namespace

// Null until OpenWindow has made the window, and again after CloseWindow.
SDL_Window* Window() { return State().window; }

}  // namespace host::sdl

namespace host {

// The table is built once and holds only constant pointers. Its designated initialisers must keep
// the order in which Backend declares its members.
const Backend& SdlBackend() {
  using namespace sdl;
  static const Backend backend = {
      .name = "sdl",
      .start = Start,
      .stop = Stop,
      .open_window = OpenWindow,
      .close_window = CloseWindow,
      .set_full_screen = SetFullScreen,
      .set_title = SetTitle,
      .present = Present,
      .show_cursor = ShowCursor,
      .poll_event = PollEvent,
      .wait_event = WaitEvent,
      .message_box = MessageBox,
      .open_audio = OpenAudio,
      .close_audio = CloseAudio,
      .lock_audio = LockAudio,
      .unlock_audio = UnlockAudio,
      .joystick_count = JoystickCount,
      .joystick_info = JoystickInfoOf,
  };
  return backend;
}

}  // namespace host
