// What the platform layer tells the game above it, and asks of it: the
// window lost or regained the focus, the network session is released at
// shutdown, the renderer is closed before an assertion's box, a fatal
// report is taken by a program without a window of its own, and a data file
// is requested. Each default does what the platform did before the game set
// its own.
#pragma once

#include <cstdint>

// Nothing to pause or release before the game sets its own.
inline void IgnoreWindowFocus() {}
inline std::int32_t NoNetworkSession() { return 1; }
// With no renderer layer yet there is nothing to close.
inline void NoRendererToClose() {}
// Nothing counts the files requested outside a match load.
inline void IgnoreFileRequest() {}

struct PlatformHooksBlock {
  // The window lost or regained the focus (a match pauses and resumes);
  // the program points both at the match session at start.
  void (*OnDeactivate)() = IgnoreWindowFocus;
  void (*OnActivate)() = IgnoreWindowFocus;
  // The network session's release at shutdown (returns 1); the program
  // points it at network play at start.
  std::int32_t (*ReleaseNetworkSession)() = NoNetworkSession;
  // Releases whatever renderer is open before an assertion's box; the
  // program points it at the renderer layer at start.
  void (*RendererEmergencyClose)() = NoRendererToClose;
  // A program without a window of its own (the match runner) takes the
  // fatal report itself: the type and code, before the report and the box.
  // It does not return; null leaves the game's own report.
  void (*TakeFatalReport)(const char* type, const char* code) = nullptr;
  // Called once for every data file asked for, before it is opened (a
  // whole file or an archive member): the match session points it at the
  // loading bar while a match loads.
  void (*FileRequested)() = IgnoreFileRequest;
};
inline PlatformHooksBlock PlatformHooks;
