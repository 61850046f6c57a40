// The match keywords of the command line, read once per program run:
// "hardware" n (the match renderer is descriptor n, opened at 640x480x16),
// "software" (descriptor 0), "stadium" n (in place of the settings'
// stadium), and "weather" n, "mode" n and "palfix", which change nothing.
#pragma once

#include <cstdint>

inline constexpr int kKeywordLineLimit = 255;  // characters of the command line read

struct MatchKeywordsBlock {
  // The command line's copy and where the next word starts in it.
  char line[kKeywordLineLimit + 1] = {};
  std::int32_t cursor = 0;
};
inline MatchKeywordsBlock MatchKeywords;

// The command line's keywords into KeywordRenderer and the asset loader's
// KeywordStadium; only the first call of a run reads them.
void ParseMatchKeywords();
// The next word of the line (split at blanks, "=" and "#") as a decimal
// number, saturated to 32 bits; 0 when there is none.
std::int32_t ReadKeywordNumber();
