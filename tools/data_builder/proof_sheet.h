// A picture for the proof sheets: 24-bit colour, written as an uncompressed
// TGA that any viewer opens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

struct ProofSheet {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows top first

  ProofSheet(int w, int h, std::uint32_t fill = 0x404040);
  // Drawing outside the sheet is clipped.
  void Set(int x, int y, std::uint32_t rgb);
  // A 16-bit pixel of the game: 5:6:5 when `is_565`, else 5:5:5.
  void SetPixel16(int x, int y, std::uint16_t pixel, bool is_565);
  // A small label in the builder's block letters (A-Z, 0-9, '-', '.').
  void Label(int x, int y, const std::string& text, std::uint32_t rgb = 0xFFFFFF);
};

bool WriteProofSheet(const ProofSheet& sheet, const std::filesystem::path& path,
                     std::string& error);

}  // namespace data_builder
