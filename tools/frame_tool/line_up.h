// The posed line-up: what the match itself may never show side by side,
// posed by clip and phase on a match set up for it alone: the four detail
// levels, both skeletons, the keepers' and the outfield kits, the referee's
// card and an assistant's flag, four skins, and the shirt numbers 1 to 16.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/frame_tool/frame_capture.h"

namespace frame_tool {

struct PosedFrame {
  const char* name;
  std::int32_t figure;  // the row's first figure
  FramePixels frame;
};

// The line-up's squads, before the match loads: team 0 in numbers 1 to 11
// and team 1 in 6 to 16; four of team 0 in four skins; one of them with a
// head that takes the second skeleton.
void DressLineUpSquads();
// Poses and draws every line-up frame on the match DressLineUpSquads set up.
std::vector<PosedFrame> DrawLineUpFrames();

}  // namespace frame_tool
