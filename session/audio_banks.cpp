// The banks themselves are least forms until they come in: no bank is
// loaded, so the load adds no step to the bar and there is nothing to free.
#include "session/audio_banks.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/data_files.h"
#include "records/mad_files.h"

namespace {

// Equal letter case aside, up to the first zero or the name's 16th byte.
bool SameEntryName(const char (&entry)[kMadEntryNameLength], const char* name) {
  for (int i = 0; i < kMadEntryNameLength; ++i) {
    const auto a = static_cast<unsigned char>(entry[i]), b = static_cast<unsigned char>(name[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
    if (a == 0) return true;
  }
  return true;
}

// From the start of the file: the first entry's offset is the directory's
// size; a directory that claims more than the file holds is no directory.
bool ReadDirectory(std::FILE* bank, std::vector<MadNamedEntry>& entries) {
  MadNamedEntry first;
  if (std::fseek(bank, 0, SEEK_SET) != 0 || std::fread(&first, sizeof first, 1, bank) != 1 ||
      std::fseek(bank, 0, SEEK_SET) != 0)
    return false;
  const long length = GetFileLength(bank);
  if (length < 0 || first.offset > static_cast<unsigned long>(length)) return false;
  entries.resize(first.offset / sizeof(MadNamedEntry));
  return std::fread(entries.data(), sizeof(MadNamedEntry), entries.size(), bank) == entries.size();
}

}  // namespace

std::int32_t FindMadEntry(std::FILE* bank, const char* name) {
  // A longer name than an entry holds is no entry's.
  if (!bank || !name || std::strlen(name) > kMadEntryNameLength) return -1;
  std::vector<MadNamedEntry> entries;
  const bool read = ReadDirectory(bank, entries);
  std::fseek(bank, 0, SEEK_SET);
  if (!read) return -1;
  for (const MadNamedEntry& entry : entries)
    if (SameEntryName(entry.name, name))
      return entry.offset <= static_cast<std::uint32_t>(INT32_MAX)
                 ? static_cast<std::int32_t>(entry.offset)
                 : -1;
  return -1;
}

std::int32_t CountAudioLoadSteps() { return 0; }
void FreeAudioBanks() {}
