// The performance counter, the C run-time's time and the cursor's count on
// the one clock; a file's attributes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "host/backend/clock.h"
#include "host/crt/crt.h"
#include "host/testkit/testkit.h"
#include "host/win32/win32.h"

namespace {

TEST(OneClock, TheCounterAndTheSecondsFollowTheVirtualClockFromItsStart) {
  host::clock::SetVirtual(true);
  host::clock::Reset();
  win32::LARGE_INTEGER frequency, count;
  ASSERT_TRUE(win32::QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 1000000);
  host::clock::Sleep(2750);
  ASSERT_TRUE(win32::QueryPerformanceCounter(&count));
  EXPECT_EQ(count.QuadPart, 2750000);
  // The counter's milliseconds are the tick count's.
  EXPECT_EQ(count.QuadPart * 1000 / frequency.QuadPart, win32::GetTickCount());
  std::int64_t stored = -1;
  EXPECT_EQ(crt::time(&stored), 2);
  EXPECT_EQ(stored, 2);
  EXPECT_EQ(crt::time(nullptr), 2);
  // A second run from the start seeds alike.
  host::clock::Reset();
  EXPECT_EQ(crt::time(nullptr), 0);
}

TEST(OneClock, TheRealClockGivesTheCalendarSeconds) {
  host::clock::SetVirtual(false);
  EXPECT_GT(crt::time(nullptr), 1500000000);  // after 2017
  win32::LARGE_INTEGER a, b;
  win32::QueryPerformanceCounter(&a);
  host::clock::Sleep(2);
  win32::QueryPerformanceCounter(&b);
  EXPECT_GE(b.QuadPart - a.QuadPart, 2000);
  host::clock::SetVirtual(true);
}

TEST(CursorCount, EachShowRaisesAndEachHideLowersTheCount) {
  win32::testing::Reset();
  EXPECT_EQ(win32::ShowCursor(0), -1);
  EXPECT_EQ(win32::ShowCursor(0), -2);
  EXPECT_EQ(win32::ShowCursor(1), -1);
  EXPECT_EQ(win32::testing::CursorShowCount(), -1);
  win32::testing::Reset();
  EXPECT_EQ(win32::testing::CursorShowCount(), 0);
}

// A read-only copy (as from a CD) becomes writable with the normal
// attribute, found through the game's own path (any case, backslashes);
// the read-only attribute takes the writing away again.
TEST(FileAttributes, NormalMakesAReadOnlyFileWritableAndReadOnlyUndoesIt) {
  testkit::TempDir dir;
  testkit::ScopedCurrentDir here(dir.path());
  testkit::MakeFolders(dir / "data");
  testkit::WriteFile(dir / "data/savedata.dat", "x");
  const std::string file = dir / "data/savedata.dat";
  const auto mode = [&] {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 0777;
  };
  ::chmod(file.c_str(), 0444);
  EXPECT_EQ(win32::SetFileAttributesA("DATA\\SaveData.dat", win32::FILE_ATTRIBUTE_NORMAL), 1);
  EXPECT_EQ(mode(), 0644u);
  EXPECT_EQ(win32::SetFileAttributesA("data\\savedata.dat", win32::FILE_ATTRIBUTE_READONLY), 1);
  EXPECT_EQ(mode(), 0444u);
  EXPECT_EQ(win32::SetFileAttributesA("data\\missing.dat", win32::FILE_ATTRIBUTE_NORMAL), 0);
  EXPECT_EQ(win32::SetFileAttributesA("data", win32::FILE_ATTRIBUTE_NORMAL), 0);
}

}  // namespace
