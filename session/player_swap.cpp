#include "session/player_swap.h"

#include <algorithm>
#include <utility>

#include "database/match_teams.h"
#include "match/match_state.h"
#include "records/match_settings.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"
#include "scene/figure_setup.h"
#include "scene/figures.h"
#include "scene/kits.h"
#include "scene/substitute_figures.h"
#include "scene/tim_list.h"
#include "session/match_globals.h"
#include "session/replayed_events.h"

namespace {

std::int32_t TeamOfPlayer(std::int32_t record) { return record >= Match.TeamBStart ? 1 : 0; }

bool IsSwappablePair(std::int32_t a, std::int32_t b) {
  const std::int32_t players = std::min<std::int32_t>(Match.PlayerCount, kPlayerStatsRows);
  if (a < 0 || b < 0 || a >= players || b >= players || a == b) return false;
  return TeamOfPlayer(a) == TeamOfPlayer(b);
}

// The figure's back in the kit of the set it wears, with its squad number.
// Before the figures are built there is no back to draw.
void RedrawShirtBack(std::int32_t figure, std::int32_t team) {
  if (!Figures.FigureBodies[figure][0]) return;
  ApplyFigureKit(figure);
  DrawShirtNumber(team, MatchTeams.MatchSquads[SquadEntryOfFigure(figure)].shirt,
                  Figures.FigureBackSlot[figure], TeamKitDesign(CurrentSettings(), team));
  const std::int32_t tim = FigureShirtBackTim(figure);
  if (tim >= 0 && tim < TimLists.TimCount)
    Renderer.hwfpReloadTexturePage(TextureStore.TimPlacement[tim].page);
}

// What a player takes with him from one place in the line-up to another.
void ExchangeRecordWords(PlayerRecord& a, PlayerRecord& b) {
  std::int16_t PlayerRecord::* const words[] = {
      &PlayerRecord::control,  &PlayerRecord::control_base,
      &PlayerRecord::heading,  &PlayerRecord::heading_base,
      &PlayerRecord::tackling, &PlayerRecord::tackling_base,
      &PlayerRecord::shooting, &PlayerRecord::shooting_base,
      &PlayerRecord::passing,  &PlayerRecord::passing_base,
      &PlayerRecord::pace,     &PlayerRecord::pace_base,
      &PlayerRecord::energy,   &PlayerRecord::height_scale,
      &PlayerRecord::build_scale,
  };
  for (auto word : words) std::swap(a.*word, b.*word);
  std::swap(a.shirt_slot, b.shirt_slot);
}

void ExchangeSquadFields(MatchSquadEntry& a, MatchSquadEntry& b) {
  std::swap(a.shirt, b.shirt);
  std::swap(a.name, b.name);
  std::swap(a.player, b.player);
  std::swap(a.slot, b.slot);
}

void ExchangeFigureData(std::int32_t a, std::int32_t b) {
  std::swap(MatchGlobalWords.FigureNameTable[a], MatchGlobalWords.FigureNameTable[b]);
  ExchangeSquadFields(MatchTeams.MatchSquads[SquadEntryOfFigure(a)],
                      MatchTeams.MatchSquads[SquadEntryOfFigure(b)]);
  std::swap(Match.PlayerMatchStats[a], Match.PlayerMatchStats[b]);
  ExchangeRecordWords(Match.MatchPlayers[a], Match.MatchPlayers[b]);
  std::swap(Figures.FigureHeightScale[a], Figures.FigureHeightScale[b]);
  std::swap(Figures.FigureWidthScale[a], Figures.FigureWidthScale[b]);
  std::swap(Figures.FigureAltInUse[a], Figures.FigureAltInUse[b]);
  std::swap(Figures.FigureBackSlot[a], Figures.FigureBackSlot[b]);
}

}  // namespace

void SwapTeamPlayers(std::int32_t a, std::int32_t b) {
  if (!IsSwappablePair(a, b)) return;
  const std::int32_t team = TeamOfPlayer(a);
  // The place in goal keeps the keeper's models: whoever leaves it changes
  // into the outfield set, whoever takes it into the keeper's, before the
  // models change figures below.
  const bool a_keeper = IsGoalkeeperRecord(Match.MatchPlayers[a]);
  if (a_keeper != IsGoalkeeperRecord(Match.MatchPlayers[b])) {
    SetFigureAltModels(a_keeper ? a : b, 0);
    SetFigureAltModels(a_keeper ? b : a, 1);
  }
  RedrawShirtBack(a, team);
  RedrawShirtBack(b, team);
  ExchangeFigureData(a, b);
  SwapFigureModels(a, b);
  AddReplayedEvent(kReplayedSwap, a, b);
}
