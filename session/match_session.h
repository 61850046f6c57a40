// The match session's set-up of a match: the match globals filled from the
// squads, then the engine's period and match set-up.
#pragma once

#include <cstdint>

#include "match/session_words.h"

// The match start of a network game lives above the session. Its quiet
// default does what every match start needs of it: the input stage stored in
// the tick's input hook.
void StoreTickInputStage();
struct MatchSessionHooksBlock {
  void (*NetStartMatch)() = StoreTickInputStage;
};
inline MatchSessionHooksBlock MatchSessionHooks;

inline constexpr std::int32_t kRealMatch = 0;
inline constexpr std::int32_t kStartUpSetupPass = 1;
inline constexpr std::int32_t kFallbackSetupPass = 2;  // after the renderer failed to bind
struct MatchSetupBlock {
  std::int32_t MatchSetupPass = kRealMatch;
};
inline MatchSetupBlock MatchSetup;

// The scene's loads a match start runs at their places among the engine's
// steps: what the period and the globals read (the weather and the pitch),
// what needs the globals reset (the assets), and the rest once the
// controllers are bound (textures, scene, projection, palette).
inline void NoMatchLoad() {}
struct MatchLoadSteps {
  void (*BeforePeriod)() = NoMatchLoad;
  void (*BeforeMatch)() = NoMatchLoad;
  void (*AfterControllers)() = NoMatchLoad;
};
inline constexpr MatchLoadSteps kEngineOnly{};

// What the session does for the engine at a match start: the settings of the
// front end become the match's, the input stage is stored, then the period,
// the globals, the match, the controllers and the camera, with the scene's
// loads of `loads` among them (none by default: the engine alone, as the
// engine's tests and the match runner play); input waits 25 ticks. The first
// call of a program run fills the clip tables.
void StartMatchSession(const MatchLoadSteps& loads = kEngineOnly);
// A new game speed: the clock's marks follow the ticks a second.
void SetMatchTickRate(std::int32_t rate);
// The one set-up pass of the match code at program start, for the teams the
// front end set up: loads and initialises the match data without drawing.
void RunMatchSetupPass();
