// Fuzz target: the install description, read from any bytes laid into
// "install.txt" as a damaged file would give them. Every value stays a
// terminated string of its field and the kind and language stay in range.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/testkit/fuzz_scratch.h"
#include "platform/data_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  testkit::EnterFuzzScratchFolder();
  testkit::WriteFuzzFile("install.txt", data, size);
  ExDataFiles = ExDataFilesBlock{};
  ReadInstallInfo();
  if (::strnlen(ExDataFiles.InstallFolder, sizeof ExDataFiles.InstallFolder) >= sizeof ExDataFiles.InstallFolder ||
      ::strnlen(ExDataFiles.DataPath, sizeof ExDataFiles.DataPath) >= sizeof ExDataFiles.DataPath)
    __builtin_trap();
  if (ExDataFiles.InstallKind < INSTALL_COMPACT || ExDataFiles.InstallKind > INSTALL_MAXIMUM ||
      ExDataFiles.GameLanguage < LANGUAGE_ENGLISH || ExDataFiles.GameLanguage > LANGUAGE_ITALIAN)
    __builtin_trap();
  return 0;
}
