// The frame and marker tests' fixture: the recording renderer bound, every
// block the frame reads at its start, a match of two teams standing in front
// of a touchline view, and small stand-in models for the ball and the four
// marker icons (icon k has k + 1 triangles, so a recorded marker tells its
// model by its record count).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "match/ball.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/match_state.h"
#include "match/match_tick.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"
#include "match/session_words.h"
#include "match/tackles.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "scene/figure_drawing.h"
#include "scene/match_assets.h"
#include "scene/models.h"
#include "scene/pitch_drawing.h"
#include "session/match_camera.h"
#include "session/match_frame.h"
#include "session/match_globals.h"
#include "session/match_loop.h"
#include "session/match_overlays.h"
#include "session/replay_frames.h"

// One recorded marker shadow: its colour number and its record count.
struct MarkerShadow {
  std::int32_t colour, records;
  bool operator==(const MarkerShadow&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const MarkerShadow& s) {
  return out << "{colour " << s.colour << ", " << s.records << " records}";
}

class RecordedFrameTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kEye[3] = {14336, 4500, -5500};
  static constexpr std::int32_t kTarget[3] = {14336, 0, 7716};

  void SetUp() override {
    ResetMatchGlobals();
    MatchFrame = {};
    MatchView = {};
    BallDraw = {};
    MatchLoop = {};
    MatchOverlays = {};
    MatchGlobalWords = {};
    SlideMarkRing = {};
    MatchTick = {};
    FigureDrawing = {};
    ReplayRing = {};  // no tick of another match for the figures to blend with
    PitchDrawing = {};
    ControllerSlots = {};
    ControlSwitching = {};
    PlayerMovement = {};
    NetGame = {};
    Ball = {};
    Pitch = {};
    Figures = {};
    RenderSwitches = {};
    RenderGlobals = {};
    RendererSelection = {};
    Projection = {};
    ViewSetup = {};
    MatchAssets = {};
    for (int i = 0; i < kSineTableEntries + kCosineOffset; ++i)
      MatchSession.SinTable[i] = static_cast<float>(std::sin(i * 6.283185307179586 / 4096));
    MatchSession.CosTable = MatchSession.SinTable + kCosineOffset;
    Match.CurrentMatchSettings = &settings_;
    BuildSpriteQuadTemplates();  // on TIMs of no bank: the decals' shapes
    PlaceTeams();
    MakeModels();
    SetView(kEye, kTarget);
    MatchView.PreviousMode = CurrentCameraMode();
    RecordingRenderer = {};
    BindRecordingRenderer();
  }
  void TearDown() override {
    Renderer = kUnboundRendererSlots;
    RecordingRenderer = {};
    Match.CurrentMatchSettings = nullptr;
    MatchAssets = {};
    NetGame = {};
    ControllerSlots = {};
  }

  // The camera's current and previous view, and the frame's view built
  // from them.
  void SetView(const std::int32_t (&eye)[3], const std::int32_t (&target)[3]) {
    for (int k = 0; k < 3; ++k) {
      MatchView.Current.Eye[k] = MatchView.PreviousCamera.Eye[k] = eye[k];
      MatchView.Current.Target[k] = MatchView.PreviousCamera.Target[k] = target[k];
    }
    SetViewFromEyeTarget(target, eye);
  }

  // Slot `slot` steers `player`; the bound count covers it.
  void Bind(std::int32_t slot, std::int32_t player) {
    ControllerSlots.Controllers[slot].Player = &Match.MatchPlayers[player];
    ControllerSlots.ControllerCount = std::max(ControllerSlots.ControllerCount, slot + 1);
  }

  static std::int32_t Calls(const char* slot) {
    std::int32_t n = 0;
    for (const RecordedCall& call : RecordingRenderer.calls) n += std::string(call.slot) == slot;
    return n;
  }
  // The colour and record count of every marker shadow, in order.
  static std::vector<MarkerShadow> RecordedShadows() {
    std::vector<MarkerShadow> out;
    for (const RecordedCall& call : RecordingRenderer.calls)
      if (std::string(call.slot) == "hwfpDrawShadowModel") out.push_back({call.words[0], call.count});
    return out;
  }
  static std::vector<const RecordedCall*> CallsOf(const char* slot) {
    std::vector<const RecordedCall*> out;
    for (const RecordedCall& call : RecordingRenderer.calls)
      if (std::string(call.slot) == slot) out.push_back(&call);
    return out;
  }

  MatchSettings settings_{};

 private:
  // Both teams in two lines across the middle of the pitch, facing along it.
  static void PlaceTeams() {
    for (int i = 0; i < kMatchRecordCount; ++i) {
      PlayerRecord& p = Match.MatchPlayers[i];
      p.index = static_cast<std::int16_t>(i);
      p.team = i < 11 ? 0 : i < 22 ? 1 : 2;
      p.active = i < 22 ? 1 : 0;
      p.facing_cos = 4096;
      p.position.x = static_cast<std::int16_t>(9000 + (i % 11) * 1000);
      p.position.z = static_cast<std::int16_t>(i < 11 ? 6000 : 10000);
    }
    Ball.BallState.position = {14336, 0, 8000};
    const std::int16_t ball[3] = {14336, 0, 8000};
    for (int k = 0; k < 3; ++k) BallDraw.PreviousBall[k] = BallDraw.CurrentBall[k] = ball[k];
  }

  // A flat triangle model of `triangles` records.
  Instance* MakeModel(int triangles) {
    std::vector<SceneVertex>& v = vertices_.emplace_back();
    v = {{-50, 0, -50, 0}, {50, 0, -50, 0}, {0, 0, 50, 0}};
    PrimitiveBlock& block = blocks_.emplace_back();
    for (int t = 0; t < triangles; ++t) block.f3.push_back(PrimF3{{0, 1, 2}, 0x7FFF});
    Model& model = models_.emplace_back();
    model.vertices = v.data();
    model.vertex_count = 3;
    model.primitives = &block;
    ComputeModelBounds(model);
    Instance& instance = instances_.emplace_back();
    instance.model = &model;
    instance.vertex_count = 3;
    return &instance;
  }
  void MakeModels() {
    for (int k = 0; k < 4; ++k) MatchAssets.icons[k] = MakeModel(k + 1);
    MatchAssets.ball = MakeModel(1);
  }

  std::deque<std::vector<SceneVertex>> vertices_;
  std::deque<PrimitiveBlock> blocks_;
  std::deque<Model> models_;
  std::deque<Instance> instances_;
};
