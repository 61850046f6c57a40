// The pre-match screen of every game type: the two teams, their strength
// and sides, the stadium and weather where the game allows; it plays the
// match and records the result in the competition running.
#pragma once

#include <cstdint>

void EnterMatchPreviewScreen();
void ScreenMatchPreview();
void SimulateFixture(std::int32_t home_team, std::int32_t away_team);
void DrawBarRight(std::int32_t x, std::int32_t y, std::int32_t value);
void DrawBarLeft(std::int32_t x, std::int32_t y, std::int32_t value);
