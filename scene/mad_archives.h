// The twelve packed archives of the scene's data. Their indexes are read
// once at program start into one shared table; a member is then read on its
// own, the archive opened, read and closed for every member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "records/mad_files.h"

enum MadArchiveId : std::int32_t {
  MAD_STADIA = 0,
  MAD_KITS = 1,
  MAD_KEEPRKIT = 2,
  MAD_REFKIT = 3,
  MAD_SKIES = 4,
  MAD_COMMON = 5,
  MAD_SHADOW = 6,
  MAD_MUD = 7,
  MAD_SMLFLAGS = 8,
  MAD_BALLS = 9,
  MAD_FLAGS = 10,
  MAD_OBJECTS = 11,
};
inline constexpr int kMadArchiveCount = 12;
inline constexpr int kMadIndexRecords = 4096;  // all twelve indexes together
inline constexpr int kMadBasePathLength = 260;

// Location bits: the archive lies in the installation folder for these
// install kinds (Compact 1, Standard 2, Maximum 4), else on the CD.
inline constexpr std::uint32_t MAD_IN_FOLDER_STANDARD_OR_MAXIMUM = 6;

struct MadArchive {
  char base_path[kMadBasePathLength];  // without extension, forward slashes
  std::uint32_t location_flags;
  std::uint32_t member_count;  // .OFF length / 8
  std::int32_t index_first;    // its first record in the shared table
};

struct MadArchivesBlock {
  MadArchive archives[kMadArchiveCount];
  // The shared index table; empty until OpenMadArchives, freed again by
  // CloseMadArchives.
  MadEntry* index_table = nullptr;
};
extern const MadArchivesBlock kInitialMadArchives;
inline MadArchivesBlock MadArchives = kInitialMadArchives;

// The archive file's path with `extension` (".OFF", ".MAD") for the
// current install kind; false when it does not fit `capacity`.
bool MadArchivePath(const MadArchive& archive, const char* extension, char* path,
                    std::size_t capacity);

// Where the chain of an index's members breaks, empty when it is whole: the
// members lie one after another as the index lists them, from the start of
// their .MAD (`mad_length` bytes, called `mad_name`) to its end. The text
// follows the index's name in a report: "member 3 starts at 100 where 96
// was due", or "its 5 members fill 100 bytes; <mad_name> holds 120".
std::string MadMemberChainFault(const MadEntry* entries, std::uint32_t count,
                                std::uint64_t mad_length, const char* mad_name);
// Reads all twelve indexes, each checked against its .MAD's length; nothing
// when the table already exists.
void OpenMadArchives();
void CloseMadArchives();
// A new block (free it with std::free) holding a copy of the member,
// exactly its size. Fatal when the archive cannot be read, the member does
// not exist or the archives are closed.
void* LoadMadArchiveEntry(std::int32_t archive, std::int32_t member);
// The member's directory record; fatal as above.
const MadEntry& MadArchiveMember(std::int32_t archive, std::int32_t member);

// A copy (std::free it) of a whole MAD image already in memory: its size is
// the last directory record's offset plus size. Fatal when that record
// reaches past `image_size`.
void* CopyOfMad(const void* image, std::size_t image_size);
// The size CopyOfMad copies, or 0 when the directory is not sound.
std::size_t MadImageSize(const void* image, std::size_t image_size);
