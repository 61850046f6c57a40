/*
 * Tests the banks at two places: the installed ones in testkit::GameDir(), which must be built
 * beforehand, and a fresh set written to a temporary folder, where files can be damaged. The
 * installed banks are checked against the rules, drawn through the game's own sprite text and
 * cache, examined pixel by pixel and turned into proof sheets. The damaged set shows that
 * CheckSpriteBanks names the exact fault. The drawing test uses the global BlockCache and
 * BlitTarget and resets them before it ends.
 */
#include "tools/data_builder/sprite_banks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontend/front_end_graphics.h"
#include "host/testkit/testkit.h"
#include "render/blitters.h"
#include "render/sprite_text.h"
#include "render/sprites.h"
#include "tools/data_builder/installed_files.h"
#include "tools/data_builder/sprite_bank_files.h"

namespace data_builder {
namespace {

namespace fs = std::filesystem;

// Looks a bank up by its short name; font1, listed twice, gives its first entry. An unknown name
// fails the test but still returns a valid reference, so the caller can run on.
const SpriteBankSpec& Bank(const char* name) {
  for (const SpriteBankSpec& bank : SpriteBankTable())
    if (BankName(bank) == name) return bank;
  ADD_FAILURE() << "no bank " << name;
  return SpriteBankTable().front();
}

// The records as the front end builds them from a bank file: its game
// path, pixels not yet cached.
std::vector<SpriteRecord> GameRecords(const SpriteBankSpec& bank) {
  BankReading reading = ReadBankFile(testkit::GameDir(), BankFilePath(bank, true), bank.count);
  EXPECT_TRUE(reading.faults.empty());
  std::string game_path = bank.game_path;
  // Keeps the backslashes of the game's own name, where BankFilePath would turn them round, and
  // names the .565 file the records were read from.
  game_path.replace(game_path.size() - 3, 3, "565");
  for (SpriteRecord& r : reading.records) r.file_name = game_path;
  return reading.records;
}

TEST(SpriteBanks, TheInstalledBanksKeepEveryRule) {
  for (const std::string& fault : CheckSpriteBanks(testkit::GameDir())) ADD_FAILURE() << fault;
  EXPECT_EQ(SpriteBankTable().size(), 26u);
  EXPECT_EQ(SpriteBankFiles().size(), 25u) << "font1 is one file for two banks";
}

TEST(SpriteBanks, AScreenTitleDrawsCentredThroughTheGamesCache) {
  // The records' file names are relative to the program folder, so it must be the current one
  // while the cache loads the pixels.
  testkit::ScopedCurrentDir cwd(testkit::GameDir());
  std::vector<SpriteRecord> records = GameRecords(Bank("font2"));
  InitialiseBlockCache();
  std::vector<std::uint16_t> screen(640 * 480, 0);
  // 1280 is one row of 640 pixels at two bytes each.
  SetBlitTarget(screen.data(), 1280, 0, 0, 640, 480);
  // The cup screen prints its title from x 225 on the line y 88.
  DrawSpriteText("CUP SELECT", 225, 88,
                 {records.data(), static_cast<std::int32_t>(records.size())}, 0);
  // The limits start inside out, so the first lit pixel sets all four.
  int lit = 0, left = 640, right = 0, top = 480, bottom = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (screen[static_cast<std::size_t>(y * 640 + x)]) {
        ++lit;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  // BlitTarget refers to the local `screen`, so it is cleared before that goes away, and later
  // tests start with an empty cache.
  FreeBlockCache();
  BlockCache = {};
  BlitTarget = {};
  EXPECT_GT(lit, 1000);
  // The cells stand on the line, with room under the letters for the tails
  // of J and Q.
  EXPECT_LT(bottom, 88);
  // The lowest lit row must lie from 80 to 87, and the highest no higher than 88 - 26 = 62.
  EXPECT_GE(bottom, 88 - 8);
  EXPECT_GE(top, 88 - Bank("font2").glyph_height);
  EXPECT_LE(std::abs((left + right) / 2 - 320), 12) << left << ".." << right;
}

TEST(SpriteBanks, GlyphsAreAntiAliasedOverTransparentGround) {
  const BankReading font2 =
      ReadBankFile(testkit::GameDir(), BankFilePath(Bank("font2"), false), 26);
  // Sprite 14 is the O, counting from A as 0.
  const SpriteRecord& o = font2.records[14];
  const std::vector<std::uint16_t>& pixels = font2.pixels[14];
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * o.width + x)]; };
  EXPECT_EQ(at(0, 0), 0) << "the corner around the O is the key";
  // Two rows above the middle of the cell, since the letters stand high in it to leave room for
  // the tails.
  EXPECT_EQ(at(o.width / 2, o.height / 2 - 2), 0) << "so is its counter";
  // Along the middle row: ground, outline, blended edge, ink, ... with no
  // key pixel between the outline's two ends.
  const int row = o.height / 2 - 2;
  int first = 0, last = o.width - 1;
  while (at(first, row) == 0) ++first;
  while (at(last, row) == 0) --last;
  std::set<std::uint16_t> colours;
  // The ink's gradient runs downwards, so a hard edge would give this row just two colours,
  // outline and ink. Four or more within seven pixels prove blended steps between them.
  for (int x = first; x <= first + 6; ++x) {
    EXPECT_NE(at(x, row), 0) << x;
    colours.insert(at(x, row));
  }
  EXPECT_GE(colours.size(), 4u) << "the edge blends from the outline into the ink";

  const BankReading big =
      ReadBankFile(testkit::GameDir(), BankFilePath(Bank("bignumb"), false), 11);
  // The score screen puts the digits' tops at y 220 and the dash's at 246.
  const double digits_middle = 220 + big.records[0].height / 2.0;
  // With digits 60 rows tall their middle is 220 + 30 = 250, so a dash of up to 18 rows passes:
  // 246 + 9 = 255.
  const double dash_middle = 246 + big.records[10].height / 2.0;
  EXPECT_NEAR(dash_middle, digits_middle, 5.0);
}

TEST(SpriteBanks, PixelsAreNeverTheKeyAndConvertLikeTheFrontEnd) {
  const struct {
    std::uint32_t rgb;
    std::uint16_t p555, p565;
  } cases[] = {
      {0x000000, 0x0001, 0x0001},  // black: the nearest pixel that is not the key
      {0x040404, 0x0001, 0x0001},  // rounds to black
      {0xFFFFFF, 0x7FFF, 0xFFDF}, {0xFF0000, 0x7C00, 0xF800},
      {0x00FF00, 0x03E0, 0x07C0}, {0x0000FF, 0x001F, 0x001F},
  };
  // In 5:6:5 red and green move up one bit and the lowest green bit stays 0, so white 0x7FFF
  // becomes 0xFFDF and not 0xFFFF. The second check starts from the table's 5:5:5 value, so it
  // does not depend on the first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rgb);
    EXPECT_EQ(OpaquePixel555(c.rgb), c.p555);
    EXPECT_EQ(Pixel555To565(c.p555), c.p565);
  }
}

// A spoiled copy of the installed banks and the fault it must show.
struct SpoiledCase {
  const char* name;
  const char* file;  // below the program folder; both layouts when it ends in "55*"
  std::function<void(Bytes&, bool is_565)> spoil;  // none: the file is removed
  const char* fault;
};

// Record n starts at byte n * 16, with its width at +0, height at +4 and pixel offset at +8.
// memcpy avoids a misaligned write into the byte buffer.
void SetWord(Bytes& bytes, std::size_t at, std::uint32_t value) {
  std::memcpy(&bytes[at], &value, 4);
}

// Only the sign of `extra` counts: one sprite fewer or one more. The file agrees with itself, but
// its pixels start 16 bytes too early or too late for the bank's count, which is how the check
// notices.
Bytes Redrawn(const char* name, int extra, bool is_565) {
  std::vector<SpritePicture> sprites;
  std::string error;
  EXPECT_TRUE(DrawBankSprites(Bank(name), sprites, error)) << error;
  if (extra < 0) sprites.pop_back();
  if (extra > 0) sprites.push_back(sprites.back());
  return BankFileBytes(sprites, is_565);
}

TEST(SpriteBanks, ASpoiledBankIsRefused) {
  testkit::TempDir root;
  std::string error;
  ASSERT_TRUE(WriteSpriteBanks(root.path(), error)) << error;
  // The damage is sized to hit one rule. 12 records need 192 bytes, so 100 is short; two bytes off
  // the end take the last pixel of the last sprite. In the fonts 37 * 16 = 592 skips the records
  // to sprite 0's pixels, and the inkless glyph clears width times height times two bytes there,
  // in both layouts so that they still match.
  const SpoiledCase cases[] = {
      {"a short file", "data/newfixt.555", [](Bytes& b, bool) { b.resize(100); },
       "data/newfixt.555: shorter than its 12 records"},
      {"pixels cut off", "data/trophy.565", [](Bytes& b, bool) { b.erase(b.end() - 2, b.end()); },
       "data/trophy.565: sprite 37's pixels lie past the end of the file"},
      {"a record past the file", "data/rim.555",
       [](Bytes& b, bool) { SetWord(b, 3 * 16 + 8, static_cast<std::uint32_t>(b.size())); },
       "data/rim.555: sprite 3's pixels lie past the end of the file"},
      {"a record too few", "data/newmenu.55*",
       [](Bytes& b, bool is_565) { b = Redrawn("newmenu", -1, is_565); },
       "data/newmenu.555: sprite 0's pixels do not start right after the records (a wrong count)"},
      {"a record too many", "data/newmenu.565",
       [](Bytes& b, bool) { b = Redrawn("newmenu", 1, true); },
       "data/newmenu.565: sprite 0's pixels do not start right after the records (a wrong count)"},
      {"a sprite without a size", "data/font2.555", [](Bytes& b, bool) { SetWord(b, 5 * 16, 0); },
       "data/font2.555: sprite 5 has no size"},
      {"a sprite larger than the cache", "data/cflags.565",
       [](Bytes& b, bool) { SetWord(b, 0, 2000), SetWord(b, 4, 1000); },
       "data/cflags.565: sprite 0 is larger than the sprite cache"},
      {"a .565 pixel that is not the .555 one", "data/font3.565",
       [](Bytes& b, bool) { b[37 * 16 + 40] ^= 0x40; },
       "data/font3: sprite 0's .565 pixels are not its .555 picture"},
      {"a glyph without ink", "data/font4.55*",
       [](Bytes& b, bool) { std::memset(&b[37 * 16], 0, 2u * (b[0] | b[1] << 8) * b[4]); },
       "data/font4: glyph sprite 0 (A) has no ink"},
      {"a missing file", "data/bignumb.565", nullptr, "data/bignumb.565: cannot be read"},
  };
  for (const SpoiledCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> files = {c.file};
    // "data/newmenu.55*" becomes "data/newmenu.555", and cutting two characters and adding "65"
    // gives "data/newmenu.565".
    if (files[0].back() == '*') {
      files[0].back() = '5';
      files.push_back(files[0].substr(0, files[0].size() - 2) + "65");
    }
    std::vector<Bytes> kept(files.size());
    for (std::size_t k = 0; k < files.size(); ++k) {
      const fs::path path = fs::path(root.path()) / files[k];
      // The good bytes are kept before any damage, for putting back after the check.
      ASSERT_TRUE(ReadWholeFile(path, kept[k]));
      Bytes spoiled = kept[k];
      if (c.spoil) {
        c.spoil(spoiled, files[k].ends_with("565"));
        ASSERT_TRUE(testkit::WriteFile(path.string(), std::string(spoiled.begin(), spoiled.end())));
      } else {
        fs::remove(path);
      }
    }
    const std::vector<std::string> faults = CheckSpriteBanks(root.path());
    bool found = false;
    // The whole line must match, but other faults may stand beside it, since one damaged file can
    // break several rules.
    for (const std::string& f : faults) found = found || f == c.fault;
    EXPECT_TRUE(found) << "expected \"" << c.fault << "\" in:\n"
                       << ::testing::PrintToString(faults);
    // Put back before the next case, or its faults would mix with this one's.
    for (std::size_t k = 0; k < files.size(); ++k)
      ASSERT_TRUE(testkit::WriteFile(root / files[k], std::string(kept[k].begin(), kept[k].end())));
  }
  EXPECT_TRUE(CheckSpriteBanks(root.path()).empty()) << "every file was put back";
}

TEST(SpriteBanks, TheProofDrawsEveryBankAndRefusesABrokenOne) {
  testkit::TempDir out;
  std::string error;
  ASSERT_TRUE(WriteBankProofs(testkit::GameDir(), out.path(), error)) << error;
  for (const SpriteBankSpec* bank : SpriteBankFiles()) {
    Bytes tga;
    ASSERT_TRUE(ReadWholeFile(fs::path(out.path()) / (BankName(*bank) + ".tga"), tga))
        << BankName(*bank);
    // A TGA header holds width and height as little-endian 16-bit values at bytes 12 and 14. The
    // size expected below is its 18 bytes plus three a pixel, so uncompressed 24-bit colour with
    // nothing after it.
    const int width = tga[12] | tga[13] << 8, height = tga[14] | tga[15] << 8;
    EXPECT_GE(width, 640);
    EXPECT_EQ(tga.size(), 18u + 3u * static_cast<std::size_t>(width * height));
  }
  // With no bank files below the root the first read fails, and that reason must reach the caller.
  testkit::TempDir empty;
  EXPECT_FALSE(WriteBankProofs(empty.path(), out.path(), error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace data_builder
