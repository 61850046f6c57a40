// The run's end that nobody asks the game about: a signal or the bound of
// VELTO3_QUIT_AFTER becomes one EndSession event, and a file-size limit
// fails a write instead of the process.
#include "host/backend/session_end.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/event_hub.h"
#include "host/testkit/testkit.h"

namespace host {
namespace {

std::vector<Event>& Seen() {
  static std::vector<Event> seen;
  return seen;
}
void Record(const Event& e) { Seen().push_back(e); }

int EndsSeen() {
  int n = 0;
  for (const Event& e : Seen()) n += e.kind == EventKind::EndSession ? 1 : 0;
  return n;
}

class SessionEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    clock::Reset();
    testing::ResetSessionEnd();
    Seen().clear();
  }
  void TearDown() override {
    unsetenv("VELTO3_QUIT_AFTER");
    ResetEventHub();
    testing::ResetSessionEnd();
    clock::Reset();
  }
  // The headless backend started afresh with VELTO3_QUIT_AFTER at `quit`.
  void StartHeadless(const char* quit) {
    setenv("VELTO3_QUIT_AFTER", quit, 1);
    UseBackend(HeadlessBackend());
    HeadlessBackend().start();  // afresh, with this setting
    AddEventListener(Record);
  }
};

// The close request comes at its time and the end 5,000 ms later, once,
// before anything else that waits; 0 is a close request at once.
TEST_F(SessionEnd, TheQuitBoundEndsTheRunItsGraceAfterTheCloseRequest) {
  for (const char* quit : {"0", "300"}) {
    SetUp();
    StartHeadless(quit);
    const std::uint64_t close_at = std::strtoull(quit, nullptr, 10);
    EXPECT_EQ(EndDeadline(), close_at + kQuitGraceMs) << quit;
    clock::AdvanceTo(static_cast<std::uint32_t>(close_at + kQuitGraceMs - 1));
    PumpEvents();
    ASSERT_EQ(Seen().size(), 1u) << quit;
    EXPECT_EQ(Seen()[0].kind, EventKind::Close) << quit;
    EXPECT_EQ(EndsSeen(), 0) << quit;
    clock::AdvanceTo(static_cast<std::uint32_t>(close_at + kQuitGraceMs));
    PumpEvents();
    PumpEvents();
    EXPECT_EQ(EndsSeen(), 1) << quit;
    TearDown();
  }
}

// A game that waits for input after the window was closed for want of it
// is woken at the end, not left waiting for ever at one moment.
TEST_F(SessionEnd, AGameWaitingWithNoInputLeftIsWokenAtTheEnd) {
  StartHeadless("100");
  for (int wait = 0; wait < 10 && EndsSeen() == 0; ++wait) WaitForEvents();
  EXPECT_EQ(EndsSeen(), 1);
  EXPECT_EQ(clock::Elapsed(), 100 + kQuitGraceMs);
}

// Without the setting there is no end but a signal.
TEST_F(SessionEnd, WithoutTheSettingOnlyASignalEndsTheRun) {
  unsetenv("VELTO3_QUIT_AFTER");
  UseBackend(HeadlessBackend());
  HeadlessBackend().start();
  AddEventListener(Record);
  EXPECT_EQ(EndDeadline(), kNoEndDeadline);
  clock::AdvanceTo(0x7FFFFFF0u);
  PumpEvents();
  EXPECT_EQ(EndsSeen(), 0);
  testing::NoteEndSignal();
  PumpEvents();
  PumpEvents();
  EXPECT_EQ(EndsSeen(), 1);
}

// Ignored by the starter, taken all the same; noted, handed on once, and
// asked a second time ending the process as the signal would. Never returns.
[[noreturn]] void SignalTwice(int number) {
  std::signal(number, SIG_IGN);
  WatchEndSignals();
  std::raise(number);
  if (!EndDue() || !TakeEnd() || TakeEnd()) std::_Exit(3);
  std::raise(number);
  std::_Exit(4);
}

// Writes 4,096 bytes past a limit of 1,024; exits 0 when the write failed.
[[noreturn]] void WriteBeyondLimit(const std::string& path) {
  WatchEndSignals();
  const rlimit limit{1024, 1024};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(3);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::_Exit(3);
  std::vector<char> bytes(4096, 'x');
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  std::_Exit(written && closed ? 5 : 0);
}

// SIGINT and SIGTERM only note the end; a second one ends the process.
TEST(SessionEndSignals, ASignalIsNotedAndASecondOneEndsTheProcess) {
  for (int number : {SIGINT, SIGTERM})
    EXPECT_EXIT(SignalTwice(number), ::testing::KilledBySignal(number), "") << number;
}

// Past a file-size limit a write fails as on a full disk; the process goes on.
TEST(SessionEndSignals, AFileSizeLimitFailsTheWriteNotTheProcess) {
  testkit::TempDir dir;
  EXPECT_EXIT(WriteBeyondLimit(dir / "big.dat"), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace host
