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

// What the session does for the engine at a match start: the settings of the
// front end become the match's, the input stage is stored, then the globals,
// the period, the match and the controllers; input waits 25 ticks. The first
// call of a program run fills the clip tables.
void StartMatchSession();
// A new game speed: the clock's marks follow the ticks a second.
void SetMatchTickRate(std::int32_t rate);
// The one set-up pass of the match code at program start, for the teams the
// front end set up: loads and initialises the match data without drawing.
void RunMatchSetupPass();
