// The match's smaller objects and textures: the OBJECTS archive (the
// practice target that swings on its hinge, the dugouts by the far
// touchline), the cards and the assistant's flag with their TIMs, the
// player markers, and the pitch decals' miscellaneous TIMs.
#pragma once

#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

// The OBJECTS archive: 0 the swinging target's TIMs, 1 its model bank, 2 the
// touchline objects' TIMs, 3 their model bank.
std::vector<Bytes> ObjectArchiveMembers();
// The swinging target hangs from its hinge at the model's origin, the
// board reaching this far below it.
inline constexpr float kTargetDrop = 150;
inline constexpr float kTargetHalfWidth = 100;

// CARDTIMS.MAD: the yellow card, the red card, the assistant's flag and its
// stick; cards.mad: card 0 yellow, card 1 red, 2 the flag on its stick.
enum CardTim : int { kYellowCardTim = 0, kRedCardTim = 1, kLinesmanFlagTim = 2, kFlagStickTim = 3 };
inline constexpr float kCardWidth = 60, kCardHeight = 90;
Bytes CardTextureBank();
Bytes CardModelBank();

// icons.mad: the five player-marker shapes, flat on the ground, F3 and F4
// records only.
inline constexpr int kIconModelCount = 5;
Bytes IconModelBank();

// MISCTIMS.MAD: 0 the slide marks (three 32-wide windows side by side), 1 a
// round shadow, 2 a white square, 3 a snowflake, 4 the penalty and centre
// spot, 5 a footprint, 6 a raindrop, 7 a quarter of the corner arc (its
// centre at the picture's top-left texel).
enum MiscTim : int {
  kSlideMarkTim = 0,
  kShadowBlobTim = 1,
  kWhiteSquareTim = 2,
  kSnowflakeTim = 3,
  kSpotTim = 4,
  kFootprintTim = 5,
  kRaindropTim = 6,
  kCornerArcTim = 7,
  kMiscTimCount = 8,
};
inline constexpr int kSlideMarkWindows = 3, kSlideMarkWindowWidth = 32;
Bytes MiscTextureBank();

}  // namespace data_builder
