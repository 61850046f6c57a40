// The weather's set-up of a match: the scene's lights and their height,
// chosen by the weather code of the match settings before the match loads.
#pragma once

// By the weather of the settings in force: the number of shadow-casting
// lights (1 by day, 0 in fog, 4 under floodlights) and the lights' height.
void SetWeatherParameters();
