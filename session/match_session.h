// The match session: one match from its set-up to its teardown, played
// until its end code says leave (1) or quit the program (99), and the set-up
// pass that loads and initialises a match's data without a display, ending
// with code 10.
#pragma once

#include <cstdint>

#include "match/session_words.h"
#include "platform/input.h"
#include "session/match_menus.h"

struct RendererDescriptor;

inline constexpr std::int32_t kRealMatch = 0;
inline constexpr std::int32_t kStartUpSetupPass = 1;
inline constexpr std::int32_t kFallbackSetupPass = 2;  // after the renderer failed to bind

// The colours the match draws with whatever its palette or pixel layout:
// palette indices in the 8-bit mode, else 5:5:5 or 5:6:5 colours.
enum MatchFixedColour : int {
  FIXED_RED,
  FIXED_BLUE,
  FIXED_YELLOW,
  FIXED_WHITE,
  FIXED_GREEN,        // 8-bit mode only
  FIXED_YELLOW_COPY,  // the yellow again (its palette index in the 8-bit mode)
  FIXED_DIM_WHITE,    // 8-bit mode only
  kMatchFixedColourCount
};

struct MatchSetupBlock {
  std::int32_t MatchSetupPass = kRealMatch;
  std::uint8_t MatchInProgress = 0;  // from the start to the end of PlayMatch
  // The renderer could not be bound, initialised or opened; the front end
  // reads it after the match.
  std::int32_t MatchRendererFailed = 0;
  // The command line's renderer, -1 for none; the stadium's keyword is the
  // asset loader's (MatchAssets.KeywordStadium).
  std::int32_t KeywordRenderer = -1;
  std::int32_t KeywordsParsed = 0;
  // The renderer and its display mode (an index of its mode list) that
  // matches use, chosen by the front end.
  RendererDescriptor* MatchRendererDescriptor = nullptr;
  std::int32_t MatchRendererMode = 0;
  // The pixel layout of the front end's mode, brought back after a match.
  std::int32_t FrontEndPixelFormat = 15;
  std::uint32_t MatchFixedColours[kMatchFixedColourCount] = {};
  std::int32_t StadiumNumber = 0;  // the settings' stadium + 1
  // The window's deactivation latch, and whether the match was paused then.
  std::int32_t MatchWindowInactive = 0;
  std::int32_t PausedBeforeDeactivation = 0;
  // The window came back during a match: the system keys take the mouse
  // again.
  std::uint8_t ReactivatedDuringMatch = 0;
  // The match's kind as the set-up found it; the play-again restart puts it
  // back.
  std::uint16_t KeptMatchFlags = 0;
  // The mouse as the match last read it, and its click latch.
  MouseState MatchMouse;
  std::uint8_t MatchMouseClicked = 0;
};
inline MatchSetupBlock MatchSetup;

// What the session asks of the front end, which sits above it: its clocks
// start afresh when the game window comes back (the time away is no idle
// time). The default does nothing.
inline void NoFrontEndClocks() {}
struct MatchSessionHooksBlock {
  void (*RestartFrontEndClocks)() = NoFrontEndClocks;
  // The tick's input stage, run before everything else of the tick: every
  // match start stores the controls' stage (network play's start too), and
  // tests put a scripted player in its place. Null reads no input.
  void (*TickInput)() = nullptr;
  // The pause menu's pages, updated by the menu driver every tick a menu is
  // open (tests put a page of their own).
  void (*UpdateMenuPages)() = UpdateMatchMenuPages;
};
inline MatchSessionHooksBlock MatchSessionHooks;

// Plays the match that the settings behind MatchSettingsPtr describe, or
// runs a set-up pass when MatchSetupPass is not 0. A renderer that cannot be
// bound or opened ends it with MatchRendererFailed set, after a set-up pass
// of kind 2 has loaded the match data; the scores come back without the
// first leg's goals.
void PlayMatch();
// One session: the display, the load with its loading bar, the fixed-step
// loop until the end code is set, and the way back to the front end's mode.
void RunMatchSession();
// The per-match reset before a session.
void ResetMatchState();
// No mode change runs now, and the cursor is hidden over the window.
void HideCursorForMatch();
