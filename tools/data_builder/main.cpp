// velto3-data FOLDER: writes the game's default installation into FOLDER.
#include <cstdio>
#include <string>

#include "tools/data_builder/install_layout.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velto3-data FOLDER\n");
    return 2;
  }
  std::string error;
  if (!data_builder::WriteInstallation(argv[1], error)) {
    std::fprintf(stderr, "velto3-data: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
