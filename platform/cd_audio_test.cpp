#include "platform/cd_audio.h"

#include <gtest/gtest.h>

#include "host/testkit/testkit.h"
#include "host/win32/win32.h"

namespace {

namespace fake = winmm::testing;
using winmm::MakeMsf;
using winmm::MakeTmsf;

class CdAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Reset();
    ExCD = ExCDBlock{};
    ExMIDI = ExMIDIBlock{};
    ExMixerState = ExMixerStateBlock{};
  }
  void TearDown() override {
    ExCDClose();
    ExMIDIClose();
  }
  // Track 1 data, then audio tracks; each audio track n is n minutes and
  // 2n seconds long.
  static std::vector<fake::CdTrack> Disc(const std::vector<bool>& audio) {
    std::vector<fake::CdTrack> tracks;
    for (std::size_t i = 0; i < audio.size(); ++i) {
      auto n = static_cast<winmm::DWORD>(i + 1);
      tracks.push_back({audio[i], MakeMsf(n, 2 * n, 0)});
    }
    return tracks;
  }
};

TEST_F(CdAudioTest, PlayTable) {
  // Tracks 1 (data), 2..10 (audio), 11 (data), 12..13 (audio).
  std::vector<bool> audio = {false, true, true, true, true, true, true, true, true, true,
                             false, true, true};
  fake::SetCdDisc(Disc(audio));
  ASSERT_EQ(ExCDOpen(), 1);
  EXPECT_EQ(fake::CdState().time_format, winmm::MCI_FORMAT_TMSF);
  ASSERT_EQ(ExCDReadTracks(), 1);
  EXPECT_EQ(ExCD.CdTrackTable[1].Audio, 0u);
  EXPECT_EQ(ExCD.CdTrackTable[2].Audio, 1u);
  EXPECT_EQ(ExCD.CdTrackTable[10].Length, MakeMsf(10, 20, 0));
  EXPECT_EQ(ExCD.CdTrackTable[14].Audio, 0u);
  struct Case {
    int first, end;
    winmm::DWORD from, to;
  } cases[] = {
      // The first audio track to the end of the audio run, by track 10's length.
      {-1, -1, MakeTmsf(2, 0, 0, 0), MakeTmsf(10, 10, 20, 0)},
      // To the start of an audio end track.
      {3, 4, MakeTmsf(3, 0, 0, 0), MakeTmsf(4, 0, 0, 0)},
      // The run is walked from the first track played, not from track 2.
      {12, -1, MakeTmsf(12, 0, 0, 0), MakeTmsf(13, 13, 26, 0)},
      // An end track that is not audio: the end of the track before it.
      {2, 11, MakeTmsf(2, 0, 0, 0), MakeTmsf(10, 10, 20, 0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExCDPlay(c.first, c.end), 0u) << c.first << " " << c.end;
    EXPECT_TRUE(fake::CdState().playing);
    EXPECT_EQ(fake::CdState().from, c.from) << c.first << " " << c.end;
    EXPECT_EQ(fake::CdState().to, c.to) << c.first << " " << c.end;
    EXPECT_EQ(ExCDIsPlaying(), 1);
    EXPECT_EQ(ExCDGetCurrentTrack(), static_cast<int>(winmm::TmsfTrack(c.from)));
    EXPECT_EQ(ExCDStop(), 0u);
    EXPECT_EQ(ExCDIsPlaying(), 0);
    EXPECT_EQ(ExCDGetCurrentTrack(), 0);
  }
}

TEST_F(CdAudioTest, NoDiscNoAudioAndTooManyTracks) {
  ASSERT_EQ(ExCDOpen(), 1);
  EXPECT_EQ(ExCDMediaPresent(), 0);
  EXPECT_EQ(ExCDReadTracks(), 0);
  EXPECT_EQ(ExCDGetTrackCount(), 0);
  EXPECT_EQ(ExCDPlay(-1, -1), 0u);  // no audio track found: nothing plays
  EXPECT_FALSE(fake::CdState().playing);
  // A drive that reports 120 tracks fills the table only to 99.
  fake::SetCdDisc(Disc(std::vector<bool>(120, true)));
  EXPECT_EQ(ExCDMediaPresent(), 1);
  ASSERT_EQ(ExCDReadTracks(), 1);
  EXPECT_EQ(ExCD.CdTrackTable[99].Audio, 1u);
  EXPECT_EQ(ExCDPlay(98, -1), 0u);
  EXPECT_EQ(fake::CdState().to, MakeTmsf(99, 0, 0, 0));
  // The door.
  EXPECT_EQ(ExCDOpenDoor(), 0u);
  EXPECT_EQ(ExCDMediaPresent(), 0);
  EXPECT_EQ(ExCDCloseDoor(), 0u);
  EXPECT_EQ(ExCDMediaPresent(), 1);
}

TEST_F(CdAudioTest, FailuresAreKeptAndShown) {
  // A failing time-format command closes the device again.
  fake::FailNextCdCommand(winmm::MCIERR_HARDWARE);
  EXPECT_EQ(ExCDOpen(), 0);
  EXPECT_EQ(ExCD.LastError, winmm::MCIERR_HARDWARE);
  EXPECT_EQ(ExCD.Open, 0);
  EXPECT_FALSE(fake::CdState().open);
  int beeps = win32::testing::BeepCount();
  ExCDErrorBox();
  EXPECT_EQ(win32::testing::BeepCount(), beeps + 1);
  // Status requests that fail count as no disc and not playing.
  ASSERT_EQ(ExCDOpen(), 1);
  fake::SetCdDisc(Disc({true, true}));
  fake::FailNextCdCommand(winmm::MCIERR_HARDWARE);
  EXPECT_EQ(ExCDMediaPresent(), 0);
  fake::FailNextCdCommand(winmm::MCIERR_HARDWARE);
  EXPECT_EQ(ExCDGetTrackCount(), 0);
  EXPECT_EQ(ExCDMediaPresent(), 1);
}

TEST_F(CdAudioTest, MixerControlsAndTheirSharing) {
  ASSERT_EQ(ExCDOpenMixer(), 1);
  EXPECT_TRUE(fake::MixerOpen());
  EXPECT_EQ(ExCDSetVolume(30000), 1);
  EXPECT_EQ(fake::MixerVolume(winmm::MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC), 30000u);
  std::uint32_t v = 0;
  EXPECT_EQ(ExCDGetVolume(&v), 1);
  EXPECT_EQ(v, 30000u);
  // Only the CD control found: closing it closes the mixer.
  EXPECT_EQ(ExCDCloseMixer(), 1);
  EXPECT_FALSE(fake::MixerOpen());
  // Both found: closing one only forgets it.
  ASSERT_EQ(ExCDOpenMixer(), 1);
  ASSERT_EQ(ExMIDIOpenMixer(), 1);
  EXPECT_EQ(ExCDCloseMixer(), 1);
  EXPECT_TRUE(fake::MixerOpen());
  EXPECT_EQ(ExCDSetVolume(1), 0);  // forgotten: the box, and 0
  EXPECT_EQ(ExMIDISetVolume(12345), 1);
  EXPECT_EQ(fake::MixerVolume(winmm::MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER), 12345u);
  fake::FailMixerSet(true);
  EXPECT_EQ(ExMIDISetVolume(1), 0);
  EXPECT_EQ(ExMIDIGetVolume(&v), 0);
  EXPECT_EQ(v, 0u);
  fake::FailMixerSet(false);
  EXPECT_EQ(ExMIDICloseMixer(), 1);
  EXPECT_FALSE(fake::MixerOpen());
  // No mixer at all.
  fake::SetMixerPresent(false);
  EXPECT_EQ(ExCDOpenMixer(), 0);
}

TEST_F(CdAudioTest, MidiFilesPlayOnTheSequencer) {
  testkit::TempDir dir;
  std::string song = dir / "song.mid";
  ASSERT_TRUE(testkit::WriteFile(song, std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14)));
  std::string junk = dir / "junk.mid";
  ASSERT_TRUE(testkit::WriteFile(junk, "not a song"));
  EXPECT_EQ(ExMIDIInitialise(), 0u);
  EXPECT_EQ(ExMIDIPlayFile(song.c_str()), 0u);
  EXPECT_TRUE(fake::Sequencer().playing);
  EXPECT_TRUE(fake::Sequencer().notify);
  EXPECT_EQ(ExMIDIIsPlaying(), 1);
  EXPECT_EQ(ExMIDIPause(), 0u);
  EXPECT_EQ(ExMIDIIsPlaying(), 0);
  EXPECT_EQ(ExMIDIResume(), 0u);
  EXPECT_EQ(ExMIDIIsPlaying(), 1);
  EXPECT_EQ(ExMIDIStop(), 0u);
  EXPECT_FALSE(fake::Sequencer().open);
  EXPECT_EQ(ExMIDIIsPlaying(), 0);
  EXPECT_EQ(ExMIDIPlayFile((dir / "missing.mid").c_str()), winmm::MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(ExMIDI.LastError, winmm::MCIERR_FILE_NOT_FOUND);
  EXPECT_EQ(ExMIDIPlayFile(junk.c_str()), winmm::MCIERR_INVALID_FILE);
  EXPECT_EQ(ExMIDIIsPlaying(), 0);
}

}  // namespace
