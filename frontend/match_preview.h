// The pre-match screen of every game type: the two teams, their strength
// and sides, the stadium and weather where the game allows; it plays the
// match and records the result in the competition running.
#pragma once

#include <cstdint>

#include "frontend/front_end_match.h"

inline constexpr int kStadiumCount = 31;
inline constexpr std::int32_t kWeatherChoices = 11;  // 0 random, k weather code k - 1
inline constexpr std::int32_t kRandomWeatherCode = 10;
extern const char* const StadiumNames[kStadiumCount];

// The panel's five pieces, each at its place on panel 0.
struct PreviewPiece {
  std::int32_t x, y;
};
extern const PreviewPiece PreviewPanelPlaces[5];

// Panel 0 slides in from the right, the two teams' flags are loaded, home
// first, and the match is set at the home team's ground.
void EnterMatchPreviewScreen();
// The screen's handler, once a frame.
void ScreenMatchPreview();
// The weather and stadium arrows step round: weather 10 on to 0, stadium
// 0 back to 30.
void StepWeatherChoice(std::int32_t step);
void StepMatchStadium(std::int32_t step);
// The weather code a match is played with for a choice on the screen.
std::int32_t WeatherCodeOfChoice(std::int32_t choice);
// The forward arrow: the match of HomeTeam against AwayTeam is played and
// its result recorded by the game type; the screen moves on.
void StartPreviewMatch();
// After the match: where the game goes next, by the game type.
void RecordPreviewResult();
void SimulateFixture(std::int32_t home_team, std::int32_t away_team);
// `value` / 2 one-pixel steps of the strength bar from x rightwards (or
// leftwards), then its end cap.
void DrawBarRight(std::int32_t x, std::int32_t y, std::int32_t value);
void DrawBarLeft(std::int32_t x, std::int32_t y, std::int32_t value);
