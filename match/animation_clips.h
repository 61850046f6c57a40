// The clip table: one record per motion-capture clip, the per-clip contact
// times that start kicking clips just before their contact, and the flags of
// the clips that move the player.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "match/clip_table.h"
#include "match/motion_frame.h"

struct AnimationClip {
  std::int32_t frame_count = 0;
  std::int32_t clock_step = 0;    // 4096 / frame count
  std::int32_t contact_time = 0;  // 0 = the clip never touches the ball
  std::int32_t part_count = 12;
  std::int16_t contact_ball_x = 0;
  std::int16_t contact_ball_y = 0;
  std::int16_t contact_ball_z = 0;
  std::int16_t contact_frame = 0;
  MotionFrame* frames = nullptr;  // null until the bank is loaded
  std::int32_t run_distance = 0;
  std::int32_t flags = 0;
};

inline constexpr int kClipTableEntries = 256;  // ContactTimes and MovingClips
inline constexpr std::int16_t kFallbackClip = 10;

struct AnimationClipsBlock {
  AnimationClip AnimationClips[kClipCount];
  std::int16_t ContactTimes[kClipTableEntries] = {};
  std::uint8_t MovingClips[kClipTableEntries] = {};
  // The tick stamp that every clip start copies (500 from the match set-up).
  std::uint16_t ClipStampTick = 500;
};

constexpr AnimationClipsBlock MakeStaticAnimationClips() {
  AnimationClipsBlock block{};
  for (int id = 0; id < kClipCount; ++id) {
    AnimationClip& clip = block.AnimationClips[id];
    clip.frame_count = kClipStatics[id].frame_count;
    clip.clock_step = 4096 / kClipStatics[id].frame_count;
    clip.contact_time = kClipStatics[id].contact_time;
    clip.run_distance = kClipStatics[id].run_distance;
    clip.flags = kClipStatics[id].flags;
  }
  return block;
}
inline AnimationClipsBlock Clips = MakeStaticAnimationClips();

// Clip ids first..last; a single id converts to the range of itself, so a
// row of a table lists its clips as {5, 36, ClipRange(157, 159)}.
struct ClipRange {
  constexpr ClipRange() : first(0), last(-1) {}  // no clip
  constexpr ClipRange(std::int32_t clip) : first(clip), last(clip) {}
  constexpr ClipRange(std::int32_t from, std::int32_t to) : first(from), last(to) {}
  std::int32_t first;
  std::int32_t last;
};

// The clips a row of a table is for. Its ranges are few, so a row stays a
// constant and a row with more ranges than fit does not compile.
class ClipSet {
 public:
  constexpr ClipSet(std::initializer_list<ClipRange> ranges) {
    for (const ClipRange& range : ranges) ranges_[count_++] = range;
  }
  constexpr bool Has(std::int32_t clip) const {
    for (int i = 0; i < count_; ++i) {
      if (clip >= ranges_[i].first && clip <= ranges_[i].last) return true;
    }
    return false;
  }

 private:
  static constexpr int kMaxRanges = 12;
  ClipRange ranges_[kMaxRanges];
  int count_ = 0;
};

// The record a clip id plays with: ids outside the table (195 and above, or
// negative) use clip 10's record.
const AnimationClip& ClipRecordFor(std::int32_t clip);
// The ContactTimes entry of a clip id, 0 outside the table.
std::int16_t ContactTimeFor(std::int32_t clip);
bool IsMovingClip(std::int32_t clip);

// Fills ContactTimes and MovingClips and patches five clip records; the
// match set-up runs it once per program run.
void InitialiseClipTables();

// The records as the static table gives them, made once: resetting the clips
// copies them, where making them afresh at each reset wrote every field of
// every record in turn (and costs every reset's file a long compile).
inline constexpr AnimationClipsBlock kStaticAnimationClips = MakeStaticAnimationClips();
constexpr const AnimationClipsBlock& StaticAnimationClips() { return kStaticAnimationClips; }
