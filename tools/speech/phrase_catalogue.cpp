/*
 * Turns the catalogue's text into what each phrase entry says in each language, and then into the
 * list of texts to record. ParsePhraseCatalogue reads lines into blocks and checks their form
 * alone. ExpandPhraseCatalogue runs an Expansion, which gives each block's lines to the entries
 * its events reach and refuses a catalogue that leaves an event or a reached entry without words.
 * PlanLanguage then merges equal texts of one language, and PlanImage writes that plan as a
 * string. Parsing and expansion report a failure by returning false with the reason in `error`.
 */
#include "tools/speech/phrase_catalogue.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

namespace speech {
namespace {

// The goal calls, sung out faster and higher; the moments the voice lifts
// for (penalties, saves, near things, the woodwork and late drama).
constexpr int kGoalCalls[] = {33, 34, 35, 36, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 110};
constexpr int kLively[] = {5, 25, 50, 51, 53, 54, 55, 57, 58, 59, 87, 88, 98, 153};

constexpr int kNumberWords = 8;  // 0..7, the most a score line counts

template <std::size_t N>
bool Holds(const int (&list)[N], int event) {
  return std::find(std::begin(list), std::end(list), event) != std::end(list);
}

// Empty parts are kept, so two spaces in a row give an empty word, which the callers that want
// words erase. The parts are views into `line` and last no longer than its characters.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = line.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(line.substr(start));
      return parts;
    }
    parts.push_back(line.substr(start, at - start));
    start = at + 1;
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The whole text must be the number: "12x" fails because reading stops before the end. A minus
// sign is accepted, so "-3" passes here and is turned down later by HasPhrases.
bool ReadNumber(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [at, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && at == end && !text.empty();
}

// The map an event speaks through, or an empty one.
std::vector<std::uint8_t> MapOf(int event) {
  // A slot in these maps holds a phrase's number plus one, and 0 where there is no phrase, so
  // users take 1 off before calling PhraseEntry.
  switch (event) {
    case kScoreRemarkEvent: return {ScoreRemarkMap.begin(), ScoreRemarkMap.end()};
    case kClockRemarkEvent: return {ClockRemarkMap.begin(), ClockRemarkMap.end()};
    case kWeatherRemarkEvent: return {WeatherRemarkMap.begin(), WeatherRemarkMap.end()};
    case kStrikeGoalEvent: return {StrikeGoalMap.begin(), StrikeGoalMap.end()};
    // An empty map tells EntriesOfEvent to number the event's phrases straight from its row.
    default: return {};
  }
}

// The range is tested before the row is looked up, and a negative count marks an event without
// phrases.
bool HasPhrases(int event) {
  return event >= 1 && event <= kLastPhraseEvent && PhraseRowOf(event).count >= 0;
}

// The score line of a slot of the score maps.
ScoreLine ScoreLineOfSlot(int slot) {
  // Goes from the highest `lo` down, so the first base not above the slot is the right one; the
  // bases must rise with `lo`. Each score has four slots: a slot 9 past the base of lo 1 gives hi
  // 1 + 9 / 4 = 3, the score 3-1.
  for (int lo = static_cast<int>(kScoreLineBase.size()) - 1; lo >= 0; --lo) {
    const int base = kScoreLineBase[static_cast<std::size_t>(lo)];
    if (slot >= base) return ScoreLine{lo + (slot - base) / 4, lo};
  }
  return ScoreLine{};
}

std::string Where(int line) { return "line " + std::to_string(line); }

std::string Replace(std::string text, std::string_view from, const std::string& to) {
  // The search resumes after the inserted text, so a `to` that contains `from` cannot make it loop
  // for ever.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The lines of one language and selector in a block.
std::vector<const CatalogueLine*> LinesOf(const CatalogueBlock& block, int language,
                                          std::string_view selector) {
  // Keeps the catalogue's order, which decides the variant or entry a line goes to. The pointers
  // lead into the block, whose lines must stay put while they are used.
  std::vector<const CatalogueLine*> lines;
  for (const CatalogueLine& line : block.lines)
    if (line.language == language && line.selector == selector) lines.push_back(&line);
  return lines;
}

// Puts the higher figure first, as in "2-1", and has to equal the text between the catalogue's
// brackets character for character.
std::string Selector(const ScoreLine& score) {
  return std::to_string(score.hi) + "-" + std::to_string(score.lo);
}

// The most particular set of lines a score line has in a language: its own,
// the level scores', or the block's plain ones.
std::vector<const CatalogueLine*> ScoreLines(const CatalogueBlock& block, int language,
                                             const ScoreLine& score, std::string& selector) {
  // For 1-1 the order is "1-1", "level", then the plain lines; for 2-1 it is "2-1", then the plain
  // lines. The first set with a line in it is used alone, never mixed with the next, and
  // `selector` tells the caller which it was.
  std::vector<std::string> candidates = {Selector(score)};
  if (score.hi == score.lo) candidates.push_back("level");
  candidates.push_back("");
  for (const std::string& wanted : candidates) {
    std::vector<const CatalogueLine*> lines = LinesOf(block, language, wanted);
    if (!lines.empty()) {
      selector = wanted;
      return lines;
    }
  }
  return {};
}

// The working state of one expansion. `texts` and `error` are the caller's own objects, so after a
// failure `texts` may be partly filled. `numbers` and `score_form` must be set before a score
// block is expanded, which Run sees to.
struct Expansion {
  const PhraseCatalogue& catalogue;
  std::array<LanguageTexts, kSpeechLanguageCount>& texts;
  std::string& error;
  EntryEvents reach = EventsReachingEntries();
  std::array<int, kPhraseEntryCount> owner{};  // block line, 0 for none
  std::array<std::array<std::string, kNumberWords>, kSpeechLanguageCount> numbers;
  const CatalogueBlock* score_form = nullptr;

  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }

  // Claims an entry for a block, which must name every event reaching it.
  bool Claim(const CatalogueBlock& block, int entry) {
    // An entry holds one text and one delivery per language, so a second block may not write it
    // again. If events 33 and 34 shared an entry, a block naming only 33 would be refused and one
    // naming both accepted.
    if (owner[static_cast<std::size_t>(entry)] != 0)
      return Fail(Where(block.line) + ": entry " + std::to_string(entry) + " is already in the block of " +
                  Where(owner[static_cast<std::size_t>(entry)]));
    for (int event : reach[static_cast<std::size_t>(entry)])
      if (std::find(block.events.begin(), block.events.end(), event) == block.events.end())
        return Fail(Where(block.line) + ": entry " + std::to_string(entry) +
                    " is reached by event " + std::to_string(event) + " too: name it in the block");
    owner[static_cast<std::size_t>(entry)] = block.line;
    return true;
  }

  // Overwrites whatever is there; the callers claim the entry first, which keeps each one to a
  // single block.
  void Put(int language, int entry, std::string text, Delivery delivery) {
    LanguageTexts& t = texts[static_cast<std::size_t>(language)];
    t.text[static_cast<std::size_t>(entry)] = std::move(text);
    t.delivery[static_cast<std::size_t>(entry)] = delivery;
  }

  bool ReadNumbers(const CatalogueBlock& block) {
    for (int language = 0; language < kSpeechLanguageCount; ++language) {
      std::vector<const CatalogueLine*> lines = LinesOf(block, language, "");
      if (lines.size() != 1)
        return Fail(Where(block.line) + ": the numbers need one " +
                    kSpeechLanguages[static_cast<std::size_t>(language)] + " line");
      std::vector<std::string_view> words = Split(lines[0]->text, ' ');
      std::erase(words, std::string_view());
      // The position is the number, so word 0 says 0 and word 7 says 7. Each number has to be a
      // single word, since a space inside it would count as two.
      if (words.size() != kNumberWords)
        return Fail(Where(lines[0]->line) + ": the words for 0.." + std::to_string(kNumberWords - 1));
      for (int n = 0; n < kNumberWords; ++n)
        numbers[static_cast<std::size_t>(language)][static_cast<std::size_t>(n)] =
            std::string(words[static_cast<std::size_t>(n)]);
    }
    return true;
  }

  // A score said in a language.
  std::string SayScore(int language, const ScoreLine& score) {
    std::string selector;
    // The forms cannot be empty here: CheckScoreForm has made sure of a plain line in each
    // language, and ScoreLines falls back to it.
    std::vector<const CatalogueLine*> forms = ScoreLines(*score_form, language, score, selector);
    const auto& words = numbers[static_cast<std::size_t>(language)];
    // Only the first form of the chosen set is used. For 2-1 the words at 2 and 1 go in; both
    // figures must stay below kNumberWords, as the lookup has no bounds check.
    std::string said = Replace(forms[0]->text, "{hi}", words[static_cast<std::size_t>(score.hi)]);
    return Replace(said, "{lo}", words[static_cast<std::size_t>(score.lo)]);
  }

  bool CheckScoreForm(const CatalogueBlock& block) {
    // A form for many scores must say which; one score's own form may say it
    // in words.
    for (const CatalogueLine& line : block.lines) {
      const bool says_hi = line.text.find("{hi}") != std::string::npos;
      const bool says_lo = line.text.find("{lo}") != std::string::npos;
      // A level form needs {hi} alone, because both figures are the same.
      if ((line.selector.empty() && !(says_hi && says_lo)) || (line.selector == "level" && !says_hi))
        return Fail(Where(line.line) + ": a score form says {hi} and {lo}");
    }
    // This one plain line is what SayScore falls back on for a score without a form of its own, so
    // it may not be absent.
    for (int language = 0; language < kSpeechLanguageCount; ++language)
      if (LinesOf(block, language, "").size() != 1)
        return Fail(Where(block.line) + ": the score forms need one plain " +
                    kSpeechLanguages[static_cast<std::size_t>(language)] + " line");
    return true;
  }

  // Each event's variants: English a text of its own at each, the others at
  // least min(phrases, 6).
  bool CheckVariety(const CatalogueBlock& block) {
    // Reads the texts back out of `texts`, so it has to come after the block's entries have been
    // put.
    for (int event : block.events) {
      const std::vector<int> entries = EntriesOfEvent(event);
      for (int language = 0; language < kSpeechLanguageCount; ++language) {
        std::set<std::string> said;
        for (int entry : entries)
          said.insert(texts[static_cast<std::size_t>(language)].text[static_cast<std::size_t>(entry)]);
        // With 8 entries English needs 8 different texts and the others 6; with 4 entries every
        // language needs 4.
        const std::size_t wanted =
            language == kEnglish ? entries.size() : std::min<std::size_t>(entries.size(), 6);
        if (said.size() < wanted)
          return Fail(Where(block.line) + ": event " + std::to_string(event) + " has " +
                      std::to_string(said.size()) + " " +
                      kSpeechLanguages[static_cast<std::size_t>(language)] + " texts, not " +
                      std::to_string(wanted));
      }
    }
    return true;
  }

  bool ExpandPhrases(const CatalogueBlock& block) {
    for (const CatalogueLine& line : block.lines)
      if (!line.selector.empty()) return Fail(Where(line.line) + ": a phrase has no selector");
    // The set drops entries that several of the events share and puts the rest in rising order.
    // Lines are dealt out in that order, not in the order the events were named.
    std::set<int> union_entries;
    for (int event : block.events) {
      if (!HasPhrases(event)) return Fail(Where(block.line) + ": event " + std::to_string(event) + " has no phrases");
      // These three depend on a score or a weather and have block kinds of their own. The strike
      // goal event also speaks through a map but is accepted here, since EntriesOfEvent resolves
      // it.
      if (event == kScoreRemarkEvent || event == kClockRemarkEvent || event == kWeatherRemarkEvent)
        return Fail(Where(block.line) + ": event " + std::to_string(event) + " is said from templates");
      for (int entry : EntriesOfEvent(event)) union_entries.insert(entry);
    }
    const std::vector<int> entries(union_entries.begin(), union_entries.end());
    for (int entry : entries)
      if (!Claim(block, entry)) return false;
    // One delivery serves the whole block, so a single goal call among its events makes all of its
    // entries goal calls.
    const Delivery delivery = DeliveryOf(block.events);
    for (int language = 0; language < kSpeechLanguageCount; ++language) {
      std::vector<const CatalogueLine*> lines = LinesOf(block, language, "");
      const std::string name = kSpeechLanguages[static_cast<std::size_t>(language)];
      const bool exact = language == kEnglish;
      // English gives one line for each entry. Another language may give fewer, but at least one,
      // which also keeps the remainder below from dividing by zero.
      if (lines.empty() || lines.size() > entries.size() || (exact && lines.size() != entries.size()))
        return Fail(Where(block.line) + ": " + std::to_string(lines.size()) + " " + name + " lines for " +
                    std::to_string(entries.size()) + " entries");
      for (std::size_t k = 0; k < entries.size(); ++k)
        Put(language, entries[k], lines[k % lines.size()]->text, delivery);
    }
    return CheckVariety(block);
  }

  bool ExpandScore(const CatalogueBlock& block) {
    if (block.events.size() != 1 ||
        (block.events[0] != kScoreRemarkEvent && block.events[0] != kClockRemarkEvent))
      return Fail(Where(block.line) + ": the score lines are those of 18 and 19");
    if (!score_form) return Fail(Where(block.line) + ": the score forms come first");
    const int event = block.events[0];
    const std::vector<std::uint8_t> map = MapOf(event);
    const Delivery delivery = DeliveryOf(block.events);
    std::set<int> done;
    for (int slot = 0; slot < kScoreLineSlots; ++slot) {
      const std::uint8_t value = map[static_cast<std::size_t>(slot)];
      if (value == 0) continue;
      const int entry = PhraseEntry(event, value - 1);
      // The first slot that leads to an entry settles its score and variant; ScoreLineOfEntry
      // looks in the same order and so names the same score.
      if (!done.insert(entry).second) continue;  // a variant the map gives another's phrase
      if (!Claim(block, entry)) return false;
      const ScoreLine score = ScoreLineOfSlot(slot);
      // The slot's place among its score's four, which holds as long as each base in
      // kScoreLineBase is a multiple of 4.
      const int variant = slot % 4;
      for (int language = 0; language < kSpeechLanguageCount; ++language) {
        std::string selector;
        std::vector<const CatalogueLine*> lines = ScoreLines(block, language, score, selector);
        const std::string name = kSpeechLanguages[static_cast<std::size_t>(language)];
        if (lines.empty())
          return Fail(Where(block.line) + ": no " + name + " line says " + Selector(score));
        if (language == kEnglish && lines.size() != 4)
          return Fail(Where(block.line) + ": the English score lines [" + selector + "] are four, one a variant");
        const CatalogueLine& line = *lines[static_cast<std::size_t>(variant) % lines.size()];
        // Only a selector such as "2-1" has a hyphen. Its lines serve that one score and may put
        // it in words, while "level" and plain lines serve several and must contain {score}.
        const bool own = selector.find('-') != std::string::npos;
        if (!own && line.text.find("{score}") == std::string::npos)
          return Fail(Where(line.line) + ": a score line says {score}, or it says one score as another");
        Put(language, entry, Replace(line.text, "{score}", SayScore(language, score)), delivery);
      }
    }
    return CheckVariety(block);
  }

  bool ExpandWeather(const CatalogueBlock& block) {
    if (block.events != std::vector<int>{kWeatherRemarkEvent})
      return Fail(Where(block.line) + ": the weathers are those of 117");
    const Delivery delivery = DeliveryOf(block.events);
    for (int weather = 0; weather < kWeatherCount; ++weather) {
      for (int variant = 0; variant < 4; ++variant) {
        const int slot = 4 * weather + variant;
        // Unlike the score maps, each slot here must hold a phrase of its own: no 0 is skipped,
        // and Claim refuses an entry met twice. Weather 2, variant 3 is slot 11, which
        // WeatherOfEntry turns back into 11 / 4 = 2.
        const int entry = PhraseEntry(kWeatherRemarkEvent, WeatherRemarkMap[static_cast<std::size_t>(slot)] - 1);
        if (!Claim(block, entry)) return false;
        for (int language = 0; language < kSpeechLanguageCount; ++language) {
          std::vector<const CatalogueLine*> lines = LinesOf(block, language, std::to_string(weather));
          const std::string name = kSpeechLanguages[static_cast<std::size_t>(language)];
          if (lines.empty() || (language == kEnglish && lines.size() != 4))
            return Fail(Where(block.line) + ": weather " + std::to_string(weather) + " has " +
                        std::to_string(lines.size()) + " " + name + " lines");
          Put(language, entry, lines[static_cast<std::size_t>(variant) % lines.size()]->text, delivery);
        }
      }
    }
    return CheckVariety(block);
  }

  bool Run() {
    for (LanguageTexts& t : texts) t = LanguageTexts{};
    owner.fill(0);
    const CatalogueBlock* numbers_block = nullptr;
    // A pass of its own, so the numbers and the score form may stand anywhere in the catalogue,
    // even after the score blocks that use them. Of two blocks of either kind the later is taken.
    for (const CatalogueBlock& block : catalogue.blocks) {
      if (block.kind == BlockKind::Numbers) numbers_block = &block;
      if (block.kind == BlockKind::ScoreForm) score_form = &block;
    }
    if (!numbers_block || !score_form) return Fail("the catalogue has no @numbers or no @scoreform");
    if (!ReadNumbers(*numbers_block) || !CheckScoreForm(*score_form)) return false;
    std::set<int> events;
    for (const CatalogueBlock& block : catalogue.blocks) {
      bool ok = true;
      switch (block.kind) {
        case BlockKind::Phrases: ok = ExpandPhrases(block); break;
        case BlockKind::Score: ok = ExpandScore(block); break;
        case BlockKind::Weather: ok = ExpandWeather(block); break;
        // The numbers and score form blocks have no events to record, so this goes straight to the
        // next block.
        default: continue;
      }
      if (!ok) return false;
      // Also catches an event named twice in one block, as in "@33 33", where the second insert
      // fails.
      for (int event : block.events)
        if (!events.insert(event).second)
          return Fail(Where(block.line) + ": event " + std::to_string(event) + " has a block already");
    }
    for (int event = 1; event <= kLastPhraseEvent; ++event)
      if (HasPhrases(event) && events.count(event) == 0)
        return Fail("event " + std::to_string(event) + " has no block");
    // Compares both ways: an entry some event reaches must have been claimed by a block, and a
    // claimed entry must be reached.
    for (int entry = 0; entry < kPhraseEntryCount; ++entry) {
      const bool reached = !reach[static_cast<std::size_t>(entry)].empty();
      if (reached != (owner[static_cast<std::size_t>(entry)] != 0))
        return Fail("entry " + std::to_string(entry) + (reached ? " has no text" : " has a text and no event"));
    }
    return true;
  }
};

}  // namespace

// The match is exact, capitals included. The parser uses it for the code that starts a line, and
// the speech tool for its LANGUAGE argument.
int SpeechLanguageIndex(std::string_view folder) {
  for (int i = 0; i < kSpeechLanguageCount; ++i)
    if (folder == kSpeechLanguages[static_cast<std::size_t>(i)]) return i;
  return -1;
}

bool ParsePhraseCatalogue(std::string_view text, PhraseCatalogue& catalogue, std::string& error) {
  catalogue.blocks.clear();
  int number = 0;
  for (std::string_view line : Split(text, '\n')) {
    // Blank lines and comments count too, so the numbers in messages are those of the text as
    // written.
    ++number;
    // Taken off first because Trim removes only spaces and tabs, and would otherwise stop at the
    // carriage return.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = Where(number);
    if (line.front() == '@') {
      CatalogueBlock block;
      block.line = number;
      const std::size_t colon = line.find(':');
      // In "@33 34: about" the colon is at 6, so 5 characters from position 1 give "33 34".
      // Without a colon the rest of the line is the head.
      std::string_view head = line.substr(1, colon == std::string_view::npos ? std::string_view::npos : colon - 1);
      if (colon != std::string_view::npos) block.about = std::string(Trim(line.substr(colon + 1)));
      std::vector<std::string_view> words = Split(Trim(head), ' ');
      std::erase(words, std::string_view());
      if (words.empty()) {
        error = where + ": a block names its events";
        return false;
      }
      static const std::map<std::string_view, BlockKind> kKinds = {
          {"numbers", BlockKind::Numbers}, {"scoreform", BlockKind::ScoreForm},
          {"score", BlockKind::Score}, {"weather", BlockKind::Weather}};
      // Only the first word can name a kind: "@score 18" becomes a score block with event 18.
      // Otherwise the block keeps its default kind and every word must be an event.
      if (auto kind = kKinds.find(words[0]); kind != kKinds.end()) {
        block.kind = kind->second;
        words.erase(words.begin());
      }
      for (std::string_view word : words) {
        int event = 0;
        if (!ReadNumber(word, event)) {
          error = where + ": \"" + std::string(word) + "\" is no event";
          return false;
        }
        block.events.push_back(event);
      }
      std::sort(block.events.begin(), block.events.end());
      const bool needs_events = block.kind != BlockKind::Numbers && block.kind != BlockKind::ScoreForm;
      // True in both wrong cases: a block that needs events and has none, or one that takes none
      // and names some.
      if (needs_events == block.events.empty()) {
        error = where + (needs_events ? ": the block names no event" : ": the block names no events");
        return false;
      }
      catalogue.blocks.push_back(std::move(block));
      continue;
    }
    if (catalogue.blocks.empty()) {
      error = where + ": a text before the first block";
      return false;
    }
    CatalogueLine entry;
    entry.line = number;
    // Ends the code at a space, a tab or a bracket, so "en[2-1] text" gives "en". The selector
    // must touch the code; after a space the bracket would be part of the text.
    const std::size_t end = line.find_first_of(" \t[");
    entry.language = SpeechLanguageIndex(line.substr(0, end));
    // A bare "en" has no end position and is refused here, before the substr below could throw on
    // it.
    if (entry.language < 0 || end == std::string_view::npos) {
      error = where + ": a line starts with en, fr, de or it";
      return false;
    }
    std::string_view rest = line.substr(end);
    if (rest.front() == '[') {
      const std::size_t close = rest.find(']');
      if (close == std::string_view::npos) {
        error = where + ": the selector has no ']'";
        return false;
      }
      entry.selector = std::string(rest.substr(1, close - 1));
      rest = rest.substr(close + 1);
    }
    entry.text = std::string(Trim(rest));
    if (entry.text.empty()) {
      error = where + ": no text";
      return false;
    }
    catalogue.blocks.back().lines.push_back(std::move(entry));
  }
  return true;
}

std::vector<int> EntriesOfEvent(int event) {
  std::vector<int> entries;
  if (!HasPhrases(event)) return entries;
  const std::vector<std::uint8_t> map = MapOf(event);
  if (map.empty()) {
    for (int v = 0; v < PhraseRowOf(event).count; ++v) entries.push_back(PhraseEntry(event, v));
    return entries;
  }
  // Several slots may lead to one entry, which is listed once, at the place where the map first
  // names it.
  for (std::uint8_t value : map) {
    if (value == 0) continue;
    const int entry = PhraseEntry(event, value - 1);
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
  }
  return entries;
}

EntryEvents EventsReachingEntries() {
  EntryEvents reach;
  for (int event = 1; event <= kLastPhraseEvent; ++event)
    for (int entry : EntriesOfEvent(event))
      if (entry >= 0) reach[static_cast<std::size_t>(entry)].push_back(event);
  return reach;
}

ScoreLine ScoreLineOfEntry(int event, int entry) {
  if (event != kScoreRemarkEvent && event != kClockRemarkEvent) return ScoreLine{};
  const std::vector<std::uint8_t> map = MapOf(event);
  for (int slot = 0; slot < kScoreLineSlots; ++slot) {
    const std::uint8_t value = map[static_cast<std::size_t>(slot)];
    if (value != 0 && PhraseEntry(event, value - 1) == entry) return ScoreLineOfSlot(slot);
  }
  return ScoreLine{};
}

// Undoes the slot numbering of ExpandWeather, four slots to a weather, and gives -1 for an entry
// that belongs to none.
int WeatherOfEntry(int entry) {
  for (int slot = 0; slot < kWeatherSlots; ++slot)
    if (PhraseEntry(kWeatherRemarkEvent, WeatherRemarkMap[static_cast<std::size_t>(slot)] - 1) == entry)
      return slot / 4;
  return -1;
}

// The goal calls are searched through all events before the lively ones, so {5, 33} is a goal call
// although 5 is lively and comes first.
Delivery DeliveryOf(const std::vector<int>& events) {
  for (int event : events)
    if (Holds(kGoalCalls, event)) return Delivery::GoalCall;
  for (int event : events)
    if (Holds(kLively, event)) return Delivery::Lively;
  return Delivery::Steady;
}

bool ExpandPhraseCatalogue(const PhraseCatalogue& catalogue,
                           std::array<LanguageTexts, kSpeechLanguageCount>& texts,
                           std::string& error) {
  Expansion expansion{catalogue, texts, error};
  return expansion.Run();
}

PhrasePlan PlanLanguage(const LanguageTexts& texts) {
  PhrasePlan plan;
  plan.entry_text.fill(-1);
  std::map<SpokenText, int> numbers;
  for (int entry = 0; entry < kPhraseEntryCount; ++entry) {
    const std::string& text = texts.text[static_cast<std::size_t>(entry)];
    if (text.empty()) continue;
    SpokenText spoken{text, texts.delivery[static_cast<std::size_t>(entry)]};
    // The next free number is stored only if the text is new; otherwise the earlier one comes
    // back. Entries saying A, B, A give the texts A and B and the numbers 0, 1, 0. The delivery is
    // part of the key, so the same words said steadily and lively stay two recordings.
    auto [at, added] = numbers.emplace(spoken, static_cast<int>(plan.texts.size()));
    if (added) plan.texts.push_back(spoken);
    plan.entry_text[static_cast<std::size_t>(entry)] = at->second;
  }
  return plan;
}

// Covers the texts, their deliveries and which entry uses which, the last as "0,1,0,". The speech
// tool makes the key of its stored banks from this string, so a change of format here counts as a
// change of texts.
std::string PlanImage(const PhrasePlan& plan) {
  std::string image;
  for (const SpokenText& spoken : plan.texts)
    image += std::to_string(static_cast<int>(spoken.delivery)) + " " + spoken.text + "\n";
  for (int text : plan.entry_text) image += std::to_string(text) + ",";
  return image;
}

}  // namespace speech
