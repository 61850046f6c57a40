/*
 * Counts the bar steps that whole-file loads cause before, during and after a marked loading,
 * through renderer slots replaced by counting stubs.
 */
#include "session/match_loading.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"

namespace {

using testkit::ScopedCurrentDir;
using testkit::TempDir;
using testkit::WriteFile;

std::int32_t bar_steps = 0;

TEST(MatchLoading, WhileAMatchLoadsEveryFileRequestedStepsTheLoadingBar) {
  ExDataFiles = ExDataFilesBlock{};
  TempDir dir;
  ASSERT_TRUE(WriteFile(dir / "a.bin", "a"));
  ScopedCurrentDir here(dir.path());
  Renderer.hwfpLoadingBarStart = [](std::int32_t) {};
  Renderer.hwfpLoadingBarStep = [](std::int32_t position) {
    ++bar_steps;
    // The exit test below runs its load in a child process, whose counter the parent never sees;
    // this text on stderr is what its pattern matches.
    std::fprintf(stderr, "bar at %d\n", position);
  };
  StartLoadingBar(10);
  std::free(LoadWholeFile("a.bin", DISK_ALWAYS));
  EXPECT_EQ(bar_steps, 0);
  BeginMatchLoading();
  EXPECT_EQ(MatchLoadingState.MatchLoading, 1);
  std::free(LoadWholeFile("a.bin", DISK_ALWAYS));
  EXPECT_EQ(bar_steps, 1);
  // A file that then fails to open has counted too.
  EXPECT_EXIT(LoadWholeFile("missing.bin", DISK_ALWAYS), ::testing::ExitedWithCode(1),
              "bar at 2");
  EndMatchLoading();
  EXPECT_EQ(MatchLoadingState.MatchLoading, 0);
  std::free(LoadWholeFile("a.bin", DISK_ALWAYS));
  // Still 1: the step to 2 was counted in the child process alone.
  EXPECT_EQ(bar_steps, 1);
}

}  // namespace
