#include "scene/mad_archives.h"

// Every archive lies in the installation folder of a Standard or Maximum
// install, and on the CD of a Compact one.
const MadArchivesBlock kInitialMadArchives = {{
    {"GAMEDATA/STADIA/STADIA", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/TEAMS/KITS", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/TEAMS/KEEPRKIT", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/TEAMS/REFKIT", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/STADIA/SKIES", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/TEAMS/COMMON", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/STADIA/SHADOW", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/STADIA/MUD", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/SMLFLAGS", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/MODELS/BALLS", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/FLAGS", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
    {"GAMEDATA/MODELS/OBJECTS", MAD_IN_FOLDER_STANDARD_OR_MAXIMUM, 0, 0},
}};

// Least forms: the archives are read by the work that builds them.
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
