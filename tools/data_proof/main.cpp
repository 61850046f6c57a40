// velto3-proof FOLDER OUT: draws the font pages, the language texts, the
// sprite banks and the in-match menu pictures of the program folder FOLDER
// as TGA sheets into OUT.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/data_builder/font_pages.h"
#include "tools/data_builder/language_texts.h"
#include "tools/data_builder/menu_pictures.h"
#include "tools/data_builder/sprite_banks.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velto3-proof FOLDER OUT\n");
    return 2;
  }
  const std::filesystem::path root(argv[1]), out(argv[2]);
  std::error_code failure;
  std::filesystem::create_directories(out, failure);
  std::string error;
  if (failure) error = "cannot make " + out.string() + ": " + failure.message();
  const bool done = !failure && data_builder::WriteFontPageProofs(root, out, error) &&
                    data_builder::WriteTextProofs(root, out, error) &&
                    data_builder::WriteBankProofs(root, out, error) &&
                    data_builder::WriteMenuPictureProofs(root, out, error);
  if (!done) {
    std::fprintf(stderr, "velto3-proof: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
