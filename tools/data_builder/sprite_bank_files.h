// A sprite bank file: one 16-byte record a sprite (u32 width, u32 height,
// u32 file offset of its pixels, u32 unused), the sprites' 16-bit pixels
// packed behind them in order. The builder writes it and reads it back the
// way the front end does: records into the game's SpriteRecord, pixels
// through the sprite cache's own file read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "render/sprites.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/sprite_bank_art.h"
#include "tools/data_builder/sprite_bank_table.h"

namespace data_builder {

struct SpriteFileRecord {
  std::uint32_t width = 0, height = 0, offset = 0, unused = 0;
};
static_assert(sizeof(SpriteFileRecord) == 16);

// The bank's file bytes: 5:5:5 as drawn, or each pixel converted to 5:6:5.
Bytes BankFileBytes(const std::vector<SpritePicture>& sprites, bool is_565);

// A bank file as the front end sees it: its `count` records and each
// sprite's pixels, and every rule the file breaks (the file's path first
// in each line).
struct BankReading {
  std::vector<SpriteRecord> records;
  std::vector<std::vector<std::uint16_t>> pixels;  // empty where unreadable
  std::vector<std::string> faults;
};
BankReading ReadBankFile(const std::filesystem::path& root, const std::string& file, int count);

// Every broken rule of one bank's two files below `root`.
std::vector<std::string> CheckBankFiles(const std::filesystem::path& root,
                                        const SpriteBankSpec& bank);

}  // namespace data_builder
