// The install description and the whole-file loaders.
#include "platform/data_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/crt/crt.h"
#include "host/fs/paths.h"
#include "host/win32/win32.h"
#include "platform/errors.h"
#include "platform/platform_hooks.h"

// Indexed by formation number; the last entry also serves numbers out of range, so the order
// matters.
const char* const kTacticsFiles[kTacticsFileCount] = {
    "GAMEDATA\\TACTICS\\4411.TAC", "GAMEDATA\\TACTICS\\442.TAC",  "GAMEDATA\\TACTICS\\433.TAC",
    "GAMEDATA\\TACTICS\\451.TAC",  "GAMEDATA\\TACTICS\\532.TAC",  "GAMEDATA\\TACTICS\\352.TAC",
    "GAMEDATA\\TACTICS\\523.TAC",  "GAMEDATA\\TACTICS\\541.TAC",  "GAMEDATA\\TACTICS\\514.TAC",
    "GAMEDATA\\TACTICS\\343.TAC",  "GAMEDATA\\TACTICS\\ajax.TAC", "GAMEDATA\\TACTICS\\424.TAC",
};

// The position here is the slot of the file's sum in DataFileChecksums, so reordering moves the
// sums.
const char* const kChecksumFiles[kDataFileChecksumCount] = {
    "database\\PCPLAYS.BIN", "database\\PCTEAMS.BIN", "gamedata\\mcapf.mad", kTacticsFiles[0],
    kTacticsFiles[1],        kTacticsFiles[2],        kTacticsFiles[3],      kTacticsFiles[4],
    kTacticsFiles[5],        kTacticsFiles[6],        kTacticsFiles[7],      kTacticsFiles[8],
    kTacticsFiles[9],        kTacticsFiles[10],       kTacticsFiles[11],
};

// The bit is tested against a file's disk mask. An unknown kind gives 0, which matches no mask, so
// its files are sought under the data path.
std::uint32_t InstallKindBit(std::int32_t kind) {
  switch (kind) {
    case INSTALL_COMPACT:
      return 1;
    case INSTALL_STANDARD:
      return 2;
    case INSTALL_MAXIMUM:
      return 4;
    default:
      return 0;
  }
}

namespace {

// The length of an open file, or -1.
long FileLength(std::FILE* file) {
  // Measures by seeking to the end, then goes back to the start, where the read must begin. A
  // failed ftell passes its own -1 on.
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  long length = std::ftell(file);
  if (std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return length;
}

// Reads the whole open file into a new buffer; on any failure the program
// ends with exit code 1 and no message, as a data file that cannot be read
// leaves nothing to play with.
void* ReadWhole(std::FILE* file, std::uint32_t* size) {
  long length = FileLength(file);
  // The size is handed out in 32 bits, so a longer file is refused rather than cut.
  if (length < 0 || static_cast<unsigned long>(length) > 0xFFFFFFFFul) {
    std::fclose(file);
    win32::ExitProcess(1);
  }
  auto bytes = static_cast<std::size_t>(length);
  // An empty file still gets one byte, since malloc(0) may return null and would look like a
  // failure. The caller frees the buffer.
  void* buffer = std::malloc(bytes ? bytes : 1);
  if (!buffer) {
    std::fclose(file);
    win32::ExitProcess(1);
  }
  bool complete = std::fread(buffer, 1, bytes, file) == bytes;
  std::fclose(file);
  if (!complete) {
    std::free(buffer);
    win32::ExitProcess(1);
  }
  *size = static_cast<std::uint32_t>(bytes);
  return buffer;
}

}  // namespace

void ReadInstallInfo() {
  std::FILE* file = crt::fopen("install.txt", "r");
  if (!file) ExFatalError("Error finding install data", "");
  char kind[kInstallValueLength + 1] = {};
  char language[kInstallValueLength + 1] = {};
  ExDataFiles.InstallFolder[0] = '\0';
  ExDataFiles.DataPath[0] = '\0';
  // Each value is one word of at most 127 characters; a longer word is cut
  // there and its rest read as the next word.
  char* values[4] = {ExDataFiles.InstallFolder, ExDataFiles.DataPath, kind, language};
  // The first word of each pair is a label and is skipped unread, so only the order of the values
  // counts. Reading stops at the first one missing; the rest stay empty, which later selects the
  // standard install and English.
  for (char* value : values)
    if (std::fscanf(file, "%*s %127s", value) != 1) break;
  // ExDataFilePath adds its own backslash, so one at the end is dropped here: "D:\" becomes "D:".
  std::size_t length = std::strlen(ExDataFiles.DataPath);
  if (length > 0 && ExDataFiles.DataPath[length - 1] == '\\')
    ExDataFiles.DataPath[length - 1] = '\0';
  if (std::strcmp(kind, "Compact") == 0)
    ExDataFiles.InstallKind = INSTALL_COMPACT;
  else if (std::strcmp(kind, "Maximum") == 0)
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
  else
    ExDataFiles.InstallKind = INSTALL_STANDARD;
  if (std::strcmp(language, "ITA") == 0)
    ExDataFiles.GameLanguage = LANGUAGE_ITALIAN;
  else if (std::strcmp(language, "GER") == 0)
    ExDataFiles.GameLanguage = LANGUAGE_GERMAN;
  else if (std::strcmp(language, "FRE") == 0)
    ExDataFiles.GameLanguage = LANGUAGE_FRENCH;
  else
    ExDataFiles.GameLanguage = LANGUAGE_ENGLISH;
  std::fclose(file);
}

// With mask 6, a standard (2) or maximum (4) install uses the name as it stands, while a compact
// one (1) gets the data path put before it.
std::string ExDataFilePath(const char* name, std::uint32_t disk_mask) {
  if (disk_mask & InstallKindBit(ExDataFiles.InstallKind)) return name;
  return std::string(ExDataFiles.DataPath) + "\\" + name;
}

// The size goes into the shared LoadedFileSize, which the next call overwrites, so read it
// straight away. The caller frees the buffer.
void* LoadWholeFile(const char* name, std::uint32_t disk_mask) {
  std::string path = ExDataFilePath(name, disk_mask);
  // The step comes before the file is opened, so a file that fails counts.
  PlatformHooks.FileRequested();
  std::FILE* file = crt::fopen(path.c_str(), "rb");
  if (!file) ExFatalError("error loading file", path.c_str());
  return ReadWhole(file, &ExDataFiles.LoadedFileSize);
}

// Takes the name as it is, without the data path, and leaves LoadedFileSize alone. A null size is
// allowed.
void* LoadWholeFileWithSize(const char* name, std::uint32_t* size) {
  std::FILE* file = crt::fopen(name, "rb");
  if (!file) ExFatalError("error loading file", name);
  std::uint32_t length = 0;
  void* buffer = ReadWhole(file, &length);
  if (size) *size = length;
  return buffer;
}

// Failure gives null instead of ending the program. With a null buffer one is allocated for the
// caller to free, and capacity is ignored; otherwise a file longer than capacity is refused before
// anything is read. The size is set before the read, so judge success by the returned pointer.
void* ReadFileToBuffer(const char* name, void* buffer, std::uint32_t* size,
                       std::uint32_t capacity) {
  if (!size) return nullptr;
  std::FILE* file = crt::fopen(name, "rb");
  if (!file) return nullptr;
  long length = FileLength(file);
  if (length < 0 || static_cast<unsigned long>(length) > 0xFFFFFFFFul ||
      (buffer && static_cast<unsigned long>(length) > capacity)) {
    std::fclose(file);
    return nullptr;
  }
  auto bytes = static_cast<std::size_t>(length);
  *size = static_cast<std::uint32_t>(bytes);
  void* target = buffer;
  if (!target) {
    target = std::malloc(bytes ? bytes : 1);
    if (!target) {
      std::fclose(file);
      return nullptr;
    }
  }
  bool complete = std::fread(target, 1, bytes, file) == bytes;
  std::fclose(file);
  if (!complete) {
    // Only a buffer allocated here is freed; the caller's own is left to it.
    if (!buffer) std::free(target);
    return nullptr;
  }
  return target;
}

namespace {

enum class WholeWrite { kWritten, kNotOpened, kNotWritten };

// The old file stays whole until the new one is complete.
WholeWrite WriteReplacing(const void* buffer, std::uint32_t bytes, const std::string& path) {
  std::FILE* file = path.empty() ? nullptr : crt::fopen_replacing(path.c_str());
  if (!file) return WholeWrite::kNotOpened;
  const bool written = std::fwrite(buffer, 1, bytes, file) == bytes;
  // The close stands first so that it also runs after a short write; both must succeed.
  return crt::fclose_replacing(file) && written ? WholeWrite::kWritten : WholeWrite::kNotWritten;
}

}  // namespace

// Any failure ends the program with exit code 1; WriteWholeFileKeepingOld is the form that reports
// it and returns false.
void WriteWholeFile(const void* buffer, std::uint32_t bytes, const char* name) {
  switch (WriteReplacing(buffer, bytes, fs::ResolvePath(name))) {
    case WholeWrite::kWritten: return;
    case WholeWrite::kNotOpened:
      std::printf("Error writing file %s\n", name);
      std::fflush(stdout);
      win32::ExitProcess(1);
    case WholeWrite::kNotWritten: win32::ExitProcess(1);
  }
}

bool WriteWholeFileKeepingOld(const void* buffer, std::uint32_t bytes, const char* name) {
  const std::string path = fs::ResolvePath(name);
  if (WriteReplacing(buffer, bytes, path) == WholeWrite::kWritten) return true;
  ReportUnwrittenFile(path.empty() ? std::string(name) : path);
  return false;
}

void ReportUnwrittenFile(const std::string& path) {
  // Taken before anything else, as the printing may change errno.
  const int reason = errno;
  std::fprintf(stderr, "velto3: %s cannot be written (%s); it stays as it was\n", path.c_str(),
               std::strerror(reason));
}

// Numbers outside 0 to 11 fall back to entry 11, so -1 and 12 both give 424.TAC.
const char* TacticsFile(std::int32_t formation) {
  return kTacticsFiles[formation < 0 || formation > 11 ? 11 : formation];
}

void* LoadTactics(std::int32_t formation) { return LoadWholeFile(TacticsFile(formation), DISK_ALWAYS); }

// The longer side plus half the shorter, rounded up, which avoids a square root: 30 and 40 give 40
// + 30 - 15 = 55, where the true distance is 50. The lowest 32-bit value must not be passed, since
// it cannot be negated.
std::int32_t ApproxDistance2D(std::int32_t x, std::int32_t y) {
  std::int32_t ax = x < 0 ? -x : x;
  std::int32_t ay = y < 0 ? -y : y;
  std::int32_t low = ax < ay ? ax : ay;
  std::int32_t high = ax < ay ? ay : ax;
  return high + low - (low >> 1);
}

// Unlike FileLength, this puts the read position back where it was, so it can be used in the
// middle of reading.
long GetFileLength(std::FILE* file) {
  long position = std::ftell(file);
  std::fseek(file, 0, SEEK_END);
  long length = std::ftell(file);
  std::fseek(file, position, SEEK_SET);
  return length;
}

void ReportDamagedFileLeftOut(const char* name, const char* why) {
  std::fprintf(stderr, "%s: %s; left out\n", name, why);
  std::fflush(stderr);
}

// Adds the file up as little-endian 32-bit words, wrapping on overflow. One to three bytes left at
// the end are not counted: 01 00 00 00 02 00 00 00 05 gives 3. Joining single bytes makes the sum
// independent of the host's byte order and of alignment.
std::uint32_t DataFileWordSum(const void* buffer, std::uint32_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  std::uint32_t sum = 0;
  for (std::uint32_t i = 0; i + 4 <= size; i += 4)
    sum += static_cast<std::uint32_t>(bytes[i]) | static_cast<std::uint32_t>(bytes[i + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[i + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[i + 3]) << 24;
  return sum;
}

// Loads each file whole, one at a time, and frees it before the next. A file that opens but cannot
// be read in full ends the program.
void ComputeDataFileChecksums() {
  for (int i = 0; i < kDataFileChecksumCount; ++i) {
    ExDataFiles.DataFileChecksums[i] = 0;
    std::uint32_t size = 0;
    void* buffer = LoadWholeFileWithSize(kChecksumFiles[i], &size);
    ExDataFiles.DataFileChecksums[i] = DataFileWordSum(buffer, size);
    std::free(buffer);
  }
}
