/*
 * Serialises a picture description into TIM bytes: header, colour table when the pixels are
 * indices, then the image block. TimImage sends 16-bit pictures to DirectTimImage and packs the
 * indexed ones itself. Short colour or pixel lists are filled up with 0, so the block sizes
 * written ahead of the data hold regardless.
 */
#include "tools/data_builder/tim_writer.h"

#include "records/tim_files.h"

namespace data_builder {
namespace {

// Identifier and flags, then the image block; pixels missing from the
// description are 0.
Bytes DirectTimImage(const TimDescription& tim) {
  Bytes out;
  Append(out, kTimIdentifier);
  Append(out, kTimMode16Bit);
  const std::size_t count = static_cast<std::size_t>(tim.width) * tim.height;
  TimImageHeader image{};
  // The size includes the block's own 12 bytes: 256 by 3 pixels give 12 + 1536 = 1548.
  image.image_bytes = static_cast<std::uint32_t>(12 + count * 2);
  image.width_units = static_cast<std::uint16_t>(tim.width);
  image.height = static_cast<std::uint16_t>(tim.height);
  Append(out, image);
  for (std::size_t i = 0; i < count; ++i)
    Append(out, i < tim.direct.size() ? tim.direct[i] : std::uint16_t{0});
  return out;
}

}  // namespace

Bytes TimImage(const TimDescription& tim) {
  if (tim.bits == 16) return DirectTimImage(tim);
  const bool four = tim.bits == 4;
  const std::size_t colour_count = four ? 16 : 256;
  Bytes out;
  TimHeader header{};
  header.identifier = kTimIdentifier;
  header.flags = (four ? kTimMode4Bit : kTimMode8Bit) | kTimHasColourTable;
  header.colour_table_bytes = static_cast<std::uint32_t>(12 + colour_count * 2);
  header.colour_count = static_cast<std::uint16_t>(colour_count);
  header.colour_table_height = 1;
  Append(out, header);
  for (std::size_t i = 0; i < colour_count; ++i)
    Append(out, i < tim.colours.size() ? tim.colours[i] : std::uint16_t{0});
  // Widths in the file count 16-bit units: a 4-bit picture 64 pixels wide has rows of 32 bytes, or
  // 16 units.
  const std::size_t row_bytes = four ? tim.width / 2 : tim.width;
  TimImageHeader image{};
  image.image_bytes = static_cast<std::uint32_t>(12 + row_bytes * tim.height);
  image.width_units = static_cast<std::uint16_t>(four ? tim.width / 4 : tim.width / 2);
  image.height = static_cast<std::uint16_t>(tim.height);
  Append(out, image);
  for (int y = 0; y < tim.height; ++y) {
    for (std::size_t x = 0; x < row_bytes; ++x) {
      auto at = [&](std::size_t px) -> std::uint8_t {
        const std::size_t i = static_cast<std::size_t>(y) * tim.width + px;
        return i < tim.pixels.size() ? tim.pixels[i] : 0;
      };
      // The left pixel goes in the low half of the byte: indices 3 and 10 make 0xA3. Higher bits
      // of an index are dropped.
      if (four)
        out.push_back(static_cast<std::uint8_t>((at(2 * x) & 15) | (at(2 * x + 1) & 15) << 4));
      else
        out.push_back(at(x));
    }
  }
  return out;
}

}  // namespace data_builder
