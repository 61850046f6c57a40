// A match of the generated data between the first two teams, set up as the
// session sets one up with the software renderer open at 640x480 in 5:6:5,
// then played tick by tick as the loop plays it (the camera's previous view
// kept before each tick): the state the frame tests draw and the frame
// benchmark times. The program folder is the current folder while it lives.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "database/match_teams.h"
#include "frontend/fresh_game.h"
#include "host/backend/frame_convert.h"
#include "match/match_state.h"
#include "platform/display.h"
#include "platform/display_stand_in_test_support.h"
#include "platform/surfaces.h"
#include "program/game_hooks.h"
#include "records/match_settings.h"
#include "render/renderer_drivers.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/software_driver.h"
#include "scene/mad_archives.h"
#include "scene/match_assets.h"
#include "session/audio_banks.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_loop.h"
#include "session/match_resources.h"
#include "session/match_session.h"

class DrawnMatch {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  // `stadium_variant` 0..61 names the stadium bank as the command line
  // does; -1 leaves the stadium to the settings.
  explicit DrawnMatch(const std::string& game_dir, std::uint8_t weather = 0,
                      std::int32_t stadium_variant = -1)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(game_dir);
    // A second drawn match in one process draws as the first.
    ResetDrawingCarryOver();
    InstallGameHooks();
    ResetDisplayStandIn();
    ListDisplayDevices();
    opened_ = swSelect(0) != 0 && Renderer.hwfpInitialise() != 0 &&
              Renderer.hwfpOpen(kWidth, kHeight, 16) != 0;
    LoadFreshGame();
    OpenMadArchives();
    SetUpMatchTeams(0, 1);
    MatchSettings& settings = CurrentFrontEndSettings();
    settings.MatchFlags = MATCH_FULL;
    settings.MatchLength = 3;
    settings.Weather = weather;
    ApplyDetailSettings();
    PrepareMatchSettings();
    if (stadium_variant >= 0) MatchAssets.KeywordStadium = stadium_variant;
    LoadMatch();
    ResetMatchFrameTimers(ReadMillisecondTimer());
  }
  ~DrawnMatch() {
    FreeMatchResources();
    // The sound banks the match loaded with its commentary, as the session's
    // teardown frees them.
    FreeAudioBanks();
    MatchAssets.KeywordStadium = -1;
    CloseMadArchives();
    Renderer.hwfpClose();
    Renderer.hwfpShutdown();
    ExReleaseSurfaces();
    ExReleaseObjects();
    ExFreeDisplayDevices();
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  DrawnMatch(const DrawnMatch&) = delete;
  DrawnMatch& operator=(const DrawnMatch&) = delete;

  bool opened() const { return opened_; }

  // `ticks` logic ticks, each after keeping the camera's view for the blend.
  void Play(int ticks) {
    for (int t = 0; t < ticks; ++t) {
      MatchView.PreviousCamera = MatchView.Current;
      RunMatchTick();
    }
  }

 private:
  std::filesystem::path previous_;
  bool opened_ = false;
};

// The locked frame as a TGA named `name` in the folder VELTO3_TEST_FRAMES
// names, to look at; nothing without it.
inline void KeepDrawnFrame(const std::string& name) {
  const char* folder = std::getenv("VELTO3_TEST_FRAMES");
  if (!folder || !*folder) return;
  std::filesystem::create_directories(folder);
  host::FrameImage image;
  image.pixels = RenderGlobals.FrameRows[0];
  image.width = DrawnMatch::kWidth;
  image.height = DrawnMatch::kHeight;
  image.pitch = RenderGlobals.ScreenPitch;
  image.layout = host::PixelLayout::Rgb565;
  host::RgbFrame rgb;
  if (host::ConvertFrame(image, rgb)) host::WriteTga(std::string(folder) + "/" + name + ".tga", rgb);
}
