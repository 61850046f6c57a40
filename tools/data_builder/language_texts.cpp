#include "tools/data_builder/language_texts.h"

namespace data_builder {

bool WriteLanguageTexts(const std::filesystem::path&, std::string&) { return true; }

std::vector<std::string> CheckLanguageTexts(const std::filesystem::path&) { return {}; }

bool WriteTextProofs(const std::filesystem::path&, const std::filesystem::path&, std::string&) {
  return true;
}

}  // namespace data_builder
