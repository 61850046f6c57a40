// The backends' own reading of the settings (the program's start checks them
// too; platform/settings_test.cpp runs the program with a table of values).
#include "host/backend/settings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/backend/backend.h"
#include "host/backend/clock.h"

namespace host {
namespace {

// Polls and waits as the game's pump does until the close request comes;
// false when it has not come after `waits` waits.
bool WaitForClose(const Backend& backend, int waits) {
  for (int i = 0; i < waits; ++i) {
    Event e;
    while (backend.poll_event(e))
      if (e.kind == EventKind::Close) return true;
    backend.wait_event();
  }
  return false;
}

// The close request is due on the clock's 64-bit time: past 2^31 and past
// 2^32 milliseconds it still comes, and exactly at its time.
TEST(HeadlessSettings, TheCloseRequestComesAtItsTimeHoweverLate) {
  const std::uint64_t times[] = {1000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x100000064,
                                 0x10000000000};
  for (std::uint64_t quit : times) {
    clock::Reset();
    setenv("VELTO3_QUIT_AFTER", std::to_string(quit).c_str(), 1);
    const Backend& backend = HeadlessBackend();
    ASSERT_TRUE(backend.start());
    EXPECT_TRUE(WaitForClose(backend, 2000)) << quit;
    EXPECT_EQ(clock::Elapsed(), quit);
    backend.stop();
  }
  unsetenv("VELTO3_QUIT_AFTER");
  clock::Reset();
}

class SdlSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Quit();
  }
  void TearDown() override { unsetenv("VELTO3_QUIT_AFTER"); }
};

TEST_F(SdlSettings, ABadValueStopsTheStartWithStatusTwo) {
  setenv("VELTO3_QUIT_AFTER", "2000abc", 1);
  EXPECT_EXIT(UseBackend(SdlBackend()), ::testing::ExitedWithCode(2),
              "VELTO3_QUIT_AFTER='2000abc' is not a whole number");
}

TEST_F(SdlSettings, TheCloseRequestComesAtItsTime) {
  setenv("VELTO3_QUIT_AFTER", "300", 1);
  UseBackend(SdlBackend());
  EXPECT_TRUE(WaitForClose(SdlBackend(), 100));
  EXPECT_GE(clock::Elapsed(), 300u);
}

}  // namespace
}  // namespace host
