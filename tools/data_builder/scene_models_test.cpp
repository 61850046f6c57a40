/*
 * Parses the ball and goal model banks the builder makes, with their texture banks, and holds them
 * to the geometry the game draws: vertex counts, texels inside their texture, faces that show
 * outward, nets that meet the frame. Parse and ReadTimBank turn bytes into models and textures;
 * the placement tests then carry vertices onto the pitch with PlacementMatrix and ToWorld and
 * measure there, x along the pitch, y up and z across it. Tests call the builder's functions
 * afresh, so no state passes between them. The last test checks the small test model in the same
 * way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "records/mad_files.h"
#include "records/model_files.h"
#include "records/tim_files.h"
#include "scene/model_bank.h"
#include "tools/data_builder/ball_models.h"
#include "tools/data_builder/goal_models.h"
#include "tools/data_builder/scene_data_test_support.h"
#include "tools/data_builder/test_model.h"

namespace data_builder {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The kind must match the bank: Float for balls and the test model, Short for the goals. A failed
// parse marks the test as failed but still returns, so callers assert the number of models before
// they index.
std::vector<ParsedModel> Parse(const Bytes& bank, BankVertices kind) {
  std::vector<ParsedModel> models;
  std::string error;
  EXPECT_TRUE(ParseModelBank(bank.data(), bank.size(), kind, models, error)) << error;
  return models;
}

// One TIM of a bank, read as the game's TIM adders read it.
struct TimView {
  TimHeader header{};
  std::vector<std::uint16_t> colours;
  // In pixels, not in the 16-bit units the file stores.
  int width = 0, height = 0;
  std::vector<int> pixels;  // colour indices, rows top first
};

// Walks the bank's index and unpacks the TIMs to one colour index a pixel. It expects a
// well-formed bank: past the size check, offsets and sizes are used as they stand.
std::vector<TimView> ReadTimBank(const Bytes& bank) {
  std::vector<TimView> tims;
  if (bank.size() < sizeof(MadEntry)) return tims;
  MadEntry first;
  // Copied out with memcpy, as are the other records, because a byte buffer gives no promise of
  // alignment.
  std::memcpy(&first, bank.data(), sizeof first);
  // The bank stores no count. The first member begins where the index ends, so its offset divided
  // by the record size is the number of TIMs.
  for (std::size_t k = 0; k < first.offset / sizeof(MadEntry); ++k) {
    MadEntry e;
    std::memcpy(&e, bank.data() + k * sizeof e, sizeof e);
    const std::uint8_t* at = bank.data() + e.offset;
    TimView t;
    std::memcpy(&t.header, at, sizeof t.header);
    t.colours.resize(t.header.colour_count);
    std::memcpy(t.colours.data(), at + sizeof t.header, t.colours.size() * 2);
    TimImageHeader image;
    std::memcpy(&image, at + sizeof t.header + t.colours.size() * 2, sizeof image);
    const bool four = (t.header.flags & kTimPixelModeMask) == kTimMode4Bit;
    // A 16-bit unit holds four 4-bit pixels or two 8-bit ones: 64 units are 256 or 128 pixels.
    t.width = image.width_units * (four ? 4 : 2);
    t.height = image.height;
    const std::uint8_t* pixels = at + sizeof t.header + t.colours.size() * 2 + sizeof image;
    // Of two 4-bit pixels in a byte the low half comes first: 0x21 gives colour 1, then colour 2.
    for (int i = 0; i < t.width * t.height; ++i)
      t.pixels.push_back(four ? (pixels[i / 2] >> (4 * (i % 2))) & 15 : pixels[i]);
    tims.push_back(std::move(t));
  }
  return tims;
}

// Looks at the colours the pixels use, not at the whole table, so a zero entry that no pixel names
// does not count.
bool UsesTransparentColour(const TimView& t) {
  return std::any_of(t.pixels.begin(), t.pixels.end(), [&](int p) { return t.colours[p] == 0; });
}

WorldPoint Minus(const WorldPoint& a, const WorldPoint& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
WorldPoint Cross(const WorldPoint& a, const WorldPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const WorldPoint& a, const WorldPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Whether the face (corners a, b, c in record order) shows its front to a
// viewer outside the solid round `centre`, once placed by `m`.
bool FacesOut(const ParsedModel& model, const Matrix34& m, const std::uint16_t* corners,
              const WorldPoint& centre) {
  // The cross product of two edges points out of the face's front, and a positive dot product with
  // the way from the centre to the face means outward. With the centre at the origin, corners
  // (1,0,0), (0,1,0), (0,0,1) give the direction (1,1,1) and a product of 1. A face without area
  // gives 0 and fails. A quad is judged by its first three corners, and the solid has to be convex
  // around the centre.
  const WorldPoint a = ToWorld(m, model.vertices[corners[0]]);
  const WorldPoint b = ToWorld(m, model.vertices[corners[1]]);
  const WorldPoint c = ToWorld(m, model.vertices[corners[2]]);
  return Dot(Cross(Minus(b, a), Minus(c, a)), Minus(a, centre)) > 0;
}

TEST(BallModels, EachPairIsOneLitTexturedSphereOfTheBallsRadius) {
  const std::vector<Bytes> members = BallArchiveMembers();
  ASSERT_EQ(members.size(), 2u * kBallPairs);
  // Equal palettes collapse in the set, so its size reaches the number of pairs only when no two
  // balls share one.
  std::set<std::vector<std::uint16_t>> palettes;
  for (int k = 0; k < kBallPairs; ++k) {
    SCOPED_TRACE("pair " + std::to_string(k));
    const std::vector<ParsedModel> models = Parse(members[2 * k], BankVertices::Float);
    ASSERT_EQ(models.size(), 1u);
    const ParsedModel& ball = models[0];
    EXPECT_GE(ball.vertices.size(), 80u);
    EXPECT_LE(ball.vertices.size(), 170u);
    ASSERT_EQ(ball.normals.size(), ball.vertices.size());
    for (std::size_t v = 0; v < ball.vertices.size(); ++v) {
      // In the model's own units the radius is about 131.07, since 131.072 x 1250 / 4096 = 40.
      const SceneVertex& p = ball.vertices[v];
      const NormalRecord& n = ball.normals[v];
      // 40 units once the game scales the ball by 1250 / 4096.
      EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z) * 1250 / 4096, 40.0, 0.01);
      EXPECT_NEAR(n.nx * n.nx + n.ny * n.ny + n.nz * n.nz, 1.0, 1e-5);
      EXPECT_EQ(n.matrix, 0.0f);
    }
    const std::vector<TimView> tims = ReadTimBank(members[2 * k + 1]);
    ASSERT_EQ(tims.size(), 1u);
    const TimView& tim = tims[0];
    EXPECT_EQ(tim.header.colour_table_height, 1);
    EXPECT_TRUE(tim.header.colour_count == 256 || tim.header.colour_count == 16);
    // A pixel of colour 0 would leave a hole in the ball.
    EXPECT_FALSE(UsesTransparentColour(tim));
    palettes.insert(tim.colours);
    ASSERT_FALSE(ball.primitives.fst3.empty());
    for (const PrimFST3& r : ball.primitives.fst3) {
      EXPECT_EQ(r.texture, 0u);
      for (int c = 0; c < 3; ++c) {
        // A corner takes the normal with its vertex's own index, which is why the two lists must
        // be equally long.
        EXPECT_EQ(r.lights[c], r.vertices[c]);
        EXPECT_LT(r.texels[2 * c], tim.width);
        EXPECT_LT(r.texels[2 * c + 1], tim.height);
      }
    }
  }
  EXPECT_EQ(palettes.size(), static_cast<std::size_t>(kBallPairs)) << "every ball its colours";
}

TEST(BallModels, EveryFaceShowsItsFrontOutsideAtTheBallsPlacement) {
  const std::vector<ParsedModel> models = Parse(BallArchiveMembers()[0], BankVertices::Float);
  ASSERT_EQ(models.size(), 1u);
  // The faces are judged after placement because the matrix mirrors y, 1, -1, 1 down its diagonal
  // at a = b = 0, and a mirror reverses the order of a face's corners. On the raw model the same
  // test would give the opposite answer.
  const Matrix34 placed = PlacementMatrix(0, 0, 0, 0, kTestPi);
  for (const PrimFST3& r : models[0].primitives.fst3)
    EXPECT_TRUE(FacesOut(models[0], placed, r.vertices, {0, 0, 0}));
}

struct Placement {
  double x, y, z, a, b;
};

// Both goals use the same models, half a turn apart and 539 beyond their lines. The back net lies
// at model x -79: goal A puts it at 79 - 539 = -460, goal B at 29,211 - 79 = 29,132, each 460
// behind its line.
const Placement kGoalObjectA{-539, 0, kTestPitchCentreZ, 0, kTestPi};
const Placement kGoalObjectB{kTestPitchLength + 539, 0, kTestPitchCentreZ, 0, 0};
// The panels turn a quarter less than their objects, because their meshes hold the same nets with
// the x and z axes exchanged.
const Placement kPanelA{-539, 0, kTestPitchCentreZ, 0, kTestPi / 2};
const Placement kPanelB{kTestPitchLength + 539, 0, kTestPitchCentreZ, 0, -kTestPi / 2};

Matrix34 MatrixOf(const Placement& p) { return PlacementMatrix(p.x, p.y, p.z, p.a, p.b); }

std::vector<ParsedModel> GoalModels() { return Parse(GoalModelBank(), BankVertices::Short); }

TEST(GoalModels, TwelveModelsWithBarePanelsAndLitObjectsOnTheNetTextures) {
  const std::vector<ParsedModel> models = GoalModels();
  ASSERT_EQ(models.size(), 12u);
  const std::vector<TimView> tims = ReadTimBank(NetTextureBank());
  ASSERT_EQ(tims.size(), 2u);
  EXPECT_TRUE(UsesTransparentColour(tims[0])) << "the net's holes";
  EXPECT_FALSE(UsesTransparentColour(tims[1]));
  for (std::size_t k = 0; k < models.size(); ++k) {
    SCOPED_TRACE("model " + std::to_string(k));
    const ParsedModel& m = models[k];
    EXPECT_LT(m.vertices.size(), 4096u);
    // A panel is 9 x 9 vertices joined by 8 x 8 quads, hence 81 and 64. It carries no normals,
    // unlike the models from 4 on.
    if (k < 4) {
      EXPECT_EQ(m.vertices.size(), 81u);
      EXPECT_TRUE(m.normals.empty());
      EXPECT_EQ(m.primitives.ft4.size(), 64u);
    } else {
      EXPECT_EQ(m.normals.size(), m.vertices.size());
      for (const NormalRecord& n : m.normals) EXPECT_EQ(n.matrix, 0.0f);
    }
    if (k >= 4 && k < 8) {
      // Drawn by the textured walker: nothing in the flat or gouraud groups.
      EXPECT_TRUE(m.primitives.f3.empty() && m.primitives.f4.empty() && m.primitives.ft3.empty() &&
                  m.primitives.fst3.empty() && m.primitives.g3.empty() && m.primitives.g4.empty());
    }
    for (const PrimFT4& r : m.primitives.ft4) {
      // ASSERT, because the texel bounds below are those of texture 0, the net; the FST4 records
      // further down are held to texture 1 in the same way.
      ASSERT_EQ(r.texture, 0u);
      for (int c = 0; c < 4; ++c) {
        EXPECT_LT(r.texels[2 * c], tims[0].width);
        EXPECT_LT(r.texels[2 * c + 1], tims[0].height);
      }
    }
    for (const PrimFST4& r : m.primitives.fst4) {
      ASSERT_EQ(r.texture, 1u);
      for (int c = 0; c < 4; ++c) {
        EXPECT_LT(r.lights[c], m.normals.size());
        EXPECT_LT(r.texels[2 * c], tims[1].width);
        EXPECT_LT(r.texels[2 * c + 1], tims[1].height);
      }
    }
  }
}

// The vertices the frame's records use (the goal-line object carries it).
std::vector<SceneVertex> FrameVertices(const ParsedModel& object) {
  // Going through the records leaves out vertices that only other groups use, and the set keeps a
  // corner shared by several faces once.
  std::set<std::uint16_t> used;
  for (const PrimFST4& r : object.primitives.fst4) used.insert(r.vertices, r.vertices + 4);
  std::vector<SceneVertex> out;
  for (std::uint16_t v : used) out.push_back(object.vertices[v]);
  return out;
}

TEST(GoalModels, TheFrameStandsOnEachGoalLineAndTheNetsReachBackFromIt) {
  const std::vector<ParsedModel> models = GoalModels();
  ASSERT_EQ(models.size(), 12u);
  struct Goal {
    // The line object stands on the goal line itself with the same turn at both ends, while the
    // nets are placed 539 behind it.
    Placement placement, line_object;
    double line, back;  // x of the goal line and of the back net
  };
  const Goal goals[2] = {
      {kGoalObjectA, {0, 0, kTestPitchCentreZ, 0, kTestPi}, 0, -460},
      {kGoalObjectB, {kTestPitchLength, 0, kTestPitchCentreZ, 0, kTestPi}, kTestPitchLength,
       kTestPitchLength + 460}};
  for (const Goal& g : goals) {
    SCOPED_TRACE("goal line at " + std::to_string(g.line));
    const Matrix34 m = MatrixOf(g.placement);
    double inner = 1e9, outer = 0;
    // Hundredths of a unit, rounded, so that float noise does not split one height into several:
    // 614 becomes 61400.
    std::set<long> heights;
    const std::vector<SceneVertex> frame = FrameVertices(models[8]);
    ASSERT_FALSE(frame.empty());
    for (const SceneVertex& v : frame) {
      const WorldPoint w = ToWorld(MatrixOf(g.line_object), v);
      // The posts are 967 - 934 = 33 wide, and half of that is the 16.5 allowed on either side of
      // the line.
      EXPECT_NEAR(w.x, g.line, 16.5);
      inner = std::min(inner, std::fabs(w.z - kTestPitchCentreZ));
      outer = std::max(outer, std::fabs(w.z - kTestPitchCentreZ));
      heights.insert(std::lround(w.y * 100));
    }
    EXPECT_NEAR(inner, 934, 0.01) << "the posts' inner faces";
    EXPECT_NEAR(outer, 967, 0.01) << "the posts' outer faces";
    // The posts from the ground, the bar from 614 to 656.
    EXPECT_EQ(heights, (std::set<long>{0, 61400, 65600}));
    for (int object = 4; object < 8; ++object) {
      EXPECT_TRUE(models[object].primitives.fst4.empty()) << "only net in goal object " << object;
      for (int v = 0; v < 81; ++v) {
        const WorldPoint w = ToWorld(m, models[object].vertices[v]);
        // Goal A's net runs towards smaller x and goal B's towards larger, so min and max put the
        // two ends in order.
        EXPECT_GE(w.x, std::min(g.line, g.back) - 0.01);
        EXPECT_LE(w.x, std::max(g.line, g.back) + 0.01);
        // The nets stay between the posts' inner faces and, below, under the bar's lower edge at
        // 614.
        EXPECT_LE(std::fabs(w.z - kTestPitchCentreZ), 934.01);
        EXPECT_GE(w.y, -0.01);
        EXPECT_LE(w.y, 614.01);
        if (object == 4) {
          EXPECT_NEAR(w.x, g.back, 0.01) << "the back net";
        } else if (object == 5) {
          EXPECT_NEAR(w.y, 614, 0.01) << "the roof";
        } else {
          EXPECT_NEAR(std::fabs(w.z - kTestPitchCentreZ), 934, 0.01) << "a side";
        }
      }
    }
  }
}

TEST(GoalModels, EachDeformablePanelLiesWhereItsObjectsNetIs) {
  const std::vector<ParsedModel> models = GoalModels();
  ASSERT_EQ(models.size(), 12u);
  const Placement objects[2] = {kGoalObjectA, kGoalObjectB};
  const Placement panels[2] = {kPanelA, kPanelB};
  for (int goal = 0; goal < 2; ++goal) {
    for (int panel = 0; panel < 4; ++panel) {
      SCOPED_TRACE("goal " + std::to_string(goal) + " panel " + std::to_string(panel));
      for (int v = 0; v < 81; ++v) {
        // Two different turns must bring vertex v of the panel and vertex v of its object to one
        // point, so the meshes have to agree in vertex order as well as in shape.
        const WorldPoint p = ToWorld(MatrixOf(panels[goal]), models[panel].vertices[v]);
        const WorldPoint o = ToWorld(MatrixOf(objects[goal]), models[4 + panel].vertices[v]);
        ASSERT_NEAR(p.x, o.x, 0.01);
        ASSERT_NEAR(p.y, o.y, 0.01);
        ASSERT_NEAR(p.z, o.z, 0.01);
      }
      // The 8 bytes are a quad's four 16-bit vertex indexes: the same quads in the same order.
      for (std::size_t r = 0; r < 64; ++r)
        EXPECT_EQ(std::memcmp(models[panel].primitives.ft4[r].vertices,
                              models[4 + panel].primitives.ft4[r].vertices, 8), 0);
    }
  }
}

// The panels' meshes run as the net deformation expects: vertex 9j + c, both
// from the minimum, rows j along z (side nets, roof) or x (back net),
// columns c along y (side nets, back net) or x (roof).
TEST(GoalModels, PanelMeshesRunAlongTheDeformationsAxes) {
  const std::vector<ParsedModel> models = GoalModels();
  ASSERT_EQ(models.size(), 12u);
  // Per panel: the model axis along i and along j (0 x, 1 y, 2 z).
  const int along_i[4] = {1, 0, 1, 1}, along_j[4] = {0, 2, 2, 2};
  for (int panel = 0; panel < 4; ++panel) {
    SCOPED_TRACE("panel " + std::to_string(panel));
    const std::vector<SceneVertex>& v = models[panel].vertices;
    auto axis = [](const SceneVertex& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; };
    // The indexes swap roles: the first check steps along row j, the second down column j. With j
    // = 2 and i = 3 they compare vertices 21 and 22, then 29 and 38. The strict comparison also
    // rules out two neighbours at one coordinate.
    for (int j = 0; j < 9; ++j) {
      for (int i = 0; i + 1 < 9; ++i) {
        EXPECT_LT(axis(v[j * 9 + i], along_i[panel]), axis(v[j * 9 + i + 1], along_i[panel]));
        EXPECT_LT(axis(v[i * 9 + j], along_j[panel]), axis(v[(i + 1) * 9 + j], along_j[panel]));
      }
    }
  }
}

struct SolidCase {
  const char* name;
  int model;
  int faces_per_solid;  // consecutive FST4 records of one solid, 0: the whole model
  Placement placement;
  // Applied to the model before it is placed.
  float scale;
};

TEST(GoalModels, SolidsStandOnTheGroundAndShowTheirFrontsOutside) {
  const std::vector<ParsedModel> models = GoalModels();
  ASSERT_EQ(models.size(), 12u);
  const SolidCase cases[] = {
      {"goal frame at goal A", 8, 6, {0, 0, kTestPitchCentreZ, 0, kTestPi}, 1},
      {"goal frame at goal B", 8, 6, {kTestPitchLength, 0, kTestPitchCentreZ, 0, kTestPi}, 1},
      {"flag post", 9, 6, {0, 0, 0, 0, kTestPi / 2}, 1},
      {"prop", 10, 6, {0, 0, 0, 0, 0}, 1},
      {"pitch-side object upright", 11, 0, {5000, 0, -100, 0, kTestPi / 0.3}, 1224.0f / 4096},
      {"pitch-side object lying", 11, 0, {5000, 0, -100, kTestPi / 2, kTestPi / 0.7},
       1224.0f / 4096},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because the scaling below would otherwise carry over into the next case that uses
    // the same model.
    ParsedModel m = models[c.model];
    // Scaled about the model's origin before the placement, so the position on the pitch is not
    // scaled with it.
    for (SceneVertex& v : m.vertices) v = {v.x * c.scale, v.y * c.scale, v.z * c.scale, 0};
    const Matrix34 placed = MatrixOf(c.placement);
    double lowest = 1e9, highest = -1e9;
    for (const SceneVertex& v : m.vertices) {
      lowest = std::min(lowest, ToWorld(placed, v).y);
      highest = std::max(highest, ToWorld(placed, v).y);
    }
    // Measured on placed vertices: the object must touch the ground within half a unit, and the
    // next check refuses one that lies flat in it.
    EXPECT_NEAR(lowest, 0, 0.5);
    EXPECT_GT(highest, 5);
    const auto& quads = m.primitives.fst4;
    // Solids are judged one by one, since the middle of a whole goal frame lies outside its posts
    // and would make their inner faces look wrong. The number of records must be a multiple of
    // this, as the loops below take whole groups.
    const std::size_t per = c.faces_per_solid ? c.faces_per_solid : quads.size();
    for (std::size_t first = 0; first < quads.size(); first += per) {
      // The mean of the group's corners. In a box of six quads each vertex is met three times, so
      // the 24 corners still average to its middle.
      WorldPoint centre{0, 0, 0};
      for (std::size_t r = first; r < first + per; ++r)
        for (std::uint16_t v : quads[r].vertices) {
          const WorldPoint w = ToWorld(placed, m.vertices[v]);
          centre = {centre.x + w.x / (4 * per), centre.y + w.y / (4 * per),
                    centre.z + w.z / (4 * per)};
        }
      for (std::size_t r = first; r < first + per; ++r)
        EXPECT_TRUE(FacesOut(m, placed, quads[r].vertices, centre)) << "record " << r;
      // The F3 caps close the solid that the whole model's quads make up, so they can be held
      // against its centre; with several solids it would be unclear which centre a cap belongs to.
      if (c.faces_per_solid == 0) {
        for (const PrimF3& cap : m.primitives.f3)
          EXPECT_TRUE(FacesOut(m, placed, cap.vertices, centre)) << "a cap";
      }
    }
  }
}

TEST(TestModel, EveryGroupButG3HoldsRecordsAndOneFt3IsUntextured) {
  const std::vector<ParsedModel> models =
      Parse(ModelBankImage({TestModelDescription()}), BankVertices::Float);
  ASSERT_EQ(models.size(), 1u);
  const ParsedModel& m = models[0];
  EXPECT_EQ(m.vertices.size(), static_cast<std::size_t>(kTestModelVertices));
  EXPECT_EQ(m.normals.size(), m.vertices.size());
  const PrimitiveBlock& b = m.primitives;
  // The order must follow kTestModelGroupCounts, which is compared by position.
  const std::size_t counts[8] = {b.f3.size(),   b.f4.size(),   b.ft3.size(), b.ft4.size(),
                                 b.fst3.size(), b.fst4.size(), b.g3.size(),  b.g4.size()};
  for (int g = 0; g < 8; ++g) EXPECT_EQ(counts[g], std::size_t(kTestModelGroupCounts[g]));
  EXPECT_EQ(b.ft3[1].texture, kNoTexture);
  // Bounds worth testing: x and z all positive, y all negative, and vertex 0
  // none of the extremes.
  for (int c = 0; c < 8; ++c) {
    // Vertices 1 to 8 are a box's corners, with the bits of c choosing the side: 4 for x, 2 for y,
    // 1 for z. For c = 5, vertex 6 is (20, -15, 40).
    const SceneVertex& v = m.vertices[c + 1];
    EXPECT_EQ(v.x, c & 4 ? 20.0f : 10.0f);
    EXPECT_EQ(v.y, c & 2 ? -5.0f : -15.0f);
    EXPECT_EQ(v.z, c & 1 ? 40.0f : 30.0f);
  }
}

}  // namespace
}  // namespace data_builder
