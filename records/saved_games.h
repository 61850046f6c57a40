// The memory image of the saved-games file: 13 slots of 209,896 bytes, each
// the whole state of one game in progress, little-endian, no header. One
// layout serves the file's reader and writer, the load/save screen and the
// squad block of the database; the blocks a slot copies whole are kept as
// bytes here and checked against their owners' sizes where they are copied.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "the saved games are read in place on a little-endian machine");

inline constexpr int kSaveSlotCount = 13;
// The load/save screen lists the first twelve; the last is never offered.
inline constexpr int kListedSaveSlots = 12;
inline constexpr std::size_t kSaveSlotBytes = 209896;
inline constexpr std::int32_t kSaveSlotEmpty = 0xFFFF;
inline constexpr std::int32_t kSaveSlotUsed = 1;
inline constexpr std::int32_t kNoSaveSlot = 0xFFFF;
inline constexpr int kSaveNameBytes = 32;
inline constexpr int kSaveNameLength = 19;  // characters a player can type

// The fixture states a slot keeps: 12 week fixtures for each of the 29
// leagues. The first 346 have their own place; the last two (league 28's
// fixtures 10 and 11) ride in the eight spare bytes before it.
inline constexpr int kSlotFixtureLeagues = 29;
inline constexpr int kSlotFixturesPerLeague = 12;
inline constexpr int kSlotFixtureStates = kSlotFixtureLeagues * kSlotFixturesPerLeague;
inline constexpr int kSlotFixtureStatesInPlace = 346;

inline constexpr int kSlotStageTypes = 8;

// Every field is at the offset the file has it; the asserts below prove
// there is no padding anywhere.
struct SaveSlot {
  std::int32_t PointsForWin;
  std::int32_t PointsForLoss;
  std::int32_t PointsForDraw;
  std::int32_t UserFixtureLeague;
  std::int32_t UserFixtureIndex;
  std::int32_t ReturnScreen;  // the screen the game continues on
  std::int32_t SeasonWeeks;
  std::int32_t CustomSeasonTeamCount;  // league 28's team count
  char Name[kSaveNameBytes];           // zero-terminated; "DEFAULT" when none was typed
  std::int32_t State;                  // kSaveSlotEmpty, or kSaveSlotUsed
  std::int32_t SeasonFlag;             // 1 for a league or custom season
  std::int32_t GameType;
  std::int32_t Unused4C;
  std::int32_t SeasonWeek;
  std::int32_t HomeTeam;
  std::int32_t AwayTeam;
  std::int32_t HomeControl;
  std::int32_t AwayControl;
  std::uint8_t SeasonResults[11136];  // 29 x 24 results of 16 bytes
  std::uint8_t Unused2BE4[384];
  std::uint8_t LeagueTables[18096];  // 29 leagues x 24 rows of 26 bytes
  std::int32_t LastFixtureStates[2];
  std::int32_t FixtureStates[kSlotFixtureStatesInPlace];
  std::uint8_t MiniLeagueTables[1664];  // 8 groups x 8 rows of 26 bytes
  std::uint8_t GroupFixtures[512];      // 8 groups x 4 fixtures of 16 bytes
  std::uint8_t CupEntries[384];         // 64 entries of 6 bytes
  std::uint8_t KnockoutTies[640];       // 64 ties of 10 bytes
  std::uint8_t CustomStages[5632];      // 8 stages of 704 bytes
  std::uint8_t TieScores[1536];
  // The database's part (database/database_records.h: SlotSquadBlock):
  // squads, the players' season states, the free players, the national
  // squads, the transfer news and the top scorers.
  std::uint8_t Squads[168278];
  std::uint8_t Unused3335A[2];
  std::int32_t StageTypes[kSlotStageTypes];
  // The 27 competition words, in the file's order.
  std::int32_t GroupSize;
  std::int32_t GroupCount;
  std::int32_t PlayEachOther;
  std::int32_t GroupPointsForWin;
  std::int32_t GroupPointsForDraw;
  std::int32_t GroupPointsForLoss;
  std::int32_t QualifiersPerGroup;
  std::int32_t TotalQualifiers;
  std::int32_t MiniLeagueSetUpWord;
  std::int32_t KnockoutLegs;
  std::int32_t KnockoutAwayGoals;
  std::int32_t KnockoutExtraTime;
  std::int32_t CupSelectWord;
  std::int32_t KnockoutLastRound;
  std::int32_t StageEndTeams;
  std::int32_t CurrentLeg;
  std::int32_t TeamsRemaining;
  std::int32_t MiniLeagueMode;
  std::int32_t GroupRound;
  std::int32_t WeekFixturesReady;
  std::int32_t WeekResolved;
  std::int32_t CurrentTieIndex;
  std::int32_t KnockoutMatchesPlayed;
  std::int32_t CompetitionUnderway;
  std::int32_t GroupPickReturnScreen;
  std::int32_t PickReturnScreen;
  std::int32_t SeasonYear;
};
static_assert(sizeof(SaveSlot) == kSaveSlotBytes);
static_assert(offsetof(SaveSlot, PointsForWin) == 0x0000);
static_assert(offsetof(SaveSlot, PointsForLoss) == 0x0004);
static_assert(offsetof(SaveSlot, PointsForDraw) == 0x0008);
static_assert(offsetof(SaveSlot, UserFixtureLeague) == 0x000C);
static_assert(offsetof(SaveSlot, UserFixtureIndex) == 0x0010);
static_assert(offsetof(SaveSlot, ReturnScreen) == 0x0014);
static_assert(offsetof(SaveSlot, SeasonWeeks) == 0x0018);
static_assert(offsetof(SaveSlot, CustomSeasonTeamCount) == 0x001C);
static_assert(offsetof(SaveSlot, Name) == 0x0020);
static_assert(offsetof(SaveSlot, State) == 0x0040);
static_assert(offsetof(SaveSlot, SeasonFlag) == 0x0044);
static_assert(offsetof(SaveSlot, GameType) == 0x0048);
static_assert(offsetof(SaveSlot, Unused4C) == 0x004C);
static_assert(offsetof(SaveSlot, SeasonWeek) == 0x0050);
static_assert(offsetof(SaveSlot, HomeTeam) == 0x0054);
static_assert(offsetof(SaveSlot, AwayTeam) == 0x0058);
static_assert(offsetof(SaveSlot, HomeControl) == 0x005C);
static_assert(offsetof(SaveSlot, AwayControl) == 0x0060);
static_assert(offsetof(SaveSlot, SeasonResults) == 0x0064);
static_assert(offsetof(SaveSlot, Unused2BE4) == 0x2BE4);
static_assert(offsetof(SaveSlot, LeagueTables) == 0x2D64);
static_assert(offsetof(SaveSlot, LastFixtureStates) == 0x7414);
static_assert(offsetof(SaveSlot, FixtureStates) == 0x741C);
static_assert(offsetof(SaveSlot, MiniLeagueTables) == 0x7984);
static_assert(offsetof(SaveSlot, GroupFixtures) == 0x8004);
static_assert(offsetof(SaveSlot, CupEntries) == 0x8204);
static_assert(offsetof(SaveSlot, KnockoutTies) == 0x8384);
static_assert(offsetof(SaveSlot, CustomStages) == 0x8604);
static_assert(offsetof(SaveSlot, TieScores) == 0x9C04);
static_assert(offsetof(SaveSlot, Squads) == 0xA204);
static_assert(offsetof(SaveSlot, Unused3335A) == 0x3335A);
static_assert(offsetof(SaveSlot, StageTypes) == 0x3335C);
static_assert(offsetof(SaveSlot, GroupSize) == 0x3337C);
static_assert(offsetof(SaveSlot, MiniLeagueSetUpWord) == 0x3337C + 4 * 8);
static_assert(offsetof(SaveSlot, CupSelectWord) == 0x3337C + 4 * 12);
static_assert(offsetof(SaveSlot, WeekFixturesReady) == 0x3337C + 4 * 19);
static_assert(offsetof(SaveSlot, CompetitionUnderway) == 0x3337C + 4 * 23);
static_assert(offsetof(SaveSlot, SeasonYear) == 0x3337C + 4 * 26);
static_assert(offsetof(SaveSlot, SeasonYear) + 4 == kSaveSlotBytes);
// Nothing of the fixture states goes past the mini-league tables' start.
static_assert(offsetof(SaveSlot, FixtureStates) + 4 * kSlotFixtureStatesInPlace ==
              offsetof(SaveSlot, MiniLeagueTables));

struct SaveDataFile {
  SaveSlot slots[kSaveSlotCount];
};
inline constexpr std::size_t kSaveDataFileBytes = kSaveSlotCount * kSaveSlotBytes;
static_assert(sizeof(SaveDataFile) == 2728648);

// A slot's bytes, as the file holds them.
inline std::uint8_t* SlotBytes(SaveSlot& slot) { return reinterpret_cast<std::uint8_t*>(&slot); }
inline const std::uint8_t* SlotBytes(const SaveSlot& slot) {
  return reinterpret_cast<const std::uint8_t*>(&slot);
}

struct SavedGamesBlock {
  SaveDataFile SaveData = {};
  // The slot chosen on the load/save screen, kNoSaveSlot for none.
  std::int32_t SaveSlotIndex = 0;
  // 1 when the file as read held a cut or damaged slot or had another
  // length: it is kept as it was (data\savedata.bad) before its first
  // rewrite.
  std::int32_t SaveDataDamaged = 0;
};
inline SavedGamesBlock SavedGames;
