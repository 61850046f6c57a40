// The weather's table: lights, their height, the pitch's shadow divisor and
// the goal switch of every weather code.
#include "session/match_weather.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "match/match_state.h"
#include "records/match_settings.h"
#include "scene/pitch.h"
#include "scene/scene_lighting.h"

namespace {

// Clears the three blocks that SetWeatherParameters writes, before and after each test, and lends
// the match this fixture's settings. The destructor's body runs before settings_ is destroyed, so
// the match's pointer is taken back while its target still exists.
class MatchWeatherTest : public ::testing::Test {
 protected:
  MatchWeatherTest() {
    Reset();
    Match.CurrentMatchSettings = &settings_;
  }
  ~MatchWeatherTest() override {
    Reset();
    Match.CurrentMatchSettings = nullptr;
  }
  static void Reset() {
    StadiumLights = StadiumLightsBlock{};
    PitchTextures = PitchTexturesBlock{};
    MatchWeather = MatchWeatherBlock{};
  }
  MatchSettings settings_{};
};

// Beyond the table's ten codes, 10 is the first outside it and 255 the largest an 8-bit code
// holds; both must get the fallback row.
TEST_F(MatchWeatherTest, EveryWeatherSetsItsRow) {
  struct Row {
    std::uint8_t weather;
    float lights;
    std::int32_t divisor, height, goal_switch;
  };
  const Row rows[] = {
      {0, 1, 2, 24000, 0}, {1, 1, 5, 28000, 0}, {2, 1, 5, 24000, 0},  {3, 1, 5, 36000, 0},
      {4, 0, 5, 24000, 0}, {5, 4, 3, 36000, 1}, {6, 4, 3, 36000, 1},  {7, 4, 5, 24000, 0},
      {8, 4, 5, 36000, 0}, {9, 0, 5, 24000, 0}, {10, 1, 3, 24000, 0}, {255, 1, 3, 24000, 0},
  };
  // Nothing is reset between rows, so stale values would show: weather 7 must put back to 0 the
  // goal switch that weather 6 set to 1.
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.weather));
    settings_.Weather = r.weather;
    SetWeatherParameters();
    EXPECT_EQ(StadiumLights.ShadowLightCount, r.lights);
    EXPECT_EQ(StadiumLights.LightHeight, r.height);
    EXPECT_EQ(PitchTextures.ShadowDivisor, r.divisor);
    EXPECT_EQ(MatchWeather.GoalSwitch, r.goal_switch);
  }
}

}  // namespace
