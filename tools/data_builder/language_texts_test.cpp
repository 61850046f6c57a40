/*
 * Tests the language text files from both ends: the catalogues and encoder they are built from,
 * the checker that reads them back, and the game's own font, which maps strings to the same
 * glyphs. The first two tests read the installed game folder, while the spoiling and proof tests
 * write a fresh set of files into a temporary folder and then damage or draw it. Stored glyphs are
 * turned back through GlyphCode and expected words through ShownText, so both sides meet as
 * Latin-1. The font takes its language from the global ExDataFiles.GameLanguage, which a test sets
 * before it constructs a font.
 */
#include "tools/data_builder/language_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/team_names.h"
#include "frontend/front_end_fonts.h"
#include "host/testkit/testkit.h"
#include "render/glyph_numbering.h"
#include "render/text_font.h"

namespace data_builder {
namespace {

namespace fs = std::filesystem;

// One numbering serves both the words of a catalogue text and ExDataFiles.GameLanguage, so a
// constant picks the same language on either side of a comparison.
constexpr int kEnglish = 0, kFrench = 1, kGerman = 2, kItalian = 3;

// A text of a loaded font as the Latin-1 codes its glyphs show.
std::string Decoded(const TextFont& font, int id) {
  std::string out;
  // Only a glyph byte of 0 ends the walk, so the id must have an offset and its text must carry
  // its ending 0.
  for (std::size_t i = font.TextOffsets[static_cast<std::size_t>(id)]; font.TextData[i]; ++i)
    out += static_cast<char>(GlyphCode(font.TextData[i]));
  return out;
}

std::string Shown(const char* utf8) {
  std::string shown;
  // A failed conversion is recorded without stopping the test: gtest's ASSERT macros return void
  // and cannot be used in a function that returns a string.
  EXPECT_TRUE(ShownText(utf8, shown)) << utf8;
  return shown;
}

// Matches a part of a fault, so an expectation can leave out whatever counts or words surround the
// part it cares about.
bool HasFault(const std::vector<std::string>& faults, const std::string& part) {
  for (const std::string& f : faults)
    if (f.find(part) != std::string::npos) return true;
  return false;
}

// One fault to a line, for the message of a failed expectation.
std::string Joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

TEST(LanguageTexts, TheInstalledFilesKeepEveryRule) {
  // Each fault becomes a failure of its own, so one run reports them all; an empty list passes.
  for (const std::string& fault : CheckLanguageTexts(testkit::GameDir())) ADD_FAILURE() << fault;
}

// The game's own font reads what the builder wrote, in every language, and
// maps a plain string to the same glyphs the builder encoded.
TEST(LanguageTexts, TheGameReadsTheInstalledTextsInEveryLanguage) {
  // The fonts below are named without a folder, so the game folder is entered first, and the test
  // stops at once if that fails.
  const InGameFolder in_game(testkit::GameDir());
  ASSERT_TRUE(in_game.entered());
  // In gametext, 39 + n is the caption of restart code n, so 39 + 8 is the goal's. The two empty
  // strings check that an id without words still reads as an empty text.
  const struct {
    int language;
    const char* file;
    int id;
    const char* shown;  // UTF-8
  } cases[] = {
      {kEnglish, "gametext", 39 + 1, "KICK OFF"},
      {kGerman, "gametext", 39 + 8, "TOR!"},
      {kGerman, "gametext", 7, "TRIBÜNE"},
      {kItalian, "gametext", 82, "SÌ"},
      {kFrench, "fetext", 177, "MENU PRINCIPAL"},
      {kFrench, "fetext", 177 + 29, "PLAYER TEAMS"},     // English stands in
      {kItalian, "fetext", 177 + 28, "SCELTA SQUADRE"},  // screen 38 shows it too
      {kEnglish, "fetext", 177 + 38, ""},
      {kEnglish, "gametext", 12, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.id));
    ExDataFiles.GameLanguage = c.language;
    TextFont font(c.file);
    EXPECT_EQ(Decoded(font, c.id), Shown(c.shown));
    // The same words go through the font's own mapping as a byte string. EXPECT_STREQ compares up
    // to the ending 0, so a glyph too many at the end fails as well as a wrong one.
    std::string latin1 = Shown(c.shown);
    EXPECT_STREQ(reinterpret_cast<const char*>(font.MapString(latin1.c_str())),
                 reinterpret_cast<const char*>(&font.TextData[font.TextOffsets[c.id]]));
  }
  ExDataFiles.GameLanguage = kGerman;
  TextFont font("fetext");
  // There is one offset for each id up to the count, including ids that have no text.
  EXPECT_EQ(font.TextOffsets.size(), static_cast<std::size_t>(FrontEndTextCatalogue().text_count));
  EXPECT_GT(font.TextOffsets.size(), 600u + kDatabaseTeamIds) << "the screens' texts follow the names";
  // Every character the map holds draws the glyph the pages number it by.
  for (int code = 32; code < 256; ++code)
    EXPECT_EQ(MapCharacterCode(font.TextData.data(), static_cast<std::uint8_t>(code)),
              GlyphOfCode(static_cast<std::uint8_t>(code)))
        << code;
  // One team serves as a sample; its number indexes both the table of text ids and the table of
  // long names.
  const int team = DatabaseTeamList[100];
  const std::int32_t id = DefaultTeamNameTextIds()[team];
  EXPECT_EQ(Decoded(font, id), Shown(DefaultTeamNames().TeamLongNames[team]));
}

TEST(LanguageTexts, EveryRestartCodeScreenAndDatabaseTeamHasItsText) {
  // Searches by id and not by position, since a catalogue can leave ids out; nullptr means the id
  // has no entry.
  auto entry = [](const TextCatalogue& c, int id) -> const CatalogueText* {
    for (const CatalogueText& t : c.texts)
      if (t.id == id) return &t;
    return nullptr;
  };
  const TextCatalogue& match = MatchTextCatalogue();
  for (int code = 1; code <= 11; ++code) {
    const CatalogueText* t = entry(match, 39 + code);
    ASSERT_NE(t, nullptr) << code;
    // rfind with position 0 can match only at the start, which makes this a test for a prefix.
    EXPECT_EQ(std::string(t->user).rfind("restart caption", 0), 0u) << t->user;
  }
  const TextCatalogue& front = FrontEndTextCatalogue();
  for (int screen = 0; screen < kScreenCount; ++screen) {
    // The comparison works both ways: the two screens excluded here must have no title entry, and
    // every other screen must have one.
    const bool own_title = screen != 20 && screen != kScreenWithBorrowedTitle;
    EXPECT_EQ(entry(front, kFirstScreenTitleText + screen) != nullptr, own_title) << screen;
  }
  const TeamNamesBlock names = DefaultTeamNames();
  for (int team = 0; team < kDatabaseTeamIds; ++team) {
    const CatalogueText* t = entry(front, DefaultTeamNameTextIds()[team]);
    // An unoccupied row must have no text, just as an occupied one must have one; the null entries
    // this lets through are skipped below.
    ASSERT_EQ(t != nullptr, IsOccupiedTeamRow(team)) << team;
    if (!t) continue;
    // A team's name is the same in every language and is given in each. A null, which elsewhere
    // lets English stand in, fails here.
    for (const char* words : t->words) EXPECT_STREQ(words, names.TeamLongNames[team]);
  }
  for (const TextCatalogue* c : TextCatalogues())
    for (const CatalogueText& t : c->texts) {
      EXPECT_TRUE(*t.user) << c->file << " " << t.id;
      // The pointer is tested before its first character, so a missing English text is reported
      // and not read through.
      EXPECT_TRUE(t.words[0] && *t.words[0]) << c->file << " " << t.id << " has no English";
    }
}

TEST(LanguageTexts, UntranslatedTextsAreCountedPerLanguage) {
  // The closing note quotes these: one screen title waits for its wording.
  EXPECT_EQ(UntranslatedTextCounts(), (std::array<int, kLanguageCount>{0, 1, 1, 1}));

  TextCatalogue c;
  c.file = "fixture";
  c.text_count = 3;
  c.texts = {{0, "a", {"GOAL", nullptr, "TOR", nullptr}},
             {1, "b", {"", nullptr, nullptr, nullptr}},  // empty: nothing to translate
             {2, "c", {"NAME", "NAME", "NAME", "NAME"}}};
  // French counts text 0 alone: its words are null there, text 1 has no English to translate, and
  // text 2 gives NAME expressly, which counts as translated though it equals the English. German
  // has TOR for text 0 and so counts none.
  const int want[kLanguageCount] = {0, 1, 0, 1};
  for (int language = 0; language < kLanguageCount; ++language)
    EXPECT_EQ(UntranslatedTexts(c, language), want[language]) << language;
  EXPECT_STREQ(WordsIn(c.texts[0], kFrench), "GOAL");
  EXPECT_STREQ(WordsIn(c.texts[0], kGerman), "TOR");
}

TEST(LanguageTexts, EncodingMapsEachTextAsTheFontMapsAString) {
  TextCatalogue c;
  c.file = "fixture";
  c.text_count = 5;
  c.texts = {{1, "a", {"Café 50%", "Ça & là", nullptr, nullptr}},
             {3, "b", {"b\x01", nullptr, nullptr, nullptr}}};
  TextFileBytes files;
  std::string error;
  ASSERT_TRUE(EncodeTextFiles(c, kFrench, files, error)) << error;
  // Five ids at two bytes each, though only two of them have a text.
  ASSERT_EQ(files.off.size(), 10u);
  // The .bin opens with the character map, one glyph byte for each code from 32 on, so 'A' (65) is
  // at byte 33.
  for (int code = 32; code < 192; ++code)
    EXPECT_EQ(files.bin[static_cast<std::size_t>(code - 32)],
              GlyphOfCode(static_cast<std::uint8_t>(code)));
  // Offsets are stored low byte first: 0x34, 0x12 reads as 0x1234. The shift binds tighter than
  // the |, so it moves the high byte alone.
  auto offset = [&](int id) { return files.off[2 * id] | files.off[2 * id + 1] << 8; };
  auto text = [&](int id) {
    return std::string(reinterpret_cast<const char*>(&files.bin[offset(id)]));
  };
  // The ids without a text share one empty text.
  EXPECT_EQ(offset(0), kCharacterMapBytes);
  EXPECT_EQ(offset(2), offset(0));
  EXPECT_EQ(offset(4), offset(0));
  EXPECT_EQ(text(0), "");
  // Small a and l take the glyphs of their capitals, while 0xE0 is looked up under its own code.
  // The space is glyph 1 and the & is glyph 7.
  const std::string ca_la = {char(GlyphOfCode(0xC7)), char(GlyphOfCode('A')), 1, 7, 1,
                             char(GlyphOfCode('L')),  char(GlyphOfCode(0xE0))};
  EXPECT_EQ(text(1), ca_la);
  // English stands in; a control code has no glyph and is dropped, as the
  // font drops it from a string.
  EXPECT_EQ(text(3), std::string(1, char(GlyphOfCode('B'))));

  // With a count of 2 the valid ids are 0 and 1, so id 1 fails only for being given twice and id 2
  // for its range. The three-byte sign is U+20AC, above the 0xFF where Latin-1 ends, and the lone
  // 0xC3 is a lead byte without its continuation.
  const struct {
    const char* what;
    std::vector<CatalogueText> texts;
    int text_count;
    const char* error;
  } refused[] = {
      {"an id twice",
       {{1, "a", {"A"}}, {1, "b", {"B"}}},
       2,
       "text id 1 out of range or given twice"},
      {"an id past the count", {{2, "a", {"A"}}}, 2, "text id 2"},
      {"a sign beyond Latin-1", {{0, "a", {"5 \xE2\x82\xAC"}}}, 1, "text 0 is not Latin-1"},
      {"a broken sequence", {{0, "a", {"\xC3"}}}, 1, "text 0 is not Latin-1"},
  };
  for (const auto& r : refused) {
    c.texts = r.texts;
    c.text_count = r.text_count;
    // Cleared so that the message of the case before cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(EncodeTextFiles(c, kEnglish, files, error)) << r.what;
    EXPECT_NE(error.find(r.error), std::string::npos) << r.what << ": " << error;
  }
  // 700 texts of 100 letters do not fit 16-bit offsets.
  const std::string long_text(100, 'A');
  c.texts.clear();
  c.text_count = 700;
  for (int id = 0; id < 700; ++id) c.texts.push_back({id, "a", {long_text.c_str()}});
  EXPECT_FALSE(EncodeTextFiles(c, kEnglish, files, error));
  EXPECT_NE(error.find("over the 65,535"), std::string::npos) << error;
}

// The installed files of a fresh folder, with one of them spoiled.
struct SpoiledCase {
  const char* what;
  const char* file;  // below GAMEDATA/LANGUAGE
  // Changes the file's bytes in place; when it is null the file is deleted instead.
  std::function<void(std::string&)> spoil;
  const char* fault;
};

TEST(LanguageTexts, ASpoiledFileIsRefused) {
  // The bytes 0xFF, 0x7F overwrite the offset of text 1 with 0x7FFF, or 32,767. In the .bin cases
  // kCharacterMapBytes + 1 is the first letter of the first stored text, because the map is
  // followed by the shared empty text, a single 0. Dropping two bytes from the .off takes away one
  // whole offset, 148 to 147, whereas adding one byte leaves an odd length.
  const SpoiledCase cases[] = {
      {"an offset past the .bin", "fr/gametext.off",
       [](std::string& off) { off[2] = '\xFF', off[3] = '\x7F'; },
       "fr\\gametext.off: an offset past the end of the .bin"},
      {"the last text without its 0", "en/fetext.bin", [](std::string& bin) { bin.pop_back(); },
       "en\\fetext.bin: a text without its ending 0"},
      {"a .bin over 65,535 bytes", "ge/fetext.bin",
       [](std::string& bin) { bin.append(70000, '\0'); }, "bytes, over 65,535"},
      {"a glyph no page has", "it/gametext.bin",
       [](std::string& bin) { bin[kCharacterMapBytes + 1] = char(kGlyphCount); },
       "which no font page has"},
      {"a text that reads otherwise", "en/gametext.bin",
       [](std::string& bin) { bin[kCharacterMapBytes + 1] = char(GlyphOfCode('Q')); }, "reads \"Q"},
      {"a text fewer", "en/gametext.off", [](std::string& off) { off.resize(off.size() - 2); },
       "en\\gametext.off: 147 texts, the catalogue has 148"},
      {"half an offset", "en/gametext.off", [](std::string& off) { off += 'x'; },
       "not whole 16-bit offsets"},
      {"another character map", "fr/fetext.bin", [](std::string& bin) { bin[0] = 2; },
       "fr\\fetext.bin: the character map"},
      // The last team's name ends just before the first strength bar's label.
      {"a team renamed", "it/fetext.bin",
       [](std::string& bin) {
         // The label is encoded with the map of the file itself, so the search looks for the very
         // bytes the builder stored.
         const auto* map = reinterpret_cast<const std::uint8_t*>(bin.data());
         std::string label;
         for (const CatalogueText& t : FrontEndTextCatalogue().texts)
           if (t.id == 1460)
             for (char c : std::string(WordsIn(t, kItalian)))
               label += static_cast<char>(MapCharacterCode(map, static_cast<std::uint8_t>(c)));
         const std::size_t at = bin.find(label + '\0');
         // The byte before the label is the ending 0 of the last team's name, so the name's last
         // letter is two back. If the label is not found the file stays as it was, and the case
         // fails for want of a fault.
         if (at != std::string::npos) bin[at - 2] = char(GlyphOfCode('Z'));
       },
       "'s name is not the database's"},
      {"a file missing", "ge/gametext.bin", nullptr, "ge\\gametext.bin or its .off cannot be read"},
  };
  for (const SpoiledCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a folder of its own, so no damage carries over to the next.
    testkit::TempDir root;
    std::string error;
    ASSERT_TRUE(WriteLanguageTexts(root.path(), error)) << error;
    const std::string path = root / (std::string(kLanguageFolder) + "/" + c.file);
    std::string bytes;
    ASSERT_TRUE(testkit::ReadFile(path, bytes));
    if (c.spoil) {
      c.spoil(bytes);
      testkit::WriteFile(path, bytes);
    } else {
      fs::remove(path);
    }
    const std::vector<std::string> faults = CheckLanguageTexts(root.path());
    // One spoiled file may raise several faults; the expected one only has to be among them.
    EXPECT_TRUE(HasFault(faults, c.fault)) << Joined(faults);
  }
}

// A page 1 of 32 rows whose glyph g is a 6 x 7 block of red at
// (8 (g mod 32), 8 (g div 32)).
constexpr std::uint16_t kRed555 = 0x7C00;

// The pixels have room for four rows of 32 glyphs, so glyphs may be 128 at most. The last of 106,
// glyph 105, lies at (72, 24) and ends within the 32 rows.
void WritePageOne(const std::string& root, int glyphs) {
  std::string tim(20, '\0');
  // Five 32-bit words: the TIM mark, the flags for 16-bit pixels without a palette, the image
  // block's length with its own 12 bytes (16,396), the position, and the width and height packed
  // into one word.
  const std::uint32_t header[5] = {0x10, 2, 12 + 256 * 32 * 2, 0, 256u | 32u << 16};
  std::memcpy(tim.data(), header, sizeof header);
  std::vector<std::uint16_t> pixels(256 * 32, 0);
  std::vector<GlyphRect> table;
  for (int g = 0; g < glyphs; ++g) {
    const GlyphRect r{static_cast<std::int16_t>(8 * (g % 32)),
                      static_cast<std::int16_t>(8 * (g / 32)), 6, 7};
    table.push_back(r);
    for (int y = r.v; y < r.v + r.height; ++y)
      for (int x = r.u; x < r.u + r.width; ++x)
        pixels[static_cast<std::size_t>(y * 256 + x)] = kRed555;
  }
  tim.append(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 2);
  // Only this folder is made here; the table goes into GAMEDATA/LANGUAGE, which WriteLanguageTexts
  // fills, so the tests call that first.
  testkit::MakeFolders(root + "/newuni/graphics");
  testkit::WriteFile(root + "/newuni/graphics/20-bl-gr.tim", tim);
  testkit::WriteFile(
      root + "/GAMEDATA/LANGUAGE/20-bl-gr.tab",
      std::string(reinterpret_cast<const char*>(table.data()), table.size() * sizeof(GlyphRect)));
}

int RedPixels(const std::string& tga) {
  int red = 0;
  // The pixels follow the TGA's 18-byte header as blue, green, red. The red byte is compared with
  // a char, because 0xFF as an int would never equal it where char is signed.
  for (std::size_t i = 18; i + 2 < tga.size(); i += 3)
    red += tga[i] == 0 && tga[i + 1] == 0 && tga[i + 2] == '\xFF';
  return red;
}

TEST(TextProofs, EveryLanguagesFilesAreDrawnFromFontPageOne) {
  testkit::TempDir root, out;
  std::string error;
  ASSERT_TRUE(WriteLanguageTexts(root.path(), error)) << error;
  WritePageOne(root.path(), kGlyphCount);
  ASSERT_TRUE(WriteTextProofs(root.path(), out.path(), error)) << error;
  for (const char* language : kLanguageFolders)
    for (const char* file : {"gametext", "fetext"}) {
      std::string tga;
      ASSERT_TRUE(
          testkit::ReadFile(out / ("texts-" + std::string(language) + "-" + file + "-1.tga"), tga))
          << language << " " << file;
      // A glyph is 6 x 7 = 42 red pixels, so drawn at its own size it takes 24 of them to pass
      // 1,000; a blank or nearly blank sheet fails.
      EXPECT_GT(RedPixels(tga), 1000) << language << " " << file;
    }
  // The match's 100 texts on four sheets of 32 lines.
  EXPECT_TRUE(testkit::FileExists(out / "texts-en-gametext-4.tga"));
  EXPECT_FALSE(testkit::FileExists(out / "texts-en-gametext-5.tga"));
}

// Supplies one input more before each call, so each refusal comes from the next thing the proof
// needs: the texts, the page and its table, then a full table.
TEST(TextProofs, WhatTheProofCannotDrawFromIsNamed) {
  testkit::TempDir root, out;
  std::string error;
  EXPECT_FALSE(WriteTextProofs(root.path(), out.path(), error));
  EXPECT_NE(error.find("the language texts cannot be drawn"), std::string::npos) << error;

  ASSERT_TRUE(WriteLanguageTexts(root.path(), error)) << error;
  error.clear();
  EXPECT_FALSE(WriteTextProofs(root.path(), out.path(), error));
  EXPECT_NE(
      error.find("newuni\\graphics\\20-bl-gr.tim or gamedata\\language\\20-bl-gr.tab is missing"),
      std::string::npos)
      << error;

  // One rectangle short of the full count, the smallest shortage there can be.
  WritePageOne(root.path(), kGlyphCount - 1);
  error.clear();
  EXPECT_FALSE(WriteTextProofs(root.path(), out.path(), error));
  EXPECT_NE(error.find("fewer than the 106 glyphs"), std::string::npos) << error;
}

}  // namespace
}  // namespace data_builder
