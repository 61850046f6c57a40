// The load/save screen's state: the question shown and the name typed for a
// new saved game.
#pragma once

#include <cstdint>

inline constexpr int kSaveNameBytes = 30;
inline constexpr std::int32_t kNoQuestion = 0xFFFF;

struct LoadSaveScreenBlock {
  char SaveNameText[kSaveNameBytes] = {};
  std::int32_t SaveNameLength = 0;
  std::int32_t SaveNameEntry = 0;  // 1 while a new game's name is typed
  std::int32_t SaveNameRow = 0;
  // kNoQuestion, or 0 delete, 1 load, 2 save over the selected slot.
  std::int32_t LoadSaveConfirm = kNoQuestion;
};
inline LoadSaveScreenBlock LoadSaveScreen;
