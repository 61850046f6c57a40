/*
 * Runs the sound log on the virtual clock against a temporary file, where the expected times are
 * exact, and then with two paths that leave no log open.
 */
#include "host/backend/audio_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/backend/clock.h"

namespace host::audio_log {
namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each line begins with the clock's milliseconds; the last says when the
// run ended.
TEST(AudioLog, EachLineHasTheClockAndTheLogEndsWithTheRunsEnd) {
  clock::SetVirtual(true);
  clock::Reset();
  const auto path = std::filesystem::temp_directory_path() /
                    ("velto3-audio-log-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  Open(path.string());
  ASSERT_TRUE(Active());
  Line("sample slot=%d", 3);
  clock::Sleep(250);
  Line("stream file=%s offset=%d", "a\\b.mad", 44);
  clock::Sleep(5);
  Close();
  EXPECT_FALSE(Active());
  // Close has cleared the file pointer, so this line is dropped and the comparison below still
  // ends at "255 end".
  Line("after the end");
  // Reset starts the clock at 0; the sleeps move it to 250 and then 255, the time Close writes.
  EXPECT_EQ(Read(path), "0 sample slot=3\n250 stream file=a\\b.mad offset=44\n255 end\n");
  std::filesystem::remove(path);
}

TEST(AudioLog, ALogThatCannotBeMadeIsNone) {
  Open("/nonexistent-folder-of-velto3/log.txt");
  EXPECT_FALSE(Active());
  Line("nothing");
  Close();
  Open("");
  EXPECT_FALSE(Active());
}

}  // namespace
}  // namespace host::audio_log
