// The whole sound chain: the program opens sound, streams the front-end
// music, and the headless backend writes what was mixed to a WAV file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace {

std::uint32_t Le32(const std::string& s, std::size_t at) {
  return static_cast<std::uint8_t>(s[at]) | (static_cast<std::uint8_t>(s[at + 1]) << 8) |
         (static_cast<std::uint8_t>(s[at + 2]) << 16) |
         (static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[at + 3])) << 24);
}
std::int16_t Sample(const std::string& s, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(s[at]) |
                                   (static_cast<std::uint8_t>(s[at + 1]) << 8));
}

TEST(FrontEndMusicChainTest, HeadlessRunWritesTheStreamedMusic) {
  testkit::TempDir dir;
  std::string out = dir / "mixed.wav";
  // The start-up's pictures are passed over: the music starts with the
  // front end, and plays until the window closes at 4.5 s.
  const std::string script =
      game_run::Script({game_run::SkipStartUpPictures(), game_run::LeaveThroughExitScreen(4500)});
  testkit::LinkGameFolder(dir / "game");
  testkit::RunResult run = testkit::Run({dir / "game/velto3"},
                                        {{"VELTO3_BACKEND", "headless"},
                                         {"VELTO3_INPUT", game_run::ScriptFile(dir, script)},
                                         {"VELTO3_AUDIO_OUT", out}});
  ASSERT_EQ(run.exit_code, 0) << run.output;
  std::string mixed, music;
  ASSERT_TRUE(testkit::ReadFile(out, mixed));
  ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/data/dunmor08.wav", music));
  ASSERT_GE(mixed.size(), 44u);
  EXPECT_EQ(mixed.substr(0, 4), "RIFF");
  EXPECT_EQ(Le32(mixed, 24), 44100u);  // the output format the game asked for
  EXPECT_EQ(mixed[22], 2);
  std::uint32_t frames = Le32(mixed, 40) / 4;
  // The music stops with the front end; the silence after it is no music.
  while (frames > 0 && Sample(mixed, 44 + (frames - 1) * 4) == 0 &&
         Sample(mixed, 44 + (frames - 1) * 4 + 2) == 0)
    --frames;
  EXPECT_GE(frames, 44100u * 4 - 4410);  // about 4 seconds, far beyond one buffer
  // Each output frame is a frame of the 44100 Hz music at the music level's
  // attenuation (80: -4.20 dB), from the first sound the music makes on;
  // before the exit screen's fade begins.
  const double gain = std::pow(10.0, -420.0 / 2000.0);
  std::uint32_t first_out = 0, first_in = 0;
  while (first_out < frames && Sample(mixed, 44 + first_out * 4) == 0) ++first_out;
  while (44u + first_in * 4 < music.size() && Sample(music, 44 + first_in * 4) == 0) ++first_in;
  const std::uint32_t compared = 44100u * 3;
  ASSERT_GE(frames, first_out + compared);
  ASSERT_GE(music.size(), 44u + (first_in + compared) * 4);
  std::uint32_t close = 0;
  for (std::uint32_t k = 0; k < compared; ++k)
    for (int c = 0; c < 2; ++c) {
      const double want = Sample(music, 44 + (first_in + k) * 4 + 2 * c) * gain;
      const double got = Sample(mixed, 44 + (first_out + k) * 4 + 2 * c);
      if (std::abs(got - want) <= 2.0) ++close;
    }
  EXPECT_EQ(close, compared * 2);
}

}  // namespace
