// Message boxes without a person (headless) and the drive kinds the CD
// search asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/backend/backend.h"
#include "host/fs/paths.h"
#include "host/testkit/testkit.h"
#include "host/win32/win32.h"

namespace {

// The backend starts with this process's first box, so the script is set
// before it.
void StartHeadless(const std::string& script) {
  static testkit::TempDir dir;
  ASSERT_TRUE(testkit::WriteFile(dir / "input.txt", script));
  setenv("VELTO3_BACKEND", "headless", 1);
  setenv("VELTO3_INPUT", (dir / "input.txt").c_str(), 1);
}

int Box(win32::UINT type) { return win32::MessageBoxA(nullptr, "text", "caption", type); }

// A Retry/Cancel box that nobody answers is cancelled, so a search that
// asks again and again cannot go round for ever; the others take their
// default button.
TEST(HeadlessMessageBox, UnansweredBoxesTakeTheirDefaultAndRetryCancelCancels) {
  StartHeadless("");
  EXPECT_EQ(Box(win32::MB_RETRYCANCEL | win32::MB_ICONHAND), win32::IDCANCEL);
  EXPECT_EQ(Box(win32::MB_OK), win32::IDOK);
  EXPECT_EQ(Box(win32::MB_YESNO), win32::IDYES);
  EXPECT_EQ(Box(win32::MB_YESNO | win32::MB_DEFBUTTON2), win32::IDNO);
  EXPECT_EQ(Box(win32::MB_OKCANCEL | win32::MB_DEFBUTTON2), win32::IDCANCEL);
}

TEST(HeadlessMessageBox, AScriptedRetryIsTakenThenTheDefaultAgain) {
  StartHeadless("0 answer retry\n0 answer retry\n");
  EXPECT_EQ(Box(win32::MB_RETRYCANCEL), win32::IDRETRY);
  EXPECT_EQ(Box(win32::MB_RETRYCANCEL), win32::IDRETRY);
  EXPECT_EQ(Box(win32::MB_RETRYCANCEL), win32::IDCANCEL);
}

TEST(DriveType, TheDriveTableGivesEachRootItsKind) {
  fs::ResetDrives();
  fs::SetDrive('E', fs::DriveKind::Fixed, "/tmp");
  struct Case {
    const char* root;
    win32::UINT kind;
  };
  const Case cases[] = {
      {"D:/", win32::DRIVE_CDROM}, {"d:\\", win32::DRIVE_CDROM}, {"E:/", win32::DRIVE_FIXED},
      {"C:/", win32::DRIVE_NO_ROOT_DIR}, {"D:", win32::DRIVE_NO_ROOT_DIR},
      {"D:/data", win32::DRIVE_NO_ROOT_DIR}, {"", win32::DRIVE_NO_ROOT_DIR},
  };
  for (const Case& c : cases) EXPECT_EQ(win32::GetDriveTypeA(c.root), c.kind) << c.root;
  EXPECT_EQ(win32::GetDriveTypeA(nullptr), win32::DRIVE_NO_ROOT_DIR);
  fs::ResetDrives();
}

}  // namespace
