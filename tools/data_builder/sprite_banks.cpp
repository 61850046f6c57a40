/*
 * Draws a bank's pictures once, writes them as a .555 and a .565 file, and judges the result by
 * what it reads back from disk. WriteSpriteBanks ends by running CheckSpriteBanks over the files
 * it has just written. WriteBankProofs builds its sheets from the .555 files, so the banks must be
 * installed before it runs. Writing and proofing stop at the first failure, while checking gathers
 * the faults of the whole table.
 */
#include "tools/data_builder/sprite_banks.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "render/sprite_text.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/proof_sheet.h"
#include "tools/data_builder/sprite_bank_files.h"
#include "tools/data_builder/tim_canvas.h"

namespace data_builder {
namespace {

std::string FaultList(const std::vector<std::string>& faults) {
  std::string text = "the sprite banks break the front end's rules:";
  for (const std::string& f : faults) text += "\n  " + f;
  return text;
}

// Both layouts come from one drawing, so they show the same picture. The .555 file goes first:
// when the .565 write fails, the new .555 is already on disk.
bool WriteBank(const std::filesystem::path& root, const SpriteBankSpec& bank, std::string& error) {
  std::vector<SpritePicture> sprites;
  if (!DrawBankSprites(bank, sprites, error)) return false;
  for (const bool is_565 : {false, true})
    if (!WriteFileReplacing(root / BankFilePath(bank, is_565),
                            BytesOf(BankFileBytes(sprites, is_565)), error))
      return false;
  return true;
}

// A bank listed twice is one file, read with one count.
void CheckTableCounts(std::vector<std::string>& faults) {
  // SpriteBankFiles passes on just the first entry of a path, so a different count in a later
  // entry would go unseen without this check.
  std::map<std::string, int> counts;
  for (const SpriteBankSpec& bank : SpriteBankTable()) {
    const auto [at, added] = counts.emplace(bank.game_path, bank.count);
    if (!added && at->second != bank.count)
      faults.push_back(std::string(bank.game_path) + " is listed with two counts");
  }
}

// --- The proof sheets ---

constexpr int kMargin = 8, kLabelRows = 10;
constexpr std::uint32_t kSheetGround = 0x202428;

// A sprite's top left corner in sheet pixels, with the zoom already applied.
struct Placed {
  int x = 0, y = 0;
};

// toupper is undefined for negative values other than EOF, hence the step through unsigned char.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Transparent pixels show as a chequer, so every sprite's box is seen.
void DrawProofSprite(ProofSheet& sheet, const SpriteRecord& r,
                     const std::vector<std::uint16_t>& pixels, int x, int y, int zoom) {
  for (int sy = 0; sy < r.height * zoom; ++sy)
    for (int sx = 0; sx < r.width * zoom; ++sx) {
      // Dividing by the zoom repeats the source pixels: at zoom 3, sheet columns 0 to 2 read
      // column 0. The index is not checked here; WriteBankProof turns away a reading with faults
      // first.
      const std::uint16_t p = pixels[static_cast<std::size_t>((sy / zoom) * r.width + sx / zoom)];
      if (p != 0)
        sheet.SetPixel16(x + sx, y + sy, p, false);
      else
        sheet.Set(x + sx, y + sy, ((sx / 4 + sy / 4) & 1) ? 0x484848 : 0x343434);
    }
}

int ZoomFor(const BankReading& reading) {
  // One zoom serves the whole bank, set by its tallest sprite: 24 rows are drawn as 72, 64 as 128,
  // and from 65 up they keep their size.
  int tallest = 0;
  for (const SpriteRecord& r : reading.records) tallest = std::max(tallest, r.height);
  return tallest <= 24 ? 3 : tallest <= 64 ? 2 : 1;
}

// Sprites left to right in rows, each with its number under it.
std::vector<Placed> LayOut(const BankReading& reading, int zoom, int sheet_width, int top,
                           int& bottom) {
  std::vector<Placed> places;
  int x = kMargin, y = top, row_height = 0;
  for (std::size_t k = 0; k < reading.records.size(); ++k) {
    const SpriteRecord& r = reading.records[k];
    // A cell is at least as wide as its number, or the labels of narrow sprites would run
    // together.
    const int w = std::max(r.width * zoom, TextWidth(std::to_string(k)));
    // The first test keeps a sprite too wide for the sheet from leaving an empty row before it.
    if (x > kMargin && x + w > sheet_width - kMargin) {
      x = kMargin;
      y += row_height + kLabelRows + kMargin;
      row_height = 0;
    }
    places.push_back({x, y});
    x += w + kMargin;
    row_height = std::max(row_height, r.height * zoom);
  }
  bottom = y + row_height + kLabelRows + kMargin;
  return places;
}

// A sample the way the screens print with the bank: the sprite text on a
// line (zoomed like the sheet), or the big digits of a result as the score
// screen places them. Gives the row under it and the column right of it.
struct SampleExtent {
  int bottom = 0, right = 0;
};
// Without a sheet it only measures. WriteBankProof calls it that way first, since the sheet's size
// depends on the sample, then again to draw; both passes take the same steps, so they agree.
SampleExtent DrawSample(ProofSheet* sheet, const SpriteBankSpec& bank, const BankReading& reading,
                        int top, int zoom) {
  std::vector<SpriteRecord> records = reading.records;
  const SpriteBank sprites{records.data(), static_cast<std::int32_t>(records.size())};
  // x and y are sample units from the sample's corner, and z scales both the place and the sprite.
  const auto draw = [&](int n, int x, int y, int z) {
    const auto k = static_cast<std::size_t>(n);
    if (sheet)
      DrawProofSprite(*sheet, records[k], reading.pixels[k], kMargin + x * z, top + y * z, z);
  };
  if (bank.glyphs == BankGlyphs::DigitsAndDash) {
    // 12 - 3 at the score screen's places, its digits' top at the sample's.
    constexpr int kLeft = 100, kTop = 220;
    draw(1, 125 - kLeft, 0, 1);
    draw(2, 190 - kLeft, 0, 1);
    draw(10, 305 - kLeft, 246 - kTop, 1);
    draw(3, 420 - kLeft, 0, 1);
    return {top + bank.glyph_height + kMargin, kMargin + 420 - kLeft + records[3].width};
  }
  const char* text = bank.glyphs == BankGlyphs::Letters ? "CUP SELECT - FRIENDLY"
                                                        : "CATALOGUE 12 LEAGUE TEAMS 3456789 QUIZ";
  // The line lies under the glyphs; every step is measured as the game does.
  std::int32_t glyph = 0, x = 0;
  // The glyph of one step is handed to the next, so the characters must be taken in order. A step
  // that draws nothing still moves x on.
  for (const char* c = text; *c; ++c) {
    const SpriteGlyphStep step =
        NextSpriteGlyph(static_cast<unsigned char>(*c), glyph, bank.glyph_height, sprites);
    glyph = step.glyph;
    if (step.drawn) draw(step.glyph, x, step.top, zoom);
    x += step.advance;
  }
  return {top + bank.glyph_height * zoom + kMargin, kMargin + x * zoom};
}

bool WriteBankProof(const std::filesystem::path& root, const SpriteBankSpec& bank,
                    const std::filesystem::path& out, std::string& error) {
  const BankReading reading = ReadBankFile(root, BankFilePath(bank, false), bank.count);
  // An unreadable sprite has an empty pixel list, which DrawProofSprite would index past its end,
  // so one fault stops the sheet.
  if (!reading.faults.empty()) {
    error = reading.faults.front();
    return false;
  }
  const int zoom = ZoomFor(reading);
  const bool glyphs = GlyphSpriteCount(bank) > 0;
  const int first_row = kMargin + kLabelRows;
  const SampleExtent sample =
      glyphs ? DrawSample(nullptr, bank, reading, first_row, zoom) : SampleExtent{first_row, 0};
  // 640 is the least width. A sprite 520 wide at zoom 2 needs 1040 + 16 = 1056, and the sheet
  // grows to fit it.
  int width = std::max(640, sample.right + kMargin);
  for (const SpriteRecord& r : reading.records)
    width = std::max(width, r.width * zoom + 2 * kMargin);
  int bottom = 0;
  // Laid out before the sheet exists, because `bottom` becomes its height.
  const std::vector<Placed> places = LayOut(reading, zoom, width, sample.bottom, bottom);

  ProofSheet sheet(width, bottom, kSheetGround);
  sheet.Label(kMargin, kMargin / 2,
              Upper(BankName(bank)) + " - " + std::to_string(bank.count) + " SPRITES");
  if (glyphs) DrawSample(&sheet, bank, reading, first_row, zoom);
  for (std::size_t k = 0; k < places.size(); ++k) {
    const SpriteRecord& r = reading.records[k];
    DrawProofSprite(sheet, r, reading.pixels[k], places[k].x, places[k].y, zoom);
    sheet.Label(places[k].x, places[k].y + r.height * zoom + 2, std::to_string(k), 0xC0C0C0);
  }
  return WriteProofSheet(sheet, out / (BankName(bank) + ".tga"), error);
}

}  // namespace

bool WriteSpriteBanks(const std::filesystem::path& root, std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(root / "data", failure);
  if (failure) {
    error = "cannot make " + (root / "data").string() + ": " + failure.message();
    return false;
  }
  for (const SpriteBankSpec* bank : SpriteBankFiles())
    if (!WriteBank(root, *bank, error)) return false;
  const std::vector<std::string> faults = CheckSpriteBanks(root);
  // The check comes after the writing, so files that break a rule stay on disk although the result
  // is false.
  if (!faults.empty()) error = FaultList(faults);
  return faults.empty();
}

std::vector<std::string> CheckSpriteBanks(const std::filesystem::path& root) {
  std::vector<std::string> faults;
  CheckTableCounts(faults);
  for (const SpriteBankSpec* bank : SpriteBankFiles())
    for (std::string& fault : CheckBankFiles(root, *bank)) faults.push_back(std::move(fault));
  return faults;
}

bool WriteBankProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                     std::string& error) {
  for (const SpriteBankSpec* bank : SpriteBankFiles())
    if (!WriteBankProof(root, *bank, out, error)) return false;
  return true;
}

}  // namespace data_builder
