// Least form until the match scene's figures come in: what the engine reads
// of a substitution is exchanged (the squad entries, the statistics rows,
// the shirt slot); the figures' models, kit textures, heads and scales wait
// for the scene that draws them.
#include "scene/substitute_figures.h"

#include <utility>

#include "database/match_teams.h"
#include "match/match_state.h"

namespace {

// The match byte in which each exchanged entry keeps the other's index.
constexpr int kSwappedIndexByte = 2;

}  // namespace

void SwapSubstituteFigure(std::int32_t leaving_index, std::int32_t squad_index) {
  if (leaving_index < 0 || leaving_index >= kPlayerStatsRows) return;
  if (squad_index < kFirstSubstituteEntry || squad_index >= kMatchSquadEntries) return;
  MatchSquadEntry& leaving = MatchTeams.MatchSquads[leaving_index];
  MatchSquadEntry& bench = MatchTeams.MatchSquads[squad_index];
  std::swap(leaving, bench);
  leaving.match_bytes[kSwappedIndexByte] = static_cast<std::uint8_t>(squad_index);
  bench.match_bytes[kSwappedIndexByte] = static_cast<std::uint8_t>(leaving_index);
  std::swap(Match.PlayerMatchStats[leaving_index],
            Match.BenchMatchStats[squad_index - kFirstSubstituteEntry]);
  Match.MatchPlayers[leaving_index].shirt_slot = static_cast<std::uint16_t>(leaving.shirt);
}

// Least form until the match scene's kits come in: no figure wears a
// texture yet, so there is nothing to put back.
void ResetTeamKitTexture(std::int32_t) {}
