#include "host/backend/wav_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace host {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::uint32_t Le32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}
std::int16_t SampleAt(const std::string& s, std::uint64_t frame, int channel) {
  std::int16_t v = 0;
  std::memcpy(&v, s.data() + 44 + 4 * frame + 2 * static_cast<std::uint64_t>(channel), 2);
  return v;
}

// One opening of the sound output as the headless backend feeds it: the
// clock moves in steps, and each step mixes rate x ms / 1000 frames with
// the remainder carried.
struct Opening {
  int rate, channels;
  std::uint64_t from_ms, to_ms;
  double hz, level;
  // Frame k of the opening, channel c: a sine, the right channel of a
  // stereo one turned over.
  std::int16_t Sample(std::uint64_t k, int c) const {
    const double v = level * std::sin(2 * kPi * hz * static_cast<double>(k) / rate);
    return static_cast<std::int16_t>(std::lround(c == 1 && channels == 2 ? -v : v));
  }
};

// Plays the openings on a clock stepped 20 ms at a time (a frame's present)
// and records them; the recording ends at `end_ms`.
std::string Record(const std::string& path, const std::vector<Opening>& openings,
                   std::uint64_t end_ms) {
  ClockRecording recording;
  EXPECT_TRUE(recording.Start(path, 0));
  std::uint64_t now = 0;
  auto step_to = [&](std::uint64_t to, const Opening* o, std::uint64_t& carry, std::uint64_t& mixed) {
    while (now < to) {
      const std::uint64_t next = std::min<std::uint64_t>(now + 20, to);
      if (o) {
        carry += (next - now) * static_cast<std::uint64_t>(o->rate);
        std::vector<std::int16_t> frames;
        for (std::uint64_t n = carry / 1000; n > 0; --n, ++mixed)
          for (int c = 0; c < o->channels; ++c) frames.push_back(o->Sample(mixed, c));
        carry %= 1000;
        recording.AddSource(frames.data(), frames.size() / static_cast<std::size_t>(o->channels));
      }
      now = next;
      recording.AdvanceTo(now);
    }
  };
  for (const Opening& o : openings) {
    std::uint64_t carry = 0, mixed = 0;
    step_to(o.from_ms, nullptr, carry, mixed);
    recording.OpenSource(o.rate, o.channels, now);
    step_to(o.to_ms, &o, carry, mixed);
    recording.CloseSource(now);
  }
  std::uint64_t carry = 0, mixed = 0;
  step_to(end_ms, nullptr, carry, mixed);
  recording.Finish(now);
  EXPECT_EQ(recording.Frames(), end_ms * 44100 / 1000);
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ClockRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("velto3-recording-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

// A run that opens the sound twice, in two formats, with silence around,
// gives one 44100 Hz stereo file as long as the clock ran: each opening's
// sound at its time, converted, and nothing where no sound was open.
TEST_F(ClockRecordingTest, OneRecordingFollowsTheClockThroughEveryOpening) {
  const std::string path = (dir_ / "run.wav").string();
  const std::vector<Opening> openings = {
      {22050, 2, 100, 600, 441.0, 10000.0},  // the match's output
      {44100, 1, 810, 1200, 882.0, 8000.0},  // the attract match's
      {11025, 1, 1200, 1250, 300.0, 5000.0},  // opened again at once
  };
  const std::string wav = Record(path, openings, 1300);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(Le32(wav, 24), 44100u);
  EXPECT_EQ(wav[22], 2);
  const std::uint64_t frames = Le32(wav, 40) / 4;
  ASSERT_EQ(frames, 1300u * 441 / 10) << "a frame for every 1/44100 s of the clock";
  ASSERT_EQ(wav.size(), 44 + 4 * frames);

  auto silent = [&](std::uint64_t from, std::uint64_t to) {
    for (std::uint64_t g = from; g < to; ++g)
      if (SampleAt(wav, g, 0) != 0 || SampleAt(wav, g, 1) != 0) return g;
    return to + 1;
  };
  EXPECT_EQ(silent(0, 4410), 4411u) << "before the first opening";
  EXPECT_EQ(silent(26460 + 1, 35721), 35722u) << "between the openings";
  EXPECT_EQ(silent(55125 + 1, frames), frames + 1) << "after the last";

  // Each opening's frames, a source frame for every 44100 / rate of the
  // recording's, two source frames late.
  for (const Opening& o : openings) {
    SCOPED_TRACE(testing::Message() << o.rate << " Hz, " << o.channels << " channels");
    const std::uint64_t start = o.from_ms * 441 / 10, end = o.to_ms * 441 / 10;
    int off = 0;
    for (std::uint64_t g = start + 8 * 44100 / static_cast<std::uint64_t>(o.rate); g < end; ++g) {
      const double at = static_cast<double>(g - start) * o.rate / 44100.0 - 2.0;
      for (int c = 0; c < 2; ++c) {
        double want = o.level * std::sin(2 * kPi * o.hz * at / o.rate);
        if (c == 1 && o.channels == 2) want = -want;
        if (std::abs(SampleAt(wav, g, c) - want) > 0.005 * o.level + 1.0) ++off;
      }
    }
    EXPECT_EQ(off, 0);
  }
}

}  // namespace
}  // namespace host
