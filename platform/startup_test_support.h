// A program start inside a test: its own title registry (so parallel tests
// never see each other's windows), the movie player from the laid-out
// program folder, and a copy of that folder as the program and current folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/exit_screens.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/fs/paths.h"
#include "host/testkit/testkit.h"
#include "host/win32/win32.h"

class StartupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    win32::testing::SetModuleFolder(testkit::GameDir());
    testkit::CopyGameFolder(program_.path());
    fs::SetProgramFolder(program_.path());
    host::ActiveBackend();
  }

  // The window's close box, seen at the first pump.
  static void CloseSoon() { host::headless::InjectEvent(host::Event{host::EventKind::Close}); }
  // The way a person leaves: a key that ends the start-up pictures' waits,
  // the window's close box once the front end runs, and YES on the exit
  // screen it opens. The exit screen's own end of the process is left out,
  // so that the program returns to the test.
  static void LeaveSoon() {
    ExitScreenHooks.ExitProgram = [] {};
    const std::uint32_t now = static_cast<std::uint32_t>(host::clock::Elapsed());
    constexpr std::int32_t kShift = 0x2A;
    const host::Event events[] = {
        {host::EventKind::KeyDown, now + 200, kShift},
        {host::EventKind::KeyUp, now + 240, kShift},
        {host::EventKind::KeyDown, now + 400, kShift},
        {host::EventKind::KeyUp, now + 440, kShift},
        {host::EventKind::Close, now + 1000},
        {host::EventKind::MouseMove, now + 1300, kYesX, kYesY},
        {host::EventKind::MouseButtonDown, now + 1340, 0},
        {host::EventKind::MouseButtonUp, now + 1400, 0},
    };
    for (const host::Event& event : events) host::headless::InjectEventAt(event);
  }
  void TearDown() override { ExitScreenHooks = {}; }
  // A point on the exit screen's YES button.
  static constexpr std::int32_t kYesX = 230, kYesY = 270;

  std::string DebugLog() const {
    std::string text;
    testkit::ReadFile(program_ / "debug.txt", text);
    return text;
  }

  testkit::TempDir runtime_;
  testkit::TempDir program_;
  testkit::ScopedCurrentDir cwd_{program_.path()};
};
