// The test kit's own promises that the whole-game tests rely on: a program
// a test starts ends with the test, and the copy of the program folder
// hard-links the sample banks of gamedata\audio (the speech, a few hundred
// megabytes), so that a copy costs no room for them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "host/testkit/testkit.h"

namespace {

// 'R', 'S', 'Z' ... as the process table has it; 0 once the process is gone.
char ProcessState(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const std::size_t close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// A killed test run leaves no program of its own running: a program a test
// started ends when the test's process does, even if it never waits.
TEST(TestKit, AStartedProgramEndsWithTheTestThatStartedIt) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t test = ::fork();
  ASSERT_GE(test, 0);
  if (test == 0) {
    const int pid = testkit::Start({"/bin/sleep", "30"});
    const bool sent = ::write(ends[1], &pid, sizeof pid) == static_cast<ssize_t>(sizeof pid);
    ::_exit(sent ? 0 : 1);
  }
  ::close(ends[1]);
  int program = 0;
  ASSERT_EQ(::read(ends[0], &program, sizeof program), static_cast<ssize_t>(sizeof program));
  ::close(ends[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(test, &status, 0), test);
  ASSERT_GT(program, 0);
  char state = ProcessState(program);
  for (int i = 0; i < 500 && state != 0 && state != 'Z'; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state = ProcessState(program);
  }
  EXPECT_TRUE(state == 0 || state == 'Z') << "still running: " << state;
}

namespace fs = std::filesystem;

TEST(CopyGameFolder, LinksTheSampleBanksAndCopiesTheRest) {
  testkit::TempDir dir;
  const fs::path game = fs::path(dir.path()) / "game";
  const std::string files[] = {"install.txt", "GAMEDATA/AUDIO/fx.mad", "GAMEDATA/AUDIO/en/ph.mad",
                               "GAMEDATA/LANGUAGE/en/t.bin", "GAMEDATA/audiofx/not.mad"};
  for (const std::string& file : files) {
    fs::create_directories((game / file).parent_path());
    ASSERT_TRUE(testkit::WriteFile((game / file).string(), file));
  }
  ASSERT_EQ(setenv("VELTO3_GAME_DIR", game.c_str(), 1), 0);
  const fs::path copy = fs::path(dir.path()) / "copy";
  testkit::CopyGameFolder(copy.string());
  // A copy made again over the first replaces its files and links.
  testkit::CopyGameFolder(copy.string());
  unsetenv("VELTO3_GAME_DIR");
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::string text;
    ASSERT_TRUE(testkit::ReadFile((copy / file).string(), text));
    EXPECT_EQ(text, file);
    const bool bank = file.rfind("GAMEDATA/AUDIO/", 0) == 0;
    EXPECT_EQ(fs::equivalent(copy / file, game / file), bank);
    EXPECT_FALSE(fs::is_symlink(copy / file));
  }
}

}  // namespace
