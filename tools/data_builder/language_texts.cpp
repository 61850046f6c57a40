/*
 * Turns the text catalogues into a .bin (character map, then texts as glyph numbers) and a .off
 * (one 16-bit offset per text id) for each language, writes them, and then checks the written
 * files by loading them through the game's own TextFont. The check works on process-wide state:
 * InGameFolder moves the current folder and changes ExDataFiles, FileCheck sets the language
 * there, and the destructor puts both back. Encoding stops at the first error, while checking
 * gathers its findings in one list of faults.
 */
#include "tools/data_builder/language_texts.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include "database/team_names.h"
#include "frontend/front_end_fonts.h"
#include "host/fs/paths.h"
#include "platform/data_files.h"
#include "render/glyph_numbering.h"
#include "render/text_font.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/installed_files.h"

namespace data_builder {
namespace {

// A broken file stops reporting after this many texts that do not read back.
constexpr int kReportedTextFaults = 10;

// UTF-8 to Latin-1; false on a bad sequence or a character beyond 255.
bool Latin1Of(const char* utf8, std::string& out) {
  out.clear();
  // The é of UTF-8, 0xC3 0xA9, becomes 3 << 6 | 0x29 = 233. A lead byte at the very end is
  // followed by the closing 0, which fails the continuation test, so the loop cannot run past the
  // string.
  for (const auto* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
    if (*p < 0x80) {
      out += static_cast<char>(*p);
      continue;
    }
    // Two-byte sequences reach exactly the codes 128..2047; of them only
    // 0xC2 and 0xC3 lead to codes below 256.
    if ((*p != 0xC2 && *p != 0xC3) || (p[1] & 0xC0) != 0x80) return false;
    out += static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F));
    ++p;
  }
  return true;
}

// The capital the game's fonts show for a Latin-1 code.
char ShownCapital(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  // Accented small letters lie 32 above their capitals, as é 233 and É 201.
  if (c >= 224) return static_cast<char>(c - 32);
  return static_cast<char>(c);
}

std::string FaultList(const std::vector<std::string>& faults) {
  std::string text = "the language texts break the game's rules:";
  for (const std::string& f : faults) text += "\n  " + f;
  return text;
}

// The text at an offset of a loaded font, as the glyphs' Latin-1 codes;
// false (and the first bad glyph) when a glyph lies outside the pages.
bool DecodeText(const TextFont& font, std::size_t offset, std::string& shown, int& bad_glyph) {
  shown.clear();
  // Only a 0 ends the loop, so the font's files must have passed FilesLoad, which refuses a text
  // without one.
  for (std::size_t i = offset; font.TextData[i] != 0; ++i) {
    const int glyph = font.TextData[i];
    if (glyph >= kGlyphCount) {
      bad_glyph = glyph;
      return false;
    }
    shown += static_cast<char>(GlyphCode(glyph));
  }
  return true;
}

// Checks one catalogue's file pair in one language. It keeps references to the catalogue and the
// caller's fault list, so both must outlive it, and Run needs an entered InGameFolder around it.
class FileCheck {
 public:
  FileCheck(const TextCatalogue& catalogue, int language, std::vector<std::string>& faults)
      : catalogue_(catalogue),
        language_(language),
        bin_name_(GamePath(language, catalogue.file, ".bin")),
        off_name_(GamePath(language, catalogue.file, ".off")),
        faults_(faults) {}

  void Run() {
    Bytes bin, off;
    if (!ReadGameFile(bin_name_, bin) || !ReadGameFile(off_name_, off)) {
      Fault(bin_name_ + " or its .off cannot be read");
      return;
    }
    if (!FilesLoad(bin, off)) return;
    // The font is given only the file's name, so the language has to be set before it is built.
    ExDataFiles.GameLanguage = language_;
    const TextFont font(catalogue_.file);
    // CheckTexts indexes the offsets by every catalogue id, so a differing count must end the run
    // first.
    if (static_cast<int>(font.TextOffsets.size()) != catalogue_.text_count) {
      Fault(off_name_ + ": " + std::to_string(font.TextOffsets.size()) +
            " texts, the catalogue has " + std::to_string(catalogue_.text_count));
      return;
    }
    CheckTexts(font);
    // The catalogue is recognised by its address; a copy of the front end's catalogue would skip
    // the team names.
    if (&catalogue_ == &FrontEndTextCatalogue()) CheckTeamNames(font);
  }

 private:
  void Fault(const std::string& text) { faults_.push_back(text); }

  // The rules the game's font and offsets need, before the font may load
  // the files (it ends the program on a file it cannot take).
  bool FilesLoad(const Bytes& bin, const Bytes& off) {
    // An oversized file is reported but still goes through the other checks.
    if (bin.size() > kTextFileLimit)
      Fault(bin_name_ + ": " + std::to_string(bin.size()) + " bytes, over 65,535");
    if (off.size() % 2 != 0) {
      Fault(off_name_ + ": not whole 16-bit offsets");
      return false;
    }
    std::vector<std::uint16_t> offsets(off.size() / 2);
    // The low byte comes first: 0x34 0x12 gives 0x1234.
    for (std::size_t i = 0; i < offsets.size(); ++i)
      offsets[i] = static_cast<std::uint16_t>(off[2 * i] | off[2 * i + 1] << 8);
    switch (FindTextFileFault(bin.data(), bin.size(), offsets.data(), offsets.size())) {
      case TextFileFault::kNone:
        break;
      case TextFileFault::kOff:
        Fault(off_name_ + ": an offset past the end of the .bin");
        return false;
      case TextFileFault::kBin:
        Fault(bin_name_ + (bin.size() < kCharacterMapBytes ? ": shorter than its character map"
                                                           : ": a text without its ending 0"));
        return false;
    }
    // One report stands for the whole map, and the texts are still checked afterwards.
    for (int code = 32; code < 32 + kCharacterMapBytes; ++code)
      if (bin[static_cast<std::size_t>(code - 32)] !=
          GlyphOfCode(static_cast<std::uint8_t>(code))) {
        Fault(bin_name_ + ": the character map is not the glyph numbering of the font pages");
        break;
      }
    return true;
  }

  // Each text reads back as the catalogue's wording in capitals.
  void CheckTexts(const TextFont& font) {
    // Ids without a catalogue entry stay null and are expected to read back as an empty text.
    std::vector<const CatalogueText*> by_id(static_cast<std::size_t>(catalogue_.text_count));
    for (const CatalogueText& t : catalogue_.texts)
      if (t.id >= 0 && t.id < catalogue_.text_count) by_id[static_cast<std::size_t>(t.id)] = &t;
    int reported = 0;
    for (int id = 0; id < catalogue_.text_count; ++id) {
      const CatalogueText* entry = by_id[static_cast<std::size_t>(id)];
      std::string want;
      if (!ShownText(entry ? WordsIn(*entry, language_) : "", want)) want = "(no Latin-1 text)";
      // Only a text that fails is counted, because && skips the increment after a good one.
      if (!TextReads(font, id, want) && ++reported == kReportedTextFaults) {
        Fault(bin_name_ + ": the other texts are not checked");
        return;
      }
    }
  }

  // Adds the fault itself, so the caller only has to count the failures.
  bool TextReads(const TextFont& font, int id, const std::string& want) {
    std::string shown;
    int bad_glyph = 0;
    const std::string where = bin_name_ + ": text " + std::to_string(id);
    if (!DecodeText(font, font.TextOffsets[static_cast<std::size_t>(id)], shown, bad_glyph)) {
      Fault(where + " has glyph " + std::to_string(bad_glyph) + ", which no font page has");
      return false;
    }
    if (shown == want) return true;
    Fault(where + " reads \"" + shown + "\", not \"" + want + "\"");
    return false;
  }

  // Team t's text is the name the game gives the team.
  void CheckTeamNames(const TextFont& font) {
    const TeamNamesBlock names = DefaultTeamNames();
    const auto ids = DefaultTeamNameTextIds();
    for (int team = 0; team < kDatabaseTeamIds; ++team) {
      const auto id = static_cast<std::size_t>(ids[static_cast<std::size_t>(team)]);
      std::string want, shown;
      int bad_glyph = 0;
      ShownText(names.TeamLongNames[team] ? names.TeamLongNames[team] : "", want);
      // An id beyond the font's texts counts as a mismatch and is never used as an index. The
      // first mismatch ends the check.
      if (id < font.TextOffsets.size() &&
          DecodeText(font, font.TextOffsets[id], shown, bad_glyph) && shown == want)
        continue;
      Fault(bin_name_ + ": team " + std::to_string(team) + "'s name is not the database's");
      return;
    }
  }

  const TextCatalogue& catalogue_;
  const int language_;
  const std::string bin_name_, off_name_;
  std::vector<std::string>& faults_;
};

}  // namespace

// The old folder and settings are saved before anything changes. A folder that cannot be entered
// leaves failure_ set for entered() to report.
InGameFolder::InGameFolder(const std::filesystem::path& root)
    : previous_(std::filesystem::current_path()), kept_(ExDataFiles) {
  std::filesystem::current_path(root, failure_);
  ExDataFiles.InstallKind = INSTALL_MAXIMUM;
}

// Restoring the whole block also undoes the language FileCheck set. The error_code overload keeps
// a failed return from throwing out of the destructor.
InGameFolder::~InGameFolder() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  ExDataFiles = kept_;
}

// `language` indexes kLanguageFolders unchecked, so it must be a valid language number.
std::string GamePath(int language, const char* file, const char* extension) {
  return std::string("gamedata\\language\\") +
         kLanguageFolders[static_cast<std::size_t>(language)] + "\\" + file + extension;
}

bool ReadGameFile(const std::string& game_path, Bytes& out) {
  const std::string path = ::fs::ResolvePath(game_path);
  return !path.empty() && std::filesystem::is_regular_file(path) && ReadWholeFile(path, out);
}

bool ShownText(const char* utf8, std::string& shown) {
  if (!Latin1Of(utf8, shown)) return false;
  for (char& c : shown) c = ShownCapital(static_cast<unsigned char>(c));
  return true;
}

bool EncodeTextFiles(const TextCatalogue& catalogue, int language, TextFileBytes& out,
                     std::string& error) {
  const std::string name = GamePath(language, catalogue.file, ".bin");
  // A negative count becomes 0 here; cast directly, it would ask for a huge vector.
  std::vector<const CatalogueText*> by_id(
      static_cast<std::size_t>(std::max(catalogue.text_count, 0)));
  for (const CatalogueText& t : catalogue.texts) {
    // A slot already filled means the id came before.
    if (t.id < 0 || t.id >= catalogue.text_count || by_id[static_cast<std::size_t>(t.id)]) {
      error = name + ": text id " + std::to_string(t.id) + " out of range or given twice";
      return false;
    }
    by_id[static_cast<std::size_t>(t.id)] = &t;
  }
  Bytes bin(kCharacterMapBytes);
  for (int code = 32; code < 32 + kCharacterMapBytes; ++code)
    bin[static_cast<std::size_t>(code - 32)] = GlyphOfCode(static_cast<std::uint8_t>(code));
  // This single 0 right after the map is the text all empty ids point to.
  const std::size_t empty_text = bin.size();
  bin.push_back(0);
  out.off.clear();
  for (std::size_t id = 0; id < by_id.size(); ++id) {
    std::string latin1;
    if (!Latin1Of(by_id[id] ? WordsIn(*by_id[id], language) : "", latin1)) {
      error = name + ": text " + std::to_string(id) + " is not Latin-1";
      return false;
    }
    std::size_t at = empty_text;
    if (!latin1.empty()) {
      at = bin.size();
      // Characters the map turns into 0 are left out, since a 0 byte would end the text early.
      for (char c : latin1)
        if (const std::uint8_t glyph = MapCharacterCode(bin.data(), static_cast<std::uint8_t>(c)))
          bin.push_back(glyph);
      bin.push_back(0);
    }
    // The clamp stops an offset such as 65,536 from wrapping to 0; a .bin that long is refused
    // after the loop, when its full size is known for the message.
    Append(out.off, static_cast<std::uint16_t>(std::min<std::size_t>(at, 0xFFFF)));
  }
  if (bin.size() > kTextFileLimit) {
    error = name + ": " + std::to_string(bin.size()) + " bytes, over the 65,535 its offsets reach";
    return false;
  }
  out.bin = std::move(bin);
  return true;
}

bool WriteLanguageTexts(const std::filesystem::path& root, std::string& error) {
  for (int language = 0; language < kLanguageCount; ++language) {
    const std::filesystem::path folder =
        root / kLanguageFolder / kLanguageFolders[static_cast<std::size_t>(language)];
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) {
      error = "cannot make " + folder.string() + ": " + failure.message();
      return false;
    }
    for (const TextCatalogue* catalogue : TextCatalogues()) {
      TextFileBytes files;
      const std::string base = catalogue->file;
      // Encoding comes first, so a catalogue that cannot be encoded leaves this pair of files
      // untouched. Pairs written earlier stay.
      if (!EncodeTextFiles(*catalogue, language, files, error) ||
          !WriteFileReplacing(folder / (base + ".bin"), BytesOf(files.bin), error) ||
          !WriteFileReplacing(folder / (base + ".off"), BytesOf(files.off), error))
        return false;
    }
  }
  // The check waits until all languages are written, as it reads every file pair.
  const std::vector<std::string> faults = CheckLanguageTexts(root);
  if (!faults.empty()) error = FaultList(faults);
  return faults.empty();
}

std::vector<std::string> CheckLanguageTexts(const std::filesystem::path& root) {
  std::vector<std::string> faults;
  // Must stay alive through the loops below: the game paths are relative to the folder it enters.
  const InGameFolder in_root(root);
  if (!in_root.entered()) return {"cannot enter " + root.string()};
  for (int language = 0; language < kLanguageCount; ++language)
    for (const TextCatalogue* catalogue : TextCatalogues())
      FileCheck(*catalogue, language, faults).Run();
  return faults;
}

}  // namespace data_builder
