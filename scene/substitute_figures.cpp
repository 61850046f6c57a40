// Two figures exchange their models whole. Of a substitution, so far only
// what the engine reads is exchanged (the squad entries, the statistics
// rows, the shirt slot); the bench figure's kit is put back by
// ResetTeamKitTexture.
#include "scene/substitute_figures.h"

#include <utility>

#include "database/match_teams.h"
#include "match/match_state.h"
#include "scene/figure_setup.h"
#include "scene/figure_tims.h"
#include "scene/figures.h"
#include "scene/heads.h"
#include "scene/match_assets.h"
#include "scene/tim_list.h"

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

void SwapFigureModels(std::int32_t a, std::int32_t b) {
  if (a < 0 || a >= kFigureCount || b < 0 || b >= kFigureCount || a == b) return;
  std::swap(Figures.FigureBodies[a], Figures.FigureBodies[b]);
  std::swap(Figures.FigureAltBodies[a], Figures.FigureAltBodies[b]);
  std::swap(Heads.FigureHeads[a], Heads.FigureHeads[b]);
  // The bodies were built for one skeleton table and the heads for one
  // head: drawing and a later change of shirt back read these per figure.
  std::swap(Figures.FigureBodyFlag[a], Figures.FigureBodyFlag[b]);
  std::swap(Heads.FigureHeadIds[a], Heads.FigureHeadIds[b]);
}

void ResetTeamKitTexture(std::int32_t team) {
  if (!IsTeam(team)) return;
  const std::int32_t figure = FigureOfSubstitute(Match.SubstituteRecords[team].index);
  // Before the figures are built there is no kit to put back.
  if (figure < 0 || !Figures.FigureBodies[figure][0]) return;
  if (Figures.FigureAltInUse[figure]) SetFigureAltModels(figure, 0);
  CopyTim(MatchAssets.backs_first[team] + Figures.SubstituteBackSlot[team],
          MatchAssets.kit_first[team] + kKitBackTim);
}
