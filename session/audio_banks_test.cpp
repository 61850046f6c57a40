#include "session/audio_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "records/mad_files.h"

namespace {

struct Entry {
  std::string name;  // up to 16 bytes, unterminated at 16
  std::uint32_t offset;
};

// A bank of these directory records, then `tail` bytes of data.
std::string Bank(const std::vector<Entry>& entries, std::size_t tail) {
  std::string out;
  for (const Entry& e : entries) {
    MadNamedEntry record{};
    std::memcpy(record.name, e.name.data(), std::min<std::size_t>(e.name.size(), kMadEntryNameLength));
    record.offset = e.offset;
    record.size = 4;
    out.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  return out + std::string(tail, 'x');
}

class FindMadEntryTest : public ::testing::Test {
 protected:
  // The offset found in a bank file of `bytes`, and the file's position
  // afterwards.
  std::int32_t Find(const std::string& bytes, const char* name, long* position = nullptr) {
    const std::string path = dir_ / "bank.mad";
    EXPECT_TRUE(testkit::WriteFile(path, bytes));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    std::fseek(file, 7, SEEK_SET);  // wherever the caller left it
    const std::int32_t offset = FindMadEntry(file, name);
    if (position) *position = std::ftell(file);
    std::fclose(file);
    return offset;
  }
  testkit::TempDir dir_;
};

TEST_F(FindMadEntryTest, NamesAreFoundInDirectoryOrderWhateverTheirCase) {
  const std::string bank = Bank({{"ok.wav", 72}, {"Click.WAV", 76}, {"ok.wav", 80}}, 12);
  long position = -1;
  EXPECT_EQ(Find(bank, "OK.WAV", &position), 72) << "the first of two";
  EXPECT_EQ(position, 0) << "the file is rewound";
  EXPECT_EQ(Find(bank, "click.wav"), 76);
  EXPECT_EQ(Find(bank, "bad.wav", &position), -1);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(Find(bank, "ok.wa"), -1) << "a name is compared whole";
}

// A name of all 16 bytes has no terminator: the comparison stops at its
// end and never reads on into the offset.
TEST_F(FindMadEntryTest, NamesAreComparedWithinTheirSixteenBytes) {
  const std::string full = "sixteen_chars.wv";
  ASSERT_EQ(full.size(), 16u);
  const std::string bank = Bank({{full, 48}, {"short.wav", 52}}, 8);
  EXPECT_EQ(Find(bank, "SIXTEEN_CHARS.WV"), 48);
  EXPECT_EQ(Find(bank, "sixteen_chars.wv0"), -1) << "longer than an entry can hold";
  EXPECT_EQ(Find(bank, "sixteen_chars.w"), -1);
}

TEST_F(FindMadEntryTest, ADirectoryThatCannotBeReadWholeFindsNothing) {
  // The first record claims a directory past the end of the file.
  EXPECT_EQ(Find(Bank({{"a.wav", 4000}, {"b.wav", 4004}}, 8), "b.wav"), -1);
  EXPECT_EQ(Find(Bank({{"a.wav", 0xFFFFFFF0u}}, 0), "a.wav"), -1);
  // Shorter than one record, or empty.
  EXPECT_EQ(Find("short", "a.wav"), -1);
  EXPECT_EQ(Find("", "a.wav"), -1);
  // A directory size below one record holds no entry.
  EXPECT_EQ(Find(Bank({{"a.wav", 10}}, 20), "a.wav"), -1);
  EXPECT_EQ(FindMadEntry(nullptr, "a.wav"), -1);
}

}  // namespace
