// The install description and the whole-file loaders: every data file is
// read whole into memory, from the program folder or the CD data path as the
// install kind says.
#pragma once

#include <cstddef>
#include <cstdint>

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

struct ExDataFilesBlock {
  char InstallFolder[128] = {};
  char DataPath[128] = {};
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

void ReadInstallInfo();
// A new buffer (free it with std::free) holding the whole file; fatal when
// the file cannot be read. Its size is in ExDataFiles.LoadedFileSize.
void* LoadWholeFile(const char* name, std::uint32_t disk_mask);
void* LoadWholeFileWithSize(const char* name, std::uint32_t* size);
void* ReadFileToBuffer(const char* name, void* buffer, std::uint32_t* size);
std::int32_t WriteWholeFile(const void* buffer, std::uint32_t bytes, const char* name);
void* LoadTactics(std::int32_t formation);
void ComputeDataFileChecksums();
