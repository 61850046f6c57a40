// The front end's animated backdrop, drawn by the software renderer into
// the front end's draw buffer: a sky gradient, the pitch with its lines
// seen from above its centre, and the stadium round it, the view turning
// slowly about the centre.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kBackdropStadiums = 31;

// 1: the backdrop's eye stands high over the pitch (the stadium that is
// best seen from above), 0: at a stand's height.
constexpr std::array<std::int32_t, kBackdropStadiums> BackdropViewKindTable() {
  std::array<std::int32_t, kBackdropStadiums> kinds{};
  kinds[9] = 1;
  return kinds;
}
inline constexpr std::array<std::int32_t, kBackdropStadiums> BackdropViewKinds =
    BackdropViewKindTable();

struct FrontEndBackdropBlock {
  // The rotation of the backdrop view, in radians.
  float BackdropAngle = 0;
  // The stadium the backdrop shows: the match stadium after start-up and
  // after every match.
  std::int32_t BackdropStadium = 0;
};
inline FrontEndBackdropBlock FrontEndBackdrop;

// The sky over rows 0..239 and the pitch with its markings from the
// horizon down, unlit, into the selected draw buffer; the view stays.
void DrawFrontEndPitch();
// The stadium, unlit, through the ordering table into the selected draw
// buffer; then the view turns on by 0.003 radians. Without a loaded
// stadium nothing is drawn.
void DrawFrontEndStadium();
// Rows 0..239 of FrontEndDrawBuffer, each of its row's pixel pair.
void DrawSkyGradient();
// A sky row's two pixels (the first in the low half) by the weather of the
// match settings, dithered: a row's two colours change places from row to
// row.
std::uint32_t SkyRowColour(std::int32_t row);

// One whole frame of the start-up's least main routine, until the
// front-end loop draws its passes: cleared, the pitch (its grass only,
// under a black sky) drawn into the back buffer, `draw_over` (when given)
// drawn over it into the still locked back buffer, presented; then the
// view turns on by 0.003 radians.
void DrawFrontEndBackdrop(void (*draw_over)() = nullptr);
