// The motion-capture bank of the default installation: the directory and
// the synthesised frames of every clip of the clip table, checked once
// written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

// The bytes of GAMEDATA\MCAPF.MAD.
std::vector<std::uint8_t> BuildMotionBank();
// Writes MCAPF.MAD into the GAMEDATA folder, then reads it back through the
// game's loader and checks every clip; false with the faults.
bool WriteMotionBank(const std::filesystem::path& gamedata, std::string& error);

}  // namespace data_builder
