// Binding the movie-player library at start.
#include <cstring>

#include "platform/display.h"
#include "platform/errors.h"
#include "platform/window.h"

namespace {

// The library gets these two as plain function pointers, so its messages and fatal errors go
// through the game's own reporting.
int MessageCallback(const char* caption, const char* text) { return ExMessageBox(caption, text); }
void FatalCallback(const char* type, const char* code) { ExFatalError(type, code); }

}  // namespace

// Each step uses the result of the one before without another check, so it relies on ExFatalError
// not returning.
void ExGetMovieInterface() {
  ExMovie.library = win32::LoadLibraryA("Filmwell.dll");
  if (!ExMovie.library) ExFatalError("System Error", "Cannot load Filmweller.dll");
  win32::FARPROC entry = win32::GetProcAddress(ExMovie.library, movie::kEntryName);
  if (!entry) ExFatalError("System Error", "Filmweller.dll is corrupted");
  ExMovie.entry = reinterpret_cast<movie::EntryFunction>(entry);
  ExMovie.MovieInterface = ExMovie.entry();
  if (!ExMovie.MovieInterface) ExFatalError("System Error", "Cannot retrieve Filmweller interface");
  auto initialise = movie::SlotOf<movie::InitialiseOperation>(ExMovie.MovieInterface, movie::kInitialise);
  // The library receives the addresses of the game's variables, not their values, so it can see a
  // surface or window that is replaced later.
  initialise(ExMovie.MovieInterface, reinterpret_cast<void**>(&ExDisplay.ExPrimarySurface),
             reinterpret_cast<void**>(&ExDisplay.ExBackBuffer),
             reinterpret_cast<void**>(&ExDisplay.ExDirectDrawPalette),
             reinterpret_cast<void**>(&ExDisplay.ExDirectDraw2),
             reinterpret_cast<void**>(&ExWindow.ExWindowHandle), &ExDisplay.ExScreenWidth,
             &ExDisplay.ExScreenHeight, MessageCallback, FatalCallback);
}

void ExReleaseMovieInterface() {
  if (!ExMovie.library) return;
  // The interface must be released while the library is still loaded, because its code lives
  // there. Clearing the pointers makes a second release do nothing and ExOpenMovie return null.
  if (ExMovie.MovieInterface)
    movie::SlotOf<movie::ReleaseOperation>(ExMovie.MovieInterface, movie::kRelease)(ExMovie.MovieInterface);
  ExMovie.MovieInterface = nullptr;
  win32::FreeLibrary(ExMovie.library);
  ExMovie.library = nullptr;
  ExMovie.entry = nullptr;
}

// Returns null before binding or after release; otherwise the arguments go to the library
// unchanged.
movie::Object* ExOpenMovie(const char* path, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                           std::uint32_t d, std::uint32_t e) {
  if (!ExMovie.MovieInterface) return nullptr;
  auto open = movie::SlotOf<movie::OpenMovieOperation>(ExMovie.MovieInterface, movie::kOpenMovie);
  return open(ExMovie.MovieInterface, path, a, b, c, d, e);
}
