// A program start inside a test: its own title registry (so parallel tests
// never see each other's windows), the movie player from the laid-out
// program folder, and a copy of that folder as the program and current folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/backend/backend.h"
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

  std::string DebugLog() const {
    std::string text;
    testkit::ReadFile(program_ / "debug.txt", text);
    return text;
  }

  testkit::TempDir runtime_;
  testkit::TempDir program_;
  testkit::ScopedCurrentDir cwd_{program_.path()};
};
