#include "session/match_keywords.h"

#include <cctype>
#include <cstring>
#include <limits>

#include "platform/window.h"
#include "scene/match_assets.h"
#include "session/match_session.h"

namespace {

constexpr const char* kWordBreaks = " -/";
constexpr const char* kNumberBreaks = " =#";
// The stadium numbers a keyword may name.
constexpr std::int32_t kLastStadium = 30;

bool IsBreak(char c, const char* breaks) { return c != '\0' && std::strchr(breaks, c) != nullptr; }

// The next word of the copy, as the C run-time's tokenizer gives it: breaks
// before it are skipped, the break after it ends it (and is used up); null
// at the end of the line.
const char* NextWord(const char* breaks) {
  char* line = MatchKeywords.line;
  std::int32_t& at = MatchKeywords.cursor;
  while (IsBreak(line[at], breaks)) ++at;
  if (line[at] == '\0') return nullptr;
  const char* word = line + at;
  while (line[at] != '\0' && !IsBreak(line[at], breaks)) ++at;
  if (line[at] != '\0') line[at++] = '\0';
  return word;
}

// The standard conversion: blanks, a sign, digits; what follows them is
// ignored. A number too large for 32 bits stops at the largest one.
std::int32_t ToNumber(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  std::int64_t value = 0;
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max() + std::int64_t{1};
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    value = value * 10 + (*text - '0');
    if (value > kLimit) value = kLimit;
  }
  if (negative) return static_cast<std::int32_t>(-value);
  return static_cast<std::int32_t>(value > kLimit - 1 ? kLimit - 1 : value);
}

// The line copied, at most its first 255 characters, in lower case.
void CopyCommandLine() {
  const char* text = ExWindow.command_line ? ExWindow.command_line : "";
  std::int32_t n = 0;
  for (; n < kKeywordLineLimit && text[n] != '\0'; ++n)
    MatchKeywords.line[n] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[n])));
  MatchKeywords.line[n] = '\0';
  MatchKeywords.cursor = 0;
}

void ReadKeyword(const char* word) {
  if (std::strcmp(word, "hardware") == 0) {
    const std::int32_t n = ReadKeywordNumber();
    if (n >= 0) MatchSetup.KeywordRenderer = n;
  } else if (std::strcmp(word, "software") == 0) {
    MatchSetup.KeywordRenderer = 0;
  } else if (std::strcmp(word, "stadium") == 0) {
    // A stadium the game does not have is no choice: the settings' stands.
    const std::int32_t n = ReadKeywordNumber();
    if (n >= 0 && n <= kLastStadium) MatchAssets.KeywordStadium = n;
  } else if (std::strcmp(word, "weather") == 0 || std::strcmp(word, "mode") == 0) {
    ReadKeywordNumber();
  }
  // "palfix" and every other word change nothing.
}

}  // namespace

void ParseMatchKeywords() {
  if (MatchSetup.KeywordsParsed) return;
  MatchSetup.KeywordsParsed = 1;
  CopyCommandLine();
  while (const char* word = NextWord(kWordBreaks)) ReadKeyword(word);
}

std::int32_t ReadKeywordNumber() {
  const char* word = NextWord(kNumberBreaks);
  return word ? ToNumber(word) : 0;
}
