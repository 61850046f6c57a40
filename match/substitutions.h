// Substitutions and injuries: a requested substitution waits for a suitable
// stoppage, then the incoming player takes the leaving player's slot and the
// team's substitute record, now drawn as the leaving player, runs off to the
// touchline. The injury scene that leads to such a request lives here too.
#pragma once

#include <cstdint>

#include "match/match_state.h"

// SubstitutionState, per team.
inline constexpr std::int16_t SUB_NONE = 0;
inline constexpr std::int16_t SUB_REQUESTED = 1;  // wanted at the next stoppage
inline constexpr std::int16_t SUB_WAITING = 2;    // the substitute stands at the touchline
inline constexpr std::int16_t SUB_RUNNING = 4;    // the leaving player runs off

inline constexpr std::int32_t kBenchSlotsPerTeam = 5;
inline constexpr std::int32_t kSubstitutionsAllowed = 3;

// The squad entry of a team's bench slot: 25..29 for team 0, 30..34 for team 1.
constexpr std::int32_t BenchSquadEntry(std::int32_t team, std::int32_t bench_slot) {
  return (team + 5) * kBenchSlotsPerTeam + bench_slot;
}

// A restart at which a substitution may be made (penalties included).
bool RestartAllowsSubstitution();

// Shows the team's substitute at the touchline, facing across the pitch.
void PlaceSubstituteAtTouchline(std::int32_t team);
// Fills the substitute record (its index already naming the incoming
// player's squad entry) for a substitution of the player in `slot` (0-based
// within the team).
void StartSubstituteRecord(std::int32_t team, std::int32_t slot, PlayerRecord& record);
// Brings bench slot `bench_slot` on for the player in `slot`. Refuses
// (false, nothing changed) a team other than 0 and 1, a slot outside the
// team, a bench slot outside 0..4 or already used, and a fourth
// substitution: the management page and the replayed events call it with
// values that come from outside the engine.
bool StartSubstitution(std::int32_t team, std::int32_t slot, std::int32_t bench_slot);
// Ends a pending substitution without an exchange.
void EndSubstitution(std::int32_t team);
// 1 when the team's request has made its substitute wait at the touchline
// and the team's management page is to open; a computer team's request is
// carried out (or dropped) here and gives 0.
std::int32_t UpdateSubstitutionRequest(std::int32_t team);
// The tick's substitution stage: the waiting and the leaving substitutes.
void UpdateSubstitutes();
// The player takes the substitute's place, clip and attributes; the
// substitute takes the player's place and clip.
void ExchangeWithSubstitute(PlayerRecord& player, PlayerRecord& substitute);
// The bench slot that comes on for PlayerToReplace (-1 when none can).
std::int32_t ChooseSubstitute(std::int32_t team);
// The first of the `count` listed bench slots whose player's role group is
// the best match for the role of MatchPlayers[leaving_index], or -1.
std::int32_t FindBenchPlayerForPosition(std::int32_t team, std::int32_t leaving_index,
                                        std::int32_t count, const std::int32_t* list);
// 1 when the injury scene moves this player this tick instead of his own step.
std::int32_t UpdateInjuryScene(PlayerRecord& player);
