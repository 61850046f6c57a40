#include "scene/stadium.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numbers>
#include <string>

#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "platform/errors_test_support.h"
#include "records/mad_files.h"
#include "records/match_settings.h"
#include "render/shading_tables.h"
#include "scene/match_assets.h"
#include "scene/scene_assets_test_support.h"

namespace {

using scene_fixtures::Bytes;
using scene_fixtures::StadiumBank;

constexpr float kPi = std::numbers::pi_v<float>;

class StadiumTest : public ::testing::Test {
 protected:
  StadiumTest() { Reset(); }
  ~StadiumTest() override {
    Reset();
    Match.CurrentMatchSettings = nullptr;
  }
  static void Reset() {
    VertexPool.VertexPoolCount = 0;
    SceneStore = SceneStoreBlock{};
    Stadiums = StadiumBlock{};
    MatchAssets = MatchAssetsBlock{};
  }
  void Build(const Bytes& bank, float x = 14336, float z = 9216) {
    addnewstadium(7, bank.data(), bank.size(), x, 0.0f, z, 0.0f, kPi);
  }
  std::string DebugLog() const {
    return DebugLogIn(dir_.path());
  }
  MatchSettings settings_{};
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

TEST_F(StadiumTest, SeventeenSectionsMakeEightStandPartsAndNineteenAddTheAdditivePart) {
  for (int objects : {8, 9}) {
    SCOPED_TRACE(objects);
    Reset();
    Build(StadiumBank(objects));
    EXPECT_EQ(Stadiums.part_count, objects);
    EXPECT_EQ(Stadiums.has_additive_part, objects == 9);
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
    const float width = (c.stadium == 4 || c.stadium == 30) ? 100 * 4300.0f / 4096
                        : c.stadium == 28                   ? 100 * 4900.0f / 4096
                                                            : 100.0f;
    EXPECT_FLOAT_EQ(m.vertices[1].x, width);
    EXPECT_FLOAT_EQ(m.bounds[7].x, width);
  }
}

// A bank's faults, each spoiling a sound 17-section bank.
TEST_F(StadiumTest, ADamagedBankIsFatalNamingItsMember) {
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
         MadEntry e = section_entry(b, 3);
         e.size += 1000;
         std::memcpy(b.data() + 3 * sizeof e, &e, sizeof e);
       },
       "section 3 lies outside the file"},
      {"a record naming a vertex past its model",
       [&](Bytes& b) {
         // The F3 record of object 0 names vertex 2: make it 3.
         const MadEntry e = section_entry(b, 1);
         b[e.offset + 4 + 4] = 3;
       },
       "object 0: a F3 record names vertex 3"},
      {"a short trailing section",
       [&](Bytes& b) {
         MadEntry e = section_entry(b, 16);
         e.size -= 1;
         std::memcpy(b.data() + 16 * sizeof e, &e, sizeof e);
       },
       "the trailing section's counts run past its end"},
  };
  for (const Spoiler& s : spoilers) {
    SCOPED_TRACE(s.what);
    Bytes bank = StadiumBank(8);
    s.spoil(bank);
    MatchAssets.StadiumVariant = 5;
    EXPECT_EXIT(Build(bank), testing::ExitedWithCode(1), "");
    const std::string log = DebugLog();
    EXPECT_NE(log.find("Damaged stadium bank"), std::string::npos) << log;
    EXPECT_NE(log.find("STADIA member 10"), std::string::npos) << log;
    EXPECT_NE(log.find(s.reason), std::string::npos) << log;
  }
}

TEST_F(StadiumTest, MoreObjectsThanTheStadiumHoldsAreRefused) {
  EXPECT_EXIT(Build(StadiumBank(10)), testing::ExitedWithCode(1), "");
  EXPECT_NE(DebugLog().find("10 objects, more than 9"), std::string::npos) << DebugLog();
}

TEST(StadiumMatrixTest, ThePitchTextureFrameSpansOneRecordScale) {
  ShadingTables = ShadingTablesBlock{};
  ShadingTables.PitchTextureFrame[0][0] = 5.0f;
  InitialiseStadiumMatrix();
  const float want[3][3] = {{0, 0, 0}, {1024, 0, 0}, {0, 0, 1024}};
  for (int p = 0; p < 3; ++p)
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(ShadingTables.PitchTextureFrame[p][c], want[p][c]);
}

}  // namespace
