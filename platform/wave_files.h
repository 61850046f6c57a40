// RIFF WAVE files: opening an image (at any byte offset of a larger file),
// its format record, finding the data chunk and reading from it.
#pragma once

#include <cstdint>
#include <cstdio>

#include "host/winmm/winmm.h"

using winmm::HMMIO;
using winmm::MMCKINFO;
using winmm::WAVEFORMATEX;

inline constexpr std::int32_t kWaveFail = static_cast<std::int32_t>(0x80004005);

// All return 0 on success. A wave format record is 18 bytes plus its extra
// bytes, allocated with ExAlloc; its owner frees it with ExFree.
std::int32_t WaveOpenFile(const char* name, HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riff,
                          std::int32_t start_offset);
std::int32_t WaveSeekFile(HMMIO* file, WAVEFORMATEX** format, MMCKINFO* riff,
                          std::int32_t start_offset);
std::int32_t WaveSeekData(HMMIO* file, MMCKINFO* data, MMCKINFO* riff);
// Reads min(wanted, bytes left in the chunk); the chunk's size counts down.
std::int32_t WaveReadData(HMMIO file, std::uint32_t wanted, std::uint8_t* destination,
                          MMCKINFO* data, std::uint32_t* read);
std::int32_t WaveLoadFile(const char* name, std::uint32_t* size, WAVEFORMATEX** format,
                          std::uint8_t** data, std::int32_t start_offset);
std::int32_t WaveCloseFile(HMMIO* file, WAVEFORMATEX** format);
// Why the RIFF WAVE image at `offset` of an open file, `limit` bytes long at
// most, cannot be loaded whole, or null: its RIFF chunk lies inside the
// limit and its chunks inside the RIFF chunk, among them a format chunk
// that holds its format record and a data chunk.
const char* WaveImageFault(std::FILE* file, std::uint64_t offset, std::uint64_t limit);
// The same for a lone wave file, the whole file its image; null also for a
// file that cannot be opened, which the stream's start refuses as before.
const char* WaveFileFault(const char* name);
