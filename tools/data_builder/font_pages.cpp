#include "tools/data_builder/font_pages.h"

namespace data_builder {

bool WriteFontPages(const std::filesystem::path&, std::string&) { return true; }

std::vector<std::string> CheckFontPages(const std::filesystem::path&) { return {}; }

bool WriteFontPageProofs(const std::filesystem::path&, const std::filesystem::path&,
                         std::string&) {
  return true;
}

}  // namespace data_builder
