// The pitch's files held to what the game's pitch code accepts, with that
// code's own checks: a texture or grid it would refuse stops the build.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/mad_archives.h"
#include "scene/pitch.h"
#include "tools/data_builder/installed_files.h"
#include "tools/data_builder/pitch_data.h"

namespace data_builder {
namespace {

void CheckPitchTextures(const std::filesystem::path& folder, std::vector<std::string>& faults) {
  for (int k = 0; k <= kPitchPatterns; ++k) {
    const std::string path = PitchTexturePath(k);
    std::vector<std::uint8_t> file;
    if (!ReadWholeFile(folder / path, file)) {
      faults.push_back(path + ": cannot be read; the game loads it at a match's start");
      continue;
    }
    if (const char* fault = PitchTimFault(file.data(), static_cast<std::uint32_t>(file.size())))
      faults.push_back(path + ": " + fault + " (the game refuses it)");
  }
}

// A missing archive or a member past its .MAD is the archive check's fault.
void CheckLightGrids(const std::filesystem::path& folder, std::vector<std::string>& faults) {
  const InstalledArchive shadow = ReadInstalledArchive(folder, MAD_SHADOW);
  if (!shadow.read) return;
  const std::string name = std::string(kInitialMadArchives.archives[MAD_SHADOW].base_path) + ".MAD";
  for (std::size_t k = 0; k < shadow.members(); ++k) {
    const MadEntry e = shadow.entry(k);
    if (std::uint64_t{e.offset} + e.size > shadow.mad.size()) continue;
    if (const char* fault = PitchLightGridFault(shadow.mad.data() + e.offset, e.size))
      faults.push_back(name + " member " + std::to_string(k) + ": " + fault +
                       " (the game's light grid holds 2 x 2 to " +
                       std::to_string(kPitchGridLimit) + " points)");
  }
}

}  // namespace

void CheckPitchData(const std::filesystem::path& folder, std::vector<std::string>& faults) {
  CheckPitchTextures(folder, faults);
  CheckLightGrids(folder, faults);
}

}  // namespace data_builder
