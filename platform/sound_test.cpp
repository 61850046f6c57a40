/*
 * Checks the sound device list, the opening of the output, sample slots, voices and reverb against
 * a fake DirectSound, whose devices and failures the tests set and whose live objects they count.
 * The code under test keeps its state in the global ExSound and the fake has state of its own, so
 * ResetSound puts both back around the tests. The SoundTest fixture starts from an open 16-bit
 * stereo output and a half-second wave file on disk, while the device and open tests build their
 * own setting. Sounds run out when a test moves the host clock, not by waiting.
 */
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/backend/clock.h"
#include "host/testkit/testkit.h"
#include "platform/wave_test_support.h"

namespace {

namespace fake = dsound::testing;
using wave_fixture::Format;
using wave_fixture::Image;
using wave_fixture::Pattern;

// The order matters: the shutdown and the freeing work from the pointers in ExSound, so assigning
// a new block first would lose them with their objects still alive. The shutdown's result is
// ignored because 0 here just means that sound was not open. The new block also sets
// ExReverbAvailable and ExReverbEnabled back to 1, which some tests leave at 0.
void ResetSound() {
  ExShutdownSound();
  ExFreeSoundDevices();
  ExSound = ExSoundBlock{};
  fake::Reset();
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSound();
    ASSERT_EQ(ExEnumerateSoundDevices(), 1);
    // -1 takes the device held in ExChosenSoundDevice, which is 0 in a fresh block.
    ASSERT_EQ(ExInitialiseSound(44100, 16, 2, -1), 1);
    sample_ = dir_ / "sample.wav";
    ASSERT_TRUE(testkit::WriteFile(sample_, Image(Format{}, Pattern(22050))));  // 0.5 s
  }
  void TearDown() override {
    ResetSound();
    EXPECT_EQ(fake::LiveBuffers(), 0);
    EXPECT_EQ(fake::LiveDevices(), 0);
  }
  // Plays slot 0 on every voice but the ones listed as idle.
  testkit::TempDir dir_;
  std::string sample_;
};

TEST(SoundDevicesTest, ListsDevicesThatWorkAndFreesTheNamesOfThoseThatDoNot) {
  ResetSound();
  std::vector<fake::Device> devices(20);
  for (std::size_t i = 0; i < devices.size(); ++i) {
    // Counted from 1 so that no GUID is all zero, the value that stands for a device without one.
    devices[i].guid.Data1 = static_cast<std::uint32_t>(i + 1);
    devices[i].description = "Card " + std::to_string(i);
    devices[i].module = "card" + std::to_string(i);
  }
  // These two break at different steps, creation and the reading of the capabilities. Of the 20
  // devices 18 then work: device 0 and devices 3 to 17 fill the 16 entries, and 18 and 19 find no
  // room.
  devices[1].fail_create = true;
  devices[2].fail_caps = true;
  fake::SetDevices(devices);
  ASSERT_EQ(ExEnumerateSoundDevices(), 1);
  // Devices beyond the sixteenth are left out; the two broken ones are not counted.
  EXPECT_EQ(ExSound.ExSoundDeviceCount, 16);
  EXPECT_STREQ(ExSound.ExSoundDevices[0].Description, "Card 0");
  EXPECT_STREQ(ExSound.ExSoundDevices[1].Description, "Card 3");
  EXPECT_STREQ(ExSound.ExSoundDevices[1].ModuleName, "card3");
  EXPECT_EQ(ExSound.ExSoundDevices[1].HasGuid, 1);
  // Entry 1 is device 3, whose Data1 was set to 3 + 1.
  EXPECT_EQ(ExSound.ExSoundDevices[1].Guid.Data1, 4u);
  EXPECT_EQ(ExSound.ExSoundDevices[1].Caps.dwSize, 96u);
  EXPECT_EQ(fake::LiveDevices(), 0);  // every test object was released
  EXPECT_EQ(ExFreeSoundDevices(), 1);
  EXPECT_EQ(ExSound.ExSoundDevices[0].Description, nullptr);
  fake::FailEnumeration(true);
  EXPECT_EQ(ExEnumerateSoundDevices(), 0);
  ResetSound();
}

TEST(SoundDevicesTest, DefaultListHasThePrimaryDriverWithoutGuid) {
  ResetSound();
  ASSERT_EQ(ExEnumerateSoundDevices(), 1);
  EXPECT_EQ(ExSound.ExSoundDeviceCount, 2);
  // DirectSound hands the callback a null GUID for the primary driver, so HasGuid must tell that
  // entry apart and its Guid stays all zero.
  EXPECT_EQ(ExSound.ExSoundDevices[0].HasGuid, 0);
  EXPECT_EQ(ExSound.ExSoundDevices[0].Guid, dsound::GUID{});
  EXPECT_EQ(ExSound.ExSoundDevices[1].HasGuid, 1);
  ResetSound();
}

TEST(SoundOpenTest, RefusalsLeaveSoundClosedAndNothingMade) {
  struct Case {
    const char* why;
    int rate, bits, channels, device;
    fake::Device card;
  };
  // Each changed card lacks one thing and its row asks for 44100 Hz, 16 bits and stereo, so the
  // refusal can be traced to that one capability.
  fake::Device no16;
  no16.caps_flags &= ~dsound::DSCAPS_PRIMARY16BIT;
  fake::Device mono_only;
  mono_only.caps_flags &= ~dsound::DSCAPS_PRIMARYSTEREO;
  fake::Device fast;
  fast.min_rate = 48000;
  fake::Device dead;
  dead.fail_create = true;
  // One card is set for each row, so device 5 lies inside the 16 entries but past the listed one,
  // while 16 is the first index outside the table.
  const Case cases[] = {
      {"3 channels", 44100, 16, 3, -1, fake::Device{}},
      {"0 channels", 44100, 16, 0, -1, fake::Device{}},
      {"12 bits", 44100, 12, 2, -1, fake::Device{}},
      {"no 16-bit primary", 44100, 16, 2, -1, no16},
      {"no stereo primary", 44100, 16, 2, -1, mono_only},
      {"rate below the minimum", 44100, 16, 2, -1, fast},
      {"device out of range", 44100, 16, 2, 16, fake::Device{}},
      {"device not listed", 44100, 16, 2, 5, fake::Device{}},
      {"device that cannot be made", 44100, 16, 2, -1, dead},
  };
  for (const Case& c : cases) {
    ResetSound();
    fake::SetDevices({c.card});
    // The result is not checked here; the dead card is not counted, so its row goes on with an
    // empty list.
    ExEnumerateSoundDevices();
    EXPECT_EQ(ExInitialiseSound(c.rate, c.bits, c.channels, c.device), 0) << c.why;
    EXPECT_FALSE(ExSound.ExDirectSound.open) << c.why;
    EXPECT_EQ(ExSound.ExDirectSound.Object, nullptr) << c.why;
    EXPECT_EQ(fake::LiveDevices(), 0) << c.why;
    EXPECT_EQ(fake::LiveBuffers(), 0) << c.why;
    EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), -1) << c.why;
    EXPECT_EQ(ExShutdownSound(), 0) << c.why;
  }
  ResetSound();
}

TEST(SoundOpenTest, OpensTheChosenDeviceAndRefusesASecondOpen) {
  ResetSound();
  ASSERT_EQ(ExEnumerateSoundDevices(), 1);
  ASSERT_EQ(ExInitialiseSound(22050, 8, 1, 1), 1);
  // The choice is kept in ExSound and outlives the shutdown, which is what lets the later open
  // with -1 find device 1 again.
  EXPECT_EQ(ExSound.ExChosenSoundDevice, 1);
  EXPECT_EQ(fake::CooperativeLevel(), dsound::DSSCL_EXCLUSIVE);
  EXPECT_EQ(fake::SpeakerConfig(), dsound::DSSPEAKER_MONO);
  EXPECT_NE(ExSound.ExDirectSound.Listener, nullptr);
  EXPECT_TRUE(fake::OutputOpen());
  // The refused second open must leave the first one alone: the shutdown that follows still finds
  // an open output and gives 1.
  EXPECT_EQ(ExInitialiseSound(22050, 8, 1, 1), 0);
  EXPECT_EQ(ExShutdownSound(), 1);
  // -1 now means device 1.
  ASSERT_EQ(ExInitialiseSound(44100, 16, 2, -1), 1);
  EXPECT_EQ(ExSound.ExChosenSoundDevice, 1);
  ResetSound();
}

TEST(SoundOpenTest, WithoutThreeDimensionalBuffersReverbIsSwitchedOff) {
  ResetSound();
  // Set before the open, because the open is what makes the 3D buffer and its listener. Their
  // failure costs the reverb but not the output, so the open still gives 1.
  fake::Fail3DBuffers(true);
  ExEnumerateSoundDevices();
  ASSERT_EQ(ExInitialiseSound(44100, 16, 2, -1), 1);
  EXPECT_EQ(ExSound.ExReverbAvailable, 0);
  EXPECT_EQ(ExSound.ExReverbEnabled, 0);
  EXPECT_EQ(ExSound.ExDirectSound.Listener, nullptr);
  // 0 and not -1: sound is open, and just the reverb is missing.
  EXPECT_EQ(ExSetReverbEnvironment(9), 0);
  ResetSound();
}

TEST_F(SoundTest, LoadsPlaysAndFreesSamples) {
  EXPECT_EQ(ExLoadSample(0, sample_.c_str(), 0), 1);
  ASSERT_NE(ExSound.ExSamples[0], nullptr);
  EXPECT_EQ(ExSound.ExSamples[0]->State, 1);
  EXPECT_EQ(ExSound.ExSamples[0]->Data, nullptr);  // the copy went once in the buffer
  EXPECT_EQ(ExSound.ExSamples[0]->DataSize, 22050u);
  // DirectSound volumes are hundredths of a decibel below full, so -300 is 3 dB down.
  int voice = ExPlaySample(0, -300, 22050, 0, 0);
  ASSERT_GE(voice, 0);
  EXPECT_EQ(ExIsVoicePlaying(voice), 1);
  host::clock::AdvanceTo(host::clock::Now() + 600);  // past its end
  EXPECT_EQ(ExIsVoicePlaying(voice), 0);
  EXPECT_EQ(ExFreeSample(0), 1);
  EXPECT_EQ(ExSound.ExSamples[0], nullptr);
  EXPECT_EQ(ExFreeSample(0), 1);    // an empty slot too
  EXPECT_EQ(ExFreeSample(150), 0);
  // A file that is missing or not a wave leaves a failed record.
  EXPECT_EQ(ExLoadSample(1, (dir_ / "missing.wav").c_str(), 0), 0);
  // The record stays in its slot after a failed load, so a filled slot is no proof of a usable
  // sound; State has to be looked at too.
  ASSERT_NE(ExSound.ExSamples[1], nullptr);
  EXPECT_EQ(ExSound.ExSamples[1]->State, 0);
  EXPECT_EQ(ExPlaySample(1, 0, 22050, 0, 0), -1);
  EXPECT_EQ(ExLoadSample(150, sample_.c_str(), 0), 0);
  EXPECT_EQ(ExLoadSample(-1, sample_.c_str(), 0), 0);
}

TEST_F(SoundTest, LoadingIntoAnOccupiedSlotFreesTheOldSample) {
  ASSERT_EQ(ExLoadSample(5, sample_.c_str(), 0), 1);
  // Counted with the first sample in place: the second load makes one buffer and must give one
  // back, so the number stays the same.
  int buffers = fake::LiveBuffers();
  ASSERT_EQ(ExLoadSample(5, sample_.c_str(), 0), 1);
  EXPECT_EQ(fake::LiveBuffers(), buffers);
}

TEST_F(SoundTest, FreeingReleasesTheBufferWhateverItsCount) {
  ASSERT_EQ(ExLoadSample(2, sample_.c_str(), 0), 1);
  int buffers = fake::LiveBuffers();
  // With two more references a single Release would leave the buffer alive. The freeing has to go
  // on until the count reaches 0.
  ExSound.ExSamples[2]->Buffer->AddRef();
  ExSound.ExSamples[2]->Buffer->AddRef();
  EXPECT_EQ(ExFreeSample(2), 1);
  EXPECT_EQ(fake::LiveBuffers(), buffers - 1);
}

TEST_F(SoundTest, SampleNamesAreKeptToTheirLength) {
  std::string folder = dir_.path();
  // The name is longer than 255 characters, so FileName keeps the first 255 and its last byte
  // holds the end mark.
  std::string name = folder + "/" + std::string(300, 'n') + ".wav";
  EXPECT_EQ(ExLoadSample(3, name.c_str(), 0), 0);  // no such file, but the name is kept safely
  ASSERT_NE(ExSound.ExSamples[3], nullptr);
  EXPECT_EQ(std::strlen(ExSound.ExSamples[3]->FileName), kSampleNameLength);
  EXPECT_EQ(std::strncmp(ExSound.ExSamples[3]->FileName, name.c_str(), kSampleNameLength), 0);
}

TEST_F(SoundTest, VoiceChoiceGoesRoundFromTheLastVoiceUsed) {
  ASSERT_EQ(ExLoadSample(0, sample_.c_str(), 0), 1);
  // Start voices 0..4 (each plays 0.5 s).
  for (int v = 0; v < 5; ++v) ASSERT_EQ(ExPlaySample(0, 0, 22050, 0, 0), v);
  // Voices 0..2 stop: voice 4 was used last, so the next goes to 5.
  for (int v = 0; v < 3; ++v) ASSERT_EQ(ExStopVoice(v), 1);
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), 5);
  // With voice 3 marked last and voices 3 and 4 playing, the choice is 5 again
  // after 5 stops.
  ASSERT_EQ(ExStopVoice(5), 1);
  // The search begins after the last voice used: 4 is playing, so 5 is taken.
  ExSound.ExLastVoice = 3;
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), 5);
  // Fill the rest; with all 8 busy the call returns -1.
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), 6);
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), 7);
  // After voice 7 the search wraps to 0, which was stopped above. With 3 and 4 playing all along,
  // 5, 6, 7, 0, 1 and 2 bring the count to 8.
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 1), 0);  // looping
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), 1);
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), 2);
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), -1);
  // When the one-shot sounds have ended, the looping voice is still busy.
  host::clock::AdvanceTo(host::clock::Now() + 1000);
  ExSound.ExLastVoice = 0;
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), 1);
  EXPECT_EQ(ExIsVoicePlaying(0), 1);
  // A failing status read ends the choice at once.
  ExSound.ExLastVoice = 0;
  // The search starts at voice 1, which is playing and so must be asked. Its failed answer gives
  // -1 although voices 2 to 7 are free.
  fake::FailNextGetStatus();
  EXPECT_EQ(ExPlaySample(0, 0, 22050, 0, 0), -1);
}

TEST_F(SoundTest, OutOfRangeRequestsTouchNoVoice) {
  ASSERT_EQ(ExLoadSample(0, sample_.c_str(), 0), 1);
  // The rows step just outside the limits: frequency 100 to 100000, volume -10000 to 0, pan -10000
  // to 10000 and slot 0 to 149.
  struct Case {
    int slot, volume, frequency, pan;
  } cases[] = {
      {0, 0, 99, 0},    {0, 0, 100001, 0}, {0, 1, 22050, 0},  {0, -10001, 22050, 0},
      {0, 0, 22050, 10001}, {0, 0, 22050, -10001}, {150, 0, 22050, 0}, {-1, 0, 22050, 0},
      {7, 0, 22050, 0},  // an empty slot
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExPlaySample(c.slot, c.volume, c.frequency, c.pan, 0), -1)
        << c.slot << " " << c.volume << " " << c.frequency << " " << c.pan;
  }
  // Voice objects are made on first use, so null pointers show that the arguments and the slot
  // were checked before a voice was made.
  for (ExSoundBuffer* v : ExSound.ExVoices) EXPECT_EQ(v, nullptr);
  EXPECT_EQ(ExSound.ExLastVoice, 0);
  // The edges of the ranges are accepted.
  EXPECT_GE(ExPlaySample(0, -10000, 100, -10000, 0), 0);
  EXPECT_GE(ExPlaySample(0, 0, 100000, 10000, 0), 0);
}

TEST_F(SoundTest, VoiceOperations) {
  ASSERT_EQ(ExLoadSample(0, sample_.c_str(), 0), 1);
  EXPECT_EQ(ExStopVoice(-1), 0);
  EXPECT_EQ(ExStopVoice(8), 0);
  EXPECT_EQ(ExStopVoice(3), 1);       // idle
  EXPECT_EQ(ExIsVoicePlaying(-1), 0);
  EXPECT_EQ(ExIsVoicePlaying(3), 0);  // never started
  EXPECT_EQ(ExSetVoiceVolume(3, 0), 0);
  // Looping, so that the voice cannot run out while the calls below are tried on it.
  int v = ExPlaySample(0, 0, 22050, 0, 1);
  ASSERT_GE(v, 0);
  EXPECT_EQ(ExSetVoiceVolume(v, -500), 1);
  EXPECT_EQ(ExSetVoiceVolume(v, 1), 0);
  EXPECT_EQ(ExSetVoiceFrequency(v, 11025), 1);
  EXPECT_EQ(ExSetVoiceFrequency(v, 99), 0);
  EXPECT_EQ(ExSetVoicePan(v, 5000), 0);  // checked, never applied
  EXPECT_EQ(ExSetVoicePan(v, 10001), 0);
  EXPECT_EQ(ExSetVoiceLoop(v, 0), 1);
  EXPECT_EQ(ExSound.ExVoices[v]->Loop, 0);
  EXPECT_EQ(ExStopAllVoices(), 1);
  EXPECT_EQ(ExIsVoicePlaying(v), 0);
  EXPECT_EQ(ExSetVoiceVolume(v, 0), 0);  // not playing
}

TEST_F(SoundTest, ReverbPresetsAndTheirRefusals) {
  EXPECT_EQ(ExSetReverbEnvironment(9), 1);
  dsound::EAX_REVERBPROPERTIES r = fake::ListenerReverb();
  EXPECT_EQ(r.environment, 9u);
  EXPECT_FLOAT_EQ(r.fVolume, 0.361f);
  EXPECT_FLOAT_EQ(r.fDecayTime_sec, 7.284f);
  EXPECT_FLOAT_EQ(r.fDamping, 0.332f);
  struct Preset {
    int code;
    dsound::EAX_REVERBPROPERTIES values;
  } presets[] = {{0, {0, 0.0f, 0.1f, 0.0f}},
                 {6, {6, 0.403f, 4.279f, 0.5f}},
                 {21, {21, 0.652f, 2.886f, 0.25f}},
                 {22, {22, 1.0f, 1.499f, 0.0f}}};
  for (const Preset& p : presets) {
    EXPECT_EQ(ExSetReverbEnvironment(p.code), 1) << p.code;
    r = fake::ListenerReverb();
    EXPECT_EQ(r.environment, p.values.environment);
    EXPECT_FLOAT_EQ(r.fVolume, p.values.fVolume);
    EXPECT_FLOAT_EQ(r.fDecayTime_sec, p.values.fDecayTime_sec);
    EXPECT_FLOAT_EQ(r.fDamping, p.values.fDamping);
  }
  // Codes without a preset change nothing.
  for (int code : {7, 1, 20, 23, -1}) {
    EXPECT_EQ(ExSetReverbEnvironment(code), 0) << code;
    // 22 is the environment set by the last preset row.
    EXPECT_EQ(fake::ListenerReverb().environment, 22u) << code;
  }
  EXPECT_EQ(ExSound.ExReverbEnabled, 1);
  // A voice gets its reverb mix.
  ASSERT_EQ(ExLoadSample(0, sample_.c_str(), 0), 1);
  int v = ExPlaySample(0, 0, 22050, 0, 1);
  ASSERT_GE(v, 0);
  EXPECT_EQ(ExSetVoiceReverbMix(v, 0.5f), 1);
  EXPECT_FLOAT_EQ(fake::BufferReverbMix(ExSound.ExVoices[v]->Buffer), 0.5f);
  EXPECT_EQ(ExSetBufferReverbMix(nullptr, 0.5f), 0);
  // A device without the reverb property set: reverb is switched off for good.
  fake::NoReverbSupport(true);
  EXPECT_EQ(ExSetReverbEnvironment(9), 0);
  EXPECT_EQ(ExSound.ExReverbEnabled, 0);
  // A refused reverb clears ExReverbEnabled alone. ExReverbAvailable goes to 0 when the property
  // sets themselves are missing, as in the next test.
  EXPECT_EQ(ExSound.ExReverbAvailable, 1);
  fake::NoReverbSupport(false);
  // The device would accept the reverb again, but the cleared ExReverbEnabled now stops the call
  // first.
  EXPECT_EQ(ExSetReverbEnvironment(9), 0);
  EXPECT_EQ(ExSetVoiceReverbMix(v, 0.5f), 0);
  ExShutdownSound();
  // ExShutdownSound makes the answer -1 instead of 0, since a closed output is told apart from
  // missing reverb.
  EXPECT_EQ(ExSetReverbEnvironment(9), -1);
}

TEST_F(SoundTest, MissingPropertySetsMakeReverbUnavailable) {
  fake::NoPropertySets(true);
  EXPECT_EQ(ExSetReverbEnvironment(9), 0);
  EXPECT_EQ(ExSound.ExReverbAvailable, 0);
}

TEST_F(SoundTest, ShutdownReleasesEverything) {
  ASSERT_EQ(ExLoadSample(0, sample_.c_str(), 0), 1);
  // Slots 0 and 149 are the two ends of the table, so a shutdown that missed either one would
  // leave a buffer counted.
  ASSERT_EQ(ExLoadSample(149, sample_.c_str(), 0), 1);
  ASSERT_GE(ExPlaySample(0, 0, 22050, 0, 1), 0);
  ASSERT_EQ(ExSetReverbEnvironment(9), 1);
  EXPECT_EQ(ExShutdownSound(), 1);
  EXPECT_EQ(fake::LiveBuffers(), 0);
  EXPECT_EQ(fake::LiveDevices(), 0);
  EXPECT_FALSE(fake::OutputOpen());
  for (SampleRecord* s : ExSound.ExSamples) EXPECT_EQ(s, nullptr);
  for (ExSoundBuffer* v : ExSound.ExVoices) EXPECT_EQ(v, nullptr);
  EXPECT_EQ(ExShutdownSound(), 0);
  EXPECT_EQ(ExLoadSample(0, sample_.c_str(), 0), 0);
  EXPECT_EQ(ExStopAllVoices(), 0);
}

}  // namespace
