// The phrase catalogue: what the commentator says at each entry of the
// phrase bank, in each of the four languages, read from the text file the
// speech is made from (tools/speech/phrases.txt).
//
// The file is a list of blocks. A block starts with a line "@" naming its
// events and, after a colon, what they are said at:
//
//   @1: a corner is set up
//   en Corner kick.
//   fr Corner.
//
// and holds one line a text: a language (en, fr, de, it), an optional
// selector in brackets, a space and the text. A block of phrase events
// holds the entries all its events reach, in entry order: the English
// lines give one text each, in that order; another language may give
// fewer, entry k of the block taking its (k mod n)-th line. Events that
// share entries (40 and 41, 77 and 82, ...) share one block.
//
// The score lines and the weathers are made from templates:
//   @numbers            one line a language: the words for 0..7
//   @scoreform          how a language says a score: {hi} and {lo} the
//                       goals of the side ahead and of the other, with
//                       [level] and [0-0] (any "h-l") forms where they
//                       differ
//   @score 18: ...      the four variants of a score line said with
//                       {score}; [level] and [h-l] sets take over where
//                       they are given
//   @weather 117: ...   per weather [0]..[9], its four variants
// '#' starts a comment line.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/commentary_phrases.h"

namespace speech {

inline constexpr int kSpeechLanguageCount = 4;
// Folder names under gamedata\audio, in the game's language order.
inline constexpr std::array<const char*, kSpeechLanguageCount> kSpeechLanguages = {"en", "fr",
                                                                                   "de", "it"};
inline constexpr int kEnglish = 0;
// The index of a folder name, or -1.
int SpeechLanguageIndex(std::string_view folder);

enum class BlockKind { Phrases, Numbers, ScoreForm, Score, Weather };

struct CatalogueLine {
  int language = 0;
  std::string selector;  // what is in the brackets, or empty
  std::string text;
  int line = 0;          // in the file, for messages
};

struct CatalogueBlock {
  BlockKind kind = BlockKind::Phrases;
  std::vector<int> events;  // ascending
  std::string about;        // what the events are said at
  std::vector<CatalogueLine> lines;
  int line = 0;
};

struct PhraseCatalogue {
  std::vector<CatalogueBlock> blocks;
};

// Reads the file's text; false with the line and the reason.
bool ParsePhraseCatalogue(std::string_view text, PhraseCatalogue& catalogue, std::string& error);

// The entries an event can speak, in the order of its variants (the map's
// order for a mapped event, each entry once).
std::vector<int> EntriesOfEvent(int event);
// The events that reach each entry of the bank, ascending.
using EntryEvents = std::array<std::vector<int>, kPhraseEntryCount>;
EntryEvents EventsReachingEntries();

// The score line (goals of the side ahead, of the other) and the weather a
// mapped entry speaks; {-1, -1} and -1 for the others.
struct ScoreLine {
  int hi = -1, lo = -1;
};
ScoreLine ScoreLineOfEntry(int event, int entry);
int WeatherOfEntry(int entry);

// How a phrase is delivered: goal calls faster and higher, the moments the
// voice lifts for, and the rest.
enum class Delivery { Steady, Lively, GoalCall };
Delivery DeliveryOf(const std::vector<int>& events);

// What one language says at every entry: the text (empty for an entry no
// event reaches, which is silent) and how it is said.
struct LanguageTexts {
  std::array<std::string, kPhraseEntryCount> text;
  std::array<Delivery, kPhraseEntryCount> delivery{};
};

// The texts of every language, with the rules a catalogue keeps checked:
// a block for every event with phrases, each entry in exactly one block
// that names every event reaching it; English a text of its own at every
// variant; the other languages at least min(phrases, 6) texts an event;
// every score line and weather said as itself in every language. False with
// the reason.
bool ExpandPhraseCatalogue(const PhraseCatalogue& catalogue,
                           std::array<LanguageTexts, kSpeechLanguageCount>& texts,
                           std::string& error);

struct SpokenText {
  std::string text;
  Delivery delivery = Delivery::Steady;
  bool operator<(const SpokenText& o) const {
    return delivery != o.delivery ? delivery < o.delivery : text < o.text;
  }
};

// What a language's bank records: its distinct texts, and for each entry
// the text spoken there (-1: an entry nothing reaches, silent).
struct PhrasePlan {
  std::vector<SpokenText> texts;
  std::array<int, kPhraseEntryCount> entry_text{};
};
PhrasePlan PlanLanguage(const LanguageTexts& texts);
// The whole plan as text, to key what is made of it: each text with its
// delivery, then the text of every entry.
std::string PlanImage(const PhrasePlan& plan);

}  // namespace speech
