// A front end to drive screens in a test: sprite banks whose sprites are
// resident rectangles of one colour each (so a pixel tells which sprite was
// drawn there), a 640x480 target, and the mouse the sprites' hit tests read.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "frontend/controls_screen.h"
#include "frontend/exit_screens.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/knockout_cup.h"
#include "frontend/league_season.h"
#include "frontend/league_tables.h"
#include "frontend/load_save_screen.h"
#include "frontend/screens.h"
#include "management/season_management.h"
#include "management/team_editor.h"
#include "records/network_game.h"
#include "records/saved_games.h"
#include "platform/window.h"
#include "render/blitters.h"
#include "render/sprites.h"

namespace screens_test {

struct Size {
  std::int32_t width, height;
};

inline int BankNumber(SpriteBank FrontEndGraphicsBlock::*bank) {
  for (int b = 0; b < kSpriteBankCount; ++b)
    if (kSpriteBanks[b].bank == bank) return b;
  return -1;
}

// The sizes the tests place sprites by; every other sprite is 8x8.
inline const std::map<std::pair<int, int>, Size>& SpriteSizes() {
  using G = FrontEndGraphicsBlock;
  static const std::map<std::pair<int, int>, Size> sizes = [] {
    std::map<std::pair<int, int>, Size> m;
    const int rim = BankNumber(&G::RimSprites);
    for (int i = 0; i <= 6; ++i) m[{rim, i}] = {48, 44};
    for (int i = 17; i <= 22; ++i) m[{rim, i}] = {48, 44};
    m[{rim, 14}] = {44, 42};
    m[{rim, 15}] = {46, 42};
    m[{rim, 16}] = {16, 20};
    const int menu = BankNumber(&G::NewMenuSprites);
    m[{menu, 0}] = {266, 250};
    m[{menu, 1}] = {248, 36};
    m[{menu, 2}] = {248, 36};
    m[{menu, 4}] = {268, 140};
    m[{menu, 5}] = {100, 50};
    m[{menu, 6}] = {100, 50};
    const int ed2 = BankNumber(&G::Ed2Sprites);
    m[{ed2, 103}] = {500, 90};
    m[{ed2, 104}] = {98, 36};
    m[{ed2, 107}] = {108, 36};
    return m;
  }();
  return sizes;
}

// The colour every pixel of sprite `index` of bank `bank` has.
inline std::uint16_t SpriteColour(int bank, int index) {
  return static_cast<std::uint16_t>(((bank + 1) << 8) | index);
}

inline std::uint16_t SpriteColour(SpriteBank FrontEndGraphicsBlock::*bank, int index) {
  return SpriteColour(BankNumber(bank), index);
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The exit screen's fade presents frames as it waits: the game is in
    // the foreground.
    ExWindow.ExActivationState = 1;
    Restart();
  }
  // Every block as at start, the banks built and a blank target.
  void Restart() {
    ResetBlocks();
    BuildBanks();
    screen_.assign(kFrontEndPixels, 0);
    SetBlitTarget(screen_.data(), kFrontEndBufferPitch, 0, 0, kFrontEndWidth, kFrontEndHeight);
  }
  void TearDown() override {
    ResetBlocks();
    ExWindow.ExActivationState = 0;
  }
  static void ResetBlocks() {
    FrontEndState = {};
    FrontEndTeams = {};
    FrontEndGraphics = {};
    BlitTarget = {};
    Leagues = {};
    LeagueSeason = {};
    KnockoutCup = {};
    LoadSaveScreen = {};
    ControlsScreen = {};
    TeamEditor = {};
    TeamManagement = {};
    NetGame = {};
    SavedGames.SaveSlotIndex = 0;
    ExitScreenHooks = {};
    FrontEndClock = {};
  }
  void BuildBanks() {
    FrontEndGraphics.SpriteTable.resize(kSpriteTableCount);
    pixels_.resize(kSpriteTableCount);
    std::int32_t first = 0;
    for (int b = 0; b < kSpriteBankCount; ++b) {
      const SpriteBankEntry& entry = kSpriteBanks[b];
      for (std::int32_t i = 0; i < entry.count; ++i) {
        const auto found = SpriteSizes().find({b, i});
        const Size size = found == SpriteSizes().end() ? Size{8, 8} : found->second;
        std::vector<std::uint16_t>& pixels = pixels_[first + i];
        pixels.assign(static_cast<std::size_t>(size.width * size.height), SpriteColour(b, i));
        SpriteRecord& record = FrontEndGraphics.SpriteTable[first + i];
        record.width = size.width;
        record.height = size.height;
        record.pixels = pixels.data();
      }
      FrontEndGraphics.*entry.bank = {&FrontEndGraphics.SpriteTable[first], entry.count};
      first += entry.count;
    }
  }

  std::uint16_t Pixel(std::int32_t x, std::int32_t y) const {
    return screen_[static_cast<std::size_t>(y * kFrontEndWidth + x)];
  }
  static void Point(std::int32_t x, std::int32_t y) {
    FrontEndState.FrontEndMouse.x = x;
    FrontEndState.FrontEndMouse.y = y;
    FrontEndState.FrontEndMouse.left = 0;
  }
  // The pointer at (x, y) with the left button's press edge in this frame.
  static void Click(std::int32_t x, std::int32_t y) {
    Point(x, y);
    FrontEndState.FrontEndMouse.left = 0x80;
  }
  // Inside icon i of the bar.
  static std::int32_t IconX(int i) { return kIconX[i] + 10; }
  static constexpr std::int32_t kIconPointY = 420;
  // On the back arrow and on the forward arrow.
  static constexpr std::int32_t kBackX = 90, kForwardX = 150, kArrowY = 425;

  std::vector<std::uint16_t> screen_;
  std::vector<std::vector<std::uint16_t>> pixels_;
};

}  // namespace screens_test
