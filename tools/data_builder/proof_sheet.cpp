/*
 * Draws into a picture in memory and writes it out as a TGA. SetPixel16 and Label both go through
 * Set, so its bounds test clips whatever they draw.
 */
#include "tools/data_builder/proof_sheet.h"

#include "tools/data_builder/file_output.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {

ProofSheet::ProofSheet(int w, int h, std::uint32_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

void ProofSheet::Set(int x, int y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x)] = rgb;
}

void ProofSheet::SetPixel16(int x, int y, std::uint16_t p, bool is_565) {
  const int r = is_565 ? p >> 11 : (p >> 10) & 31;
  // The sixth green bit of 5:6:5 is dropped, so that all three channels run 0..31 for the widening
  // below.
  const int g = is_565 ? ((p >> 5) & 63) >> 1 : (p >> 5) & 31;
  const int b = p & 31;
  // Repeating the top three bits at the bottom spreads 0..31 over 0..255: 31 gives 248 | 7 = 255,
  // and 16 gives 128 | 4 = 132.
  Set(x, y, static_cast<std::uint32_t>((r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 |
                                       (b << 3 | b >> 2)));
}

void ProofSheet::Label(int x, int y, const std::string& text, std::uint32_t rgb) {
  Canvas c(TextWidth(text) + 1, 8, 0);
  c.DrawText(0, 0, text, 1);
  // Only the set pixels are copied, so the sheet shows through around the letters.
  for (int cy = 0; cy < c.height; ++cy)
    for (int cx = 0; cx < c.width; ++cx)
      if (c.At(cx, cy)) Set(x + cx, y + cy, rgb);
}

bool WriteProofSheet(const ProofSheet& sheet, const std::filesystem::path& path,
                     std::string& error) {
  std::string bytes(18, '\0');
  bytes[2] = 2;  // uncompressed true colour
  // Sizes go low byte first: a width of 300 is stored as 44, 1.
  bytes[12] = static_cast<char>(sheet.width & 0xFF);
  bytes[13] = static_cast<char>(sheet.width >> 8);
  bytes[14] = static_cast<char>(sheet.height & 0xFF);
  bytes[15] = static_cast<char>(sheet.height >> 8);
  bytes[16] = 24;
  bytes[17] = 0x20;  // rows top first
  for (std::uint32_t rgb : sheet.pixels) {
    // TGA keeps blue first, so 0x112233 is written as 33 22 11.
    bytes.push_back(static_cast<char>(rgb & 0xFF));
    bytes.push_back(static_cast<char>((rgb >> 8) & 0xFF));
    bytes.push_back(static_cast<char>((rgb >> 16) & 0xFF));
  }
  return WriteFileReplacing(path, bytes, error);
}

}  // namespace data_builder
