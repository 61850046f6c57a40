// Reading the scene's files back as they lie below a folder (the staging
// folder or an installed program folder), for the builder's checks.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "records/mad_files.h"
#include "scene/mad_archives.h"

namespace data_builder {

// The whole file; false when it cannot be read.
inline bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// One archive pair as the game's index gives its members.
struct InstalledArchive {
  std::vector<std::uint8_t> off, mad;
  bool read = false;  // both files were there
  std::size_t members() const { return off.size() / sizeof(MadEntry); }
  MadEntry entry(std::size_t k) const {
    MadEntry e{};
    if (k < members()) std::memcpy(&e, off.data() + k * sizeof e, sizeof e);
    return e;
  }
  // A member's bytes, empty when it is not there or lies past the .MAD.
  std::vector<std::uint8_t> member(std::size_t k) const {
    if (k >= members()) return {};
    const MadEntry e = entry(k);
    if (std::uint64_t{e.offset} + e.size > mad.size()) return {};
    return {mad.begin() + e.offset, mad.begin() + e.offset + e.size};
  }
};

inline InstalledArchive ReadInstalledArchive(const std::filesystem::path& folder, int id) {
  InstalledArchive a;
  const std::string base = kInitialMadArchives.archives[id].base_path;
  a.read = ReadWholeFile(folder / (base + ".OFF"), a.off) &&
           ReadWholeFile(folder / (base + ".MAD"), a.mad);
  return a;
}

}  // namespace data_builder
