/*
 * Checks the figure code in stages: the blend of clip and phase, the detail level, the world
 * matrix, the mapping of body textures to loaded TIMs, the part matrices, and the reading of body
 * vertices. The code under test works on global blocks such as Match, Figures and FigureDrawing,
 * so the fixtures fill those blocks by hand and clear them again around each test. The expected
 * values are small numbers worked out by hand, chosen so that a wrong branch gives a visibly
 * different result.
 */
#include "scene/figure_drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "database/match_teams.h"
#include "host/testkit/testkit.h"
#include "match/animation_clips.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "match/presentation_hooks.h"
#include "match/session_words.h"
#include "platform/errors_test_support.h"
#include "records/model_files.h"
#include "render/view_setup.h"
#include "scene/figure_setup.h"
#include "scene/match_assets.h"
#include "scene/skeleton.h"

namespace {

// Builds a previous-tick entry from the two fields the blend cases vary; the phase goes into
// clock_low.
ReplayObjectEntry Entry(std::int16_t clip, std::int16_t phase) {
  ReplayObjectEntry e;
  e.clip = clip;
  e.clock_low = phase;
  return e;
}

TEST(FigureBlendTest, ThePhaseIsBlendedWithThePreviousTick) {
  struct Case {
    const char* what;
    std::int16_t previous_clip, previous_phase;
    std::int32_t clip, phase;
    float f;
    std::int32_t want_clip, want_phase;
    bool previous;
  };
  // A clip's phase runs 0..4095. Where the current phase is lower than the previous one it counts
  // as 4096 further on, so the blend goes forwards through the end of the clip. With a new clip
  // the sum also picks the clip: below 4096 the old one is still playing out, from 4096 on the new
  // one has begun at the sum less 4096, as 4572 gives 476.
  const Case cases[] = {
      {"same clip, wrapped: 0.5 x 4000 + 0.5 x 4196 = 4098", 5, 4000, 5, 100, 0.5f, 5, 2, false},
      {"same clip, onwards", 5, 1000, 5, 2000, 0.25f, 5, 1250, false},
      {"a new clip: 2250 + 1274 = 3524 on the old one", 7, 3000, 9, 1000, 0.25f, 7, 3524, true},
      {"a new clip: 750 + 3822 = 4572, past 4096: the new one", 7, 3000, 9, 1000, 0.75f, 9, 476, false},
      {"a new clip at f = 0 stays on the old", 7, 100, 9, 50, 0.0f, 7, 100, true},
  };
  for (const Case& c : cases) {
    const FigurePose pose =
        BlendFigurePose(c.clip, c.phase, Entry(c.previous_clip, c.previous_phase), c.f);
    EXPECT_EQ(pose.clip, c.want_clip) << c.what;
    EXPECT_EQ(pose.phase, c.want_phase) << c.what;
    EXPECT_EQ(pose.previous_clip, c.previous) << c.what;
  }
}

TEST(FigureBlendTest, TheDepthChoosesTheLevelAndTheFirstDepthIsLevelOne) {
  Figures = {};
  // The pairs sit on both sides of each limit: 2048, 4096 and 7000 themselves already belong to
  // the next level, and past 7000 the level stays 3.
  const std::pair<float, std::int32_t> cases[] = {
      {100, 0}, {2047.9f, 0}, {2048, 1}, {4095, 1}, {4096, 2}, {6999, 2}, {7000, 3}, {90000, 3}};
  for (const auto& [depth, level] : cases) EXPECT_EQ(FigureDetailLevel(depth), level) << depth;
}

class FigureMatrixTest : public ::testing::Test {
 protected:
  // One static entry set serves every test of the fixture, so BlendFrame can point at it; the
  // constructor clears it, or a test would blend with the places of the one before.
  static inline ReplayFrameWords previous_;

  FigureMatrixTest() {
    ResetMatchGlobals();
    FigureDrawing = {};
    Pitch = {};
    previous_ = {};
    FigureDrawing.BlendFrame = &previous_;
    // Halfway between the ticks, so a blended place is the plain mean: 0 and 1000 give 500.
    FigureDrawing.TickFraction = 0.5f;
  }
  ~FigureMatrixTest() override {
    FigureDrawing = {};
    ResetMatchGlobals();
  }

  // Record `index` at (x, z) facing along cos, sin; the previous tick at
  // (px, pz) playing `previous_clip`.
  PlayerRecord& Place(int index, std::int16_t x, std::int16_t z, std::int16_t px,
                      std::int16_t pz, std::int16_t previous_clip) {
    // The reference leads into Match itself, so a test can change the record further before it
    // builds the matrix.
    PlayerRecord& r = Match.MatchPlayers[index];
    r.index = static_cast<std::int16_t>(index);
    r.position = {x, 0, z};
    // Cosine and sine are fixed point with 4096 for one, so this is an unturned heading.
    r.facing_cos = 4096;
    r.facing_sin = 0;
    ReplayObjectEntry& e = previous_.Objects[index];
    e.x = px;
    e.z = pz;
    e.clip = previous_clip;
    return r;
  }
  // Twelve floats: elements 0..8 are the three rows of the rotation and 9..11 the place.
  const float* MatrixOf(int figure) { return FigureDrawing.FigureMatrices[figure].m; }
};

TEST_F(FigureMatrixTest, OddPeriodsTurnTheRowsAndMirrorThePlace) {
  // The previous tick has the same place, so the blend changes nothing and the numbers below come
  // from heading and period alone.
  PlayerRecord& r = Place(3, 1000, 2000, 1000, 2000, 20);
  r.facing_cos = 2048;
  r.facing_sin = 1024;
  BuildFigureMatrix(r);
  // 2048 / 4096 gives 0.5 and 1024 / 4096 gives 0.25; the middle row is -1 because the figure's y
  // axis is turned over.
  const float even[12] = {0.5f, 0, -0.25f, 0, -1, 0, 0.25f, 0, 0.5f, 1000, 0, 2000};
  for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(MatrixOf(3)[k], even[k]) << k;
  Match.PeriodCode = 1;
  BuildFigureMatrix(r);
  // Half a turn negates the first and third rows and leaves the middle one. The place is counted
  // from the opposite ends: x becomes 28672 - 1000 = 27672, and z the pitch width less 2000.
  const float odd[12] = {-0.5f, 0, 0.25f, 0, -1, 0, -0.25f, 0, -0.5f, 28672 - 1000.0f, 0,
                         static_cast<float>(Pitch.PitchWidth) - 2000};
  for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(MatrixOf(3)[k], odd[k]) << k;
}

TEST_F(FigureMatrixTest, ThePlaceIsBlendedUnlessTheRulesTakeTheTickAsItIs) {
  struct Case {
    const char* what;
    int index;
    std::int16_t previous_clip;  // clip 0 plays by root motion, clip 6 in place
    std::uint16_t human;
    std::int16_t px;
    float want_x;
  };
  // The current x is 1000, so 500 means blended and 1000 means the tick taken as it is. For a
  // computer player the previous clip decides. For a human player the distance does: 30 units are
  // left unblended, while 32 give (968 + 1000) / 2 = 984.
  const Case cases[] = {
      {"a computer player on an in-place clip", 4, 6, 0, 0, 500},
      {"a computer player on a root-motion clip", 4, 0, 0, 0, 1000},
      {"a human player on a root-motion clip", 4, 0, 1, 0, 500},
      {"a human player moving little", 4, 6, 1, 970, 1000},
      {"a human player moving 32", 4, 6, 1, 968, 984},
  };
  for (const Case& c : cases) {
    PlayerRecord& r = Place(c.index, 1000, 0, c.px, 0, c.previous_clip);
    r.human = c.human;
    BuildFigureMatrix(r);
    EXPECT_FLOAT_EQ(MatrixOf(c.index)[9], c.want_x) << c.what;
  }
}

TEST_F(FigureMatrixTest, OfficialsAreNotBlended) {
  // The previous place and the in-place clip would give a player 500, so 1000 shows that the index
  // alone rules the blend out.
  PlayerRecord& referee = Place(22, 1000, 0, 0, 0, 6);
  BuildFigureMatrix(referee);
  EXPECT_FLOAT_EQ(MatrixOf(22)[9], 1000) << "figure index 22 is above 21";
}

TEST(FigureMatrixRowsTest, TheRowScalesTouchTheirRowsAlone) {
  Matrix34 m{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  ScaleMatrixRowY(m, 2);
  ScaleMatrixRowsXZ(m, 0.5f);
  // The y scale doubles elements 3..5 and the other halves 0..2 and 6..8; the place in 9..11 must
  // come through unchanged, since the scales are meant for the body and not for where it stands.
  const float want[12] = {0.5f, 1, 1.5f, 8, 10, 12, 3.5f, 4, 4.5f, 10, 11, 12};
  for (int k = 0; k < 12; ++k) EXPECT_FLOAT_EQ(m.m[k], want[k]) << k;
}

// Gives each texture bank its own round first number, so a mapped TIM shows both the bank it came
// from and the offset within it: 328 can only be team 0's keeper kit plus 28.
class FigureTimTest : public ::testing::Test {
 protected:
  FigureTimTest() {
    ResetMatchGlobals();
    Figures = {};
    MatchAssets = {};
    MatchTeams = MatchSquadBlock{};
    MatchAssetsBlock& a = MatchAssets;
    a.kit_first[0] = 100;
    a.kit_first[1] = 200;
    a.keeper_first[0] = 300;
    a.keeper_first[1] = 400;
    a.backs_first[0] = 500;
    a.backs_first[1] = 600;
    a.common_first = 700;
    a.referee_first = 800;
    // The skin banks lie ten apart and each squad entry below gets skin 2, so skin textures count
    // from 920.
    for (int s = 0; s < kSkinBanks; ++s) a.skin_first[s] = 900 + 10 * s;
    for (int k = 0; k < kMatchSquadEntries; ++k) MatchTeams.MatchSquads[k].skin = 2;
    for (int f = 0; f < kFigureCount; ++f) Figures.FigureBackSlot[f] = f % 11;
    Figures.SubstituteBackSlot[0] = Figures.SubstituteBackSlot[1] = 11;
  }
  ~FigureTimTest() override {
    MatchAssets = {};
    Figures = {};
    MatchTeams = MatchSquadBlock{};
  }
  // Takes the bases from the figure and set first, as BuildFigureModels does, so the tests cover
  // both steps together.
  std::int32_t Map(std::int32_t local, std::int32_t figure, std::int32_t set) {
    return MapFigureTim(local, FigureBasesOf(figure, set), figure, set);
  }
};

TEST_F(FigureTimTest, EachSetMapsItsLocalNumbersByTheTable) {
  Figures.KeeperKitNumbers[0] = 0;
  Figures.KeeperKitNumbers[1] = 1;
  struct Case {
    const char* what;
    std::int32_t local, figure, set, want;
  };
  // In the normal set, kit numbers lose 12: 20 becomes 100 + 8 = 108. In the alternate set the
  // keeper kit is counted without a shift, 300 + 28 = 328, while 29..31 go back to the team's kit
  // less 16, so 29 becomes 100 + 13 = 113.
  const Case cases[] = {
      {"normal: skin", 3, 5, 0, 920 + 3},
      {"normal: common", 9, 5, 0, 701},
      {"normal: kit", 20, 5, 0, 108},
      {"normal: team 1's kit", 20, 15, 0, 208},
      {"keeper, other kit: skin", 7, 0, 1, 927},
      {"keeper, other kit: common", 11, 0, 1, 703},
      {"keeper, other kit: 29 is the kit's shorts", 29, 0, 1, 113},
      {"keeper, other kit: 31", 31, 0, 1, 115},
      {"keeper, other kit: 28 is the keeper kit's", 28, 0, 1, 328},
      {"team 1's keeper kit", 20, 11, 1, 420},
      {"the referee's kit", 20, 22, 0, 808},
      {"team 1's substitute in the alternate set", 20, 31, 1, 420},
  };
  for (const Case& c : cases) EXPECT_EQ(Map(c.local, c.figure, c.set), c.want) << c.what;
}

TEST_F(FigureTimTest, KeeperKitTwoTakesItsOwnTimsButTheCommonOnes) {
  // Number 2 switches to the rules where just 8..10 leave the keeper kit; the others are added to
  // its first TIM, as 300 + 11 = 311.
  Figures.KeeperKitNumbers[0] = Figures.KeeperKitNumbers[1] = 2;
  EXPECT_EQ(Map(3, 0, 1), 303) << "its own skins";
  EXPECT_EQ(Map(9, 0, 1), 701) << "common 8..10";
  EXPECT_EQ(Map(11, 0, 1), 311) << "11 is its own";
  EXPECT_EQ(Map(29, 0, 1), 329);
}

TEST_F(FigureTimTest, TheKeeperKitNumberIsTeamOnesForItsKeeperAndSubstitutes) {
  // With different numbers for the two teams, local 11 tells whose rules were used: kit 2 gives
  // 400 + 11 = 411, kit 0 gives the common 700 + 3 = 703.
  Figures.KeeperKitNumbers[0] = 0;
  Figures.KeeperKitNumbers[1] = 2;  // a mix only tests can make
  EXPECT_EQ(Map(9, Match.TeamBStart, 1), 701) << "TeamBStart: team 1's kit 2, common";
  EXPECT_EQ(Map(11, Match.TeamBStart, 1), 411);
  EXPECT_EQ(Map(11, 22 + 8, 1), 411) << "n + 8 too";
  EXPECT_EQ(Map(11, 22 + 7, 1), 703) << "team 0's last substitute keeps team 0's";
}

TEST_F(FigureTimTest, TheShirtBackIsTheFiguresOwnSlot) {
  Figures.KeeperKitNumbers[0] = Figures.KeeperKitNumbers[1] = 0;
  // Local 12 leaves the kit and becomes the figure's own back: the team's first back plus the
  // slot. Figure 14 has slot 3, so 603; the bench shares slot 11. An official has no back slot and
  // stays at 800 + 12 - 12.
  EXPECT_EQ(Map(12, 5, 0), 505) << "a player's slot";
  EXPECT_EQ(Map(12, 14, 0), 600 + 14 % 11) << "team 1's";
  EXPECT_EQ(Map(12, 26, 0), 511) << "team 0's substitute";
  EXPECT_EQ(Map(12, 32, 1), 611) << "team 1's substitute, alternate set";
  EXPECT_EQ(Map(12, 23, 0), 800) << "an official keeps his kit's";
}

TEST_F(FigureTimTest, FiguresAreNumberedPlayersOfficialsThenBench) {
  // A short line-up moves the later numbers down: officials are 12..14 and the bench starts at 15,
  // while the squad entries stay at 22 and 25. Entry 34 is therefore figure 12 + 3 + 9 = 24, and
  // entry 24, an official's, gives -1.
  Match.PlayerCount = 12;
  Match.TeamBStart = 1;
  EXPECT_EQ(TeamOfFigure(0), 0);
  EXPECT_EQ(TeamOfFigure(1), 1);
  EXPECT_EQ(KindOfFigure(12), FigureKind::Official);
  EXPECT_EQ(SquadEntryOfFigure(13), 23);
  EXPECT_EQ(SquadEntryOfFigure(15), 25) << "the first substitute takes entry 25";
  EXPECT_EQ(TeamOfFigure(19), 0);
  EXPECT_EQ(TeamOfFigure(20), 1);
  EXPECT_EQ(FigureOfSubstitute(34), 24);
  EXPECT_EQ(FigureOfSubstitute(24), -1);
}

// The part matrices of a still frame (every angle 0), the view the
// identity, its inverse a move along x that marks the kept hand.
class FigurePartsTest : public ::testing::Test {
 protected:
  FigurePartsTest() {
    // The cosine is read from the same table a little further on, so the table needs kCosineOffset
    // entries beyond the full turn of 4096.
    for (int i = 0; i < kSineTableEntries + kCosineOffset; ++i)
      MatchSession.SinTable[i] = static_cast<float>(std::sin(i * 6.283185307179586 / 4096));
    MatchSession.CosTable = MatchSession.SinTable + kCosineOffset;
    ResetMatchGlobals();
    Figures = {};
    FigureDrawing = {};
    Skeleton = {};
    ViewSetup = {};
    // Moves whatever passes through it by 1000 along x; a part above 900 has been turned into the
    // world, and one below has stayed in camera space.
    ViewSetup.InverseViewMatrix = TranslationMatrix(1000, 0, 0);
    FigureDrawing.FigureMatrices[4] = kIdentityMatrix34;
    frame_ = {};
    frame_.parts[0].scale = 1;
    record_.index = 4;
    record_.head_turn[3] = 1;  // the head keeps to the body
  }
  ~FigurePartsTest() override {
    Figures = {};
    Skeleton = {};
    ViewSetup = {};
  }
  // Where part k lies from part 0.
  float Offset(int part, int axis) {
    const Matrix34* m = FigureDrawing.PartMatrices;
    return m[part].m[9 + axis] - m[0].m[9 + axis];
  }
  MotionFrame frame_;
  PlayerRecord record_;
  Instance body_;
};

TEST_F(FigurePartsTest, TheBodyFlagHangsTheHipsFromTheSecondSkeleton) {
  for (const std::int32_t flag : {0, 1}) {
    Figures.FigureBodyFlag[4] = flag;
    DrawFigure(frame_, record_, body_, nullptr, 0);
    const SkeletonRow& row = kInitialSkeletonTable[static_cast<std::size_t>(flag)][2];
    EXPECT_FLOAT_EQ(Offset(2, 1), row.y) << "flag " << flag;
    EXPECT_FLOAT_EQ(Offset(2, 2), row.z) << "flag " << flag;
  }
}

TEST_F(FigurePartsTest, TheMirroredVariantTurnsZOverAndKeepsTheOtherHand) {
  DrawFigure(frame_, record_, body_, nullptr, 0);
  // Both values must be kept here, because the second draw writes over the same PartMatrices.
  const float hand3 = FigureDrawing.PartMatrices[3].m[9];
  const float z2 = Offset(2, 2);
  EXPECT_FLOAT_EQ(FigureDrawing.PartMatrices[5].m[9], Offset(5, 0) + 0) << "part 5 in camera space";
  EXPECT_GT(hand3, 900) << "part 3 turned into the world by the inverse view";

  DrawFigureVariant(frame_, record_, body_, nullptr, 0);
  EXPECT_FLOAT_EQ(Offset(2, 2), -z2) << "the z offsets turned over";
  EXPECT_GT(FigureDrawing.PartMatrices[5].m[9], 900) << "the variant keeps part 5";
  EXPECT_LT(FigureDrawing.PartMatrices[3].m[9], 900);
}

TEST_F(FigurePartsTest, TheScalesStretchTheRootAndTheHeadTurnsToItsLook) {
  Figures.FigureHeightScale[4] = 2;
  Figures.FigureWidthScale[4] = 1;
  frame_.root_height = 10;
  DrawFigure(frame_, record_, body_, nullptr, 0);
  // The frame's root height 10 and the fixed 60 are added before the height scale: 70 x 2 = 140.
  EXPECT_FLOAT_EQ(FigureDrawing.PartMatrices[0].m[10], (10 + 60) * 2.0f);
  EXPECT_FLOAT_EQ(FigureDrawing.PartMatrices[0].m[4], 2) << "the root's second row";
  EXPECT_FLOAT_EQ(Offset(1, 1), -118 * 2.0f) << "the head's offset stretched with the root";

  // Clearing this word frees the head from the body, so the look angle below takes effect. A
  // quarter turn is 1024 of 4096 steps, and its cosine, the first element, is near 0.
  record_.head_turn[3] = 0;
  record_.facing_cos = 4096;
  record_.head_turn[1] = -1024;  // a quarter turn
  DrawFigure(frame_, record_, body_, nullptr, 0);
  const float* head = FigureDrawing.PartMatrices[1].m;
  EXPECT_NEAR(std::fabs(head[0]), 0, 1e-3) << "the head turned a quarter round";
}

// A body level of two vertices after a one-entry directory, the second
// naming part `part`.
std::vector<std::uint8_t> BodyImage(std::int16_t part, ModelBankEntry& entry) {
  const ShortVertexImage v[2] = {{10, -20, 30, 1}, {5, 5, 5, part}};
  std::vector<std::uint8_t> image(sizeof entry + sizeof v);
  entry = {{sizeof entry, sizeof v}, {}, {}};
  // Just the vertices are written into the image; its directory bytes stay zero, since
  // AddBodyVertices is given the entry as an argument.
  std::memcpy(image.data() + sizeof entry, v, sizeof v);
  return image;
}

TEST(FigureBodyVerticesTest, VerticesAreScaledAndKeepTheirPart) {
  VertexPool.VertexPoolCount = 0;
  ModelBankEntry entry;
  // Part 11 is the highest accepted one. The coordinates are multiplied by 0.6, so 10, -20, 30
  // become 6, -12, 18, and the part number arrives unscaled in w.
  const std::vector<std::uint8_t> image = BodyImage(11, entry);
  const SceneVertex* v = AddBodyVertices(image.data(), image.size(), entry, "player.mad");
  EXPECT_FLOAT_EQ(v[0].x, 6);
  EXPECT_FLOAT_EQ(v[0].y, -12);
  EXPECT_FLOAT_EQ(v[0].z, 18);
  EXPECT_EQ(v[0].w, 1);
  EXPECT_EQ(v[1].w, 11);
  VertexPool.VertexPoolCount = 0;
}

TEST(FigureBodyVerticesDeathTest, APartWordPastTheMatricesIsFatalNamingTheFile) {
  for (const std::int16_t part : {12, -1}) {
    testkit::TempDir dir;
    // The fatal report is written to the current directory, so the test moves into a temporary one
    // to read the log back from there.
    testkit::ScopedCurrentDir cwd(dir.path());
    ModelBankEntry entry;
    const std::vector<std::uint8_t> image = BodyImage(part, entry);
    // The fatal path ends the process, so it runs in a child. Vertex 0 names a valid part, so the
    // report must name vertex 1, for a part one too high as well as for a negative one.
    EXPECT_EXIT(AddBodyVertices(image.data(), image.size(), entry, "GAMEDATA\\MODELS\\player.mad"),
                ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(DebugLogIn(dir.path()),
              FatalReportText("Damaged figure model", "GAMEDATA\\MODELS\\player.mad: vertex 1 names body part " +
                                                          std::to_string(part)));
  }
}

}  // namespace
