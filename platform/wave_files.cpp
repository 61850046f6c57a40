/*
 * Reads RIFF WAVE images through the buffered mmio calls and separately checks them with plain
 * stdio. Opening or re-seeking parses the header and format chunk and fills the caller's RIFF
 * record; finding the data chunk needs that record, and reading needs the data record that finding
 * fills. These records and the file handle carry the state between calls, so the order is open,
 * find data, read until the chunk size reaches 0, close. Loading runs that sequence in one call,
 * while the checks walk the chunk list without building a format record.
 */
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
  // No search flag is given, so this takes whatever chunk starts at the current position; the
  // caller must already have moved to the image's first byte.
  if (mmioDescend(file, riff, nullptr, 0) != 0) return kWaveFail;
  if (riff->ckid != kRiff || riff->fccType != kWave) return kWaveFail;
  MMCKINFO chunk;
  chunk.ckid = kFmt;
  if (mmioDescend(file, &chunk, riff, MMIO_FINDCHUNK) != 0) return kWaveFail;
  if (chunk.cksize < 16) return kWaveFail;
  std::uint8_t head[16];
  if (mmioRead(file, reinterpret_cast<char*>(head), 16) != 16) return kWaveFail;
  // Assembled from bytes because the file is little-endian; head bytes 02 00 give tag 2.
  std::uint16_t tag = static_cast<std::uint16_t>(head[0] | (head[1] << 8));
  std::uint16_t extra = 0;
  // A PCM chunk may end after its 16 bytes, so no count is read for it and extra stays 0.
  if (tag != WAVE_FORMAT_PCM) {
    std::uint8_t count[2];
    if (mmioRead(file, reinterpret_cast<char*>(count), 2) != 2) return kWaveFail;
    extra = static_cast<std::uint16_t>(count[0] | (count[1] << 8));
  }
  auto* record = static_cast<WAVEFORMATEX*>(ExAlloc(sizeof(WAVEFORMATEX) + extra));
  if (!record) return kWaveFail;
  // The 16 bytes fill the fields before cbSize, which is set separately because a PCM chunk need
  // not hold it.
  std::memcpy(record, head, 16);
  record->cbSize = extra;
  if (extra && mmioRead(file, reinterpret_cast<char*>(record) + sizeof(WAVEFORMATEX), extra) !=
                   static_cast<LONG>(extra)) {
    ExFree(record);
    return kWaveFail;
  }
  // Ascending moves to the end of the chunk, past any bytes not read above. The record is handed
  // over only after this succeeds, so on failure *format stays null.
  if (mmioAscend(file, &chunk, 0) != 0) {
    ExFree(record);
    return kWaveFail;
  }
  *format = record;
  return 0;
}

}  // namespace

// On failure the file is closed again and *file is left as the caller had it. A start_offset of 0
// or less reads from the start; a failed seek goes to ExFatalError instead of returning kWaveFail.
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

// Parses an image in a file that is already open. *format is cleared without being freed, so the
// caller must free the old record first. A parse failure leaves the file open.
std::int32_t WaveSeekFile(HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riff,
                          std::int32_t start_offset) {
  if (!file || !*file) ExFatalError("WaveSeekFile", "Somethings buggered error");
  *format = nullptr;
  if (mmioSeek(*file, start_offset, kSeekSet) == -1)
    ExFatalError("WaveSeekFile: Seek", "Seek failed SR");
  return ReadHeaderAndFormat(*file, format, riff);
}

std::int32_t WaveSeekData(HMMIO* file, MMCKINFO* data, MMCKINFO* riff) {
  // dwDataOffset points at the form type, so 4 more bytes lead to the first chunk. For an image at
  // 5000 it is 5008, and the search starts at 5012. Starting there each time lets a looping reader
  // rewind.
  if (mmioSeek(*file, static_cast<LONG>(riff->dwDataOffset + 4), kSeekSet) == -1) return -1;
  data->ckid = kData;
  return static_cast<std::int32_t>(mmioDescend(*file, data, riff, MMIO_FINDCHUNK));
}

std::int32_t WaveReadData(HMMIO file, std::uint32_t wanted, std::uint8_t* destination,
                          MMCKINFO* data, std::uint32_t* read) {
  MMIOINFO info;
  // The loop below works on this copy of the buffer pointers; mmioSetInfo must hand the copy back,
  // after a break too, or the next read would start at the old position.
  std::int32_t error = static_cast<std::int32_t>(mmioGetInfo(file, &info, 0));
  if (error != 0) {
    *read = 0;
    return error;
  }
  std::uint32_t count = wanted > data->cksize ? data->cksize : wanted;
  // Taken off before copying: with 300 bytes left and 1000 wanted, count is 300 and cksize becomes
  // 0. A read that stops early has still used up the full count, and only *read tells how much
  // arrived.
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
  // The format record was already allocated by the open, so this path frees it and leaves *format
  // null.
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
  // Copied first because WaveReadData counts chunk.cksize down while it runs.
  std::uint32_t wanted = chunk.cksize;
  std::uint32_t got = 0;
  error = WaveReadData(file, wanted, buffer, &chunk, &got);
  if (error != 0) {
    ExFree(buffer);
    WaveCloseFile(&file, format);
    return error;
  }
  // Closed directly, since WaveCloseFile would also free the format record that now passes to the
  // caller.
  mmioClose(file, 0);
  *data = buffer;
  *size = got;
  return 0;
}

// Accepts either pointer already null and clears what it releases, so a second call does nothing.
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

namespace {

std::uint32_t Le32At(const std::uint8_t* p) {
  // The top byte is widened to unsigned before its shift; 0x80 or more shifted by 24 would not fit
  // an int.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Why a format chunk of `bytes` bytes at `at` cannot be read into a format
// record, or null: 16 bytes, and for other than PCM the count of extra bytes
// and those bytes, all inside the chunk.
const char* FormatChunkFault(std::FILE* file, std::uint64_t at, std::uint32_t bytes) {
  std::uint8_t head[18] = {};
  // A 16 or 17 byte chunk has no full count, so reading 18 could take in bytes of the next chunk.
  const std::size_t wanted = bytes >= 18 ? 18 : 16;
  if (bytes < 16 || std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 ||
      std::fread(head, 1, wanted, file) != wanted)
    return "its format chunk is cut short";
  if ((head[0] | head[1] << 8) == WAVE_FORMAT_PCM) return nullptr;
  // A chunk of 21 bytes with a count of 4 needs 18 + 4 = 22 and is refused.
  if (bytes < 18 || 18u + (head[16] | head[17] << 8) > bytes)
    return "its format chunk is cut short";
  return nullptr;
}

}  // namespace

const char* WaveImageFault(std::FILE* file, std::uint64_t offset, std::uint64_t limit) {
  std::uint8_t head[12] = {};
  if (limit < sizeof head || std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(head, 1, sizeof head, file) != sizeof head || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return "not a RIFF WAVE image";
  // The size field leaves out the 8 bytes of id and size. The sum is 64-bit so that a size near 4
  // GB cannot wrap to a small number.
  const std::uint64_t riff_bytes = 8 + std::uint64_t{Le32At(head + 4)};
  if (riff_bytes > limit) return "cut short";
  // The chunks after the header, each with its pad byte, all inside the
  // RIFF chunk, up to a format chunk and a data chunk.
  const std::uint64_t riff_end = offset + riff_bytes;
  std::uint64_t at = offset + sizeof head;
  bool format = false, data = false;
  while (!(format && data) && at + 8 <= riff_end) {
    std::uint8_t chunk[8];
    if (std::fseek(file, static_cast<long>(at), SEEK_SET) != 0 ||
        std::fread(chunk, 1, sizeof chunk, file) != sizeof chunk)
      return "cut short";
    const std::uint32_t bytes = Le32At(chunk + 4);
    if (at + 8 + bytes > riff_end) return "a chunk runs past the RIFF chunk";
    // A list names its type in its first four bytes, which the reader reads.
    if ((std::memcmp(chunk, "LIST", 4) == 0 || std::memcmp(chunk, "RIFF", 4) == 0) && bytes < 4)
      return "a list chunk without its type";
    // Only the first format chunk is examined, as the search in ReadHeaderAndFormat also stops at
    // the first.
    if (!format && std::memcmp(chunk, "fmt ", 4) == 0) {
      if (const char* fault = FormatChunkFault(file, at + 8, bytes)) return fault;
      format = true;
    }
    data = data || std::memcmp(chunk, "data", 4) == 0;
    // Chunks start on even distances: a 7 byte chunk moves on by 8 + 7 + 1 = 16.
    at += 8 + std::uint64_t{bytes} + (bytes & 1);
  }
  if (!format) return "no format chunk";
  if (!data) return "no data chunk";
  return nullptr;
}

const char* WaveFileFault(const char* name) {
  std::FILE* file = crt::fopen(name, "rb");
  if (!file) return nullptr;
  // The whole length is the limit. Where this leaves the position does not matter, as
  // WaveImageFault seeks before it reads.
  const long length = GetFileLength(file);
  const char* fault = length < 0 ? "cannot be read" : WaveImageFault(file, 0, static_cast<std::uint64_t>(length));
  std::fclose(file);
  return fault;
}
