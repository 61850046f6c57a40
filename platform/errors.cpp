#include "platform/errors.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "host/win32/win32.h"
#include "platform/display.h"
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

}  // namespace

void ExReportOutOfMemory() { ShowFixedBoxAndFail(kOutOfMemoryText, true); }
void ExReportDirectXMissing() { ShowFixedBoxAndFail(kDirectXMissingText, false); }
void ExReportWindowsError() { ShowFixedBoxAndFail(kWindowsErrorText, true); }

void ExFatalError(const char* type, const char* code) {
  if (ExSurfaces.front_locked) ExUnlockFrontBuffer();
  if (ExSurfaces.back_locked) ExUnlockBackBuffer();
  if (!ExErrors.ExDebugLog) ExErrors.ExDebugLog = std::fopen("debug.txt", "w");
  if (ExErrors.ExDebugLog) {
    std::FILE* log = ExErrors.ExDebugLog;
    std::fputs("\nSYSTEM ERROR:\n", log);
    std::fputs("_____________\n\n", log);
    std::fprintf(log, "Type   : %s\n", type ? type : "");
    std::fprintf(log, "Code   : %s\n", code ? code : "");
    std::fflush(log);
    ExCloseDebugLog();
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

void ExCloseDebugLog() {
  if (ExErrors.ExDebugLog) std::fclose(ExErrors.ExDebugLog);
  ExErrors.ExDebugLog = nullptr;
}
