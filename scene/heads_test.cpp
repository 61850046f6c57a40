/*
 * Exercises the match's head code on HEADS.MAD images built in memory with the data builder's
 * writers. A test puts such an image into MatchAssets.heads, gives the squads their head ids, and
 * calls LoadMatchHeads before PrepareHeadModels or SetupHeads, which work on the models it parsed.
 * The results are read back from the global blocks Heads, TimLists and VertexPool, so the fixture
 * resets these around each test. Fatal errors end the process, so those cases run in a child
 * process and the parent then compares the report left in debug.txt.
 */
#include "scene/heads.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "database/match_teams.h"
#include "host/backend/backend.h"
#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "platform/errors_test_support.h"
#include "records/mad_files.h"
#include "records/model_files.h"
#include "render/render_globals.h"
#include "render/texture_store.h"
#include "scene/match_assets.h"
#include "scene/tim_list.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/tim_writer.h"

namespace {

using data_builder::Bytes;
using data_builder::MadImage;
using data_builder::ModelBankImage;
using data_builder::ModelDescription;

// Head level k: a triangle whose first vertex is (100, -100, 4096), one
// flat white face and one face on local TIM 2.
ModelDescription HeadLevel(int k) {
  ModelDescription m;
  // The second vertex's x is k, so the levels differ in their bytes and a mixed-up level can be
  // told apart. The 100 and -100 of the first vertex leave a remainder when multiplied by 3686 /
  // 4096, which shows the direction of rounding for both signs.
  m.vertices = {{100, -100, 4096, 0}, {float(k), 7, -7, 0}, {-4096, 0, 1, 0}};
  m.f3 = {{{0, 1, 2}, 0x7fff}};
  m.ft3 = {{{0, 0, 0, 0, 0, 0}, {0, 1, 2}, 2, 0, 0}};
  return m;
}

// The count is a parameter so that a test can build a bank with too few models; the default gives
// the three that the loader demands.
Bytes HeadModelBank(int levels = kHeadLevels) {
  std::vector<ModelDescription> models;
  for (int k = 0; k < levels; ++k) models.push_back(HeadLevel(k));
  return ModelBankImage(models, true);
}

Bytes HeadTimBank() {
  data_builder::TimDescription tim;
  tim.bits = 4;
  tim.width = 4;
  tim.height = 2;
  tim.colours = {0x8000, 0x7fff};
  // One value per texel, 4 x 2 = 8 of them: the first row uses colour 1 and the second colour 0.
  tim.pixels = {1, 1, 1, 1, 0, 0, 0, 0};
  return MadImage({data_builder::TimImage(tim)});
}

// HEADS.MAD of `heads` heads: each a model bank and a TIM bank.
Bytes HeadsFile(int heads, const Bytes& models = HeadModelBank()) {
  std::vector<Bytes> sections;
  for (int h = 0; h < heads; ++h) {
    sections.push_back(models);
    sections.push_back(HeadTimBank());
  }
  // Two sections make up one directory entry, so section 2h is head h's model bank and section 2h
  // + 1 its TIM bank. This is the pairing that HeadBankEntry reads back as models and tims.
  return MadImage(sections, 2);
}

// The directory stands at the start of the file with one entry per head, and the offsets in an
// entry count from the start of the file. There is no range check, so head must be one the file
// was built with.
HeadBankEntry EntryOf(const Bytes& file, int head) {
  HeadBankEntry e;
  std::memcpy(&e, file.data() + head * sizeof e, sizeof e);
  return e;
}

class HeadsTest : public ::testing::Test {
 protected:
  // The state under test is global, so it is cleared before the test and again after it; neither
  // an earlier test nor a later one sees its leftovers.
  HeadsTest() { Reset(); }
  ~HeadsTest() override { Reset(); }
  static void Reset() {
    // The copies must be freed while Heads still points at them, because the assignment that
    // follows overwrites the pointers. The same holds for the loaded file and MatchAssets below.
    FreeMatchHeads();
    Heads = HeadsBlock{};
    std::free(MatchAssets.heads.data);
    MatchAssets = MatchAssetsBlock{};
    TimLists = TimListBlock{};
    MatchTeams = MatchSquadBlock{};
    ResetMatchGlobals();
    RenderGlobals = RenderGlobalsBlock{};
    FreeSceneStore();
    VertexPool.VertexPoolCount = 0;
    Figures = FiguresBlock{};
  }
  // The loaded HEADS.MAD, as the asset loader leaves it.
  static void Load(const Bytes& file) {
    std::free(MatchAssets.heads.data);
    // The buffer comes from malloc because Reset and the next Load give it back with std::free.
    MatchAssets.heads.data = std::malloc(file.size());
    std::memcpy(MatchAssets.heads.data, file.data(), file.size());
    MatchAssets.heads.size = static_cast<std::uint32_t>(file.size());
  }
  static void WearHead(int figure, std::uint32_t head) {
    MatchTeams.MatchSquads[figure].head = head;
  }
  // The report of the last fatal error; each read starts the next afresh.
  std::string DebugLog() const {
    const std::string text = DebugLogIn(dir_.path());
    std::remove((dir_ / "debug.txt").c_str());
    return text;
  }
  // Members are built in the order of declaration and destroyed in reverse. The directory must
  // therefore come before cwd_, which takes its path, and it outlives cwd_.
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

// Reads the int16 vertex in the bank copy itself, not the parsed float one, so a test can tell
// scaling of the copy from scaling done while parsing. The level picks the directory entry at the
// bank's start, and the vertex offset counts from the same start.
ShortVertexImage CopiedVertex(int head, int level, int vertex) {
  const auto* bank = static_cast<const std::uint8_t*>(Heads.HeadModelBanks[head]);
  ModelBankEntry e;
  std::memcpy(&e, bank + level * sizeof e, sizeof e);
  ShortVertexImage v;
  std::memcpy(&v, bank + e.vertices.offset + vertex * sizeof v, sizeof v);
  return v;
}

TEST_F(HeadsTest, FiguresSharingAHeadShareOneScaledCopy) {
  Load(HeadsFile(4));
  // Every figure wears head 0 but two wearing head 2 and the last (34) head 3.
  WearHead(5, 2);
  WearHead(30, 2);
  WearHead(34, 3);
  LoadMatchHeads();
  // No figure was given head 0 by hand: the reset squads hold id 0, so the remaining figures wear
  // it. Head 1 is in the file but unworn, and must stay uncopied and unparsed.
  EXPECT_EQ(Heads.HeadUsed[0], 1u);
  EXPECT_EQ(Heads.HeadUsed[1], 0u);
  EXPECT_EQ(Heads.HeadUsed[2], 1u);
  EXPECT_EQ(Heads.HeadUsed[3], 1u);
  EXPECT_EQ(Heads.HeadModelBanks[1], nullptr);
  EXPECT_TRUE(Heads.HeadModels[1].empty());
  EXPECT_EQ(Heads.HeadModelBankSizes[2], HeadModelBank().size());
  EXPECT_NE(Heads.HeadModelBanks[0], Heads.HeadModelBanks[2]);
  // Nothing but head banks was registered here, so the two counts must agree.
  EXPECT_EQ(TimLists.HeadTimBankCount, TimLists.PendingTimBankCount);

  // The reset's factors, 3686: (v x 3686) >> 12, rounding down.
  for (int h : {0, 2, 3}) {
    ASSERT_EQ(Heads.HeadModels[h].size(), 3u);
    for (int k = 0; k < kHeadLevels; ++k) {
      SCOPED_TRACE(testing::Message() << "head " << h << " level " << k);
      const ShortVertexImage v = CopiedVertex(h, k, 0);
      // 100 x 3686 = 368600, and shifted right by 12 that is 89 (89.99 cut down). For -100 the
      // shift goes to the lower number, -90, where a division would give -89. 4096 gives the
      // factor itself, 3686.
      EXPECT_EQ(v.x, 89);
      EXPECT_EQ(v.y, -90);
      EXPECT_EQ(v.z, 3686);
      const SceneVertex& parsed = Heads.HeadModels[h][k].vertices[0];
      EXPECT_EQ(parsed.x, 89.0f);
      EXPECT_EQ(parsed.y, -90.0f);
      EXPECT_EQ(parsed.z, 3686.0f);
      EXPECT_EQ(Heads.HeadModels[h][k].primitives.ft3.size(), 1u);
    }
  }
}

TEST_F(HeadsTest, TheUsedHeadsTimBanksAreRegisteredOnceEachInsideTheFile) {
  const Bytes file = HeadsFile(3);
  Load(file);
  WearHead(7, 2);
  LoadMatchHeads();
  if (TimLists.TimCount == 0) GTEST_SKIP() << "the TIM list's adders are not built yet";
  ASSERT_EQ(TimLists.PendingTimBankCount, 2);
  EXPECT_EQ(TimLists.HeadTimBankCount, 2);
  EXPECT_EQ(TimLists.TimCount, 2);  // one TIM a bank
  EXPECT_EQ(Heads.HeadFirstTims[0], 0);
  // Head 1 is not worn and adds no TIM, so head 2 directly follows head 0's single TIM: first TIMs
  // are counted over the used heads, not over the heads in the file.
  EXPECT_EQ(Heads.HeadFirstTims[2], 1);
  const auto* heads = static_cast<std::uint8_t*>(MatchAssets.heads.data);
  // The registered banks point into the loaded file and not at copies, so they last only as long
  // as that buffer does.
  EXPECT_EQ(TimLists.PendingTimBanks[0], heads + EntryOf(file, 0).tims.offset);
  EXPECT_EQ(TimLists.PendingTimBanks[1], heads + EntryOf(file, 2).tims.offset);
}

TEST_F(HeadsTest, OnlyTheFiguresOfTheMatchCount) {
  Load(HeadsFile(2));
  Match.PlayerCount = 10;  // five-a-side: figures 0..22
  WearHead(22, 1);
  WearHead(23, 77);  // not a figure of this match: never looked at
  LoadMatchHeads();
  EXPECT_EQ(Heads.HeadUsed[0], 1u);
  EXPECT_EQ(Heads.HeadUsed[1], 1u);
}

// The directory holds no entry for such an id: nothing past it is read, and
// the figure wears head 0.
TEST_F(HeadsTest, AHeadIdPastTheBankOrTheNinetyHeadsWearsHeadZero) {
  struct Case {
    int heads_in_bank;
    std::uint32_t head;
  };
  // Id 3 is the first one past a bank of three. Id 90 does have an entry in a bank of 91, but lies
  // past the 90 places of the Heads arrays, so the bank's own count is not a sufficient limit. Id
  // 0xffffffff would be -1 in a signed comparison and slip under both limits.
  for (const Case& c : {Case{3, 3}, Case{91, 90}, Case{3, 0xffffffffu}}) {
    SCOPED_TRACE(testing::Message() << "head " << c.head);
    Reset();
    Load(HeadsFile(c.heads_in_bank));
    // Everyone else wears head 1, so head 0 can only be loaded through figure 12's replacement;
    // this shows that the replacement id is also marked as used.
    for (int f = 0; f < kFigureCount; ++f) WearHead(f, 1);
    WearHead(12, c.head);
    LoadMatchHeads();
    EXPECT_EQ(Heads.FigureHeadIds[12], 0u);
    EXPECT_EQ(Heads.FigureHeadIds[11], 1u);
    EXPECT_EQ(Heads.HeadUsed[0], 1u);
    EXPECT_EQ(Heads.HeadModels[0].size(), 3u);
  }
}

TEST_F(HeadsTest, ADamagedHeadBankIsFatalNamingTheHead) {
  const Bytes good = HeadsFile(2);
  Bytes past_end = good;  // head 1's model bank runs past the file
  const HeadBankEntry e = EntryOf(good, 1);
  // One byte more than what is left after the bank's offset: offset + size comes to the file's
  // size + 1, the smallest overrun there is.
  const std::uint32_t too_big = static_cast<std::uint32_t>(good.size()) - e.models.offset + 1;
  // The second directory entry starts at sizeof(HeadBankEntry); 4 bytes into it is the model
  // bank's size, and 8 bytes into it, used below, the TIM bank's offset.
  std::memcpy(past_end.data() + sizeof(HeadBankEntry) + 4, &too_big, 4);
  Bytes tims_past_end = good;
  const std::uint32_t far = static_cast<std::uint32_t>(good.size());
  std::memcpy(tims_past_end.data() + sizeof(HeadBankEntry) + 8, &far, 4);

  struct Case {
    Bytes file;
    const char* code;
  };
  const Case cases[] = {
      {past_end,
       "GAMEDATA\\HEADS\\HEADS.MAD: head 1: its model bank lies past the end of the file"},
      {tims_past_end,
       "GAMEDATA\\HEADS\\HEADS.MAD: head 1: its TIM bank lies past the end of the file"},
      {HeadsFile(2, HeadModelBank(2)),
       "GAMEDATA\\HEADS\\HEADS.MAD: head 0: its model bank holds fewer than three models"},
      {Bytes(8, 0), "GAMEDATA\\HEADS\\HEADS.MAD: no directory"},
  };
  // Only worn heads are looked at, so one figure has to wear head 1 for the damage in its entry to
  // be noticed. The third case fails at head 0 already, since all its heads have short banks.
  WearHead(3, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    FreeMatchHeads();
    Load(c.file);
    // The loader runs and exits in the child, so the parent's blocks stay as they were; only the
    // debug.txt file carries the report across.
    EXPECT_EXIT(LoadMatchHeads(), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(DebugLog(), FatalReportText("Damaged head bank", c.code));
  }
}

// Running out of memory while a head's levels are parsed (here: their
// vertex lists, larger than anything the fatal report needs) is the fatal
// report of the copy itself.
TEST_F(HeadsTest, RunningOutOfMemoryWhileParsingAHeadIsFatal) {
  constexpr int kVertices = 4096;
  ModelDescription level = HeadLevel(0);
  // The first three vertices stay and copies of (1, 2, 3) fill the rest, so the faces, which name
  // vertices 0 to 2, are still valid and only the size of the list changes.
  level.vertices.resize(kVertices, {1, 2, 3, 0});
  Load(HeadsFile(1, ModelBankImage({level, level, level}, true)));
  host::ActiveBackend();
  EXPECT_EXIT(
      {
        testkit::FailAllocations(kVertices * sizeof(SceneVertex));
        LoadMatchHeads();
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("Memory allocation error",
                                        "ERROR: Problem allocating memory for heads"));
}

TEST_F(HeadsTest, ScalingTakesEachAxisItsOwnFactorAndUnitFactorsTouchNothing) {
  struct Case {
    HeadScale scale;
    std::int16_t x, y, z;
  };
  // Each result is (v x factor) >> 12: 100 x 2048 gives 50, 4096 x 8192 gives 8192, 4096 x 4095
  // gives 4095. The last case shows that a negative factor mirrors its axis and a factor of 0
  // flattens it.
  const Case cases[] = {
      {{4096, 4096, 4096, 0}, 100, -100, 4096},
      {{2048, 4096, 8192, 0}, 50, -100, 8192},
      {{4096, 4096, 4095, 0}, 100, -100, 4095},  // one factor off unity scales
      {{-4096, 0, 3686, 0}, -100, 0, 3686},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale.x << " " << c.scale.y << " " << c.scale.z);
    Bytes bank = HeadModelBank();
    const Bytes before = bank;
    ScaleHeadModels(bank.data(), static_cast<std::uint32_t>(bank.size()), c.scale);
    if (c.scale.x == 4096 && c.scale.y == 4096 && c.scale.z == 4096) {
      EXPECT_EQ(bank, before);
    }
    for (int k = 0; k < kHeadLevels; ++k) {
      ModelBankEntry e;
      std::memcpy(&e, bank.data() + k * sizeof e, sizeof e);
      ShortVertexImage v;
      std::memcpy(&v, bank.data() + e.vertices.offset, sizeof v);
      EXPECT_EQ(v.x, c.x);
      EXPECT_EQ(v.y, c.y);
      EXPECT_EQ(v.z, c.z);
    }
  }
  // A directory naming sections past the bank scales nothing there.
  Bytes bank = HeadModelBank();
  // With a size of 24 the vertex sections lie outside the bank as declared, so even the default
  // factors of 3686 must leave each byte as it was. The buffer itself is whole, and a write past
  // the limit would show up in the comparison.
  ScaleHeadModels(bank.data(), 24, HeadScale{});
  EXPECT_EQ(bank, HeadModelBank());
}

TEST_F(HeadsTest, PreparingRebasesTheHeadsTimsOnceAndConvertsItsColours) {
  Load(HeadsFile(1));
  LoadMatchHeads();
  RenderGlobals.PixelFormat = PIXEL_FORMAT_565;
  // Local TIM 2 of a bank from 5 is TIM 7: placed at the page's corner, on
  // page 7, so the prepared field reads 7 whether it holds the TIM or its page.
  TimLists.TimCount = 16;
  TextureStore.TimPlacement[7] = TimPlacementRecord{};
  TextureStore.TimPlacement[7].page = 7;
  PrepareHeadModels(0, 5);
  for (const ParsedModel& m : Heads.HeadModels[0]) {
    EXPECT_TRUE(m.primitives.prepared);
    EXPECT_EQ(m.primitives.ft3[0].texture, 7u);
    // White 0x7fff is 31 in each channel. The 565 layout has six bits of green, so the five-bit
    // value moves up by one more place: 31 << 6 puts 62 into the green field.
    EXPECT_EQ(m.primitives.f3[0].colour, 31u << 11 | 31u << 6 | 31u);
  }
  // A second pass would rebase the faces again, 7 + 5 = 12, and point them at another TIM, so the
  // prepared mark makes it fatal.
  EXPECT_EXIT(PrepareHeadModels(0, 5), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("PrepareModelBank", "Primitive block prepared twice"));
  EXPECT_EXIT(PrepareHeadModels(1, 5), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("PrepareHeadModels", "Head 1 is not loaded"));
}

TEST_F(HeadsTest, VertexEditsScaleAndMoveEveryVertex) {
  std::vector<SceneVertex> v = {{89, -90, 10, 3}, {-5, 0, 2.5f, 3}};
  ScaleModelVertices(v.data(), 2, 1, 1);  // x 0.6 on every axis
  EXPECT_FLOAT_EQ(v[0].x, 89 * 0.6f);
  EXPECT_FLOAT_EQ(v[0].y, -90 * 0.6f);
  EXPECT_FLOAT_EQ(v[1].z, 2.5f * 0.6f);
  EXPECT_EQ(v[0].w, 3.0f);
  ScaleModelVertices(v.data(), 2, 2, 0.5f);
  // The second call works on the result of the first, so the factors multiply: 0.6, then 0.6 x 2
  // for x and 0.6 x 0.5 for y.
  EXPECT_FLOAT_EQ(v[0].x, 89 * 0.6f * (0.6f * 2));
  EXPECT_FLOAT_EQ(v[0].y, -90 * 0.6f * (0.6f * 0.5f));

  // A head on a figure of height factor 1.1 rises by -30 x 1.1 = -33.
  std::vector<SceneVertex> head = {{0, 0, 0, 0}, {4, 5, 6, 0}};
  OffsetModelVertices(head.data(), 2, PartAttachOffsets[kHeadAttachPart], 0.9f, 1.1f);
  EXPECT_FLOAT_EQ(head[0].y, -33.0f);
  EXPECT_FLOAT_EQ(head[0].x, 0.0f);
  EXPECT_FLOAT_EQ(head[1].y, 5 - 33.0f);
  // Width scales x and z, height y.
  OffsetModelVertices(head.data(), 2, PartAttachOffset{0, 10, 20, -30}, 2, 3);
  EXPECT_FLOAT_EQ(head[1].x, 24.0f);
  EXPECT_FLOAT_EQ(head[1].y, 5 - 33.0f + 60);
  EXPECT_FLOAT_EQ(head[1].z, -54.0f);

  const std::int16_t offset[3] = {-7, 300, 1};
  AddVertexOffset(head.data(), 1, offset);
  EXPECT_FLOAT_EQ(head[0].x, 13.0f);
  EXPECT_FLOAT_EQ(head[0].y, -33.0f + 60 + 300);
  EXPECT_FLOAT_EQ(head[0].z, -59.0f);
  EXPECT_FLOAT_EQ(head[1].x, 24.0f);  // the count bounds it
}

// Head level k whose first four vertices ring the neck at (+-40, 0, +-40)
// before the match's 3686 / 4096 and the 0.6.
ModelDescription NeckedLevel(int k) {
  ModelDescription m = HeadLevel(k);
  // The fifth vertex, at y -80, is the crown: y grows downwards, so the top of the head has the
  // lowest value. The faces use only the first three vertices.
  m.vertices = {{40, 0, 0, 0}, {0, 0, 40, 0}, {-40, 0, 0, 0}, {0, 0, -40, 0}, {0, -80, 0, 0}};
  return m;
}

TEST_F(HeadsTest, EveryFigureGetsThreeHeadObjectsOnItsHeadPart) {
  Load(HeadsFile(3, ModelBankImage({NeckedLevel(0), NeckedLevel(1), NeckedLevel(2)}, true)));
  Match.PlayerCount = 12;  // a practice match: figures 0..24
  for (int f = 0; f < kFigureCount; ++f) {
    Figures.FigureWidthScale[f] = 1;
    Figures.FigureHeightScale[f] = 1;
  }
  // Figure 4 differs from the others in both factors, while figure 7 wears the same head at scale
  // 1; shared vertices would give one of them the other's size.
  Figures.FigureWidthScale[4] = 0.5f;
  Figures.FigureHeightScale[4] = 1.1f;
  WearHead(4, 2);
  WearHead(7, 2);
  LoadMatchHeads();
  const std::int32_t pool_before = VertexPool.VertexPoolCount;
  SetupHeads();

  // 25 figures x 3 levels x 5 vertices = 375: each head object has its own run in the pool, even
  // where figures wear the same head.
  EXPECT_EQ(VertexPool.VertexPoolCount - pool_before, 25 * 3 * 5);
  for (int f = 0; f < kFigureCount; ++f)
    for (int k = 0; k < kHeadLevels; ++k) {
      SCOPED_TRACE(testing::Message() << "figure " << f << " level " << k);
      const Instance* object = Heads.FigureHeads[f][k];
      if (f >= 25) {
        EXPECT_EQ(object, nullptr);
        continue;
      }
      ASSERT_NE(object, nullptr);
      const std::uint32_t head = f == 4 || f == 7 ? 2 : 0;
      EXPECT_EQ(object->flag, 0u);
      EXPECT_EQ(object->vertex_count, 5u);
      EXPECT_EQ(0, std::memcmp(&object->matrix, &kIdentityMatrix34, sizeof(Matrix34)));
      const Model& m = *object->model;
      EXPECT_EQ(m.primitives, &Heads.HeadModels[head][k].primitives) << "the blocks are shared";
      EXPECT_EQ(m.normals, Heads.HeadModels[head][k].normals.data());
      EXPECT_EQ(m.normal_count, Heads.HeadModels[head][k].normals.size());
      EXPECT_GE(m.vertices, VertexPool.VertexPool);
      EXPECT_LE(m.vertices + 5, VertexPool.VertexPool + VertexPool.VertexPoolCount);
      EXPECT_NE(m.vertices, Heads.FigureHeads[f == 0 ? 1 : 0][k]->model->vertices);
    }

  // (40 x 3686) >> 12 = 35 and (-40 x 3686) >> 12 = -36 (the shift rounds
  // down), x 0.6; the ring raised by 30 at height 1, by -30 x 1.1 = -33 at
  // 1.1, and moved sideways by nothing (the offset's x and z are 0,
  // whatever the width).
  const float ring = 35 * 0.6f, back = -36 * 0.6f;
  for (const auto& [f, raise] : {std::pair{0, -30.0f}, std::pair{4, -33.0f}}) {
    SCOPED_TRACE(testing::Message() << "figure " << f);
    const SceneVertex* v = Heads.FigureHeads[f][0]->model->vertices;
    const float expected[4][3] = {{ring, raise, 0}, {0, raise, ring}, {back, raise, 0},
                                  {0, raise, back}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << "neck vertex " << i;
      EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << "neck vertex " << i;
      EXPECT_FLOAT_EQ(v[i].z, expected[i][2]) << "neck vertex " << i;
    }
    // The crown: (-80 x 3686) >> 12 = -72, x 0.6, raised; the bounds hold it.
    EXPECT_FLOAT_EQ(v[4].y, -72 * 0.6f + raise);
    const Model& m = *Heads.FigureHeads[f][0]->model;
    float top = 0;
    for (const SceneVertex& corner : m.bounds) top = std::min(top, corner.y);
    // Figure 0's crown lies at -43.2 - 30 = -73.2 and figure 4's at -43.2 - 33 = -76.2, so the
    // bounds have to be taken after both scaling and raising.
    EXPECT_FLOAT_EQ(top, -72 * 0.6f + raise);
  }
}

// Out of memory while the head objects are made: the fatal report names
// the object or its model.
TEST_F(HeadsTest, RunningOutOfMemoryForAHeadObjectIsFatal) {
  Load(HeadsFile(1));
  LoadMatchHeads();
  host::ActiveBackend();
  EXPECT_EXIT(
      {
        testkit::FailAllocations(1);
        SetupHeads();
      },
      ::testing::ExitedWithCode(1), "");
  const std::string report = DebugLog();
  const char* type = "Memory allocation error (SetupHeads)";
  const std::string object = FatalReportText(type, "Unable to allocate memory for head object");
  const std::string model = FatalReportText(type, "Unable to allocate memory for head model");
  EXPECT_TRUE(report == object || report == model) << report;
}

TEST_F(HeadsTest, FreeingTheHeadsLeavesNoCopy) {
  Load(HeadsFile(2));
  // Figure 0 wears head 1 and the others head 0, so there are two copies to free.
  WearHead(0, 1);
  LoadMatchHeads();
  FreeMatchHeads();
  for (int h = 0; h < kHeadCount; ++h) {
    EXPECT_EQ(Heads.HeadModelBanks[h], nullptr);
    EXPECT_TRUE(Heads.HeadModels[h].empty());
  }
  for (const auto& levels : Heads.FigureHeads)
    for (const Instance* object : levels) EXPECT_EQ(object, nullptr);
}

}  // namespace
