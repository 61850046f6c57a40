// The phrase catalogue: its blocks expand to a text at every entry an event
// reaches, in every language, and a catalogue that breaks a rule is refused
// with the line to mend.
#include "tools/speech/phrase_catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "host/testkit/testkit.h"

namespace speech {
namespace {

// The events that share entries, one block each.
const std::vector<std::vector<int>> kSharedBlocks = {{40, 41}, {77, 82}, {79, 80}, {123, 151},
                                                     {125, 126}};

// A lone event comes back as a block of itself, so the caller treats shared and unshared events
// alike. BlockOf(82) gives {77, 82}, BlockOf(1) gives {1}.
std::vector<int> BlockOf(int event) {
  for (const std::vector<int>& block : kSharedBlocks)
    if (std::find(block.begin(), block.end(), event) != block.end()) return block;
  return {event};
}

// A whole catalogue of made-up texts that keeps every rule: English a text
// an entry, the others six an event (fewer where it has fewer), Italian in
// a line that stands for all of them; every score line and weather in
// words.
std::string FixtureCatalogue(int left_out = 0) {
  // Only English gets [level] and [0-0] forms here. The other languages fall back on their plain
  // form at a draw, so 1-1 is "one all" in English but "eins zu eins" in German, and the tests
  // below count on that difference.
  std::string text =
      "@numbers\n"
      "en nil one two three four five six seven\n"
      "fr zero un deux trois quatre cinq six sept\n"
      "de null eins zwei drei vier fuenf sechs sieben\n"
      "it zero uno due tre quattro cinque sei sette\n"
      "@scoreform\n"
      "en {hi}-{lo}\nen[level] {hi} all\nen[0-0] nil-nil\n"
      "fr {hi} a {lo}\nde {hi} zu {lo}\nit {hi} a {lo}\n";
  for (int event : {kScoreRemarkEvent, kClockRemarkEvent}) {
    const std::string e = std::to_string(event);
    text += "@score " + e + ": the score\n";
    // The event and variant numbers keep the four English texts apart, as English needs a text of
    // its own at every variant. The other languages give one line for all four.
    for (int v = 0; v < 4; ++v) text += "en It is {score}, says " + e + " " + std::to_string(v) + ".\n";
    for (int v = 0; v < 4; ++v) text += "en[level] Level at {score} " + std::to_string(v) + ".\n";
    for (int v = 0; v < 4; ++v) text += "en[0-0] No goals yet " + std::to_string(v) + ".\n";
    text += "fr C'est {score}.\nde Es steht {score}.\nit Siamo {score}.\n";
  }
  text += "@weather 117: the weather\n";
  for (int w = 0; w < kWeatherCount; ++w) {
    const std::string ws = std::to_string(w);
    for (int v = 0; v < 4; ++v) text += "en[" + ws + "] Weather " + ws + " take " + std::to_string(v) + ".\n";
    for (const char* language : {"fr", "de", "it"}) text += std::string(language) + "[" + ws + "] Temps " + ws + ".\n";
  }
  // Events whose block is already written. The three template events start in it, and the loop
  // adds every event of a block as it writes it, so 41 is passed over once 40 has brought it in.
  std::set<int> done = {kScoreRemarkEvent, kClockRemarkEvent, kWeatherRemarkEvent};
  for (int event = 1; event <= kLastPhraseEvent; ++event) {
    // The loop starts at 1, so the default left_out of 0 drops nothing. Leaving out works for an
    // event with a block of its own: one from a shared block would still be written when the loop
    // reaches its partner.
    if (PhraseRowOf(event).count < 0 || done.count(event) || event == left_out) continue;
    const std::vector<int> events = BlockOf(event);
    // A set, because events of one block reach some of the same entries. It keeps each entry once
    // and in ascending order, which is the order the English lines must follow.
    std::set<int> entries;
    for (int e : events) {
      done.insert(e);
      for (int entry : EntriesOfEvent(e)) entries.insert(entry);
    }
    text += "@";
    // This leaves a space before the colon, as in "@40 41 : made up". The refusal cases search for
    // headers spelt exactly so.
    for (int e : events) text += std::to_string(e) + " ";
    text += ": made up\n";
    // The text carries the bank's entry number, so no two are alike and a test can tell from the
    // text which entry it was put at.
    for (int entry : entries) text += "en Phrase " + std::to_string(entry) + ".\n";
    // Six is the least the other languages may give an event with six phrases or more; with fewer
    // phrases they need one text for each. Taking one line away therefore breaks the rule, which a
    // refusal case uses.
    for (std::size_t k = 0; k < std::min<std::size_t>(entries.size(), 6); ++k) {
      text += "fr Phrase " + std::to_string(k) + " de " + std::to_string(event) + ".\n";
      text += "de Satz " + std::to_string(k) + " von " + std::to_string(event) + ".\n";
      text += "it Frase " + std::to_string(k) + " di " + std::to_string(event) + ".\n";
    }
  }
  return text;
}

bool Expand(const std::string& text, std::array<LanguageTexts, kSpeechLanguageCount>& texts,
            std::string& error) {
  PhraseCatalogue catalogue;
  // Expansion runs only on a catalogue that parsed, so error holds the reason of whichever step
  // failed first.
  return ParsePhraseCatalogue(text, catalogue, error) && ExpandPhraseCatalogue(catalogue, texts, error);
}

// Changes the first match only, in a copy of its own. A pattern that is not found fails the test,
// so a change to the fixture's wording cannot leave a case running on an unaltered catalogue.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(PhraseCatalogue, EveryEntryAnEventReachesHasATextInEveryLanguage) {
  std::array<LanguageTexts, kSpeechLanguageCount> texts;
  std::string error;
  ASSERT_TRUE(Expand(FixtureCatalogue(), texts, error)) << error;
  // The comparison below works both ways: a reached entry must have a text, and an entry no event
  // reaches must have none.
  const EntryEvents reach = EventsReachingEntries();
  for (int language = 0; language < kSpeechLanguageCount; ++language)
    for (int entry = 0; entry < kPhraseEntryCount; ++entry)
      EXPECT_EQ(texts[language].text[entry].empty(), reach[entry].empty())
          << kSpeechLanguages[language] << " entry " << entry;
  // French says six texts for the twenty corners, in turn.
  const int corner = PhraseFirstEntry(1);
  EXPECT_EQ(texts[1].text[corner], "Phrase 0 de 1.");
  EXPECT_EQ(texts[1].text[corner + 19], "Phrase 1 de 1.");
  EXPECT_EQ(texts[1].text[corner], texts[1].text[corner + 6]);
  EXPECT_NE(texts[1].text[corner], texts[1].text[corner + 5]);
  // 41's goals are some of 40's, said alike.
  EXPECT_EQ(texts[0].text[PhraseEntry(40, 43)], "Phrase " + std::to_string(PhraseEntry(40, 43)) + ".");
  EXPECT_EQ(DeliveryOf({40, 41}), Delivery::GoalCall);
  EXPECT_EQ(texts[0].delivery[PhraseEntry(40, 0)], Delivery::GoalCall);
  EXPECT_EQ(texts[0].delivery[PhraseFirstEntry(1)], Delivery::Steady);
}

TEST(PhraseCatalogue, ScoreLinesAndWeathersAreSaidAsThemselves) {
  std::array<LanguageTexts, kSpeechLanguageCount> texts;
  std::string error;
  ASSERT_TRUE(Expand(FixtureCatalogue(), texts, error)) << error;
  // Each score line takes four entries in a row, one a variant: 800 to 803 are 1-0 and 804 begins
  // 2-0. At 831 the [level] set gives "Level at {score} 3." and the [level] form turns {score}
  // into "one all".
  struct Case {
    int event, entry, hi, lo;
    const char* english;
    const char* german;
  } cases[] = {
      {18, 800, 1, 0, "It is one-nil, says 18 0.", "Es steht eins zu null."},
      {18, 803, 1, 0, "It is one-nil, says 18 3.", "Es steht eins zu null."},
      {18, 804, 2, 0, "It is two-nil, says 18 0.", "Es steht zwei zu null."},
      {18, 831, 1, 1, "Level at one all 3.", "Es steht eins zu eins."},
      {18, 796, 7, 5, "It is seven-five, says 18 0.", "Es steht sieben zu fuenf."},  // wrapped round
      {19, 879, 0, 0, "No goals yet 0.", "Es steht null zu null."},
      {19, 1007, 7, 5, "It is seven-five, says 19 0.", "Es steht sieben zu fuenf."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const ScoreLine line = ScoreLineOfEntry(c.event, c.entry);
    EXPECT_EQ(line.hi, c.hi);
    EXPECT_EQ(line.lo, c.lo);
    EXPECT_EQ(texts[0].text[c.entry], c.english);
    EXPECT_EQ(texts[2].text[c.entry], c.german);
  }
  // Every score entry of both remarks names its own line.
  for (int event : {kScoreRemarkEvent, kClockRemarkEvent}) {
    for (int entry : EntriesOfEvent(event)) {
      // Both goals index kWords below, so every entry of these two events must give a score within
      // 0..7; the {-1, -1} of an entry without a score line would read outside the array.
      const ScoreLine line = ScoreLineOfEntry(event, entry);
      const std::string& french = texts[1].text[entry];
      static const char* kWords[] = {"zero", "un", "deux", "trois", "quatre", "cinq", "six", "sept"};
      // French has neither level nor 0-0 forms in the fixture, so one pattern fits every score,
      // draws included.
      EXPECT_EQ(french, std::string("C'est ") + kWords[line.hi] + " a " + kWords[line.lo] + ".")
          << "event " << event << " entry " << entry;
    }
  }
  for (int w = 0; w < kWeatherCount; ++w) {
    // The map holds four numbers a weather, counted from 1, hence the - 1. Index 4 * w + 2 is the
    // third variant, the one the fixture calls "take 2"; for weather 3 that is index 14.
    const int entry = PhraseEntry(kWeatherRemarkEvent, WeatherRemarkMap[4 * w + 2] - 1);
    EXPECT_EQ(WeatherOfEntry(entry), w);
    EXPECT_EQ(texts[0].text[entry], "Weather " + std::to_string(w) + " take 2.");
    EXPECT_EQ(texts[2].text[entry], "Temps " + std::to_string(w) + ".");
  }
}

TEST(PhraseCatalogue, ACatalogueThatBreaksARuleIsRefusedWithItsReason) {
  const std::string good = FixtureCatalogue();
  // The whole line with its newline, so that replacing it with nothing takes the line out and
  // leaves 19 for the 20 corner entries.
  const std::string corner = "en Phrase " + std::to_string(PhraseFirstEntry(1)) + ".\n";
  const std::string goal = "@40 41 : made up\n";
  // Each case spoils the good catalogue in one place and names a part of the message expected. The
  // case of two alike variants writes "Phrase 0." over another corner text, so it relies on entry
  // 0 being one of event 1's.
  struct Case {
    const char* what;
    std::string catalogue;
    const char* reason;
  } cases[] = {
      {"an English variant without a text", Replaced(good, corner, ""), "19 en lines for 20 entries"},
      {"two English variants alike",
       Replaced(good, "en Phrase " + std::to_string(PhraseFirstEntry(1) + 1) + ".", "en Phrase 0."),
       "event 1 has 19 en texts, not 20"},
      {"French with too few texts for an event", Replaced(good, "fr Phrase 5 de 1.\n", ""),
       "event 1 has 5 fr texts, not 6"},
      {"events that share entries in blocks of their own", Replaced(good, goal, "@40 : made up\n"),
       "is reached by event 41 too"},
      {"an event without a block", FixtureCatalogue(2), "event 2 has no block"},
      {"an event in two blocks", Replaced(good, "@2 : made up\n", "@1 : made up\n"),
       "is already in the block of line"},
      {"a score said as no score", Replaced(good, "fr C'est {score}.", "fr C'est fini."),
       "says one score as another"},
      {"a weather missing in German", Replaced(good, "de[3] Temps 3.\n", ""), "weather 3 has 0 de lines"},
      {"a language the game has not", Replaced(good, "it Frase 0 di 1.", "es Frase 0 di 1."),
       "starts with en, fr, de or it"},
      {"a number missing", Replaced(good, "de null eins", "de eins"), "the words for 0..7"},
      {"a selector on a plain phrase", Replaced(good, "it Frase 0 di 1.", "it[x] Frase 0 di 1."),
       "has no selector"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<LanguageTexts, kSpeechLanguageCount> texts;
    std::string error;
    EXPECT_FALSE(Expand(c.catalogue, texts, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // rfind with position 0 matches only at the start, so this asks that the message open with the
    // line or the event to look at.
    EXPECT_EQ(error.rfind("line ", 0) == 0 || error.rfind("event ", 0) == 0, true) << error;
  }
}

TEST(PhraseCatalogue, APlanRecordsEachTextOnceAndLeavesTheRestSilent) {
  std::array<LanguageTexts, kSpeechLanguageCount> texts;
  std::string error;
  ASSERT_TRUE(Expand(FixtureCatalogue(), texts, error)) << error;
  const PhrasePlan italian = PlanLanguage(texts[3]);
  // SpokenText orders by delivery and then by text, so the same words in two deliveries count as
  // two recordings, and equal sizes mean the plan repeats no pair.
  std::set<SpokenText> distinct(italian.texts.begin(), italian.texts.end());
  EXPECT_EQ(distinct.size(), italian.texts.size());
  const int corner = PhraseFirstEntry(1);
  EXPECT_EQ(italian.entry_text[corner], italian.entry_text[corner + 12]);
  EXPECT_NE(italian.entry_text[corner], italian.entry_text[corner + 1]);
  // entry_text is an index into texts, valid only where it is not negative; the corners are all
  // reached, so it can be used directly here.
  EXPECT_EQ(italian.texts[italian.entry_text[corner + 1]].text, "Frase 1 di 1.");
  const EntryEvents reach = EventsReachingEntries();
  for (int entry = 0; entry < kPhraseEntryCount; ++entry)
    EXPECT_EQ(italian.entry_text[entry] < 0, reach[entry].empty()) << entry;
}


// The game's own catalogue: it keeps every rule, and each score line is said
// as itself in every language, whichever template says it.
TEST(PhraseCatalogue, TheGamesCatalogueSaysEveryScoreLineAsItself) {
  std::string text, error;
  // Reads the real phrases.txt from the source tree, so an edit to that file that breaks a rule
  // fails here with the parser's or the expander's reason.
  ASSERT_TRUE(testkit::ReadFile(testkit::SourceDir() + "/tools/speech/phrases.txt", text));
  std::array<LanguageTexts, kSpeechLanguageCount> texts;
  ASSERT_TRUE(Expand(text, texts, error)) << error;
  static const char* kWords[kSpeechLanguageCount][8] = {
      {"nil", "one", "two", "three", "four", "five", "six", "seven"},
      {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept"},
      {"null", "eins", "zwei", "drei", "vier", "fünf", "sechs", "sieben"},
      {"zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette"}};
  // How each language says hi-lo, and a level score.
  static const char* kForms[kSpeechLanguageCount][2] = {
      {"{hi}-{lo}", "{hi} all"}, {"{hi} à {lo}", "{hi} partout"}, {"{hi} zu {lo}", "{hi} zu {lo}"},
      {"{hi} a {lo}", "{hi} pari"}};
  for (int event : {kScoreRemarkEvent, kClockRemarkEvent}) {
    for (int entry : EntriesOfEvent(event)) {
      const ScoreLine line = ScoreLineOfEntry(event, entry);
      for (int language = 0; language < kSpeechLanguageCount; ++language) {
        const std::string& said = texts[language].text[entry];
        SCOPED_TRACE(std::to_string(event) + " entry " + std::to_string(entry) + ": " + said);
        // hi belongs to the side ahead, so hi of 0 can only be 0-0. Such a line may be worded
        // freely, without the usual form, and is checked only for not naming another number as a
        // separate word.
        if (line.hi == 0) {
          // A goalless line names no score but nil.
          for (int n = 1; n < 8; ++n)
            EXPECT_EQ(said.find(std::string(" ") + kWords[language][n] + " "), std::string::npos);
          continue;
        }
        // Builds the words the score must contain. In French 2-1 becomes "deux à un" and 2-2 "deux
        // partout", while German keeps "zwei zu zwei" for the draw.
        std::string form = kForms[language][line.hi == line.lo ? 1 : 0];
        form = Replaced(form, "{hi}", kWords[language][line.hi]);
        // Forms such as "{hi} all" have no {lo}, and Replaced fails the test when its pattern is
        // missing, so it is called only where there is one.
        if (form.find("{lo}") != std::string::npos) form = Replaced(form, "{lo}", kWords[language][line.lo]);
        // Looks for the score anywhere in the text, which leaves each template free in the words
        // around it.
        EXPECT_NE(said.find(form), std::string::npos) << form;
      }
    }
  }
}


// What keys a language's banks changes with its own texts only, so a change
// to one language makes only its banks afresh.
TEST(PhraseCatalogue, ALanguagesPlanChangesWithItsOwnTextsOnly) {
  std::array<LanguageTexts, kSpeechLanguageCount> before, after;
  std::string error;
  ASSERT_TRUE(Expand(FixtureCatalogue(), before, error)) << error;
  // The full stop in the pattern matters: without it "di 1" would also fit events 10 and up. The
  // changed line is spoken at corner entries 3, 9 and 15.
  ASSERT_TRUE(Expand(Replaced(FixtureCatalogue(), "it Frase 3 di 1.", "it Frase tre di 1."), after, error)) << error;
  // Languages 0 to 2 must keep the same image byte for byte; only Italian, index 3, was edited.
  for (int language = 0; language < 3; ++language)
    EXPECT_EQ(PlanImage(PlanLanguage(before[language])), PlanImage(PlanLanguage(after[language])));
  EXPECT_NE(PlanImage(PlanLanguage(before[3])), PlanImage(PlanLanguage(after[3])));
  // A text said in another delivery is another recording.
  LanguageTexts lively = before[0];
  // Only the delivery changes, the words stay. Entry 0 must not be Lively to begin with, or the
  // two images would be equal.
  lively.delivery[0] = Delivery::Lively;
  EXPECT_NE(PlanImage(PlanLanguage(lively)), PlanImage(PlanLanguage(before[0])));
}

}  // namespace
}  // namespace speech
