// The season's transfer news and top-scorer lists, as saved games carry them.
#pragma once

#include <cstddef>
#include <cstdint>

// Keeps two fixed-size tables of raw byte records in one global block that starts zeroed.
inline constexpr int kTransferNewsLists = 19;
inline constexpr int kTransferNewsReports = 48;
inline constexpr std::size_t kTransferNewsBytes = 7296;
inline constexpr int kTopScorerLists = 26;
inline constexpr int kTopScorersSaved = 30;
inline constexpr std::size_t kTopScorerEntryBytes = 6;

struct TransferReport {
  std::uint8_t bytes[8];
};
// Byte storage keeps the alignment at 1, so entries follow each other without padding: a list
// takes 30 x 6 = 180 bytes.
struct TopScorerEntry {
  std::uint8_t bytes[kTopScorerEntryBytes];
};

struct SeasonNewsBlock {
  TransferReport TransferNews[kTransferNewsLists][kTransferNewsReports] = {};
  TopScorerEntry TopScorerTable[kTopScorerLists][kTopScorersSaved] = {};
};
// 19 lists x 48 reports x 8 bytes = 7296.
static_assert(sizeof(SeasonNewsBlock::TransferNews) == kTransferNewsBytes);
inline SeasonNewsBlock SeasonNews;
