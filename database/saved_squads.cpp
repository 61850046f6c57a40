// Saving the database's season changes into a saved-game slot and back.
#include "database/saved_squads.h"

#include <cstddef>
#include <cstring>

#include "database/database.h"
#include "records/season_news.h"
#include "records/season_players.h"

// The slot holds the block as a plain member that is reinterpreted as SlotSquadBlock. These checks
// stop the build if its place or size drifts, which would shift the saved fields.
static_assert(offsetof(SaveSlot, Squads) == kSlotSquadBlockOffset);
static_assert(sizeof(SaveSlot::Squads) == sizeof(SlotSquadBlock));

namespace {

// An index outside the slots selects slot 0, for saving and loading alike.
SaveSlot& CurrentSlot() {
  int index = SavedGames.SaveSlotIndex;
  if (index < 0 || index >= kSaveSlotCount) index = 0;
  return SavedGames.SaveData.slots[index];
}

// Limits the count to 0..kDatabasePlayerLimit. It bounds the per-player loops and also decides
// which ids a load accepts.
int SavedPlayerCount() {
  const int count = Database.DatabasePlayerCount;
  return count < 0 ? 0 : count > kDatabasePlayerLimit ? kDatabasePlayerLimit : count;
}

// The 96 national teams' NationalSquads rows in the order the block keeps them.
template <typename F>
void ForEachNationalRow(F&& f) {
  // Counts only the national rows, so the block is packed without gaps. Save and load share this
  // walk; changing its order would attach saved squads to other teams.
  int saved = 0;
  for (int row = 0; row < kNationalTeamRows; ++row)
    if (IsNationalTeamRow(row)) f(saved++, row);
}

// Reads only. Each count is checked before the loop it bounds, and ids past a count are ignored
// because they carry no meaning.
bool BlockIsSound(const SlotSquadBlock& block, int player_count) {
  // The callers clamp player_count to zero or more, so the unsigned conversion is exact; with no
  // players, every id fails.
  const auto player_ok = [player_count](std::uint16_t id) {
    return id < static_cast<std::uint32_t>(player_count);
  };
  for (const SlotTeamRecord& team : block.teams) {
    // The stored count is signed, so a damaged byte can be negative and needs its own test.
    if (team.squad_count < 0 || team.squad_count > kTeamSquadSize) return false;
    for (int s = 0; s < team.squad_count; ++s)
      if (!player_ok(team.squad[s])) return false;
  }
  // Element 0 holds the count and the ids start at 1, so a full pool ends at index
  // kFreePlayerPoolCapacity. The national rows below have the same layout.
  if (block.free_pool[0] > kFreePlayerPoolCapacity) return false;
  for (int i = 1; i <= block.free_pool[0]; ++i)
    if (!player_ok(block.free_pool[i])) return false;
  for (const auto& row : block.national) {
    if (row[0] > kNationalSquadCapacity) return false;
    for (int i = 1; i <= row[0]; ++i)
      if (!player_ok(row[i])) return false;
  }
  return true;
}

}  // namespace

bool SlotSquadsAreSound(const SaveSlot& slot, std::int32_t player_count) {
  // The same clamp as SavedPlayerCount, so both give one verdict for the same count.
  const int count = player_count < 0                      ? 0
                    : player_count > kDatabasePlayerLimit ? kDatabasePlayerLimit
                                                          : player_count;
  return BlockIsSound(*reinterpret_cast<const SlotSquadBlock*>(slot.Squads), count);
}

// Refers to the slot's own bytes, not a copy: writing through it changes the slot image.
SlotSquadBlock& SlotSquads(SaveSlot& slot) {
  return *reinterpret_cast<SlotSquadBlock*>(slot.Squads);
}

// Fills the slot image in memory. Team records follow the order of DatabaseTeamList, which the
// load must use too.
void SaveSquadsToSlot() {
  SlotSquadBlock& block = SlotSquads(CurrentSlot());
  for (int r = 0; r < kTeamFileRecordCount; ++r) {
    const DatabaseTeam& team = Database.DatabaseTeams[DatabaseTeamList[static_cast<std::size_t>(r)]];
    SlotTeamRecord& out = block.teams[r];
    out.formation = team.formation;
    out.tactic_switch = team.tactic_switch;
    out.marking = team.marking;
    out.tactic_choice = team.tactic_choice;
    out.budget = team.budget;
    // Cut to the squad size so that the saved count passes the check made on loading.
    const int count = team.squad_count > kTeamSquadSize ? kTeamSquadSize : team.squad_count;
    out.squad_count = static_cast<std::int8_t>(count);
    // Entries past the count keep what the slot held before; the load does not read them.
    for (int s = 0; s < count; ++s) out.squad[s] = team.squad[s];
  }
  const int players = SavedPlayerCount();
  for (int p = 0; p < players; ++p) {
    const SeasonPlayerState& state = SeasonPlayers.SeasonPlayerStates[p];
    SlotPlayerRecord& out = block.players[p];
    out.transfer_status = state.transfer_status;
    out.fitness_code = state.fitness_code;
    out.field = state.field;
    std::memcpy(out.statistics, state.statistics, sizeof out.statistics);
  }
  // Copies the whole pool, its leading count included.
  std::memcpy(block.free_pool, Database.OtherPlayers.FreePlayerPool, sizeof block.free_pool);
  ForEachNationalRow([&](int saved, int row) {
    std::memcpy(block.national[saved], Database.OtherPlayers.NationalSquads[row],
                sizeof block.national[saved]);
  });
  std::memcpy(block.transfer_news, SeasonNews.TransferNews, kTransferNewsBytes);
  for (int list = 0; list < kTopScorerLists; ++list)
    std::memcpy(block.top_scorers[list], SeasonNews.TopScorerTable[list],
                sizeof block.top_scorers[list]);
}

std::int32_t LoadSquadsFromSlot() {
  const SlotSquadBlock& block = SlotSquads(CurrentSlot());
  // The whole block is checked before the first table is written, which is what leaves the tables
  // untouched on refusal.
  if (!BlockIsSound(block, SavedPlayerCount())) return -1;
  for (int r = 0; r < kTeamFileRecordCount; ++r) {
    DatabaseTeam& team = Database.DatabaseTeams[DatabaseTeamList[static_cast<std::size_t>(r)]];
    const SlotTeamRecord& in = block.teams[r];
    team.formation = in.formation;
    team.tactic_switch = in.tactic_switch;
    team.marking = in.marking;
    team.tactic_choice = in.tactic_choice;
    team.budget = in.budget;
    // The check has ruled out negative counts, so the cast keeps the value.
    team.squad_count = static_cast<std::uint8_t>(in.squad_count);
    for (int s = 0; s < in.squad_count; ++s) team.squad[s] = in.squad[s];
  }
  const int players = SavedPlayerCount();
  // Uses the present database's player count; the block does not supply one.
  for (int p = 0; p < players; ++p) {
    SeasonPlayerState& state = SeasonPlayers.SeasonPlayerStates[p];
    const SlotPlayerRecord& in = block.players[p];
    state.transfer_status = in.transfer_status;
    state.fitness_code = in.fitness_code;
    state.field = in.field;
    std::memcpy(state.statistics, in.statistics, sizeof state.statistics);
  }
  std::memcpy(Database.OtherPlayers.FreePlayerPool, block.free_pool, sizeof block.free_pool);
  ForEachNationalRow([&](int saved, int row) {
    std::memcpy(Database.OtherPlayers.NationalSquads[row], block.national[saved],
                sizeof block.national[saved]);
  });
  std::memcpy(SeasonNews.TransferNews, block.transfer_news, kTransferNewsBytes);
  for (int list = 0; list < kTopScorerLists; ++list)
    std::memcpy(SeasonNews.TopScorerTable[list], block.top_scorers[list],
                sizeof block.top_scorers[list]);
  // Comes last so that the routine sees every table restored; a refused block returns before
  // reaching it.
  SavedSquadsHooks.UpdatePlayerValues();
  return 0;
}
