/*
 * Saves patterned squad, player and news tables into a save slot and loads them back, checking
 * which bytes change on each side. The fixture fills the global tables and gives the slot a marker
 * byte, so anything the save leaves alone stays recognisable. One test follows a full round trip:
 * save, inspect the raw block, overwrite the live tables, load, compare with copies taken before.
 * The other damages a good block in one place at a time and expects the load to fail without
 * altering the live values it samples. Both work on shared globals, so each depends on the fixture
 * refilling them first.
 */
#include "database/saved_squads.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "database/database.h"
#include "records/season_news.h"
#include "records/season_players.h"

namespace {

class SavedSquads : public ::testing::Test {
 protected:
  void SetUp() override {
    // The slot index must be set before slot() is called, because slot() looks it up on each call;
    // otherwise the fill below would land in another slot.
    SavedGames.SaveSlotIndex = 4;
    std::memset(&slot(), 0xAB, sizeof(SaveSlot));
    Database.DatabasePlayerCount = 4000;
    for (int r = 0; r < kTeamFileRecordCount; ++r) {
      DatabaseTeam& t = Database.DatabaseTeams[DatabaseTeamList[static_cast<std::size_t>(r)]];
      // The moduli give neighbouring records different values. The switch and marking flags run
      // through all four combinations every four records, so swapping them would show: record 1
      // has switch 1 and marking 0.
      t.formation = static_cast<std::uint8_t>(r % 12);
      t.tactic_switch = static_cast<std::uint8_t>(r % 2);
      t.marking = static_cast<std::uint8_t>((r / 2) % 2);
      t.tactic_choice = static_cast<std::uint8_t>(r % 3);
      // Budgets cover both signs, which tests the signed 16-bit round trip: record 0 gets -5000,
      // record 135 gets -5 and record 136 gets 32.
      t.budget = static_cast<std::int16_t>(r * 37 - 5000);
      t.squad_count = static_cast<std::uint8_t>(r % 31);
      // All 30 places are filled even when the count is lower, so a save that ignores the count is
      // caught. The highest id is 523 * 7 + 29 = 3690, which leaves 3999 free as a marker for the
      // load check.
      for (int s = 0; s < 30; ++s) t.squad[s] = static_cast<std::uint16_t>((r * 7 + s) % 4000);
    }
    for (int p = 0; p < kPlayerTableSize; ++p) {
      SeasonPlayerState& s = SeasonPlayers.SeasonPlayerStates[p];
      s.value = static_cast<std::uint16_t>(p);
      s.transfer_status = static_cast<std::uint8_t>(p % 5);
      // Codes stay within -3 to 3, so the 9 written before loading can never pass for a saved
      // code.
      s.fitness_code = static_cast<std::int8_t>(p % 7 - 3);
      s.field = static_cast<std::uint16_t>(p * 3);
      for (int k = 0; k < 6; ++k) s.statistics[k] = static_cast<std::uint8_t>(p + k);
    }
    Database.OtherPlayers.FreePlayerPool[0] = 360;
    // Entry 0 holds the count and the ids follow it. The largest is 360 * 11 = 3960, still below
    // the player count of 4000, so the load accepts the pool.
    for (int i = 1; i <= 360; ++i) Database.OtherPlayers.FreePlayerPool[i] = static_cast<std::uint16_t>(i * 11);
    for (int row = 0; row < kNationalTeamRows; ++row) {
      Database.OtherPlayers.NationalSquads[row][0] = static_cast<std::uint16_t>(row % 32);
      for (int i = 1; i < 32; ++i) Database.OtherPlayers.NationalSquads[row][i] = static_cast<std::uint16_t>(row * 20 + i);
    }
    std::memset(SeasonNews.TransferNews, 0x5C, sizeof SeasonNews.TransferNews);
    // Each list gets its own byte value, so lists stored in the wrong order would not compare
    // equal.
    for (int list = 0; list < kTopScorerLists; ++list)
      std::memset(SeasonNews.TopScorerTable[list], list + 1, sizeof SeasonNews.TopScorerTable[list]);
  }
  static SaveSlot& slot() { return SavedGames.SaveData.slots[SavedGames.SaveSlotIndex]; }
};

TEST_F(SavedSquads, RoundTripKeepsEverythingAndTouchesOnlyItsBytes) {
  // From here the block is read in place inside the slot, so the checks see the raw saved bytes
  // and not a converted copy.
  SaveSquadsToSlot();
  const SlotSquadBlock& block = SlotSquads(slot());
  // Bytes outside what was written keep the old image.
  for (std::size_t i = 0; i < kSlotSquadBlockOffset; ++i) ASSERT_EQ(SlotBytes(slot())[i], 0xAB) << i;
  for (std::size_t i = kSlotSquadBlockOffset + sizeof(SlotSquadBlock); i < kSaveSlotBytes; ++i)
    ASSERT_EQ(SlotBytes(slot())[i], 0xAB) << i;
  EXPECT_EQ(block.teams[0].unused, 0xAB);
  EXPECT_EQ(block.teams[0].squad[0], 0xABAB);  // squad count 0: no ids written
  // Record 5 has a count of 5, so places 0 to 4 hold ids and place 5 is the first left untouched.
  // The last id written is 5 * 7 + 4 = 39.
  EXPECT_EQ(block.teams[5].squad[5], 0xABAB);  // beyond the count of 5
  EXPECT_EQ(block.teams[5].squad[4], (5 * 7 + 4) % 4000);
  // 4,000 players write 40,000 bytes; the rest of the area is as it was.
  const auto* players = reinterpret_cast<const std::uint8_t*>(block.players);
  // At ten bytes a player, this is the final byte of player 3999, which shows that the save
  // reaches the last player.
  EXPECT_NE(players[39999], 0xAB);
  for (std::size_t i = 40000; i < sizeof block.players; ++i) ASSERT_EQ(players[i], 0xAB) << i;
  EXPECT_EQ(block.transfer_news[kTransferNewsBytes - 1], 0x5C);
  for (std::size_t i = kTransferNewsBytes; i < kTransferNewsAreaBytes; ++i) ASSERT_EQ(block.transfer_news[i], 0xAB);
  // The saved national rows are packed: rows that are not national teams take no space. Team id
  // minus 456 gives the live row, so saved row 16 comes from live row 24, and its first id is 24 *
  // 20 + 1 = 481.
  EXPECT_EQ(block.national[15][0], 15);          // team 471: row 15
  EXPECT_EQ(block.national[16][0], 24);          // then team 480: row 24
  EXPECT_EQ(block.national[16][1], 24 * 20 + 1);
  EXPECT_EQ(block.national[95][0], 135 % 32);    // team 591: row 135

  // Loading into changed tables brings every saved field back.
  auto saved_db = std::make_unique<DatabaseBlock>(Database);
  auto saved_players = std::make_unique<SeasonPlayersBlock>(SeasonPlayers);
  auto saved_news = std::make_unique<SeasonNewsBlock>(SeasonNews);
  for (DatabaseTeam& t : Database.DatabaseTeams) {
    t.formation = 0;
    t.budget = 1;
    t.squad_count = 30;
    // Id 3999 occurs in no generated squad, so a place still holding it after the load was not
    // written.
    for (std::uint16_t& id : t.squad) id = 3999;
  }
  for (SeasonPlayerState& s : SeasonPlayers.SeasonPlayerStates) {
    s.fitness_code = 9;
    s.statistics[2] = 0;
    s.value = 7;
  }
  // Clearing the rows to zero lets the later check tell national rows, which are restored, from
  // the others, which must stay zero.
  Database.OtherPlayers = OtherPlayerRefs{};
  SeasonNews = SeasonNewsBlock{};
  ASSERT_EQ(LoadSquadsFromSlot(), 0);
  for (int r = 0; r < kTeamFileRecordCount; ++r) {
    const int t = DatabaseTeamList[static_cast<std::size_t>(r)];
    const DatabaseTeam& got = Database.DatabaseTeams[t];
    const DatabaseTeam& want = saved_db->DatabaseTeams[t];
    ASSERT_EQ(got.formation, want.formation) << r;
    ASSERT_EQ(got.tactic_switch, want.tactic_switch) << r;
    ASSERT_EQ(got.marking, want.marking) << r;
    ASSERT_EQ(got.tactic_choice, want.tactic_choice) << r;
    ASSERT_EQ(got.budget, want.budget) << r;
    ASSERT_EQ(got.squad_count, want.squad_count) << r;
    // Only places below the saved count are restored; the rest keep the 3999 marker. The slot
    // holds 0xABAB there, so copying all 30 would bring in meaningless ids.
    for (int s = 0; s < 30; ++s)
      ASSERT_EQ(got.squad[s], s < want.squad_count ? want.squad[s] : 3999) << r << " " << s;
  }
  for (int p = 0; p < 4000; ++p) {
    const SeasonPlayerState& got = SeasonPlayers.SeasonPlayerStates[p];
    const SeasonPlayerState& want = saved_players->SeasonPlayerStates[p];
    ASSERT_EQ(got.transfer_status, want.transfer_status);
    ASSERT_EQ(got.fitness_code, want.fitness_code);
    ASSERT_EQ(got.field, want.field);
    ASSERT_EQ(0, std::memcmp(got.statistics, want.statistics, 6));
    ASSERT_EQ(got.value, 7);  // the rating or transfer value is not in the slot
  }
  // Player 4000 is the first one past the player count, so the load must leave its marker in
  // place.
  EXPECT_EQ(SeasonPlayers.SeasonPlayerStates[4000].fitness_code, 9);
  EXPECT_EQ(0, std::memcmp(Database.OtherPlayers.FreePlayerPool, saved_db->OtherPlayers.FreePlayerPool,
                           sizeof Database.OtherPlayers.FreePlayerPool));
  // National rows come back with all 32 entries whatever their count says, unlike team squads,
  // which stop at the count.
  for (int row = 0; row < kNationalTeamRows; ++row) {
    const bool national = IsNationalTeamRow(row);
    for (int i = 0; i < 32; ++i)
      ASSERT_EQ(Database.OtherPlayers.NationalSquads[row][i],
                national ? saved_db->OtherPlayers.NationalSquads[row][i] : 0)
          << row;
  }
  EXPECT_EQ(0, std::memcmp(SeasonNews.TransferNews, saved_news->TransferNews, sizeof SeasonNews.TransferNews));
  EXPECT_EQ(0, std::memcmp(SeasonNews.TopScorerTable, saved_news->TopScorerTable, sizeof SeasonNews.TopScorerTable));
}

TEST_F(SavedSquads, DamagedBlocksAreRefusedWhole) {
  SaveSquadsToSlot();
  struct Case {
    const char* what;
    void (*damage)(SlotSquadBlock&);
  };
  // The bad counts 31, 361 and 32 are each one above the largest value the fixture saves
  // successfully, and id 4000 is the first at or past the player count. The damage falls in the
  // team, pool and national parts, so each of them has to be checked.
  const Case cases[] = {
      {"squad count 31", [](SlotSquadBlock& b) { b.teams[3].squad_count = 31; }},
      {"negative squad count", [](SlotSquadBlock& b) { b.teams[3].squad_count = -1; }},
      {"squad id beyond the players", [](SlotSquadBlock& b) {
         // A count of 1 puts place 0 in use. Places beyond the count may hold large ids without
         // the load failing: the round trip succeeds with 0xABAB, or 43947, in them.
         b.teams[3].squad_count = 1;
         b.teams[3].squad[0] = 4000;
       }},
      {"pool count 361", [](SlotSquadBlock& b) { b.free_pool[0] = 361; }},
      {"pool id beyond the players", [](SlotSquadBlock& b) { b.free_pool[360] = 60000; }},
      {"national count 32", [](SlotSquadBlock& b) { b.national[95][0] = 32; }},
  };
  // This is a copy by value, so later damage to the slot cannot reach it. Restoring it at the
  // start of each pass keeps every case down to a single fault.
  const SlotSquadBlock good = SlotSquads(slot());
  for (const Case& c : cases) {
    SlotSquads(slot()) = good;
    c.damage(SlotSquads(slot()));
    // The block holds 3 * 37 - 5000 = -4889 for this budget and 0 for the field below, so a load
    // that wrote anything here before refusing would replace 4242.
    Database.DatabaseTeams[DatabaseTeamList[3]].budget = 4242;
    SeasonPlayers.SeasonPlayerStates[0].field = 4242;
    EXPECT_EQ(LoadSquadsFromSlot(), -1) << c.what;
    EXPECT_EQ(Database.DatabaseTeams[DatabaseTeamList[3]].budget, 4242) << c.what;
    EXPECT_EQ(SeasonPlayers.SeasonPlayerStates[0].field, 4242) << c.what;
  }
}

}  // namespace
