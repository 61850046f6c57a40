// Loading the team and player database.
#include "database/database.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/crt/crt.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/season_players.h"

namespace {

// Releases the loader's buffers with std::free, since unique_ptr's default deleter would call
// delete on them.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using FileBuffer = std::unique_ptr<std::uint8_t, FreeDeleter>;

// Owns one file's bytes. The record pointers in LoadDatabase point into this buffer, so it has to
// outlive the copy into the tables.
struct LoadedFile {
  FileBuffer bytes;
  std::uint32_t size = 0;
};

// Reads one database file whole. The file's absence is reported with the
// database's own message before the whole-file loader is asked for it, so
// that the loader's generic report never stands for a missing database.
LoadedFile ReadDatabaseFile(const char* file, const char* missing_text) {
  char path[256];
  DatabaseFilePath(file, path, sizeof path);
  // The probe only answers whether the file exists. ExFatalError does not return, so fclose below
  // never gets a null stream.
  std::FILE* probe = crt::fopen(path, "rb");
  if (!probe) ExFatalError("Error", missing_text);
  std::fclose(probe);
  char relative[64];
  // The loader gets the path without DataPath, unlike the probe above, and picks the place itself
  // from DISK_UNLESS_COMPACT.
  std::snprintf(relative, sizeof relative, "%s\\%s", kDatabaseFolder, file);
  LoadedFile loaded;
  loaded.bytes.reset(static_cast<std::uint8_t*>(LoadWholeFile(relative, DISK_UNLESS_COMPACT)));
  // The length comes back through a shared field, so it is taken at once, before the next load can
  // replace it.
  loaded.size = ExDataFiles.LoadedFileSize;
  return loaded;
}

// Being noreturn, it lets LoadDatabase carry on after each check as if the bytes had passed, with
// no else branch.
[[noreturn]] void BadFile(const char* text) { ExFatalError("Damaged database file", text); }

constexpr const char* kOtherCountBad = "DATABASE\\PCOther.bin: a list's count is out of range";
constexpr const char* kOtherPlayerBad =
    "DATABASE\\PCOther.bin: a list names a player past those of DATABASE\\PCPlays.bin";

// Ids count from 0: with 4 players, 0..3 are valid and 4 is refused. With no players, no id is
// valid.
bool PlayerReferenceValid(std::uint32_t id, std::uint32_t count) { return id < count; }

}  // namespace

void InitialiseDatabase() {}

// Outside a Compact installation the path is relative, so the file found depends on the current
// directory.
void DatabaseFilePath(const char* file, char* out, std::size_t capacity) {
  if (ExDataFiles.InstallKind == INSTALL_COMPACT)
    std::snprintf(out, capacity, "%s\\%s\\%s", ExDataFiles.DataPath, kDatabaseFolder, file);
  else
    std::snprintf(out, capacity, "%s\\%s", kDatabaseFolder, file);
}

// Sets *count only on success; after a refusal the caller's value is unchanged. The size is tested
// first, so the copy below never reads past a short file.
const char* CheckPlayerCountFile(const std::uint8_t* bytes, std::uint32_t size,
                                 std::uint32_t* count) {
  if (size != sizeof(PlayerCountFile)) return "DATABASE\\PCNumP.bin: not the 4 bytes of a player count";
  PlayerCountFile header;
  // Copied rather than read through a cast, so the bytes need no particular alignment.
  std::memcpy(&header, bytes, sizeof header);
  if (header.count > static_cast<std::uint32_t>(kDatabasePlayerLimit))
    return "DATABASE\\PCNumP.bin: more players than the 11,150 the table holds";
  *count = header.count;
  return nullptr;
}

const char* CheckPlayerFile(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t count) {
  // The remainder is tested first so that the division below is exact: 155 bytes leave 51 over and
  // are refused here. An empty file passes when the count is 0.
  if (size % sizeof(PlayerFileRecord) != 0)
    return "DATABASE\\PCPlays.bin: not whole 52-byte player records";
  // The count and the records are two files: each names the other.
  if (size / sizeof(PlayerFileRecord) != count)
    return "DATABASE\\PCNumP.bin: its player count is not the number of records in "
           "DATABASE\\PCPlays.bin";
  // The record is packed, so its alignment is 1 and it can be read in place at any address.
  const auto* player_records = reinterpret_cast<const PlayerFileRecord*>(bytes);
  for (std::uint32_t n = 0; n < count; ++n) {
    const PlayerFileRecord& record = player_records[n];
    // The two limits differ on purpose: position codes run from 0 to one below their count, while
    // nationality 0 means none, so its count is itself a valid value. Other fields of the record
    // are not checked.
    if (record.position >= kPositionCodeCount || record.nationality > kNationalTeamCount)
      return "DATABASE\\PCPlays.bin: a player's position or nationality is out of range";
  }
  return nullptr;
}

const char* CheckTeamFile(const std::uint8_t* bytes, std::uint32_t size, std::uint32_t count) {
  if (size != kTeamFileBytes) return "DATABASE\\PCTeams.bin: not the 37,204 bytes of 524 teams";
  const auto* team_records = reinterpret_cast<const TeamFileRecord*>(bytes);
  for (int r = 0; r < kTeamFileRecordCount; ++r) {
    const TeamFileRecord& record = team_records[r];
    // The squad count must pass here before the loop below uses it as a bound, or the loop could
    // run past the 30 entries of squad.
    if (record.formation >= kFormationCount || record.tactic_choice >= kTacticChoiceCount ||
        record.squad_count > kTeamSquadSize)
      return "DATABASE\\PCTeams.bin: a team's formation, tactic choice or squad count is out of "
             "range";
    // Only the occupied entries are checked. LoadDatabase copies all 30, so code reading a squad
    // must stop at squad_count.
    for (int s = 0; s < record.squad_count; ++s)
      if (!PlayerReferenceValid(DecodeReference(record.squad[s]), count))
        return "DATABASE\\PCTeams.bin: a squad names a player past those of DATABASE\\PCPlays.bin";
  }
  return nullptr;
}

const char* CheckOtherPlayersFile(const std::uint8_t* bytes, std::uint32_t size,
                                  std::uint32_t count) {
  if (size != sizeof(OtherPlayersFile))
    return "DATABASE\\PCOther.bin: not the 9,938 bytes of its two lists";
  const auto* refs = reinterpret_cast<const OtherPlayersFile*>(bytes);
  // Entry 0 is the list's length, stored as hi x 100 + lo like an id: {3, 61} gives 361, one too
  // many. Testing it first keeps i within the array.
  const std::uint32_t pool_count = DecodeReference(refs->free_pool[0]);
  if (pool_count > static_cast<std::uint32_t>(kFreePlayerPoolCapacity)) return kOtherCountBad;
  for (std::uint32_t i = 1; i <= pool_count; ++i)
    if (!PlayerReferenceValid(DecodeReference(refs->free_pool[i]), count))
      return kOtherPlayerBad;
  for (int row = 0; row < kNationalTeamRows; ++row) {
    // A row skipped here is still copied by LoadDatabase, so nothing vouches for the counts or ids
    // in it.
    if (!IsNationalTeamRow(row)) continue;
    const std::uint32_t row_count = DecodeReference(refs->national[row][0]);
    if (row_count > static_cast<std::uint32_t>(kNationalSquadCapacity)) return kOtherCountBad;
    for (std::uint32_t i = 1; i <= row_count; ++i)
      if (!PlayerReferenceValid(DecodeReference(refs->national[row][i]), count))
        return kOtherPlayerBad;
  }
  return nullptr;
}

void LoadDatabase() {
  // Stays 0 while the files are read; the real count is stored only once all four have passed.
  SeasonPlayers.SeasonPlayerCount = 0;

  // Every file is read and checked before any table changes, so a bad file
  // never leaves the tables half replaced.
  std::uint32_t count = 0;
  // This file must come first: its count is what the other three checks measure their records and
  // ids against.
  LoadedFile count_file = ReadDatabaseFile(kPlayerCountFileName, "NO PCNUMP.BIN in database");
  if (const char* bad = CheckPlayerCountFile(count_file.bytes.get(), count_file.size, &count))
    BadFile(bad);

  LoadedFile players = ReadDatabaseFile(kPlayerFileName, "No PCPlays.bin in Database");
  if (const char* bad = CheckPlayerFile(players.bytes.get(), players.size, count)) BadFile(bad);
  const auto* player_records = reinterpret_cast<const PlayerFileRecord*>(players.bytes.get());

  LoadedFile teams = ReadDatabaseFile(kTeamFileName, "No PCTeams.bin in Database");
  if (const char* bad = CheckTeamFile(teams.bytes.get(), teams.size, count)) BadFile(bad);
  const auto* team_records = reinterpret_cast<const TeamFileRecord*>(teams.bytes.get());

  LoadedFile other = ReadDatabaseFile(kOtherPlayersFileName, "No PCOther.bin in Database");
  if (const char* bad = CheckOtherPlayersFile(other.bytes.get(), other.size, count)) BadFile(bad);
  const auto* refs = reinterpret_cast<const OtherPlayersFile*>(other.bytes.get());

  Database.DatabasePlayerCount = static_cast<std::int32_t>(count);
  SeasonPlayers.SeasonPlayerCount = static_cast<std::int32_t>(count);

  // Entries from count upwards are not written, which is what keeps the custom teams' players
  // across a reload.
  for (std::uint32_t n = 0; n < count; ++n) {
    const PlayerFileRecord& record = player_records[n];
    DatabasePlayer& player = Database.DatabasePlayers[n];
    // One byte short of the field, here and for display_name below: a name that fills the file's
    // 20 bytes arrives as 19 characters, and the table's last byte keeps its zero terminator.
    std::memcpy(player.name, record.name, 19);
    std::memcpy(player.display_name, record.display_name, 16);
    player.position = record.position;
    player.nationality = record.nationality;
    std::memcpy(player.skills, record.skills, sizeof player.skills);
    player.height = record.height;
    player.build = record.build;
    player.traits = record.traits;
    player.head = record.head;
    player.extra = record.extra;
    player.speech = DecodeReference(record.speech);
  }

  // Walks team ids, not file records. TeamSlotMap gives the record for an id, and several ids may
  // share one: ids 20 to 23 read record 0, while id 24 reads record 20. Ids from kDatabaseTeamIds
  // upwards are left alone, and so is each team's rating.
  for (int t = 0; t < kDatabaseTeamIds; ++t) {
    const TeamFileRecord& record = team_records[TeamSlotMap[static_cast<std::size_t>(t)]];
    DatabaseTeam& team = Database.DatabaseTeams[t];
    team.stadium = record.stadium;
    team.formation = record.formation;
    team.tactic_switch = record.tactic_switch;
    team.marking = record.marking;
    team.tactic_choice = record.tactic_choice;
    team.flag = record.flag;
    team.home_kit_style = record.home_kit_style;
    team.away_kit_style = record.away_kit_style;
    // The two bytes are joined and scaled by 1.5: high 10 and low 0 make 1000, stored as 1500.
    team.budget = DecodeBudget(record.budget_high, record.budget_low);
    team.squad_count = record.squad_count;
    // Unused entries are decoded too. The largest value two bytes can give, 255 x 100 + 255 =
    // 25,755, still fits 16 bits.
    for (int s = 0; s < kTeamSquadSize; ++s)
      team.squad[s] = static_cast<std::uint16_t>(DecodeReference(record.squad[s]));
  }

  // Entry 0, the count, goes through the same decoding as the ids, so the table keeps the file's
  // layout.
  for (int i = 0; i < kFreePlayerPoolEntries; ++i)
    Database.OtherPlayers.FreePlayerPool[i] =
        static_cast<std::uint16_t>(DecodeReference(refs->free_pool[i]));
  for (int row = 0; row < kNationalTeamRows; ++row)
    for (int i = 0; i < kNationalSquadEntries; ++i)
      Database.OtherPlayers.NationalSquads[row][i] =
          static_cast<std::uint16_t>(DecodeReference(refs->national[row][i]));
}
