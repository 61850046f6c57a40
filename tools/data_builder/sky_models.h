// The skies: 24 pairs of a TIM bank and a model bank, pair k = base +
// 4 x weather group for the four bases 0..3. The weather groups: 0 clear,
// 1 night, 2 snow, 3 fog, 4 overcast or rain, 5 dusk. Each is a prelit dome
// round the pitch; the clear skies of bases 0..2 (k below 3) add a second,
// transparent layer of cloud that the game turns slowly.
#pragma once

#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

inline constexpr int kSkyCloudLayerPairs = 3;  // pairs 0..2 have the cloud layer
inline constexpr int kSkyDomeWidth = 32, kSkyDomeHeight = 128;
inline constexpr int kSkyCloudSize = 64;

enum SkyWeather : int {
  kSkyClear = 0,
  kSkyNight = 1,
  kSkySnow = 2,
  kSkyFog = 3,
  kSkyOvercast = 4,
  kSkyDusk = 5,
};

// Pair k's banks: its TIMs (the dome, then the clouds' for k below 3) and
// its models (the dome, then the cloud layer).
Bytes SkyTextureBank(int pair);
Bytes SkyModelBank(int pair);
// The SKIES archive: member 2k the TIM bank, 2k + 1 the model bank.
std::vector<Bytes> SkyArchiveMembers();

}  // namespace data_builder
