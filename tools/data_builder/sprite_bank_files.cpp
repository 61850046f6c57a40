/*
 * Lays a bank's sprites out as a file and checks such files by reading them back. Reading goes
 * record by record: each is tested against the end of the one before, and its pixels are fetched
 * through the sprite cache's reader if its size and place allow. Faults are gathered as text
 * instead of stopping at the first, save when a file cannot be read or is too short for its
 * records. The .555 and .565 readings are then compared sprite by sprite, and the glyphs are
 * checked on the .555 one alone.
 */
#include "tools/data_builder/sprite_bank_files.h"

#include <algorithm>
#include <cstring>

#include "frontend/front_end_graphics.h"
#include "tools/data_builder/installed_files.h"

namespace data_builder {
namespace {

std::string Sprite(std::size_t k) { return "sprite " + std::to_string(k); }

// Worked out in 64 bits, as a size from a damaged file can be huge: 50000 by 50000 makes
// 5,000,000,000 bytes, too many for 32. The result means something just for positive sizes, so
// callers test the width and height as well.
std::uint64_t PixelBytes(const SpriteRecord& r) {
  return std::uint64_t{static_cast<std::uint32_t>(r.width)} * static_cast<std::uint32_t>(r.height) *
         2;
}

// The file's unsigned sizes turn signed here, so one of 2^31 or more becomes negative and is
// reported as no size.
SpriteRecord RecordOf(const SpriteFileRecord& raw, const std::string& game_path) {
  SpriteRecord record;
  record.width = static_cast<std::int32_t>(raw.width);
  record.height = static_cast<std::int32_t>(raw.height);
  record.file_offset = raw.offset;
  record.file_name = game_path;
  return record;
}

// The sprite's pixels through the cache's own read, into a block of our own.
std::vector<std::uint16_t> ReadSpritePixels(SpriteRecord& record) {
  // Allocates the full size at once, so the record must have passed Readable first. An empty
  // result means the read failed, since a readable sprite has at least one pixel.
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(PixelBytes(record) / 2));
  CacheBlock block;
  block.start = reinterpret_cast<std::uint8_t*>(pixels.data());
  block.end = block.start + PixelBytes(record);
  const bool read = ReadCacheBlockPixels(&block, &record);
  record.pixels = nullptr;  // the block is ours, not the cache's
  if (!read) pixels.clear();
  return pixels;
}

// The rules of one record: a size, within the cache, its pixels packed
// right after the previous sprite's and inside the file. Gives the end of
// its pixels.
std::uint64_t CheckRecord(const SpriteRecord& r, std::size_t k, std::uint64_t expected,
                          std::uint64_t file_bytes, const std::string& file,
                          std::vector<std::string>& faults) {
  const std::uint64_t bytes = PixelBytes(r);
  if (r.width <= 0 || r.height <= 0)
    faults.push_back(file + ": " + Sprite(k) + " has no size");
  else if (bytes > kBlockCacheSize)
    faults.push_back(file + ": " + Sprite(k) + " is larger than the sprite cache");
  // Tested apart from the size, so one record can bring several faults.
  if (r.file_offset != expected)
    faults.push_back(file + ": " + Sprite(k) +
                     (k == 0 ? "'s pixels do not start right after the records (a wrong count)"
                             : "'s pixels do not follow sprite " + std::to_string(k - 1) + "'s"));
  if (r.file_offset + bytes > file_bytes)
    faults.push_back(file + ": " + Sprite(k) + "'s pixels lie past the end of the file");
  // The end follows from where the sprite really lies, not from where it was expected, so one
  // shift is reported once. With two records the first sprite is expected at 32; if it lies at 40
  // and is 10 by 10, it ends at 240, and a second one at 240 passes.
  return r.file_offset + bytes;
}

// Leaves out the packing rule: a sprite in the wrong place but inside the file is still read, so
// its picture is checked too. The sizes are tested first because PixelBytes needs them positive.
bool Readable(const SpriteRecord& r, std::uint64_t file_bytes) {
  return r.width > 0 && r.height > 0 && PixelBytes(r) <= kBlockCacheSize &&
         r.file_offset + PixelBytes(r) <= file_bytes;
}

void CheckPair(const BankReading& a, const BankReading& b, const std::string& name,
               std::vector<std::string>& faults) {
  if (a.records.size() != b.records.size()) return;  // each file's own faults say why
  for (std::size_t k = 0; k < a.records.size(); ++k) {
    const SpriteRecord &ra = a.records[k], &rb = b.records[k];
    if (ra.width != rb.width || ra.height != rb.height || ra.file_offset != rb.file_offset) {
      faults.push_back(name + ": " + Sprite(k) + " has other records in .555 and .565");
      continue;
    }
    const std::vector<std::uint16_t>&pa = a.pixels[k], &pb = b.pixels[k];
    // Sprites that could not be read are empty and already have a fault from their own file.
    if (pa.empty() || pa.size() != pb.size()) continue;
    for (std::size_t i = 0; i < pa.size(); ++i) {
      // Bit 15 has no use in 5:5:5 and must be clear. The break gives one fault a sprite, not one
      // a pixel.
      if ((pa[i] & 0x8000) || Pixel555To565(pa[i]) != pb[i]) {
        faults.push_back(name + ": " + Sprite(k) + "'s .565 pixels are not its .555 picture");
        break;
      }
    }
  }
}

void CheckGlyphs(const SpriteBankSpec& bank, const BankReading& reading, const std::string& name,
                 std::vector<std::string>& faults) {
  // A file that failed early has no records at all, so the bank's glyph count alone would run past
  // the end.
  const int glyphs =
      std::min<int>(GlyphSpriteCount(bank), static_cast<int>(reading.records.size()));
  for (int k = 0; k < glyphs; ++k) {
    const std::string glyph =
        "glyph sprite " + std::to_string(k) + " (" + GlyphCharacter(bank, k) + ")";
    const std::vector<std::uint16_t>& pixels = reading.pixels[static_cast<std::size_t>(k)];
    const auto ink =
        std::count_if(pixels.begin(), pixels.end(), [](std::uint16_t p) { return p != 0; });
    // Ink here is every pixel that is not transparent, the outline included. A glyph 20 rows tall
    // needs at least 20 of them, so a few stray dots do not pass.
    if (!pixels.empty() && ink < bank.glyph_height)
      faults.push_back(name + ": " + glyph + " has no ink");
    // The dash is trimmed to its own rows when drawn, so its height differs from the digits'.
    const bool loose = bank.glyphs == BankGlyphs::DigitsAndDash && k == 10;
    if (!loose && reading.records[static_cast<std::size_t>(k)].height != bank.glyph_height)
      faults.push_back(name + ": " + glyph + " is not " + std::to_string(bank.glyph_height) +
                       " rows tall like the others");
  }
}

}  // namespace

// All records come first, then all pixels in the same order, with offsets counted from the start
// of the file. Sprites of 10 by 20 and 8 by 20 have 32 bytes of records, then pixels at 32 and
// 432, and end at 752. Each picture must hold exactly width times height pixels, as the reader
// works out the packing from the sizes.
Bytes BankFileBytes(const std::vector<SpritePicture>& sprites, bool is_565) {
  Bytes out;
  std::uint32_t offset = static_cast<std::uint32_t>(sprites.size() * sizeof(SpriteFileRecord));
  for (const SpritePicture& s : sprites) {
    Append(out, SpriteFileRecord{static_cast<std::uint32_t>(s.width),
                                 static_cast<std::uint32_t>(s.height), offset, 0});
    offset += static_cast<std::uint32_t>(s.pixels.size() * 2);
  }
  for (const SpritePicture& s : sprites)
    for (std::uint16_t p : s.pixels) Append(out, is_565 ? Pixel555To565(p) : p);
  return out;
}

BankReading ReadBankFile(const std::filesystem::path& root, const std::string& file, int count) {
  BankReading reading;
  std::vector<std::uint8_t> bytes;
  const std::filesystem::path path = std::filesystem::absolute(root / file);
  if (!ReadWholeFile(path, bytes)) {
    reading.faults.push_back(file + ": cannot be read");
    return reading;
  }
  const std::uint64_t records_bytes = std::uint64_t{static_cast<std::uint32_t>(count)} * 16;
  if (bytes.size() < records_bytes) {
    reading.faults.push_back(file + ": shorter than its " + std::to_string(count) + " records");
    return reading;
  }
  // The first sprite is expected right behind the records, so a wrong `count` shows up as a fault
  // of sprite 0.
  std::uint64_t end = records_bytes;
  for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
    SpriteFileRecord raw;
    // Copied out, since the byte buffer holds no record objects to point at.
    std::memcpy(&raw, bytes.data() + k * sizeof raw, sizeof raw);
    SpriteRecord record = RecordOf(raw, path.string());
    end = CheckRecord(record, k, end, bytes.size(), file, reading.faults);
    std::vector<std::uint16_t> pixels;
    if (Readable(record, bytes.size())) {
      pixels = ReadSpritePixels(record);
      if (pixels.empty())
        reading.faults.push_back(file + ": the sprite cache cannot read " + Sprite(k));
      else if (std::all_of(pixels.begin(), pixels.end(), [](std::uint16_t p) { return p == 0; }))
        reading.faults.push_back(file + ": " + Sprite(k) + " shows nothing");
    }
    // Added even when the pixels were not read, so that records[k] and pixels[k] stay the same
    // sprite for the checks that follow.
    reading.records.push_back(std::move(record));
    reading.pixels.push_back(std::move(pixels));
  }
  // Too short a file is reported by CheckRecord, so this looks just for bytes left over.
  if (end < bytes.size())
    reading.faults.push_back(file + ": " + std::to_string(bytes.size() - end) +
                             " bytes follow the last sprite's pixels");
  return reading;
}

std::vector<std::string> CheckBankFiles(const std::filesystem::path& root,
                                        const SpriteBankSpec& bank) {
  const BankReading a = ReadBankFile(root, BankFilePath(bank, false), bank.count);
  const BankReading b = ReadBankFile(root, BankFilePath(bank, true), bank.count);
  std::vector<std::string> faults = a.faults;
  faults.insert(faults.end(), b.faults.begin(), b.faults.end());
  // Cuts the four characters of the extension, as the faults below concern the pair or its common
  // picture.
  const std::string name =
      BankFilePath(bank, false).substr(0, BankFilePath(bank, false).size() - 4);
  CheckPair(a, b, name, faults);
  CheckGlyphs(bank, a, name, faults);
  return faults;
}

}  // namespace data_builder
