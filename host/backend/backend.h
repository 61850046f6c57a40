// The output backend: the one place where the game meets a real machine's
// window, screen, input devices and sound card. Two backends fill this table
// completely: `sdl` (a real window, sound and controllers) and `headless`
// (frames kept in memory, scripted input, a virtual clock).
#pragma once

#include <cstdint>
#include <string>

namespace host {

enum class PixelLayout : std::uint8_t {
  Indexed8,   // one byte per pixel into the frame's palette
  Rgb565,     // 16-bit 5:6:5
  Rgb555,     // 16-bit x:5:5:5
  Rgb888,     // 24-bit, bytes blue, green, red
  Xrgb8888,   // 32-bit, bytes blue, green, red, unused
};

constexpr int BytesPerPixel(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::Indexed8: return 1;
    case PixelLayout::Rgb565:
    case PixelLayout::Rgb555: return 2;
    case PixelLayout::Rgb888: return 3;
    case PixelLayout::Xrgb8888: return 4;
  }
  return 4;
}

// One presented frame. Pixels are read only during the present call.
struct FrameImage {
  const void* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;                         // bytes from one row to the next
  PixelLayout layout = PixelLayout::Rgb565;
  const std::uint8_t (*palette)[4] = nullptr;  // Indexed8: 256 entries red, green, blue, flags
};

enum class EventKind : std::uint8_t {
  Close,            // the window's close box
  Activate,         // the application gained the focus
  Deactivate,       // the application lost the focus
  KeyDown,          // a = key code (DIK scan code, 0x80 bit for extended keys)
  KeyUp,            // a = key code
  MouseMove,        // a = x, b = y in client coordinates
  MouseButtonDown,  // a = button (0 left, 1 right, 2 middle)
  MouseButtonUp,    // a = button
  MouseWheel,       // a = wheel delta (120 per notch)
  JoyAxis,          // a = joystick, b = axis (0 x, 1 y, 2 z, 3 r, 4 u, 5 v), c = -32768..32767
  JoyButtonDown,    // a = joystick, b = button 0..31
  JoyButtonUp,      // a = joystick, b = button
  JoyHat,           // a = joystick, b = hat, c = direction in hundredths of a degree or -1
  JoyAdded,         // a = joystick
  JoyRemoved,       // a = joystick
  EndSession,       // the run ends unasked (host/backend/session_end.h); the last event
};

struct Event {
  EventKind kind = EventKind::Close;
  std::uint32_t time = 0;  // milliseconds of the one clock
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
};

struct JoystickInfo {
  std::string name;
  int axes = 0;
  int buttons = 0;
  int hats = 0;
};

// Sums the playing sounds into `out` (interleaved 16-bit, `frames` frames).
using MixFunction = void (*)(std::int16_t* out, int frames, void* user);

enum MessageBoxAnswer : int {
  ANSWER_OK = 1,
  ANSWER_CANCEL = 2,
  ANSWER_RETRY = 4,
  ANSWER_YES = 6,
  ANSWER_NO = 7
};
// The buttons a message box offers.
enum MessageBoxButtons : int { BUTTONS_OK, BUTTONS_OK_CANCEL, BUTTONS_YES_NO, BUTTONS_RETRY_CANCEL };

struct Backend {
  const char* name;
  bool (*start)();   // false when the backend cannot run here
  void (*stop)();

  // The one visible window.
  bool (*open_window)(const char* title, int width, int height, bool full_screen);
  void (*close_window)();
  void (*set_full_screen)(bool on);
  void (*set_title)(const char* title);
  void (*present)(const FrameImage& frame);
  // Whether the system's own pointer shows over the window (the game
  // hides it and draws its own).
  void (*show_cursor)(bool shown);

  // Input and window events, in the order they happened.
  bool (*poll_event)(Event& out);
  void (*wait_event)();  // blocks until an event may be waiting

  // A modal message box with its buttons; returns the chosen answer.
  // `default_answer` is what a box shown without a person (headless)
  // answers.
  int (*message_box)(const char* caption, const char* text, int buttons, int default_answer);

  // Sound output; `mix` is called whenever the device wants samples.
  bool (*open_audio)(int rate, int channels, MixFunction mix, void* user);
  void (*close_audio)();
  void (*lock_audio)();
  void (*unlock_audio)();

  int (*joystick_count)();
  bool (*joystick_info)(int index, JoystickInfo& out);
};

// The backend chosen at start (VELTO3_BACKEND, else sdl when a display is
// there, else headless). Started on first use.
const Backend& ActiveBackend();
bool IsHeadless();

// Which backend would be chosen, without starting it.
const Backend& ChooseBackend();

const Backend& SdlBackend();
const Backend& HeadlessBackend();

// Replaces the active backend (tests); the previous one is stopped.
void UseBackend(const Backend& backend);

// Reads an environment variable; empty when unset.
std::string GetSetting(const char* name);

// What the machine's side does when it has no memory for its own work (a
// frame to show, a thread's record): the game's own out-of-memory report,
// set at the program's start. Without one, or should it return, a line on
// the error stream and status 1.
using OutOfMemoryHandler = void (*)();
void SetOutOfMemoryHandler(OutOfMemoryHandler handler);
[[noreturn]] void ReportOutOfMemory();

}  // namespace host
