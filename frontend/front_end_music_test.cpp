// The whole sound chain: the program opens sound, streams the front-end
// music, and the headless backend writes what was mixed to a WAV file.
#include <gtest/gtest.h>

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
  testkit::RunResult run = testkit::Run({testkit::GameDir() + "/velto3"},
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
  // Every other output frame is a frame of the 22050 Hz music, unchanged.
  ASSERT_GE(music.size(), 44u + frames * 2);
  std::uint32_t checked = 0, equal = 0;
  for (std::uint32_t k = 0; 2 * k < frames - 2; ++k, ++checked)
    for (int c = 0; c < 2; ++c)
      if (Sample(mixed, 44 + (2 * k) * 4 + 2 * c) == Sample(music, 44 + k * 4 + 2 * c)) ++equal;
  EXPECT_EQ(equal, checked * 2);
}

}  // namespace
