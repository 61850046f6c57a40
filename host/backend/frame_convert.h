// Turns a presented frame of any layout into 32-bit 0x00RRGGBB pixels, the
// form both backends show or store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/backend/backend.h"

namespace host {

void ConvertFrameRow(const FrameImage& frame, int row, std::uint32_t* out);

// A frame held as 0x00RRGGBB pixels, rows from the top.
struct RgbFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Converts into `out`, keeping its storage when the size stays; false, with
// `out` left empty, when there is no memory for the frame.
bool ConvertFrame(const FrameImage& frame, RgbFrame& out);

// Writes an uncompressed 24-bit TGA (top-left origin); false when it fails.
bool WriteTga(const std::string& path, const RgbFrame& frame);

}  // namespace host
