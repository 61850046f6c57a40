/*
 * Plays small wave files through the stream functions against a fake sound device whose clock the
 * tests move by hand, and checks buffer contents, handles and the list after each step. The
 * earlier tests call ExStreamWorkerPass themselves, so each refill happens at a chosen moment;
 * from the worker thread section on, ExInitialiseStreams starts the real thread and it makes the
 * passes. Handles are local variables that their records point back to, so a test has to see its
 * streams stopped or finished before it returns. A few tests switch to the real clock and must
 * switch back.
 */
#include "platform/streams.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "host/backend/clock.h"
#include "host/testkit/testkit.h"
#include "platform/errors.h"
#include "platform/sound.h"
#include "platform/wave_test_support.h"

namespace {

namespace fake = dsound::testing;
using wave_fixture::Format;
using wave_fixture::Image;
using wave_fixture::Pattern;

// 22050 Hz, 16-bit mono: 44100 bytes a second, a buffer of 52920 bytes.
constexpr std::uint32_t kBytesPerSecond = 44100;
// Worked through: 44100 x 3 x 40 = 5292000, and 5292000 / 100 = 52920 bytes, or 1.2 seconds.
// Multiplying before dividing keeps the integer result exact here.
constexpr std::uint32_t kBufferBytes = kBytesPerSecond * 3 * 40 / 100;

std::uint32_t Now() { return host::clock::Now(); }
// The clock takes an absolute time, so the step is added to the present one.
void Advance(std::uint32_t ms) { host::clock::AdvanceTo(Now() + ms); }

// What a stream's buffer holds now.
std::vector<std::uint8_t> BufferBytes(StreamRecord* r) {
  // Locking from offset 0 for the whole size leaves nothing to wrap round, so the first part holds
  // all the bytes and the second is only passed back to Unlock. If the lock is refused the result
  // is empty, which is why callers check the size or compare against known data.
  void* p1 = nullptr;
  void* p2 = nullptr;
  dsound::DWORD n1 = 0, n2 = 0;
  std::vector<std::uint8_t> out;
  // Held over the lock, the copy and the unlock, so a pass on another thread cannot refill the
  // buffer halfway through the copy.
  win32::EnterCriticalSection(&ExStreamLock);
  if (r->Buffer->Lock(0, r->BufferSize, &p1, &n1, &p2, &n2, 0) == dsound::DS_OK) {
    out.assign(static_cast<std::uint8_t*>(p1), static_cast<std::uint8_t*>(p1) + n1);
    r->Buffer->Unlock(p1, n1, p2, n2);
  }
  win32::LeaveCriticalSection(&ExStreamLock);
  return out;
}

// Reads the count under the stream lock because the worker thread may be running a pass at the
// same time.
std::uint32_t Passes() {
  win32::EnterCriticalSection(&ExStreamLock);
  std::uint32_t n = ExStreams.PassCount;
  win32::LeaveCriticalSection(&ExStreamLock);
  return n;
}

// Gives each test a fresh fake device, zeroed sound and stream state, an open sound object and a
// virtual clock, and checks afterwards that no stream or buffer is left over.
class StreamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Reset();
    // These blocks are globals that outlive a test, so they are replaced with default values
    // before the devices are listed and sound is opened.
    ExSound = ExSoundBlock{};
    ExStreams = ExStreamsBlock{};
    ExEnumerateSoundDevices();
    ASSERT_EQ(ExInitialiseSound(44100, 16, 2, -1), 1);
    // The tests that use the real clock set it back at their end; this stops the next test at once
    // if the clock is still real.
    ASSERT_TRUE(host::clock::IsVirtual());
  }
  void TearDown() override {
    // Every test stops its streams while their handles still exist.
    EXPECT_EQ(ExStreams.ExStreamList, nullptr);
    ExStopAllStreams();
    // The worker goes before the sound object, since a pass works on buffers that belong to it.
    ExShutdownStreams();
    ExShutdownSound();
    ExFreeSoundDevices();
    EXPECT_EQ(ExStreams.ExStreamList, nullptr);
    // Zero here, although tests expect 1 while sound is open: closing sound has to release the
    // primary buffer as well.
    EXPECT_EQ(fake::LiveBuffers(), 0);
  }
  std::string WriteWave(const std::string& name, const std::vector<std::uint8_t>& data,
                        Format f = Format{}) {
    // Uses EXPECT because ASSERT can only return from a void function; a failed write is reported
    // and the path is still returned.
    std::string path = dir_ / name;
    EXPECT_TRUE(testkit::WriteFile(path, Image(f, data)));
    return path;
  }
  testkit::TempDir dir_;
};

// The file is 132300 bytes, two and a half buffers, so the refill has to go round the buffer more
// than once before the sound runs out and padding begins.
TEST_F(StreamsTest, ANonLoopingFilePadsWithSilenceAndFreesItself) {
  std::vector<std::uint8_t> data = Pattern(3 * kBytesPerSecond);  // 3 seconds
  // Setting the lowest bit makes every byte odd and so never zero. A zero in the output can then
  // only be padding.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] |= 1;  // never silence
  std::string path = WriteWave("three.wav", data);
  ExStreamHandle handle{nullptr};
  ASSERT_EQ(ExPlayStream(&handle, path.c_str(), 0, 22050, 0, 0, 0), 1);
  StreamRecord* r = handle.load();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->BufferSize, kBufferBytes);
  EXPECT_EQ(ExIsStreamActive(r), 1);
  std::uint32_t start = Now();
  std::uint32_t ended_at = 0;
  std::vector<std::uint8_t> streamed;  // what the worker wrote, in order
  std::vector<std::uint8_t> first = BufferBytes(r);
  streamed.insert(streamed.end(), first.begin(), first.end());
  // Forty passes are 10 seconds of virtual time, far more than the file needs; the limit keeps a
  // stream that never ends from hanging the test.
  for (int pass = 0; pass < 40 && handle.load(); ++pass) {
    Advance(kStreamPassMs);
    // Taken before the pass because the pass moves it. The bytes from the old position up to the
    // new one are what this pass wrote, about 11025 for 250 ms, well short of a full turn that
    // would make both positions equal.
    std::uint32_t before = r->WritePosition;
    ExStreamWorkerPass();
    // A cleared handle means the pass freed the record, so r must not be read from here on.
    if (!handle.load()) break;
    std::vector<std::uint8_t> now = BufferBytes(r);
    // Walks forward with wrap-around: from 44100, a refill of 11025 bytes runs through 52919, goes
    // on at 0 and stops at 2205.
    for (std::uint32_t p = before; p != r->WritePosition; p = (p + 1) % kBufferBytes)
      streamed.push_back(now[p]);
    if (r->Ending && !ended_at) ended_at = Now();
  }
  EXPECT_EQ(handle.load(), nullptr);
  std::uint32_t freed_at = Now();
  // Freed within about a buffer's length after the last sound byte.
  EXPECT_GE(freed_at - start, 3000u);
  // The limit is 3000 + 1200 + 500 = 4700 ms. The two extra passes allow for the worker noticing
  // the end only when it next looks.
  EXPECT_LE(freed_at - start, 3000u + 1200u + 2 * kStreamPassMs);
  EXPECT_NE(ended_at, 0u);
  // The sound came through byte for byte, then silence.
  ASSERT_GE(streamed.size(), data.size());
  EXPECT_TRUE(std::equal(data.begin(), data.end(), streamed.begin()));
  for (std::size_t i = data.size(); i < streamed.size(); ++i) ASSERT_EQ(streamed[i], 0) << i;
  EXPECT_EQ(ExStreams.ExStreamList, nullptr);
}

TEST_F(StreamsTest, AShortLoopingFileRepeatsByteForByte) {
  std::vector<std::uint8_t> data = Pattern(1000);
  std::string path = WriteWave("short.wav", data);
  ExStreamHandle handle{nullptr};
  ASSERT_EQ(ExPlayStream(&handle, path.c_str(), 0, 22050, 0, 1, 0), 1);
  StreamRecord* r = handle.load();
  std::vector<std::uint8_t> bytes = BufferBytes(r);
  // An empty copy would let the loop below pass without comparing anything.
  ASSERT_EQ(bytes.size(), kBufferBytes);
  // The 1000-byte sound fits 52 times in 52920 bytes, with 920 bytes of a 53rd copy at the end, so
  // one fill has to rewind the file many times.
  for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], data[i % 1000]) << i;
  // The refill goes on where the buffer left off.
  std::uint64_t written = kBufferBytes;
  // The count goes on from 52920, so the first refilled byte must be data[920]. Eight passes are 2
  // seconds, about 88200 bytes, enough to wrap round the buffer as well.
  for (int pass = 0; pass < 8; ++pass) {
    Advance(kStreamPassMs);
    std::uint32_t before = r->WritePosition;
    ExStreamWorkerPass();
    bytes = BufferBytes(r);
    for (std::uint32_t p = before; p != r->WritePosition; p = (p + 1) % kBufferBytes, ++written)
      ASSERT_EQ(bytes[p], data[written % 1000]) << pass << " " << p;
  }
  EXPECT_EQ(r->Ending, 0);
  EXPECT_NE(handle.load(), nullptr);
  // A looping stream does not finish by itself, so it is stopped while its handle still exists.
  EXPECT_EQ(ExStopStream(&handle), 1);
  EXPECT_EQ(handle.load(), nullptr);
}

// A looping stream whose file is cut short while it plays: its data chunk
// still names bytes the file no longer has. The refill gives the sound it
// still holds, then the stream ends instead of rewinding for ever.
TEST_F(StreamsTest, ALoopingFileCutShortWhileItPlaysEnds) {
  // The first fill takes 52920 of the 60000 bytes and leaves 7080 in the data chunk. A 250 ms
  // refill needs about 11025, so it must come to the end of the data and try to rewind.
  std::vector<std::uint8_t> data = Pattern(60000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] |= 1;  // never silence
  std::string path = WriteWave("cut.wav", data);
  ExStreamHandle handle{nullptr};
  ASSERT_EQ(ExPlayStream(&handle, path.c_str(), 0, 22050, 0, 1, 0), 1);
  StreamRecord* r = handle.load();
  ASSERT_NE(r, nullptr);
  std::filesystem::resize_file(path, 44);  // the header alone is left
  Advance(kStreamPassMs);
  // The pass runs on a thread of its own so that a refill that loops for ever can be timed out;
  // called directly, it would hang the whole test program.
  std::promise<void> finished;
  std::future<void> pass = finished.get_future();
  std::thread worker([&] {
    ExStreamWorkerPass();
    finished.set_value();
  });
  if (pass.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "the refill never ends";
    // A stuck thread cannot be joined, and destroying it unjoined would terminate the program.
    // _Exit leaves without destructors but flushes nothing, so the failure text is flushed first.
    std::fflush(nullptr);
    std::_Exit(1);
  }
  worker.join();
  EXPECT_EQ(r->Ending, 1);
  // Ending is only the mark that the sound has run out; the stream stays listed until later passes
  // see it played out and free it.
  for (int i = 0; i < 20 && handle.load(); ++i) {
    Advance(kStreamPassMs);
    ExStreamWorkerPass();
  }
  EXPECT_EQ(handle.load(), nullptr);
}

TEST_F(StreamsTest, ALostBufferAloneIsRefilledWithAThirdAndPlayedAgain) {
  std::string path = WriteWave("loop.wav", Pattern(4 * kBytesPerSecond));
  // Two streams of the same file, so that b shows what an ordinary refill does while only a loses
  // its buffer.
  ExStreamHandle a{nullptr}, b{nullptr};
  ASSERT_EQ(ExPlayStream(&a, path.c_str(), 0, 22050, 0, 1, 0), 1);
  ASSERT_EQ(ExPlayStream(&b, path.c_str(), 0, 22050, 0, 1, 0), 1);
  Advance(kStreamPassMs);
  ExStreamWorkerPass();
  fake::LoseBuffer(a.load()->Buffer);
  Advance(kStreamPassMs);
  ExStreamWorkerPass();
  StreamRecord* ra = a.load();
  StreamRecord* rb = b.load();
  // 52920 x 2 / 6 = 17640 bytes, 0.4 seconds: refilling starts again at the front of the buffer,
  // wherever the write position was before the loss.
  EXPECT_EQ(ra->WritePosition, kBufferBytes * 2 / 6);
  dsound::DWORD status = 0;
  ASSERT_EQ(ra->Buffer->GetStatus(&status), dsound::DS_OK);
  // Equality rather than a bit test, so the lost flag must be gone as well.
  EXPECT_EQ(status, dsound::DSBSTATUS_PLAYING | dsound::DSBSTATUS_LOOPING);
  dsound::DWORD play = 0;
  ASSERT_EQ(rb->Buffer->GetCurrentPosition(&play, nullptr), dsound::DS_OK);
  EXPECT_EQ(rb->WritePosition, play);  // the other stream refilled what was played
  // Two passes of 250 ms at 44100 bytes a second give 22050. Losing a's buffer has not disturbed
  // b's position.
  EXPECT_EQ(play, 2 * kStreamPassMs * kBytesPerSecond / 1000);
  // A buffer that cannot be restored is skipped and tried again.
  fake::LoseBuffer(ra->Buffer);
  fake::FailRestore(true);
  Advance(kStreamPassMs);
  ExStreamWorkerPass();
  ASSERT_EQ(ra->Buffer->GetStatus(&status), dsound::DS_OK);
  // The lost flag alone means the buffer is not playing, yet the stream stays listed, which is
  // what lets the later pass bring it back.
  EXPECT_EQ(status, dsound::DSBSTATUS_BUFFERLOST);
  fake::FailRestore(false);
  Advance(kStreamPassMs);
  ExStreamWorkerPass();
  ASSERT_EQ(ra->Buffer->GetStatus(&status), dsound::DS_OK);
  EXPECT_TRUE(status & dsound::DSBSTATUS_PLAYING);
  ExStopAllStreams();  // before the handles go out of scope
}

TEST_F(StreamsTest, StreamsThatCannotPlayAreRefused) {
  Format zero_rate;
  zero_rate.bytes_per_second = 1;  // 1 byte a second: no buffer
  Format adpcm;
  adpcm.tag = 2;
  adpcm.extra = {0, 0};
  // The path is an owned string because the files are written while the table is being built.
  struct Case {
    const char* why;
    std::string path;
    int loop;
  } cases[] = {
      {"an empty looping file", WriteWave("empty.wav", {}), 1},
      {"no bytes per second", WriteWave("slow.wav", Pattern(100), zero_rate), 1},
      {"not PCM", WriteWave("adpcm.wav", Pattern(100), adpcm), 0},
      {"missing", dir_ / "missing.wav", 0},
  };
  for (const Case& c : cases) {
    ExStreamHandle handle{nullptr};
    // The empty file is refused only when looping, since there is no byte to repeat; the same file
    // without the loop is accepted further down.
    EXPECT_EQ(ExPlayStream(&handle, c.path.c_str(), 0, 22050, 0, c.loop, 0), 0) << c.why;
    EXPECT_EQ(handle.load(), nullptr) << c.why;
  }
  EXPECT_EQ(ExStreams.ExStreamList, nullptr);
  EXPECT_EQ(fake::LiveBuffers(), 1);  // the primary buffer alone
  // An empty file that does not loop simply ends.
  ExStreamHandle handle{nullptr};
  // The start succeeds with nothing but silence to play, and the first pass finds no sound left
  // and frees the record.
  ASSERT_EQ(ExPlayStream(&handle, cases[0].path.c_str(), 0, 22050, 0, 0, 0), 1);
  Advance(kStreamPassMs);
  ExStreamWorkerPass();
  EXPECT_EQ(handle.load(), nullptr);
}

// An unlisted stream is complete except for playing and being in the list, so worker passes pass
// it by until ExRestartStream adds it.
TEST_F(StreamsTest, AnUnlistedStreamWaitsFilledUntilItIsRestarted) {
  std::vector<std::uint8_t> data = Pattern(2 * kBytesPerSecond);
  std::string path = WriteWave("unlisted.wav", data);
  ExStreamHandle handle{nullptr};
  ASSERT_EQ(ExPlayStreamUnlisted(&handle, path.c_str(), -1500, 22050, 0, 0, 0), 1);
  StreamRecord* r = handle.load();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(ExIsStreamActive(r), 0);
  // Starts at 1 so that a GetStatus call that wrote nothing could not be taken for a stopped
  // buffer.
  dsound::DWORD status = 1;
  r->Buffer->GetStatus(&status);
  EXPECT_EQ(status, 0u);
  dsound::LONG volume = 0;
  r->Buffer->GetVolume(&volume);
  EXPECT_EQ(volume, -1500);
  std::vector<std::uint8_t> bytes = BufferBytes(r);
  ASSERT_EQ(bytes.size(), kBufferBytes);
  // The file's 88200 bytes outlast the 52920 in the buffer, so the comparison stays inside data
  // and no padding is expected.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), data.begin()));
  ASSERT_EQ(ExRestartStream(&handle), 1);
  EXPECT_EQ(ExIsStreamActive(r), 1);
  r->Buffer->GetStatus(&status);
  EXPECT_TRUE(status & dsound::DSBSTATUS_PLAYING);
  EXPECT_EQ(ExStopStream(&handle), 1);
  EXPECT_EQ(handle.load(), nullptr);
}

// DirectSound takes volumes from -10000 to 0 and frequencies from 100 Hz up, so 1 and 50 are each
// just one wrong setting. Both are applied to a buffer that already exists, so a refusal has to
// undo the buffer, the file and the handle too.
TEST_F(StreamsTest, ANewStreamWhoseSettingsAreRefusedLeavesNothing) {
  std::string path = WriteWave("settings.wav", Pattern(kBytesPerSecond));
  struct Case {
    const char* why;
    bool listed;
    std::int32_t volume;
    std::uint32_t frequency;
  } cases[] = {
      {"listed, a volume above full", true, 1, 22050},
      {"listed, a frequency below the least", true, 0, 50},
      {"unlisted, a volume above full", false, 1, 22050},
      {"unlisted, a frequency below the least", false, 0, 50},
  };
  for (const Case& c : cases) {
    ExStreamHandle handle{nullptr};
    std::int32_t started =
        c.listed ? ExPlayStream(&handle, path.c_str(), c.volume, c.frequency, 0, 1, 0)
                 : ExPlayStreamUnlisted(&handle, path.c_str(), c.volume, c.frequency, 0, 1, 0);
    EXPECT_EQ(started, 0) << c.why;
    EXPECT_EQ(handle.load(), nullptr) << c.why;
    EXPECT_EQ(ExStreams.ExStreamList, nullptr) << c.why;
    EXPECT_EQ(fake::LiveBuffers(), 1) << c.why;  // the primary buffer alone
  }
}

TEST_F(StreamsTest, StoppingByHandle) {
  ExStreamHandle none{nullptr};
  EXPECT_EQ(ExStopStream(&none), 0);
  EXPECT_EQ(ExStopStream(nullptr), 0);
  // A prepared stream that is not listed: only its stop request is set, and
  // the next start clears it.
  std::string bank = Image(Format{}, Pattern(500, 1));
  // Pads the first image with zeros up to byte 2000, so the second begins exactly there and
  // start_offset 2000 selects it.
  bank.resize(2000, 0);
  bank += Image(Format{}, Pattern(900, 2));
  std::string path = dir_ / "phrases.mad";
  ASSERT_TRUE(testkit::WriteFile(path, bank));
  ExStreamHandle phrase{nullptr};
  ASSERT_EQ(ExOpenStream(&phrase, path.c_str()), 1);
  StreamRecord* r = phrase.load();
  ASSERT_NE(r, nullptr);
  // Returns 0 because the stream is not listed, although the request is set; the return value says
  // whether a playing stream was stopped.
  EXPECT_EQ(ExStopStream(&phrase), 0);
  EXPECT_EQ(r->StopRequest, 1);
  ASSERT_EQ(ExStartStream(&phrase, 0, 22050, 0, 0, 2000), 1);
  EXPECT_EQ(r->StopRequest, 0);
  // Adding the bytes still in the file to those counted in SoundLeft gives the image's full 900
  // however much was read ahead, which shows the second image was chosen and not the 500-byte
  // first.
  EXPECT_EQ(r->DataChunk.cksize + r->SoundLeft, 900u);
  EXPECT_EQ(ExIsStreamActive(r), 1);
  // A prepared stream that finishes keeps its record and handle.
  for (int i = 0; i < 10 && ExIsStreamActive(r); ++i) {
    Advance(kStreamPassMs);
    ExStreamWorkerPass();
  }
  EXPECT_EQ(ExIsStreamActive(r), 0);
  EXPECT_EQ(phrase.load(), r);
  // It can start again at another image of the same file.
  ASSERT_EQ(ExStartStream(&phrase, 0, 22050, 0, 0, 0), 1);
  EXPECT_EQ(r->SoundLeft, 500u);
  EXPECT_EQ(ExStopStream(&phrase), 1);
  // Unlike one made by ExPlayStream, an opened stream survives both finishing and stopping. Only
  // ExCloseStream frees it and clears the handle.
  EXPECT_EQ(phrase.load(), r);
  EXPECT_EQ(ExCloseStream(&phrase), 1);
  EXPECT_EQ(phrase.load(), nullptr);
  ExStreamHandle missing{nullptr};
  EXPECT_EQ(ExOpenStream(&missing, (dir_ / "missing.mad").c_str()), 0);
  EXPECT_EQ(missing.load(), nullptr);
}

TEST_F(StreamsTest, PauseStopsEveryBufferAndResumePlaysThemAgain) {
  std::string path = WriteWave("loop.wav", Pattern(2 * kBytesPerSecond));
  ExStreamHandle a{nullptr};
  ASSERT_EQ(ExPlayStream(&a, path.c_str(), -2000, 22050, 0, 1, 0), 1);
  EXPECT_EQ(ExSetStreamVolume(a.load(), -3000), 1);
  // A refused volume returns 0 and leaves the stream listed and playing.
  EXPECT_EQ(ExSetStreamVolume(a.load(), 1), 0);
  EXPECT_EQ(ExPauseStreams(), 1);
  EXPECT_EQ(ExPauseStreams(), 0);
  dsound::DWORD status = 1;
  a.load()->Buffer->GetStatus(&status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(ExResumeStreams(), 1);
  EXPECT_EQ(ExResumeStreams(), 0);
  a.load()->Buffer->GetStatus(&status);
  EXPECT_TRUE(status & dsound::DSBSTATUS_PLAYING);
  // Stopping everything resumes paused streams first and empties the list.
  EXPECT_EQ(ExPauseStreams(), 1);
  // Stopping while paused also has to clear the pause; otherwise the flag would outlast the
  // streams it was set for.
  EXPECT_EQ(ExStopAllStreams(), 1);
  EXPECT_EQ(ExStreams.ExStreamThreadState.StreamsPaused, 0);
  EXPECT_EQ(a.load(), nullptr);
  EXPECT_EQ(ExSetStreamVolume(nullptr, 0), 0);
}

TEST_F(StreamsTest, FreeingNotesTheHandleAndReportsAMismatch) {
  std::string log_path = dir_ / "debug.txt";
  ExErrors.ExDebugLog = std::fopen(log_path.c_str(), "w");
  ASSERT_NE(ExErrors.ExDebugLog, nullptr);
  std::string path = WriteWave("tiny.wav", Pattern(100));
  ExStreamHandle kept{nullptr}, forgotten{nullptr};
  ASSERT_EQ(ExPlayStream(&kept, path.c_str(), 0, 22050, 0, 0, 0), 1);
  ASSERT_EQ(ExPlayStream(&forgotten, path.c_str(), 0, 22050, 0, 0, 0), 1);
  // Read before the handle is cleared, because the test has no other pointer to this record.
  std::uint32_t id = forgotten.load()->Id;
  // The record still points to this variable, which no longer points back. That disagreement is
  // what freeing has to report, with 0 for the handle and the stream's number for the record.
  forgotten.store(nullptr);  // the owner lost track of it
  for (int i = 0; i < 4; ++i) {
    Advance(kStreamPassMs);
    ExStreamWorkerPass();
  }
  EXPECT_EQ(kept.load(), nullptr);
  // Closing flushes the buffered text to the file before it is read back.
  ExCloseDebugLog();
  std::string log;
  ASSERT_TRUE(testkit::ReadFile(log_path, log));
  EXPECT_NE(log.find("Streams: Clearing Pointer at: ("), std::string::npos);
  EXPECT_NE(log.find("PPP   AAA  N   N III  CCC \n"), std::string::npos);
  EXPECT_NE(log.find("Stream Clear Pointer: Pointers don't match!\n"), std::string::npos);
  EXPECT_NE(log.find(" *TempPtr = 0, *SPtr = " + std::to_string(id) + "\n\n"), std::string::npos);
  // Both streams were noted; only the forgotten one shows the banner.
  auto count = [&](const std::string& what) {
    int n = 0;
    // Each search starts one past the last match, so the same place is not counted twice.
    for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Streams: Clearing Pointer at: ("), 2);
  EXPECT_EQ(count("Pointers don't match!"), 1);
}

// ---- The worker thread ------------------------------------------------------

// Waits (in real time) until `done` holds; the worker is another thread.
template <typename F>
bool Eventually(F done) {
  // At least 2 seconds of real time in 1 ms steps. The check after the loop catches a condition
  // that came true during the last sleep.
  for (int i = 0; i < 2000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

TEST_F(StreamsTest, TheWorkerParksWithoutStreamsAndWakesForOne) {
  ExInitialiseStreams();
  EXPECT_EQ(ExStreams.ExStreamThreadState.Started, 1);
  EXPECT_EQ(ExStreams.ExStreamThreadState.Suspended, 1);
  // Suspended is set by the caller, but the thread needs real time to reach its wait, so this is
  // polled.
  EXPECT_TRUE(Eventually([] { return ExStreamWorkerParked(); }));
  Advance(1000);
  EXPECT_EQ(Passes(), 0u);
  std::string path = WriteWave("loop.wav", Pattern(kBytesPerSecond));
  ExStreamHandle music{nullptr};
  ASSERT_EQ(ExPlayStream(&music, path.c_str(), 0, 22050, 0, 1, 0), 1);
  EXPECT_EQ(ExStreams.ExStreamThreadState.Suspended, 0);
  // Time moves on only after the worker has had its pass at the moment it
  // woke, then once every 250 ms.
  Advance(1);
  // The counts run: one pass on waking, a second when 1 + 249 = 250 ms have gone by, then ten more
  // over 2500 ms, which makes 12.
  EXPECT_EQ(Passes(), 1u);
  Advance(kStreamPassMs - 1);
  EXPECT_EQ(Passes(), 2u);
  Advance(10 * kStreamPassMs);
  EXPECT_EQ(Passes(), 12u);
  // Stopping the last stream parks it again.
  EXPECT_EQ(ExStopStream(&music), 1);
  EXPECT_EQ(ExStreams.ExStreamThreadState.Suspended, 1);
  // The worker may still be in its 250 ms sleep when the last stream stops; moving time on lets it
  // wake, find nothing to do and park.
  Advance(kStreamPassMs);
  EXPECT_TRUE(ExStreamWorkerParked());
  // Taken once the worker is parked, so a last pass on the way there cannot upset the comparisons
  // that follow.
  std::uint32_t parked_passes = Passes();
  Advance(10 * kStreamPassMs);
  EXPECT_EQ(Passes(), parked_passes);
  ASSERT_EQ(ExPlayStream(&music, path.c_str(), 0, 22050, 0, 1, 0), 1);
  Advance(1);
  EXPECT_EQ(Passes(), parked_passes + 1);
  EXPECT_FALSE(ExStreamWorkerParked());
  ExStopAllStreams();
  ExShutdownStreams();
  EXPECT_EQ(ExStreams.ExStreamThreadState.Started, 0);
}

TEST_F(StreamsTest, TheWorkerFreesAFinishedStreamAndClearsItsHandle) {
  ExInitialiseStreams();
  std::string path = WriteWave("one.wav", Pattern(kBytesPerSecond));  // 1 second
  ExStreamHandle effect{nullptr};
  ASSERT_EQ(ExPlayStream(&effect, path.c_str(), 0, 22050, 0, 0, 0), 1);
  // The 44100 bytes fit in the first fill, so this waits for the worker to notice the end. At 5000
  // ms the loop gives up and the check below fails.
  std::uint32_t start = Now();
  // The main thread presents frames; the worker refills in between.
  while (effect.load() && Now() - start < 5000) Advance(host::clock::kVirtualFrameMs);
  EXPECT_EQ(effect.load(), nullptr);
  EXPECT_GE(Now() - start, 1000u);
  // 1000 + 1200 + 500 = 2700 ms, the same allowance as for the three-second file.
  EXPECT_LE(Now() - start, 1000u + 1200u + 2 * kStreamPassMs);
  EXPECT_EQ(ExIsStreamActive(nullptr), 0);
  // Looping music plays on while the program runs, and stops at shutdown.
  ExStreamHandle music{nullptr};
  ASSERT_EQ(ExPlayStream(&music, path.c_str(), 0, 22050, 0, 1, 0), 1);
  for (int i = 0; i < 100; ++i) Advance(host::clock::kVirtualFrameMs);
  EXPECT_NE(music.load(), nullptr);
  EXPECT_EQ(ExStopAllStreams(), 1);
  EXPECT_EQ(music.load(), nullptr);
  ExShutdownStreams();
}

TEST_F(StreamsTest, ShutdownWhileTheWorkerSleepsEndsAtOnce) {
  ExInitialiseStreams();
  std::string path = WriteWave("loop.wav", Pattern(kBytesPerSecond));
  ExStreamHandle music{nullptr};
  ASSERT_EQ(ExPlayStream(&music, path.c_str(), 0, 22050, 0, 1, 0), 1);
  Advance(100);  // the worker had its pass and sleeps until 250 ms on
  // Measured on the real clock, because virtual time stands still here: the worker's sleep cannot
  // run out by itself, so shutdown has to wake it.
  auto before = std::chrono::steady_clock::now();
  ExShutdownStreams();  // the stream is still listed, the worker asleep
  auto took = std::chrono::steady_clock::now() - before;
  // Taking the full 2000 ms would mean the worker was given up on and not joined.
  EXPECT_LT(took, std::chrono::milliseconds(kStreamThreadWaitMs));
  EXPECT_EQ(ExStreams.ExStreamThreadState.Thread, nullptr);
  // Shutdown leaves the stream listed, so stopping has to work without a worker.
  EXPECT_EQ(ExStopAllStreams(), 1);
  EXPECT_EQ(music.load(), nullptr);
}

TEST_F(StreamsTest, OnTheRealClockTheWorkerRunsByItself) {
  // Switched before the worker starts, so all its waits are on the real clock.
  host::clock::SetVirtual(false);
  ExInitialiseStreams();
  std::string path = WriteWave("half.wav", Pattern(kBytesPerSecond / 2));  // 0.5 s
  ExStreamHandle effect{nullptr};
  ASSERT_EQ(ExPlayStream(&effect, path.c_str(), 0, 22050, 0, 0, 0), 1);
  auto start = std::chrono::steady_clock::now();
  while (effect.load() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(effect.load(), nullptr);
  // Timing starts after the play call, when some of the 500 ms may be gone, hence the 450.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
  // A looping stream keeps it busy; shutdown still ends it promptly.
  ExStreamHandle music{nullptr};
  ASSERT_EQ(ExPlayStream(&music, path.c_str(), 0, 22050, 0, 1, 0), 1);
  // Longer than one 250 ms pass, so the worker has refilled at least once while playing.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(music.load(), nullptr);
  ExStopAllStreams();
  auto before = std::chrono::steady_clock::now();
  ExShutdownStreams();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(kStreamThreadWaitMs));
  host::clock::SetVirtual(true);
}

TEST_F(StreamsTest, ASoundThreadOfItsOwnHearsTheStreamWithoutASeam) {
  // As under the sdl backend: the real clock, and a sound thread asking for
  // sound at its own pace, a little behind the clock.
  host::clock::SetVirtual(false);
  ExInitialiseStreams();
  // The largest sample, 29998, fits a signed 16-bit value. Played at 22050 Hz into 44100 Hz
  // output, each step of 2 becomes two steps of 1, so a lost or repeated frame shows as any other
  // step.
  std::vector<std::uint8_t> saw(30000);  // 15000 samples 0, 2, 4 .. 29998
  for (std::size_t i = 0; i < 15000; ++i) {
    auto v = static_cast<std::uint16_t>(2 * i);
    // Low byte first, as 16-bit PCM wave data is stored.
    saw[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
    saw[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
  }
  std::string path = WriteWave("saw.wav", saw);
  std::atomic<bool> stop{false};
  std::vector<std::int16_t> heard;
  std::thread sound([&] {
    auto start = std::chrono::steady_clock::now();
    std::int64_t done = 0;
    std::vector<std::int16_t> chunk;
    while (!stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(23));
      auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - start).count();
      // Frames due by now less those already mixed; a 23 ms sleep gives about 1014. Working from
      // the total elapsed time keeps rounding and late wake-ups from adding up.
      std::int64_t due = elapsed * 44100 / 1000000 - done;
      if (due <= 0) continue;
      chunk.resize(static_cast<std::size_t>(due) * 2);
      dsound::MixInto(chunk.data(), static_cast<int>(due), 2, 44100);
      // One of the two interleaved channels is enough, since the source is mono.
      for (std::int64_t i = 0; i < due; ++i) heard.push_back(chunk[static_cast<std::size_t>(2 * i)]);
      done += due;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ExStreamHandle music{nullptr};
  ASSERT_EQ(ExPlayStream(&music, path.c_str(), 0, 22050, 0, 1, 0), 1);
  // Longer than the 1.2-second buffer, so the sound heard must cross refilled data and the
  // buffer's own wrap, not just the first fill.
  std::this_thread::sleep_for(std::chrono::milliseconds(1600));
  stop = true;
  // heard has no lock of its own; it is read only after the thread that fills it has been joined.
  sound.join();
  ExStopAllStreams();
  ExShutdownStreams();
  host::clock::SetVirtual(true);
  // At 44100 Hz the saw climbs by 1 a frame; where it loops it goes
  // 29998, 14999 (half way), 0.
  std::size_t first = 0;
  while (first < heard.size() && heard[first] == 0) ++first;
  // Asks for at least a second of output after the silence at the start, so a stream that never
  // sounded cannot pass for a seamless one.
  ASSERT_LT(first + 44100, heard.size());
  int seams = 0, loops = 0;
  for (std::size_t i = first; i + 1 < heard.size(); ++i) {
    int a = heard[i], b = heard[i + 1];
    if (b == a + 1) continue;
    // The frame between the last sample and the first is their midpoint, (29998 + 0) / 2 = 14999,
    // so each loop of the file adds two to the count.
    if ((a == 29998 && b == 14999) || (a == 14999 && b == 0)) {
      ++loops;
      continue;
    }
    // Repeated values land here too, so a gap of silence counts as many seams.
    ++seams;
  }
  EXPECT_EQ(seams, 0);
  EXPECT_GE(loops, 2);
}

TEST_F(StreamsTest, AForkedCopyWithoutTheWorkerStillShutsDown) {
  // A fatal error inside a death test's child runs the shutdown there; the
  // child has no worker thread, and gives up on it after the wait. The copy
  // is made once the worker waits, holding no lock the copy would inherit.
  ExInitialiseStreams();
  // A worker that never reaches its wait ends this loop after 10 seconds and fails the check
  // below, so no copy is made too early.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (host::clock::testing::WaitingParticipants() == 0 &&
         std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(host::clock::testing::WaitingParticipants(), 1);
  // The exit code 3 is reached only if shutdown returns in the child; a crash or a hang would not
  // produce it.
  EXPECT_EXIT(
      {
        ExShutdownStreams();
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  // The parent still has its own worker, untouched by what the child did, and shuts it down here.
  ExShutdownStreams();
}

}  // namespace
