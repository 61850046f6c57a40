// The load/save screen: the twelve listed saved games, deleting one, saving
// the game in progress into a new or a used slot with a name typed from the
// key ring, and loading a slot back onto the screen it was saved from.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "frontend/screen_ids.h"
#include "records/saved_games.h"

inline constexpr int kSaveNameBufferBytes = 30;
inline constexpr std::int32_t kNoQuestion = 0xFFFF;
enum LoadSaveQuestion : std::int32_t {
  QUESTION_DELETE = 0,
  QUESTION_LOAD = 1,
  QUESTION_SAVE_OVER = 2,
};

struct LoadSaveScreenBlock {
  char SaveNameText[kSaveNameBufferBytes] = {};
  std::int32_t SaveNameLength = 0;
  std::int32_t SaveNameEntry = 0;  // 1 while a new game's name is typed
  std::int32_t SaveNameRow = 0;    // the slot row it is typed on
  // kNoQuestion, or a LoadSaveQuestion about the selected slot.
  std::int32_t LoadSaveConfirm = kNoQuestion;
};
inline LoadSaveScreenBlock LoadSaveScreen;

// By the screen the load/save screen was opened from (ReturnScreen):
// whether a saved game may be loaded there, and whether the game in
// progress may be saved. The main menu and the mini-league size screen
// load but never save.
namespace load_save_data {
struct Allowed {
  std::int32_t screens[kScreenCount];
};
constexpr Allowed Build(std::initializer_list<int> screens) {
  Allowed a{};
  for (int s : screens) a.screens[s] = 1;
  return a;
}
}  // namespace load_save_data
inline constexpr load_save_data::Allowed LoadAllowedScreens =
    load_save_data::Build({0, 8, 10, 12, 20, 21, 24, 25, 30, 32, 44});
inline constexpr load_save_data::Allowed SaveAllowedScreens =
    load_save_data::Build({8, 10, 12, 20, 21, 24, 25, 30, 32});
// Both false for a value that is no screen.
bool LoadAllowedFrom(std::int32_t screen);
bool SaveAllowedFrom(std::int32_t screen);

void ScreenLoadSave();

// Deletes a listed slot. Below the first empty slot the used slots after
// it move up one, so the list stays without gaps, and the last of them
// becomes empty; a slot after a gap is emptied where it is. Slot 12 is
// never touched. The image only: the caller writes the file.
void DeleteSaveSlot(std::int32_t selected);

// The character a key of the key ring adds to a typed name: a letter, a
// digit or a blank for the space bar; 0 for any other key.
char TypedNameCharacter(std::int32_t key_code);
