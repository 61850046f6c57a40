#include "frontend/command_line.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/window.h"

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The next word from `at` on, at most `limit` characters of it; `at` moves
// past the whole word.
std::string NextWord(const char*& at, std::size_t limit) {
  while (IsSpace(*at)) ++at;
  const char* start = at;
  while (*at != '\0' && !IsSpace(*at)) ++at;
  const std::size_t length = static_cast<std::size_t>(at - start);
  return std::string(start, length < limit ? length : limit);
}

// A whole decimal number, as "%d" takes one; false leaves `out` alone.
bool ReadNumber(const std::string& word, std::int32_t& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  const long value = std::strtol(word.c_str(), &end, 10);
  if (end == word.c_str()) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

const char* CommandLine() { return ExWindow.command_line ? ExWindow.command_line : ""; }

}  // namespace

std::string FirstCommandWord() {
  const char* at = CommandLine();
  return NextWord(at, kCommandWordLimit);
}

bool FirstWordHasSwitch(const char* switch_text) {
  return FirstCommandWord().compare(0, std::strlen(switch_text), switch_text) == 0;
}

OnlineStartWords ReadOnlineStartWords() {
  OnlineStartWords words;
  const char* at = CommandLine();
  words.first_word = NextWord(at, kCommandWordLimit);
  // As "%d" does, a word that is no number ends the reading.
  if (!ReadNumber(NextWord(at, kCommandWordLimit), words.own_lobby)) return words;
  if (!ReadNumber(NextWord(at, kCommandWordLimit), words.master_lobby)) return words;
  if (!ReadNumber(NextWord(at, kCommandWordLimit), words.player_count)) return words;
  words.player_name = NextWord(at, kPlayerNameLimit);
  return words;
}
