#include "session/audio_banks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/errors.h"
#include "platform/wave_files.h"
#include "platform/wave_test_support.h"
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

// A bank of these wave images, each entry's record its offset and size.
std::string WaveBank(const std::vector<std::string>& waves) {
  std::string directory, data;
  const std::size_t first = waves.size() * sizeof(MadNamedEntry);
  for (std::size_t i = 0; i < waves.size(); ++i) {
    MadNamedEntry record{};
    const std::string name = "w" + std::to_string(i) + ".wav";
    std::memcpy(record.name, name.data(), name.size());
    record.offset = static_cast<std::uint32_t>(first + data.size());
    record.size = static_cast<std::uint32_t>(waves[i].size());
    directory.append(reinterpret_cast<const char*>(&record), sizeof record);
    data += waves[i];
  }
  return directory + data;
}

// The size word of directory record `entry`.
std::size_t SizeWord(std::size_t entry) {
  return entry * sizeof(MadNamedEntry) + offsetof(MadNamedEntry, size);
}
std::size_t OffsetWord(std::size_t entry) {
  return entry * sizeof(MadNamedEntry) + offsetof(MadNamedEntry, offset);
}

void PutWord(std::string& bytes, std::size_t at, std::uint32_t word) {
  std::memcpy(bytes.data() + at, &word, sizeof word);
}

// The bank check takes a bank whose every entry the sample loader loads,
// and names the first entry it cannot.
TEST_F(FindMadEntryTest, TheBankCheckNamesTheFirstEntryTheLoaderCannotLoad) {
  using wave_fixture::Format;
  using wave_fixture::Image;
  using wave_fixture::Pattern;
  const std::string a = Image(Format{}, Pattern(30)), b = Image(Format{}, Pattern(51, 3));
  const std::string good = WaveBank({a, b});
  std::string past = good, into_directory = good, not_wave = good, short_entry = good;
  PutWord(past, SizeWord(1), static_cast<std::uint32_t>(b.size() + 1));
  PutWord(into_directory, OffsetWord(1), 8);
  not_wave[2 * sizeof(MadNamedEntry)] = 'X';
  PutWord(short_entry, SizeWord(0), static_cast<std::uint32_t>(a.size() - 1));
  std::string no_data = a;
  no_data.resize(a.size() - 30 - 8);  // the data chunk gone,
  PutWord(no_data, 4, static_cast<std::uint32_t>(no_data.size() - 8));  // the RIFF chunk with it
  const struct {
    const char* name;
    std::string bytes;
    std::string fault;
  } cases[] = {
      {"two waves", good, ""},
      {"empty", "", "no whole directory"},
      {"a directory of no entry", Bank({{"a.wav", 10}}, 20), "no whole directory"},
      {"an entry past the end", past, "entry 1 lies outside the file"},
      {"an entry in the directory", into_directory, "entry 1 lies outside the file"},
      {"an entry not a wave", not_wave, "entry 0: not a RIFF WAVE image"},
      {"a wave longer than its entry", short_entry, "entry 0: cut short"},
      {"a wave without data", WaveBank({a, no_data}), "entry 1: no data chunk"},
      {"cut in half", good.substr(0, good.size() / 2), "entry 0 lies outside the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_ / "bank.mad";
    ASSERT_TRUE(testkit::WriteFile(path, c.bytes));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 7, SEEK_SET);
    EXPECT_EQ(NamedBankFault(file), c.fault);
    EXPECT_EQ(std::ftell(file), 0) << "the file is rewound";
    std::fclose(file);
    if (!c.fault.empty()) continue;
    for (const char* name : {"w0.wav", "w1.wav"}) {
      file = std::fopen(path.c_str(), "rb");
      const std::int32_t offset = FindMadEntry(file, name);
      std::fclose(file);
      std::uint32_t size = 0;
      WAVEFORMATEX* format = nullptr;
      std::uint8_t* data = nullptr;
      EXPECT_EQ(WaveLoadFile(path.c_str(), &size, &format, &data, offset), 0) << name;
      ExFree(data);
      ExFree(format);
    }
  }
}

TEST(SoundBankCheck, TheBuiltFrontEndBankIsTaken) {
  std::FILE* bank = std::fopen((testkit::GameDir() + "/data/fefx.mad").c_str(), "rb");
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(NamedBankFault(bank), "");
  std::fclose(bank);
}

}  // namespace
