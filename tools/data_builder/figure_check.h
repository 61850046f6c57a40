// The figures' check: what the game's figure building and drawing take of
// the four body files and the heads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

// Every body file at every level: part words below 12, each vertex within
// reach of its joint, the shirt-back records within the game's lists, the
// neck ring (vertices 0..3) meeting the first four vertices of every head
// it may wear at the attach offset, and a body level plus its head within
// the 4,096 entries of one transform. Each broken limit adds one line.
void CheckFigureModels(const std::filesystem::path& folder, std::vector<std::string>& faults);

}  // namespace data_builder
