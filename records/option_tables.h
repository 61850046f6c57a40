// The match options and the skill set-up every match is set up from: each
// entry a text base, its value and its largest value. Only the values are
// the player's (the settings file keeps them); the other two are constants.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct OptionEntry {
  std::int32_t text_base = 0;  // first value text in the screen's text table
  std::int32_t value = 0;      // 0 .. maximum
  std::int32_t maximum = 1;
};

inline constexpr int kMatchOptionCount = 18;
inline constexpr int kSkillGroups = 4;
inline constexpr int kSkillRows = 11;  // row 0 a level 0..3, rows 1..10 on/off
inline constexpr int kSkillOptionCount = kSkillGroups * kSkillRows;

// The match options that have a use by name.
inline constexpr int MATCH_OPTION_FOULS = 0;
inline constexpr int MATCH_OPTION_INCIDENTS = 1;
inline constexpr int MATCH_OPTION_BOOKINGS = 2;
inline constexpr int MATCH_OPTION_AUTO_REPLAYS = 3;
inline constexpr int MATCH_OPTION_SUBSTITUTIONS = 4;
inline constexpr int MATCH_OPTION_OFFSIDE = 5;
inline constexpr int MATCH_OPTION_SHOOT_OUT = 6;
inline constexpr int MATCH_OPTION_EQUAL_PLAYERS = 7;
inline constexpr int MATCH_OPTION_PLAYER_MARKER = 8;
inline constexpr int MATCH_OPTION_CLOSE_UPS = 9;
inline constexpr int MATCH_OPTION_RADAR = 10;
inline constexpr int MATCH_OPTION_EDITOR_PROMPT = 11;
inline constexpr int MATCH_OPTION_LENGTH = 12;
inline constexpr int MATCH_OPTION_EXTRA_TIME = 13;
inline constexpr int MATCH_OPTION_REFEREE = 14;
inline constexpr int MATCH_OPTION_TRANSFERS = 15;
inline constexpr int MATCH_OPTION_WIND = 16;
inline constexpr int MATCH_OPTION_SPARE = 17;  // kept in the settings file only

// As a new installation has them (and the defaults buttons restore).
inline constexpr std::array<OptionEntry, kMatchOptionCount> kDefaultMatchOptions = {{
    {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1},  {0, 1, 1},
    {0, 1, 1}, {0, 0, 1}, {0, 0, 1}, {0, 1, 1}, {0, 1, 1},  {0, 1, 1},
    {0, 0, 4}, {5, 0, 2}, {26, 0, 12}, {8, 0, 2}, {19, 0, 3}, {23, 0, 2},
}};

inline constexpr std::int32_t kDefaultSkillValues[kSkillOptionCount] = {
    1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1,  //
    1, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1,  //
    2, 0, 0, 0, 1, 0, 1, 1, 1, 1, 0,  //
    3, 0, 0, 0, 1, 0, 0, 1, 1, 1, 0,
};

// Entry group x 11 + row: row 0 a level with the texts from 0, the others
// on/off with the texts from 4.
constexpr std::array<OptionEntry, kSkillOptionCount> DefaultSkillOptions() {
  std::array<OptionEntry, kSkillOptionCount> table{};
  for (int e = 0; e < kSkillOptionCount; ++e) {
    const bool level = e % kSkillRows == 0;
    table[static_cast<std::size_t>(e)] = {level ? 0 : 4, kDefaultSkillValues[e], level ? 3 : 1};
  }
  return table;
}
inline constexpr std::array<OptionEntry, kSkillOptionCount> kDefaultSkillOptions =
    DefaultSkillOptions();

struct OptionTablesBlock {
  std::array<OptionEntry, kMatchOptionCount> MatchOptions = kDefaultMatchOptions;
  std::array<OptionEntry, kSkillOptionCount> SkillOptions = kDefaultSkillOptions;
};
inline OptionTablesBlock OptionTables;

inline std::int32_t MatchOptionValue(int option) {
  return OptionTables.MatchOptions[static_cast<std::size_t>(option)].value;
}
