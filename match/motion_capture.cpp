#include "match/motion_capture.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "match/animation_clips.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/mad_files.h"

namespace {

// Heights are the bank's 32-bit words: a damaged bank's extreme height wraps
// round as the machine word does instead of overflowing.
void AddToRootHeight(MotionFrame& frame, std::int32_t amount) {
  frame.root_height = static_cast<std::int32_t>(static_cast<std::uint32_t>(frame.root_height) +
                                                static_cast<std::uint32_t>(amount));
}

// The smother's contact frame keeps the keeper's root under him: a root
// word beyond the limit is cut to 0. Done once here, when the bank is
// loaded, so that every match plays the same frames.
constexpr int kSmotherClipId = 2;

void TrimSmotherContactFrame() {
  const AnimationClip& clip = Clips.AnimationClips[kSmotherClipId];
  if (!clip.frames || clip.contact_time == 0) return;
  // The frame the clock reads at the contact, whose ball words the loader
  // took.
  const std::int32_t at = (clip.frame_count * clip.contact_time) >> 12;
  if (at < 0 || at >= clip.frame_count) return;
  MotionFrame& frame = clip.frames[at];
  const auto beyond = [](std::int32_t word) {
    return word > kSmotherRootLimit || word < -kSmotherRootLimit;
  };
  if (beyond(frame.root_x)) frame.root_x = 0;
  if (beyond(frame.root_z)) frame.root_z = 0;
}

}  // namespace

void FreeMotionCapture() {
  std::free(MotionCapture.MotionCaptureFile);
  MotionCapture = MotionCaptureBlock{};
}

bool LinkMotionCapture(void* file, std::uint32_t size) {
  auto* bytes = static_cast<std::uint8_t*>(file);
  if (!bytes || size < sizeof(MadEntry)) return false;
  MadEntry first;
  std::memcpy(&first, bytes, sizeof first);
  const std::uint32_t directory_count = first.offset / sizeof(MadEntry);
  const std::uint32_t data_start = first.offset & ~7u;
  // Every clip of the table needs its frames: a bank that links fewer clips,
  // or holds fewer frames than they ask for, would leave clips pointing past
  // what was loaded.
  if (directory_count < static_cast<std::uint32_t>(kClipCount) || data_start > size) return false;
  const std::int32_t clip_count = kClipCount;  // directory entries beyond the table are not linked
  std::uint64_t frames_needed = 0;
  for (int c = 0; c < clip_count; ++c) {
    if (Clips.AnimationClips[c].frame_count < 0) return false;
    frames_needed += static_cast<std::uint64_t>(Clips.AnimationClips[c].frame_count);
  }
  const std::uint64_t frames_held = (size - data_start) / sizeof(MotionFrame);
  if (frames_held < frames_needed) return false;

  auto* frames = reinterpret_cast<MotionFrame*>(bytes + data_start);
  MotionCapture.MotionCaptureFile = file;
  MotionCapture.file_size = size;
  MotionCapture.MotionClipCount = clip_count;
  MotionFrame* position = frames;
  for (int c = 0; c < clip_count; ++c) {
    AnimationClip& clip = Clips.AnimationClips[c];
    clip.frames = position;
    position += clip.frame_count;
    if (clip.contact_time != 0) {
      const std::int32_t f = (clip.frame_count * clip.contact_time) >> 12;
      const std::int32_t t = f * clip.clock_step;
      const std::int32_t g = (clip.frame_count * t) >> 12;
      clip.contact_time = t;
      // The contact of a clip whose time lies beyond its last frame is never
      // reached; its frame is read only while it lies inside the bank.
      const std::int64_t at = (clip.frames - frames) + static_cast<std::int64_t>(g);
      if (g >= 0 && at < static_cast<std::int64_t>(frames_held)) {
        const MotionFrame* contact = frames + at;
        clip.contact_ball_x = static_cast<std::int16_t>(contact->ball_x);
        clip.contact_ball_y = static_cast<std::int16_t>(contact->ball_y);
        clip.contact_ball_z = static_cast<std::int16_t>(contact->ball_z);
      }
      clip.contact_frame =
          static_cast<std::int16_t>(clip.clock_step != 0 ? t / clip.clock_step : 0);
    }
    for (std::int32_t i = 0; i < clip.frame_count; ++i) {
      AddToRootHeight(clip.frames[i], -kRootHeightLowering);
    }
  }
  return true;
}

void AdjustClipHeight(std::int32_t clip, std::int32_t amount) {
  if (clip < 0 || clip >= kClipCount) return;
  AnimationClip& record = Clips.AnimationClips[clip];
  if (!record.frames) return;
  for (std::int32_t i = 0; i < record.frame_count; ++i) AddToRootHeight(record.frames[i], amount);
}

void LoadMotionCapture() {
  ReadInstallInfo();
  void* file = LoadWholeFile(kMotionCapturePath, DISK_UNLESS_COMPACT);
  if (!LinkMotionCapture(file, ExDataFiles.LoadedFileSize)) {
    // The refused bank goes back to the heap before the report ends the game.
    std::free(file);
    ExFatalError("motion-capture bank too short", kMotionCapturePath);
  }
  for (std::int32_t clip : {138, 139, 140}) AdjustClipHeight(clip, -kLyingClipLowering);
  TrimSmotherContactFrame();
}
