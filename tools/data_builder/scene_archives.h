// The scene's data: the twelve archive pairs (each with the members its
// content has so far) and the loose model and texture banks.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/data_builder/mad_writer.h"

namespace data_builder {

// One file of the scene's data, its path relative to the program folder.
struct SceneFile {
  std::string path;
  Bytes bytes;
};

// The folder below the program folder where the scene's files wait for
// their check.
inline constexpr const char* kSceneStagingFolder = ".staging";

// Every scene file: each archive's .OFF and .MAD and the loose banks,
// pictures and models of a match.
std::vector<SceneFile> SceneFiles();
// Writes the files into the staging folder, checks them there
// (CheckSceneLimits, then CheckMatchBudgets) and moves them into `root` only when they keep every
// limit; on a breach nothing is installed, the staging folder is removed
// and `error` lists the faults.
// `whole_match` false checks the files alone, not what a match takes of
// them (for tests of the files' own limits).
bool InstallSceneFiles(const std::filesystem::path& root, const std::vector<SceneFile>& files,
                       std::string& error, bool whole_match = true);
// Installs SceneFiles() below `root` (the program folder).
bool WriteSceneFiles(const std::filesystem::path& root, std::string& error);

}  // namespace data_builder
