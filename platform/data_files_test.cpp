/*
 * Lays small files into a temporary folder, makes it the current directory and checks what the
 * loaders return and what they leave in the global ExDataFiles block. Tests that need a certain
 * install kind or data path write it into that block before calling a loader, because the path is
 * chosen from it. Fatal endings run inside EXPECT_EXIT, in a child process: its changes to memory
 * are lost, but debug.txt stays on disk, where the parent reads it. The last test reads the built
 * game folder instead of a temporary one.
 */
#include "platform/data_files.h"

#include <gtest/gtest.h>

#include "host/crt/crt.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/testkit/testkit.h"

namespace {

using testkit::ScopedCurrentDir;
using testkit::TempDir;
using testkit::WriteFile;

class DataFilesTest : public ::testing::Test {
 protected:
  // The block is one global for the whole process, so a kind or data path set by one test would
  // otherwise leak into the next. After the reset the kind is Standard and both paths are empty.
  void SetUp() override { ExDataFiles = ExDataFilesBlock{}; }
  TempDir dir;
};

// Values are found by position, not by label: words at even places are skipped, and the second,
// fourth, sixth and eighth give folder, data path, kind and language. That is why "Path" and "a"
// work alike in the rows.
TEST_F(DataFilesTest, InstallDescriptionTable) {
  struct Case {
    const char* text;
    const char* folder;
    const char* data_path;
    std::int32_t kind;
    std::int32_t language;
  };
  const Case cases[] = {
      {"Path C:\\GAME\nData D:\\\nKind Maximum\nLang ENG\n", "C:\\GAME", "D:", INSTALL_MAXIMUM,
       LANGUAGE_ENGLISH},
      // One line, or extra line breaks: the same.
      {"a C:\\G b D:\\X\\ c Compact d ITA", "C:\\G", "D:\\X", INSTALL_COMPACT, LANGUAGE_ITALIAN},
      {"\n\na\n\nC:\\G\n\nb D:\\X c\tOther\n\n d GER\n", "C:\\G", "D:\\X", INSTALL_STANDARD,
       LANGUAGE_GERMAN},
      // Kinds and languages compare exactly.
      {"a f b d c compact d fre", "f", "d", INSTALL_STANDARD, LANGUAGE_ENGLISH},
      {"a f b d c Compact d FRE", "f", "d", INSTALL_COMPACT, LANGUAGE_FRENCH},
      // Two trailing backslashes keep one.
      {"a f b D:\\\\ c Maximum d ITA", "f", "D:\\", INSTALL_MAXIMUM, LANGUAGE_ITALIAN},
      // Missing words: an empty path, Standard, English.
      {"a f", "f", "", INSTALL_STANDARD, LANGUAGE_ENGLISH},
      {"", "", "", INSTALL_STANDARD, LANGUAGE_ENGLISH},
  };
  // ReadInstallInfo takes no path and looks for install.txt in the current directory, so the
  // switch has to come before the first call.
  ScopedCurrentDir here(dir.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(WriteFile(dir / "install.txt", c.text));
    // -5 is no valid kind or language. A row with missing words, such as "a f", passes only if the
    // reader stores Standard and English itself and does not leave the old values standing.
    ExDataFiles.InstallKind = -5;
    ExDataFiles.GameLanguage = -5;
    ReadInstallInfo();
    EXPECT_STREQ(ExDataFiles.InstallFolder, c.folder);
    EXPECT_STREQ(ExDataFiles.DataPath, c.data_path);
    EXPECT_EQ(ExDataFiles.InstallKind, c.kind);
    EXPECT_EQ(ExDataFiles.GameLanguage, c.language);
  }
}

// The field has 128 bytes, so of the 400 characters 127 are kept and the last byte ends the
// string.
TEST_F(DataFilesTest, AnOverlongValueCannotOverrunItsBuffer) {
  ScopedCurrentDir here(dir.path());
  std::string long_path(400, 'x');
  ASSERT_TRUE(WriteFile(dir / "install.txt", "a f b " + long_path + " c Maximum d ITA"));
  ReadInstallInfo();
  EXPECT_EQ(std::strlen(ExDataFiles.DataPath), static_cast<std::size_t>(kInstallValueLength));
}

TEST_F(DataFilesTest, MissingInstallDescriptionIsFatal) {
  ScopedCurrentDir here(dir.path());
  EXPECT_EXIT(ReadInstallInfo(), ::testing::ExitedWithCode(1), "");
  std::string log;
  ASSERT_TRUE(testkit::ReadFile(dir / "debug.txt", log));
  EXPECT_NE(log.find("Error finding install data"), std::string::npos);
}

// A file is on disk when the kind's bit is in the mask. Mask 6 is 2 + 4, so Standard and Maximum
// find it in the program folder, while Compact, bit 1, goes to the data path. ExDataFilePath opens
// nothing, so no file has to exist here.
TEST_F(DataFilesTest, DiskMaskAndInstallKindChooseThePath) {
  std::strcpy(ExDataFiles.DataPath, "D:\\DATA");
  struct Case {
    std::int32_t kind;
    std::uint32_t mask;
    bool on_disk;
  };
  const Case cases[] = {
      {INSTALL_COMPACT, 255, true},
      {INSTALL_COMPACT, 7, true},
      {INSTALL_COMPACT, 6, false},
      {INSTALL_COMPACT, 4, false},
      {INSTALL_STANDARD, 255, true},
      {INSTALL_STANDARD, 7, true},
      {INSTALL_STANDARD, 6, true},
      {INSTALL_STANDARD, 4, false},
      {INSTALL_MAXIMUM, 255, true},
      {INSTALL_MAXIMUM, 7, true},
      {INSTALL_MAXIMUM, 6, true},
      {INSTALL_MAXIMUM, 4, true},
      {7, 255, false},  // no bit for any other kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mask " << c.mask);
    ExDataFiles.InstallKind = c.kind;
    // The joining backslash is added to a data path that has none at its end, which fits the
    // reader dropping one trailing backslash from install.txt.
    EXPECT_EQ(ExDataFilePath("GAMEDATA\\X.BIN", c.mask),
              c.on_disk ? "GAMEDATA\\X.BIN" : "D:\\DATA\\GAMEDATA\\X.BIN");
  }
}

// Compact with mask 6 reads below "cd". The folder and file are lower case with forward slashes
// while the request is upper case with backslashes, so the name must be matched without regard to
// case.
TEST_F(DataFilesTest, LoadWholeFileReadsFromTheCdPathAndRecordsTheSize) {
  testkit::MakeFolders(dir / "cd/gamedata");
  ASSERT_TRUE(WriteFile(dir / "cd/gamedata/models.bin", "0123456789"));
  ScopedCurrentDir here(dir.path());
  std::strcpy(ExDataFiles.DataPath, "cd");
  ExDataFiles.InstallKind = INSTALL_COMPACT;
  void* buffer = LoadWholeFile("GAMEDATA\\MODELS.BIN", DISK_UNLESS_COMPACT);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(ExDataFiles.LoadedFileSize, 10u);
  EXPECT_EQ(std::memcmp(buffer, "0123456789", 10), 0);
  std::free(buffer);
}

TEST_F(DataFilesTest, LoadWholeFileOfAMissingFileIsFatalWithThePath) {
  ScopedCurrentDir here(dir.path());
  std::strcpy(ExDataFiles.DataPath, "cd");
  ExDataFiles.InstallKind = INSTALL_COMPACT;
  // The log must hold the joined path, "cd\nothing.bin", which tells where the file was looked for
  // and not just what was asked.
  EXPECT_EXIT(LoadWholeFile("nothing.bin", 6), ::testing::ExitedWithCode(1), "");
  std::string log;
  ASSERT_TRUE(testkit::ReadFile(dir / "debug.txt", log));
  EXPECT_NE(log.find("error loading file"), std::string::npos);
  EXPECT_NE(log.find("cd\\nothing.bin"), std::string::npos);
}

// A folder where a data file should be cannot be opened as one: each
// loader fails as it does for a file that is missing, the fatal report
// naming what it could not load, and the quiet reader answering 0.
TEST_F(DataFilesTest, AFolderInPlaceOfADataFileIsNoFile) {
  ScopedCurrentDir here(dir.path());
  testkit::MakeFolders(dir / "GAMEDATA/MCAPF.MAD");
  struct Case {
    const char* what;
    void (*load)();
    const char* report;
  };
  // The report's Code line repeats the name as the caller spelled it, lower case in the second
  // row. It has no data path before it, since the Standard kind left by SetUp is within mask 255.
  const Case cases[] = {
      {"LoadWholeFile", [] { LoadWholeFile("GAMEDATA\\MCAPF.MAD", DISK_ALWAYS); },
       "Type   : error loading file\nCode   : GAMEDATA\\MCAPF.MAD\n"},
      {"LoadWholeFileWithSize",
       [] {
         std::uint32_t size = 0;
         LoadWholeFileWithSize("gamedata\\mcapf.mad", &size);
       },
       "Type   : error loading file\nCode   : gamedata\\mcapf.mad\n"},
      {"ReadInstallInfo",
       [] {
         testkit::MakeFolders("install.txt");
         ReadInstallInfo();
       },
       "Type   : Error finding install data\nCode   : \n"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(c.load(), ::testing::ExitedWithCode(1), "Fatal Error") << c.what;
    std::string log;
    EXPECT_TRUE(testkit::ReadFile(dir / "debug.txt", log)) << c.what;
    EXPECT_NE(log.find(c.report), std::string::npos) << c.what << ": " << log;
    // Without this a later case could find the report of an earlier one in the log and pass
    // wrongly.
    std::remove((dir / "debug.txt").c_str());
  }
  std::uint32_t size = 0;
  EXPECT_EQ(ReadFileToBuffer("GAMEDATA\\MCAPF.MAD", nullptr, &size, 0), nullptr);
}

TEST_F(DataFilesTest, ReadFileToBufferReportsEveryFailureWithZero) {
  ScopedCurrentDir here(dir.path());
  ASSERT_TRUE(WriteFile(dir / "save.dat", "abcdefgh"));
  std::uint32_t size = 0;
  char small[4];
  char room[16] = {};
  // A size pointer is required even when the caller's buffer has room; null counts as a failure.
  EXPECT_EQ(ReadFileToBuffer("save.dat", room, nullptr, sizeof room), nullptr);
  EXPECT_EQ(ReadFileToBuffer("missing.dat", room, &size, sizeof room), nullptr);
  // A file larger than the buffer given is refused, not written past it.
  EXPECT_EQ(ReadFileToBuffer("save.dat", small, &size, sizeof small), nullptr);
  EXPECT_EQ(ReadFileToBuffer("SAVE.DAT", room, &size, sizeof room), room);
  EXPECT_EQ(size, 8u);
  // The comparison as a string works because room started as zeros and only 8 of its 16 bytes were
  // filled.
  EXPECT_STREQ(room, "abcdefgh");
  // With a null buffer the capacity of 0 sets no limit, and the result is a heap block for the
  // caller to free. With a buffer given, the result is that same buffer.
  void* fresh = ReadFileToBuffer("save.dat", nullptr, &size, 0);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(std::memcmp(fresh, "abcdefgh", 8), 0);
  std::free(fresh);
}

TEST_F(DataFilesTest, WriteWholeFileReplacesTheWholeFile) {
  ScopedCurrentDir here(dir.path());
  testkit::MakeFolders(dir / "data");
  ASSERT_TRUE(WriteFile(dir / "data/settings.dat", std::string(100, 'x')));
  WriteWholeFile("short", 5, "DATA\\settings.dat");
  std::string bytes;
  ASSERT_TRUE(testkit::ReadFile(dir / "data/settings.dat", bytes));
  EXPECT_EQ(bytes, "short");  // shortened, not overwritten in place
  EXPECT_FALSE(testkit::FileExists(crt::replacing_temporary_name((dir / "data/settings.dat").c_str())));
}

TEST_F(DataFilesTest, WriteWholeFileThatCannotOpenEndsWithStatusOne) {
  ScopedCurrentDir here(dir.path());
  EXPECT_EXIT(WriteWholeFile("x", 1, "no\\such\\folder\\file.dat"), ::testing::ExitedWithCode(1),
              "");
}

// The progress file's write goes on past a failure: a temporary file that
// cannot be made (its name taken, as a full disk would refuse it) or a
// folder that is not there leaves the old file whole and no temporary
// file, and says so on the error stream.
TEST_F(DataFilesTest, KeepingWriteThatFailsLeavesTheOldFileAndGoesOn) {
  ScopedCurrentDir here(dir.path());
  testkit::MakeFolders(dir / "data");
  const std::string file = dir / "data/savedata.dat";
  ASSERT_TRUE(WriteFile(file, "old bytes"));
  const std::string temporary = crt::replacing_temporary_name(file.c_str());
  // A folder under the temporary file's name makes creating that file fail, while the old file
  // beside it could still be written.
  testkit::MakeFolders(temporary);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(WriteWholeFileKeepingOld("new", 3, "data\\savedata.dat"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot be written"), std::string::npos);
  std::string bytes;
  ASSERT_TRUE(testkit::ReadFile(file, bytes));
  EXPECT_EQ(bytes, "old bytes");
  // The blocking folder has to go before the last write below, which must succeed.
  std::filesystem::remove(temporary);
  EXPECT_FALSE(WriteWholeFileKeepingOld("x", 1, "no\\such\\folder\\file.dat"));
  EXPECT_TRUE(WriteWholeFileKeepingOld("new", 3, "DATA\\SAVEDATA.DAT"));
  ASSERT_TRUE(testkit::ReadFile(file, bytes));
  EXPECT_EQ(bytes, "new");
  // Listing the folder finds a leftover under whatever name it was made.
  for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
    EXPECT_EQ(entry.path().filename(), "savedata.dat");
}

// Ten bytes hold two complete words, 1 + 2 = 3, and the two 0xFF bytes are left out; three bytes
// hold none and give 0. The sum wraps at 32 bits: 0xFFFFFFFF + 2 gives 1.
TEST_F(DataFilesTest, WordSumCountsOnlyCompleteWordsAndWraps) {
  const std::uint8_t ten[10] = {1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF};
  EXPECT_EQ(DataFileWordSum(ten, 10), 3u);
  EXPECT_EQ(DataFileWordSum(ten, 3), 0u);
  const std::uint8_t wrap[8] = {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0};
  EXPECT_EQ(DataFileWordSum(wrap, 8), 1u);
  const std::uint8_t order[4] = {0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(DataFileWordSum(order, 4), 0x12345678u);
}

TEST_F(DataFilesTest, ChecksumsReadTheFifteenFilesFromTheProgramFolderWhateverTheKind) {
  testkit::MakeFolders(dir / "database");
  testkit::MakeFolders(dir / "gamedata/tactics");
  // The explicit length keeps the zero bytes, which would otherwise end the string. The fifth byte
  // is an incomplete word, so the sum stays 1; the three-byte mcapf.mad below sums to 0.
  ASSERT_TRUE(WriteFile(dir / "database/pcplays.bin", std::string("\x01\0\0\0\x05", 5)));
  ASSERT_TRUE(WriteFile(dir / "database/pcteams.bin", std::string("\x02\0\0\0", 4)));
  ASSERT_TRUE(WriteFile(dir / "gamedata/mcapf.mad", std::string("\x03\0\0", 3)));
  for (int i = 0; i < kTacticsFileCount; ++i) {
    // Steps past the folder prefix, so each entry of kTacticsFiles must begin with exactly that
    // text.
    std::string name = kTacticsFiles[i] + std::strlen("GAMEDATA\\TACTICS\\");
    // Each file is one word of value 10 + i, so a change of order shows: the last, i = 11, must
    // give 21 in slot 14.
    ASSERT_TRUE(WriteFile(dir / ("gamedata/tactics/" + name),
                          std::string(1, char(10 + i)) + std::string(3, '\0')));
  }
  ScopedCurrentDir here(dir.path());
  ExDataFiles.InstallKind = INSTALL_COMPACT;
  // This folder does not exist, so any file sought on the data path would end the program.
  std::strcpy(ExDataFiles.DataPath, "nowhere");
  ComputeDataFileChecksums();
  EXPECT_EQ(ExDataFiles.DataFileChecksums[0], 1u);
  EXPECT_EQ(ExDataFiles.DataFileChecksums[1], 2u);
  EXPECT_EQ(ExDataFiles.DataFileChecksums[2], 0u);
  for (int i = 0; i < kTacticsFileCount; ++i)
    EXPECT_EQ(ExDataFiles.DataFileChecksums[3 + i], static_cast<std::uint32_t>(10 + i)) << i;
}

// The folder is empty, so the first file in the order is the one reported.
TEST_F(DataFilesTest, ChecksumOfAMissingFileIsFatal) {
  ScopedCurrentDir here(dir.path());
  EXPECT_EXIT(ComputeDataFileChecksums(), ::testing::ExitedWithCode(1), "");
  std::string log;
  ASSERT_TRUE(testkit::ReadFile(dir / "debug.txt", log));
  EXPECT_NE(log.find("database\\PCPLAYS.BIN"), std::string::npos);
}

// Each file holds its own name, so the loaded bytes tell which file was chosen. Indexes 12, 400
// and -1 all fall back to the file of index 11.
TEST_F(DataFilesTest, TacticsByFormationIndex) {
  testkit::MakeFolders(dir / "GAMEDATA/TACTICS");
  for (int i = 0; i < kTacticsFileCount; ++i) {
    std::string name = kTacticsFiles[i] + std::strlen("GAMEDATA\\TACTICS\\");
    ASSERT_TRUE(WriteFile(dir / ("GAMEDATA/TACTICS/" + name), name));
  }
  ScopedCurrentDir here(dir.path());
  ExDataFiles.InstallKind = INSTALL_COMPACT;  // mask 255: always on disk
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "4411.TAC"}, {1, "442.TAC"},  {9, "343.TAC"},   {10, "ajax.TAC"},
      {11, "424.TAC"}, {12, "424.TAC"}, {400, "424.TAC"}, {-1, "424.TAC"}};
  for (const auto& [index, name] : cases) {
    void* buffer = LoadTactics(index);
    ASSERT_NE(buffer, nullptr);
    // The length comes from LoadedFileSize, which the next load overwrites, so it is read before
    // then.
    EXPECT_EQ(std::string(static_cast<char*>(buffer), ExDataFiles.LoadedFileSize), name) << index;
    std::free(buffer);
  }
}

// The halving drops the fraction: 3 and 4 give 4 + 3 - 1 = 6, and -7 and -7 give 7 + 7 - 3 = 11.
TEST(DataFileHelpers, ApproximateDistanceAndFileLength) {
  const std::int32_t cases[][3] = {{0, 0, 0}, {3, 4, 6}, {-3, 4, 6}, {4, -3, 6}, {10, 1, 11},
                                   {5, 5, 8}, {-7, -7, 11}};
  for (const auto& c : cases) EXPECT_EQ(ApproxDistance2D(c[0], c[1]), c[2]) << c[0] << "," << c[1];
  TempDir dir;
  ASSERT_TRUE(WriteFile(dir / "f", "0123456789"));
  std::FILE* file = std::fopen((dir / "f").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // Starting at 3 shows that measuring puts the position back and does not leave it at the start
  // or end.
  std::fseek(file, 3, SEEK_SET);
  EXPECT_EQ(GetFileLength(file), 10);
  EXPECT_EQ(std::ftell(file), 3);
  std::fclose(file);
}

// Depends on the game folder being built: its install.txt must say Maximum and English, and its
// twelve tactics files must be 154 bytes each.
TEST_F(DataFilesTest, TheBuiltInstallationReadsAsMaximumWithADataPathTheDrivesMap) {
  ScopedCurrentDir here(testkit::GameDir());
  ReadInstallInfo();
  EXPECT_EQ(ExDataFiles.InstallKind, INSTALL_MAXIMUM);
  EXPECT_EQ(ExDataFiles.GameLanguage, LANGUAGE_ENGLISH);
  EXPECT_STREQ(ExDataFiles.DataPath, "D:");
  for (int i = 0; i < kTacticsFileCount; ++i) {
    void* buffer = LoadTactics(i);
    EXPECT_EQ(ExDataFiles.LoadedFileSize, 154u) << i;
    std::free(buffer);
  }
}

}  // namespace
