#include "scene/mad_archives.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/crt/crt.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "platform/platform_hooks.h"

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

namespace {

// Room for the CD data path, a separator, the base path and an extension.
constexpr std::size_t kArchivePathCapacity = kInstallValueLength + 1 + kMadBasePathLength + 8;
// Room for a fatal report's code: a path and a few numbers.
constexpr std::size_t kReportCapacity = kArchivePathCapacity + 96;

struct ArchivePath {
  char text[kArchivePathCapacity];
};

// The path of one of the archive's files. A path too long to build is
// reported as the file it names failing (`failure`), with the base path.
ArchivePath PathOf(const MadArchive& archive, const char* extension, const char* failure) {
  ArchivePath path;
  if (!MadArchivePath(archive, extension, path.text, sizeof path.text)) {
    std::snprintf(path.text, sizeof path.text, "%.*s%s", kMadBasePathLength, archive.base_path,
                  extension);
    ExFatalError(failure, path.text);
  }
  return path;
}

// An index or a .MAD that is cut short, or a changed record, breaks the
// chain of members and is fatal when the archives open, naming both files.
// A .MAD that cannot be opened here is left to the member loads, which
// report it.
void CheckArchiveMembers(const MadArchive& archive, const ArchivePath& index_path) {
  const ArchivePath path = PathOf(archive, ".MAD", "Error loading file");
  std::FILE* file = crt::fopen(path.text, "rb");
  if (!file) return;
  const long length = GetFileLength(file);
  std::fclose(file);
  if (length < 0) ExFatalError("Error reading data from file", path.text);
  const std::string fault =
      MadMemberChainFault(MadArchives.index_table + archive.index_first, archive.member_count,
                          static_cast<std::uint64_t>(length), path.text);
  if (!fault.empty())
    ExFatalError("Damaged archive", (std::string(index_path.text) + ": " + fault).c_str());
}

// Reads the archive's .OFF into the shared table at `position`; the
// position after its records. Only whole records are read: the bytes of a
// short last record would be overwritten by the next index anyway.
std::int32_t ReadArchiveIndex(MadArchive& archive, std::int32_t position) {
  const ArchivePath path = PathOf(archive, ".OFF", "Unable to open file");
  std::FILE* file = crt::fopen(path.text, "rb");
  if (!file) ExFatalError("Unable to open file", path.text);
  const long length = GetFileLength(file);
  if (length < 0) ExFatalError("Error reading data from file", path.text);
  const auto count = static_cast<std::size_t>(length) / sizeof(MadEntry);
  const auto room = static_cast<std::size_t>(kMadIndexRecords - position);
  if (count > room) {
    char code[kReportCapacity];
    std::snprintf(code, sizeof code, "%s: %zu records after %d, the table holds %d", path.text,
                  count, static_cast<int>(position), kMadIndexRecords);
    ExFatalError("Too many archive members", code);
  }
  const bool read =
      std::fread(MadArchives.index_table + position, sizeof(MadEntry), count, file) == count;
  std::fclose(file);
  if (!read) ExFatalError("Error reading data from file", path.text);
  archive.member_count = static_cast<std::uint32_t>(count);
  archive.index_first = position;
  CheckArchiveMembers(archive, path);
  return position + static_cast<std::int32_t>(count);
}

MadEntry ReadEntry(const std::uint8_t* bytes) {
  MadEntry entry;
  std::memcpy(&entry, bytes, sizeof entry);
  return entry;
}

}  // namespace

std::string MadMemberChainFault(const MadEntry* entries, std::uint32_t count,
                                std::uint64_t mad_length, const char* mad_name) {
  std::uint64_t end = 0;
  for (std::uint32_t m = 0; m < count; ++m) {
    if (entries[m].offset != end)
      return "member " + std::to_string(m) + " starts at " + std::to_string(entries[m].offset) +
             " where " + std::to_string(end) + " was due";
    end += entries[m].size;
  }
  if (end != mad_length)
    return "its " + std::to_string(count) + " members fill " + std::to_string(end) + " bytes; " +
           mad_name + " holds " + std::to_string(mad_length);
  return {};
}

bool MadArchivePath(const MadArchive& archive, const char* extension, char* path,
                    std::size_t capacity) {
  if (!path || capacity == 0) return false;
  const bool in_folder = (archive.location_flags & InstallKindBit(ExDataFiles.InstallKind)) != 0;
  const int written =
      in_folder ? std::snprintf(path, capacity, "%.*s%s", kMadBasePathLength, archive.base_path,
                                extension)
                : std::snprintf(path, capacity, "%s/%.*s%s", ExDataFiles.DataPath,
                                kMadBasePathLength, archive.base_path, extension);
  return written >= 0 && static_cast<std::size_t>(written) < capacity;
}

void OpenMadArchives() {
  if (MadArchives.index_table) return;
  MadArchives.index_table =
      static_cast<MadEntry*>(std::calloc(kMadIndexRecords, sizeof(MadEntry)));
  if (!MadArchives.index_table)
    ExFatalError("Memory allocation error", "Failed to allocate space for fileinfo");
  std::int32_t position = 0;
  for (MadArchive& archive : MadArchives.archives) position = ReadArchiveIndex(archive, position);
}

void CloseMadArchives() {
  std::free(MadArchives.index_table);
  MadArchives.index_table = nullptr;
}

const MadEntry& MadArchiveMember(std::int32_t archive, std::int32_t member) {
  char code[kReportCapacity];
  if (archive < 0 || archive >= kMadArchiveCount) {
    std::snprintf(code, sizeof code, "archive %d, member %d", static_cast<int>(archive),
                  static_cast<int>(member));
    ExFatalError("No such archive", code);
  }
  const MadArchive& record = MadArchives.archives[archive];
  if (!MadArchives.index_table) {
    std::snprintf(code, sizeof code, "%.*s: member %d", kMadBasePathLength, record.base_path,
                  static_cast<int>(member));
    ExFatalError("Archives not open", code);
  }
  if (member < 0 || static_cast<std::uint32_t>(member) >= record.member_count) {
    std::snprintf(code, sizeof code, "%.*s: member %d of %u", kMadBasePathLength,
                  record.base_path, static_cast<int>(member),
                  static_cast<unsigned>(record.member_count));
    ExFatalError("No such archive member", code);
  }
  return MadArchives.index_table[record.index_first + member];
}

void* LoadMadArchiveEntry(std::int32_t archive, std::int32_t member) {
  PlatformHooks.FileRequested();  // the loading bar's step while a match loads
  const MadEntry entry = MadArchiveMember(archive, member);
  const ArchivePath path = PathOf(MadArchives.archives[archive], ".MAD", "Error loading file");
  std::FILE* file = crt::fopen(path.text, "rb");
  if (!file) ExFatalError("Error loading file", path.text);
  // An empty member still gets a block of its own, so that its owner can
  // tell it from a failure and free it like any other.
  void* block = std::malloc(entry.size ? entry.size : 1);
  if (!block) ExFatalError("Unable to allocate memory for partial file", path.text);
  const bool read = std::fseek(file, static_cast<long>(entry.offset), SEEK_SET) == 0 &&
                    std::fread(block, 1, entry.size, file) == entry.size;
  std::fclose(file);
  if (!read) {
    std::free(block);
    ExFatalError("Error reading from file", path.text);
  }
  return block;
}

std::size_t MadImageSize(const void* image, std::size_t image_size) {
  if (!image || image_size < sizeof(MadEntry)) return 0;
  const auto* bytes = static_cast<const std::uint8_t*>(image);
  const std::size_t directory = ReadEntry(bytes).offset / sizeof(MadEntry) * sizeof(MadEntry);
  if (directory == 0 || directory > image_size) return 0;
  const MadEntry last = ReadEntry(bytes + directory - sizeof(MadEntry));
  const std::uint64_t end = std::uint64_t{last.offset} + last.size;
  // The copy must hold its own directory and the last section.
  if (end < directory || end > image_size) return 0;
  return static_cast<std::size_t>(end);
}

void* CopyOfMad(const void* image, std::size_t image_size) {
  const std::size_t size = MadImageSize(image, image_size);
  if (size == 0) ExFatalError("Damaged MAD image", "CopyOfMad: its directory reaches past it");
  void* copy = std::malloc(size);
  if (!copy) ExFatalError("Memory allocation error", "CopyOfMad failed to allocate enough memory");
  std::memcpy(copy, image, size);
  return copy;
}
