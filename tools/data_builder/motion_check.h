// The motion bank's checker: links a written bank through the game's own
// loader and holds every clip to the clip table and to what the match
// engine and the figure drawing need of its frames.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace data_builder {

struct MotionBankFigures {
  std::int64_t frames = 0;
  std::int64_t bytes = 0;
};

// Every broken rule of the bank, one line each (empty when it is sound).
// The game's clip records are left as the static table has them.
std::vector<std::string> CheckMotionBank(const std::vector<std::uint8_t>& bytes,
                                         MotionBankFigures* figures = nullptr);
// Reads a written bank back and checks it; false with the faults.
bool CheckMotionBankFile(const std::filesystem::path& path, std::string& error);

}  // namespace data_builder
