// Turns a presented frame of any layout into 32-bit 0x00RRGGBB pixels, the
// form the sdl backend's texture shows, or into the 24-bit rows of a TGA
// file, the form headless writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/backend/backend.h"

namespace host {

// The whole frame into rows of 0x00RRGGBB pixels `out_pitch` bytes apart,
// in one pass: the layout is chosen once, each layout has its own loop.
void ConvertFrameInto(const FrameImage& frame, std::uint32_t* out, std::ptrdiff_t out_pitch);

// The whole frame into rows of blue, green, red bytes `out_pitch` apart.
void ConvertFrameToBgr(const FrameImage& frame, std::uint8_t* out, std::ptrdiff_t out_pitch);

// A frame held as 0x00RRGGBB pixels, rows from the top.
struct RgbFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Converts into `out`, keeping its storage when the size stays; false, with
// `out` left empty, when there is no memory for the frame.
bool ConvertFrame(const FrameImage& frame, RgbFrame& out);

// The bytes of an uncompressed 24-bit TGA file (top-left origin).
inline constexpr std::size_t kTgaHeaderBytes = 18;
void FillTgaHeader(int width, int height, std::uint8_t (&header)[kTgaHeaderBytes]);

// The frame as a whole TGA file's bytes, converted in one pass; false, with
// `out` left empty, when there is no memory for it.
bool EncodeTga(const FrameImage& frame, std::vector<std::uint8_t>& out);

// Writes an uncompressed 24-bit TGA (top-left origin); false when it fails.
bool WriteTga(const std::string& path, const RgbFrame& frame);
// Writes bytes made by EncodeTga; false when it fails.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace host
