/*
 * Checks the clip lookups and the table set-up against fixed numbers and against a copy of the
 * records taken beforehand. Clips is one global that the set-up changes in place, so each test
 * first assigns the static records to it and can run in any order.
 */
#include "match/animation_clips.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationClipsTest, TheStaticTableGivesStepsFromFrameCounts) {
  Clips = StaticAnimationClips();
  EXPECT_EQ(Clips.AnimationClips[0].frame_count, 22);
  // 4096 / 22 = 186.18, cut to 186.
  EXPECT_EQ(Clips.AnimationClips[0].clock_step, 186);
  EXPECT_EQ(Clips.AnimationClips[152].contact_time, 9775);
  EXPECT_EQ(Clips.AnimationClips[194].flags, 0);
  EXPECT_EQ(Clips.AnimationClips[41].flags, CLIP_IN_PLACE);
  for (const AnimationClip& clip : Clips.AnimationClips) {
    EXPECT_EQ(clip.part_count, 12);
    EXPECT_EQ(clip.frames, nullptr);
  }
}

TEST(AnimationClipsTest, IdsOutsideTheTablePlayWithClipTen) {
  Clips = StaticAnimationClips();
  for (int id : {195, 196, 197, 198, 199, 255, 256, 1000, -1}) {
    EXPECT_EQ(&ClipRecordFor(id), &Clips.AnimationClips[10]) << id;
    // Ids 195 to 255 have no record but do have a table entry, so 0 is demanded only beyond the
    // table's ends.
    if (id >= 256 || id < 0) {
      EXPECT_EQ(ContactTimeFor(id), 0) << id;
    }
  }
  EXPECT_EQ(&ClipRecordFor(194), &Clips.AnimationClips[194]);
}

TEST(AnimationClipsTest, TheClipTablesAreFilledAndFiveRecordsPatched) {
  Clips = StaticAnimationClips();
  // A copy by value: a reference would follow the patches and compare the records with themselves.
  const AnimationClipsBlock before = Clips;
  InitialiseClipTables();
  const AnimationClip* c = Clips.AnimationClips;
  const AnimationClip* b = before.AnimationClips;
  EXPECT_EQ(c[66].run_distance, 480);
  EXPECT_EQ(c[68].run_distance, 480);
  EXPECT_EQ(c[69].clock_step, 2 * b[69].clock_step);
  EXPECT_EQ(c[70].clock_step, 2 * b[70].clock_step);
  EXPECT_EQ(c[105].contact_time, b[105].contact_time + 3 * b[105].clock_step);
  EXPECT_EQ(c[123].contact_time, b[123].contact_time + 2 * b[123].clock_step);
  // Nothing else of the records changes.
  for (int id = 0; id < kClipCount; ++id) {
    if (id == 66 || id == 68 || id == 69 || id == 70 || id == 105 || id == 123) continue;
    EXPECT_EQ(c[id].clock_step, b[id].clock_step) << id;
    EXPECT_EQ(c[id].contact_time, b[id].contact_time) << id;
    EXPECT_EQ(c[id].run_distance, b[id].run_distance) << id;
  }

  // The steps are written as the integer divisions they come from: 4096 / 151 is 27, so clip 49
  // expects 2066. Clip 105 stays 0 although its record is patched, and 200 lies past the records
  // but within the table.
  struct Entry {
    int clip;
    std::int32_t expected;
  } entries[] = {
      {0, 1031},  {31, 2885}, {5, 1985},  {47, 1985}, {49, 1985 + 3 * (4096 / 151)},
      {29, 1977 + 8 * (4096 / 34)}, {117, 1894 + 3 * (4096 / 101)},
      {158, 2541 + 3 * (4096 / 151)}, {157, 2974 + 3 * (4096 / 151)},
      {40, 1477 + 3 * (4096 / 34)}, {22, 2000}, {36, 3000}, {42, 100}, {46, 1427},
      {54, 1024}, {56, 1024}, {52, 1}, {175, 1}, {6, 0}, {12, 0}, {105, 0}, {200, 0}};
  for (const Entry& e : entries) EXPECT_EQ(Clips.ContactTimes[e.clip], e.expected) << e.clip;

  int moving = 0;
  for (std::uint8_t flag : Clips.MovingClips) moving += flag != 0;
  EXPECT_EQ(moving, 46);
  EXPECT_TRUE(IsMovingClip(41));
  EXPECT_FALSE(IsMovingClip(40));
  EXPECT_FALSE(IsMovingClip(300));
}

}  // namespace
