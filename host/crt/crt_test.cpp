#include "host/crt/crt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host/backend/session_end.h"
#include "host/testkit/testkit.h"

namespace {

TEST(CrtRand, GivesTheWindowsRunTimeSequence) {
  // Seed 1 is the run-time's start value.
  crt::srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(crt::rand(), value);
}

TEST(CrtRand, StaysWithinItsLargestValue) {
  crt::srand(12345);
  for (int i = 0; i < 100000; ++i) {
    int v = crt::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, crt::RAND_MAX_VALUE);
  }
}

}  // namespace

namespace {

// A folder of its own, made the current folder, with a regular file, a
// folder, a named pipe nobody writes to and a link to a device in it.
class CrtFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::WriteFile(dir_ / "plain.dat", "bytes");
    testkit::MakeFolders(dir_ / "folder");
    ASSERT_TRUE(testkit::MakeFifo(dir_ / "pipe.dat"));
    std::filesystem::create_symlink("/dev/zero", dir_ / "device.dat");
  }
  void TearDown() override { host::testing::ResetSessionEnd(); }
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir here_{dir_.path()};
};

// Only a regular file is one of the game's files: the rest open as none, and
// at once (a pipe's open would wait for a writer that never comes; a device
// never ends).
TEST_F(CrtFiles, OnlyARegularFileOpensAndNothingWaits) {
  struct Case {
    const char* name;
    const char* mode;
    bool opens;
  };
  const Case cases[] = {
      {"PLAIN.DAT", "rb", true}, {"plain.dat", "r+b", true}, {"folder", "rb", false},
      {"pipe.dat", "rb", false}, {"pipe.dat", "wb", false},  {"device.dat", "rb", false},
      {"missing.dat", "rb", false},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    std::FILE* file = crt::fopen(c.name, c.mode);
    EXPECT_EQ(file != nullptr, c.opens) << c.name << " " << c.mode;
    if (file) std::fclose(file);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.name;
  }
  std::string bytes;
  ASSERT_TRUE(testkit::ReadFile(dir_ / "plain.dat", bytes));
  EXPECT_EQ(bytes, "bytes");
}

// A run that ends unasked leaves the file it was rewriting as it was, and no
// temporary file.
TEST_F(CrtFiles, ARewriteThatAnEndCutsKeepsTheOldFile) {
  const std::string path = dir_ / "plain.dat";
  std::FILE* file = crt::fopen_replacing(path.c_str());
  ASSERT_NE(file, nullptr);
  std::fputs("new bytes", file);
  host::testing::NoteEndSignal();
  EXPECT_FALSE(crt::fclose_replacing(file));
  std::string bytes;
  ASSERT_TRUE(testkit::ReadFile(path, bytes));
  EXPECT_EQ(bytes, "bytes");
  EXPECT_FALSE(testkit::FileExists(crt::replacing_temporary_name(path.c_str())));
  // Without an end the same rewrite goes through.
  host::testing::ResetSessionEnd();
  file = crt::fopen_replacing(path.c_str());
  ASSERT_NE(file, nullptr);
  std::fputs("new bytes", file);
  EXPECT_TRUE(crt::fclose_replacing(file));
  ASSERT_TRUE(testkit::ReadFile(path, bytes));
  EXPECT_EQ(bytes, "new bytes");
}

}  // namespace
