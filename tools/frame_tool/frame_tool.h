// The frame tool: the golden match played to each of its moments and drawn
// far (the match camera) and close (an eye beside the moment's figure), then
// the posed line-up and the posed slide marks; each frame's name, tick,
// figure and pixel hash, and its TGA when a folder is given.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace frame_tool {

struct FrameRecord {
  std::string name;
  std::int32_t tick = 0;     // of the match; the line-up's set-up counts 0
  std::int32_t figure = -1;  // the moment's figure, or the line-up row's first
  std::uint64_t hash = 0;
};

// The match never reaches a moment past this: it ends well before.
inline constexpr int kTickLimit = 20000;

// Every frame in order; `out_dir` empty writes no files. A moment the
// match never reaches gives no frames. False in `ok` when the renderer did
// not open or a TGA could not be written.
std::vector<FrameRecord> MakeFrames(const std::string& game_dir, const std::string& out_dir,
                                    bool& ok);
// "name tick N figure F hash 0123456789abcdef".
std::string FormatFrameLine(const FrameRecord& record);

}  // namespace frame_tool
