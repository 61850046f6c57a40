// The codes the match runs by: the period it is in (PeriodCode) and the
// restart pending (RestartCode). Both are plain 16-bit words of the match
// state that other words are copied into and compared with, so the codes
// are constants of the words' own type rather than an enumeration.
#pragma once

#include <cstdint>

// PeriodCode.
inline constexpr std::int16_t PERIOD_FIRST_HALF = 0;
inline constexpr std::int16_t PERIOD_SECOND_HALF = 1;
inline constexpr std::int16_t PERIOD_EXTRA_FIRST = 2;
inline constexpr std::int16_t PERIOD_EXTRA_SECOND = 3;
// A period has ended; the end-of-period handling decides what follows.
inline constexpr std::int16_t PERIOD_END_FIRST_HALF = 4;
inline constexpr std::int16_t PERIOD_END_NORMAL_TIME = 5;
inline constexpr std::int16_t PERIOD_END_EXTRA_FIRST = 6;
inline constexpr std::int16_t PERIOD_END_EXTRA_TIME = 7;
inline constexpr std::int16_t PERIOD_SHOOT_OUT = 20;
// Over without the end scene: the tick does nothing more.
inline constexpr std::int16_t PERIOD_MATCH_OVER = 22;
// A short match has reached its end at 30 minutes.
inline constexpr std::int16_t PERIOD_SHORT_GAME_OVER = 24;
// The shoot-out is decided and its scene has run.
inline constexpr std::int16_t PERIOD_SHOOT_OUT_OVER = 26;
// The match has a winner: the end scene starts at the next tick.
inline constexpr std::int16_t PERIOD_DECIDED = 28;
inline constexpr std::int16_t PERIOD_END_SCENE = 30;

// While in period p, the period word holds -2 - p to ask that the players be
// placed at once for the pending restart; the end-of-period handling answers
// it and restores p.
constexpr std::int16_t PlacePlayersAtOnceRequest(std::int16_t period) {
  return static_cast<std::int16_t>(-2 - period);
}

// RestartCode. A code below 16 is a restart for team 0; the same code plus
// 16 the same restart for team 1 (for the after-goal code: the team that
// scored).
inline constexpr std::int16_t RESTART_NONE = 0;  // open play
inline constexpr std::int16_t RESTART_KICK_OFF = 1;
inline constexpr std::int16_t RESTART_GOAL_KICK = 2;
inline constexpr std::int16_t RESTART_THROW_IN = 3;
inline constexpr std::int16_t RESTART_CORNER = 4;
inline constexpr std::int16_t RESTART_FREE_KICK = 5;
inline constexpr std::int16_t RESTART_INDIRECT_FREE_KICK = 6;
inline constexpr std::int16_t RESTART_PENALTY = 7;  // also every shoot-out kick
inline constexpr std::int16_t RESTART_AFTER_GOAL = 8;
inline constexpr std::int16_t RESTART_KEEPER_BALL = 9;
// The teams walk out before the first kick-off.
inline constexpr std::int16_t RESTART_MATCH_START = 10;
inline constexpr std::int16_t RESTART_SHOOT_OUT_DECIDED = 11;
// The period has ended; the players walk to the tunnel.
inline constexpr std::int16_t RESTART_PERIOD_OVER = 32;
// The throw-in has left the thrower's hands: only his clip is finished until
// the ball is back inside the pitch.
inline constexpr std::int16_t RESTART_THROW_RELEASED = 280;

inline constexpr std::int16_t kSecondTeamRestart = 16;

// The restart `code` (a team-0 code) for team 0 or team 1.
constexpr std::int16_t RestartForTeam(std::int16_t code, std::int32_t team) {
  return static_cast<std::int16_t>(code + kSecondTeamRestart * team);
}

// True when `code` is the restart `kind` (a team-0 code) for either team.
constexpr bool IsRestartOfEitherTeam(std::int32_t code, std::int16_t kind) {
  return code == kind || code == kind + kSecondTeamRestart;
}

// True when `value` (a code, a clip id, an action class) is one of `values`.
// A fold of comparisons, which the compiler turns into a few tests where a
// loop over a list would copy the list first.
template <typename... Values>
constexpr bool IsOneOf(std::int32_t value, Values... values) {
  return ((value == static_cast<std::int32_t>(values)) || ...);
}
