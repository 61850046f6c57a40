// The memory image of the saved-games file: 13 slots of 209,896 bytes.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kSaveSlotCount = 13;
inline constexpr std::size_t kSaveSlotBytes = 209896;

struct SaveSlot {
  std::uint8_t bytes[kSaveSlotBytes];
};
static_assert(sizeof(SaveSlot) == 209896);

struct SaveDataFile {
  SaveSlot slots[kSaveSlotCount];
};
static_assert(sizeof(SaveDataFile) == 13 * 209896);

struct SavedGamesBlock {
  SaveDataFile SaveData = {};
  std::int32_t SaveSlotIndex = 0;
};
inline SavedGamesBlock SavedGames;
