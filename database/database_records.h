// Byte images of the database files, the kit colour file and the squad block
// of a saved-game slot. One definition of each layout serves the game's
// readers and writers and the data builder. All multi-byte fields are
// little-endian; the records are packed so every offset is the file's.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "records/season_news.h"
#include "records/team_ids.h"

static_assert(std::endian::native == std::endian::little,
              "the file images are read in place on a little-endian machine");

// A player reference in the files: two unsigned bytes (hi, lo) that stand
// for hi x 100 + lo.
struct FileReference {
  std::uint8_t hi;
  std::uint8_t lo;
};
static_assert(sizeof(FileReference) == 2);

inline constexpr std::uint32_t DecodeReference(FileReference ref) {
  return static_cast<std::uint32_t>(ref.hi) * 100u + ref.lo;
}
// Largest number a reference can carry: 255 x 100 + 99.
inline constexpr std::uint32_t kMaxReferenceValue = 25599;
inline constexpr FileReference EncodeReference(std::uint32_t value) {
  return FileReference{static_cast<std::uint8_t>(value / 100u),
                       static_cast<std::uint8_t>(value % 100u)};
}

// The team budget: signed high part x 100 + unsigned low part, truncated to
// 16 bits, then scaled by 150 / 100 (rounding toward zero).
inline constexpr std::int16_t DecodeBudget(std::uint8_t high, std::uint8_t low) {
  const auto raw = static_cast<std::int16_t>(static_cast<std::int8_t>(high) * 100 + low);
  return static_cast<std::int16_t>(raw * 150 / 100);
}

#pragma pack(push, 1)

// PCNumP.bin: one u32, the player count.
struct PlayerCountFile {
  std::uint32_t count;  // +0
};
static_assert(sizeof(PlayerCountFile) == 4);

// PCPlays.bin: DatabasePlayerCount records of 52 bytes, nothing else.
struct PlayerFileRecord {
  char name[20];           // +0, 19 characters used
  char display_name[17];   // +20, 16 characters used
  std::uint8_t position;   // +37, 0..12
  std::uint8_t nationality;  // +38, 0 or 1..96
  std::uint8_t skills[6];  // +39
  std::uint8_t height;     // +45
  std::uint8_t build;      // +46
  std::uint8_t traits;     // +47
  std::uint8_t head;       // +48
  std::uint8_t extra;      // +49
  FileReference speech;    // +50
};
static_assert(sizeof(PlayerFileRecord) == 52);
static_assert(offsetof(PlayerFileRecord, position) == 37);
static_assert(offsetof(PlayerFileRecord, skills) == 39);
static_assert(offsetof(PlayerFileRecord, head) == 48);
static_assert(offsetof(PlayerFileRecord, speech) == 50);

inline constexpr int kTeamSquadSize = 30;

// PCTeams.bin: 524 records of 71 bytes.
struct TeamFileRecord {
  std::uint8_t stadium;        // +0
  std::uint8_t formation;      // +1, 0..11
  std::uint8_t tactic_switch;  // +2
  std::uint8_t marking;        // +3
  std::uint8_t tactic_choice;  // +4, 0..2
  std::uint8_t flag;           // +5
  std::uint8_t home_kit_style; // +6
  std::uint8_t away_kit_style; // +7
  std::uint8_t budget_high;    // +8, signed
  std::uint8_t budget_low;     // +9
  std::uint8_t squad_count;    // +10, 0..30
  FileReference squad[kTeamSquadSize];  // +11
};
static_assert(sizeof(TeamFileRecord) == 71);
static_assert(offsetof(TeamFileRecord, squad) == 11);
inline constexpr std::size_t kTeamFileBytes = kTeamFileRecordCount * sizeof(TeamFileRecord);
static_assert(kTeamFileBytes == 37204);

inline constexpr int kFreePlayerPoolEntries = 361;  // count, then 360 ids
inline constexpr int kFreePlayerPoolCapacity = 360;
inline constexpr int kNationalSquadEntries = 32;    // count, then 31 ids
inline constexpr int kNationalSquadCapacity = 31;

// PCOther.bin: the free-player pool, then the national squads.
struct OtherPlayersFile {
  FileReference free_pool[kFreePlayerPoolEntries];                    // +0
  FileReference national[kNationalTeamRows][kNationalSquadEntries];   // +722
};
static_assert(sizeof(OtherPlayersFile) == 9938);
static_assert(offsetof(OtherPlayersFile, national) == 722);

// CLASH.BIN: one 8-byte colour record per kit number, 1,124 records.
struct KitColours {
  std::uint8_t main_hue;           // +0, 0..255 on a circle
  std::uint8_t main_saturation;    // +1
  std::uint8_t main_value;         // +2
  std::uint8_t main_area;          // +3, share of the kit 0..255
  std::uint8_t second_hue;         // +4
  std::uint8_t second_saturation;  // +5
  std::uint8_t second_value;       // +6
  std::uint8_t second_area;        // +7
};
static_assert(sizeof(KitColours) == 8);
inline constexpr int kKitColourRecords = 1124;
inline constexpr int kAwayKitOffset = 600;
inline constexpr std::size_t kClashFileBytes = kKitColourRecords * sizeof(KitColours);
static_assert(kClashFileBytes == 8992);

// The squad block of a saved-game slot: one team record per database team
// in DatabaseTeamList order.
struct SlotTeamRecord {
  std::uint8_t formation;      // +0
  std::uint8_t tactic_switch;  // +1
  std::uint8_t marking;        // +2
  std::uint8_t tactic_choice;  // +3
  std::int16_t budget;         // +4
  std::int8_t squad_count;     // +6, 0..30
  std::uint8_t unused;         // +7, never written
  std::uint16_t squad[kTeamSquadSize];  // +8, only squad_count entries used
};
static_assert(sizeof(SlotTeamRecord) == 68);
static_assert(offsetof(SlotTeamRecord, squad) == 8);

// A player's season state without its rating or transfer value.
struct SlotPlayerRecord {
  std::uint8_t transfer_status;  // +0
  std::int8_t fitness_code;      // +1, injury or suspension
  std::uint16_t field;           // +2
  std::uint8_t statistics[6];    // +4
};
static_assert(sizeof(SlotPlayerRecord) == 10);

inline constexpr std::size_t kTransferNewsAreaBytes = 9600;

struct SlotSquadBlock {
  SlotTeamRecord teams[kTeamFileRecordCount];             // slot +41,476
  SlotPlayerRecord players[kDatabasePlayerLimit];         // slot +77,108
  std::uint16_t free_pool[kFreePlayerPoolEntries];        // slot +188,608
  std::uint16_t national[kNationalTeamCount][kNationalSquadEntries];  // slot +189,330
  std::uint8_t transfer_news[kTransferNewsAreaBytes];     // slot +195,474
  std::uint8_t top_scorers[kTopScorerLists][kTopScorersSaved * kTopScorerEntryBytes];  // +205,074
};

#pragma pack(pop)

inline constexpr std::size_t kSlotSquadBlockOffset = 41476;
static_assert(kSlotSquadBlockOffset + offsetof(SlotSquadBlock, players) == 77108);
static_assert(kSlotSquadBlockOffset + offsetof(SlotSquadBlock, free_pool) == 188608);
static_assert(kSlotSquadBlockOffset + offsetof(SlotSquadBlock, national) == 189330);
static_assert(kSlotSquadBlockOffset + offsetof(SlotSquadBlock, transfer_news) == 195474);
static_assert(kSlotSquadBlockOffset + offsetof(SlotSquadBlock, top_scorers) == 205074);
static_assert(kSlotSquadBlockOffset + sizeof(SlotSquadBlock) == 209754);

// File names below the database folder, and the kit colour file.
inline constexpr const char* kPlayerCountFileName = "PCNumP.bin";
inline constexpr const char* kPlayerFileName = "PCPlays.bin";
inline constexpr const char* kTeamFileName = "PCTeams.bin";
inline constexpr const char* kOtherPlayersFileName = "PCOther.bin";
inline constexpr const char* kDatabaseFolder = "DATABASE";
inline constexpr const char* kClashFileName = "GAMEDATA\\TEAMS\\CLASH.BIN";
