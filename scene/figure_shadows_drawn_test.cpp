// The figure shadows on a drawn frame of the generated match: a figure of
// the installed body standing at rest on the grass, its parts placed by
// hand, casts the cheap shadow of boxes and the detailed one of its body
// and head, each a dark patch at its feet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "records/detail_settings.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/view_setup.h"
#include "scene/figure_drawing.h"
#include "scene/figure_shadows.h"
#include "scene/heads.h"
#include "scene/model_bank.h"
#include "scene/pitch_drawing.h"
#include "scene/scene_lighting.h"
#include "session/drawn_match_test_support.h"
#include "session/match_frame.h"
#include "session/match_projection.h"
#include "tools/data_builder/figure_models_test_support.h"
#include "tools/data_builder/scene_data_test_support.h"

namespace {

using data_builder::TestBytes;

// One level of player.mad as the figures build it: x 0.6, the fourth float
// the part word.
struct InstalledBody {
  std::vector<ParsedModel> levels;
  std::vector<std::vector<SceneVertex>> vertices;
  std::vector<Model> models;

  InstalledBody() {
    const TestBytes bank = data_builder::ReadInstalled("GAMEDATA/MODELS/player.mad");
    std::string error;
    if (!ParseModelBank(bank.data(), bank.size(), BankVertices::Short, levels, error)) return;
    const std::vector<ModelBankEntry> entries = data_builder::BankEntries(bank);
    models.resize(levels.size());
    vertices.resize(levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k) {
      for (const ShortVertexImage& v :
           data_builder::SectionRecords<ShortVertexImage>(bank, entries[k].vertices))
        vertices[k].push_back({v.x * 0.6f, v.y * 0.6f, v.z * 0.6f, static_cast<float>(v.pad)});
      models[k].vertices = vertices[k].data();
      models[k].vertex_count = static_cast<std::uint32_t>(vertices[k].size());
      models[k].primitives = &levels[k].primitives;
    }
  }
};

// The figure standing at rest at (x, 0, z), facing along x: its parts in
// camera space, as the figure drawing leaves them.
void PlaceFigureAtRest(float x, float z) {
  const auto origins = data_builder::RestPartOrigins(false);
  const double ground = data_builder::RestGround();
  const Matrix34 world{{1, 0, 0, 0, -1, 0, 0, 0, 1, x, 0, z}};
  for (int p = 0; p < kBodyParts; ++p) {
    const auto& o = origins[static_cast<std::size_t>(p)];
    Matrix34 m = TranslationMatrix(static_cast<float>(o.x), static_cast<float>(o.y - ground),
                                   static_cast<float>(o.z));
    ConcatMatrix(m, world);
    ConcatMatrix(m, ViewSetup.ViewMatrix);
    FigureDrawing.PartMatrices[p] = m;
  }
}

struct ScreenPoint {
  int x, row;
};

ScreenPoint OnScreen(float x, float y, float z) {
  const float point[3] = {x, y, z};
  const float* v = TransformPointToView(point);
  return {static_cast<int>(Projection.CentreX + v[0] * Projection.FocalFactor / v[2]),
          static_cast<int>(Projection.CentreY - v[1] * Projection.FocalFactor / v[2])};
}

std::vector<std::uint16_t> FramePixels() {
  std::vector<std::uint16_t> pixels;
  for (int row = 0; row < DrawnMatch::kHeight; ++row) {
    const auto* line = reinterpret_cast<const std::uint16_t*>(RenderGlobals.FrameRows[row]);
    pixels.insert(pixels.end(), line, line + DrawnMatch::kWidth);
  }
  return pixels;
}

int Brightness(std::uint16_t p) { return (p >> 11) + ((p >> 5) & 63) / 2 + (p & 31); }

// The pixels the shadows darkened within `reach` of a point.
int DarkenedAround(const std::vector<std::uint16_t>& before,
                   const std::vector<std::uint16_t>& after, ScreenPoint feet, int reach) {
  int darkened = 0;
  for (int row = 0; row < DrawnMatch::kHeight; ++row)
    for (int x = 0; x < DrawnMatch::kWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(row) * DrawnMatch::kWidth + x;
      const bool near = std::abs(x - feet.x) <= reach && std::abs(row - feet.row) <= reach;
      darkened += near && Brightness(after[i]) < Brightness(before[i]);
    }
  return darkened;
}

TEST(FigureShadowsDrawn, ABoxAndADetailedShadowLieOnTheGrassAtTheFigureFeet) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  const InstalledBody body;
  ASSERT_EQ(body.models.size(), 4u);
  match.Play(600);
  DrawMatchFrame();
  ASSERT_GE(StadiumLights.ShadowLightCount, 1.0f);
  ASSERT_EQ(StadiumLights.CastsShadow[0], 1);

  FigureShadows = FigureShadowBoxesBlock{};
  BuildFigureShadowBoxes(body.models[0]);
  // Close to the two figures, 500 apart on the grass in front of the eye;
  // the pitch alone behind them.
  const std::int32_t* target = MatchFrame.FrameView.Target;
  const float cx = static_cast<float>(target[0]), z = static_cast<float>(target[2]);
  const std::int32_t look_at[3] = {target[0], 0, target[2] - 200};
  const std::int32_t eye[3] = {target[0], 700, target[2] - 1600};
  Renderer.hwfpStartFrame();
  SetProjectionScale();
  SetViewFromEyeTarget(look_at, eye);
  ASSERT_NE(Renderer.hwfpBufferLock(), 0);
  DrawPitchAndHorizon();
  Renderer.hwfpEndFrame();
  const float spots[2][2] = {{cx - 50, z}, {cx - 550, z}};
  PlayerRecord player{};
  player.index = 3;
  ASSERT_NE(FigureShadowHead(3), nullptr) << "the match's heads are set up";

  const std::vector<std::uint16_t> before = FramePixels();
  DetailSettings = DetailSettingsBlock{};
  DetailSettings.PlayerShadowsOption = 0;
  PlaceFigureAtRest(spots[0][0], spots[0][1]);
  DrawFigureShadows(player, 0);
  PlaceFigureAtRest(spots[1][0], spots[1][1]);
  DrawDetailedFigureShadow(&body.models[2], FigureShadowHead(3));
  const std::vector<std::uint16_t> after = FramePixels();
  KeepDrawnFrame("figure_shadows_box_and_detailed");
  Renderer.hwfpBufferUnlock();
  DetailSettings = DetailSettingsBlock{};

  // Each shadow starts at its feet and reaches away from the light to where
  // the light puts the head (for the boxes, which have none, the
  // shoulders); nothing lies past the toes on the light's side of the feet
  // (the light is behind them: the shadows come down the screen).
  const StadiumLightPosition& light = StadiumLights.lights[0];
  ASSERT_GT(light.z, 0);
  const float along_x = static_cast<float>(light.x) / static_cast<float>(light.y);
  const float along_z = static_cast<float>(light.z) / static_cast<float>(light.y);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "the boxes" : "the body and head");
    const ScreenPoint feet = OnScreen(spots[k][0], 0, spots[k][1]);
    const float height = k == 0 ? 400.0f : 480.0f;
    const ScreenPoint head =
        OnScreen(spots[k][0] - height * along_x, 0, spots[k][1] - height * along_z);
    ASSERT_GT(head.row, feet.row + 40);
    const int reach = (head.row - feet.row) / 6;
    EXPECT_GT(DarkenedAround(before, after, feet, reach), reach * reach / 4);
    EXPECT_GT(DarkenedAround(before, after, head, reach), reach * reach / 2);
  }
  int above = 0;
  const int top = std::min(OnScreen(spots[0][0], 0, spots[0][1]).row,
                           OnScreen(spots[1][0], 0, spots[1][1]).row) - 16;
  for (int row = 0; row < top; ++row)
    for (int x = 0; x < DrawnMatch::kWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(row) * DrawnMatch::kWidth + x;
      above += Brightness(after[i]) < Brightness(before[i]);
    }
  EXPECT_EQ(above, 0);
  FigureShadows = FigureShadowBoxesBlock{};
}

}  // namespace
