/*
 * Builds models and instances from bank images made in memory and checks the pool, the scene
 * store, the prepared primitives, the bounds and the matrices that result. The pool, the store and
 * the texture tables are globals, so the fixture resets them around each test and then lists every
 * TIM under a handle equal to its number. Fatal paths run as death tests: the child process exits
 * with code 1, its changes to memory are lost to the parent, and the parent reads the report from
 * a log in a temporary directory.
 */
#include "scene/models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/testkit/testkit.h"
#include "platform/errors_test_support.h"
#include "records/model_files.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "render/texture_store.h"
#include "scene/scene_maths.h"
#include "scene/tim_list.h"
#include "tools/data_builder/model_writer.h"

namespace {

using data_builder::Bytes;
using data_builder::ModelBankImage;
using data_builder::ModelDescription;

// Five bits a channel with red lowest: red is bits 0 to 4, green 5 to 9, blue 10 to 14.
constexpr std::uint16_t kWhite = 0x7fff, kRed = 0x001f, kGreen = 0x03e0, kBlue = 0x7c00;

class ModelsTest : public ::testing::Test {
 protected:
  ModelsTest() {
    // The reset comes first because it also clears the TIM list and placements that the next call
    // fills.
    Reset();
    ListEveryTimByItsNumber();
  }
  ~ModelsTest() override { Reset(); }
  static void Reset() {
    VertexPool.VertexPoolCount = 0;
    // The pool is cleared in place; assigning a fresh VertexPoolBlock would build a temporary of
    // 62500 * 16 = 1,000,000 bytes.
    std::memset(VertexPool.VertexPool, 0, sizeof VertexPool.VertexPool);
    SceneStore = SceneStoreBlock{};
    SceneMaths = SceneMathsBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    RenderPath = RenderPathBlock{};
    TimLists = TimListBlock{};
    for (TimPlacementRecord& at : TextureStore.TimPlacement) at = {};
  }
  // Every TIM listed and addressed by a handle equal to its number, so that
  // a prepared texture field still shows the TIM it names.
  static void ListEveryTimByItsNumber() {
    // With the full range listed, rebased numbers stay within the list: texture 5 on base 40 reads
    // back as 45.
    TimLists.TimCount = kTimLimit;
    RenderPath.TextureByHandle = 1;
    for (std::uint32_t t = 0; t < kTimLimit; ++t) TextureStore.TimPlacement[t].handle = t;
  }
  std::string DebugLog() const {
    return DebugLogIn(dir_.path());
  }
  // Must be declared before cwd_, which is built from its path; members are destroyed in reverse
  // order, so the directory outlives the object that makes it current.
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

// A model with a record in every group but FT4, one FT3 naming no texture.
ModelDescription EveryGroupModel() {
  ModelDescription m;
  // The fourth word is 7 so that a test can see CreateMadInstances replace it with 0.
  m.vertices = {{1.0f, 2.0f, 3.0f, 7.0f}, {4.0f, -5.0f, 6.0f, 7.0f}, {2.0f, 8.0f, 1.0f, 7.0f}};
  // Both normals name matrix 0; any other value would make CreateMadInstances stop with a fatal
  // report.
  m.normals = {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
  m.f3 = {{{0, 1, 2}, kWhite}};
  m.f4 = {{{0, 1, 2, 0}, kRed, 0}};
  // Texture 5 must move with the TIM base, while kNoTexture must pass through unchanged.
  m.ft3 = {{{1, 2, 3, 4, 5, 6}, {2, 1, 0}, 5, 0, 0}, {{}, {0, 1, 2}, kNoTexture, 0, 0}};
  m.fst3 = {{{}, {0, 1, 2}, {0, 1, 2}, 0, 0, 0, 0x10, 0}};
  m.fst4 = {{{}, {2, 1, 0, 1}, {3, 4, 5, 6}, kNoTexture, 0, 0, 0}};
  m.g3 = {{{0, 2, 1}, {kWhite, kRed, kBlue}, 0, {}}};
  m.g4 = {{{0, 1, 2, 1}, {kRed, kGreen, kBlue, kWhite}, 2, {}}};
  return m;
}

// Supplies the FT4 group that EveryGroupModel lacks, and has no normals, so a bank of both also
// covers a model with an empty normal list.
ModelDescription Square() {
  ModelDescription m;
  m.vertices = {{-1.0f, 0.0f, -1.0f, 3.0f}, {1.0f, 0.0f, -1.0f, 3.0f}, {1.0f, 0.0f, 1.0f, 3.0f},
                {-1.0f, 0.0f, 1.0f, 3.0f}};
  m.ft4 = {{{}, {0, 1, 2, 3}, 0, 0, 0}};
  return m;
}

// Tests the half-open range [first, first + size) by address alone; nothing is read through either
// pointer.
bool Inside(const void* p, const std::uint8_t* first, std::size_t size) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return b >= first && b < first + size;
}

TEST_F(ModelsTest, MadInstancesArePlacedInThePoolAndOwnEverything) {
  RenderGlobals.PixelFormat = PIXEL_FORMAT_555;
  // Starting at 100 shows that vertices are appended: three go to 100 to 102, the square's four to
  // 103 to 106, and the next free record is 107.
  VertexPool.VertexPoolCount = 100;
  // Held by pointer so that the image can be destroyed before the results are checked.
  auto bank = std::make_unique<Bytes>(ModelBankImage({EveryGroupModel(), Square()}));
  const std::uint8_t* first = bank->data();
  const std::size_t size = bank->size();
  // One slot more than the bank has models; the spare must stay null.
  Instance* out[3] = {};
  ASSERT_EQ(CreateMadInstances(40, first, size, "TEST.MAD", out, 10.0f, 20.0f, 30.0f, 0.0f, 0.0f),
            2);
  // Overwritten before it is freed, so a pointer kept into the image would be likely to show wrong
  // values in the checks below.
  bank->assign(size, 0xee);  // nothing may still read the image
  bank.reset();

  EXPECT_EQ(out[2], nullptr);
  EXPECT_EQ(VertexPool.VertexPoolCount, 107);
  ASSERT_EQ(SceneStore.models.size(), 2u);
  ASSERT_EQ(SceneStore.instances.size(), 2u);
  const Model& m = *out[0]->model;
  EXPECT_EQ(m.vertices, VertexPool.VertexPool + 100);
  EXPECT_EQ(out[1]->model->vertices, VertexPool.VertexPool + 103);
  EXPECT_EQ(m.vertex_count, 3u);
  EXPECT_EQ(out[0]->vertex_count, 3u);
  EXPECT_EQ(out[1]->vertex_count, 4u);
  EXPECT_EQ(m.vertices[1].y, -5.0f);
  EXPECT_EQ(m.vertices[1].w, 0.0f) << "only x, y and z come from the file";
  EXPECT_EQ(out[1]->model->vertices[3].x, -1.0f);
  ASSERT_EQ(m.normal_count, 2u);
  EXPECT_EQ(m.normals[0].ny, 1.0f);
  EXPECT_EQ(out[1]->model->normal_count, 0u);

  const PrimitiveBlock& p = *m.primitives;
  EXPECT_TRUE(p.prepared);
  EXPECT_EQ(p.ft3[0].texture, 45u) << "rebased on the bank's first TIM";
  EXPECT_EQ(p.ft3[1].texture, kNoTexture);
  EXPECT_EQ(p.fst3[0].texture, 40u);
  EXPECT_EQ(p.fst4[0].texture, kNoTexture);
  EXPECT_EQ(out[1]->model->primitives->ft4[0].texture, 40u);
  EXPECT_EQ(p.f3[0].colour, kWhite);
  // The F4 colour is converted for the 555 display, which moves red from bits 0 to 4 up to bits 10
  // to 14; white, in F3, reads the same either way.
  EXPECT_EQ(p.f4[0].colour, 31 << 10) << "red in the display's high bits";
  EXPECT_EQ(p.g4[0].colours[0], kRed) << "gouraud colours stay TIM colours";
  // Corner 0 takes all the minima, so x is the least of 1, 4 and 2; corner 7 takes all the maxima,
  // so y is the greatest of 2, -5 and 8.
  EXPECT_EQ(m.bounds[0].x, 1.0f);
  EXPECT_EQ(m.bounds[7].y, 8.0f);

  // With both angles 0 the rotation only negates y, and the position fills elements 9 to 11. Some
  // products come out as -0.0, which compares equal to 0.
  const float expected[12] = {1, 0, 0, 0, -1, 0, 0, 0, 1, 10, 20, 30};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(out[1]->matrix.m[i], expected[i]) << i;
  EXPECT_EQ(out[0]->flag, 0u);

  // Covers what the store owns; the vertices were already shown to lie in the pool.
  for (const Instance* instance : {out[0], out[1]}) {
    const Model* model = instance->model;
    for (const void* q : {static_cast<const void*>(instance), static_cast<const void*>(model),
                          static_cast<const void*>(model->primitives),
                          static_cast<const void*>(model->normals)})
      EXPECT_FALSE(Inside(q, first, size));
  }
}

TEST_F(ModelsTest, ABankWhoseFirstOffsetIsBelowOneEntryMakesNothing) {
  // One table entry takes 24 bytes, so 23 is the largest first offset that still means an empty
  // bank.
  for (std::uint32_t offset : {0u, 23u}) {
    Bytes bank = ModelBankImage({Square()});
    // Replaces the first offset in the image, which is rebuilt on each pass so that the rest of it
    // stays sound.
    std::memcpy(bank.data(), &offset, sizeof offset);
    Instance* out[1] = {};
    EXPECT_EQ(CreateMadInstances(0, bank.data(), bank.size(), "X.MAD", out, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(out[0], nullptr);
    EXPECT_EQ(VertexPool.VertexPoolCount, 0);
    EXPECT_TRUE(SceneStore.models.empty());
  }
}

TEST_F(ModelsTest, ASpoiledBankIsFatalNamingTheFile) {
  Bytes bank = ModelBankImage({Square()});
  // Losing a single byte is enough: the model's last section no longer fits in the file.
  bank.resize(bank.size() - 1);
  Instance* out[1] = {};
  EXPECT_EXIT(CreateMadInstances(0, bank.data(), bank.size(), "GAMEDATA\\NEWNET.MAD", out, 0, 0,
                                 0, 0, 0),
              ::testing::ExitedWithCode(1), "");
  // The log is a file, so the parent can read what the exiting child wrote.
  EXPECT_EQ(DebugLog(), FatalReportText("Damaged model bank",
                               "GAMEDATA\\NEWNET.MAD: model 0: its primitive section lies past "
                               "the end of the file"));
}

TEST_F(ModelsTest, ThePoolTakesVerticesUpToItsLastRecordAndNoMore) {
  const std::vector<SceneVertex> three = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
  SceneVertex* at = AddPoolVertices(three.data(), 3, "ball");
  EXPECT_EQ(at, VertexPool.VertexPool);
  EXPECT_EQ(VertexPool.VertexPoolCount, 3);
  EXPECT_EQ(VertexPool.VertexPool[2].z, 11.0f);
  // The pool copy keeps all four words; zeroing the fourth is done by CreateMadInstances, not
  // here.
  EXPECT_EQ(VertexPool.VertexPool[2].w, 12.0f);

  // 62497 + 3 equals the pool size exactly, which is still accepted because only a larger sum is
  // fatal.
  VertexPool.VertexPoolCount = kVertexPoolSize - 3;
  EXPECT_EQ(AddPoolVertices(three.data(), 3, "ball"), VertexPool.VertexPool + kVertexPoolSize - 3);
  EXPECT_EQ(VertexPool.VertexPoolCount, kVertexPoolSize);
  // Adding nothing to a full pool is not an error; the result points one past the last record and
  // must not be read.
  EXPECT_EQ(AddPoolVertices(three.data(), 0, "ball"), VertexPool.VertexPool + kVertexPoolSize);

  // 62498 + 3 = 62501, one more than the pool holds.
  VertexPool.VertexPoolCount = kVertexPoolSize - 2;
  EXPECT_EXIT(AddPoolVertices(three.data(), 3, "STADIUM.MAD"), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("Vertex pool full", "STADIUM.MAD: 3 vertices from 62498 of 62500"));
}

TEST_F(ModelsTest, FreeingTheStoreLeavesThePool) {
  Bytes bank = ModelBankImage({Square()});
  Instance* out[1] = {};
  ASSERT_EQ(CreateMadInstances(0, bank.data(), bank.size(), "X.MAD", out, 0, 0, 0, 0, 0), 1);
  FreeSceneStore();
  EXPECT_TRUE(SceneStore.models.empty());
  EXPECT_TRUE(SceneStore.instances.empty());
  EXPECT_TRUE(SceneStore.blocks.empty());
  EXPECT_TRUE(SceneStore.normals.empty());
  // Freeing replaces only the store, so the four vertices stay counted; the pool has to be rewound
  // separately, as Reset does.
  EXPECT_EQ(VertexPool.VertexPoolCount, 4);
}

TEST_F(ModelsTest, AModelTakesItsValuesAndLeavesTheNormalsToItsMaker) {
  // These lie outside the pool: CreateModel keeps the pointer it is given and copies no vertices,
  // so they must live as long as the model is used.
  SceneVertex vertices[2] = {{1, 1, 1, 0}, {2, 2, 2, 0}};
  PrimitiveBlock* block = StorePrimitiveBlock(PrimitiveBlock{});
  Model* model = CreateModel(vertices, block, 7, 2);
  EXPECT_EQ(model, &SceneStore.models.back());
  EXPECT_EQ(model->vertices, vertices);
  EXPECT_EQ(model->primitives, block);
  EXPECT_EQ(model->vertex_count, 2u);
  // CreateModel leaves the normals unset; CreateMadInstances fills them in right after the call.
  EXPECT_EQ(model->normals, nullptr);
  EXPECT_EQ(model->normal_count, 0u);
  EXPECT_TRUE(block->prepared);
}

// A second preparation would add the TIM base again.
TEST_F(ModelsTest, ABlockIsPreparedOnlyOnce) {
  PrimitiveBlock* block = StorePrimitiveBlock(PrimitiveBlock{});
  block->ft3 = {PrimFT3{{}, {0, 0, 0}, 3, nullptr, 0}};
  // Null vertices are accepted with a count of 0, because the bounds return before reading any.
  // The texture becomes 3 + 10 = 13.
  CreateModel(nullptr, block, 10, 0);
  EXPECT_EQ(block->ft3[0].texture, 13u);
  EXPECT_EXIT(CreateModel(nullptr, block, 10, 0), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("CreateModel", "Primitive block prepared twice"));
  // The second call ran in the child, so the parent's store still holds just the first model.
  EXPECT_EQ(SceneStore.models.size(), 1u);
}

// The stores grow a node at a time: a few records reach the allocation
// that fails. The backend is up first, as in the game, so that the fatal
// report's box has what it needs.
TEST_F(ModelsTest, ModelsAndInstancesWithoutMemoryAreFatal) {
  host::ActiveBackend();
  constexpr int kEnough = 16;
  std::vector<PrimitiveBlock*> blocks;
  // Each model needs its own block, since a block used twice would end in the prepared-twice
  // report instead of the allocation one.
  for (int i = 0; i < kEnough; ++i) blocks.push_back(StorePrimitiveBlock(PrimitiveBlock{}));
  EXPECT_EXIT(
      {
        testkit::FailAllocations(sizeof(Model));
        for (PrimitiveBlock* block : blocks) CreateModel(nullptr, block, 0, 0);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("Error Allocating model structure", ""));

  // The blocks were prepared only in the child's memory, so here blocks[0] is still unprepared and
  // can be used. Instances have no such limit and all share this one model.
  Model* model = CreateModel(nullptr, blocks[0], 0, 0);
  EXPECT_EXIT(
      {
        testkit::FailAllocations(sizeof(Instance));
        for (int i = 0; i < kEnough; ++i) CreateInstance(model, 0, 0, 0, 0, 0, 0);
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("Error Allocating instance structure", ""));
}

TEST_F(ModelsTest, BoundsCornersTakeTheMaximumByTheirBits) {
  // All coordinates positive: the minimum starts from vertex 0, not from 0.
  SceneVertex vertices[3] = {{1, 2, 3, 9}, {4, 5, 6, 9}, {2, 8, 1, 9}};
  Model model;
  model.vertices = vertices;
  model.vertex_count = 3;
  ComputeModelBounds(model);
  // Corner 5 is binary 101, which picks maximum x, minimum y and maximum z: (4, 2, 6).
  const float corners[8][3] = {{1, 2, 1}, {1, 2, 6}, {1, 8, 1}, {1, 8, 6},
                               {4, 2, 1}, {4, 2, 6}, {4, 8, 1}, {4, 8, 6}};
  for (int i = 0; i < kBoxCorners; ++i) {
    EXPECT_EQ(model.bounds[i].x, corners[i][0]) << i;
    EXPECT_EQ(model.bounds[i].y, corners[i][1]) << i;
    EXPECT_EQ(model.bounds[i].z, corners[i][2]) << i;
    EXPECT_EQ(model.bounds[i].w, 0.0f) << i;
  }

  // The model still holds the corners computed above, so this also shows that the bounds are
  // zeroed before the early return for an empty model.
  model.vertices = nullptr;  // none read
  model.vertex_count = 0;
  ComputeModelBounds(model);
  for (const SceneVertex& c : model.bounds) {
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_EQ(c.z, 0.0f);
  }
}

// p' = p x R + t.
std::vector<float> Apply(const Matrix34& m, float x, float y, float z) {
  // The vertex is a row vector: elements 0 to 8 are the rotation row by row, and 9 to 11 are added
  // at the end.
  const float* r = m.m;
  return {x * r[0] + y * r[3] + z * r[6] + r[9], x * r[1] + y * r[4] + z * r[7] + r[10],
          x * r[2] + y * r[5] + z * r[8] + r[11]};
}

TEST_F(ModelsTest, InstancesTurnTheModelDataOverAndByTheirAngles) {
  Model model;
  // CreateInstance reads only the vertex count from the model and stores its address, so no
  // vertices or primitives are needed.
  model.vertex_count = 12;
  Instance* flat = CreateInstance(&model, 5, 6, 7, 0, 0, 3);
  EXPECT_EQ(flat->model, &model);
  EXPECT_EQ(flat->vertex_count, 12u);
  EXPECT_EQ(flat->flag, 3u);
  const float upside_down[12] = {1, 0, 0, 0, -1, 0, 0, 0, 1, 5, 6, 7};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(flat->matrix.m[i], upside_down[i]) << i;

  const float quarter = std::numbers::pi_v<float> / 2;
  struct Turn {
    float a, b;
    float expected[3];
  };
  // The expected values are where the point (1, 2, 3) lands. For a quarter turn of a alone the
  // rows are (1, 0, 0), (0, 0, -1) and (0, -1, 0), giving (1, -3, -2).
  const Turn turns[] = {
      {0, 0, {1, -2, 3}},
      {quarter, 0, {1, -3, -2}},
      {0, quarter, {-3, -2, 1}},
      {quarter, quarter, {2, -3, 1}},
  };
  for (const Turn& t : turns) {
    const Instance* instance = CreateInstance(&model, 0, 0, 0, t.a, t.b, 0);
    const std::vector<float> p = Apply(instance->matrix, 1, 2, 3);
    // A tolerance is needed because the float nearest to a quarter turn is not exact, and its
    // cosine is about -4e-8 rather than 0.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], t.expected[k], 1e-6) << t.a << " " << t.b;
  }
  // The flat instance and the four turned ones; each call adds a new record, even for the same
  // model.
  EXPECT_EQ(SceneStore.instances.size(), 5u);
}

// Needs no fixture: RemapModelTims is called directly on a local block, without CreateModel's
// colour conversion or its prepared check.
TEST(TimListTest, EveryTexturedGroupIsRebasedButNoTextureStaysNone) {
  PrimitiveBlock b;
  b.ft3 = {PrimFT3{{}, {}, 0, nullptr, 0}, PrimFT3{{}, {}, kNoTexture, nullptr, 0}};
  b.ft4 = {PrimFT4{{}, {}, 1, nullptr, 0}};
  b.fst3 = {PrimFST3{{}, {}, {}, kNoTexture, nullptr, 0}};
  b.fst4 = {PrimFST4{{}, {}, {}, 2, nullptr, 0}, PrimFST4{{}, {}, {}, kNoTexture, nullptr, 0}};
  // Base 100 turns 0, 1 and 2 into 100, 101 and 102. Adding it to kNoTexture would turn an
  // untextured record into one naming some other TIM.
  RemapModelTims(b, 100);
  EXPECT_EQ(b.ft3[0].texture, 100u);
  EXPECT_EQ(b.ft3[1].texture, kNoTexture);
  EXPECT_EQ(b.ft4[0].texture, 101u);
  EXPECT_EQ(b.fst3[0].texture, kNoTexture);
  EXPECT_EQ(b.fst4[0].texture, 102u);
  EXPECT_EQ(b.fst4[1].texture, kNoTexture);
}

}  // namespace
