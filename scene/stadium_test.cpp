/*
 * Builds stadium banks in memory, runs addnewstadium on them and checks the global blocks it
 * fills, then drives the clock, the panels and whole frames against a recording renderer. The
 * fixtures build on one another: the first clears the global state, the next adds the TIMs of
 * boards and glass, the next a built stadium with a started clock, the last of that line
 * hand-placed panel corners. Since the state is global, a test that builds repeatedly in one
 * process resets before each build. Fatal cases run in a child process and are judged by the
 * report it leaves behind.
 */
#include "scene/stadium.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include <cstring>
#include <functional>
#include <numbers>
#include <string>

#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "platform/errors_test_support.h"
#include "records/mad_files.h"
#include "match/camera_words.h"
#include "match/session_words.h"
#include "records/match_settings.h"
#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/shading_tables.h"
#include "render/texture_store.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/match_assets.h"
#include "scene/scene_assets_test_support.h"
#include "scene/stadium_drawing.h"
#include "scene/stadium_table.h"
#include "scene/tim_list.h"

namespace {

using scene_fixtures::Bytes;
using scene_fixtures::StadiumBank;

constexpr float kPi = std::numbers::pi_v<float>;

class StadiumTest : public ::testing::Test {
 protected:
  StadiumTest() {
    Reset();
    Match.CurrentMatchSettings = &settings_;
  }
  ~StadiumTest() override {
    Reset();
    // settings_ dies with the fixture, so the global pointer to it must not outlive this
    // destructor.
    Match.CurrentMatchSettings = nullptr;
  }
  static void Reset() {
    // Setting the count to 0 makes the next build fill the pool from its start, which the tests
    // that compare vertex addresses rely on.
    VertexPool.VertexPoolCount = 0;
    SceneStore = SceneStoreBlock{};
    Stadiums = StadiumBlock{};
    MatchAssets = MatchAssetsBlock{};
    TimLists = TimListBlock{};
    RenderPath = RenderPathBlock{};
    RenderSwitches = RenderSwitchesBlock{};
    MatchCamera = MatchCameraBlock{};
    RenderGlobals.GroupDepthBias = 0;
  }
  void Build(const Bytes& bank, float x = 14336, float z = 9216) {
    // TIM 7 is the bank's first, and the half turn in b matches the way emitter points are placed,
    // as x - p.x and z - p.z.
    addnewstadium(7, bank.data(), bank.size(), x, 0.0f, z, 0.0f, kPi);
  }
  std::string DebugLog() const {
    return DebugLogIn(dir_.path());
  }
  MatchSettings settings_{};
  testkit::TempDir dir_;
  // Initialised from dir_, so it has to be declared after it; members are destroyed in reverse
  // order, so the directory outlives it.
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

TEST_F(StadiumTest, SeventeenSectionsMakeEightStandPartsAndNineteenAddTheAdditivePart) {
  // A bank holds two sections per object and one trailing section: 8 objects make 17, 9 make 19.
  for (int objects : {8, 9}) {
    SCOPED_TRACE(objects);
    Reset();
    Build(StadiumBank(objects));
    EXPECT_EQ(Stadiums.part_count, objects);
    EXPECT_EQ(Stadiums.has_additive_part, objects == 9);
    // Running total of vertices: without rolling panels no slots are added, so each part starts in
    // the pool where the last one ended.
    std::int32_t vertices = 0;
    for (int k = 0; k < objects; ++k) {
      const Instance* part = Stadiums.parts[k];
      ASSERT_NE(part, nullptr);
      // All at the stadium's place, turned half round: x and z mirrored.
      EXPECT_FLOAT_EQ(part->matrix.m[9], 14336.0f);
      EXPECT_FLOAT_EQ(part->matrix.m[11], 9216.0f);
      EXPECT_NEAR(part->matrix.m[0], -1.0f, 1e-6f);
      const Model& m = *part->model;
      EXPECT_EQ(m.vertex_count, 3u);
      EXPECT_EQ(m.normal_count, 0u);  // stands are prelit
      EXPECT_TRUE(m.primitives->prepared);
      EXPECT_EQ(m.vertices, VertexPool.VertexPool + vertices);
      // Triangle k has size 100 (k + 1); the fourth word is not the file's.
      EXPECT_FLOAT_EQ(m.vertices[1].x, 100.0f * static_cast<float>(k + 1));
      EXPECT_FLOAT_EQ(m.vertices[1].w, 0.0f);
      EXPECT_FLOAT_EQ(m.bounds[7].x, 100.0f * static_cast<float>(k + 1));
      vertices += 3;
    }
    EXPECT_EQ(VertexPool.VertexPoolCount, vertices);
  }
}

TEST_F(StadiumTest, EmitterPointsTurnIntoTheStadiumsPlaceAndTheFlagsAreKept) {
  scene_fixtures::EmitterLists lists;
  // The lists in between stay empty: a count of 0 must still move the reader on by its four bytes,
  // or the later lists would be read from the wrong place.
  lists[0][0] = {{100, -50, 200, 1}, {-300, -60, 0, 2}};
  lists[3][2] = {{14336, 0, 9216, 0}};
  lists[7][3] = {{1, 2, 3, 4}};
  Build(StadiumBank(8, scene_fixtures::TrailingSection(0x5, lists)), 1000.0f, 2000.0f);
  EXPECT_EQ(Stadiums.flags, 0x5u);
  ASSERT_EQ(Stadiums.emitters[0][0].size(), 2u);
  const EmitterPoint& p = Stadiums.emitters[0][0][1];
  EXPECT_FLOAT_EQ(p.x, 1300.0f);
  EXPECT_FLOAT_EQ(p.y, -60.0f);
  EXPECT_FLOAT_EQ(p.z, 2000.0f);
  EXPECT_FLOAT_EQ(p.w, 2.0f);
  ASSERT_EQ(Stadiums.emitters[3][2].size(), 1u);
  EXPECT_FLOAT_EQ(Stadiums.emitters[3][2][0].x, 1000.0f - 14336.0f);
  EXPECT_FLOAT_EQ(Stadiums.emitters[3][2][0].z, 2000.0f - 9216.0f);
  ASSERT_EQ(Stadiums.emitters[7][3].size(), 1u);
  EXPECT_TRUE(Stadiums.emitters[7][2].empty());
  EXPECT_TRUE(Stadiums.emitters[1][0].empty());
}

TEST_F(StadiumTest, ThreeStadiumsAreBuiltWiderOrLonger) {
  struct Case {
    std::uint8_t stadium;
    float x, z;  // vertex 2 of stand part 0: (0, -100, 100) in the file
  };
  const Case cases[] = {{0, 0, 100}, {4, 0, 100}, {30, 0, 100}, {28, 0, 100 * 4900.0f / 4096}};
  Match.CurrentMatchSettings = &settings_;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stadium));
    Reset();
    settings_.Stadium = c.stadium;
    Build(StadiumBank(8));
    const Model& m = *Stadiums.parts[0]->model;
    EXPECT_FLOAT_EQ(m.vertices[2].z, c.z);
    EXPECT_FLOAT_EQ(m.vertices[2].y, -100.0f);
    // 4096 stands for a scale of 1, so 4300 widens 100 to about 104.98 and 4900 to about 119.63.
    const float width = (c.stadium == 4 || c.stadium == 30) ? 100 * 4300.0f / 4096
                        : c.stadium == 28                   ? 100 * 4900.0f / 4096
                                                            : 100.0f;
    EXPECT_FLOAT_EQ(m.vertices[1].x, width);
    // The bounds must be taken after the scaling, or the visibility test would use a box narrower
    // than the stand.
    EXPECT_FLOAT_EQ(m.bounds[7].x, width);
  }
}

// A bank's faults, each spoiling a sound 17-section bank.
TEST_F(StadiumTest, ADamagedBankIsFatalNamingItsMember) {
  // Returns a copy of entry i: a change reaches the bank only when it is written back.
  const auto section_entry = [](Bytes& b, int i) {
    MadEntry e;
    std::memcpy(&e, b.data() + i * sizeof e, sizeof e);
    return e;
  };
  struct Spoiler {
    const char* what;
    std::function<void(Bytes&)> spoil;
    const char* reason;
  };
  const Spoiler spoilers[] = {
      {"a directory past the end", [](Bytes& b) { b.resize(40); }, "directory"},
      {"a section past the end",
       [&](Bytes& b) {
         // Only the size grows: the offset stays valid, but the sum of both passes the end of the
         // file.
         MadEntry e = section_entry(b, 3);
         e.size += 1000;
         std::memcpy(b.data() + 3 * sizeof e, &e, sizeof e);
       },
       "section 3 lies outside the file"},
      {"a record naming a vertex past its model",
       [&](Bytes& b) {
         // The F3 record of object 0 names vertex 2: make it 3.
         const MadEntry e = section_entry(b, 1);
         // Object 0 has vertices 0 to 2, so 3 is the first number out of range; section 1 holds
         // its primitives.
         b[e.offset + 4 + 4] = 3;
       },
       "object 0: a F3 record names vertex 3"},
  };
  for (const Spoiler& s : spoilers) {
    SCOPED_TRACE(s.what);
    Bytes bank = StadiumBank(8);
    s.spoil(bank);
    // Variant 5 is reported as member 10, because the report doubles the variant.
    MatchAssets.StadiumVariant = 5;
    // The build ends the process, so it runs in a child; the parent's blocks stay as they were and
    // no reset is needed between cases.
    EXPECT_EXIT(Build(bank), testing::ExitedWithCode(1), "");
    const std::string log = DebugLog();
    EXPECT_NE(log.find("Damaged stadium bank"), std::string::npos) << log;
    EXPECT_NE(log.find("STADIA member 10"), std::string::npos) << log;
    EXPECT_NE(log.find(s.reason), std::string::npos) << log;
  }
}

TEST_F(StadiumTest, MoreObjectsThanTheStadiumHoldsAreRefused) {
  // Ten objects make 21 sections; (21 - 1) / 2 = 10 exceeds 9, and the count is checked before a
  // model is built.
  EXPECT_EXIT(Build(StadiumBank(10)), testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("10 objects, more than 9"), std::string::npos) << DebugLog();
}

TEST(StadiumMatrixTest, ThePitchTextureFrameSpansOneRecordScale) {
  ShadingTables = ShadingTablesBlock{};
  // A value left over from before: the expected 0 shows that the whole frame is written, zeros
  // included.
  ShadingTables.PitchTextureFrame[0][0] = 5.0f;
  InitialiseStadiumMatrix();
  const float want[3][3] = {{0, 0, 0}, {1024, 0, 0}, {0, 0, 1024}};
  for (int p = 0; p < 3; ++p)
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(ShadingTables.PitchTextureFrame[p][c], want[p][c]);
}


// --- Boards, adverts and the side glass ------------------------------------

using data_builder::ModelDescription;
using Uv = std::array<std::uint8_t, 8>;

// The stadium bank's TIMs from 7: bank TIM 0 the stands' own, 1..4
// ADVERT01..04, 5 SIDEGLSS.
constexpr std::uint32_t kFirstTim = 7;
// Numbers inside the bank: with the first TIM at 7 the adverts become 8 to 11 and the glass 12.
constexpr std::uint32_t kAdvert[4] = {1, 2, 3, 4};
constexpr std::uint32_t kGlass = 5;
// A whole 128 x 32 advert, top edge first; and turned so that its top
// edge comes third.
constexpr Uv kWholeAdvert = {0, 0, 127, 0, 127, 31, 0, 31};
constexpr Uv kTurnedAdvert = {127, 31, 0, 31, 0, 0, 127, 0};
// Its height of 31 meets the limit but its width of 63 falls short of 79, so it is neither a
// template nor a panel.
constexpr Uv kSmallBoard = {0, 0, 63, 0, 63, 31, 0, 31};

// A board of four vertices 200 units on from the last, lights 1..4 on its
// corners.
void AddBoard(ModelDescription& m, std::uint32_t tim, const Uv& uv = kWholeAdvert) {
  const auto base = static_cast<std::uint16_t>(m.vertices.size());
  const float x = 50.0f * static_cast<float>(base);
  constexpr float kCorners[4][2] = {{0, -256}, {128, -256}, {128, 0}, {0, 0}};
  for (const auto& c : kCorners) m.vertices.push_back({x + c[0], c[1], 500, 0});
  PrimFST4Image r{};
  std::copy(uv.begin(), uv.end(), r.texels);
  for (std::uint16_t c = 0; c < 4; ++c) {
    r.vertices[c] = static_cast<std::uint16_t>(base + c);
    r.lights[c] = static_cast<std::uint16_t>(c + 1);
  }
  r.texture = tim;
  m.fst4.push_back(r);
}

// Names vertices 0 to 2 without adding them, so the part needs a board first; in a part without
// vertices BankOf would put its plain triangle in place of this one.
void AddGlassTriangle(ModelDescription& m) {
  PrimFST3Image r{};
  for (std::uint16_t c = 0; c < 3; ++c) r.vertices[c] = c;
  r.texture = kGlass;
  m.fst3.push_back(r);
}

// A bank of the given stand parts (empty ones become a plain triangle) and
// an empty trailing section with `flags`.
Bytes BankOf(std::vector<ModelDescription> parts, std::uint32_t flags = 1) {
  static const scene_fixtures::EmitterLists kNone;
  std::vector<Bytes> sections;
  for (ModelDescription& m : parts) {
    if (m.vertices.empty()) m = scene_fixtures::Triangle(100);
    // addnewstadium takes the sections in pairs, vertices before primitives, and the last section
    // as the trailing one, so the order of these pushes matters.
    sections.push_back(scene_fixtures::VertexSection(m));
    sections.push_back(data_builder::PrimitiveBlockImage(m));
  }
  sections.push_back(scene_fixtures::TrailingSection(flags, kNone));
  return data_builder::MadImage(sections);
}

std::vector<ModelDescription> EightParts() { return std::vector<ModelDescription>(8); }

class StadiumBoardsTest : public StadiumTest {
 protected:
  // Runs after the base constructor's Reset, which clears the TIM lists and the switches; tests
  // that call Reset themselves must repeat SetUpTims.
  StadiumBoardsTest() { SetUpTims(); }
  // The stadium's TIMs: ADVERT0s + 1 on page 2 + s at row 32 s.
  static void SetUpTims() {
    TimLists.TimCount = 20;
    for (int s = 0; s < 4; ++s)
      TimLists.AdvertTims[s] = static_cast<std::int32_t>(kFirstTim + kAdvert[s]);
    TimLists.SideGlassTim = static_cast<std::int32_t>(kFirstTim + kGlass);
    for (int s = 0; s < 4; ++s) {
      TimPlacementRecord& at = TextureStore.TimPlacement[kFirstTim + kAdvert[s]];
      at.x = 0;
      at.y = static_cast<std::uint8_t>(32 * s);
      at.page = static_cast<std::uint8_t>(2 + s);
      // No page number here equals a handle, so a test can tell which of the two a template took.
      at.handle = 0x100u + static_cast<std::uint32_t>(s);
      TextureStore.TimPalettes[kFirstTim + kAdvert[s]][1] = static_cast<std::uint16_t>(0x1000 + s);
    }
    RenderSwitches.frame.words[kBigScreenSwitch] = 1;
    RenderSwitches.frame.words[kRollingAdvertSwitch] = 1;
  }
  static const PrimFST4& Template(int slot) { return Stadiums.adverts.templates[slot]; }
  static const std::vector<PrimFST4>& Kept(int part) {
    return Stadiums.parts[part]->model->primitives->fst4;
  }
};

TEST_F(StadiumBoardsTest, TheSideGlassGoesOnlyUnderTheSoftwareRenderer) {
  for (const int software : {0, 1}) {
    SCOPED_TRACE(software);
    Reset();
    SetUpTims();
    RenderPath.SoftwareRendererActive = software;
    std::vector<ModelDescription> parts = EightParts();
    // Glass lies on both sides of the plain board in the list, so the removal has to keep the one
    // between. The software pass leaves 1 board and no triangle, the other pass 3 and 1.
    AddBoard(parts[2], kGlass);
    AddBoard(parts[2], 0, kSmallBoard);
    AddGlassTriangle(parts[2]);
    AddBoard(parts[2], kGlass);
    Build(BankOf(parts));
    const PrimitiveBlock& block = *Stadiums.parts[2]->model->primitives;
    EXPECT_EQ(block.fst4.size(), software ? 1u : 3u);
    EXPECT_EQ(block.fst3.size(), software ? 0u : 1u);
  }
}

TEST_F(StadiumBoardsTest, BoardsAndTheFirstTimAreFlaggedForTheDepthSort) {
  std::vector<ModelDescription> parts = EightParts();
  AddBoard(parts[0], 0, kSmallBoard);           // the bank's first TIM
  AddBoard(parts[0], kAdvert[1], kSmallBoard);  // an advert, too small to take
  AddBoard(parts[0], kGlass, kSmallBoard);      // neither
  Build(BankOf(parts));
  const std::vector<PrimFST4>& kept = Kept(0);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].flags & (PRIM_ADVERT_DEPTH | PRIM_FIRST_TIM_DEPTH), PRIM_FIRST_TIM_DEPTH);
  EXPECT_EQ(kept[1].flags & (PRIM_ADVERT_DEPTH | PRIM_FIRST_TIM_DEPTH), PRIM_ADVERT_DEPTH);
  EXPECT_EQ(kept[2].flags & (PRIM_ADVERT_DEPTH | PRIM_FIRST_TIM_DEPTH), 0u);
  EXPECT_FALSE(Stadiums.adverts.taken[1]) << "a small board is no template";
}

TEST_F(StadiumBoardsTest, RollingPanelsLeaveTheModelWithTwoVertexSlotsEach) {
  std::vector<ModelDescription> parts = EightParts();
  AddBoard(parts[0], kAdvert[3]);                  // panel 0, vertices 0..3
  AddBoard(parts[0], kAdvert[3], kSmallBoard);     // kept: too small
  AddBoard(parts[0], kAdvert[3], kTurnedAdvert);   // panel 1, vertices 8..11
  AddBoard(parts[3], kAdvert[3]);
  Build(BankOf(parts));
  const Model& m = *Stadiums.parts[0]->model;
  EXPECT_EQ(m.vertex_count, 12u);
  EXPECT_EQ(Kept(0).size(), 1u);
  // The pool holds part 0's 12 vertices and its 4 slots, then part 1.
  EXPECT_EQ(Stadiums.parts[1]->model->vertices, m.vertices + 16);
  const RollingPanels& p = Stadiums.panels[0];
  ASSERT_EQ(p.incoming.size(), 2u);
  ASSERT_EQ(p.outgoing.size(), 2u);
  EXPECT_EQ(Stadiums.panels[3].incoming.size(), 1u);
  EXPECT_EQ(Stadiums.panels[3].incoming[0].vertices[0], 4u) << "after part 3's own 4 vertices";
  // The height is the span between the first and last row, 31 - 0, not the 32 rows of the picture.
  EXPECT_EQ(Stadiums.adverts.height, 31);
  // Slots start at the vertex count of 12, two to a panel, so panel 1 has 12 + 2 x 1 = 14 and 15.
  // List B names its pair in reverse, which keeps its corners running round the quad.
  struct Want {
    std::uint16_t a[4], b[4], lights[4];
  };
  // Panel 1 was turned twice: its corner 2 (vertex 10) became corner 0,
  // its lights with it.
  const Want want[2] = {{{12, 13, 2, 3}, {0, 1, 13, 12}, {1, 2, 3, 4}},
                        {{14, 15, 8, 9}, {10, 11, 15, 14}, {3, 4, 1, 2}}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(p.incoming[i].vertices[c], want[i].a[c]);
      EXPECT_EQ(p.outgoing[i].vertices[c], want[i].b[c]);
      EXPECT_EQ(p.incoming[i].lights[c], want[i].lights[c]);
    }
    // The flag is set before the panels are taken out, so the records moved to the lists carry it
    // too.
    EXPECT_NE(p.incoming[i].flags & PRIM_ADVERT_DEPTH, 0u);
  }
}

TEST_F(StadiumBoardsTest, TemplatesComeFromTheFirstLargeBoardOfEachAdvertPlacedOnItsPage) {
  for (const int by_handle : {0, 1}) {
    SCOPED_TRACE(by_handle);
    Reset();
    SetUpTims();
    RenderPath.TextureByHandle = by_handle;
    std::vector<ModelDescription> parts = EightParts();
    AddBoard(parts[1], kAdvert[1], kSmallBoard);    // too small for a template
    AddBoard(parts[1], kAdvert[1], kTurnedAdvert);  // slot 1's template, normalised
    AddBoard(parts[2], kAdvert[1]);                 // slot 1 is taken already
    AddBoard(parts[4], kAdvert[3]);                 // slot 3's, and a panel
    Build(BankOf(parts));
    const RollingAdverts& ads = Stadiums.adverts;
    EXPECT_FALSE(ads.taken[0]);
    EXPECT_TRUE(ads.taken[1]);
    EXPECT_FALSE(ads.taken[2]);
    EXPECT_TRUE(ads.taken[3]);
    // The present list closes the gaps: slots 1 and 3 become positions 0 and 1, and current and
    // next count in positions, not slots.
    ASSERT_EQ(ads.present_count, 2);
    EXPECT_EQ(ads.present[0], 1);
    EXPECT_EQ(ads.present[1], 3);
    const PrimFST4& t = Template(1);
    // The place on the page is added to each v before the board is turned: 0 becomes 32 and 31
    // becomes 63.
    const std::uint8_t placed[8] = {0, 32, 127, 32, 127, 63, 0, 63};  // slot 1 at page row 32
    for (int i = 0; i < 8; ++i) EXPECT_EQ(t.texels[i], placed[i]) << i;
    EXPECT_EQ(t.texture, by_handle ? 0x101u : 3u);
    const std::int32_t tim = TimLists.AdvertTims[1];
    EXPECT_EQ(t.clut, TextureStore.ClutTables[tim].colours);
    EXPECT_EQ(TextureStore.ClutTables[tim].colours[1], 0x1001) << "the colour table is built";
    EXPECT_EQ(Kept(1).size(), 2u) << "templates stay on their boards";
    // Current 0, next 1: the boards start on the current advert, slot 1.
    EXPECT_EQ(ads.current, 0);
    EXPECT_EQ(ads.next, 1);
    const RollingPanels& boards = Stadiums.panels[4];
    for (const PrimFST4* panel : {&boards.incoming[0], &boards.outgoing[0]}) {
      EXPECT_EQ(panel->texture, t.texture);
      EXPECT_EQ(panel->texels[1], t.texels[1]);
      EXPECT_EQ(panel->clut, t.clut);
    }
    // Positions again: 1 is slot 3 for list A and 0 is slot 1 for list B.
    SetAdvertPanels(1, 0);
    EXPECT_EQ(Stadiums.panels[4].incoming[0].texture, Template(3).texture);
    EXPECT_EQ(Stadiums.panels[4].incoming[0].texels[1], Template(3).texels[1]);
    EXPECT_EQ(Stadiums.panels[4].outgoing[0].texture, t.texture);
    EXPECT_EQ(RenderSwitches.frame.words[kRollingAdvertSwitch], 1);
  }
}

TEST_F(StadiumBoardsTest, AStadiumWithoutAdvertsOrBigScreenTurnsTheirSwitchesOff) {
  struct Case {
    std::uint32_t flags;
    bool adverts;
    std::int32_t big_screen, rolling;
  };
  // The first case is the measure, with both switches kept. The other two take away the flag bit,
  // then the adverts, and each must clear one switch only.
  for (const Case& c : {Case{1, true, 1, 1}, Case{0, true, 0, 1}, Case{1, false, 1, 0}}) {
    SCOPED_TRACE(c.flags * 10 + c.adverts);
    Reset();
    SetUpTims();
    std::vector<ModelDescription> parts = EightParts();
    if (c.adverts) AddBoard(parts[0], kAdvert[0]);
    Build(BankOf(parts, c.flags));
    EXPECT_EQ(RenderSwitches.frame.words[kBigScreenSwitch], c.big_screen);
    EXPECT_EQ(RenderSwitches.frame.words[kRollingAdvertSwitch], c.rolling);
  }
}

TEST(NormaliseQuadTest, TurnsUntilTheTopEdgeComesFirstAndStopsAfterFourTurns) {
  struct Case {
    const char* what;
    Uv uv, want;
    std::uint16_t first_vertex;
  };
  // Each turn moves corner c + 1 to c, so the first vertex tells how far the quad was turned: 2
  // when the edge starts at corner 2, 1 when it starts at corner 1. Where no order fits, four
  // turns bring back the one it came with.
  const Case cases[] = {
      {"already first", kWholeAdvert, kWholeAdvert, 0},
      {"top edge third", kTurnedAdvert, {0, 0, 127, 0, 127, 31, 0, 31}, 2},
      {"top edge last", {0, 31, 0, 0, 127, 0, 127, 31}, {0, 0, 127, 0, 127, 31, 0, 31}, 1},
      {"degenerate: every v alike", {0, 5, 9, 5, 9, 5, 0, 5}, {0, 5, 9, 5, 9, 5, 0, 5}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrimFST4 q{};
    std::copy(c.uv.begin(), c.uv.end(), q.texels);
    for (std::uint16_t i = 0; i < 4; ++i) q.vertices[i] = i;
    NormaliseQuad(q);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(q.texels[i], c.want[i]) << i;
    EXPECT_EQ(q.vertices[0], c.first_vertex);
  }
}

// --- The advert clock ------------------------------------------------------

std::uint32_t g_clock = 0;
bool g_paused = false;

class AdvertClockTest : public StadiumBoardsTest {
 protected:
  // `slots` counts the adverts: slot 3 is always one, the rest are filled from slot 0, so 2 gives
  // slots 0 and 3, and 3 gives 0, 1 and 3.
  void BuildWithAdverts(int slots, std::uint32_t start = 1000) {
    std::vector<ModelDescription> parts = EightParts();
    AddBoard(parts[0], kAdvert[3]);  // a panel and slot 3's template
    for (int s = 0; s + 1 < slots; ++s) AddBoard(parts[1], kAdvert[s]);
    Build(BankOf(parts));
    g_clock = start;
    g_paused = false;
    UpdateRollingAdverts(g_clock, g_paused);  // starts the clock
  }
  static void Advance(std::uint32_t ms) {
    g_clock += ms;
    UpdateRollingAdverts(g_clock, g_paused);
  }
  static const PrimFST4& PanelA() { return Stadiums.panels[0].incoming[0]; }
};

TEST_F(AdvertClockTest, ARollStartsEveryEightSecondsAndLastsOne) {
  BuildWithAdverts(3);  // slots 0, 1 and 3
  const RollingAdverts& ads = Stadiums.adverts;
  Advance(7999);
  EXPECT_FALSE(ads.rolling);
  Advance(1);
  ASSERT_TRUE(ads.rolling);
  EXPECT_EQ(ads.next, 1);
  EXPECT_EQ(ads.timer, kAdvertMilliseconds);
  EXPECT_EQ(PanelA().texture, Template(1).texture) << "list A shows the incoming advert";
  EXPECT_EQ(Stadiums.panels[0].outgoing[0].texture, Template(0).texture);
  // The millisecond that started the roll already counts, so 1 + 499 gives 0.5; 498 more makes
  // 0.998 and the last 2 complete the second.
  Advance(499);
  EXPECT_FLOAT_EQ(ads.t, 0.5f);
  Advance(498);
  EXPECT_TRUE(ads.rolling);
  Advance(2);
  EXPECT_FALSE(ads.rolling);
  EXPECT_EQ(ads.current, 1);
  EXPECT_EQ(ads.t, 0.0f);
  EXPECT_EQ(ads.timer, kAdvertMilliseconds) << "the timer rests while a roll runs";
  // The next two rolls: to slot 3, then round to slot 0.
  for (const int position : {2, 0}) {
    Advance(7999);
    EXPECT_FALSE(ads.rolling);
    Advance(1);
    EXPECT_TRUE(ads.rolling);
    EXPECT_EQ(ads.next, position);
    // With the starting millisecond this is 1001 ms; the one over is dropped, so the next wait is
    // again a full 8000.
    Advance(1000);
    EXPECT_EQ(ads.current, position);
  }
}

TEST_F(AdvertClockTest, TheTimerRestsWhilePausedOrInCameraModeOne) {
  BuildWithAdverts(2);
  const RollingAdverts& ads = Stadiums.adverts;
  Advance(5000);
  g_paused = true;
  // The minute is used up by the clock but not taken from the timer, which stays at 3000; the 2999
  // and 1 at the end show it.
  Advance(60000);
  EXPECT_FALSE(ads.rolling);
  g_paused = false;
  MatchCamera.CurrentCameraMode = 1;
  Advance(60000);
  EXPECT_FALSE(ads.rolling);
  MatchCamera.CurrentCameraMode = 7;
  Advance(2999);
  EXPECT_FALSE(ads.rolling);
  Advance(1);
  EXPECT_TRUE(ads.rolling);
}

TEST_F(AdvertClockTest, OneAdvertRollsOnlyOntoItself) {
  BuildWithAdverts(1);
  const RollingAdverts& ads = Stadiums.adverts;
  EXPECT_EQ(ads.next, 0);
  // Steps of a whole second make a roll start and end in one call: the eighth empties the timer
  // and its 1000 ms bring t straight to 1. Thirty seconds hold three such rolls, at 8, 16 and 24.
  for (int second = 0; second < 30; ++second) {
    Advance(1000);
    EXPECT_EQ(ads.current, 0);
    EXPECT_EQ(ads.next, 0);
    EXPECT_EQ(PanelA().texture, Template(3).texture);
    EXPECT_EQ(Stadiums.panels[0].outgoing[0].texture, Template(3).texture);
  }
}

TEST_F(AdvertClockTest, AClockThatWrapsRoundStillStepsForward) {
  BuildWithAdverts(2, 0xffffff00u);
  // Adds 256 + 500 = 756: the clock goes from 0xffffff00 round to 500, and the unsigned difference
  // is still 756.
  Advance(0x100 + 500);  // past 0xffffffff
  EXPECT_FALSE(Stadiums.adverts.rolling);
  EXPECT_EQ(Stadiums.adverts.timer, 8000 - 756);
}

// --- Drawing the panels ----------------------------------------------------

class AdvertPanelTest : public AdvertClockTest {
 protected:
  AdvertPanelTest() {
    // Starts the clock at 1000 with slots 0 and 3 present. The vertex buffers are then filled by
    // hand, since DrawAdvertPanels reads corners that a transform would have left there.
    BuildWithAdverts(2);
    BindRecordingRenderer();
    // Panel 0 of part 0: corners 0..3, slots 4 and 5 after them.
    const ViewVertex corners[4] = {{0, 100, 1000, 0}, {128, 100, 1000, 0},
                                   {128, 0, 2000, 0}, {0, 0, 2000, 0}};
    const ScreenVertex screen[4] = {{300, 300}, {400, 300}, {400, 200}, {300, 200}};
    for (int c = 0; c < 4; ++c) {
      VertexBuffers.ViewVertices[c] = corners[c];
      VertexBuffers.ScreenVertices[c] = screen[c];
    }
  }
  // Sets the roll directly, without StartRoll, so both lists still show slot 0's advert, rows 0 to
  // 31.
  static void Roll(float t) {
    Stadiums.adverts.rolling = true;
    Stadiums.adverts.t = t;
  }
};

TEST_F(AdvertPanelTest, AtRestTheSlotsTakeTheTopEdgeAndOnlyListAIsDrawnWhenVisible) {
  ASSERT_EQ(PanelA().vertices[0], 4u);
  for (const int visible : {0, 1}) {
    // Cleared in each pass, so the call looked at after the loop is the visible pass's.
    RecordingRenderer.calls.clear();
    DrawAdvertPanels(0, visible);
    EXPECT_FLOAT_EQ(VertexBuffers.ViewVertices[4].z, 1000.0f);
    EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[5].x, 400.0f);
    EXPECT_EQ(RecordedSlotNames(),
              visible ? std::vector<std::string>{"hwfpDrawGT4"} : std::vector<std::string>{});
  }
  EXPECT_EQ(RecordingRenderer.calls[0].mode, 0);
  EXPECT_EQ(RecordingRenderer.calls[0].count, 1);
}

TEST_F(AdvertPanelTest, ARollMovesTheEdgeInCameraSpaceOrOnTheScreen) {
  // A roll leaves this row alone and works out list A's bottom from it, not from the bottom's last
  // value, so the second pass arrives at the same cut as the first.
  const std::uint8_t top_v = PanelA().texels[1];
  for (const int software : {0, 1}) {
    SCOPED_TRACE(software);
    RenderPath.SoftwareProjectionPath = software;
    Roll(0.25f);
    RecordingRenderer.calls.clear();
    DrawAdvertPanels(0, 1);
    const ViewVertex& n = VertexBuffers.ViewVertices[4];
    // A quarter of the way from the bottom edge (z 2000) to the top (1000).
    EXPECT_FLOAT_EQ(n.z, 1750.0f);
    EXPECT_FLOAT_EQ(n.w, 1.0f / 1750.0f);
    if (software) {
      EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[4].y, 225.0f);
      EXPECT_FLOAT_EQ(VertexBuffers.ScreenVertices[5].x, 400.0f);
    } else {
      EXPECT_FLOAT_EQ(n.y, 25.0f);
      EXPECT_FLOAT_EQ(VertexBuffers.ViewVertices[5].x, 128.0f);
    }
    EXPECT_EQ(RecordedSlotNames(), (std::vector<std::string>{"hwfpDrawGT4", "hwfpDrawGT4"}));
  }
  // List A's bottom: top + t H; list B's top: bottom - (1 - t) H, truncated.
  EXPECT_EQ(PanelA().texels[5], top_v + 7);  // 31 x 0.25 = 7.75
  EXPECT_EQ(PanelA().texels[7], top_v + 7);
  const PrimFST4& b = Stadiums.panels[0].outgoing[0];  // slot 0: v 0..31
  EXPECT_EQ(b.texels[5], 31);
  EXPECT_EQ(b.texels[1], 7);  // 31 - 31 x 0.75 = 7.75
  EXPECT_EQ(b.texels[3], 7);
}

// The frame hands the stadium the session's clock and pause: the adverts'
// timer runs by them.
TEST_F(AdvertPanelTest, TheStadiumRunsItsAdvertsByTheClockAndPauseItIsHanded) {
  const RollingAdverts& ads = Stadiums.adverts;
  // The clock was started at 1000, so 5000 ms have gone and 3000 of 8000 remain. The next 60000
  // pass while paused; from 66000 to 68999 takes 2999, and one more starts the roll.
  DrawStadium(6000, false);
  EXPECT_EQ(ads.timer, 3000);
  DrawStadium(66000, true);
  EXPECT_EQ(ads.timer, 3000);
  DrawStadium(68999, false);
  EXPECT_FALSE(ads.rolling);
  DrawStadium(69000, false);
  EXPECT_TRUE(ads.rolling);
  const float t = ads.t;
  RenderSwitches.frame.words[kRollingAdvertSwitch] = 0;
  DrawStadium(69500, false);
  EXPECT_EQ(ads.t, t) << "with the adverts switched off their clock stands";
}

// --- Visibility ------------------------------------------------------------

// A box from (x0, y0, z0) to (x1, y1, z1) in camera space: the stand view
// matrix is the identity.
std::int32_t BoxVisible(float x0, float y0, float z0, float x1, float y1, float z1) {
  static Model model;
  // The bits of i choose the end in x, y and z, so the eight corners cover the box once each.
  for (int i = 0; i < kBoxCorners; ++i)
    model.bounds[i] = {(i & 4) ? x1 : x0, (i & 2) ? y1 : y0, (i & 1) ? z1 : z0, 0};
  Instance part;
  part.model = &model;
  Stadiums.stand_view = kIdentityMatrix34;
  return IsStandPartVisible(part);
}

TEST(StandVisibilityTest, ABoxIsSeenUnlessNearTheEyeOrWhollyToOneSideOrBelow) {
  Projection = ProjectionBlock{};  // clip factors 1.92 and 2.56
  struct Case {
    const char* what;
    float box[6];
    std::int32_t visible;
  };
  // Traced with x 800: 800 x 1.92 = 1536 is beyond z 1000, code 4, and at z -500 beyond 500 on the
  // mirrored side, code 8; they share no bit, so the box is seen. At z 500 and 1000 both give 4
  // and it is not. A corner at exactly 15 units counts as far enough.
  const Case cases[] = {
      {"straddling the view", {-5000, -100, 500, 5000, 100, 3000}, 1},
      {"within 15 units, straddling", {-5000, -5000, -10, 5000, 5000, 14.9f}, 0},
      {"reaching 15 units", {-5000, -5000, -10, 5000, 5000, 15}, 1},
      {"wholly right", {2000, -100, 500, 3000, 100, 1000}, 0},
      {"wholly left", {-3000, -100, 500, -2000, 100, 1000}, 0},
      {"wholly below", {-100, -3000, 500, 100, -2000, 1000}, 0},
      {"above the view is kept", {-100, 2000, 500, 100, 3000, 1000}, 1},
      // Behind the eye the right side is seen on the left: the box crosses.
      {"right, in front and behind", {800, -10, -500, 900, 10, 1000}, 1},
      {"right, in front only", {800, -10, 500, 900, 10, 1000}, 0},
      {"from behind the eye into view", {-100, -10, -2000, 100, 10, 1000}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BoxVisible(c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5]), c.visible);
  }
}

// --- The stadium's frame ---------------------------------------------------

struct DrawEvent {
  std::string what;
  std::int32_t bias;
  bool operator==(const DrawEvent&) const = default;
};
// Filled by plain functions put in the renderer's slots, hence global; the frame fixture clears
// it.
std::vector<DrawEvent> g_events;

// A draw call carries only its records, so the part is found by their address; records of no part
// are taken for the touchline object's.
std::string ModelOf(const PrimF3* records) {
  for (int k = 0; k < kStadiumObjectLimit; ++k)
    if (Stadiums.parts[k] && Stadiums.parts[k]->model->primitives->f3.data() == records)
      return "part " + std::to_string(k);
  return "touchline";
}

std::vector<std::array<ViewVertex, 2>> g_touchline_points;

void LogF3(const PrimF3* r, const ScreenVertex*, std::int32_t, std::int32_t) {
  g_events.push_back({ModelOf(r), RenderGlobals.GroupDepthBias});
  // Copied at once, because the second touchline object is transformed into the same buffers.
  if (g_events.back().what == "touchline")
    g_touchline_points.push_back({VertexBuffers.ViewVertices[0], VertexBuffers.ViewVertices[1]});
}
void LogAdditive(std::int32_t on) {
  g_events.push_back({on ? "additive" : "opaque", RenderGlobals.GroupDepthBias});
}
void LogCulling(std::int32_t on) {
  g_events.push_back({on ? "culling" : "no culling", RenderGlobals.GroupDepthBias});
}

class StadiumFrameTest : public StadiumTest {
 protected:
  StadiumFrameTest() {
    Match.CurrentMatchSettings = &settings_;
    settings_.Stadium = 0;  // two touchline objects
    BindRecordingRenderer();
    // These three must follow the binding, which fills the slots with its own recorders.
    Renderer.hwfpDrawF3 = LogF3;
    Renderer.hwfpSetAdditive = LogAdditive;
    Renderer.hwfpSetCulling = LogCulling;
    g_events.clear();
    g_touchline_points.clear();
    // 4096 steps make a full turn, and the table runs on by kCosineOffset so that the cosine can
    // be read from the same array, started further in.
    for (int i = 0; i < kSineTableEntries + kCosineOffset; ++i)
      MatchSession.SinTable[i] = static_cast<float>(std::sin(i * 6.283185307179586 / 4096));
    MatchSession.CosTable = MatchSession.SinTable + kCosineOffset;
    Projection = ProjectionBlock{};
    // The stadium's centre 2000 in front of the eye.
    ViewSetup.ViewMatrix = TranslationMatrix(-14336, 0, -9216 + 2000);
  }
  ~StadiumFrameTest() override {
    ViewSetup = ViewSetupBlock{};
    MatchSession = MatchSessionBlock{};
  }
  static void AddTouchlineObject() {
    static Bytes bank = scene_fixtures::FloatModelBank(1);
    CreateMadInstances(0, bank.data(), bank.size(), "touchline", MatchAssets.touchline, 0, 0, 0,
                       0, 0);
    MatchAssets.touchline_count = 1;
  }
};

TEST_F(StadiumFrameTest, StandsInTheirOrderThenTheGlowsThenTheTouchlineObjectsEachAtItsBias) {
  Build(StadiumBank(9));
  AddTouchlineObject();
  RenderSwitches.frame.words[kRollingAdvertSwitch] = 0;
  DrawStadium(0, false);
  std::vector<DrawEvent> want;
  // The order is written out rather than taken from kStandOrder, so a change to that table shows
  // up here.
  for (const int k : {0, 2, 4, 6, 1, 3, 5, 7}) want.push_back({"part " + std::to_string(k), 30});
  // The glows still have the stands' bias of 30; -25 is in force before culling is switched on and
  // lasts until it is off again.
  want.insert(want.end(), {{"additive", 30}, {"part 8", 30}, {"opaque", 30}, {"culling", -25},
                           {"touchline", -25}, {"touchline", -25}, {"no culling", -25}});
  EXPECT_EQ(g_events, want);
  EXPECT_EQ(RenderGlobals.GroupDepthBias, 0);
}

TEST_F(StadiumFrameTest, TheTouchlineObjectsStandAtTheirPlacesTurnedToThePitch) {
  Build(StadiumBank(8));
  AddTouchlineObject();
  DrawStadium(0, false);
  // Vertices 0 and 1 of the object, (0, 0, 0) and (10, 0, 0), turned half
  // round at (centre + x0, centre + z0), then at x1: in camera space the
  // pitch centre is (0, 0, 2000).
  const float* place = kTouchlineObjectPlaces[0];
  ASSERT_EQ(g_touchline_points.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const ViewVertex* v = g_touchline_points[i].data();
    // Near 14336 neighbouring floats lie about 0.001 apart, so the sums are compared within 0.01.
    EXPECT_NEAR(v[0].x, place[2 * i], 1e-2f);
    EXPECT_NEAR(v[0].z, 2000 + place[2 * i + 1], 1e-2f);
    EXPECT_NEAR(v[1].x, place[2 * i] - 10, 1e-2f);
  }
}

TEST_F(StadiumFrameTest, NoGlowsWhileNoStandIsSeenAndNothingWithoutAStadium) {
  Build(StadiumBank(9));
  // The stands' corners come out near z -5000, all nearer than 15, so no part passes the box test.
  ViewSetup.ViewMatrix = TranslationMatrix(-14336, 0, -9216 - 5000);  // the stadium behind
  settings_.Stadium = 1;  // no touchline objects
  // Build has already copied the settings' stadium, so the row used for drawing is changed
  // directly.
  Stadiums.stadium = 1;
  DrawStadium(0, false);
  EXPECT_TRUE(g_events.empty());
  Stadiums = StadiumBlock{};
  DrawStadium(0, false);
  EXPECT_TRUE(g_events.empty());
}

// --- Limits of the bank ----------------------------------------------------

TEST_F(StadiumBoardsTest, WhatABankAsksPastTheGamesLimitsIsFatalNamingTheVariant) {
  struct Case {
    const char* what;
    std::function<Bytes()> bank;
    const char* reason;
  };
  const Case cases[] = {
      {"41 panels on one part",
       [] {
         std::vector<ModelDescription> parts = EightParts();
         // The limit of 40 counts for one part, so the 41st board is the first refused.
         for (int i = 0; i < 41; ++i) AddBoard(parts[6], kAdvert[3]);
         return BankOf(parts);
       },
       "stadium variant 5: stand part 6 has more than 40 rolling panels"},
      {"vertices and slots past one transform",
       [] {
         std::vector<ModelDescription> parts = EightParts();
         // Thirty boards give 30 panels and 60 slots; padded to 4040 the vertices alone fit, but
         // 4040 + 60 = 4100 passes 4096.
         for (int i = 0; i < 30; ++i) AddBoard(parts[1], kAdvert[3]);
         parts[1].vertices.resize(4040, VertexImage{0, 0, 0, 0});
         return BankOf(parts);
       },
       "stadium variant 5: stand part 1 needs 4040 vertices and 60 panel slots, more than the "
       "4096 of one transform"},
      {"emitter counts past the section",
       [] {
         Bytes bank = StadiumBank(8);
         MadEntry e;
         std::memcpy(&e, bank.data() + 16 * sizeof e, sizeof e);
         // One byte short, the section still lies inside the file, so the directory check passes;
         // part 7's counts need 16 bytes and find 15.
         e.size -= 1;
         std::memcpy(bank.data() + 16 * sizeof e, &e, sizeof e);
         return bank;
       },
       "stadium variant 5: the trailing section's counts run past its end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes bank = c.bank();
    MatchAssets.StadiumVariant = 5;
    EXPECT_EXIT(Build(bank), testing::ExitedWithCode(1), "");
    EXPECT_EQ(DebugLog(), FatalReportText("addnewstadium", c.reason));
  }
}

}  // namespace
