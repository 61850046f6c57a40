#include "session/match_weather.h"

#include <cstdint>

#include "match/match_state.h"
#include "records/match_settings.h"
#include "scene/scene_lighting.h"

namespace {

struct WeatherLights {
  float shadow_lights;
  std::int32_t light_height;
};

// Weathers 0..9; 4 and 9 are fog, 5 to 8 are played under floodlights.
constexpr WeatherLights kWeatherLights[] = {
    {1.0f, 24000}, {1.0f, 28000}, {1.0f, 24000}, {1.0f, 36000}, {0.0f, 24000},
    {4.0f, 36000}, {4.0f, 36000}, {4.0f, 24000}, {4.0f, 36000}, {0.0f, 24000},
};
constexpr WeatherLights kOtherWeatherLights = {1.0f, 24000};
constexpr int kWeatherCodes = sizeof(kWeatherLights) / sizeof(kWeatherLights[0]);

}  // namespace

// Least form until the weather set-up is built whole: the lights only.
void SetWeatherParameters() {
  const std::int32_t weather = CurrentSettings().Weather;
  const WeatherLights& lights =
      weather >= 0 && weather < kWeatherCodes ? kWeatherLights[weather] : kOtherWeatherLights;
  StadiumLights.ShadowLightCount = lights.shadow_lights;
  StadiumLights.LightHeight = lights.light_height;
}
