// The stadium of every frame: its stand parts in a fixed order, each only
// when its box is in view, the rolling advert boards, the additive part
// and the touchline objects.
#pragma once

#include <cstdint>

#include "scene/models.h"

// The order the eight stand parts are drawn in.
inline constexpr int kStandOrder[8] = {0, 2, 4, 6, 1, 3, 5, 7};
// The software depth biases of the stands and of the touchline objects.
inline constexpr std::int32_t kStandDepthBias = 30;
inline constexpr std::int32_t kTouchlineDepthBias = -25;

// `now` is the session's millisecond clock and `paused` its pause, which
// the rolling adverts' clock runs by.
void DrawStadium(std::uint32_t now, bool paused);
// 1 when the part's box, through the stand view matrix, reaches into the
// view; 0 when every corner lies within 15 units of the camera plane or
// behind it, or the box lies wholly to one side of the view or below it.
std::int32_t IsStandPartVisible(const Instance& instance);
// The roll clock: a roll starts every 8 seconds of unpaused play (outside
// camera mode 1) and lasts one second; `now` is the session's millisecond
// clock, `paused` whether its match is paused.
void UpdateRollingAdverts(std::uint32_t now, bool paused);
// The part's panels after its model was transformed (or not) this frame:
// their moving edges placed and, when the part is visible, drawn.
void DrawAdvertPanels(std::int32_t part, std::int32_t visible);
