// The sample banks' writers read back by the game's own loaders: an 8-bit
// wave as the sound stand-in takes it, and a bank whose entries share
// recordings, each stored once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/errors.h"
#include "platform/wave_files.h"
#include "records/mad_files.h"
#include "session/audio_banks.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/wave_writer.h"

namespace data_builder {
namespace {

struct LoadedWave {
  std::uint16_t bits = 0, channels = 0, block = 0;
  std::uint32_t rate = 0;
  std::vector<std::uint8_t> data;
};

LoadedWave Load(const std::string& path, std::int32_t offset) {
  LoadedWave wave;
  std::uint32_t size = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  EXPECT_EQ(WaveLoadFile(path.c_str(), &size, &format, &data, offset), 0);
  if (!format) return wave;
  wave.bits = format->wBitsPerSample;
  wave.channels = format->nChannels;
  wave.block = format->nBlockAlign;
  wave.rate = format->nSamplesPerSec;
  wave.data.assign(data, data + size);
  ExFree(data);
  ExFree(format);
  return wave;
}

TEST(PcmWaveFile8, IsAnUnsignedWaveWithSilenceAtTheMiddle) {
  testkit::TempDir dir;
  // Silence, the loudest sample each way, and half of it.
  const std::vector<double> samples = {0.0, 2.0, -2.0, 1.0, -1.0};
  const std::vector<std::uint8_t> image = PcmWaveFile8(samples, 1, 22050, 1.0);
  ASSERT_TRUE(testkit::WriteFile(dir / "w.wav", std::string(image.begin(), image.end())));
  const LoadedWave wave = Load(dir / "w.wav", 0);
  EXPECT_EQ(wave.bits, 8);
  EXPECT_EQ(wave.channels, 1);
  EXPECT_EQ(wave.block, 1);
  EXPECT_EQ(wave.rate, 22050u);
  // 128 the silence, the loudest at full scale without wrapping round.
  EXPECT_EQ(wave.data, (std::vector<std::uint8_t>{128, 255, 1, 192, 64}));
  // A silent wave stays silent rather than dividing by its zero peak.
  const std::vector<std::uint8_t> quiet = PcmWaveFile8({0.0, 0.0}, 1, 11025, 0.9);
  ASSERT_TRUE(testkit::WriteFile(dir / "q.wav", std::string(quiet.begin(), quiet.end())));
  EXPECT_EQ(Load(dir / "q.wav", 0).data, (std::vector<std::uint8_t>{128, 128}));
}

TEST(SharedNamedMadImage, EntriesThatShareARecordingHaveOneOffset) {
  testkit::TempDir dir;
  const std::vector<Bytes> recordings = {PcmWaveFile8({0.0, 0.0, 0.0}, 1, 11025, 0.0),
                                         PcmWaveFile8({0.5, -0.5}, 1, 11025, 0.9),
                                         PcmWaveFile8({0.1, 0.9, -0.3}, 1, 11025, 0.9)};
  const std::vector<std::string> names = {"NMBX0000.WAV", "NMBX0001.WAV", "NMBY0001.WAV",
                                          "NMBZ0001.WAV", "NMBX0002.WAV"};
  // The first entry names the second recording: a reader counts the
  // entries by the first entry's offset, so that recording must come first.
  const std::vector<int> recording_of = {1, 0, 2, 0, 1};
  const Bytes bank = SharedNamedMadImage(names, recording_of, recordings);
  std::size_t stored = names.size() * sizeof(MadNamedEntry);
  for (const Bytes& r : recordings) stored += r.size();
  EXPECT_EQ(bank.size(), stored) << "each recording once";
  const std::string path = dir / "nm.mad";
  ASSERT_TRUE(testkit::WriteFile(path, std::string(bank.begin(), bank.end())));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(NamedBankFault(file), "");
  std::vector<std::int32_t> offsets;
  for (const std::string& name : names) offsets.push_back(FindMadEntry(file, name.c_str()));
  std::fclose(file);
  EXPECT_EQ(offsets[0], static_cast<std::int32_t>(names.size() * sizeof(MadNamedEntry)));
  EXPECT_EQ(offsets[1], offsets[3]);
  EXPECT_EQ(offsets[0], offsets[4]);
  EXPECT_NE(offsets[1], offsets[2]);
  EXPECT_NE(offsets[0], offsets[1]);
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const Bytes& wanted = recordings[static_cast<std::size_t>(recording_of[i])];
    EXPECT_EQ(Load(path, offsets[i]).data, std::vector<std::uint8_t>(wanted.begin() + 44, wanted.end()));
  }
}

}  // namespace
}  // namespace data_builder
