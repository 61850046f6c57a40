// The proof of the language texts: every language's texts drawn by the
// game's own front-end font from font page 1 into TGA sheets, so the
// wording, the accents and the glyphs can be looked over.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "frontend/front_end_fonts.h"
#include "records/team_ids.h"
#include "render/blitters.h"
#include "render/glyph_numbering.h"
#include "render/text_font.h"
#include "tools/data_builder/language_texts.h"
#include "tools/data_builder/proof_sheet.h"

namespace data_builder {
namespace {

// Page 1 of the front end's font.
constexpr char kPagePicture[] = "newuni\\graphics\\20-bl-gr.tim";
constexpr char kPageTable[] = "gamedata\\language\\20-bl-gr.tab";
// A 16-bit TIM: the pixels start after its 20-byte header, 256 a row.
constexpr std::size_t kTimPixelStart = 20;
constexpr std::size_t kPictureRowBytes = kFontPictureWidth * 2;

constexpr int kSheetWidth = 640;
constexpr int kLinesPerSheet = 32;
constexpr int kHeaderRows = 14;
constexpr int kTextX = 56;
constexpr std::uint32_t kSheetColour = 0x305070;

// The page's picture as 16-bit pixels, its whole rows; false with the
// reason when it has none.
bool PagePixels(const Bytes& tim, std::vector<std::uint16_t>& pixels, std::string& error) {
  const std::size_t rows =
      tim.size() > kTimPixelStart ? (tim.size() - kTimPixelStart) / kPictureRowBytes : 0;
  if (rows == 0) {
    error = std::string(kPagePicture) + " holds no row of 256 16-bit pixels";
    return false;
  }
  pixels.resize(rows * kFontPictureWidth);
  std::memcpy(pixels.data(), tim.data() + kTimPixelStart, rows * kPictureRowBytes);
  return true;
}

// The ids a file's proof shows: every text of the match, and of the front
// end the screen titles and the first team of each league.
std::vector<int> ProofIds(const TextCatalogue& catalogue, int language) {
  std::vector<int> ids;
  for (const CatalogueText& t : catalogue.texts) {
    const bool team = &catalogue == &FrontEndTextCatalogue() && t.id >= kFirstTeamNameText;
    if (team && (t.id - kFirstTeamNameText) % kLeagueRows != 0) continue;
    if (*WordsIn(t, language)) ids.push_back(t.id);
  }
  return ids;
}

// The page's id in the font: the front end's page 1.
constexpr std::int32_t kProofPage = 1;

class TextProof {
 public:
  TextProof(const std::filesystem::path& out, const std::string& table, FontPictureView picture)
      : out_(out), table_(table) {
    pictures_[kProofPage] = picture;
  }

  bool Draw(const TextCatalogue& catalogue, int language, std::string& error) {
    ExDataFiles.GameLanguage = language;
    BlittedTextFont font(catalogue.file);
    font.Pictures = pictures_;
    font.AddPage(kProofPage, table_.c_str(), false);
    const int line = std::max(font.Height(), 8) + 6;
    const std::vector<int> ids = ProofIds(catalogue, language);
    const std::string name =
        std::string(kLanguageFolders[static_cast<std::size_t>(language)]) + "-" + catalogue.file;
    for (std::size_t first = 0, sheet = 1; first < ids.size(); first += kLinesPerSheet, ++sheet) {
      const std::size_t last = std::min(ids.size(), first + kLinesPerSheet);
      const int height = kHeaderRows + line * static_cast<int>(last - first);
      std::vector<std::uint16_t> surface(static_cast<std::size_t>(kSheetWidth * height), 0);
      SetBlitTarget(surface.data(), kSheetWidth * 2, 0, 0, kSheetWidth, height);
      ProofSheet proof(kSheetWidth, height, kSheetColour);
      std::string heading = name + " " + std::to_string(sheet);
      std::transform(heading.begin(), heading.end(), heading.begin(), ShownUpper);
      proof.Label(4, 3, heading);
      for (std::size_t k = first; k < last; ++k) {
        const int y = kHeaderRows + line * static_cast<int>(k - first);
        proof.Label(4, y + line / 2 - 4, std::to_string(ids[k]));
        font.DrawTextId(kTextX, y, 1, ids[k]);
      }
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < kSheetWidth; ++x)
          if (const std::uint16_t p = surface[static_cast<std::size_t>(y * kSheetWidth + x)])
            proof.SetPixel16(x, y, p, false);
      const std::string file = "texts-" + name + "-" + std::to_string(sheet) + ".tga";
      if (!WriteProofSheet(proof, out_ / file, error)) return false;
    }
    return true;
  }

 private:
  static char ShownUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

  std::filesystem::path out_;
  std::string table_;
  FontPictureView pictures_[kProofPage + 1] = {};
};

// Page 1's picture and table below the current folder, checked far enough
// for the font to draw from them.
bool LoadPage(std::vector<std::uint16_t>& pixels, std::string& error) {
  Bytes tim, table;
  if (!ReadGameFile(kPagePicture, tim) || !ReadGameFile(kPageTable, table)) {
    error = std::string("the texts are drawn in the front end's font page 1, and ") + kPagePicture +
            " or " + kPageTable + " is missing";
    return false;
  }
  if (table.size() / sizeof(GlyphRect) < static_cast<std::size_t>(kGlyphCount)) {
    error = std::string(kPageTable) + " has fewer than the " + std::to_string(kGlyphCount) +
            " glyphs the texts use";
    return false;
  }
  return PagePixels(tim, pixels, error);
}

}  // namespace

bool WriteTextProofs(const std::filesystem::path& root, const std::filesystem::path& out,
                     std::string& error) {
  const std::filesystem::path out_folder = std::filesystem::absolute(out);
  const std::vector<std::string> faults = CheckLanguageTexts(root);
  if (!faults.empty()) {
    error = "the language texts cannot be drawn: " + faults.front();
    return false;
  }
  const InGameFolder in_root(root);
  if (!in_root.entered()) {
    error = "cannot enter " + root.string();
    return false;
  }
  std::vector<std::uint16_t> pixels;
  if (!LoadPage(pixels, error)) return false;
  const BlitTargetBlock kept_target = BlitTarget;
  TextProof proof(out_folder, kPageTable,
                  {pixels.data(), static_cast<std::uint32_t>(pixels.size())});
  bool done = true;
  for (int language = 0; done && language < kLanguageCount; ++language)
    for (const TextCatalogue* catalogue : TextCatalogues())
      if (done) done = proof.Draw(*catalogue, language, error);
  BlitTarget = kept_target;
  return done;
}

}  // namespace data_builder
