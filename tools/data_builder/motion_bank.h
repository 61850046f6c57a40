// The motion-capture bank of the default installation: every clip of the
// clip table with its frame count, simple root motion over one cycle and the
// ball just ahead of the foot.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

// The bytes of GAMEDATA\MCAPF.MAD.
std::vector<std::uint8_t> BuildMotionBank();
// Writes MCAPF.MAD into the GAMEDATA folder.
bool WriteMotionBank(const std::filesystem::path& gamedata, std::string& error);

}  // namespace data_builder
