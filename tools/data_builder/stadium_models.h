// The 31 stadiums: for each a day and a floodlit variant of the stadium
// model bank (eight stand parts, at night a ninth of additive floodlight
// glows, and the trailing section of crowd emitter points) with its named
// TIM bank. They are built from five designs (an open bowl, two-tier
// stands, a small ground with a roofed main stand, terraces and a roofed
// arena), each stadium sized and coloured its own way.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

inline constexpr int kStadiumDesigns = 5;

// The stand parts, in the bank's order, and the sides of the pitch.
enum StandPartId : int {
  kFarStand = 0,    // beyond the far touchline (z above the pitch width)
  kNearStand = 1,   // before the near touchline (z below 0)
  kLeftStand = 2,   // behind the goal line at x = 0
  kRightStand = 3,  // behind the goal line at x = pitch length
  kFarLeftCorner = 4,
  kFarRightCorner = 5,
  kNearRightCorner = 6,
  kNearLeftCorner = 7,
};

// The stadium TIM bank's members, in bank order, with their names.
enum StadiumTim : std::uint32_t {
  kScreenTim = 0,   // "SCREEN": the big screen, 8-bit 64 x 40 (the animations' frame)
  kAdvertTim1 = 1,  // "ADVERT01" .. "ADVERT04": 128 x 32 brand boards
  kAdvertTim4 = 4,
  kSideGlassTim = 5,  // "SIDEGLSS"
  kCrowdTim = 6,
  kStepsTim = 7,
  kRoofTim = 8,
  kLampTim = 9,
  kGlowTim = 10,
  kStadiumTimCount = 11,
};
inline constexpr int kAdvertWidth = 128, kAdvertHeight = 32;
inline constexpr int kScreenWidth = 64, kScreenHeight = 40;

// The design a stadium is built from (0 bowl, 1 two-tier, 2 small ground,
// 3 terraces, 4 arena).
int StadiumDesignOf(int stadium);

// What the pitch's light grid needs of a stadium's stands, per side (far,
// near, left, right): how far beyond the line the stand's front stands, and
// the height of its top (roof included); 0 where a side has no stand.
struct StandOutline {
  float front[4];
  float top[4];
};
StandOutline StadiumOutline(int stadium);

// What of a stadium stands above one ground point (x, z) of the world: the
// height ranges its tiers and walls, roofs, advert boards, floodlight
// pylons and big screen fill there. The space under a roof and above the
// tiers is open. The camera's flights must keep out of these ranges.
struct SolidSpan {
  double low, high;
};
std::vector<SolidSpan> StadiumSolidAt(int stadium, double x, double z);

// Variant v = 2 x stadium + (0 day, 1 floodlit).
Bytes StadiumModelBank(int variant);
Bytes StadiumTimBank(int variant);
// The STADIA archive: member 2v the model bank, 2v + 1 its TIMs.
std::vector<Bytes> StadiumArchiveMembers();

}  // namespace data_builder
