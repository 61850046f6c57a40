// Drawing one match frame for the frame tool and keeping its pixels: from
// the match camera, or from an eye the tool sets on the camera block for
// that frame alone; the kept pixels' hash and their TGA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "match/match_state.h"
#include "session/match_camera.h"

namespace frame_tool {

// A drawn frame's 640x480 5:6:5 pixels, rows from the top.
struct FramePixels {
  std::vector<std::uint16_t> pixels;
};

// The frame as the loop draws it, from the match camera's own view; the
// tick is drawn as it stands (the blend fraction 1).
FramePixels DrawFarFrame();
// The same frame from `view`, set on the camera as a cut; the camera's
// words are as they were afterwards.
FramePixels DrawFrameFrom(const CameraViewWords& view);

// The frame a replay's pass presents: its pixels caught at the swap, as
// the pass drew them (the pass draws and presents its frame itself).
FramePixels PlayReplayPassAndKeep();

// The figure's point in draw space (turned half round in odd periods).
void FigureDrawPoint(const PlayerRecord& figure, std::int32_t (&point)[3]);
// An eye kCloseDistance off the figure at chest height, to its side that
// faces the match camera, looking at its chest.
CameraViewWords CloseView(const PlayerRecord& figure);
inline constexpr std::int32_t kCloseDistance = 1200;
inline constexpr std::int32_t kChestHeight = 320;

// FNV-1a over the pixels' bytes, row by row from the top: the hash the
// render tests give a frame.
std::uint64_t HashFrame(const FramePixels& frame);
// False when the file cannot be written.
bool WriteFrameTga(const FramePixels& frame, const std::string& path);

}  // namespace frame_tool
