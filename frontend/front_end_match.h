// Playing one match from the front end: the match settings filled from the
// options and the game type, the pre-match screen, the front end taken
// down and brought back round the match, and the result screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::uint32_t kResultScreenMs = 5000;
inline constexpr int kScorerLinesPerSide = 5;

struct FrontEndMatchStateBlock {
  // The renderer descriptor and its mode that the match opens (the entry of
  // the renderer mode list), and whether it failed to.
  std::int32_t MatchRendererDescriptor = 0;
  std::int32_t MatchRendererMode = 0;
  std::int32_t MatchRendererFailed = 0;
  // What the practice and knockout screens choose, which the match's kind
  // reads: the practice kind 0..2, the legs of a knockout tie (1 or 2) and
  // the leg played (0 the first).
  std::int32_t PracticeType = 0;
  std::int32_t KnockoutLegs = 1;
  std::int32_t CurrentLeg = 0;
};
inline FrontEndMatchStateBlock FrontEndMatchState;

// Plays HomeTeam against AwayTeam with the current settings: the pre-match
// screen, the match, the result screen (not after the attract match or a
// match whose renderer failed); returns with the front end's renderer,
// sound and music running again.
void PlayFrontEndMatch();
// What the screens that start a match (the preview and the attract match)
// play: the wrapper. Their tests put a match of their own in its place, so
// that the bookkeeping round the match is seen without a display.
struct FrontEndMatchHooksBlock {
  void (*PlayMatch)() = PlayFrontEndMatch;
};
inline FrontEndMatchHooksBlock FrontEndMatchHooks;
// 1 when the match's renderer opened, else 0.
std::int32_t MatchRendererOk();
// Quarter brightness of the draw buffer over x 46..601, y 16..455.
void DarkenScreenQuarter();

// The match settings' volumes, options, sides, skill masks and kind from
// the settings, the option tables and the game type.
void FillMatchSettings();
// Skill group g's word: row 0's level and a bit for each of rows 1..9 on.
std::uint16_t PackSkillMask(int group);

// The big digits of a score: where each is drawn (home side 0, away side
// 1) and which digit it is.
struct ScoreDigit {
  std::int32_t x = 0;
  std::int32_t digit = 0;
};
std::vector<ScoreDigit> ScoreDigits(std::int32_t goals, int side);
// How the match was decided when the score alone does not tell: won on
// aggregate in a second leg, or on penalties; empty otherwise.
std::string DecisionLine();
// A side's scorer lines: its scorers by goals, then the other side's own
// goals in the lines left, five lines at most.
std::vector<std::string> ScorerLines(int side);
