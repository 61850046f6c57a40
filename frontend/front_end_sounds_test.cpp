/*
 * Runs the front end's clock, volume law, effects and music against a fake sound device, reading
 * the results back from voices, the stream list and the stream's own buffer. One fixture builds a
 * temporary program folder with a sound bank and a music file and opens the sound output there;
 * the other adds a software back buffer, so that sounds can be asked for under a surface lock. The
 * code under test keeps its state in global blocks, so each fixture resets them before it opens
 * the sound output. The tests of the volume law, the fade levels and the clock's wrap need no
 * sound output.
 */
#include "frontend/front_end_sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frontend/front_end_drawing.h"
#include "frontend/settings_file.h"
#include "host/backend/clock.h"
#include "host/testkit/testkit.h"
#include "platform/window.h"
#include "platform/sound.h"
#include "platform/streams.h"
#include "platform/surfaces.h"
#include "platform/wave_test_support.h"
#include "render/software_frame_test_support.h"
#include "tools/data_builder/front_end_sounds.h"
#include "tools/data_builder/mad_writer.h"

namespace {

namespace fake = dsound::testing;

std::string AsString(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Walks the platform's own list instead of looking at MusicStream: a stream whose handle was
// overwritten would still be listed and counted here.
int ListedStreams() {
  int n = 0;
  for (StreamRecord* r = ExStreams.ExStreamList; r; r = r->Next) ++n;
  return n;
}

bool AnyVoicePlaying() {
  for (int v = 0; v < kVoiceCount; ++v)
    if (ExIsVoicePlaying(v)) return true;
  return false;
}

// An empty slot may be a null pointer, so that is tested before State is read.
bool SlotLoaded(int slot) { return ExSound.ExSamples[slot] && ExSound.ExSamples[slot]->State == 1; }

// Clearing MusicStream only forgets the handle and stops nothing, so a stream still playing has to
// be stopped before this is called.
void ResetFrontEndSound() {
  FrontEndMusic = FrontEndMusicBlock{};
  FrontEndClock = FrontEndClockBlock{};
  SettingsLevels = SettingsLevelsBlock{};
  MusicStream = nullptr;
}

// A program folder holding the built sound bank and a short music file, the
// current folder while the test runs, with the sound output open.
class FrontEndSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fades present frames as they wait: the game is in the foreground.
    ExWindow.ExActivationState = 1;
    testkit::MakeFolders(dir_ / "data");
    ASSERT_TRUE(testkit::WriteFile(dir_ / "data/fefx.mad", AsString(data_builder::FrontEndSoundBank())));
    wave_fixture::Format stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    ASSERT_TRUE(testkit::WriteFile(dir_ / "data/dunmor08.wav",
                                   wave_fixture::Image(stereo, wave_fixture::Pattern(44100 * 4 * 3))));
    fake::Reset();
    ExSound = ExSoundBlock{};
    ExStreams = ExStreamsBlock{};
    ResetFrontEndSound();
    ASSERT_EQ(ExEnumerateSoundDevices(), 1);
    ASSERT_EQ(ExInitialiseSound(44100, 16, 2, -1), 1);
  }
  // The streams go first, then the output and the device list; only then must the count of live
  // buffers be 0, which catches a sample or stream that was never released.
  void TearDown() override {
    ExStopAllStreams();
    ExShutdownStreams();
    ExShutdownSound();
    ExFreeSoundDevices();
    EXPECT_EQ(fake::LiveBuffers(), 0);
    ResetFrontEndSound();
  }
  // Starts at 1, outside the range -10000..0, so a missing stream or buffer cannot pass for an
  // expected volume.
  std::int32_t StreamVolume() {
    std::int32_t volume = 1;
    StreamRecord* stream = MusicStream.load();
    if (stream && stream->Buffer) stream->Buffer->GetVolume(&volume);
    return volume;
  }

  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_{dir_.path()};
};

TEST(FrontEndVolumeLaw, LevelsBecomeAttenuationsDownToSilence) {
  // Both 200 and -5 give 0, the loudest: a level below zero is not silence, only level 0 itself
  // is.
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {130, 0},    {128, -96},   {100, -275},  {80, -420}, {65, -578},
      {50, -822},  {20, -2320},  {0, -10000},  // -52912 before the clamp
      {200, 0},    {-5, 0},      {129, -83}};
  for (const auto& [level, attenuation] : cases)
    EXPECT_EQ(SoundLevelAttenuation(level), attenuation) << "level " << level;
}

TEST(FrontEndFade, AFadeEndsExactlyAtLevelZero) {
  struct Case {
    std::int32_t level, step, steps;
  };
  // 81 by 4 leaves 1 after twenty steps, and the 21st stops at 0 instead of -3. A step of 0 counts
  // as 1, so 5 takes five steps; otherwise the loop would never end.
  for (const Case& c : {Case{80, 4, 20}, Case{81, 4, 21}, Case{3, 4, 1}, Case{5, 0, 5}}) {
    std::int32_t level = c.level, steps = 0;
    while (level > 0) {
      level = NextFadeLevel(level, c.step);
      ++steps;
    }
    EXPECT_EQ(steps, c.steps) << c.level << " by " << c.step;
    EXPECT_EQ(level, 0);
  }
}

// The clock's difference is unsigned: a wait begun in the last
// milliseconds before the tick count wraps still lasts its 50 ms.
TEST(FrontEndClockTest, AFadeStepAcrossTheClocksWrapWaitsItsFiftyMilliseconds) {
  host::clock::SetVirtual(true);
  ExWindow.ExActivationState = 1;  // the fade presents frames as it waits
  ResetFrontEndSound();
  // 16 ms before the 32-bit tick count wraps. Fading from 4 by 4 is a single 50 ms step, so it
  // ends about 34 ms past the wrap, well under 0x100.
  host::clock::AdvanceTo(0xFFFFFFF0u);
  const std::uint64_t before = host::clock::Elapsed();
  FadeMusicVolume(4, 4);
  EXPECT_GE(host::clock::Elapsed() - before, kFadeStepMs);
  EXPECT_LT(FrontEndClock.GameClock, 0x100u) << "the clock wrapped";
  EXPECT_EQ(FrontEndMusic.MusicStreamVolume, kSilentAttenuation);
  ResetFrontEndSound();
}

TEST_F(FrontEndSoundTest, AllThirteenSoundsLoadFromTheBankAndPlay) {
  LoadFrontEndSounds();
  for (int slot = 0; slot < kFrontEndSoundCount; ++slot) EXPECT_TRUE(SlotLoaded(slot)) << slot;
  EXPECT_FALSE(SlotLoaded(kFrontEndSoundCount));
  PlayFrontEndSound(4, 0, 44100);
  EXPECT_TRUE(AnyVoicePlaying());
  FreeFrontEndSounds();
  EXPECT_FALSE(ExSound.ExDirectSound.open) << "the sound output is shut down with them";
}

TEST_F(FrontEndSoundTest, AtEffectsLevelZeroNothingPlays) {
  LoadFrontEndSounds();
  SettingsLevels.EffectsVolume = 0;
  PlayFrontEndSound(4, 0, 22050);
  EXPECT_FALSE(AnyVoicePlaying());
  // Only level 0 holds a sound back; level 1 still takes a voice, however quiet.
  SettingsLevels.EffectsVolume = 1;
  PlayFrontEndSound(4, 0, 22050);
  EXPECT_TRUE(AnyVoicePlaying());
}

TEST_F(FrontEndSoundTest, AMissingBankOrNameLeavesItsSlotsSilent) {
  // A bank without "ok.wav": that slot alone stays empty.
  std::vector<std::pair<std::string, data_builder::Bytes>> sections;
  // Slot 8 is the place of "ok.wav" in FrontEndSoundNames. Its neighbours 7 and 9 are checked
  // below to show that the loading loop carries on past the missing name.
  for (int slot = 0; slot < kFrontEndSoundCount; ++slot)
    if (slot != 8) sections.emplace_back(FrontEndSoundNames[slot], data_builder::FrontEndSoundWave(slot));
  ASSERT_TRUE(testkit::WriteFile(dir_ / "data/fefx.mad", AsString(data_builder::NamedMadImage(sections))));
  LoadFrontEndSounds();
  EXPECT_FALSE(SlotLoaded(8));
  EXPECT_TRUE(SlotLoaded(7));
  EXPECT_TRUE(SlotLoaded(9));
  PlayFrontEndSound(8, 0, 22050);
  EXPECT_FALSE(AnyVoicePlaying());

  // Freed one by one, as FreeFrontEndSounds would also shut the output, and the silence below
  // would then say nothing about the missing bank.
  for (int slot = 0; slot < kFrontEndSoundCount; ++slot) ExFreeSample(slot);
  std::filesystem::remove(dir_ / "data/fefx.mad");
  LoadFrontEndSounds();
  for (int slot = 0; slot < kFrontEndSoundCount; ++slot) EXPECT_FALSE(SlotLoaded(slot)) << slot;
  PlayFrontEndSound(0, 0, 22050);
  EXPECT_FALSE(AnyVoicePlaying());
}

TEST_F(FrontEndSoundTest, ThereIsNeverMoreThanOneMusicStream) {
  StartFrontEndMusic(MUSIC_STREAM);
  EXPECT_EQ(ListedStreams(), 1);
  EXPECT_EQ(FrontEndMusic.MusicWanted, 1);
  EXPECT_EQ(FrontEndMusic.MusicPlaying, MUSIC_STREAM);
  StreamRecord* first = MusicStream.load();
  ASSERT_NE(first, nullptr);
  StartFrontEndMusic(MUSIC_STREAM);
  EXPECT_EQ(ListedStreams(), 1);
  EXPECT_EQ(FrontEndMusic.MusicWanted, 1);
  // This call skips StopFrontEndMusic, so only the stop inside StartMusicStream keeps the count at
  // one.
  StartMusicStream();
  EXPECT_EQ(ListedStreams(), 1) << "even when the stream is started on its own";
  ASSERT_NE(MusicStream.load(), nullptr);
  std::uint32_t frequency = 0;
  MusicStream.load()->Buffer->GetFrequency(&frequency);
  EXPECT_EQ(frequency, 44100u);

  EXPECT_EQ(StopFrontEndMusic(), 1);
  EXPECT_EQ(ListedStreams(), 0);
  EXPECT_EQ(MusicStream.load(), nullptr);
  EXPECT_EQ(FrontEndMusic.MusicWanted, 0);
  EXPECT_EQ(StopFrontEndMusic(), 0) << "nothing plays";
  // MUSIC_CD is recorded as playing, but StartFrontEndMusic returns before it reaches
  // StartMusicStream.
  StartFrontEndMusic(MUSIC_CD);
  EXPECT_EQ(ListedStreams(), 0) << "nothing opens the CD audio";
  StartFrontEndMusic(MUSIC_NONE);
  EXPECT_EQ(FrontEndMusic.MusicPlaying, MUSIC_NONE);
}

TEST_F(FrontEndSoundTest, WithoutSoundOutputNoMusicStarts) {
  StartFrontEndMusic(MUSIC_STREAM);
  // The output closes while MusicPlaying still says MUSIC_STREAM. StopFrontEndMusic then resets
  // that field and returns 0 without touching the stream or its handle, so the test clears both
  // itself below.
  ExShutdownSound();
  EXPECT_EQ(StopFrontEndMusic(), 0);
  EXPECT_EQ(FrontEndMusic.MusicPlaying, MUSIC_NONE);
  ExStopAllStreams();
  MusicStream = nullptr;
  StartFrontEndMusic(MUSIC_STREAM);
  EXPECT_EQ(FrontEndMusic.MusicPlaying, MUSIC_NONE);
  EXPECT_EQ(ListedStreams(), 0);
  PlayFrontEndSound(0, 0, 22050);  // nothing to play on
}

TEST_F(FrontEndSoundTest, TheMusicVolumeIsKeptToItsRangeAndReachesThePlayingStream) {
  // With nothing playing the volume is only stored; StartMusicStream hands it to the new stream.
  SetFrontEndMusicVolume(-420);
  StartFrontEndMusic(MUSIC_STREAM);
  EXPECT_EQ(StreamVolume(), -420) << "the stream starts with the volume set before";
  SetFrontEndMusicVolume(5);
  EXPECT_EQ(FrontEndMusic.MusicStreamVolume, 0);
  EXPECT_EQ(StreamVolume(), 0);
  SetFrontEndMusicVolume(-20000);
  EXPECT_EQ(FrontEndMusic.MusicStreamVolume, -10000);
  EXPECT_EQ(StreamVolume(), -10000);
  StopFrontEndMusic();
}

// From level 80 by 4: twenty steps of 50 ms each, the volume following the
// law, then silence.
TEST_F(FrontEndSoundTest, AFadeStepsEveryFiftyMillisecondsToSilence) {
  StartFrontEndMusic(MUSIC_STREAM);
  // Set by hand because the fade waits its first 50 ms before it changes the volume.
  SetFrontEndMusicVolume(SoundLevelAttenuation(80));
  const std::uint64_t before = host::clock::Elapsed();
  FadeMusicVolume(80, 4);
  const std::uint64_t took = host::clock::Elapsed() - before;
  EXPECT_GE(took, 20 * kFadeStepMs);
  // 1450 ms: one spare step of 50 ms, and 20 ms of slack for each of the twenty steps.
  EXPECT_LT(took, 21 * kFadeStepMs + 20 * 20) << "no step rests much longer than 50 ms";
  EXPECT_EQ(StreamVolume(), kSilentAttenuation);
  EXPECT_EQ(ListedStreams(), 1) << "the fade leaves the stopping to its caller";
  StopFrontEndMusic();
}

// Sound calls never run under a surface lock: a sound asked for while the
// back buffer is locked plays, and the buffer is locked again after it.
class FrontEndSoundUnderLock : public SoftwareFrameTest {
 protected:
  void SetUp() override {
    SoftwareFrameTest::SetUp();
    OpenSoftware();
    testkit::MakeFolders(dir_ / "data");
    ASSERT_TRUE(testkit::WriteFile(dir_ / "data/fefx.mad", AsString(data_builder::FrontEndSoundBank())));
    fake::Reset();
    ExSound = ExSoundBlock{};
    ResetFrontEndSound();
    ASSERT_EQ(ExEnumerateSoundDevices(), 1);
    ASSERT_EQ(ExInitialiseSound(44100, 16, 2, -1), 1);
  }
  void TearDown() override {
    // A test that stops early at a failed ASSERT may leave the buffer locked.
    if (ExSurfaces.back_locked) ExUnlockBackBuffer();
    ExShutdownSound();
    ExFreeSoundDevices();
    SoftwareFrameTest::TearDown();
  }
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_{dir_.path()};
};

TEST_F(FrontEndSoundUnderLock, ALockedBackBufferIsLetGoAroundTheSoundAndLockedAgain) {
  LoadFrontEndSounds();
  ASSERT_EQ(LockFrontEndBackBuffer(), 1);
  // Cleared so that a non-null address afterwards can only come from the buffer being locked
  // again; back_locked alone would also be true had it never been let go.
  FrontEndDrawing.BackBufferPixels = nullptr;
  PlayFrontEndSound(1, 0, 22050);
  EXPECT_TRUE(AnyVoicePlaying());
  EXPECT_TRUE(ExSurfaces.back_locked);
  EXPECT_NE(FrontEndDrawing.BackBufferPixels, nullptr) << "its address read afresh";
  ExUnlockBackBuffer();
  PlayFrontEndSound(2, 0, 22050);
  EXPECT_FALSE(ExSurfaces.back_locked) << "an unlocked one stays so";
}

}  // namespace
