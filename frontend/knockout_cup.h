// The knockout cup: its round state and the random draw of a round's ties.
#pragma once

#include <cstdint>

struct KnockoutCupBlock {
  // Teams left in the current round.
  std::int32_t TeamsRemaining = 16;
  // Human matches played in the current round.
  std::int32_t KnockoutMatchesPlayed = 0;
};
inline KnockoutCupBlock KnockoutCup;

// Draws the round's ties from the cup's entries.
void MakeRandomCupDraw();
// Panel 0 slides in from the left to (187, 149).
void EnterCupSelectScreen();
