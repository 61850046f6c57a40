#include "tools/data_builder/motion_bank.h"

#include <cstring>
#include <fstream>

#include "match/clip_table.h"
#include "scene/mad_files.h"
#include "scene/motion_frame.h"

namespace data_builder {
namespace {

constexpr std::int32_t kRootHeight = 900 + 52;  // the game lowers every frame by 52
constexpr std::int32_t kBallAhead = 96;
constexpr std::int32_t kBallHeight = -50;  // with the game's lift of 40: 10 above the ground

MotionFrame MakeFrame(const ClipStatics& clip, std::int32_t index) {
  MotionFrame frame{};
  if (clip.flags & CLIP_ROOT_MOTION) {
    frame.root_x = clip.run_distance * index / clip.frame_count;
  }
  frame.root_height = kRootHeight;
  frame.ball_x = kBallAhead;
  frame.ball_y = kBallHeight;
  for (MotionBodyPart& part : frame.parts) part.scale = 1.0f;
  return frame;
}

}  // namespace

std::vector<std::uint8_t> BuildMotionBank() {
  std::vector<MadEntry> directory(kClipCount);
  std::uint32_t offset = kClipCount * sizeof(MadEntry);
  for (int c = 0; c < kClipCount; ++c) {
    const std::uint32_t size = kClipStatics[c].frame_count * sizeof(MotionFrame);
    directory[c] = MadEntry{offset, size};
    offset += size;
  }
  std::vector<std::uint8_t> bytes(offset);
  std::memcpy(bytes.data(), directory.data(), directory.size() * sizeof(MadEntry));
  std::uint8_t* out = bytes.data() + directory.size() * sizeof(MadEntry);
  for (int c = 0; c < kClipCount; ++c) {
    for (std::int32_t i = 0; i < kClipStatics[c].frame_count; ++i) {
      const MotionFrame frame = MakeFrame(kClipStatics[c], i);
      std::memcpy(out, &frame, sizeof frame);
      out += sizeof frame;
    }
  }
  return bytes;
}

bool WriteMotionBank(const std::filesystem::path& gamedata, std::string& error) {
  const std::vector<std::uint8_t> bytes = BuildMotionBank();
  const std::filesystem::path path = gamedata / "MCAPF.MAD";
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code failure;
  std::filesystem::rename(temporary, path, failure);
  if (failure) {
    error = "cannot write " + path.string() + ": " + failure.message();
    return false;
  }
  return true;
}

}  // namespace data_builder
