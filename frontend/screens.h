// The front end's screen state machine: each frame the common sprites, the
// current screen's handler, the icon bar with its arrows, the pointer and
// the sliding panels; the enter presets that slide a screen's panels in.
#pragma once

#include <cstdint>

#include "frontend/front_end_state.h"
#include "frontend/screen_ids.h"

// Per-frame handler of one screen: it draws the screen and acts on the mouse.
using ScreenHandler = void (*)();
// By ScreenId.
extern const ScreenHandler kScreenHandlers[kScreenCount];
// The handler of a screen, or null for a value outside 0..44: such a screen
// is never looked up in any table.
ScreenHandler ScreenHandlerOf(std::int32_t screen);

// The icon bar's seven icons, left to right, and the screens they open.
inline constexpr int kIconCount = 7;
enum IconBarIcon : std::int32_t {
  ICON_BONUS = 0,
  ICON_SKILL = 1,
  ICON_MATCH_OPTIONS = 2,
  ICON_CONTROLS = 3,
  ICON_AUDIO_VISUAL = 4,
  ICON_LOAD_SAVE = 5,
  ICON_EXIT = 6,
};

// IconBarTable: per screen eight flags. Columns 0..4 and 6 allow the icon of
// that number; 5 and 7 are kept but never read (the load/save icon has its
// own two tables).
inline constexpr int kIconBarColumns = 8;

namespace icon_bar_data {
struct Table {
  std::int32_t rows[kScreenCount][kIconBarColumns];
};
constexpr bool OnlyExitIcon(int screen) {
  return screen == 37 || screen == 40 || screen == 41 || screen == 42 || screen == 43;
}
constexpr bool ColumnFiveClear(int screen) {
  return screen == 8 || screen == 9 || screen == 10 || screen == 11 || screen == 20 ||
         screen == 21 || screen == 22 || screen == 30 || screen == 31 || screen == 37 ||
         (screen >= 40 && screen <= 43);
}
// Every flag 1, except that an icon screen does not offer itself and the
// end-of-competition screens offer only the exit.
constexpr Table Build() {
  Table t{};
  for (int s = 0; s < kScreenCount; ++s) {
    for (int c = 0; c < kIconBarColumns; ++c) t.rows[s][c] = 1;
    if (OnlyExitIcon(s))
      for (int c = 0; c <= ICON_AUDIO_VISUAL; ++c) t.rows[s][c] = 0;
    t.rows[s][5] = ColumnFiveClear(s) ? 0 : 1;
  }
  t.rows[SCREEN_CONTROLS][ICON_CONTROLS] = 0;
  t.rows[SCREEN_MATCH_OPTIONS][ICON_MATCH_OPTIONS] = 0;
  t.rows[SCREEN_AUDIO_VISUAL][ICON_AUDIO_VISUAL] = 0;
  t.rows[SCREEN_SKILL_SETUP][ICON_SKILL] = 0;
  t.rows[SCREEN_BONUS][ICON_BONUS] = 0;
  return t;
}

struct Flags {
  std::int32_t flags[kScreenCount];
};
constexpr bool InFirstLoadSaveTable(int screen) {
  return screen == 8 || screen == 10 || screen == 12 || screen == 20 || screen == 21 ||
         screen == 24 || screen == 25 || screen == 30 || screen == 32;
}
constexpr Flags LoadSave(bool second) {
  Flags f{};
  for (int s = 0; s < kScreenCount; ++s)
    f.flags[s] = InFirstLoadSaveTable(s) || (second && (s == 0 || s == 44)) ? 1 : 0;
  return f;
}

struct ArrowPair {
  std::uint8_t back;
  std::uint8_t forward;
};
struct Arrows {
  ArrowPair pairs[kScreenCount];
};
constexpr Arrows BuildArrows() {
  Arrows a{};
  for (int s = 0; s < kScreenCount; ++s) {
    const bool no_back = s == 0 || s == 41 || s == 42 || s == 43;
    a.pairs[s] = {static_cast<std::uint8_t>(no_back ? 0 : 1), 1};
  }
  return a;
}
}  // namespace icon_bar_data

inline constexpr icon_bar_data::Table IconBarTable = icon_bar_data::Build();
// Whether the back and the forward arrow are offered, per screen.
inline constexpr icon_bar_data::Arrows IconBarArrows = icon_bar_data::BuildArrows();
// The load/save icon is offered on a screen that either table names.
inline constexpr icon_bar_data::Flags LoadSaveIconFirst = icon_bar_data::LoadSave(false);
inline constexpr icon_bar_data::Flags LoadSaveIconSecond = icon_bar_data::LoadSave(true);

// The icons' places on the bar and the rectangle of the two arrows.
inline constexpr std::int32_t kIconY = 404;
inline constexpr std::int32_t kIconX[kIconCount] = {240, 289, 339, 388, 438, 487, 537};

// A panel's slide: where it starts and where it comes to rest.
struct PanelSlide {
  bool used = false;
  PanelPoint start, target;
};
// A screen's enter preset: panels 0 and 1, and what else the screen sets up
// on entry (null: nothing).
struct EnterPreset {
  PanelSlide panel0, panel1;
  void (*more)() = nullptr;
};
void ApplyEnterPreset(const EnterPreset& preset);

inline constexpr PanelSlide Slide(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                  std::int32_t y1) {
  return {true, {x0, y0}, {x1, y1}};
}
inline constexpr EnterPreset kMainMenuPreset{Slide(-640, 105, 187, 105),
                                             Slide(-640, 108, 196, 108)};
inline constexpr EnterPreset kPanelSlideInPreset{Slide(-1280, 112, 69, 112),
                                                 Slide(1280, 164, 68, 164)};
inline constexpr EnterPreset kCentredPanelPreset{Slide(-1280, 112, 69, 112),
                                                 Slide(1280, 162, 70, 162)};
inline constexpr EnterPreset kSkillSetupPreset{Slide(1280, 107, 70, 107),
                                               Slide(-1280, 168, 70, 168)};
inline constexpr EnterPreset kMatchOptionsPreset = kSkillSetupPreset;
inline constexpr EnterPreset kControlsPreset{Slide(-1280, 107, 70, 107), {}};
inline constexpr EnterPreset kLoadSavePreset = kControlsPreset;
inline constexpr EnterPreset kAudioVisualPreset{Slide(1280, 107, 70, 107), {}};
inline constexpr EnterPreset kFromRightTo187Preset{Slide(1280, 158, 187, 158), {}};
inline constexpr EnterPreset kCupSelectPreset{Slide(-640, 149, 187, 149), {}};
inline constexpr EnterPreset kCompetitionSizePreset{Slide(-1280, 105, 187, 105), {}};

// The preset EnterScreen runs for each screen; a screen without one has no
// panels and nothing in `more`.
extern const EnterPreset kEnterPresets[kScreenCount];

void UpdateFrontEndScreen();
// Runs the enter preset of CurrentScreen (none for most screens).
void EnterScreen();
void UpdateIconBar();
void DrawNavigationArrows();
void ScreenModeError();
void EnterMainMenuScreen();
void ResetPanelSlideIn();
void EnterCentredPanelScreen();
void EnterSkillSetupScreen();
void EnterMatchOptionsScreen();
void EnterControlsScreen();
void EnterAudioVisualScreen();
void EnterLoadSaveScreen();
void EnterCustomSeasonSetupScreen();

// A click this frame: the first frame of a press of the left button.
inline bool FrontEndClicked() { return (FrontEndState.FrontEndMouse.left & 0x80) != 0; }
