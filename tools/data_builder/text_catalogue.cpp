/*
 * Combines the match and front end catalogues and settles what stands in for a missing
 * translation. WordsIn() picks the wording to show, and the two counting functions report how many
 * texts still fall back to English.
 */
#include "tools/data_builder/text_catalogue.h"

namespace data_builder {

std::array<const TextCatalogue*, 2> TextCatalogues() {
  return {&MatchTextCatalogue(), &FrontEndTextCatalogue()};
}

const char* WordsIn(const CatalogueText& text, int language) {
  // A language outside 0..3 is treated like a missing translation and also gets the English.
  const char* own = language >= 0 && language < kLanguageCount
                        ? text.words[static_cast<std::size_t>(language)]
                        : nullptr;
  if (own) return own;
  return text.words[0] ? text.words[0] : "";
}

int UntranslatedTexts(const TextCatalogue& catalogue, int language) {
  int count = 0;
  for (const CatalogueText& t : catalogue.texts) {
    const bool english = t.words[0] && *t.words[0];
    // The language must be in 0..3 here. For English the count is always 0, as both conditions
    // look at the same pointer.
    if (english && !t.words[static_cast<std::size_t>(language)]) ++count;
  }
  return count;
}

std::array<int, kLanguageCount> UntranslatedTextCounts() {
  std::array<int, kLanguageCount> counts{};
  for (int language = 0; language < kLanguageCount; ++language)
    for (const TextCatalogue* c : TextCatalogues())
      counts[static_cast<std::size_t>(language)] += UntranslatedTexts(*c, language);
  return counts;
}

}  // namespace data_builder
