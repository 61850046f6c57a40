// Fuzz target: an archive's index of any bytes against a .MAD of any
// length, checked as the archives are checked when they open. The input is
// the .MAD's length (64 bits), then the .OFF. An index the check takes lays
// its members one after another over the whole .MAD; when the .MAD is small
// enough to lay out, the archives are opened on it and every member read
// back is the run of the .MAD's bytes its record names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/fuzz_scratch.h"
#include "platform/data_files.h"
#include "scene/mad_archives.h"

namespace {

constexpr std::uint64_t kLaidOutLimit = 1 << 16;

std::uint8_t MadByte(std::uint64_t at) { return static_cast<std::uint8_t>(at * 7 + (at >> 8)); }

// Every archive is the one laid out here, so its members fill the shared
// table twelve times over.
void ReadEveryMemberBack(const std::uint8_t* index, std::size_t index_size,
                         const std::vector<MadEntry>& entries, std::uint64_t length) {
  if (entries.size() * kMadArchiveCount > static_cast<std::size_t>(kMadIndexRecords)) return;
  testkit::EnterFuzzScratchFolder();
  std::vector<std::uint8_t> mad(static_cast<std::size_t>(length));
  for (std::size_t i = 0; i < mad.size(); ++i) mad[i] = MadByte(i);
  testkit::WriteFuzzFile("A.MAD", mad.data(), mad.size());
  testkit::WriteFuzzFile("A.OFF", index, index_size);
  ExDataFiles.InstallKind = INSTALL_STANDARD;
  CloseMadArchives();
  MadArchives = kInitialMadArchives;
  for (MadArchive& archive : MadArchives.archives) std::strcpy(archive.base_path, "A");
  OpenMadArchives();
  for (std::size_t m = 0; m < entries.size(); ++m) {
    const auto member = static_cast<std::int32_t>(m);
    void* block = LoadMadArchiveEntry(MAD_OBJECTS, member);
    const MadEntry& entry = entries[m];
    if (MadArchiveMember(MAD_OBJECTS, member).size != entry.size ||
        (entry.size && std::memcmp(block, mad.data() + entry.offset, entry.size) != 0))
      __builtin_trap();
    std::free(block);
  }
  CloseMadArchives();
  MadArchives = kInitialMadArchives;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::uint64_t length;
  std::memcpy(&length, data, sizeof length);
  const std::uint8_t* index = data + 8;
  const std::size_t index_size = size - 8;
  // As the archives read an index: whole records only.
  std::vector<MadEntry> entries(index_size / sizeof(MadEntry));
  if (!entries.empty()) std::memcpy(entries.data(), index, entries.size() * sizeof(MadEntry));
  const std::string fault = MadMemberChainFault(
      entries.data(), static_cast<std::uint32_t>(entries.size()), length, "A.MAD");
  if (!fault.empty()) return 0;
  std::uint64_t end = 0;
  for (const MadEntry& entry : entries) {
    if (entry.offset != end || entry.offset + std::uint64_t{entry.size} > length) __builtin_trap();
    end += entry.size;
  }
  if (end != length) __builtin_trap();
  if (length <= kLaidOutLimit) ReadEveryMemberBack(index, index_size, entries, length);
  return 0;
}
