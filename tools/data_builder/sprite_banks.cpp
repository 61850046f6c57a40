#include "tools/data_builder/sprite_banks.h"

namespace data_builder {

bool WriteSpriteBanks(const std::filesystem::path&, std::string&) { return true; }

std::vector<std::string> CheckSpriteBanks(const std::filesystem::path&) { return {}; }

bool WriteBankProofs(const std::filesystem::path&, const std::filesystem::path&, std::string&) {
  return true;
}

}  // namespace data_builder
