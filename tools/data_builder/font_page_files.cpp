/*
 * Loads font pages from an installed game and turns two file formats into one PagePicture. A
 * front-end picture goes straight from the file to its check, while a match page is first cut out
 * of an archive bank. Both checks empty the output first and fill it only after the last test
 * passes, so a returned reason comes with an empty picture.
 */
#include "tools/data_builder/font_page_files.h"

#include <cstring>

#include "host/fs/paths.h"
#include "records/mad_files.h"
#include "records/tim_files.h"
#include "render/text_font.h"
#include "scene/tim_list.h"
#include "tools/data_builder/installed_files.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {

bool ReadGameFile(const std::filesystem::path& root, const std::string& game_path,
                  std::vector<std::uint8_t>& out) {
  const std::string path =
      fs::ResolvePath(std::filesystem::absolute(root).string() + "/" + game_path);
  return !path.empty() && ReadWholeFile(path, out);
}

std::vector<std::uint8_t> BankMember(const std::vector<std::uint8_t>& bank, std::size_t k) {
  MadEntry first{}, entry{};
  if (bank.size() < sizeof first) return {};
  std::memcpy(&first, bank.data(), sizeof first);
  // The first member's data starts where the directory ends, so its offset divided by the entry
  // size gives the member count. The second test keeps the entry itself inside a truncated bank.
  if (k >= first.offset / sizeof(MadEntry) || (k + 1) * sizeof entry > bank.size()) return {};
  std::memcpy(&entry, bank.data() + k * sizeof entry, sizeof entry);
  // Added in 64 bits, so a huge offset plus size cannot wrap round and pass.
  if (std::uint64_t{entry.offset} + entry.size > bank.size()) return {};
  return {bank.begin() + entry.offset, bank.begin() + entry.offset + entry.size};
}

std::string FrontEndPictureFault(const std::vector<std::uint8_t>& file, PagePicture& out) {
  out = PagePicture{};
  if (file.size() < kTim16PixelOffset) return "shorter than its header";
  std::uint32_t flags = 0;
  TimImageHeader image{};
  std::memcpy(&flags, file.data() + 4, sizeof flags);
  std::memcpy(&image, file.data() + 8, sizeof image);
  if (flags != kTimMode16Bit) return "not a TIM of 16-bit pixels without colours";
  if (image.width_units != kFontPictureWidth) return "not 256 pixels a row";
  if (image.height == 0) return "no rows";
  // For 256 by 16 pixels this is 4096, so the file must hold 20 + 8192 = 8212 bytes and
  // image_bytes must be 8204.
  const std::size_t pixels = std::size_t{image.width_units} * image.height;
  // The game takes every pixel from byte 20 to the end.
  if (file.size() != kTim16PixelOffset + 2 * pixels || image.image_bytes != 12 + 2 * pixels)
    return std::to_string(file.size()) + " bytes where its header says " +
           std::to_string(kTim16PixelOffset + 2 * pixels);
  out.width = image.width_units;
  out.height = image.height;
  out.pixels.resize(pixels);
  std::memcpy(out.pixels.data(), file.data() + kTim16PixelOffset, 2 * pixels);
  return "";
}

std::string MatchPictureFault(const std::vector<std::uint8_t>& tim, PagePicture& out) {
  out = PagePicture{};
  TimInfo info;
  if (const char* fault = TimFault(tim.data(), tim.size(), &info)) return fault;
  if (info.pixel_mode != kTimMode8Bit) return "not an 8-bit TIM";
  if (info.width == 0 || info.height == 0) return "no pixels";
  if (info.width > kTexturePageSide || info.height > kTexturePageSide)
    return "larger than a texture page";
  out.match = true;
  out.width = info.width;
  out.height = info.height;
  out.colours.resize(info.colour_count);
  std::memcpy(out.colours.data(), info.colour_table, 2 * out.colours.size());
  // Each 8-bit index widens to 16 bits here, so both kinds of page share one pixel vector.
  out.pixels.assign(info.pixels, info.pixels + std::size_t(info.width) * info.height);
  return "";
}

}  // namespace data_builder
