// Automatic line-up selection in its least form: the formation's lines are
// filled from the players of matching positions, best first.
#include "management/line_up_selection.h"

#include <algorithm>
#include <vector>

#include "database/database.h"
#include "database/team_strength.h"
#include "records/season_players.h"

namespace {

struct Candidate {
  std::uint16_t id;
  std::uint32_t group;
  std::int32_t quality;
  bool fit;
  bool used;
};

// Takes the best unused candidate of the group (any group when group < 0),
// fit players first; -1 when none is left.
int TakeBest(std::vector<Candidate>& candidates, int group) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
    const Candidate& c = candidates[static_cast<std::size_t>(i)];
    if (c.used || (group >= 0 && c.group != static_cast<std::uint32_t>(group))) continue;
    if (best < 0) {
      best = i;
      continue;
    }
    const Candidate& b = candidates[static_cast<std::size_t>(best)];
    if (c.fit != b.fit ? c.fit : c.quality > b.quality) best = i;
  }
  if (best >= 0) candidates[static_cast<std::size_t>(best)].used = true;
  return best;
}

}  // namespace

void SelectTeamLineUp(int team) {
  if (team < 0 || team >= kTeamIdCount) return;
  const DatabaseTeam& record = Database.DatabaseTeams[team];
  std::vector<Candidate> candidates;
  const int count = std::min<int>(record.squad_count, kTeamSquadSize);
  for (int s = 0; s < count; ++s) {
    const std::uint16_t id = record.squad[s];
    if (id >= kPlayerTableSize) continue;
    const DatabasePlayer& player = Database.DatabasePlayers[id];
    candidates.push_back(Candidate{id, PositionRoleGroup(player.position), SumPlayerSkills(id),
                                   SeasonPlayers.SeasonPlayerStates[id].fitness_code <= 0, false});
  }
  std::uint16_t* line_up = LineUps.LineUpTable[team];
  if (candidates.empty()) return;
  const FormationLines& lines =
      SimulationFormations[record.formation < kFormationCount ? record.formation : 0];
  std::vector<int> order;  // candidate index per slot
  auto take = [&](int group) {
    int pick = TakeBest(candidates, group);
    if (pick < 0) pick = TakeBest(candidates, -1);
    order.push_back(pick);
  };
  take(0);
  for (int i = 1; i < lines.defence; ++i) take(1);
  for (int i = 0; i < lines.midfield; ++i) take(2);
  for (int i = 0; i < lines.attack; ++i) take(3);
  take(0);  // the substitute keeper
  for (int i = 1; i < kSubstituteSlots; ++i) take(-1);
  for (int slot = 0; slot < kLineUpSlots; ++slot) {
    int pick = slot < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(slot)]
                                                     : TakeBest(candidates, -1);
    // A squad too small to fill the slot repeats its keeper there.
    if (pick < 0) pick = order[0] >= 0 ? order[0] : 0;
    line_up[slot] = candidates[static_cast<std::size_t>(pick)].id;
  }
}

void SelectAllTeamLineUps() {
  for (int team = 0; team < kTeamIdCount; ++team)
    if (team >= kFirstCustomTeam || IsOccupiedTeamRow(team)) SelectTeamLineUp(team);
}
