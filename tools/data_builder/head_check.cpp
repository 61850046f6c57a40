/*
 * Reads the head file whole and adds a line to `faults` for what it finds wrong. The checks run
 * from the outside in: the directory's head count, each head's two sections against the file's
 * end, the model bank through ParseModelBank, then the records of each level. A passed stage is
 * what makes the next stage's reads possible, so a failed one ends the work on the file or on that
 * head, while the other heads are still checked.
 */
#include "tools/data_builder/head_check.h"

#include <cstdint>
#include <cstring>

#include "records/mad_files.h"
#include "scene/heads.h"
#include "scene/model_bank.h"
#include "tools/data_builder/head_models.h"
#include "tools/data_builder/installed_files.h"

namespace data_builder {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string HeadName(int head) { return std::string(kHeadsPath) + " head " + std::to_string(head); }

// The sum is taken in 64 bits: in 32 bits an offset of 0xFFFFFFF0 with a size of 0x20 would wrap
// to 0x10 and pass.
bool Inside(const MadEntry& section, std::size_t size) {
  return std::uint64_t{section.offset} + section.size <= size;
}

// The TIMs of a head's bank: its directory's first offset / 8.
std::uint32_t TimsInBank(const Bytes& file, const MadEntry& tims) {
  // A bank too short for one entry counts as no TIMs, so any FST3 or FST4 record of the head is
  // then a fault.
  if (tims.size < sizeof(MadEntry)) return 0;
  std::uint32_t first;
  std::memcpy(&first, file.data() + tims.offset, sizeof first);
  return first / sizeof(MadEntry);
}

template <class Record>
bool NamesOwnTims(const std::vector<Record>& records, std::uint32_t tims) {
  for (const Record& r : records)
    if (r.texture >= tims) return false;
  return true;
}

void CheckLevel(const ParsedModel& m, int head, int level, std::uint32_t tims,
                std::vector<std::string>& faults) {
  const std::string what = HeadName(head) + " level " + std::to_string(level);
  const PrimitiveBlock& b = m.primitives;
  if (!b.ft3.empty() || !b.ft4.empty())
    faults.push_back(what + ": " + std::to_string(b.ft3.size() + b.ft4.size()) +
                     " FT3/FT4 records; a head's are drawn through hooks that draw nothing");
  if (!NamesOwnTims(b.fst3, tims) || !NamesOwnTims(b.fst4, tims))
    faults.push_back(what + ": a record names a TIM past the head's " + std::to_string(tims));
}

void CheckHead(const Bytes& file, int head, std::vector<std::string>& faults) {
  HeadBankEntry e;
  std::memcpy(&e, file.data() + head * sizeof e, sizeof e);
  if (!Inside(e.models, file.size()) || !Inside(e.tims, file.size())) {
    faults.push_back(HeadName(head) + ": its banks lie past the end of the file");
    return;
  }
  std::vector<ParsedModel> levels;
  std::string error;
  if (!ParseModelBank(file.data() + e.models.offset, e.models.size, BankVertices::Short, levels,
                      error)) {
    faults.push_back(HeadName(head) + ": " + error + " (the game refuses the bank)");
    return;
  }
  // Further models are let through, but only the first three are looked at.
  if (levels.size() < static_cast<std::size_t>(kHeadLevels)) {
    faults.push_back(HeadName(head) + ": " + std::to_string(levels.size()) +
                     " models; a head is three detail levels");
    return;
  }
  const std::uint32_t tims = TimsInBank(file, e.tims);
  for (int level = 0; level < kHeadLevels; ++level)
    CheckLevel(levels[static_cast<std::size_t>(level)], head, level, tims, faults);
}

}  // namespace

void CheckHeadBank(const std::filesystem::path& folder, std::vector<std::string>& faults) {
  Bytes file;
  if (!ReadWholeFile(folder / kHeadsPath, file)) {
    faults.push_back(std::string(kHeadsPath) + ": cannot be read; every match loads it");
    return;
  }
  std::uint32_t first = 0;
  if (file.size() >= sizeof(HeadBankEntry)) std::memcpy(&first, file.data(), sizeof first);
  // The first section starts where the directory ends, so 90 entries of 16 bytes give a first
  // offset of 1440. A file shorter than one entry leaves `first` at 0 and is reported as 0 heads.
  const std::uint32_t heads = first / sizeof(HeadBankEntry);
  if (first > file.size() || heads != static_cast<std::uint32_t>(kHeadCount)) {
    faults.push_back(std::string(kHeadsPath) + ": a directory of " + std::to_string(heads) +
                     " heads; the squads name heads 0 to " + std::to_string(kHeadCount - 1));
    return;
  }
  for (int head = 0; head < kHeadCount; ++head) CheckHead(file, head, faults);
}

}  // namespace data_builder
