// The match's data: set up and loaded by the session, kept after the match,
// and freed just before the next match is set up.
#pragma once

#include <cstdint>

// The scene's loads a match set-up runs at their places among the engine's
// steps: what the period and the globals read (the weather and the pitch),
// what needs the globals reset (the assets), what follows the engine's match
// set-up (the camera file), and the rest once the controllers are bound
// (textures, pages, scene, colour tables, shirt numbers, the decals' quads).
inline void NoMatchLoad() {}
struct MatchLoadSteps {
  void (*BeforePeriod)() = NoMatchLoad;
  void (*BeforeMatch)() = NoMatchLoad;
  void (*AfterMatch)() = NoMatchLoad;
  void (*AfterControllers)() = NoMatchLoad;
};
inline constexpr MatchLoadSteps kEngineOnly{};

// The first second of a match takes no input, so that a key still held from
// the menus does nothing.
inline constexpr std::uint8_t kMatchStartInputSkipTicks = 25;

// What PlayMatch does to the settings for the engine: the per-match bytes,
// a match of no length made five minutes, the engine's settings pointer;
// the presentation bound, the identity matrix and the end code 0.
void PrepareMatchSettings();
// The match set-up of RunMatchSession from the network's part to the
// ball's radius: the horizon by the stadium, the engine's period, the
// globals, the match, the controllers and the camera, with the scene's
// `loads` among them. The first set-up of a program run fills the clip
// tables.
void SetUpMatchData(const MatchLoadSteps& loads);
// A match started the way the session starts one, but without a display, a
// load, the keywords or the first tick: the whole-match runner, the
// engine's tests and the benchmarks play it tick by tick. Input waits 25
// ticks.
void StartMatchWithoutDisplay();
// What the drawing carries from one match to the next, as at the program's
// start: the scene's own generator (the ball's pick), the pitch's texture
// cycle and the ball's drawing words. A tool or test that sets up several
// drawn matches in one process starts each with it, so each draws alike.
void ResetDrawingCarryOver();
// The load of a session: the last set freed, the loading marked with its
// bar (quiet in a set-up pass), the fixed colours, the set-up with the
// scene, the first tick, the overlays, the projection and the textures (not
// in a set-up pass), the figures, the palette, the flares, and the loop's
// clock primed so that its first pass runs a tick at once.
void LoadMatch();
// One tick of the match, the camera's two steps and a full replay ring, so
// that the first frame has a past.
void PrimeMatchStart();
// Frees everything the previous set-up loaded; with nothing loaded, or a
// second time, it frees nothing.
void FreeMatchResources();
