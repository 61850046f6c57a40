// The builder's text catalogue: every language text the game draws by text
// id, with the feature that draws it and its wording in the four languages.
// "gametext" holds the match's texts, "fetext" the front end's.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace data_builder {

// The language folders by GameLanguage: English, French, German, Italian.
inline constexpr int kLanguageCount = 4;
inline constexpr std::array<const char*, kLanguageCount> kLanguageFolders = {"en", "fr", "ge",
                                                                             "it"};

struct CatalogueText {
  int id = 0;
  // The game feature that draws the text ("restart caption", "screen title").
  const char* user = "";
  // UTF-8 wording by language; null where no translation is written yet, and
  // the English stands in.
  std::array<const char*, kLanguageCount> words{};
};

struct TextCatalogue {
  const char* file = "";             // "gametext" or "fetext"
  std::vector<CatalogueText> texts;  // by rising id
  int text_count = 0;                // ids 0..text_count - 1; ids without an entry are empty
};

// The match's texts: the pause menu, the panels, the captions and the
// restart captions (text 39 + restart code).
const TextCatalogue& MatchTextCatalogue();
// The front end's texts: the screen titles (text 177 + screen) and the
// database teams' names (text 600 + team, the same in every language).
const TextCatalogue& FrontEndTextCatalogue();
// Both, gametext first.
std::array<const TextCatalogue*, 2> TextCatalogues();

// The wording shown in `language`: its own, or the English that stands in.
const char* WordsIn(const CatalogueText& text, int language);
// The entries of a catalogue that `language` shows in English for want of a
// translation, empty texts not counted.
int UntranslatedTexts(const TextCatalogue& catalogue, int language);
// Both files' untranslated texts by language (English 0).
std::array<int, kLanguageCount> UntranslatedTextCounts();

// The first text id of the screen titles and the screen whose title has
// another id (it shares screen 28's).
inline constexpr int kFirstScreenTitleText = 177;
inline constexpr int kScreenCount = 45;
inline constexpr int kScreenWithBorrowedTitle = 38;

}  // namespace data_builder
