// velto3-frames OUT: plays the golden match in the program folder (the
// current folder) to its moments and poses the line-up, writing each frame
// as a TGA into OUT and a line per frame: name, tick, figure and hash.
#include <cstdio>
#include <filesystem>

#include "host/backend/backend.h"
#include "tools/frame_tool/frame_tool.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velto3-frames OUT (run in the program folder)\n");
    return 2;
  }
  // Drawn by the software renderer alone, on the virtual clock.
  host::UseBackend(host::HeadlessBackend());
  bool ok = true;
  const auto records = frame_tool::MakeFrames(std::filesystem::current_path().string(), argv[1], ok);
  for (const frame_tool::FrameRecord& record : records)
    std::printf("%s\n", frame_tool::FormatFrameLine(record).c_str());
  if (!ok) std::fprintf(stderr, "velto3-frames: a frame could not be drawn or written\n");
  return ok ? 0 : 1;
}
