// The install description and the whole-file loaders: every data file is
// read whole into memory, from the program folder or the CD data path as the
// install kind says; the tactics files; and the word sums of the data files
// that network peers compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

enum InstallKindValue : std::int32_t {
  INSTALL_COMPACT = 0,
  INSTALL_STANDARD = 1,
  INSTALL_MAXIMUM = 2,
};

enum GameLanguageValue : std::int32_t {
  LANGUAGE_ENGLISH = 0,
  LANGUAGE_FRENCH = 1,
  LANGUAGE_GERMAN = 2,
  LANGUAGE_ITALIAN = 3,
};

inline constexpr int kDataFileChecksumCount = 15;
inline constexpr int kInstallValueLength = 127;  // characters of one install.txt value
inline constexpr int kTacticsFileCount = 12;

struct ExDataFilesBlock {
  char InstallFolder[kInstallValueLength + 1] = {};
  char DataPath[kInstallValueLength + 1] = {};
  std::int32_t InstallKind = INSTALL_STANDARD;
  std::int32_t GameLanguage = LANGUAGE_ENGLISH;
  std::uint32_t LoadedFileSize = 0;
  std::uint32_t DataFileChecksums[kDataFileChecksumCount] = {};
};
inline ExDataFilesBlock ExDataFiles;

// Disk masks: the install kinds for which a file lies on the hard disk.
inline constexpr std::uint32_t DISK_ALWAYS = 255;
inline constexpr std::uint32_t DISK_EVERY_KIND = 7;
inline constexpr std::uint32_t DISK_UNLESS_COMPACT = 6;
inline constexpr std::uint32_t DISK_MAXIMUM_ONLY = 4;

// The tactics file of each formation index, and the files whose sums peers
// compare, in their order.
extern const char* const kTacticsFiles[kTacticsFileCount];
extern const char* const kChecksumFiles[kDataFileChecksumCount];

void ReadInstallInfo();
// The install kind's bit in a disk mask or an archive's location flags:
// Compact 1, Standard 2, Maximum 4, any other kind 0.
std::uint32_t InstallKindBit(std::int32_t kind);
// The path LoadWholeFile reads `name` from for the install kind and mask;
// it cannot fail.
std::string ExDataFilePath(const char* name, std::uint32_t disk_mask);
// A new buffer (free it with std::free) holding the whole file; fatal when
// the file cannot be opened. Its size is in ExDataFiles.LoadedFileSize.
void* LoadWholeFile(const char* name, std::uint32_t disk_mask);
void* LoadWholeFileWithSize(const char* name, std::uint32_t* size);
// The whole file into `buffer` (at most `capacity` bytes; a longer file is a
// failure) or, when `buffer` is null, into a new buffer from the ordinary
// heap (free it with std::free); 0 on any failure, a short read included.
void* ReadFileToBuffer(const char* name, void* buffer, std::uint32_t* size, std::uint32_t capacity);
// Writes the buffer as the whole file, through a temporary file renamed over
// the old one; ends the program when it cannot.
void WriteWholeFile(const void* buffer, std::uint32_t bytes, const char* name);
// The same write for a file the player's progress lives in: when it cannot
// be made the program goes on, the old file stays as it was, the error
// stream says why (ReportUnwrittenFile) and the result is false.
bool WriteWholeFileKeepingOld(const void* buffer, std::uint32_t bytes, const char* name);
// Says on the error stream that the file the game rewrites at `path` (a
// path of this machine) could not be written, and why (errno): the old
// file stays as it was.
void ReportUnwrittenFile(const std::string& path);
// The tactics file of a formation index (any index outside 0..11 is 11's).
const char* TacticsFile(std::int32_t formation);
void* LoadTactics(std::int32_t formation);
void ComputeDataFileChecksums();
// Present but not called by the game.
// max(|x|, |y|) + min(|x|, |y|) - min(|x|, |y|) / 2, halving by shift.
std::int32_t ApproxDistance2D(std::int32_t x, std::int32_t y);
// The length of an open file; its position is kept.
long GetFileLength(std::FILE* file);

// A damaged file the game can do without is left out as a missing one is;
// one line on the error stream names it ("data\\cop_load.tga: cut short ...;
// left out") so that the player learns why something is not there.
void ReportDamagedFileLeftOut(const char* name, const char* why);

// The word sum of a buffer: its complete little-endian 32-bit words.
std::uint32_t DataFileWordSum(const void* buffer, std::uint32_t size);
