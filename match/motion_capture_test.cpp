/*
 * Builds small motion-capture banks in memory, loads them from a temporary game folder or links
 * them directly, and checks what the clip table holds afterwards. The table is both input and
 * output: its frame counts decide how the bank is cut up, and loading rewrites its contact times.
 * A test must therefore start from a fresh table and make its changes to it before calling
 * MakeBank. Each made frame carries its clip and frame number in its ball words, so a wrong link
 * shows up as a wrong number.
 */
#include "match/motion_capture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/animation_clips.h"
#include "records/mad_files.h"

namespace {

// A bank for the clip table as it stands: frame i of clip c carries the ball
// words (c, i, -c) and a root height of 1000.
std::string MakeBank(int directory_entries, std::uint64_t frames_short_by = 0) {
  std::uint64_t frames = 0;
  for (const AnimationClip& clip : Clips.AnimationClips) frames += clip.frame_count;
  // A shortfall is taken off the end, so the last clip with frames is the one that lacks them; the
  // writing loop below stops at the same count.
  frames -= frames_short_by;
  std::string bytes(directory_entries * sizeof(MadEntry) + frames * sizeof(MotionFrame), '\0');
  // Only the first entry is filled in. The linker takes both the number of entries and the start
  // of the frames from its offset and does not read the others.
  const MadEntry first{static_cast<std::uint32_t>(directory_entries * sizeof(MadEntry)), 0};
  std::memcpy(bytes.data(), &first, sizeof first);
  std::uint64_t written = 0;
  char* out = bytes.data() + first.offset;
  for (int c = 0; c < kClipCount; ++c) {
    for (int i = 0; i < Clips.AnimationClips[c].frame_count && written < frames; ++i, ++written) {
      MotionFrame frame{};
      frame.root_height = 1000;
      frame.ball_x = c;
      frame.ball_y = 0x10000 + i;  // only the low half is copied
      frame.ball_z = -c;
      std::memcpy(out, &frame, sizeof frame);
      out += sizeof frame;
    }
  }
  return bytes;
}

class MotionCaptureTest : public ::testing::Test {
 protected:
  // Loading rounds contact times in place, so a table left by an earlier test would be rounded a
  // second time; the static copy undoes that.
  MotionCaptureTest() {
    Clips = StaticAnimationClips();
    MotionCapture = MotionCaptureBlock{};
    testkit::MakeFolders(dir_ / "GAMEDATA");
    // The loader reads the install description first.
    testkit::WriteFile(dir_ / "install.txt", "Folder C:\\G Data D:\\ Kind Maximum Language ENG");
  }
  void WriteBank(const std::string& bytes) {
    ASSERT_TRUE(testkit::WriteFile(dir_ / "GAMEDATA/MCAPF.MAD", bytes));
  }
  testkit::TempDir dir_;
  // The loader's paths are relative, so the temporary folder must be the current one. This member
  // is built from dir_ and has to stay declared after it.
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

// With 40 frames, 40 * 2048 >> 12 is frame 20, and 20 steps of 102 give the time 2040. Turning
// that time back into a frame gives 40 * 2040 >> 12 = 19, so the ball words come from frame 19
// although contact_frame is 20.
TEST_F(MotionCaptureTest, TheContactIsRoundedDownToAWholeFrame) {
  AnimationClip& clip = Clips.AnimationClips[7];
  clip.frame_count = 40;
  clip.clock_step = 102;
  clip.contact_time = 2048;
  WriteBank(MakeBank(kClipCount));
  LoadMotionCapture();
  EXPECT_EQ(clip.contact_time, 2040);
  EXPECT_EQ(clip.contact_frame, 20);
  EXPECT_EQ(clip.contact_ball_x, 7);
  EXPECT_EQ(clip.contact_ball_y, 19);  // from frame 19
  EXPECT_EQ(clip.contact_ball_z, -7);
}

TEST_F(MotionCaptureTest, EveryClipIsLinkedToItsOwnFrames) {
  AnimationClip& idle = Clips.AnimationClips[12];  // no contact
  // A clip without a contact time must keep the contact words it had; these two values would be
  // overwritten if the linker took a contact for it.
  idle.contact_ball_x = 11;
  idle.contact_frame = 22;
  WriteBank(MakeBank(kClipCount));
  LoadMotionCapture();
  EXPECT_EQ(MotionCapture.MotionClipCount, kClipCount);
  for (int c = 0; c < kClipCount; ++c) {
    const AnimationClip& clip = Clips.AnimationClips[c];
    ASSERT_NE(clip.frames, nullptr);
    // The first frame proves where the clip starts and the last one that its whole length belongs
    // to it.
    EXPECT_EQ(clip.frames[0].ball_x, c);
    EXPECT_EQ(clip.frames[clip.frame_count - 1].ball_y, 0x10000 + clip.frame_count - 1);
  }
  EXPECT_EQ(idle.contact_ball_x, 11);
  EXPECT_EQ(idle.contact_frame, 22);
  EXPECT_EQ(idle.contact_time, 0);
  // Clip 0: 22 frames, step 186, contact 1031: frame 5, time 930.
  EXPECT_EQ(Clips.AnimationClips[0].contact_time, 930);
  EXPECT_EQ(Clips.AnimationClips[0].contact_frame, 5);
  // The time 930 reads back as 22 * 930 >> 12 = 4, one frame before contact_frame.
  EXPECT_EQ(Clips.AnimationClips[0].contact_ball_y, 4);
}

TEST_F(MotionCaptureTest, RootHeightsAreLoweredAndTheLyingClipsFurther) {
  WriteBank(MakeBank(kClipCount));
  LoadMotionCapture();
  // Clips 137 and 141 are the neighbours of the lying clips, so a range one too wide on either
  // side would show. The common lowering gives 1000 - 52 = 948, and the lying clips lose 32 more.
  for (int c : {0, 137, 141, 194}) {
    const AnimationClip& clip = Clips.AnimationClips[c];
    for (int i = 0; i < clip.frame_count; ++i) ASSERT_EQ(clip.frames[i].root_height, 948) << c;
  }
  for (int c : {138, 139, 140}) {
    const AnimationClip& clip = Clips.AnimationClips[c];
    for (int i = 0; i < clip.frame_count; ++i) ASSERT_EQ(clip.frames[i].root_height, 916) << c;
  }
  AdjustClipHeight(139, 10);
  EXPECT_EQ(Clips.AnimationClips[139].frames[0].root_height, 926);
  AdjustClipHeight(195, 10);  // not a clip: nothing happens
}

TEST_F(MotionCaptureTest, ExtremeRootHeightsWrapRoundAsTheBanksWords) {
  // A damaged bank's heights at the ends of the 32-bit range: lowering them
  // wraps round instead of overflowing.
  std::string bank = MakeBank(kClipCount);
  // Clip 0 comes first in the bank, so its first frame lies directly behind the directory.
  const std::size_t first_frame = kClipCount * sizeof(MadEntry);
  const std::int32_t lowest = INT32_MIN;
  std::memcpy(bank.data() + first_frame + offsetof(MotionFrame, root_height), &lowest, 4);
  WriteBank(bank);
  LoadMotionCapture();
  ASSERT_GT(Clips.AnimationClips[0].frame_count, 0);
  // One below the lowest value is INT32_MAX, so 52 below it is INT32_MAX - 51.
  EXPECT_EQ(Clips.AnimationClips[0].frames[0].root_height, INT32_MAX - 51);
  Clips.AnimationClips[0].frames[0].root_height = INT32_MAX;
  AdjustClipHeight(0, 1);
  EXPECT_EQ(Clips.AnimationClips[0].frames[0].root_height, INT32_MIN);
}

TEST_F(MotionCaptureTest, TheSmothersContactFrameKeepsItsRootWithin1024) {
  // Every frame of clip 2 (the two clips before it hold 44 frames) carries
  // its root 1025 along and 1024 across.
  std::string bank = MakeBank(kClipCount);
  const std::size_t first_frame = kClipCount * sizeof(MadEntry);
  const int before = Clips.AnimationClips[0].frame_count + Clips.AnimationClips[1].frame_count;
  // One word lies just past the limit and the other exactly on it with the opposite sign: 1025 is
  // cut and -1024 stays.
  const std::int32_t along = 1025, across = -1024;
  for (int i = 0; i < Clips.AnimationClips[2].frame_count; ++i) {
    char* frame = bank.data() + first_frame + (before + i) * sizeof(MotionFrame);
    std::memcpy(frame + offsetof(MotionFrame, root_x), &along, 4);
    std::memcpy(frame + offsetof(MotionFrame, root_z), &across, 4);
  }
  WriteBank(bank);
  LoadMotionCapture();
  const AnimationClip& smother = Clips.AnimationClips[2];
  // Uses the rounded time the loader left behind, as the trimming does. contact_frame would not
  // serve, since it can be one frame later.
  const int contact = (smother.frame_count * smother.contact_time) >> 12;
  for (int i = 0; i < smother.frame_count; ++i) {
    // Only the word beyond the limit, and only in the contact frame.
    EXPECT_EQ(smother.frames[i].root_x, i == contact ? 0 : 1025) << i;
    EXPECT_EQ(smother.frames[i].root_z, -1024) << i;
  }
  EXPECT_EQ(smother.contact_ball_y, contact);  // the frame the contact was taken from
}

// The five extra entries push the frames further back, and the linker must still find them through
// the first offset while linking only the clips of the table.
TEST_F(MotionCaptureTest, DirectoryEntriesBeyondTheTableAreNotLinked) {
  WriteBank(MakeBank(kClipCount + 5));
  LoadMotionCapture();
  EXPECT_EQ(MotionCapture.MotionClipCount, kClipCount);
  EXPECT_EQ(Clips.AnimationClips[0].frames[0].ball_x, 0);
}

TEST_F(MotionCaptureTest, AShortBankIsRefused) {
  WriteBank(MakeBank(kClipCount, 1));
  // The fatal exit happens in a child process, so this process can read the report only from the
  // file it leaves in the shared folder.
  EXPECT_EXIT(LoadMotionCapture(), ::testing::ExitedWithCode(1), "Fatal Error");
  std::string report;
  testkit::ReadFile(dir_ / "debug.txt", report);
  EXPECT_NE(report.find("GAMEDATA\\MCAPF.MAD"), std::string::npos);
}

// Three banks fail on three different checks: too few entries, too small for even one entry, and
// frames that would start beyond the end. They go to the linker directly, because the loader would
// end the process before the table could be examined.
TEST_F(MotionCaptureTest, ABankWithoutEveryClipOrWithoutADirectoryIsRefused) {
  const std::string fewer_clips = MakeBank(kClipCount - 1);
  // Casting away const is allowed here because the refusal comes before the linker writes to the
  // bank.
  EXPECT_FALSE(LinkMotionCapture(const_cast<char*>(fewer_clips.data()),
                                 static_cast<std::uint32_t>(fewer_clips.size())));
  char tiny[4] = {};
  EXPECT_FALSE(LinkMotionCapture(tiny, sizeof tiny));
  // A directory that claims to be larger than the file.
  std::string wrong = MakeBank(kClipCount);
  const MadEntry huge{0x7FFFFFF8u, 0};
  std::memcpy(wrong.data(), &huge, sizeof huge);
  EXPECT_FALSE(LinkMotionCapture(wrong.data(), static_cast<std::uint32_t>(wrong.size())));
  for (const AnimationClip& clip : Clips.AnimationClips) EXPECT_EQ(clip.frames, nullptr);
  EXPECT_EQ(MotionCapture.MotionCaptureFile, nullptr);
}

// The folder and install.txt are in place, so the missing bank is the only thing the loader lacks.
TEST_F(MotionCaptureTest, AMissingBankIsFatal) {
  EXPECT_EXIT(LoadMotionCapture(), ::testing::ExitedWithCode(1), "Fatal Error");
}

// Runs on the installed game's own bank, outside the fixture, so it has to reset the table itself.
TEST(InstalledMotionCaptureTest, TheBuiltBankServesEveryClip) {
  Clips = StaticAnimationClips();
  testkit::ScopedCurrentDir cwd(testkit::GameDir());
  LoadMotionCapture();
  for (int c = 0; c < kClipCount; ++c) {
    const AnimationClip& clip = Clips.AnimationClips[c];
    ASSERT_NE(clip.frames, nullptr) << c;
    // A contact past the clip's last frame may have taken its ball words from a following clip, so
    // such clips are left out.
    if (clip.contact_time != 0 && clip.contact_frame < clip.frame_count) {
      EXPECT_GT(clip.contact_ball_x, 0) << c;  // the ball is in front of the foot
    }
  }
}

}  // namespace
