// The game's command line: its first word, which carries the start
// switches, and the words of an online start.
#pragma once

#include <cstdint>
#include <string>

// Each switch is compared with the first word over the switch's own length,
// case-sensitive: "-NOAVIX" counts as "-NOAVI", "-noavi" does not.
inline constexpr const char* kNoMovieSwitch = "-NOAVI";
inline constexpr const char* kVersionSwitch = "-VERSION";
inline constexpr const char* kOnlineSwitch = "-wireplay";
inline constexpr const char* kKvnxSwitch = "-KVNX";

// A word of the line is read up to the first white space and keeps at most
// this many characters.
inline constexpr std::size_t kCommandWordLimit = 255;
inline constexpr std::size_t kPlayerNameLimit = 31;

// The words of an online start: "<first word> <own lobby> <master's lobby>
// <player count> <player name>".
struct OnlineStartWords {
  std::string first_word;
  std::int32_t own_lobby = 0;
  std::int32_t master_lobby = 0;
  std::int32_t player_count = 0;
  std::string player_name;
};

std::string FirstCommandWord();
bool FirstWordHasSwitch(const char* switch_text);
// Words that are missing or not numbers leave their fields as they start.
OnlineStartWords ReadOnlineStartWords();
