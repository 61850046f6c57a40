// A front-end screen drawn the way the game draws it, for the screens'
// tests: the laid-out program folder's font and sprite banks, its database
// and the league tables set up from it, and a 640x480 5:5:5 screen that the
// sprites and texts are blitted into under the frame and the icon bar.
// Where VELTO3_TEST_FRAMES names a folder, WriteScreen keeps a picture of
// the screen there for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/team_names.h"
#include "database/team_strength.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_state.h"
#include "frontend/league_tables.h"
#include "host/backend/frame_convert.h"
#include "host/testkit/testkit.h"
#include "management/season_management.h"
#include "platform/data_files.h"
#include "records/match_settings.h"
#include "render/blitters.h"
#include "render/sprites.h"
#include "render/text_font.h"
#include "scene/flags.h"

namespace front_end_screen {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ExDataFiles = ExDataFilesBlock{};
    LoadDatabase();
    SetUpCompetitionTables();
    LoadFrontEndGraphics();
    screen_.assign(static_cast<std::size_t>(kFrontEndPixels), 0);
    SetBlitTarget(screen_.data(), kFrontEndBufferPitch, 0, 0, kFrontEndWidth, kFrontEndHeight);
  }
  void TearDown() override {
    FreeBlockCache();
    BlockCache = {};
    BlitTarget = {};
    FrontEndGraphics = {};
    FrontEndFonts = {};
    FrontEndState = {};
    FrontEndTeams = {};
    FrontEndMatch = {};
    Leagues = {};
    Flags = {};
    TeamStrength = {};
    TeamManagement = {};
    TeamNames = DefaultTeamNames();
    ExDataFiles = ExDataFilesBlock{};
  }

  // The pointer at (x, y); `press` makes this frame's press edge of the
  // left button.
  void Mouse(std::int32_t x, std::int32_t y, bool press = false) {
    FrontEndState.FrontEndMouse.x = x;
    FrontEndState.FrontEndMouse.y = y;
    FrontEndState.FrontEndMouse.left = press ? 0x80 : 0;
  }

  // What the frame and the bar put round every screen: the dark pitch of
  // the backdrop, the frame pieces, the title and the console under the
  // panel.
  void DrawSurroundings() {
    for (std::size_t i = 0; i < screen_.size(); ++i) {
      const std::size_t y = i / kFrontEndWidth;
      screen_[i] = y < 240 ? 0x0C4A : 0x0140;  // a dusk sky over a dark pitch
    }
    const SpriteBank rim = FrontEndGraphics.RimSprites;
    const std::int32_t frame = FrontEndState.SpriteFrameCounter;
    DrawSprite(44, 13, 7, rim, frame);
    DrawSprite(46, 396, 8, rim, frame);
    DrawSprite(44, 102, 9, rim, frame);
    DrawSprite(590, 102, 10, rim, frame);
    DrawSprite(0, 404, 12, rim, frame);
    DrawSprite(600, 404, 13, rim, frame);
    DrawScreenTitle();
    SetBlitTarget(screen_.data(), kFrontEndBufferPitch, 52, 102, 592, 396);
    DrawSprite(70, 360, 103, FrontEndGraphics.Ed2Sprites, frame);
  }
  // The pointer over everything, on the whole screen.
  void DrawPointer() {
    SetBlitTarget(screen_.data(), kFrontEndBufferPitch, 0, 0, kFrontEndWidth, kFrontEndHeight);
    DrawSprite(static_cast<std::int16_t>(FrontEndState.FrontEndMouse.x),
               static_cast<std::int16_t>(FrontEndState.FrontEndMouse.y), 16,
               FrontEndGraphics.RimSprites, FrontEndState.SpriteFrameCounter);
  }

  std::uint16_t At(int x, int y) const {
    return screen_[static_cast<std::size_t>(y * kFrontEndWidth + x)];
  }
  // The share (0..1) of the box's pixels whose colour is mostly red, or
  // mostly blue.
  double RedShare(int x0, int y0, int x1, int y1) const { return Share(x0, y0, x1, y1, 10); }
  double BlueShare(int x0, int y0, int x1, int y1) const { return Share(x0, y0, x1, y1, 0); }

  std::string WriteScreen(const std::string& name) const {
    const char* folder = std::getenv("VELTO3_TEST_FRAMES");
    if (!folder || !*folder) return {};
    std::filesystem::create_directories(folder);
    host::FrameImage image;
    image.pixels = const_cast<std::uint16_t*>(screen_.data());
    image.width = kFrontEndWidth;
    image.height = kFrontEndHeight;
    image.pitch = kFrontEndBufferPitch;
    image.layout = host::PixelLayout::Rgb555;
    host::RgbFrame rgb;
    const std::string path = std::string(folder) + "/" + name + ".tga";
    return host::ConvertFrame(image, rgb) && host::WriteTga(path, rgb) ? path : std::string();
  }

  testkit::ScopedCurrentDir here_{testkit::GameDir()};
  std::vector<std::uint16_t> screen_;

 private:
  double Share(int x0, int y0, int x1, int y1, int shift) const {
    int count = 0, total = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++total) {
        const std::uint16_t p = At(x, y);
        const int main = (p >> shift) & 31;
        const int other = std::max(((p >> 5) & 31), ((p >> (10 - shift)) & 31));
        if (main >= 12 && main > other + 6) ++count;
      }
    return total ? static_cast<double>(count) / total : 0;
  }
};

}  // namespace front_end_screen
