// The whole-file loaders in their least form: files are read from the
// program folder.
#include "platform/data_files.h"

#include <cstdio>
#include <cstdlib>

#include "host/crt/crt.h"
#include "platform/errors.h"

void ReadInstallInfo() {}

void* LoadWholeFileWithSize(const char* name, std::uint32_t* size) {
  std::FILE* file = crt::fopen(name, "rb");
  if (!file) ExFatalError("error loading file", name);
  std::fseek(file, 0, SEEK_END);
  long length = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  void* buffer = std::malloc(length > 0 ? static_cast<std::size_t>(length) : 1);
  bool ok = buffer && length >= 0 &&
            std::fread(buffer, 1, static_cast<std::size_t>(length), file) ==
                static_cast<std::size_t>(length);
  std::fclose(file);
  if (!ok) ExFatalError("error loading file", name);
  if (size) *size = static_cast<std::uint32_t>(length);
  ExDataFiles.LoadedFileSize = static_cast<std::uint32_t>(length);
  return buffer;
}

void* LoadWholeFile(const char* name, std::uint32_t) { return LoadWholeFileWithSize(name, nullptr); }

void* ReadFileToBuffer(const char*, void*, std::uint32_t*) { return nullptr; }
std::int32_t WriteWholeFile(const void*, std::uint32_t, const char*) { return -1; }
void* LoadTactics(std::int32_t formation) {
  static const char* const kTacticsFiles[12] = {
      "GAMEDATA\\TACTICS\\4411.TAC", "GAMEDATA\\TACTICS\\442.TAC",  "GAMEDATA\\TACTICS\\433.TAC",
      "GAMEDATA\\TACTICS\\451.TAC",  "GAMEDATA\\TACTICS\\532.TAC",  "GAMEDATA\\TACTICS\\352.TAC",
      "GAMEDATA\\TACTICS\\523.TAC",  "GAMEDATA\\TACTICS\\541.TAC",  "GAMEDATA\\TACTICS\\514.TAC",
      "GAMEDATA\\TACTICS\\343.TAC",  "GAMEDATA\\TACTICS\\ajax.TAC", "GAMEDATA\\TACTICS\\424.TAC",
  };
  if (formation < 0 || formation > 11) formation = 11;
  return LoadWholeFile(kTacticsFiles[formation], DISK_ALWAYS);
}
void ComputeDataFileChecksums() {}
