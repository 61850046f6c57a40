/*
 * Moves saved games between the running game, the image in SavedGames.SaveData and the file on
 * disk. Loading fills the image, runs the slot check over it and empties what fails; saving copies
 * the live season, group, cup and squad state into one slot of the image and then writes the image
 * whole. SaveDataDamaged links the two: loading sets it, and the next write first puts the damaged
 * bytes aside and then clears it. Loading therefore has to come before the first write, or the old
 * file would be replaced by an image that never held it.
 */
#include "frontend/saved_games_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "database/saved_squads.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_state.h"
#include "frontend/knockout_cup.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/load_save_screen.h"
#include "frontend/screen_ids.h"
#include "host/crt/crt.h"
#include "host/win32/win32.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/team_ids.h"

namespace {

// The blocks a slot keeps whole, byte for byte as they lie in memory.
template <typename Block, std::size_t N>
void CopyOut(std::uint8_t (&to)[N], const Block& from) {
  static_assert(sizeof(Block) == N, "a slot keeps the block as it lies in memory");
  std::memcpy(to, &from, N);
}

// A custom season plays each team up to eight times in a league of 24.
constexpr std::int32_t kLongestCustomSeasonWeeks = 8 * 23;
constexpr std::int32_t kFewestCustomSeasonTeams = 4;
// Compared as a wide integer, so a 32-bit team word of 65535 means no team while -1 is refused.
constexpr std::uint32_t kNoTeamWord = 0xFFFF;
constexpr std::uint16_t kNotPicked = 255;  // a cup entry the pick lists left out

// Finds the flag bank by its member pointer, so the flag limit follows the sprite table. A table
// without that bank gives 0, which stops the build at the assertion below.
constexpr std::int32_t FlagSpriteCount() {
  for (const SpriteBankEntry& bank : kSpriteBanks)
    if (bank.bank == &FrontEndGraphicsBlock::CFlagSprites) return bank.count;
  return 0;
}
constexpr std::int32_t kTeamFlags = FlagSpriteCount();
static_assert(kTeamFlags > 0);

bool IsSeasonType(std::int32_t type) {
  return type == GAME_LEAGUE_SEASON || type == GAME_CUSTOM_SEASON;
}

bool IsTeam(std::int64_t team) { return (team >= 0 && team < kTeamIdCount) || team == kNoTeamWord; }
bool IsControl(std::int64_t control) { return control == 0 || control == 1; }
bool IsFlag(std::int64_t flag) { return flag >= 0 && flag < kTeamFlags; }

// The slot holds its rows as plain bytes, so each is copied into a real row before its fields are
// read.
template <std::size_t N>
bool RowsSound(const std::uint8_t (&bytes)[N]) {
  static_assert(N % sizeof(LeagueTableRow) == 0);
  for (std::size_t at = 0; at < N; at += sizeof(LeagueTableRow)) {
    LeagueTableRow row;
    std::memcpy(&row, bytes + at, sizeof row);
    // A stored 0xFFFF reads back as -1 in the row and is turned into 65535, which IsTeam takes as
    // no team. Any other negative id, such as -2, is still refused.
    const std::int64_t team = row.Team == -1 ? kNoTeamWord : row.Team;
    if (!IsTeam(team) || !IsControl(row.Control) || !IsFlag(row.Flag)) return false;
  }
  return true;
}

bool CupEntriesSound(const SaveSlot& slot) {
  CupEntry entries[kCupEntryCount];
  static_assert(sizeof entries == sizeof slot.CupEntries);
  std::memcpy(entries, slot.CupEntries, sizeof entries);
  for (const CupEntry& e : entries)
    if (!IsTeam(e.Team) || !(IsControl(e.Control) || e.Control == kNotPicked) || !IsFlag(e.Flag))
      return false;
  return true;
}

// Home and Away are row numbers within a group, not team ids. Each fixture place is checked
// whatever the game type or number of groups, so unused places must hold rows in range too; zeros
// pass.
bool GroupFixturesSound(const SaveSlot& slot) {
  GroupFixture fixtures[kGroupCountLimit * kGroupFixtureSlots];
  static_assert(sizeof fixtures == sizeof slot.GroupFixtures);
  std::memcpy(fixtures, slot.GroupFixtures, sizeof fixtures);
  for (const GroupFixture& f : fixtures)
    if (f.Home < 0 || f.Home >= kGroupRows || f.Away < 0 || f.Away >= kGroupRows) return false;
  return true;
}

// The week may equal the season's length, which is a season at its end: week 38 of 38 passes, 39
// does not. A negative length fails as well, since no week from 0 up fits under it. Cups are held
// to the custom season's limit of 184.
bool WeeksSound(const SaveSlot& slot) {
  const std::int32_t longest =
      slot.GameType == GAME_LEAGUE_SEASON ? kLongestSeasonWeeks : kLongestCustomSeasonWeeks;
  return slot.SeasonWeek >= 0 && slot.SeasonWeek <= slot.SeasonWeeks &&
         slot.SeasonWeeks <= longest;
}

bool UserFixtureSound(const SaveSlot& slot) {
  // A season's fixture is one of a league's week; a cup's the tie it is at.
  const std::int32_t fixtures = IsSeasonType(slot.GameType) ? kLeagueFixtureSlots : kCupEntryCount;
  return slot.UserFixtureLeague >= 0 && slot.UserFixtureLeague < kTableLeagues &&
         slot.UserFixtureIndex >= 0 && slot.UserFixtureIndex < fixtures;
}

// The search stops at the field's end, so 31 letters and a zero pass and 32 letters fail. Without
// a zero, reading the name as a string would run on into the next field.
bool NameTerminated(const SaveSlot& slot) {
  return std::memchr(slot.Name, 0, sizeof slot.Name) != nullptr;
}

// Says which slot of the file as read was left out, and why.
void ReportEmptiedSlot(int slot, const char* why) {
  std::fprintf(stderr, "%s: saved game %d %s; it reads as empty\n", kSaveDataFileName, slot + 1,
               why);
  std::fflush(stderr);
}

void ShowUnsavedBox() { ExMessageBox("", "UNABLE TO SAVE GAMES"); }

// The bytes of the file, at most the image's; `longer` when more follow.
// False when there is no file to read.
bool ReadSaveFile(std::uint8_t* image, std::size_t& length, bool& longer) {
  std::FILE* file = crt::fopen(kSaveDataFileName, "rb");
  if (!file) return false;
  length = std::fread(image, 1, kSaveDataFileBytes, file);
  // One more byte is tried for only when the image is full, so a file of exactly the right size is
  // not called longer.
  longer = length == kSaveDataFileBytes && std::fgetc(file) != EOF;
  std::fclose(file);
  return true;
}

void MakeEmptyFile() {
  for (SaveSlot& slot : SavedGames.SaveData.slots) ClearSaveSlot(slot);
  // A file that cannot be made is said on the error stream; the image
  // keeps its empty slots.
  WriteWholeFileKeepingOld(&SavedGames.SaveData, kSaveDataFileBytes, kSaveDataFileName);
}

// A damaged file's own bytes go to data\savedata.bad before it is first
// rewritten; false when they could not be kept.
bool KeepDamagedFile() {
  // Read again from disk, because the image has already lost the emptied slots and anything past
  // its own size.
  std::uint32_t size = 0;
  void* bytes = ReadFileToBuffer(kSaveDataFileName, nullptr, &size, 0);
  if (!bytes) return true;  // gone since: nothing is left to keep
  const bool kept = WriteWholeFileKeepingOld(bytes, size, kDamagedSaveDataFileName);
  std::free(bytes);
  return kept;
}

// The 29 leagues of 12 fixtures give 348 states, two more than the main array holds. League 28's
// fixture 9 is number 28 * 12 + 9 = 345, the last in place; fixtures 10 and 11 go to
// LastFixtureStates[0] and [1]. RestoreFixtureStates splits them the same way, so the two must
// change together.
void StoreFixtureStates(SaveSlot& slot) {
  for (int league = 0; league < kTableLeagues; ++league)
    for (int i = 0; i < kLeagueFixtureSlots; ++i) {
      const int n = league * kLeagueFixtureSlots + i;
      const std::int32_t state = Fixtures.LeagueFixtures[league][i].State;
      if (n < kSlotFixtureStatesInPlace)
        slot.FixtureStates[n] = state;
      else
        slot.LastFixtureStates[n - kSlotFixtureStatesInPlace] = state;
    }
}

void StoreWords(SaveSlot& slot) {
  const std::int32_t type = FrontEndState.CurrentGameType;
  // Derived from the type, so that the two agree when SaveSlotFault compares them.
  slot.SeasonFlag = IsSeasonType(type) ? 1 : 0;
  slot.PointsForWin = LeagueSeason.PointsForWin;
  slot.PointsForLoss = LeagueSeason.PointsForLoss;
  slot.PointsForDraw = LeagueSeason.PointsForDraw;
  slot.UserFixtureLeague = Fixtures.UserFixtureLeague;
  slot.UserFixtureIndex = Fixtures.UserFixtureIndex;
  // RestoreSavedGame makes this the current screen; the load/save screen itself would fail the
  // slot check.
  slot.ReturnScreen = FrontEndState.ReturnScreen;
  slot.SeasonWeeks = LeagueSeason.SeasonWeeks;
  slot.CustomSeasonTeamCount = Leagues.LeagueTeamCounts[kCustomSeasonLeague];
  slot.GameType = type;
  slot.SeasonWeek = LeagueSeason.SeasonWeek;
  slot.HomeTeam = FrontEndTeams.HomeTeam;
  slot.AwayTeam = FrontEndTeams.AwayTeam;
  slot.HomeControl = FrontEndTeams.HomeControl;
  slot.AwayControl = FrontEndTeams.AwayControl;
}

// The competition words there are today; those of the cups' and custom
// competitions' own screens keep what the slot held.
void StoreCompetitionWords(SaveSlot& slot) {
  slot.GroupSize = Groups.GroupSize;
  slot.GroupCount = Groups.GroupCount;
  slot.GroupPointsForWin = Groups.GroupPointsForWin;
  slot.GroupPointsForDraw = Groups.GroupPointsForDraw;
  slot.GroupPointsForLoss = Groups.GroupPointsForLoss;
  slot.TeamsRemaining = KnockoutCup.TeamsRemaining;
  slot.KnockoutMatchesPlayed = KnockoutCup.KnockoutMatchesPlayed;
  slot.WeekFixturesReady = Leagues.WeekFixturesReady;
  slot.WeekResolved = Leagues.WeekResolved;
  slot.CompetitionUnderway = FrontEndState.CompetitionUnderway;
  slot.SeasonYear = LeagueSeason.SeasonYear;
}

}  // namespace

void ClearSaveSlot(SaveSlot& slot) {
  // The state is set after the wipe because 0 is not a valid state: a slot of zeros alone would be
  // refused.
  std::memset(&slot, 0, sizeof slot);
  slot.State = kSaveSlotEmpty;
}

// Returns the first fault found, as a fixed phrase worded to follow "saved game N" in a message;
// the caller does not free it. The state comes first so that an empty slot passes whatever old
// bytes it holds, and the game type comes before the checks that choose their limits by it.
const char* SaveSlotFault(const SaveSlot& slot, std::int32_t player_count) {
  if (slot.State == kSaveSlotEmpty) return nullptr;
  if (slot.State != kSaveSlotUsed) return "has an unknown state";
  if (!NameTerminated(slot)) return "has a name without an end";
  if (slot.GameType < GAME_NONE || slot.GameType > GAME_CUSTOM_LEAGUE_STAGE)
    return "has an unknown game type";
  if (slot.SeasonFlag != (IsSeasonType(slot.GameType) ? 1 : 0))
    return "has a season flag that its game type does not have";
  if (!SaveAllowedFrom(slot.ReturnScreen)) return "was saved on a screen that saves nothing";
  if (!WeeksSound(slot)) return "has weeks outside its season";
  // Checked for each game type, not just custom seasons, since a save always stores this count.
  const std::int32_t custom = slot.CustomSeasonTeamCount;
  if (custom < kFewestCustomSeasonTeams || custom > kLeagueRows || custom % 2 != 0)
    return "has a custom season of a size there is none of";
  if (!GroupFixturesSound(slot)) return "has group fixtures outside their groups";
  if (!RowsSound(slot.LeagueTables) || !RowsSound(slot.MiniLeagueTables) ||
      !CupEntriesSound(slot) || !IsTeam(slot.HomeTeam) || !IsTeam(slot.AwayTeam) ||
      !IsControl(slot.HomeControl) || !IsControl(slot.AwayControl))
    return "has a team, control or flag there is none of";
  if (!UserFixtureSound(slot)) return "has its next match outside the fixtures";
  if (!SlotSquadsAreSound(slot, player_count)) return "has squads that do not fit the database";
  return nullptr;
}

void LoadSaveData() {
  SavedGamesBlock& saved = SavedGames;
  saved.SaveDataDamaged = 0;
  std::size_t length = 0;
  bool longer = false;
  // An empty file counts as missing, not damaged, so the next save keeps no copy of it.
  if (!ReadSaveFile(reinterpret_cast<std::uint8_t*>(&saved.SaveData), length, longer) ||
      length == 0) {
    MakeEmptyFile();
    return;
  }
  // A read-only copy (one from the CD) can be written later.
  win32::SetFileAttributesA(kSaveDataFileName, win32::FILE_ATTRIBUTE_NORMAL);
  // A wrong length alone marks the file damaged, even if all its slots pass: a file of 3,000,000
  // bytes loads whole, and its surplus is kept at the next write.
  if (length != kSaveDataFileBytes || longer) {
    std::fprintf(stderr, "%s: not the %zu bytes of thirteen saved games\n", kSaveDataFileName,
                 kSaveDataFileBytes);
    saved.SaveDataDamaged = 1;
  }
  // The player count is not known yet: any id the database could have.
  for (int k = 0; k < kSaveSlotCount; ++k) {
    SaveSlot& slot = saved.SaveData.slots[k];
    // A slot counts as read when its end lies within the file. With a file cut halfway through
    // slot 5, slots 0 to 4 are checked, slot 5 is reported as cut short, and the later ones are
    // emptied without a message.
    const bool whole = (static_cast<std::size_t>(k) + 1) * kSaveSlotBytes <= length;
    const char* fault = whole ? SaveSlotFault(slot, kDatabasePlayerLimit) : "is cut short";
    if (!fault) continue;
    // A cut slot's bytes past the file's end are whatever the image held.
    if (whole || k * kSaveSlotBytes < length) ReportEmptiedSlot(k, fault);
    ClearSaveSlot(slot);
    saved.SaveDataDamaged = 1;
  }
}

bool WriteSaveData() {
  SavedGamesBlock& saved = SavedGames;
  if (saved.SaveDataDamaged) {
    // If the copy cannot be made, nothing is written and the flag stays set, so the next save
    // tries again.
    if (!KeepDamagedFile()) {
      ShowUnsavedBox();
      return false;
    }
    // Cleared before the main write: the copy is already made, and a later save would otherwise
    // put the new file over it.
    saved.SaveDataDamaged = 0;
  }
  if (WriteWholeFileKeepingOld(&saved.SaveData, kSaveDataFileBytes, kSaveDataFileName))
    return true;
  ShowUnsavedBox();
  return false;
}

// An index outside the slots returns false without a box. The slot is not wiped first, so places
// no step here writes keep their old bytes.
bool SaveGameToSlot() {
  const std::int32_t index = SavedGames.SaveSlotIndex;
  if (index < 0 || index >= kSaveSlotCount) return false;
  SaveSlot& slot = SavedGames.SaveData.slots[index];
  // The image is changed before anything reaches the disk, so after a failed write it already
  // holds the new game.
  StoreWords(slot);
  CopyOut(slot.SeasonResults, Fixtures.SeasonResults);
  CopyOut(slot.LeagueTables, Leagues.LeagueTables);
  StoreFixtureStates(slot);
  CopyOut(slot.MiniLeagueTables, Groups.MiniLeagueTables);
  CopyOut(slot.GroupFixtures, Groups.GroupFixtures);
  CopyOut(slot.CupEntries, Leagues.CupEntries);
  StoreCompetitionWords(slot);
  SaveSquadsToSlot();
  return WriteSaveData();
}
