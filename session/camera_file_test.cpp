// camera.dat: the user's views kept from one match to the next, read only
// when the whole file is there and written only over a file already there.
#include "session/camera_file.h"

#include <gtest/gtest.h>

#include "host/crt/crt.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "host/testkit/testkit.h"

namespace {

// Runs each test in an empty temporary folder, because the camera file is opened by its bare name
// in the working folder. The camera block is global and is reset before and after.
class CameraFileTest : public ::testing::Test {
 protected:
  CameraFileTest() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder_.path());
    MatchCamera = MatchCameraBlock{};
  }
  ~CameraFileTest() override {
    // Leaves the folder before folder_ is destroyed. The error_code form reports a failure without
    // throwing, as an exception leaving a destructor would end the program.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    MatchCamera = MatchCameraBlock{};
  }
  // The struct's memory is the file's layout, so these bytes can be written out or compared as
  // they are.
  static std::string Bytes(const CameraFileImage& image) {
    return {reinterpret_cast<const char*>(&image), sizeof image};
  }
  std::string FileBytes() const {
    std::string bytes;
    testkit::ReadFile(folder_ / kCameraFileName, bytes);
    return bytes;
  }
  // Some views as a player leaves them.
  static void TurnSomeViews() {
    MatchCamera.CurrentCameraMode = 3;
    MatchCamera.LiveViewSettings = {0, 100, 5000, -300};
    MatchCamera.CameraModeSettings[0] = {0, 1, 2, 3};
    MatchCamera.CameraModeSettings[9] = {0, -2048, 8192, 700};
    MatchCamera.CameraModeSettings[10] = {0, 55, 55, 55};  // an automatic shot's: not kept
  }
  // Compares the whole settings array, the automatic shots' entries included, so a failed read
  // that touched anything at all is noticed.
  static bool SameViews(const MatchCameraBlock& a, const MatchCameraBlock& b) {
    return a.CurrentCameraMode == b.CurrentCameraMode && a.PreviousCameraMode == b.PreviousCameraMode &&
           a.UserCameraMode == b.UserCameraMode &&
           std::memcmp(&a.LiveViewSettings, &b.LiveViewSettings, sizeof a.LiveViewSettings) == 0 &&
           std::memcmp(a.CameraModeSettings, b.CameraModeSettings, sizeof a.CameraModeSettings) == 0;
  }

  testkit::TempDir folder_;
  std::filesystem::path previous_;
};

TEST_F(CameraFileTest, TheViewsGoRoundTheFileInItsLayout) {
  // Writing needs a file already in place, so a default one is put there first.
  ASSERT_TRUE(testkit::WriteFile(folder_ / kCameraFileName, Bytes(CameraFileImage{})));
  TurnSomeViews();
  ASSERT_EQ(WriteCameraFile(), 0);
  const std::string bytes = FileBytes();
  ASSERT_EQ(bytes.size(), 92u);
  EXPECT_EQ(bytes[0], 3) << "the mode, little-endian";
  std::int16_t word;
  std::memcpy(&word, bytes.data() + 4 + 2, 2);
  EXPECT_EQ(word, 100) << "the live view's angle";
  // The ten views start at 12 and take 8 bytes each, so view 9's last word is at 12 + 72 + 6 = 90,
  // the final two bytes of the file.
  std::memcpy(&word, bytes.data() + 12 + 9 * 8 + 6, 2);
  EXPECT_EQ(word, 700) << "view 9's height offset";
  EXPECT_FALSE(testkit::FileExists(crt::replacing_temporary_name((folder_ / "camera.dat").c_str())));

  // Cleared so that the values checked next can only have come from the file.
  MatchCamera = MatchCameraBlock{};
  ASSERT_EQ(ReadCameraFile(), 0);
  EXPECT_EQ(MatchCamera.CurrentCameraMode, 3);
  EXPECT_EQ(MatchCamera.PreviousCameraMode, 3);
  EXPECT_EQ(MatchCamera.UserCameraMode, 3);
  EXPECT_EQ(MatchCamera.LiveViewSettings.DistanceScale, 5000);
  EXPECT_EQ(MatchCamera.LiveViewSettings.HeightOffset, -300);
  EXPECT_EQ(MatchCamera.CameraModeSettings[0].HeightOffset, 3);
  EXPECT_EQ(MatchCamera.CameraModeSettings[9].Angle, -2048);
  EXPECT_EQ(MatchCamera.CameraModeSettings[10].Angle, 0) << "only the user's ten views";
}

TEST_F(CameraFileTest, AMissingOrShortFileLeavesTheViewsAndIsNeverMade) {
  TurnSomeViews();
  const MatchCameraBlock before = MatchCamera;
  EXPECT_EQ(ReadCameraFile(), -1);
  EXPECT_EQ(WriteCameraFile(), -1);
  EXPECT_FALSE(testkit::FileExists(folder_ / kCameraFileName)) << "never created";
  EXPECT_FALSE(testkit::FileExists(crt::replacing_temporary_name((folder_ / "camera.dat").c_str())));

  const std::string whole = Bytes(CameraFileImage{});
  // One byte short of the image: it must be refused whole, not taken as far as it goes.
  ASSERT_TRUE(testkit::WriteFile(folder_ / kCameraFileName, whole.substr(0, 91)));
  EXPECT_EQ(ReadCameraFile(), -1) << "91 bytes are no camera file";
  EXPECT_TRUE(SameViews(before, MatchCamera));

  // A folder of the name is no file either.
  std::filesystem::remove(folder_ / kCameraFileName);
  // Whether opening the folder or reading from it is what fails, the read must give -1 and leave
  // the views alone.
  std::filesystem::create_directory(folder_ / kCameraFileName);
  EXPECT_EQ(ReadCameraFile(), -1);
  EXPECT_EQ(WriteCameraFile(), -1);
  EXPECT_TRUE(SameViews(before, MatchCamera));
}

TEST_F(CameraFileTest, AModeOutsideTheUserViewsReadsAsTheDefaultView) {
  // The user's views are 0 to 9, so 9 is the last one kept. 0x10003 has 3 in its low 16 bits and
  // would pass as view 3 if it were narrowed before the range check.
  for (const std::int32_t mode : {12, -1, 0x10003, 9}) {
    CameraFileImage image;
    image.CameraMode = mode;
    image.LiveView = {0, 40, 4096, 0};
    ASSERT_TRUE(testkit::WriteFile(folder_ / kCameraFileName, Bytes(image)));
    ASSERT_EQ(ReadCameraFile(), 0);
    const std::int32_t want = mode == 9 ? 9 : 7;
    EXPECT_EQ(MatchCamera.CurrentCameraMode, want) << mode;
    EXPECT_EQ(MatchCamera.PreviousCameraMode, want) << mode;
    EXPECT_EQ(MatchCamera.UserCameraMode, want) << mode;
    EXPECT_EQ(MatchCamera.LiveViewSettings.Angle, 40) << "the settings are taken";
  }
}

TEST_F(CameraFileTest, AFailedWriteLeavesTheOldFileWhole) {
  CameraFileImage old;
  old.CameraMode = 2;
  const std::string old_bytes = Bytes(old);
  ASSERT_TRUE(testkit::WriteFile(folder_ / kCameraFileName, old_bytes));
  // The new file cannot be made beside the old one.
  std::filesystem::create_directory(crt::replacing_temporary_name((folder_ / "camera.dat").c_str()));
  TurnSomeViews();
  EXPECT_EQ(WriteCameraFile(), -1);
  EXPECT_EQ(FileBytes(), old_bytes);
}

TEST_F(CameraFileTest, TheInstallationBringsTheDefaultView) {
  std::string installed;
  // Read by its full path, because the working folder is the temporary one.
  ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/" + kCameraFileName, installed));
  EXPECT_EQ(installed, Bytes(CameraFileImage{}));
  CameraFileImage image;
  std::memcpy(&image, installed.data(), sizeof image);
  EXPECT_EQ(image.CameraMode, 7);
  // The byte comparison only ties the file to the struct's defaults; this loop pins what those
  // defaults are, with 4096 as the unchanged distance scale.
  for (const CameraViewSettings& view : image.UserViews) {
    EXPECT_EQ(view.Angle, 0);
    EXPECT_EQ(view.DistanceScale, 4096);
    EXPECT_EQ(view.HeightOffset, 0);
  }
}

}  // namespace
