// The match's texts as the in-match pages and panels show them: every id
// they draw has its wording in all four languages, and, set in the 21-pixel
// page the pages' labels use, fits the row or bar that shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "render/text_font.h"
#include "tools/data_builder/language_texts.h"
#include "tools/data_builder/text_catalogue.h"

namespace data_builder {
namespace {

const CatalogueText* Entry(int id) {
  for (const CatalogueText& t : MatchTextCatalogue().texts)
    if (t.id == id) return &t;
  return nullptr;
}

// Where the pages show their texts, in 640 x 480 layout units: the room a
// label has (its row's width, less the two spaces a label starts in and two
// more at its end; the statistics labels end before the first value column
// at 463), and the ids shown there.
struct Shown {
  const char* where;
  int width;
  std::vector<int> ids;
};

std::vector<Shown> Places() {
  std::vector<int> restarts, injuries, views;
  for (int r = 1; r <= 8; ++r) restarts.push_back(39 + r);
  for (int k = 128; k <= 136; ++k) injuries.push_back(k);
  for (int v = 1; v <= 10; ++v) views.push_back(v);
  std::vector<int> formations;
  for (int f = 26; f <= 37; ++f) formations.push_back(f);
  return {
      {"pause menu rows", 468, {13, 14, 15, 16, 19, 21, 22, 52, 78, 79, 80, 81}},
      {"camera rows", 468, views},
      {"controller rows", 468, {94, 95, 96, 97}},
      {"statistics labels", 463 - 163, {73, 54, 55, 56, 57, 59, 60, 61, 62, 63}},
      {"headings", 481, {11, 17, 23, 52, 78, 79, 147}},
      {"panel titles", 481, {53, 77, 81, 91, 92, 108, 122, 126, 143}},
      {"panel lines", 491, {18, 67, 68, 69, 71, 72, 73, 75, 76, 82, 83, 144, 145}},
      {"panel lines", 491, injuries},
      {"restart banner", 491, restarts},
      // Drawn at one and a half times across the screen.
      {"paused and demonstration captions", 640 * 2 / 3, {11, 146}},
      {"team options", 468, formations},
      {"team options", 468, {101, 102, 103, 104, 105, 106, 107}},
  };
}

TEST(MatchTexts, EveryTextThePagesShowIsWrittenInEveryLanguage) {
  for (const Shown& place : Places())
    for (int id : place.ids) {
      const CatalogueText* t = Entry(id);
      ASSERT_NE(t, nullptr) << place.where << ": text " << id;
      for (int language = 0; language < kLanguageCount; ++language)
        EXPECT_TRUE(t->words[language] && *t->words[language])
            << place.where << ": text " << id << " in language " << language;
    }
}

TEST(MatchTexts, EveryTextFitsWhereThePagesShowIt) {
  const InGameFolder in_game(testkit::GameDir());
  ASSERT_TRUE(in_game.entered());
  for (int language = 0; language < kLanguageCount; ++language) {
    ExDataFiles.GameLanguage = language;
    TextFont font("gametext");
    ASSERT_EQ(font.AddPage(0, "gamedata\\language\\21white.tab", false), 0);
    const int margins = 4 * font.StringWidth(" ");
    for (const Shown& place : Places())
      for (int id : place.ids)
        EXPECT_LE(font.TextIdWidth(id), place.width - margins)
            << place.where << ": text " << id << " in language " << language << " ("
            << WordsIn(*Entry(id), language) << ")";
  }
}

}  // namespace
}  // namespace data_builder
