// Fuzz target: a tactics file of any bytes applied to both teams' records as
// the match set-up applies it, then the man-marking pairs drawn from the
// roles it gave. A file too short for the records ends the game with a fatal
// report by design, so such a file is not applied here.
#include <cstddef>
#include <cstdint>

#include "match/match_state.h"
#include "match/tactics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetMatchGlobals();
  const std::int32_t players = Match.TeamBStart;
  if (size < static_cast<std::size_t>(players) * sizeof(TacticsEntry)) return 0;
  const auto bytes = static_cast<std::uint32_t>(size);
  Match.TeamPlayerCount[1] =
      static_cast<std::int16_t>(ApplyTactics(data, bytes, 1, Match.TeamBStart, Match.PlayerCount));
  Match.TeamPlayerCount[0] = static_cast<std::int16_t>(ApplyTactics(data, bytes, 0, 0, Match.TeamBStart));
  for (std::int32_t k = 0; k < Match.PlayerCount; ++k) Match.MatchPlayers[k].active = 1;
  ClearMarkingLinks();
  AssignManMarking(0);
  AssignManMarking(1);
  for (const PlayerRecord& player : Match.MatchPlayers)
    if (player.marks && (player.marks < Match.MatchPlayers ||
                         player.marks >= Match.MatchPlayers + kMatchRecordCount))
      __builtin_trap();
  return 0;
}
