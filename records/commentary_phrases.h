// The commentary's phrase table and the layout of the phrase bank
// (ph.mad), shared by the commentary engine, which picks an event's
// variant, and the data builder, which records a phrase for every entry an
// event can reach.
//
// The bank's directory is laid out in groups of 32 entries. An event's row
// names its group and its first entry in the group (both from 1) and its
// number of variants; variant v of the event is entry
// (group - 1) x 32 + (first - 1) + v. Events 18, 19 and 117 choose among
// their variants per score line or weather and turn the choice into an
// entry through a variant map, as does 41, which speaks some of 40's goal
// calls.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kPhraseEntryCount = 2053;
inline constexpr int kPhraseGroupSize = 32;
// Events 0..183 index the tables; 1..179 are phrase events, 180..182 speak
// the ball holder's name (variants X, Y, Z) instead.
inline constexpr int kCommentaryEventCount = 184;
inline constexpr int kLastPhraseEvent = 179;
inline constexpr int kFirstNameEvent = 180;
inline constexpr int kLastNameEvent = 182;

// The events whose variants go through a map, and the one 41 borrows from.
inline constexpr int kGoalEvent = 40;
inline constexpr int kStrikeGoalEvent = 41;      // a goal straight from a hard kick
inline constexpr int kScoreRemarkEvent = 18;     // the score, said after a goal
inline constexpr int kClockRemarkEvent = 19;     // the score, said as the clock runs
inline constexpr int kWeatherRemarkEvent = 117;  // the day's weather, said at kick-off
inline constexpr int kFineDayEvent = 150;        // its second part, on a clear day only

struct PhraseRow {
  std::int16_t group = 0;   // 1.. (0 without phrases)
  std::int16_t first = 0;   // 1..32 in the group
  std::int16_t count = -1;  // -1: the event has no phrases and is never spoken
};

namespace commentary_phrases_detail {
struct EventRow {
  std::int16_t event, group, first, count;
};
// Every event with phrases, in event order; all the others have none.
inline constexpr EventRow kRows[] = {
    {1, 1, 1, 20},    {2, 1, 21, 20},   {3, 2, 9, 16},    {4, 2, 25, 14},   {5, 3, 7, 20},
    {6, 4, 15, 36},   {8, 3, 27, 20},   {9, 6, 17, 19},   {10, 7, 5, 19},   {11, 52, 16, 8},
    {14, 5, 19, 30},  {16, 36, 31, 16}, {17, 36, 11, 20}, {18, 24, 16, 4},  {19, 28, 16, 4},
    {22, 37, 15, 16}, {25, 35, 23, 20}, {26, 32, 19, 8},  {27, 23, 28, 20}, {28, 7, 25, 16},
    {29, 43, 20, 20}, {30, 44, 8, 20},  {31, 44, 28, 20}, {32, 8, 9, 18},   {33, 8, 27, 9},
    {34, 9, 4, 16},   {35, 9, 20, 16},  {36, 45, 16, 16}, {37, 10, 4, 16},  {38, 10, 20, 20},
    {39, 11, 8, 16},  {40, 11, 24, 47}, {41, 11, 24, 16}, {42, 13, 7, 13},  {43, 13, 20, 16},
    {44, 14, 4, 30},  {45, 15, 2, 20},  {46, 15, 22, 10}, {47, 15, 32, 10}, {48, 16, 10, 14},
    {49, 16, 24, 19}, {50, 17, 11, 40}, {51, 18, 19, 40}, {52, 19, 27, 41}, {53, 21, 4, 40},
    {54, 22, 12, 20}, {55, 22, 32, 20}, {56, 32, 27, 22}, {57, 33, 17, 30}, {58, 34, 15, 20},
    {59, 35, 3, 20},  {61, 23, 20, 8},  {70, 37, 31, 9},  {71, 38, 8, 10},  {72, 38, 18, 10},
    {73, 38, 28, 8},  {74, 56, 2, 6},   {75, 39, 4, 8},   {76, 55, 17, 2},  {77, 39, 12, 8},
    {78, 55, 19, 4},  {79, 39, 27, 4},  {80, 39, 30, 6},  {81, 55, 23, 2},  {82, 39, 12, 8},
    {83, 55, 25, 4},  {84, 40, 4, 4},   {85, 40, 8, 5},   {86, 40, 13, 20}, {87, 41, 1, 8},
    {88, 41, 9, 8},   {89, 41, 17, 19}, {90, 42, 4, 10},  {91, 42, 14, 14}, {92, 42, 28, 8},
    {93, 45, 32, 8},  {94, 46, 8, 6},   {95, 46, 14, 19}, {96, 55, 29, 5},  {97, 43, 4, 16},
    {98, 47, 1, 12},  {99, 47, 13, 8},  {100, 47, 21, 9}, {101, 47, 30, 8}, {102, 48, 6, 8},
    {103, 48, 14, 8}, {104, 48, 22, 8}, {105, 48, 30, 16}, {106, 49, 14, 16}, {107, 50, 7, 8},
    {108, 50, 15, 8}, {109, 49, 30, 9}, {110, 50, 32, 14}, {111, 51, 14, 24}, {112, 52, 6, 10},
    {113, 53, 10, 10}, {114, 53, 20, 8}, {115, 50, 23, 9}, {117, 54, 4, 4},  {118, 60, 2, 3},
    {119, 59, 17, 10}, {120, 61, 29, 3}, {121, 61, 2, 8},  {122, 62, 11, 4}, {123, 61, 10, 5},
    {124, 60, 30, 4}, {125, 60, 23, 7}, {126, 60, 23, 7}, {127, 58, 31, 12}, {128, 61, 26, 3},
    {129, 61, 24, 2}, {130, 61, 32, 3}, {131, 62, 8, 3},  {132, 62, 4, 4},  {133, 58, 6, 6},
    {134, 58, 24, 7}, {135, 61, 17, 4}, {136, 59, 27, 7}, {137, 61, 21, 3}, {138, 57, 30, 8},
    {139, 59, 11, 6}, {140, 62, 19, 9}, {141, 58, 12, 12}, {143, 60, 5, 11}, {144, 62, 15, 4},
    {150, 63, 16, 6}, {151, 61, 10, 5}, {152, 61, 15, 2}, {153, 62, 28, 8}, {154, 63, 4, 4},
    {155, 63, 8, 8},  {156, 56, 8, 3},  {157, 56, 14, 3}, {158, 56, 11, 3}, {159, 56, 17, 3},
    {160, 56, 20, 3}, {161, 56, 23, 3}, {162, 56, 26, 3}, {163, 56, 32, 3}, {164, 56, 29, 3},
    {165, 57, 3, 3},  {166, 57, 6, 3},  {167, 57, 9, 3},  {168, 57, 12, 3}, {169, 57, 21, 3},
    {170, 57, 15, 3}, {171, 57, 18, 3}, {172, 57, 24, 3}, {173, 57, 27, 3}, {174, 63, 24, 3},
    {175, 64, 2, 15}, {176, 64, 17, 2}, {177, 64, 19, 1}, {178, 64, 20, 8}, {179, 64, 28, 10},
};

constexpr std::array<PhraseRow, kCommentaryEventCount> MakeTable() {
  std::array<PhraseRow, kCommentaryEventCount> table{};
  for (const EventRow& row : kRows)
    table[static_cast<std::size_t>(row.event)] = PhraseRow{row.group, row.first, row.count};
  return table;
}
}  // namespace commentary_phrases_detail

// The row of each event 0..183 (count -1 for events without phrases: 0,
// 7, 12, 13, 15, 20, 21, 23, 24, 60, 62..69, 116, 142, 145..149, the name
// events and 183).
inline constexpr std::array<PhraseRow, kCommentaryEventCount> PhraseTable =
    commentary_phrases_detail::MakeTable();
inline constexpr int kPhraseEventRows =
    static_cast<int>(std::size(commentary_phrases_detail::kRows));  // 155

// The row of an event, or a row without phrases outside 0..183.
constexpr PhraseRow PhraseRowOf(int event) {
  if (event < 0 || event >= kCommentaryEventCount) return PhraseRow{};
  return PhraseTable[static_cast<std::size_t>(event)];
}

// The entry of variant 0, or -1 when the event has no phrases.
constexpr int PhraseFirstEntry(int event) {
  PhraseRow row = PhraseRowOf(event);
  if (row.count < 0) return -1;
  return (row.group - 1) * kPhraseGroupSize + (row.first - 1);
}

// The entry a variant plays, or -1 when nothing may be played: no
// phrases, a variant of -1, or an entry past the directory.
constexpr int PhraseEntry(int event, int variant) {
  int first = PhraseFirstEntry(event);
  if (first < 0 || variant < 0) return -1;
  int entry = first + variant;
  return entry < kPhraseEntryCount ? entry : -1;
}

// The variant use counters: one per phrase of the table, an event's after
// those of every earlier event with phrases.
namespace commentary_phrases_detail {
constexpr std::array<std::int16_t, kCommentaryEventCount> MakeCounterStarts() {
  std::array<std::int16_t, kCommentaryEventCount> starts{};
  int next = 0;
  for (int event = 0; event < kCommentaryEventCount; ++event) {
    starts[static_cast<std::size_t>(event)] = static_cast<std::int16_t>(next);
    int count = PhraseTable[static_cast<std::size_t>(event)].count;
    if (count > 0) next += count;
  }
  return starts;
}
}  // namespace commentary_phrases_detail
inline constexpr std::array<std::int16_t, kCommentaryEventCount> PhraseCounterStart =
    commentary_phrases_detail::MakeCounterStarts();
inline constexpr int kPhraseCounterCount = 1746;

// Score lines: hi the larger and lo the smaller goal count; every line up
// to 7-5 owns four consecutive slots of the score maps, the lines with no
// goals for the trailing side first.
inline constexpr int kScoreLineSlots = 132;
inline constexpr int kScoreLineHighest = 7;
inline constexpr int kScoreLineLowest = 5;
inline constexpr std::array<int, 6> kScoreLineBase = {0, 32, 60, 84, 104, 120};

// The slot of the score line a-b (either order), or -1 beyond 7-5.
constexpr int ScoreLineIndex(int a, int b) {
  int hi = a > b ? a : b;
  int lo = a > b ? b : a;
  if (hi > kScoreLineHighest || lo > kScoreLineLowest || lo < 0) return -1;
  return kScoreLineBase[static_cast<std::size_t>(lo)] + (hi - lo) * 4;
}

// The weathers 0..9 each have four variants of the kick-off remark.
inline constexpr int kWeatherCount = 10;
inline constexpr int kWeatherSlots = 4 * kWeatherCount;

// The map blocks: the entries a mapped event reaches, first and last.
struct PhraseBlock {
  int first_entry, last_entry;
};
inline constexpr PhraseBlock kScoreRemarkBlock = {751, 878};
inline constexpr PhraseBlock kClockRemarkBlock = {879, 1009};
inline constexpr PhraseBlock kWeatherRemarkBlock = {1699, 1743};

namespace commentary_phrases_detail {
// The score remark says nothing at 0-0. Its block holds the other 32 lines
// in slot order from 1-0, which sits 49 entries in (800..803); the lines
// that do not fit after it wrap round to the block's start.
constexpr std::array<std::uint8_t, kScoreLineSlots> MakeScoreRemarkMap() {
  std::array<std::uint8_t, kScoreLineSlots> map{};
  constexpr int kSpoken = kScoreLineSlots - 4;
  for (int slot = 4; slot < kScoreLineSlots; ++slot)
    map[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>((slot - 4 + 49) % kSpoken + 1);
  return map;
}
// The clock remark speaks every line, 0-0 too, in slot order; 7-5's last
// variant repeats its first, so the block holds 131 phrases.
constexpr std::array<std::uint8_t, kScoreLineSlots> MakeClockRemarkMap() {
  std::array<std::uint8_t, kScoreLineSlots> map{};
  for (int slot = 0; slot < kScoreLineSlots - 1; ++slot)
    map[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(slot + 1);
  map[kScoreLineSlots - 1] = map[kScoreLineSlots - 4];
  return map;
}
// Each weather's four phrases in weather order; the block's last five
// entries are spare.
constexpr std::array<std::uint8_t, kWeatherSlots> MakeWeatherRemarkMap() {
  std::array<std::uint8_t, kWeatherSlots> map{};
  for (int slot = 0; slot < kWeatherSlots; ++slot)
    map[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(slot + 1);
  return map;
}
}  // namespace commentary_phrases_detail

// The variant maps: a chosen variant (at block offset k for the score and
// weather maps) becomes the phrase spoken, stored value - 1 (0 speaks
// nothing), counted from the event's first entry.
inline constexpr std::array<std::uint8_t, kScoreLineSlots> ScoreRemarkMap =
    commentary_phrases_detail::MakeScoreRemarkMap();
inline constexpr std::array<std::uint8_t, kScoreLineSlots> ClockRemarkMap =
    commentary_phrases_detail::MakeClockRemarkMap();
inline constexpr std::array<std::uint8_t, kWeatherSlots> WeatherRemarkMap =
    commentary_phrases_detail::MakeWeatherRemarkMap();
// The goal calls of 40 that also suit a goal struck straight from a kick.
inline constexpr std::array<std::uint8_t, 16> StrikeGoalMap = {1,  4,  6,  7,  8,  14, 16, 17,
                                                               18, 21, 26, 28, 32, 34, 37, 44};

static_assert(kPhraseEventRows == 155);
static_assert(PhraseCounterStart[kCommentaryEventCount - 1] == kPhraseCounterCount);
static_assert(PhraseEntry(kLastPhraseEvent, 9) == kPhraseEntryCount - 1);
static_assert(PhraseFirstEntry(kScoreRemarkEvent) == kScoreRemarkBlock.first_entry);
static_assert(PhraseFirstEntry(kClockRemarkEvent) == kClockRemarkBlock.first_entry);
static_assert(PhraseFirstEntry(kWeatherRemarkEvent) == kWeatherRemarkBlock.first_entry);
static_assert(ScoreLineIndex(7, 5) == kScoreLineSlots - 4);
static_assert(ScoreRemarkMap[ScoreLineIndex(1, 0)] == 50);
