// Error reporting and memory of the platform layer: the plain message box,
// the fixed boxes that end the program, the fatal-error exit with its report
// in debug.txt, the fixed-memory allocator, and a small debug kit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "host/ddraw/ddraw.h"

inline constexpr const char* kOutOfMemoryText =
    "       Out of memory error\n\nPlease close other applications\n         and try again";
inline constexpr const char* kDirectXMissingText =
    "              DirectX v5 not found\n\nPlease check it is correctly installed";
inline constexpr const char* kWindowsErrorText =
    "       Windows Error Detected\n\nPlease close other Applications\n        and/or restart Windows";
inline constexpr const char* kFatalErrorText = "Fatal Error\nExiting...";

inline constexpr std::size_t kDebugFontBytes = 1000;

struct ExErrorBlock {
  std::FILE* ExDebugLog = nullptr;
  std::uint8_t ExDebugFont[kDebugFontBytes] = {};
};
inline ExErrorBlock ExErrors;

// The answer the box was closed with (IDOK, its one button).
int ExMessageBox(const char* caption, const char* text);
[[noreturn]] void ExReportOutOfMemory();
[[noreturn]] void ExReportDirectXMissing();
[[noreturn]] void ExReportWindowsError();
[[noreturn]] void ExFatalError(const char* type, const char* code);
// The fixed memory; null when there is none (the caller decides what then).
void* ExAlloc(std::size_t bytes);
void ExFree(void* pointer);
// A copy of `text` with its terminator in memory from ExAlloc (freed with
// ExFree); a null text gives an empty one. It never returns null: out of
// memory ends the program through its box.
char* ExCopyText(const char* text);

// Writes a line to debug.txt, only while it is open (stream notes, traces).
void ExDebugLogWrite(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The debug kit: kept, not called by the game.
[[noreturn]] void ReportAssertion(const char* file, unsigned line, const char* expression);
[[noreturn]] void ReportAssertionMessage(const char* file, unsigned line, const char* expression,
                                         const char* message);
void ExLoadDebugFont();
void ExDebugDrawChar(std::uint8_t* destination, int bytes_per_pixel, int glyph);
void ExDebugDrawString(int x, int y, const char* text, const ddraw::DDSURFACEDESC& surface);
void ExDebugDrawNumber(int x, int y, int number, const ddraw::DDSURFACEDESC& surface);
// The front buffer's bits per pixel; 0 when it cannot be locked.
std::int32_t ExGetFrontBufferBpp();
void ExDebugFillRect(int x0, int y0, int x1, int y1, int colour,
                     const ddraw::DDSURFACEDESC& surface);

// Closes debug.txt if it is open (shutdown's last step).
void ExCloseDebugLog();
