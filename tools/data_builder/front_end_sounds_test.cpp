// The front end's sound bank read back as the game reads it: every one of
// its 13 names found in the directory, each a short, audible 22050 Hz mono
// wave of its own.
#include "tools/data_builder/front_end_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "frontend/front_end_sounds.h"
#include "host/testkit/testkit.h"
#include "platform/errors.h"
#include "platform/wave_files.h"
#include "session/audio_banks.h"

namespace data_builder {
namespace {

// The bank goes through a real file because both loader calls read from one: FindMadEntry turns a
// name into an offset, and WaveLoadFile starts reading there.
TEST(FrontEndSoundBank, TheGamesLoaderFindsAllThirteenSounds) {
  testkit::TempDir dir;
  const std::vector<std::uint8_t> bank = FrontEndSoundBank();
  const std::string path = dir / "fefx.mad";
  ASSERT_TRUE(testkit::WriteFile(path, std::string(bank.begin(), bank.end())));
  std::set<std::vector<std::uint8_t>> distinct;
  for (int slot = 0; slot < kFrontEndSoundCount; ++slot) {
    SCOPED_TRACE(FrontEndSoundNames[slot]);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    const std::int32_t offset = FindMadEntry(file, FrontEndSoundNames[slot]);
    std::fclose(file);
    // The directory comes first in the bank, so a sound that was found lies beyond offset 0.
    ASSERT_GT(offset, 0);
    std::uint32_t size = 0;
    WAVEFORMATEX* format = nullptr;
    std::uint8_t* data = nullptr;
    ASSERT_EQ(WaveLoadFile(path.c_str(), &size, &format, &data, offset), 0);
    EXPECT_EQ(format->wFormatTag, 1);
    EXPECT_EQ(format->nChannels, 1);
    EXPECT_EQ(format->nSamplesPerSec, kFrontEndSoundRate);
    EXPECT_EQ(format->wBitsPerSample, 16);
    const auto* samples = reinterpret_cast<const std::int16_t*>(data);
    // The size is in bytes, two to a mono sample: the 0.02 second click is about 441 samples,
    // above the lower bound of 22050 / 100 = 220.
    const std::size_t count = size / 2;
    EXPECT_GE(count, kFrontEndSoundRate / 100) << "at least 10 ms";
    EXPECT_LE(count, kFrontEndSoundRate) << "at most a second";
    int peak = 0;
    // Widening to int first keeps the absolute value of -32768 in range. A peak at 0.7 of full
    // scale is near 22937, between both bounds.
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 32767) << "not clipped";
    EXPECT_LT(std::abs(int{samples[count - 1]}), 2000) << "ends without a click";
    // The set keeps its own copy, so the loader's buffers can be freed next. Two slots with
    // identical samples would collapse into one entry and fail the final count.
    distinct.insert(std::vector<std::uint8_t>(data, data + size));
    ExFree(data);
    ExFree(format);
  }
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kFrontEndSoundCount));
}

// The comparison is byte for byte, so after a change to the synthesis the installed data must be
// rebuilt before this passes.
TEST(FrontEndSoundBank, TheInstallationHoldsTheBank) {
  std::string installed;
  ASSERT_TRUE(testkit::ReadFile(testkit::GameDir() + "/data/fefx.mad", installed));
  const std::vector<std::uint8_t> bank = FrontEndSoundBank();
  EXPECT_EQ(installed, std::string(bank.begin(), bank.end()));
}

}  // namespace
}  // namespace data_builder
