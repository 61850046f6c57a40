/*
 * Tests the wave reader and its checks on small images built in memory and written to a temporary
 * folder, plus one music file from the game folder. The tests follow the calls a player makes:
 * open or re-seek, find the data chunk, read, close, or load in one step. Damaged images must be
 * refused with the output pointers null, and images the check takes must also load. Format records
 * and sample buffers handed out are freed by each test, either with ExFree or through
 * WaveCloseFile.
 */
#include "platform/wave_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "host/testkit/testkit.h"
#include "platform/errors.h"
#include "platform/wave_test_support.h"

namespace {

using wave_fixture::Format;
using wave_fixture::Image;
using wave_fixture::Pattern;

// Each test gets its own fixture object, and so its own folder; file names may repeat between
// tests.
class WaveFilesTest : public ::testing::Test {
 protected:
  // Returns the full path. A failed write marks the test as failed but does not stop it.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = dir_ / name;
    EXPECT_TRUE(testkit::WriteFile(path, bytes));
    return path;
  }
  testkit::TempDir dir_;
};

TEST_F(WaveFilesTest, PcmFormatHasNoExtraBytes) {
  std::string path = Write("pcm.wav", Image(Format{}, Pattern(100)));
  HMMIO file = nullptr;
  WAVEFORMATEX* format = nullptr;
  MMCKINFO riff;
  ASSERT_EQ(WaveOpenFile(path.c_str(), &file, &format, &riff, 0), 0);
  ASSERT_NE(format, nullptr);
  EXPECT_EQ(format->wFormatTag, 1);
  EXPECT_EQ(format->nChannels, 1);
  EXPECT_EQ(format->nSamplesPerSec, 22050u);
  EXPECT_EQ(format->nAvgBytesPerSec, 44100u);
  EXPECT_EQ(format->nBlockAlign, 2);
  EXPECT_EQ(format->wBitsPerSample, 16);
  // The 16 byte format chunk has no count of extra bytes, so this 0 is set by the reader.
  EXPECT_EQ(format->cbSize, 0);
  WaveCloseFile(&file, &format);
  // Closing clears both pointers as well as releasing what they held.
  EXPECT_EQ(file, nullptr);
  EXPECT_EQ(format, nullptr);
}

TEST_F(WaveFilesTest, NonPcmFormatCarriesItsExtraBytes) {
  Format f;
  f.tag = 2;
  f.bits = 4;
  f.extra = {0xAB, 0xCD};
  std::string path = Write("adpcm.wav", Image(f, Pattern(64)));
  HMMIO file = nullptr;
  WAVEFORMATEX* format = nullptr;
  MMCKINFO riff;
  ASSERT_EQ(WaveOpenFile(path.c_str(), &file, &format, &riff, 0), 0);
  EXPECT_EQ(format->wFormatTag, 2);
  // Asserted, since the two bytes read below lie inside the allocation only if the count is 2.
  ASSERT_EQ(format->cbSize, 2);
  // The extra bytes follow the 18 byte record directly, in the same allocation.
  const auto* extra = reinterpret_cast<const std::uint8_t*>(format) + sizeof(WAVEFORMATEX);
  EXPECT_EQ(extra[0], 0xAB);
  EXPECT_EQ(extra[1], 0xCD);
  WaveCloseFile(&file, &format);
}

TEST_F(WaveFilesTest, RefusesWhatIsNotAUsableWave) {
  Format short_fmt;
  // Two bytes under the 16 that each format chunk must hold.
  short_fmt.fmt_size = 14;
  Format non_pcm_cut;  // the extra count promised but the chunk cut before the extra bytes
  non_pcm_cut.tag = 2;
  non_pcm_cut.extra = {1, 2, 3, 4};
  // The cut lengths pick the step that fails. Fourteen bytes leave 2 after the 12 byte RIFF
  // header, too few for a chunk header. Thirty leave 10 of the 16 format bytes after the 20 bytes
  // before them.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"not WAVE", Image(Format{}, Pattern(10), "AVI ")},
      {"short fmt", Image(short_fmt, Pattern(10))},
      {"not RIFF", "JUNKJUNKJUNKJUNKJUNK"},
      {"empty", ""},
      {"header only", Image(Format{}, {}).substr(0, 14)},
      {"fmt cut by the file end", Image(Format{}, {}).substr(0, 30)},
  };
  for (const Case& c : cases) {
    std::string path = Write("bad.wav", c.bytes);
    HMMIO file = nullptr;
    WAVEFORMATEX* format = nullptr;
    MMCKINFO riff;
    EXPECT_EQ(WaveOpenFile(path.c_str(), &file, &format, &riff, 0), kWaveFail) << c.name;
    // The handle is written only on success, so it keeps the null it started with even where the
    // file had been opened and closed again.
    EXPECT_EQ(file, nullptr) << c.name;
    EXPECT_EQ(format, nullptr) << c.name;
  }
  HMMIO file = nullptr;
  WAVEFORMATEX* format = nullptr;
  MMCKINFO riff;
  EXPECT_EQ(WaveOpenFile((dir_ / "missing.wav").c_str(), &file, &format, &riff, 0), kWaveFail);
}

TEST_F(WaveFilesTest, ReadsNoMoreThanTheChunkHolds) {
  std::vector<std::uint8_t> data = Pattern(300);
  std::string path = Write("short.wav", Image(Format{}, data));
  HMMIO file = nullptr;
  WAVEFORMATEX* format = nullptr;
  MMCKINFO riff, chunk;
  ASSERT_EQ(WaveOpenFile(path.c_str(), &file, &format, &riff, 0), 0);
  ASSERT_EQ(WaveSeekData(&file, &chunk, &riff), 0);
  EXPECT_EQ(chunk.cksize, 300u);
  // The filler shows where writing stops: after a 300 byte read, index 300 must still be 0xEE.
  std::vector<std::uint8_t> out(1000, 0xEE);
  std::uint32_t read = 0;
  EXPECT_EQ(WaveReadData(file, 1000, out.data(), &chunk, &read), 0);
  EXPECT_EQ(read, 300u);
  // The size has counted down to 0, so a further read would give nothing until WaveSeekData fills
  // the record afresh from the file.
  EXPECT_EQ(chunk.cksize, 0u);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
  EXPECT_EQ(out[300], 0xEE);
  // Rewinding finds the data again.
  ASSERT_EQ(WaveSeekData(&file, &chunk, &riff), 0);
  EXPECT_EQ(WaveReadData(file, 10, out.data(), &chunk, &read), 0);
  EXPECT_EQ(read, 10u);
  EXPECT_EQ(out[0], data[0]);
  WaveCloseFile(&file, &format);
}

TEST_F(WaveFilesTest, ImageAtAnOffsetOfALargerFile) {
  std::vector<std::uint8_t> first = Pattern(200, 1), second = Pattern(400, 2);
  std::string bank = Image(Format{}, first);
  // Padding to exactly 5000 bytes makes the second image start at the offset the load is given.
  // The two images differ in length and pattern, so loading the wrong one shows.
  bank.resize(5000, 'x');
  bank += Image(Format{}, second);
  std::string path = Write("bank.mad", bank);
  std::uint32_t size = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  ASSERT_EQ(WaveLoadFile(path.c_str(), &size, &format, &data, 5000), 0);
  ASSERT_EQ(size, 400u);
  EXPECT_EQ(std::memcmp(data, second.data(), 400), 0);
  ExFree(data);
  ExFree(format);
  // Offset 0 is the file's start.
  ASSERT_EQ(WaveLoadFile(path.c_str(), &size, &format, &data, 0), 0);
  ASSERT_EQ(size, 200u);
  EXPECT_EQ(std::memcmp(data, first.data(), 200), 0);
  ExFree(data);
  ExFree(format);
}

TEST_F(WaveFilesTest, ChunkSizesAreBoundedByTheFile) {
  // The data chunk claims 2 GB; the file holds 120 bytes of it.
  std::vector<std::uint8_t> data = Pattern(120);
  std::string path = Write("truncated.wav", Image(Format{}, data, "WAVE", 0x7FFFFFF0));
  std::uint32_t size = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* loaded = nullptr;
  // Success shows that the chunk size was cut before the read. Had WaveReadData been asked for the
  // claimed size, it would have met the file's end and returned 1, failing the load.
  ASSERT_EQ(WaveLoadFile(path.c_str(), &size, &format, &loaded, 0), 0);
  EXPECT_EQ(size, 120u);
  EXPECT_EQ(std::memcmp(loaded, data.data(), 120), 0);
  ExFree(loaded);
  ExFree(format);
  // An image whose RIFF chunk ends before a data chunk has none.
  std::string image = Image(Format{}, Pattern(50));
  // The RIFF chunk now ends at byte 8 + 20 = 28. The format chunk's 16 bytes run from 20 to 36, so
  // any data chunk after them lies outside.
  image[4] = 20;  // RIFF size covers only the form type and part of "fmt "
  image[5] = image[6] = image[7] = 0;
  path = Write("cut.wav", image);
  // The pointers still hold the freed addresses from the first load; the loader clears its outputs
  // before it can fail.
  EXPECT_NE(WaveLoadFile(path.c_str(), &size, &format, &loaded, 0), 0);
}

TEST_F(WaveFilesTest, MissingDataChunkIsAFailure) {
  std::string image = Image(Format{}, {});
  // The RIFF size still counts these 8 bytes, so the file also ends before its RIFF chunk does.
  image.resize(image.size() - 8);  // drop the data chunk header
  std::string path = Write("nodata.wav", image);
  std::uint32_t size = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  EXPECT_NE(WaveLoadFile(path.c_str(), &size, &format, &data, 0), 0);
  EXPECT_EQ(data, nullptr);
  // The format had been read before the search for data failed, so this null comes from the
  // loader's own cleanup.
  EXPECT_EQ(format, nullptr);
}

// A RIFF chunk of these chunks.
std::string Riff(std::initializer_list<std::pair<const char*, std::string>> chunks) {
  // The form type counts towards the RIFF size, so a RIFF chunk with nothing else in it has size
  // 4.
  std::string body = "WAVE";
  for (const auto& [id, bytes] : chunks) {
    body += id;
    wave_fixture::Put32(body, static_cast<std::uint32_t>(bytes.size()));
    body += bytes;
    // The pad byte is counted in the RIFF size but not in the chunk's own: "INFOabc" is written
    // with size 7 and takes 8 bytes.
    if (bytes.size() & 1) body.push_back('\0');
  }
  std::string out = "RIFF";
  wave_fixture::Put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

// The format chunk of a good image, for images laid out by hand.
std::string FormatChunk() {
  const std::string image = Image(Format{}, {});
  // Skips RIFF, its size, WAVE, the format id and its size, 4 bytes each, 20 in all.
  return image.substr(20, 16);
}

// The check takes exactly the images the loader loads whole, and says what
// is wrong with the others.
TEST_F(WaveFilesTest, TheImageCheckTakesWhatTheLoaderLoadsWhole) {
  const std::string good = Image(Format{}, Pattern(100));
  Format extra;
  extra.tag = 2;
  extra.bits = 4;
  extra.extra = {1, 2, 3, 4};
  Format extra_cut = extra;
  extra_cut.fmt_size = 21;  // the count says 4 extra bytes; the chunk holds 3
  Format short_fmt;
  short_fmt.fmt_size = 14;
  const std::string data(6, 'd');
  // Each image breaks one rule, so the text names the first one the walk meets. The data chunk
  // that claims 11 bytes over 10 real ones passes the RIFF end by a single byte, the smallest
  // overrun.
  const struct {
    const char* name;
    std::string bytes;
    const char* fault;  // null: taken
  } cases[] = {
      {"a PCM image", good, nullptr},
      {"one with extra format bytes", Image(extra, Pattern(64)), nullptr},
      {"the format after the data", Riff({{"data", data}, {"fmt ", FormatChunk()}}), nullptr},
      {"a list first", Riff({{"LIST", "INFOabc"}, {"fmt ", FormatChunk()}, {"data", data}}),
       nullptr},
      {"a list without its type", Riff({{"LIST", "abc"}, {"fmt ", FormatChunk()}, {"data", data}}),
       "a list chunk without its type"},
      {"empty", "", "not a RIFF WAVE image"},
      {"not WAVE", Image(Format{}, Pattern(10), "AVI "), "not a RIFF WAVE image"},
      {"cut in half", good.substr(0, good.size() / 2), "cut short"},
      {"a data chunk past the RIFF chunk", Image(Format{}, Pattern(10), "WAVE", 11),
       "a chunk runs past the RIFF chunk"},
      {"a short format chunk", Image(short_fmt, Pattern(10)), "its format chunk is cut short"},
      {"extra format bytes past the chunk", Image(extra_cut, Pattern(10)),
       "its format chunk is cut short"},
      {"no format chunk", Riff({{"data", data}}), "no format chunk"},
      {"no data chunk", Riff({{"fmt ", FormatChunk()}}), "no data chunk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write("check.wav", c.bytes);
    const char* fault = WaveFileFault(path.c_str());
    // This comparison takes two nulls as equal and a null against any text as different, so it
    // serves taken and refused images alike.
    EXPECT_STREQ(fault, c.fault);
    std::uint32_t size = 0;
    WAVEFORMATEX* format = nullptr;
    std::uint8_t* loaded = nullptr;
    const std::int32_t load = WaveLoadFile(path.c_str(), &size, &format, &loaded, 0);
    // A refused image's load result is not checked, because the loader can still accept one by
    // cutting its data chunk to what is there.
    if (!fault) {
      EXPECT_EQ(load, 0) << "taken, so it loads";
    }
    ExFree(loaded);
    ExFree(format);
  }
  // Null here means only that the file could not be opened, so a null result alone does not
  // promise that a load will work.
  EXPECT_EQ(WaveFileFault((dir_ / "missing.wav").c_str()), nullptr) << "left to the stream";

  // An image inside a larger file is held to its own limit.
  const std::string path = Write("bank.bin", "12345" + good + "xyz");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // The 5 bytes in front put the image at offset 5. One byte less of limit makes the RIFF chunk
  // too long for it, although the file does hold that byte; offset 4 starts on the '5' and misses
  // the RIFF id.
  EXPECT_EQ(WaveImageFault(file, 5, good.size()), nullptr);
  EXPECT_STREQ(WaveImageFault(file, 5, good.size() - 1), "cut short");
  EXPECT_STREQ(WaveImageFault(file, 4, good.size()), "not a RIFF WAVE image");
  std::fclose(file);
}

TEST_F(WaveFilesTest, SeekingOutsideTheFileIsFatal) {
  std::string path = Write("small.wav", Image(Format{}, Pattern(10)));
  // The block runs in a child process, which must end with code 1. The empty pattern accepts any
  // error output.
  EXPECT_EXIT(
      {
        HMMIO file = nullptr;
        WAVEFORMATEX* format = nullptr;
        MMCKINFO riff;
        WaveOpenFile(path.c_str(), &file, &format, &riff, 100000);
      },
      ::testing::ExitedWithCode(1), "");
  // Here the failure is the null handle, caught before any seek is tried.
  EXPECT_EXIT(
      {
        HMMIO file = nullptr;
        WAVEFORMATEX* format = nullptr;
        MMCKINFO riff;
        WaveSeekFile(&file, &format, &riff, 0);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST_F(WaveFilesTest, SeekFileRereadsAnOpenImage) {
  std::string bank = Image(Format{}, Pattern(30, 3));
  bank.resize(1000, 0);
  Format stereo;
  stereo.channels = 2;
  bank += Image(stereo, Pattern(40, 4));
  std::string path = Write("two.mad", bank);
  HMMIO file = nullptr;
  WAVEFORMATEX* format = nullptr;
  MMCKINFO riff, chunk;
  ASSERT_EQ(WaveOpenFile(path.c_str(), &file, &format, &riff, 0), 0);
  EXPECT_EQ(format->nChannels, 1);
  // Freed by hand because WaveSeekFile overwrites the pointer without releasing the old record.
  ExFree(format);
  ASSERT_EQ(WaveSeekFile(&file, &format, &riff, 1000), 0);
  EXPECT_EQ(format->nChannels, 2);
  // The search starts from the RIFF record that the re-seek just filled, so it finds the second
  // image's 40 bytes and not the first one's 30.
  ASSERT_EQ(WaveSeekData(&file, &chunk, &riff), 0);
  EXPECT_EQ(chunk.cksize, 40u);
  WaveCloseFile(&file, &format);
}

TEST(FrontEndMusicTest, TheBuiltMusicIsAStreamableLoop) {
  std::string path = testkit::GameDir() + "/data/dunmor08.wav";
  EXPECT_EQ(WaveFileFault(path.c_str()), nullptr);
  std::uint32_t size = 0;
  WAVEFORMATEX* format = nullptr;
  std::uint8_t* data = nullptr;
  ASSERT_EQ(WaveLoadFile(path.c_str(), &size, &format, &data, 0), 0);
  EXPECT_EQ(format->wFormatTag, 1);
  EXPECT_EQ(format->nChannels, 2);
  EXPECT_EQ(format->wBitsPerSample, 16);
  // Long enough to hear that it streams: many times the 1.2 s buffer.
  EXPECT_GE(size / format->nAvgBytesPerSec, 20u);
  const auto* s = reinterpret_cast<const std::int16_t*>(data);
  // Counts 16-bit samples over both channels; a stereo frame takes two of them, left and right in
  // turn.
  std::size_t n = size / 2;
  double energy = 0;
  int peak = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Summed as double, since squares of up to about 2^30 each would soon overflow an int.
    energy += static_cast<double>(s[i]) * s[i];
    // Widened before the absolute value: -32768 becomes 32768, which the peak limit below then
    // rejects.
    peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  }
  EXPECT_GT(std::sqrt(energy / static_cast<double>(n)), 1000.0);  // not silent
  EXPECT_LT(peak, 32767);                                          // not clipped
  // The loop has no seam: its last and first frames are both near silence.
  for (int c = 0; c < 2; ++c) {
    // Compares one channel of the last frame, at n - 2 + c, with the same channel of the first. It
    // bounds the jump where the loop joins, not the level on either side.
    EXPECT_LT(std::abs(s[n - 2 + static_cast<std::size_t>(c)] - s[c]), 2000);
  }
  ExFree(data);
  ExFree(format);
}

}  // namespace
