/*
 * Runs WinMain from start to end and judges it by what it leaves behind: the result, the startup
 * trace, the debug log and the global state. Runs that should reach GameMain call LeaveSoon
 * beforehand and happen inside the test process, with the trace begun before WinMain and ended
 * after it. Runs that should fail end their process, so they go through EXPECT_EXIT in a child
 * process, and the parent then looks at the debug log on disk.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "host/com/com.h"
#include "platform/display.h"
#include "platform/startup_test_support.h"
#include "platform/startup_trace.h"
#include "platform/window.h"
#include "program/winmain.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"

namespace {

using Steps = std::vector<std::string>;

class WinMainTest : public StartupFixture {};

// Builds the whole text of the log, not a part of it, because the tests compare it for equality.
std::string FatalReport(const std::string& type, const std::string& code) {
  return "\nSYSTEM ERROR:\n_____________\n\nType   : " + type + "\nCode   : " + code + "\n";
}

TEST_F(WinMainTest, StartsAndShutsDownInTheirOrder) {
  LeaveSoon();
  startup_trace::Begin();
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
  Steps trace = startup_trace::End();

  Steps expected = {"FindWindowA", "RegisterClassA", "ExDetectCpu", "ExInitialiseStreams",
                    "ExMakeCodeWritable", "ExCreateStartWindow", "CoInitialize",
                    "ExGetMovieInterface", "ExEnumerateDisplayDevices", "ExEnumerateSoundDevices",
                    "ExClearControllers", "GamePreInitialise", "ExDestroyStartWindow",
                    "ExSetStartVideoMode", "ExInitialiseInput", "ExEnumerateJoysticks",
                    "ExSetStartVideoMode", "GameMain", "ExReleaseMovieInterface", "ExFlushKeys"};
  // The streams and the sound device are closed only when sound was open.
  if (std::find(trace.begin(), trace.end(), "ExShutdownSound") != trace.end()) {
    // Whether sound opens can differ between runs, so these two steps are expected only if the
    // trace shows the second. They belong between ExFlushKeys and ExShutdownStreams, which is why
    // the list is built in two parts.
    expected.push_back("ExStopAllStreams");
    expected.push_back("ExShutdownSound");
  }
  const Steps rest = {"ExShutdownStreams", "ExFreeSoundDevices", "DPlayRelease",
                      "ExShutdownInput", "ExReleaseSurfaces", "ExReleaseObjects",
                      "ExFreeDisplayDevices", "CoUninitialize", "ExCloseDebugLog"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(trace, expected);
  EXPECT_FALSE(testkit::FileExists(program_ / "debug.txt"));
}

TEST_F(WinMainTest, RetriesTheStartModeWithASystemMemoryBackBuffer) {
  // The three attempts of the first set-up fail; the retry succeeds.
  ExWindow.ExSystemMemoryBackBuffer = 0;
  display_testing::FailModeChanges(3);
  LeaveSoon();
  startup_trace::Begin();
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
  Steps trace = startup_trace::End();
  // The failed set-up, its retry, and the return to the start mode after the joysticks each leave
  // one note.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "ExSetStartVideoMode"), 3);
  EXPECT_EQ(ExWindow.ExSystemMemoryBackBuffer, 1);
}

TEST_F(WinMainTest, NoVideoModeAtAllIsFatal) {
  // Far more failures than the attempts made, so the retry fails too. The flag needs no setting
  // here, since both branches of WinMain report the same text.
  display_testing::FailModeChanges(1000);
  EXPECT_EXIT(WinMain(nullptr, nullptr, "", 10), ::testing::ExitedWithCode(1), "Fatal Error");
  EXPECT_EQ(DebugLog(), FatalReport("WinMain: Direct draw failure", "Unable to set any video mode"));
}

TEST_F(WinMainTest, ComAlreadyInitialisedCountsAsAWindowsError) {
  // Set in the parent before EXPECT_EXIT, so that the child's CoInitialize meets it.
  com::testing::FailNextInitialise(com::S_FALSE);
  EXPECT_EXIT(WinMain(nullptr, nullptr, "", 10), ::testing::ExitedWithCode(1),
              "Windows Error Detected");
  EXPECT_FALSE(testkit::FileExists(program_ / "debug.txt"));
}

TEST_F(WinMainTest, EachBrokenMoviePlayerIsFatal) {
  struct Case {
    std::string folder;
    const char* code;
  };
  testkit::TempDir empty;
  // The library cut to its first page: its later loadable segments lie past
  // the end, which the system's loader would map and touch.
  testkit::TempDir cut;
  std::string library;
  ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/libfilmwell.so", library));
  // Without this, a library of one page or less would be copied whole and the cut case would test
  // nothing.
  ASSERT_GT(library.size(), 4096u);
  ASSERT_TRUE(testkit::WriteFile(cut / "libfilmwell.so", library.substr(0, 4096)));
  const Case cases[] = {
      {empty.path(), "Cannot load Filmweller.dll"},
      {cut.path(), "Cannot load Filmweller.dll"},
      {testkit::BuildDir() + "/testlibs/noentry", "Filmweller.dll is corrupted"},
      {testkit::BuildDir() + "/testlibs/nointerface", "Cannot retrieve Filmweller interface"},
  };
  for (const Case& c : cases) {
    win32::testing::SetModuleFolder(c.folder);
    EXPECT_EXIT(WinMain(nullptr, nullptr, "", 10), ::testing::ExitedWithCode(1), "Fatal Error")
        << c.code;
    // The whole log is compared, so a report left from the case before would fail this one.
    EXPECT_EQ(DebugLog(), FatalReport("System Error", c.code));
  }
}

TEST_F(WinMainTest, ASecondStartInTheSameSessionReturnsAtOnce) {
  // The class must exist before a window of it can be created; the window then carries the class
  // and title that WinMain looks for.
  ExRegisterWindowClass();
  win32::HWND first = win32::CreateWindowExA(0, kProductTitle, kProductTitle, 0, 0, 0, 10, 10,
                                             nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(first, nullptr);
  startup_trace::Begin();
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
  // A normal end gives 0 as well, so only the trace shows that WinMain stopped at the search.
  EXPECT_EQ(startup_trace::End(), Steps{"FindWindowA"});
}

}  // namespace

namespace {

TEST_F(WinMainTest, TheGameStartsWithTheSoftwareRendererSelected) {
  LeaveSoon();
  EXPECT_EQ(WinMain(nullptr, nullptr, "", 10), 0);
  // Read after WinMain has returned, so the selection must still stand after the shutdown.
  ASSERT_NE(RendererSelection.ActiveRendererDescriptor, nullptr);
  EXPECT_STREQ(RendererSelection.ActiveRendererDescriptor->name, "Software");
  EXPECT_EQ(RenderPath.SoftwareRendererActive, 1);
}

}  // namespace
