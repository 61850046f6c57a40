#include "platform/wave_files.h"

#include <cstdio>
#include <cstring>

#include "host/crt/crt.h"
#include "platform/data_files.h"
#include "platform/errors.h"

using namespace winmm;

namespace {

constexpr FOURCC kRiff = MakeFourCC('R', 'I', 'F', 'F');
constexpr FOURCC kWave = MakeFourCC('W', 'A', 'V', 'E');
constexpr FOURCC kFmt = MakeFourCC('f', 'm', 't', ' ');
constexpr FOURCC kData = MakeFourCC('d', 'a', 't', 'a');

// Steps 3 to 7 of opening: the header, the format chunk and its record.
std::int32_t ReadHeaderAndFormat(HMMIO file, WAVEFORMATEX** format, MMCKINFO* riff) {
  if (mmioDescend(file, riff, nullptr, 0) != 0) return kWaveFail;
  if (riff->ckid != kRiff || riff->fccType != kWave) return kWaveFail;
  MMCKINFO chunk;
  chunk.ckid = kFmt;
  if (mmioDescend(file, &chunk, riff, MMIO_FINDCHUNK) != 0) return kWaveFail;
  if (chunk.cksize < 16) return kWaveFail;
  std::uint8_t head[16];
  if (mmioRead(file, reinterpret_cast<char*>(head), 16) != 16) return kWaveFail;
  std::uint16_t tag = static_cast<std::uint16_t>(head[0] | (head[1] << 8));
  std::uint16_t extra = 0;
  if (tag != WAVE_FORMAT_PCM) {
    std::uint8_t count[2];
    if (mmioRead(file, reinterpret_cast<char*>(count), 2) != 2) return kWaveFail;
    extra = static_cast<std::uint16_t>(count[0] | (count[1] << 8));
  }
  auto* record = static_cast<WAVEFORMATEX*>(ExAlloc(sizeof(WAVEFORMATEX) + extra));
  if (!record) return kWaveFail;
  std::memcpy(record, head, 16);
  record->cbSize = extra;
  if (extra && mmioRead(file, reinterpret_cast<char*>(record) + sizeof(WAVEFORMATEX), extra) !=
                   static_cast<LONG>(extra)) {
    ExFree(record);
    return kWaveFail;
  }
  if (mmioAscend(file, &chunk, 0) != 0) {
    ExFree(record);
    return kWaveFail;
  }
  *format = record;
  return 0;
}

}  // namespace

std::int32_t WaveOpenFile(const char* name, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riff,
                          std::int32_t start_offset) {
  *format = nullptr;
  HMMIO opened = mmioOpenA(name, nullptr, MMIO_ALLOCBUF | MMIO_READ);
  if (!opened) return kWaveFail;
  if (start_offset > 0 && mmioSeek(opened, start_offset, kSeekSet) == -1)
    ExFatalError("WaveOpenFile: Seek", "Seek failed SR");
  if (ReadHeaderAndFormat(opened, format, riff) != 0) {
    mmioClose(opened, 0);
    return kWaveFail;
  }
  *file = opened;
  return 0;
}

std::int32_t WaveSeekFile(HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riff,
                          std::int32_t start_offset) {
  if (!file || !*file) ExFatalError("WaveSeekFile", "Somethings buggered error");
  *format = nullptr;
  if (mmioSeek(*file, start_offset, kSeekSet) == -1)
    ExFatalError("WaveSeekFile: Seek", "Seek failed SR");
  return ReadHeaderAndFormat(*file, format, riff);
}

std::int32_t WaveSeekData(HMMIO* file, MMCKINFO* data, MMCKINFO* riff) {
  if (mmioSeek(*file, static_cast<LONG>(riff->dwDataOffset + 4), kSeekSet) == -1) return -1;
  data->ckid = kData;
  return static_cast<std::int32_t>(mmioDescend(*file, data, riff, MMIO_FINDCHUNK));
}

std::int32_t WaveReadData(HMMIO file, std::uint32_t wanted, std::uint8_t* destination,
                          MMCKINFO* data, std::uint32_t* read) {
  MMIOINFO info;
  std::int32_t error = static_cast<std::int32_t>(mmioGetInfo(file, &info, 0));
  if (error != 0) {
    *read = 0;
    return error;
  }
  std::uint32_t count = wanted > data->cksize ? data->cksize : wanted;
  data->cksize -= count;
  std::int32_t result = 0;
  std::uint32_t done = 0;
  for (; done < count; ++done) {
    if (info.pchNext == info.pchEndRead) {
      error = static_cast<std::int32_t>(mmioAdvance(file, &info, MMIO_READ));
      if (error != 0) {
        result = error;
        break;
      }
      if (info.pchNext == info.pchEndRead) {
        result = 1;  // the file ends before the chunk does
        break;
      }
    }
    destination[done] = static_cast<std::uint8_t>(*info.pchNext++);
  }
  mmioSetInfo(file, &info, 0);
  *read = done;
  return result;
}

std::int32_t WaveLoadFile(const char* name, std::uint32_t* size, WAVEFORMATEX** format,
                          std::uint8_t** data, std::int32_t start_offset) {
  HMMIO file = nullptr;
  MMCKINFO riff, chunk;
  *data = nullptr;
  *size = 0;
  std::int32_t error = WaveOpenFile(name, &file, format, &riff, start_offset);
  if (error != 0) return error;
  error = WaveSeekData(&file, &chunk, &riff);
  if (error != 0) {
    WaveCloseFile(&file, format);
    return error;
  }
  // The chunk size was cut to what the file holds, so this is no larger.
  auto* buffer = static_cast<std::uint8_t*>(ExAlloc(chunk.cksize ? chunk.cksize : 1));
  if (!buffer) {
    WaveCloseFile(&file, format);
    return 1;
  }
  std::uint32_t wanted = chunk.cksize;
  std::uint32_t got = 0;
  error = WaveReadData(file, wanted, buffer, &chunk, &got);
  if (error != 0) {
    ExFree(buffer);
    WaveCloseFile(&file, format);
    return error;
  }
  mmioClose(file, 0);
  *data = buffer;
  *size = got;
  return 0;
}

std::int32_t WaveCloseFile(HMMIO* file, WAVEFORMATEX** format) {
  if (*format) {
    ExFree(*format);
    *format = nullptr;
  }
  if (*file) {
    mmioClose(*file, 0);
    *file = nullptr;
  }
  return 0;
}

const char* WaveFileFault(const char* name) {
  std::FILE* file = crt::fopen(name, "rb");
  if (!file) return nullptr;
  std::uint8_t head[12] = {};
  const bool read = std::fread(head, 1, sizeof head, file) == sizeof head;
  const long length = GetFileLength(file);
  // The chunks after the header, walked to the data chunk.
  const char* fault = nullptr;
  if (!read || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    fault = "not a RIFF WAVE file";
  } else {
    const std::uint64_t riff_end =
        8 + std::uint64_t{head[4] | head[5] << 8 | head[6] << 16 | static_cast<std::uint32_t>(head[7]) << 24};
    if (length < 0 || riff_end > static_cast<std::uint64_t>(length)) fault = "cut short";
    std::uint64_t at = sizeof head;
    bool data = false;
    while (!fault && !data && at + 8 <= riff_end) {
      std::uint8_t chunk[8];
      if (std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 ||
          std::fread(chunk, 1, sizeof chunk, file) != sizeof chunk)
        break;
      const std::uint32_t bytes = chunk[4] | chunk[5] << 8 | chunk[6] << 16 |
                                  static_cast<std::uint32_t>(chunk[7]) << 24;
      data = std::memcmp(chunk, "data", 4) == 0;
      if (at + 8 + bytes > riff_end) fault = "a chunk runs past the file";
      at += 8 + bytes + (bytes & 1);
    }
    if (!fault && !data) fault = "no data chunk";
  }
  std::fclose(file);
  return fault;
}
