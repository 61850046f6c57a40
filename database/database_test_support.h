// Small database fixtures for the tests: files written in the game's own
// record layouts, and a few tables filled in memory.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/database_records.h"
#include "host/testkit/testkit.h"

namespace database_test {

// The constructor fills every part with matching values. A test then alters fields, lengths or
// flags and calls WriteTo, which turns each part into its file. The lengths are held apart from
// the data so that a test can write a file that ends early.
struct DatabaseFiles {
  std::vector<std::uint8_t> count_bytes;
  std::vector<PlayerFileRecord> players;
  std::vector<TeamFileRecord> teams = std::vector<TeamFileRecord>(kTeamFileRecordCount);
  OtherPlayersFile other{};
  // The largest size_t means no override, which leaves 0 free for a test that wants an empty
  // player file. A length beyond the vector's storage would make Write read past its end.
  std::size_t players_size_override = static_cast<std::size_t>(-1);
  std::size_t teams_size = kTeamFileBytes;
  std::size_t other_size = sizeof(OtherPlayersFile);
  bool write_count = true, write_players = true, write_teams = true, write_other = true;

  // A small sound database: `n` players, every team with a squad of the
  // first three players.
  explicit DatabaseFiles(std::uint32_t n = 3) {
    SetCount(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      PlayerFileRecord p{};
      std::snprintf(p.name, sizeof p.name, "Player %u", i);
      std::snprintf(p.display_name, sizeof p.display_name, "P%u", i);
      p.position = static_cast<std::uint8_t>(i % 13);
      for (int k = 0; k < 6; ++k) p.skills[k] = static_cast<std::uint8_t>(100 + k);
      p.height = 180;
      p.build = 75;
      players.push_back(p);
    }
    for (TeamFileRecord& t : teams) {
      t.formation = 1;
      // A squad names only players that exist: with n = 2 it holds players 0 and 1, with n = 0 it
      // is empty.
      t.squad_count = static_cast<std::uint8_t>(n < 3 ? n : 3);
      for (int s = 0; s < t.squad_count; ++s) t.squad[s] = EncodeReference(static_cast<std::uint32_t>(s));
    }
  }
  // Changes the count bytes alone and leaves players as it was, so a test can make the stored
  // count disagree with the records.
  void SetCount(std::uint32_t n) {
    count_bytes.resize(4);
    std::memcpy(count_bytes.data(), &n, 4);
  }

  static void Write(const std::string& path, const void* data, std::size_t size) {
    // The explicit length keeps zero bytes inside the records; a string built from the pointer
    // alone would stop at the first one.
    testkit::WriteFile(path, std::string(static_cast<const char*>(data), size));
  }
  void WriteTo(const std::string& root) const {
    testkit::MakeFolders(root + "/DATABASE");
    const std::string base = root + "/DATABASE/";
    if (write_count) Write(base + "PCNumP.bin", count_bytes.data(), count_bytes.size());
    if (write_players) {
      const std::size_t size = players_size_override != static_cast<std::size_t>(-1)
                                   ? players_size_override
                                   : players.size() * sizeof(PlayerFileRecord);
      Write(base + "PCPlays.bin", players.data(), size);
    }
    if (write_teams) Write(base + "PCTeams.bin", teams.data(), teams_size);
    if (write_other) Write(base + "PCOther.bin", &other, other_size);
  }
};

// Writes a CLASH.BIN of the given records (the rest plain white) below root.
inline void WriteClashFile(const std::string& root, const std::vector<KitColours>& records) {
  std::vector<KitColours> all(kKitColourRecords, KitColours{0, 0, 245, 255, 0, 0, 0, 0});
  // Records past the end of the table are ignored, so the file keeps its full length whatever is
  // passed in.
  for (std::size_t i = 0; i < records.size() && i < all.size(); ++i) all[i] = records[i];
  testkit::MakeFolders(root + "/GAMEDATA/TEAMS");
  DatabaseFiles::Write(root + "/GAMEDATA/TEAMS/CLASH.BIN", all.data(), all.size() * sizeof(KitColours));
}

}  // namespace database_test
