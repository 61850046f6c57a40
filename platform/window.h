// The program's entry and its window: start-up and shutdown, the window
// procedure, the message pump, the window's requests to the game, and the
// binding of the movie-player library.
#pragma once

#include <cstdint>

#include "host/movie/movie_interface.h"
#include "host/win32/win32.h"

inline constexpr const char* kProductTitle = "Tobrant";

enum WindowRequest : std::uint32_t {
  WINDOW_REQUEST_QUIT = 1,
  WINDOW_REQUEST_DISPLAY_CHANGED = 2,
  WINDOW_REQUEST_TOGGLE_SCREEN = 4,
};

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;
};
inline constexpr std::uint8_t PC_NOCOLLAPSE = 4;

struct ExWindowBlock {
  win32::HWND ExWindowHandle = nullptr;
  win32::HINSTANCE instance = nullptr;
  const char* command_line = "";
  std::uint32_t ExWindowRequests = 0;
  std::int32_t ExActivationState = 0;
  bool mode_reset_pending = false;
  bool planned_destroy = false;
  bool pump_running = false;
  std::int32_t ExModeChangeActive = 1;
  std::int32_t ExCursorHidden = 1;
  std::int32_t ExRecreateWindow = 1;
  std::int32_t ExSystemMemoryBackBuffer = 1;
  PaletteEntry ExPalette[256];
  std::uint32_t pending_word = 0;  // handed out once by ExTakePendingWord
  struct SpareRecord {
    std::uint32_t words[3];
  } spare_table[8] = {};
  std::uint32_t spare_count = 0;
};
inline ExWindowBlock ExWindow;

struct ExMovieBlock {
  win32::HMODULE library = nullptr;
  movie::EntryFunction entry = nullptr;
  movie::Object* MovieInterface = nullptr;
};
inline ExMovieBlock ExMovie;

void ExShutdown();
[[noreturn]] void ExShutdownAndExit();
// The same with a failure status: the error boxes end the program this way.
[[noreturn]] void ExShutdownAndFail();
// 0 when the start mode is set, full screen or in a window (the other is
// tried when the first fails); else the last mode change's error code.
std::int32_t ExSetStartVideoMode();
void ExPumpMessages();
// The message's result: 0 for most it handles itself, 1 for a new palette,
// else the default procedure's. It has no failure.
win32::LRESULT ExWindowProc(win32::HWND window, win32::UINT message, win32::WPARAM wparam,
                            win32::LPARAM lparam);
void ExCreateStartWindow();
void ExDestroyStartWindow();
// Always 1: no code changes at run time.
std::int32_t ExMakeCodeWritable();
void ExGetMovieInterface();
void ExReleaseMovieInterface();
// The movie opened by the player library; null without the library's
// interface or when the library cannot open it.
movie::Object* ExOpenMovie(const char* path, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                           std::uint32_t d, std::uint32_t e);

// Present but not called by the game.
void ExWait(std::uint32_t ms);
// 1 when the cursor is over the window (its client area only when asked);
// 0 when it is not.
std::int32_t ExIsCursorInWindow(std::int32_t client_only);
// The address of the window handle; never null.
win32::HWND* ExGetWindowHandlePointer();
// The pending word, 0 when none; it is cleared by being taken.
std::uint32_t ExTakePendingWord();
void ExClearSpareTable();

// Registers the window class (WinMain step 3): its atom; 0 on failure.
win32::ATOM ExRegisterWindowClass();

// Back to the state at load, the window's focus and release hooks with it
// (tests).
void ExResetWindowState();
