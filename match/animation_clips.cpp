/*
 * Answers lookups for clip ids that may lie outside the tables, and fills the two per-clip tables
 * at match set-up. The lookups read the shared Clips block; an id without a record gets the
 * fallback record, one without a table entry 0 or false. InitialiseClipTables works out contact
 * times from the records and then changes some records in place, so it needs Clips as the static
 * table gives it.
 */
#include "match/animation_clips.h"

#include <initializer_list>

namespace {

std::int32_t ContactOf(int clip) { return Clips.AnimationClips[clip].contact_time; }
std::int32_t StepOf(int clip) { return Clips.AnimationClips[clip].clock_step; }

void SetContact(int clip, std::int32_t value) {
  Clips.ContactTimes[clip] = static_cast<std::int16_t>(value);
}

}  // namespace

const AnimationClip& ClipRecordFor(std::int32_t clip) {
  if (clip < 0 || clip >= kClipCount) clip = kFallbackClip;
  return Clips.AnimationClips[clip];
}

std::int16_t ContactTimeFor(std::int32_t clip) {
  if (clip < 0 || clip >= kClipTableEntries) return 0;
  return Clips.ContactTimes[clip];
}

bool IsMovingClip(std::int32_t clip) {
  return clip >= 0 && clip < kClipTableEntries && Clips.MovingClips[clip] != 0;
}

void InitialiseClipTables() {
  for (std::int16_t& entry : Clips.ContactTimes) entry = 0;
  for (int clip : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 31, 32, 34, 50, 71, 75,
                   134, 135, 176, 177, 178}) {
    SetContact(clip, ContactOf(clip));
  }
  // These read the record, not the table: 5, 21, 35 and 47 hold clip 49's plain 1985, while 49
  // itself gets 1985 + 3 x 27 = 2066.
  for (int clip : {5, 21, 35, 47}) SetContact(clip, ContactOf(49));
  SetContact(49, ContactOf(49) + 3 * StepOf(158));
  for (int clip : {29, 33}) SetContact(clip, ContactOf(clip) + 8 * StepOf(clip));
  for (int clip : {117, 158}) SetContact(clip, ContactOf(clip) + 3 * StepOf(clip));
  for (int clip : {157, 159, 112}) SetContact(clip, ContactOf(clip) + 3 * StepOf(158));
  for (int clip : {40, 61}) SetContact(clip, ContactOf(clip) + 3 * StepOf(33));
  SetContact(22, 2000);
  SetContact(36, 3000);
  SetContact(42, 100);
  SetContact(46, 1427);
  SetContact(54, 1024);
  SetContact(56, 1024);
  SetContact(52, 1);
  SetContact(175, 1);

  // Doubling and adding start from the present values, so a second run without a reset would leave
  // clips 69 and 70 at four times their step.
  AnimationClip* clips = Clips.AnimationClips;
  clips[66].run_distance = 480;
  clips[68].run_distance = 480;
  clips[69].clock_step *= 2;
  clips[70].clock_step *= 2;
  clips[105].contact_time += 3 * clips[105].clock_step;
  clips[123].contact_time += 2 * clips[123].clock_step;

  for (std::uint8_t& flag : Clips.MovingClips) flag = 0;
  for (int clip : {5,   6,   12,  21,  22,  23,  35,  36,  39,  41,  42,  46,  47,  49,  52,  54,
                   55,  63,  64,  65,  66,  67,  68,  85,  102, 103, 110, 112, 128, 135, 157, 158,
                   159, 163, 166, 169, 173, 175, 184, 185, 186, 190, 191, 192, 193, 194}) {
    Clips.MovingClips[clip] = 1;
  }
}
