#include "platform/errors.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "host/crt/crt.h"
#include "host/win32/win32.h"
#include "platform/display.h"
#include "platform/platform_hooks.h"
#include "platform/surfaces.h"
#include "platform/window.h"

int ExMessageBox(const char* caption, const char* text) {
  return win32::MessageBoxA(ExWindow.ExWindowHandle, text, caption, win32::MB_OK);
}

namespace {

[[noreturn]] void ShowFixedBoxAndFail(const char* text, bool leave_full_screen) {
  if (leave_full_screen && ExDisplay.ExFullScreen) ExLeaveFullScreen();
  ExMessageBox(kProductTitle, text);
  ExShutdownAndFail();
}

constexpr const char* kDebugLogName = "debug.txt";

void WriteReport(std::FILE* out, const char* type, const char* code) {
  std::fputs("\nSYSTEM ERROR:\n", out);
  std::fputs("_____________\n\n", out);
  std::fprintf(out, "Type   : %s\n", type ? type : "");
  std::fprintf(out, "Code   : %s\n", code ? code : "");
}

// Closes debug.txt, which then takes its name; false when the report did not
// all reach it.
bool CloseDebugLog() {
  std::FILE* log = ExErrors.ExDebugLog;
  ExErrors.ExDebugLog = nullptr;
  return log && crt::fclose_replacing(log);
}

}  // namespace

void ExReportOutOfMemory() { ShowFixedBoxAndFail(kOutOfMemoryText, true); }
void ExReportDirectXMissing() { ShowFixedBoxAndFail(kDirectXMissingText, false); }
void ExReportWindowsError() { ShowFixedBoxAndFail(kWindowsErrorText, true); }

void ExFatalError(const char* type, const char* code) {
  if (PlatformHooks.TakeFatalReport) PlatformHooks.TakeFatalReport(type, code);
  if (ExSurfaces.front_locked) ExUnlockFrontBuffer();
  if (ExSurfaces.back_locked) ExUnlockBackBuffer();
  // debug.txt is replaced, never written through: a link of that name cannot
  // carry the report into another file.
  if (!ExErrors.ExDebugLog) ExErrors.ExDebugLog = crt::fopen_replacing(kDebugLogName);
  int reason = errno;
  bool written = false;
  if (ExErrors.ExDebugLog) {
    WriteReport(ExErrors.ExDebugLog, type, code);
    written = std::fflush(ExErrors.ExDebugLog) == 0;
    written = CloseDebugLog() && written;
    reason = errno;
  }
  // The reason is never lost: where the report cannot be written, its lines
  // go to the error stream.
  if (!written) {
    std::fprintf(stderr, "%s cannot be written (%s); its report:\n", kDebugLogName,
                 std::strerror(reason));
    WriteReport(stderr, type, code);
    std::fflush(stderr);
  }
  ExMessageBox(kProductTitle, kFatalErrorText);
  // A fatal error is a failure: the process ends with status 1.
  ExShutdownAndFail();
}

void* ExAlloc(std::size_t bytes) {
  win32::HGLOBAL memory = win32::GlobalAlloc(win32::GMEM_FIXED, bytes);
  return memory ? win32::GlobalLock(memory) : nullptr;
}

void ExFree(void* pointer) {
  if (!pointer) return;
  win32::GlobalFree(win32::GlobalHandle(pointer));
}

char* ExCopyText(const char* text) {
  if (!text) text = "";
  std::size_t bytes = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(ExAlloc(bytes));
  if (!copy) ExReportOutOfMemory();
  std::memcpy(copy, text, bytes);
  return copy;
}

void ExDebugLogWrite(const char* format, ...) {
  if (!ExErrors.ExDebugLog) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(ExErrors.ExDebugLog, format, args);
  va_end(args);
  std::fflush(ExErrors.ExDebugLog);
}

void ExCloseDebugLog() { CloseDebugLog(); }
