#include "session/match_weather.h"

#include "match/match_state.h"
#include "records/match_settings.h"
#include "scene/pitch.h"
#include "scene/scene_lighting.h"

namespace {

struct WeatherRow {
  float shadow_lights;
  std::int32_t shadow_divisor;  // the pitch texture kind: how deep shadows fall
  std::int32_t light_height;
  std::int32_t goal_switch;
};

// Weathers 0..9; 4 and 9 are fog, 5 to 8 are played under floodlights.
constexpr WeatherRow kWeatherRows[] = {
    {1.0f, 2, 24000, 0}, {1.0f, 5, 28000, 0}, {1.0f, 5, 24000, 0}, {1.0f, 5, 36000, 0},
    {0.0f, 5, 24000, 0}, {4.0f, 3, 36000, 1}, {4.0f, 3, 36000, 1}, {4.0f, 5, 24000, 0},
    {4.0f, 5, 36000, 0}, {0.0f, 5, 24000, 0},
};
constexpr WeatherRow kOtherWeatherRow = {1.0f, 3, 24000, 0};
constexpr int kWeatherCodes = sizeof(kWeatherRows) / sizeof(kWeatherRows[0]);

}  // namespace

// The engine reads the settings' weather code itself: no copy is kept.
void SetWeatherParameters() {
  const std::int32_t weather = CurrentSettings().Weather;
  const WeatherRow& row =
      weather >= 0 && weather < kWeatherCodes ? kWeatherRows[weather] : kOtherWeatherRow;
  StadiumLights.ShadowLightCount = row.shadow_lights;
  StadiumLights.LightHeight = row.light_height;
  PitchTextures.ShadowDivisor = row.shadow_divisor;
  MatchWeather.GoalSwitch = row.goal_switch;
}
