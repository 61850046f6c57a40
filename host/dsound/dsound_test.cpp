/*
 * Drives the sound objects through their public calls and checks status, cursor positions and
 * mixed samples against values worked out by hand. The fixture opens one device with a 44100 Hz,
 * 16-bit stereo primary buffer for each test, and its helpers create buffers, fill them and move a
 * virtual clock. Sound is consumed in two ways, by the backend as the clock advances and by direct
 * calls to MixInto, so a test has to count both to know which frame comes next. Teardown releases
 * what the fixture owns and then requires that no buffer or device is left alive.
 */
#include "host/dsound/dsound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <vector>

#include "host/backend/clock.h"
#include "host/testkit/testkit.h"

namespace {

using namespace dsound;
using winmm::WORD;
namespace fake = dsound::testing;

// Derives the block size and byte rate from the other three values: Pcm(2, 44100, 16) gives 4
// bytes a frame and 176400 bytes a second. Nothing is validated, which lets a test build a format
// that the device must refuse.
WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits) {
  WORD align = static_cast<WORD>(channels * bits / 8);
  return WAVEFORMATEX{1, channels, rate, rate * align, align, bits, 0};
}

class DsoundTest : public ::testing::Test {
 protected:
  // The cooperative level comes before SetFormat because DirectSound lets the primary format be
  // changed only at priority level or above. The primary buffer is described without a size or
  // format and gets its format afterwards.
  void SetUp() override {
    fake::Reset();
    ASSERT_EQ(DirectSoundCreate(nullptr, &sound_, nullptr), DS_OK);
    ASSERT_EQ(sound_->SetCooperativeLevel(nullptr, DSSCL_EXCLUSIVE), DS_OK);
    DSBUFFERDESC primary;
    primary.dwFlags = DSBCAPS_PRIMARYBUFFER;
    ASSERT_EQ(sound_->CreateSoundBuffer(&primary, &primary_, nullptr), DS_OK);
    WAVEFORMATEX out = Pcm(2, 44100, 16);
    ASSERT_EQ(primary_->SetFormat(&out), DS_OK);
    ASSERT_TRUE(host::clock::IsVirtual());  // the headless backend runs the tests
  }
  // Buffers go before the device that made them, and the live counts are read last, so a reference
  // a test forgot to release fails here. A buffer not obtained through Make has to be released by
  // its test.
  void TearDown() override {
    for (IDirectSoundBuffer* b : buffers_) b->Release();
    primary_->Release();
    sound_->Release();
    EXPECT_EQ(fake::LiveBuffers(), 0);
    EXPECT_EQ(fake::LiveDevices(), 0);
  }
  // The fixture keeps the buffer's first reference and releases it in TearDown, so a test must not
  // release that one itself. The flags decide which controls work later. On failure the result is
  // null and nothing is recorded.
  IDirectSoundBuffer* Make(const WAVEFORMATEX& f, DWORD bytes,
                           DWORD flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY |
                                         DSBCAPS_CTRLPAN) {
    DSBUFFERDESC d;
    d.dwFlags = flags;
    d.dwBufferBytes = bytes;
    d.lpwfxFormat = &f;
    IDirectSoundBuffer* b = nullptr;
    EXPECT_EQ(sound_->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
    if (b) buffers_.push_back(b);
    return b;
  }
  // Copies the first part only, which is enough because a lock from offset 0 does not wrap as long
  // as n is no larger than the buffer.
  static void Fill(IDirectSoundBuffer* b, const void* bytes, DWORD n) {
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    ASSERT_EQ(b->Lock(0, n, &p1, &n1, &p2, &n2, 0), DS_OK);
    std::memcpy(p1, bytes, n1);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  }
  static void Advance(std::uint32_t ms) { host::clock::AdvanceTo(host::clock::Now() + ms); }

  IDirectSound* sound_ = nullptr;
  IDirectSoundBuffer* primary_ = nullptr;
  std::vector<IDirectSoundBuffer*> buffers_;
};

TEST_F(DsoundTest, MixerSumsTwoBuffersSampleBySample) {
  // A: 16-bit mono ramp; B: 8-bit stereo, a constant left and right, at -6 dB.
  std::vector<std::int16_t> a(4410);
  // Runs from -10000 to 4409 * 7 - 10000 = 20863, so it fits 16 bits. Neighbouring samples differ
  // by 7, so reading even one frame off exceeds the tolerance of 1.0 below.
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::int16_t>(i * 7 - 10000);
  std::vector<std::uint8_t> b(4410 * 2);
  for (std::size_t i = 0; i < 4410; ++i) {
    b[2 * i] = 128 + 10;   // left  = 10 * 256 = 2560
    b[2 * i + 1] = 128 - 4;  // right = -1024
  }
  IDirectSoundBuffer* first = Make(Pcm(1, 44100, 16), static_cast<DWORD>(a.size() * 2));
  IDirectSoundBuffer* second = Make(Pcm(2, 44100, 8), static_cast<DWORD>(b.size()));
  Fill(first, a.data(), static_cast<DWORD>(a.size() * 2));
  Fill(second, b.data(), static_cast<DWORD>(b.size()));
  ASSERT_EQ(second->SetVolume(-600), DS_OK);
  ASSERT_EQ(first->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  ASSERT_EQ(second->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  // The backend mixes the first 20 ms as the clock moves; this mix goes on
  // from there.
  Advance(10);
  Advance(10);
  std::vector<std::int16_t> out(441 * 2);
  MixInto(out.data(), 441, 2, 44100);
  // Volume is in hundredths of a decibel, so -600 is a factor of 10^-0.3, about 0.501: the left
  // 2560 becomes about 1283 and the right -1024 about -513.
  const double gain = std::pow(10.0, -600 / 2000.0);
  for (int i = 0; i < 441; ++i) {
    // The 20 ms already mixed took 882 frames at 44100 Hz, so this block starts at frame 882. The
    // mono ramp is expected at full level on both sides.
    double ramp = a[882 + static_cast<std::size_t>(i)];
    EXPECT_NEAR(out[2 * i], ramp + 2560 * gain, 1.0) << i;
    EXPECT_NEAR(out[2 * i + 1], ramp - 1024 * gain, 1.0) << i;
  }
  // Stopping one leaves the other alone; a stopped buffer adds nothing.
  ASSERT_EQ(second->Stop(), DS_OK);
  // The direct mix above ended at frame 1323 and these 10 ms take another 441, so the next block
  // starts at 1764.
  Advance(10);
  MixInto(out.data(), 441, 2, 44100);
  for (int i = 0; i < 441; ++i)
    EXPECT_NEAR(out[2 * i], a[(1323 + 441 + static_cast<std::size_t>(i)) % a.size()], 1.0);
}

TEST_F(DsoundTest, PlayCursorMovesWithTheClockAtTheByteRate) {
  IDirectSoundBuffer* b = Make(Pcm(2, 22050, 16), 88200);  // one second
  // Starts at 1 so that a call which leaves the value unwritten cannot pass for position 0.
  DWORD play = 1, write = 0;
  ASSERT_EQ(b->GetCurrentPosition(&play, &write), DS_OK);
  EXPECT_EQ(play, 0u);
  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  Advance(100);
  ASSERT_EQ(b->GetCurrentPosition(&play, &write), DS_OK);
  // 100 ms at 22050 Hz is 2205 frames of 4 bytes, byte 8820.
  EXPECT_EQ(play, 2205u * 4);
  // Twice the frequency, twice the pace; and it wraps at the end.
  ASSERT_EQ(b->SetFrequency(44100), DS_OK);
  Advance(500);
  ASSERT_EQ(b->GetCurrentPosition(&play, nullptr), DS_OK);
  // The frames played before the change keep their old pace: 2205 + 22050 = 24255 frames, or 97020
  // bytes, which wraps to 8820. Counting all 600 ms at the new frequency would give 17640 instead.
  EXPECT_EQ(play, (2205u + 22050u) * 4 % 88200);
  DWORD status = 0;
  ASSERT_EQ(b->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  // A buffer played once stops at its end.
  IDirectSoundBuffer* once = Make(Pcm(1, 22050, 8), 2205);  // 100 ms
  ASSERT_EQ(once->Play(0, 0, 0), DS_OK);
  Advance(50);
  ASSERT_EQ(once->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, DSBSTATUS_PLAYING);
  // 110 ms have now passed, 10 more than the sound lasts, and nothing has been called on the
  // buffer since the end, so the status has to follow from the clock.
  Advance(60);
  ASSERT_EQ(once->GetStatus(&status), DS_OK);
  EXPECT_EQ(status, 0u);
}

TEST_F(DsoundTest, LockComesInTwoPartsAcrossTheWrap) {
  IDirectSoundBuffer* b = Make(Pcm(1, 22050, 8), 100);
  void* p1 = nullptr;
  void* p2 = nullptr;
  DWORD n1 = 0, n2 = 0;
  // Ten bytes remain from offset 90 to the end of the 100, and the other 20 continue from offset
  // 0.
  ASSERT_EQ(b->Lock(90, 30, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 10u);
  EXPECT_EQ(n2, 20u);
  std::memset(p1, 1, n1);
  std::memset(p2, 2, n2);
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  ASSERT_EQ(b->Lock(0, 100, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 100u);
  EXPECT_EQ(n2, 0u);
  const auto* bytes = static_cast<const std::uint8_t*>(p1);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[19], 2);
  EXPECT_EQ(bytes[20], 0x80);  // silence of 8-bit sound
  EXPECT_EQ(bytes[90], 1);
  EXPECT_EQ(bytes[99], 1);
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
  // Out of range, or two parts without room for the second.
  EXPECT_NE(b->Lock(100, 1, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_NE(b->Lock(0, 101, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_NE(b->Lock(90, 30, &p1, &n1, nullptr, nullptr, 0), DS_OK);
}

// The copy is never written to, so hearing 1234 from it proves it reads the source's data. The
// sound is constant, so the exact frame reached after 5 ms does not matter. Samples 0 and 199 are
// the first left and last right of the block.
TEST_F(DsoundTest, DuplicatesShareTheSoundAndReleaseToZero) {
  std::vector<std::int16_t> a(441, 1234);
  IDirectSoundBuffer* source = Make(Pcm(1, 44100, 16), 882);
  Fill(source, a.data(), 882);
  IDirectSoundBuffer* copy = nullptr;
  ASSERT_EQ(sound_->DuplicateSoundBuffer(source, &copy), DS_OK);
  ASSERT_EQ(copy->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  Advance(5);
  std::vector<std::int16_t> out(100 * 2);
  MixInto(out.data(), 100, 2, 44100);
  EXPECT_EQ(out[0], 1234);
  EXPECT_EQ(out[199], 1234);
  copy->AddRef();
  EXPECT_EQ(fake::ReferenceCount(copy), 2);
  EXPECT_EQ(copy->Release(), 1u);
  EXPECT_EQ(copy->Release(), 0u);
}

TEST_F(DsoundTest, LostBuffersRefuseUntilRestored) {
  IDirectSoundBuffer* b = Make(Pcm(1, 22050, 16), 4410);
  ASSERT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  fake::LoseBuffer(b);
  DWORD status = 0;
  ASSERT_EQ(b->GetStatus(&status), DS_OK);
  // Losing the buffer clears the playing and looping bits too, leaving the lost bit alone.
  EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);
  void* p1 = nullptr;
  DWORD n1 = 0;
  EXPECT_EQ(b->Lock(0, 10, &p1, &n1, nullptr, nullptr, 0), DSERR_BUFFERLOST);
  EXPECT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DSERR_BUFFERLOST);
  fake::FailRestore(true);
  EXPECT_EQ(b->Restore(), DSERR_BUFFERLOST);
  fake::FailRestore(false);
  EXPECT_EQ(b->Restore(), DS_OK);
  EXPECT_EQ(b->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
  DWORD play = 1;
  ASSERT_EQ(b->GetCurrentPosition(&play, nullptr), DS_OK);
  EXPECT_EQ(play, 0u);  // a restored buffer starts again from its start
}

TEST_F(DsoundTest, ReverbPropertiesAreAudible) {
  // A single click; with reverb on, sound follows it long after it ends.
  const DWORD frames = 44100;
  std::vector<std::int16_t> click(frames, 0);
  for (int i = 0; i < 40; ++i) click[static_cast<std::size_t>(i)] = 20000;
  IDirectSoundBuffer* b =
      Make(Pcm(1, 44100, 16), frames * 2, DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRL3D);
  Fill(b, click.data(), frames * 2);
  // Reaches the property set by way of the 3D buffer, which is why the buffer was made with 3D
  // control. Both interfaces are released before playing, so the settings have to outlast the
  // objects they were set through.
  auto tail_energy = [&](bool reverb) {
    void* i3d = nullptr;
    EXPECT_EQ(b->QueryInterface(InterfaceId::DirectSound3DBuffer, &i3d), DS_OK);
    auto* b3 = static_cast<IDirectSound3DBuffer*>(i3d);
    void* iset = nullptr;
    EXPECT_EQ(b3->QueryInterface(InterfaceId::KsPropertySet, &iset), DS_OK);
    auto* set = static_cast<IKsPropertySet*>(iset);
    DWORD support = 0;
    EXPECT_EQ(set->QuerySupport(DSPROPSETID_EAX_ReverbProperties, DSPROPERTY_EAX_ALL, &support),
              DS_OK);
    EXPECT_TRUE(support & KSPROPERTY_SUPPORT_SET);
    // Only the reverb volume differs between the two runs; environment, decay and damping stay the
    // same.
    EAX_REVERBPROPERTIES arena{9, reverb ? 0.361f : 0.0f, 7.284f, 0.332f};
    EXPECT_EQ(set->Set(DSPROPSETID_EAX_ReverbProperties, DSPROPERTY_EAX_ALL, nullptr, 0, &arena,
                       sizeof arena),
              DS_OK);
    float mix = 1.0f;
    EXPECT_EQ(set->Set(DSPROPSETID_EAXBUFFER_ReverbProperties, DSPROPERTY_EAXBUFFER_REVERBMIX,
                       nullptr, 0, &mix, sizeof mix),
              DS_OK);
    set->Release();
    b3->Release();
    // The second run has to rewind, since the click is at the very start and the first run left
    // the cursor well past it.
    EXPECT_EQ(b->SetCurrentPosition(0), DS_OK);
    EXPECT_EQ(b->Play(0, 0, 0), DS_OK);
    std::vector<std::int16_t> out(4410 * 2);
    double energy = 0;
    for (int block = 0; block < 5; ++block) {
      Advance(100);
      MixInto(out.data(), 4410, 2, 44100);
      // The click lasts 40 frames, under 1 ms, so the later blocks hold zeros unless reverb fills
      // them. That is why the dry run can be compared with exactly 0.0.
      if (block == 0) continue;  // the click itself
      for (std::int16_t v : out) energy += static_cast<double>(v) * v;
    }
    b->Stop();
    return energy;
  };
  EXPECT_EQ(tail_energy(false), 0.0);
  EXPECT_GT(tail_energy(true), 1e6);
  EXPECT_NEAR(fake::ListenerReverb().fDecayTime_sec, 7.284f, 1e-6);
}

TEST_F(DsoundTest, CapabilitiesAndRefusals) {
  DSCAPS caps;
  ASSERT_EQ(sound_->GetCaps(&caps), DS_OK);
  EXPECT_TRUE(caps.dwFlags & DSCAPS_PRIMARY16BIT);
  EXPECT_TRUE(caps.dwFlags & DSCAPS_PRIMARYSTEREO);
  // The caller states the structure's size, and 20 is not the 96 bytes of DSCAPS.
  DSCAPS wrong_size;
  wrong_size.dwSize = 20;
  EXPECT_NE(sound_->GetCaps(&wrong_size), DS_OK);
  WAVEFORMATEX bad = Pcm(3, 22050, 16);
  DSBUFFERDESC d;
  d.dwBufferBytes = 100;
  d.lpwfxFormat = &bad;
  IDirectSoundBuffer* b = nullptr;
  EXPECT_EQ(sound_->CreateSoundBuffer(&d, &b, nullptr), DSERR_BADFORMAT);
  IDirectSoundBuffer* plain = Make(Pcm(1, 22050, 16), 100, DSBCAPS_CTRLVOLUME);
  // The frequency is within range, but the buffer was made with volume control only. Volume 1
  // fails for another reason: the highest allowed value is 0, as volume can only attenuate.
  EXPECT_EQ(plain->SetFrequency(11025), DSERR_CONTROLUNAVAIL);
  EXPECT_EQ(plain->SetVolume(1), DSERR_INVALIDPARAM);
  void* none = nullptr;
  EXPECT_EQ(plain->QueryInterface(InterfaceId::DirectSound3DBuffer, &none), DSERR_NOINTERFACE);
  int seen = 0;
  // Returning nonzero asks for the next device, so the count covers the whole default list of two.
  EXPECT_EQ(DirectSoundEnumerateA(
                [](GUID*, const char*, const char*, void* context) {
                  ++*static_cast<int*>(context);
                  return 1;
                },
                &seen),
            DS_OK);
  EXPECT_EQ(seen, 2);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// The game's out-of-memory report, called from inside a failing
// allocation, shuts the sound down through these objects: a buffer's sound
// data is never allocated while the stand-in's lock is held. (The
// sanitizers need far more address space than the limit leaves.)
TEST_F(DsoundTest, AnOutOfMemoryReportFromABuffersAllocationCanReachTheObjects) {
  // The death test runs in a child process, so the handler and the address-space limit do not
  // reach other tests. The handler has to exit, because operator new would otherwise call it again
  // and retry. The one buffer reported is the fixture's primary: the new one is not yet counted
  // while its data is being allocated.
  EXPECT_EXIT(
      {
        std::set_new_handler([] {
          std::fprintf(stderr, "report with %d buffers\n", fake::LiveBuffers());
          std::_Exit(1);
        });
        testkit::LeaveAddressSpace(1u << 20);
        Make(Pcm(2, 44100, 16), 64u << 20);
      },
      ::testing::ExitedWithCode(1), "report with 1 buffers");
}

// The same for the copy a lock hands out.
TEST_F(DsoundTest, AnOutOfMemoryReportFromALocksCopyCanReachTheObjects) {
  // The buffer is made before the handler and the limit are in place, so the allocation that fails
  // is the one inside Lock. The entire-buffer flag makes the lock cover all 16 MiB although the
  // byte count is 0.
  EXPECT_EXIT(
      {
        IDirectSoundBuffer* buffer = Make(Pcm(2, 44100, 16), 16u << 20);
        std::set_new_handler([] {
          std::fprintf(stderr, "report with %d buffers\n", fake::LiveBuffers());
          std::_Exit(1);
        });
        testkit::LeaveAddressSpace(1u << 20);
        void* part1 = nullptr;
        DWORD bytes1 = 0;
        buffer->Lock(0, 0, &part1, &bytes1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
      },
      ::testing::ExitedWithCode(1), "report with [0-9]+ buffers");
}
#endif

}  // namespace
