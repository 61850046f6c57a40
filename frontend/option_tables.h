// What the match options and skill set-up screens show of the option
// tables: the language texts of their names and values, and the defaults
// their buttons restore. The tables themselves are in
// records/option_tables.h, where the match set-up reads them too.
#pragma once

#include <array>
#include <cstdint>

#include "records/option_tables.h"

inline constexpr int kMatchOptionTexts = 60;

// Entry i is text i + 16, but for the screen's own words: entries 0..2 and
// the texts of option 13's and 15's later values.
constexpr std::array<std::int32_t, kMatchOptionTexts> MatchOptionTextTable() {
  std::array<std::int32_t, kMatchOptionTexts> ids{};
  ids[1] = 1;
  for (int i = 3; i < kMatchOptionTexts; ++i) ids[static_cast<std::size_t>(i)] = i + 16;
  ids[18] = 1684;
  ids[29] = 1685;
  ids[30] = 1686;
  ids[31] = 1687;
  ids[40] = 44;
  return ids;
}
inline constexpr std::array<std::int32_t, kMatchOptionTexts> MatchOptionTextIds =
    MatchOptionTextTable();

// The level row's texts (base 0, values 0..3), then off and on (base 4).
inline constexpr std::int32_t SkillOptionTextIds[6] = {44, 1, 61, 3, 44, 2};
inline constexpr std::int32_t kSkillGroupFirstText = 15;  // group g: text 15 + g
inline constexpr std::int32_t kSkillRowFirstText = 76;    // row r: text 76 + r

// The name text of match option k.
constexpr std::int32_t MatchOptionNameText(int option) {
  return MatchOptionTextIds[static_cast<std::size_t>(option < MATCH_OPTION_LENGTH ? 3 + option
                                                                                   : 15 + option - MATCH_OPTION_LENGTH)];
}
// The value text of one of options 12..17 at value v; -1 for the
// referees 11 and 12, which the table has no text for.
constexpr std::int32_t MatchOptionValueText(int option, std::int32_t value) {
  const std::int32_t entry = 23 + kDefaultMatchOptions[static_cast<std::size_t>(option)].text_base + value;
  return entry >= 0 && entry < kMatchOptionTexts ? MatchOptionTextIds[static_cast<std::size_t>(entry)] : -1;
}

// The defaults buttons: every match option, or every skill option, as a new
// installation has it.
void RestoreDefaultMatchOptions();
void RestoreDefaultSkillOptions();
