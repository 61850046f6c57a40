#include "scene/mad_archives.h"

// Least forms: the archives are read by the work that builds them.
const MadArchivesBlock kInitialMadArchives = {};
bool MadArchivePath(const MadArchive&, const char*, char*, std::size_t) { return false; }
void OpenMadArchives() {}
void CloseMadArchives() {}
void* LoadMadArchiveEntry(std::int32_t, std::int32_t) { return nullptr; }
const MadEntry& MadArchiveMember(std::int32_t, std::int32_t) {
  static const MadEntry none{};
  return none;
}
void* CopyOfMad(const void*, std::size_t) { return nullptr; }
std::size_t MadImageSize(const void*, std::size_t) { return 0; }
