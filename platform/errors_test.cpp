/*
 * Checks the error reporting, fixed memory and debug drawing of the platform layer by running each
 * call in a scratch folder and looking at what it leaves behind. Paths that end the program run
 * inside EXPECT_EXIT, which starts them in a child process and matches the child's exit status and
 * error stream. Files the child writes stay in the scratch folder for the parent to read, while
 * its changes to globals such as ExErrors are lost with it. The other tests call the functions
 * directly and so share those globals within one process.
 */
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "host/win32/win32.h"
#include "platform/surfaces.h"

namespace {

class ErrorsTest : public ::testing::Test {
 protected:
  std::string DebugLog() const {
    std::string text;
    testkit::ReadFile(dir_ / "debug.txt", text);
    return text;
  }
  // The order of these two members matters: cwd_ is built from dir_'s path, and members are
  // destroyed in reverse, so cwd_ goes before the folder it points into.
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

TEST_F(ErrorsTest, AFatalErrorWritesItsReportAndFails) {
  // The last argument is a regular expression searched for in the error stream, which is why the
  // brackets around the title are escaped.
  EXPECT_EXIT(ExFatalError("error loading file", "GAMEDATA\\MCAPF.MAD"),
              ::testing::ExitedWithCode(1), "\\[Tobrant\\] Fatal Error\nExiting...");
  EXPECT_EQ(DebugLog(),
            "\nSYSTEM ERROR:\n_____________\n\nType   : error loading file\n"
            "Code   : GAMEDATA\\MCAPF.MAD\n");
}

TEST_F(ErrorsTest, EachRunReplacesTheReportOfTheLastOne) {
  // The old text is longer than the new report, so writing over its start without replacing the
  // file would leave a tail that the comparison catches.
  testkit::WriteFile(dir_ / "debug.txt", "an older report that is much longer than the new one\n");
  EXPECT_EXIT(ExFatalError("A", "B"), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), "\nSYSTEM ERROR:\n_____________\n\nType   : A\nCode   : B\n");
}

TEST_F(ErrorsTest, WithoutADebugLogTheBoxStillShowsAndTheProgramFails) {
  testkit::MakeFolders(dir_ / "debug.txt");  // a folder where the log would go
  EXPECT_EXIT(ExFatalError("A", "B"), ::testing::ExitedWithCode(1), "Fatal Error");
}

// debug.txt is replaced, never written through: a link of that name to
// another file leaves that file as it was.
TEST_F(ErrorsTest, TheReportReplacesALinkNamedDebugTxt) {
  const std::string install = "Folder C:\\G Data D:\\ Kind Maximum Language ENG";
  using MakeLink = void (*)(const std::string& target, const std::string& link);
  const MakeLink links[] = {
      [](const std::string& t, const std::string& l) { std::filesystem::create_symlink(t, l); },
      [](const std::string& t, const std::string& l) { std::filesystem::create_hard_link(t, l); },
  };
  // The second pass finds the first pass's report under debug.txt; it has to be removed, since a
  // hard link cannot be made over an existing name.
  for (MakeLink make : links) {
    testkit::WriteFile(dir_ / "install.txt", install);
    std::filesystem::remove(dir_ / "debug.txt");
    make(dir_ / "install.txt", dir_ / "debug.txt");
    EXPECT_EXIT(ExFatalError("A", "B"), ::testing::ExitedWithCode(1), "Fatal Error");
    std::string kept;
    testkit::ReadFile(dir_ / "install.txt", kept);
    EXPECT_EQ(kept, install);
    // symlink_status does not follow links, so a symbolic link still in place fails here. A
    // surviving hard link would look like a regular file, and only the comparison of install.txt
    // shows that one.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir_ / "debug.txt")));
    EXPECT_EQ(DebugLog(), "\nSYSTEM ERROR:\n_____________\n\nType   : A\nCode   : B\n");
  }
}

// Where debug.txt cannot be written at all (the folder gone, a folder in its
// place), the report's lines go to the error stream, so the reason is never
// lost.
TEST_F(ErrorsTest, AReportThatCannotBeWrittenGoesToTheErrorStream) {
  const char* report = "SYSTEM ERROR:\n_____________\n\nType   : A\nCode   : B\n";
  testkit::MakeFolders(dir_ / "gone");
  // The child steps into the folder and then deletes it, so its current directory no longer exists
  // and no file can be created there. The deletion also keeps "gone" out of the entry count at the
  // end.
  EXPECT_EXIT(
      {
        testkit::ScopedCurrentDir gone(dir_ / "gone");
        std::filesystem::remove(dir_ / "gone");
        ExFatalError("A", "B");
      },
      ::testing::ExitedWithCode(1), report);
  // The inner folder makes debug.txt a folder that is not empty, so a plain remove cannot clear it
  // out of the way either.
  testkit::MakeFolders(dir_ / "debug.txt/in");
  EXPECT_EXIT(ExFatalError("A", "B"), ::testing::ExitedWithCode(1), report);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                          std::filesystem::directory_iterator()),
            1);  // only the folder: nothing half-written beside it
}

TEST_F(ErrorsTest, TheFixedBoxesShowTheirTextsAndFail) {
  EXPECT_EXIT(ExReportOutOfMemory(), ::testing::ExitedWithCode(1),
              "       Out of memory error\n\nPlease close other applications\n         and try again");
  EXPECT_EXIT(ExReportDirectXMissing(), ::testing::ExitedWithCode(1),
              "              DirectX v5 not found\n\nPlease check it is correctly installed");
  EXPECT_EXIT(ExReportWindowsError(), ::testing::ExitedWithCode(1),
              "       Windows Error Detected\n\nPlease close other Applications\n"
              "        and/or restart Windows");
  // The fixed boxes go from the message straight to the failing shutdown and write no report,
  // unlike ExFatalError.
  EXPECT_FALSE(testkit::FileExists(dir_ / "debug.txt"));
}

TEST_F(ErrorsTest, FixedMemoryComesAndGoes) {
  void* block = ExAlloc(100);
  ASSERT_NE(block, nullptr);
  std::memset(block, 0xAB, 100);
  ExFree(block);
  ExFree(nullptr);
  // One failure is armed: the next ExAlloc uses it up and returns null to its caller, and the one
  // after succeeds again.
  win32::testing::FailGlobalAllocations(1);
  EXPECT_EQ(ExAlloc(100), nullptr);
  EXPECT_NE(block = ExAlloc(100), nullptr);
  ExFree(block);
}

TEST_F(ErrorsTest, ACopiedTextIsItsOwnWholeCopyAndNoMemoryEndsTheProgram) {
  char text[] = "Primary Sound Driver";
  char* copy = ExCopyText(text);
  ASSERT_NE(copy, text);
  // Changing the source after the copy shows that the copy does not share its memory.
  text[0] = 'X';
  EXPECT_STREQ(copy, "Primary Sound Driver");
  ExFree(copy);
  char* empty = ExCopyText(nullptr);
  ASSERT_NE(empty, nullptr);
  EXPECT_STREQ(empty, "");
  ExFree(empty);
  // The failure is armed inside the child, so the parent's allocator is left as it was for later
  // tests.
  EXPECT_EXIT(
      {
        win32::testing::FailGlobalAllocations(1);
        ExCopyText("name");
      },
      ::testing::ExitedWithCode(1), "Out of memory error");
}

// Values are stored as their low byte: 300 becomes 44 and the end marker 1000 becomes 232. Reading
// stops after the marker, so 7 and 8 are not stored and byte 5 keeps its 0.
TEST_F(ErrorsTest, TheDebugFontStoresItsEndMarkerAndStopsWhenFull) {
  testkit::WriteFile(dir_ / "debug.fnt", "1, 2,3\n 300, 1000, 7, 8");
  ExLoadDebugFont();
  EXPECT_EQ(ExErrors.ExDebugFont[0], 1);
  EXPECT_EQ(ExErrors.ExDebugFont[2], 3);
  EXPECT_EQ(ExErrors.ExDebugFont[3], 300 & 0xFF);
  EXPECT_EQ(ExErrors.ExDebugFont[4], 1000 & 0xFF);
  EXPECT_EQ(ExErrors.ExDebugFont[5], 0);

  // 1500 values are more than the 1000 bytes of the font, so index 999 is the last that may be
  // written.
  std::string many;
  for (int i = 0; i < 1500; ++i) many += "9,";
  testkit::WriteFile(dir_ / "debug.fnt", many);
  ExLoadDebugFont();
  EXPECT_EQ(ExErrors.ExDebugFont[999], 9);
}

TEST_F(ErrorsTest, DebugTextDrawsUpperCaseAndLeavesTheCallersText) {
  // Glyph 'A' - 32 = 33: a single lit column at the left.
  for (int row = 0; row < 8; ++row) ExErrors.ExDebugFont[33 * 8 + row] = 0x10;
  // The fill 0x55 differs from both the lit value 0xFF and the cleared value 0x00, so untouched
  // pixels can be told apart from drawn ones.
  std::vector<std::uint8_t> pixels(16 * 8, 0x55);
  ddraw::DDSURFACEDESC surface;
  surface.lpSurface = pixels.data();
  surface.lPitch = 16;
  surface.ddpfPixelFormat.dwFlags = ddraw::DDPF_PALETTEINDEXED8;
  // The back buffer's pitch is given the same 16 bytes as the surface's, matching the row * 16
  // used in the checks.
  ExSurfaces.back_pitch = 16;
  char text[] = "a";
  ExDebugDrawString(4, 0, text, surface);
  EXPECT_STREQ(text, "a");
  for (int row = 0; row < 8; ++row) {
    EXPECT_EQ(pixels[row * 16 + 3], 0x55);
    EXPECT_EQ(pixels[row * 16 + 4], 0xFF);
    EXPECT_EQ(pixels[row * 16 + 5], 0x00);
    EXPECT_EQ(pixels[row * 16 + 8], 0x55);
  }
}

}  // namespace
