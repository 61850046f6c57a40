// The start's matches: the "-KVNX" switch, the result line, the match the
// switch plays and the friendly, each handed from the front end's renderer
// to the session. In this process the match ends with its load (the
// renderer's buffer clear sets the end code); the whole matches run in the
// real program once the match loop draws frames.
#include "frontend/start_match.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "database/match_teams.h"
#include "database/team_names.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/testkit/testkit.h"
#include "match/database_match_test_support.h"
#include "match/match_state.h"
#include "platform/display.h"
#include "platform/display_stand_in_test_support.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "scene/mad_archives.h"
#include "scene/match_assets.h"
#include "session/match_resources.h"
#include "session/match_session.h"

namespace {

struct SwitchCase {
  const char* line;
  bool kvnx;
};

TEST(StartMatch, TheSwitchIsTheFirstWordsPrefixInItsOwnCase) {
  const SwitchCase cases[] = {
      {"-KVNX", true},      {"-KVNXMORE -software", true}, {"  -KVNX", true},
      {"-kvnx", false},     {"-NOAVI -KVNX", false},       {"-KVN", false},
      {"", false},
  };
  for (const SwitchCase& c : cases) {
    ExWindow.command_line = c.line;
    EXPECT_EQ(IsKvnxStart(), c.kvnx) << c.line;
  }
  ExWindow.command_line = "";
}

TEST(StartMatch, TheResultLineAddsTheShootOutOnlyAfterOne) {
  const std::string home = TeamNames.TeamLongNames[0], away = TeamNames.TeamLongNames[1];
  Match.TeamScore[0] = 2;
  Match.TeamScore[1] = 11;
  EXPECT_EQ(MatchResultLine(), home + " 2-11 " + away);
  Match.TeamScore[1] = 2;
  Match.ShootOutScore[0] = 4;
  Match.ShootOutScore[1] = 5;
  EXPECT_EQ(MatchResultLine(), home + " 2-2 " + away + " (4-5 on penalties)");
  Match = MatchGlobalsBlock{};
}

std::int32_t EndAtTheLoadsEnd(std::int32_t device) {
  swSelect(device);
  Renderer.hwfpBufferClear = [] { MatchSession.CurrentMatchEndCode = MATCH_END_LEAVE; };
  return 1;
}

// The start-up as GameMain leaves it before its matches: the display's
// window, the front end's renderer open, the database and the archives.
class StartMatchTest : public ::testing::Test {
 protected:
  StartMatchTest()
      : match_(testkit::GameDir()), saved_row_(RendererDriverTable[kSoftwareDriverRow]) {
    host::ActiveBackend();
    host::clock::SetVirtual(true);
    host::clock::Reset();
    OpenMadArchives();
    EXPECT_TRUE(ResetDisplayStandIn());
    ListDisplayDevices();
    ExWindow.ExModeChangeActive = 0;
    RendererDriverTable[kSoftwareDriverRow].Select = EndAtTheLoadsEnd;
    RendererDescriptor* descriptors = nullptr;
    std::int32_t count = 0;
    EXPECT_TRUE(EnumerateRenderers(&descriptors, &count));
    EXPECT_TRUE(SelectRenderer(&descriptors[0]));
    EXPECT_TRUE(Renderer.hwfpInitialise());
    EXPECT_TRUE(Renderer.hwfpOpen(640, 480, 16));
  }
  ~StartMatchTest() override {
    ExReleaseSurfaces();
    ExReleaseObjects();
    ExFreeDisplayDevices();
    RendererDriverTable[kSoftwareDriverRow] = saved_row_;
    Renderer = kUnboundRendererSlots;
    RendererSelection.ActiveRendererDescriptor = nullptr;
    FreeMatchResources();
    CloseMadArchives();
    MatchSetup = MatchSetupBlock{};
  }
  DatabaseMatch match_;
  // The matches here rewrite no camera file of the build's folder.
  testkit::LinkedGameFolder folder_;
  RendererDriver saved_row_;
};

TEST_F(StartMatchTest, TheSwitchsMatchIsTheFirstTwoTeamsAloneAndPrintsItsResult) {
  ::testing::internal::CaptureStdout();
  PlayKvnxMatch();
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, MatchResultLine() + "\n");
  EXPECT_EQ(out.find(TeamNames.TeamLongNames[0]), 0u);
  const MatchSettings& s = CurrentFrontEndSettings();
  EXPECT_EQ(s.MatchFlags, 0) << "no extra time and no end-of-match menu: it ends by itself";
  EXPECT_EQ(s.HomeSide, 0);
  EXPECT_EQ(s.AwaySide, 0);
  EXPECT_EQ(s.MatchLength, 3);
  EXPECT_EQ(s.HomeTeamName, 0u);
  EXPECT_EQ(s.AwayTeamName, 1u);
  EXPECT_EQ(MatchSetup.MatchRendererFailed, 0);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
  EXPECT_NE(MatchAssets.ball, nullptr) << "played on the software renderer, without a set-up pass";
}

TEST_F(StartMatchTest, TheFriendlyHasTheDefaultOptionsAndAHumanHomeSide) {
  PlayStartUpFriendly();
  const MatchSettings& s = CurrentFrontEndSettings();
  EXPECT_EQ(s.MatchFlags, 0x1205);
  EXPECT_EQ(s.MatchLength, 3);
  EXPECT_EQ(s.HomeSide, 1);
  EXPECT_EQ(s.AwaySide, 0);
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, MATCH_END_LEAVE);
}

TEST_F(StartMatchTest, AWindowClosedBeforeTheFriendlyPlaysNone) {
  MatchSession.CurrentMatchEndCode = 0;
  ExWindow.ExWindowRequests |= WINDOW_REQUEST_QUIT;
  PlayStartUpFriendly();
  EXPECT_EQ(MatchSession.CurrentMatchEndCode, 0);
  EXPECT_EQ(MatchAssets.ball, nullptr);
  ExWindow.ExWindowRequests = 0;
}

// The whole "-KVNX" match in the real program, headless, twice: the same
// result line and the same frames. Under the sanitizers a match takes a
// minute and a half, so it is played once there.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kWholeMatchRuns = 1;
#else
constexpr int kWholeMatchRuns = 2;
#endif
std::string HashOfFile(const std::string& path) {
  std::string bytes;
  if (!testkit::ReadFile(path, bytes)) return "";
  return std::to_string(std::hash<std::string>{}(bytes));
}

TEST(StartMatchProgram, TheSwitchPlaysAWholeMatchHeadlessAndEndsWithItsResult) {
  std::string lines[2], frames[2];
  // The match rewrites the installed camera file: without input, as it was.
  const std::string camera_file = testkit::GameDir() + "/camera.dat";
  std::string installed_camera;
  ASSERT_TRUE(testkit::ReadFile(camera_file, installed_camera));
  for (int run_number = 0; run_number < kWholeMatchRuns; ++run_number) {
    testkit::TempDir dir;
    testkit::MakeFolders(dir / "frames");
    testkit::RunResult run = testkit::Run({testkit::GameDir() + "/velto3", "-KVNX"},
                                          {{"VELTO3_BACKEND", "headless"},
                                           {"VELTO3_FRAMES", dir / "frames"},
                                           {"VELTO3_FRAME_EVERY", "250"},
                                           {"XDG_RUNTIME_DIR", dir.path()}},
                                          "", 600);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::string home = TeamNames.TeamLongNames[0], away = TeamNames.TeamLongNames[1];
    const std::size_t at = run.output.find(home + " ");
    ASSERT_NE(at, std::string::npos) << run.output;
    lines[run_number] = run.output.substr(at, run.output.find('\n', at) - at);
    EXPECT_NE(lines[run_number].find(" " + away), std::string::npos) << lines[run_number];
    frames[run_number] = HashOfFile(dir / "frames/frame-000500.tga");
    EXPECT_FALSE(frames[run_number].empty()) << "every 250th frame is kept";
    std::string camera;
    ASSERT_TRUE(testkit::ReadFile(camera_file, camera));
    EXPECT_EQ(camera, installed_camera);
  }
  if (kWholeMatchRuns < 2) return;
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_EQ(frames[0], frames[1]);
}

}  // namespace
