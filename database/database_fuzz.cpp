// Fuzz target: the checks the database loader makes of its files' bytes
// before it changes any table. The first four bytes stand for PCNumP.bin;
// the rest is checked as each of PCPlays.bin, PCTeams.bin and PCOther.bin
// against that player count. A refused file ends the game with a fatal
// report by design, so only the checks run here: they must refuse every
// damaged image without reading past it.
#include <cstddef>
#include <cstdint>

#include "database/database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto head = static_cast<std::uint32_t>(size < 4 ? size : 4);
  std::uint32_t count = 0;
  if (CheckPlayerCountFile(data, head, &count)) return 0;
  if (count > static_cast<std::uint32_t>(kDatabasePlayerLimit)) __builtin_trap();
  const std::uint8_t* file = data + head;
  const auto bytes = static_cast<std::uint32_t>(size - head);
  CheckPlayerFile(file, bytes, count);
  CheckTeamFile(file, bytes, count);
  CheckOtherPlayersFile(file, bytes, count);
  return 0;
}
