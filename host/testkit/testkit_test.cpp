// The test kit's own promises that the whole-game tests rely on.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

}  // namespace
