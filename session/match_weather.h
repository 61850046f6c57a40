// The weather's set-up of a match: the scene's lights and their height, the
// pitch's shadow depth and the goals' switch, chosen by the weather code of
// the match settings before the match loads.
#pragma once

#include <cstdint>

struct MatchWeatherBlock {
  // 1 in the floodlit weathers 5 and 6. Kept as the weather set it: the
  // goals are drawn alike in every weather.
  std::int32_t GoalSwitch = 0;
};
inline MatchWeatherBlock MatchWeather;

// By the weather of the settings in force: the number of shadow-casting
// lights (1 by day, 0 in fog, 4 under floodlights), the lights' height, the
// pitch textures' shadow divisor and the goal switch.
void SetWeatherParameters();
