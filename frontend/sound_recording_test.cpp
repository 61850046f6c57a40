// A run's sound recording and sound log, from the real program: the front
// end, the attract match it falls into when left alone, and the front end
// again make one recording as long as the run, with the front end's music
// in it before the match and after it, and a log that says when each sound
// output opened and closed and when the run ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace {

std::uint32_t Le32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

struct LogLine {
  std::uint64_t ms = 0;
  std::string what;  // the rest of the line
};

std::vector<LogLine> ReadLog(const std::string& path) {
  std::string text;
  EXPECT_TRUE(testkit::ReadFile(path, text)) << path;
  std::vector<LogLine> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    LogLine l;
    const std::size_t space = line.find(' ');
    l.ms = std::stoull(line.substr(0, space));
    l.what = space == std::string::npos ? "" : line.substr(space + 1);
    lines.push_back(l);
  }
  return lines;
}

// The loudness of the recording's stretch from `from_ms` to `to_ms`.
double Rms(const std::string& wav, std::uint64_t from_ms, std::uint64_t to_ms) {
  double sum = 0;
  std::uint64_t n = 0;
  for (std::uint64_t g = from_ms * 441 / 10; g < to_ms * 441 / 10; ++g, n += 2) {
    for (int c = 0; c < 2; ++c) {
      std::int16_t v = 0;
      std::memcpy(&v, wav.data() + 44 + 4 * g + 2 * static_cast<std::uint64_t>(c), 2);
      sum += static_cast<double>(v) * v;
    }
  }
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// The attract match starts once the front end has been left alone for 80 s;
// a key ends it, and the front end comes back with its music.
constexpr std::uint32_t kAttractEnds = 100000, kLeave = 112000;

TEST(SoundRecording, FrontEndMatchAndFrontEndAgainMakeOneRecordingAsLongAsTheRun) {
  testkit::TempDir dir;
  testkit::LinkGameFolder(dir / "game");
  const std::string wav_path = dir / "run.wav", log_path = dir / "run.log";
  const std::string script = game_run::Script(
      {game_run::SkipStartUpPictures(),
       std::to_string(kAttractEnds) + " key SPACE down\n" + std::to_string(kAttractEnds + 60) +
           " key SPACE up\n",
       game_run::LeaveThroughExitScreen(kLeave)});
  const game_run::GameRun run =
      game_run::RunGame(dir, dir / "game", {}, script, 1000,
                        {{"VELTO3_AUDIO_OUT", wav_path}, {"VELTO3_AUDIO_LOG", log_path}}, 300);
  ASSERT_EQ(run.run.exit_code, 0) << run.run.output;

  const std::vector<LogLine> log = ReadLog(log_path);
  ASSERT_FALSE(log.empty());
  ASSERT_EQ(log.back().what, "end");
  const std::uint64_t end_ms = log.back().ms;
  EXPECT_GT(end_ms, kLeave);

  // The front end's sound output (a new one starts in its own default
  // format and is set to the front end's at once): open from the start to
  // the match, and again after it.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> front_end;  // opened, closed
  std::int64_t opened = -1;
  for (const LogLine& l : log) {
    if (l.what.rfind("output", 0) != 0) continue;
    if (l.what == "output closed" && opened >= 0)
      front_end.emplace_back(static_cast<std::uint64_t>(opened), l.ms);
    opened = l.what == "output rate=44100 channels=2" ? static_cast<std::int64_t>(l.ms) : -1;
  }
  ASSERT_EQ(front_end.size(), 2u) << "the front end's sound, before and after the match";
  const std::uint64_t match_start = front_end[0].second, back = front_end[1].first;
  ASSERT_GT(match_start, 80000u) << "the attract match";
  ASSERT_GT(back, kAttractEnds);

  std::string wav;
  ASSERT_TRUE(testkit::ReadFile(wav_path, wav));
  EXPECT_FALSE(testkit::FileExists(wav_path + ".tmp"));
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(Le32(wav, 24), 44100u);
  EXPECT_EQ(wav[22], 2);
  EXPECT_EQ(Le32(wav, 40), end_ms * 441 / 10 * 4) << "a frame for each 1/44100 s of the run";
  EXPECT_EQ(wav.size(), 44 + std::uint64_t{Le32(wav, 40)});
  // The music before the match is still there after the front end opened
  // its sound again, and plays again after it.
  EXPECT_GT(Rms(wav, match_start - 20000, match_start - 2000), 300.0);
  EXPECT_GT(Rms(wav, back + 2000, std::min<std::uint64_t>(back + 8000, kLeave)), 300.0);
}

}  // namespace
