// The scene's data: the twelve archive pairs (each with the members its
// content has so far) and the loose model and texture banks.
#pragma once

#include <filesystem>
#include <string>

namespace data_builder {

// Writes every scene file below `root` (the program folder).
bool WriteSceneFiles(const std::filesystem::path& root, std::string& error);

}  // namespace data_builder
