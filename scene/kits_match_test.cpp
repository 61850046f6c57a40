// The team editor's kits on the TIMs a match set-up leaves: a team's kit
// loaded into the editor, a composed kit saved and then worn in a match,
// and the editor's flat view kept as a picture to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "match/pitch_dimensions.h"
#include "records/kit_editor_state.h"
#include "records/mad_files.h"
#include "records/team_ids.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "scene/colour_conversion.h"
#include "scene/figure_drawing.h"
#include "scene/figures.h"
#include "scene/kit_colours.h"
#include "scene/kits.h"
#include "scene/mad_archives.h"
#include "scene/tim_list.h"
#include "session/drawn_match_test_support.h"
#include "session/match_projection.h"
#include "session/replay_frames.h"

namespace {

// Texel (u, v) counted from the TIM's own corner: pages are kTexturePageSide bytes a row, so the
// TIM's place is added to both coordinates. The result is a palette index, not a colour, and u and
// v are not checked against the TIM's size.
std::uint8_t PageTexelOf(std::int32_t tim, int u, int v) {
  const TimPlacementRecord& p = TextureStore.TimPlacement[tim];
  return TexturePage(p.page)[(p.y + v) * kTexturePageSide + p.x + u];
}

// Row by row from the top, so two results are equal only when both the texel count and every index
// agree.
std::vector<std::uint8_t> PageTexels(std::int32_t tim) {
  const TimPlacementRecord& p = TextureStore.TimPlacement[tim];
  std::vector<std::uint8_t> texels;
  for (int v = 0; v < p.height; ++v)
    for (int u = 0; u < p.width; ++u) texels.push_back(PageTexelOf(tim, u, v));
  return texels;
}

// TIM k of a bank as it lies in the file.
TimInfo BankTim(const void* bank, std::uint32_t size, int k) {
  // The bank opens with its table of MadEntry records, and each offset counts from the bank's
  // start. The entry is copied out because the bytes may lie at any alignment.
  const auto* bytes = static_cast<const std::uint8_t*>(bank);
  MadEntry entry;
  std::memcpy(&entry, bytes + k * sizeof entry, sizeof entry);
  TimInfo info;
  // The entry's size is cut to what the bank holds after its offset, so the parser is not told of
  // bytes past the end. A failed expectation is reported but does not stop the caller.
  EXPECT_EQ(TimFault(bytes + entry.offset, std::min(entry.size, size - entry.offset), &info),
            nullptr);
  return info;
}

int FileTexel(const TimInfo& tim, int u, int v) {
  // Sixteen-colour TIMs pack two texels a byte, the left one in the low four bits. With width 8,
  // texel (5, 3) is in byte 3 * 4 + 2 = 14, and the odd u shifts down its high half.
  if (tim.colour_count == 16) return (tim.pixels[v * (tim.width / 2) + u / 2] >> (u % 2 * 4)) & 15;
  return tim.pixels[v * tim.width + u];
}

// Copies the three channel factors of one table colour; `which` picks the first or second colour
// of the slot.
void SetColour(KitEditorSide& kit, int slot, int which, int colour) {
  kit.red[slot][which] = KitColourFactors[colour].red;
  kit.green[slot][which] = KitColourFactors[colour].green;
  kit.blue[slot][which] = KitColourFactors[colour].blue;
}

// A red shirt with blue stripes and a yellow trim, white shorts, red socks
// with white hoops; numbers in yellow.
void ChooseStripedKit(KitEditorSide& kit) {
  kit.shirt_style = 1;
  kit.shorts_style = 1;
  kit.socks_style = 2;
  // Slots run shirt, trim, shorts, socks. The trim takes the same colour twice, so its second
  // colour cannot show as another tint.
  SetColour(kit, 0, 0, 100);
  SetColour(kit, 0, 1, 160);
  SetColour(kit, 1, 0, 41);
  SetColour(kit, 1, 1, 41);
  SetColour(kit, 2, 0, 32);
  SetColour(kit, 2, 1, 160);
  SetColour(kit, 3, 0, 100);
  SetColour(kit, 3, 1, 32);
  kit.number_colour = 41;
}

// Each test gets its own copy of the game folder, because saving a kit writes into it. dir_ is
// declared before match_, so the match is destroyed while its folder still exists.
class KitEditorTest : public ::testing::Test {
 protected:
  KitEditorTest() {
    testkit::CopyGameFolder(dir_.path());
    match_ = std::make_unique<DrawnMatch>(dir_.path());
    KitEditorState = KitEditorStateBlock{};
    KitEditorState.PageCounter = 1;
  }
  ~KitEditorTest() override {
    // Freed before Kits is reset: the block holds the loaded files, and clearing it first would
    // lose them. This body also runs before match_ is destroyed.
    FreeKitEditorBuffers();
    Kits = KitsBlock{};
    KitEditorState = KitEditorStateBlock{};
  }
  testkit::TempDir dir_;
  std::unique_ptr<DrawnMatch> match_;
};

TEST_F(KitEditorTest, ATeamsKitIsLoadedIntoTheSidesTimsWithNumberTenOnThreeBacks) {
  ASSERT_TRUE(match_->opened());
  const std::int32_t team = DatabaseTeamList[7];
  for (const bool away : {false, true}) {
    SCOPED_TRACE(away);
    LoadTeamKitTextures(away ? team + kEditorTeamCodes : team, 1);
    // The team at place 7 of the list has its home kit in member 7 and its away kit in member 607,
    // while the editor's code for the away kit is the team code + 648.
    const std::int32_t member = 7 + (away ? kAwayKitMemberOffset : 0);
    LoadedFile kit = LoadMatchMember(MAD_KITS, member);
    for (int k : {1, 2, 13}) {
      const TimInfo tim = BankTim(kit.data, kit.size, k);
      // One odd and one even column, so both halves of a packed byte are covered in a
      // sixteen-colour TIM.
      EXPECT_EQ(PageTexelOf(MatchAssets.kit_first[1] + k, 5, 3), FileTexel(tim, 5, 3)) << k;
      EXPECT_EQ(PageTexelOf(MatchAssets.kit_first[1] + k, 20, 9), FileTexel(tim, 20, 9)) << k;
    }
    std::free(kit.data);
    const std::int32_t kit0 = MatchAssets.kit_first[1];
    for (int b : {0, 2, 5}) {
      const std::int32_t back = MatchAssets.backs_first[1] + b;
      EXPECT_EQ(TextureStore.TimPalettes[back][20], TextureStore.TimPalettes[kit0][20]);
      const std::vector<std::uint8_t> texels = PageTexels(back);
      // A count above 50 rather than a mere presence, so a few stray texels of index 1 do not pass
      // for a number.
      const bool numbered =
          std::count(texels.begin(), texels.end(), std::uint8_t{1}) > 50;  // the digits' colour
      EXPECT_EQ(numbered, b < 3) << "back " << b;
    }
  }
  // Side 1's templates are the last bank in the layout, so their end is the highest TIM index the
  // editor needs.
  EXPECT_LE(KitTemplateFirst(1) + kKitTemplatesPerSide, kTimLimit) << "room for the templates";
  EXPECT_EQ(EditorKitMember(kDatabaseTeamIds - 1), kTeamFileRecordCount - 1);
  EXPECT_EQ(EditorKitMember(1000), 0);
}

TEST_F(KitEditorTest, AComposedKitSavedIsWornTexelForTexelByItsCustomTeam) {
  ASSERT_TRUE(match_->opened());
  // The save writes a home and an away kit, so both sides need their choices made.
  ChooseStripedKit(KitEditorState.sides[0]);
  ChooseStripedKit(KitEditorState.sides[1]);
  ASSERT_EQ(SaveCustomTeamKit(3), 1);
  std::vector<std::uint8_t> saved[kKitTims];
  // Kept now because LoadMatch loads these TIMs afresh. TIM 0 of a kit is the shirt back, so its
  // texels are taken from the side's first back.
  for (int k = 0; k < kKitTims; ++k)
    saved[k] = PageTexels(k == 0 ? MatchAssets.backs_first[0] : MatchAssets.kit_first[0] + k);
  std::string file;
  // Slots count from 0 and folders from 1: slot 3 is CTEAM004.
  ASSERT_TRUE(testkit::ReadFile(dir_ / "GAMEDATA/TEAMS/CUSTOM/CTEAM004/HOME/TIMS.MAD", file));
  FreeKitEditorBuffers();
  KitEditorState.PageCounter = 0;

  MatchSettings& settings = CurrentFrontEndSettings();
  // The same slot 3, now as the home team's record.
  settings.HomeTeamRecord = kFirstCustomFileIndex + 3;
  settings.HomeKit = -1;
  LoadMatch();
  for (int k = 0; k < kKitTims; ++k) {
    SCOPED_TRACE(k);
    const std::int32_t tim = MatchAssets.kit_first[0] + k;
    EXPECT_EQ(PageTexels(tim), saved[k]);
    const TimInfo in_file = BankTim(file.data(), static_cast<std::uint32_t>(file.size()), k);
    for (int i : {1, 20, 40, 237}) {
      // A sixteen-colour TIM has only indexes 1 and 15 below its end, so of these samples just the
      // first is checked there.
      if (static_cast<std::uint32_t>(i) >= in_file.colour_count) continue;
      std::uint16_t colour;
      std::memcpy(&colour, in_file.colour_table + i, sizeof colour);
      // The top bit is masked off, so 0x8000 fails here as well as 0.
      EXPECT_NE(colour & 0x7fff, 0) << "never transparent";
      EXPECT_EQ(TextureStore.TimPalettes[tim][i], TimColourToDisplay(colour, PIXEL_FORMAT_565));
    }
  }
}

// The preview's two figures stand apart facing the same way, walking their
// clips round a target that circles them.
TEST_F(KitEditorTest, ThePreviewPosesTwoFiguresAndStepsTheirPhase) {
  ASSERT_TRUE(match_->opened());
  SetupKitPreviewFigures();
  EXPECT_EQ(Match.PlayerCount, 12);
  for (int i = 0; i < kPreviewRecords; ++i) {
    const PlayerRecord& p = Match.MatchPlayers[i];
    // Only records 1 and 12 carry their own index; the other 23 share 15.
    EXPECT_EQ(p.index, i == 1 || i == 12 ? i : 15) << i;
    EXPECT_EQ(p.clip, i < 10 ? 92 : 89) << i;
    EXPECT_EQ(p.facing_sin, -4096);
    EXPECT_EQ(MatchTeams.MatchSquads[i].head, static_cast<std::uint32_t>(i));
  }
  EXPECT_EQ(Match.MatchPlayers[1].position.x, Pitch.PitchCentreX + 1000);
  // This comes to 1500 left of the centre, so the two figures stand 2500 apart.
  EXPECT_EQ(Match.MatchPlayers[12].position.x, Pitch.PitchCentreX + 18000 - 500 - 19000);
  PlayerRecord& walker = Match.MatchPlayers[12];
  walker.clock_step = 1000;
  // 3500 + 1000 passes 4096, and the clock then restarts at one whole step, 1000, not at the
  // remainder 404.
  walker.clip_clock = 3500;
  Kits.PreviewFrameCounter = 31;  // 3 radians
  DrawKitPreviewFigure(0);
  EXPECT_EQ(Match.PlayerCount, 13);
  EXPECT_EQ(walker.clip_clock, 1000) << "back to one step at 4096";
  // The angle is the whole number 3, not 3.1: from x = 10000 the target is 10000 - 98.99, cut to
  // 9901, where 3.1 would give 9900.
  EXPECT_EQ(walker.target.x, static_cast<std::int16_t>(walker.position.x + 100 * std::cos(3.0)));
  EXPECT_EQ(Kits.PreviewFrameCounter, 32);
  EXPECT_FLOAT_EQ(Figures.FigureWidthScale[2], 70.0f / 76);
  // Set before the draw, since mode 1 takes its target from here instead of circling one.
  Kits.PreviewTarget[0] = 1234;
  DrawKitPreviewFigure(1);
  EXPECT_EQ(Match.PlayerCount, 2);
  EXPECT_EQ(Match.MatchPlayers[1].clip, 65);
  EXPECT_EQ(Match.MatchPlayers[1].target.x, 1234);
}

// Seen from in front, the preview draws its two figures and no other, each
// pose kept as the replay's newest tick so the blend draws it as it stands.
TEST_F(KitEditorTest, ThePreviewDrawsItsTwoFiguresOnly) {
  ASSERT_TRUE(match_->opened());
  SetupKitPreviewFigures();
  const std::int32_t target[3] = {Pitch.PitchCentreX, 300, Pitch.PitchCentreZ};
  const std::int32_t eye[3] = {Pitch.PitchCentreX, 300, Pitch.PitchCentreZ - 4000};
  // The projection and view must stand before the draw. The eye is 4000 from the target along z,
  // level with it.
  SetProjectionScale();
  SetViewFromEyeTarget(target, eye);
  DrawKitPreviewFigure(0);
  // Stops the test here if no replay frame exists, as the loop below dereferences it.
  ASSERT_NE(GetReplayFrame(0), nullptr);
  for (const int i : {1, 12}) {
    EXPECT_EQ(GetReplayFrame(0)->Objects[i].x, Match.MatchPlayers[i].position.x) << i;
    EXPECT_EQ(GetReplayFrame(0)->Objects[i].clip, Match.MatchPlayers[i].clip) << i;
  }
  for (int i = 0; i < kDrawnFigureEntries; ++i)
    EXPECT_EQ(FigureDrawing.FigureVisible[i], i == 1 || i == 12 ? 1 : 0) << i;
}

// The editor's flat view: both composed kits' TIMs and numbered backs
// blitted 1:1, each texel its palette's colour.
TEST_F(KitEditorTest, TheComposedKitsAreBlittedFlatOntoTheFrame) {
  ASSERT_TRUE(match_->opened());
  for (int side = 0; side < 2; ++side) {
    KitEditorSide& kit = KitEditorState.sides[side];
    ChooseStripedKit(kit);
    // Side 1 gets another style and other colours, so a mix-up of the sides shows in the picture.
    if (side == 1) {
      kit.shirt_style = 3;
      SetColour(kit, 0, 0, 32);
      SetColour(kit, 0, 1, 200);
      kit.number_colour = 160;
    }
    LoadKitTemplates(kit.shirt_style, kit.shorts_style, kit.socks_style, side);
  }
  // FrameRows is written and read only between this lock and the unlock at the end.
  ASSERT_NE(Renderer.hwfpBufferLock(), 0);
  for (auto* row : RenderGlobals.FrameRows) std::memset(row, 0, DrawnMatch::kWidth * 2);
  for (int side = 0; side < 2; ++side) {
    // Eight TIMs a row, 72 pixels apart, rows 40 apart and side 1 200 lower: TIM 13 of side 1
    // lands at (380, 260).
    for (int k = 0; k < kKitTims; ++k)
      BlitTimToScreen(20 + 72 * (k % 8), 20 + 200 * side + 40 * (k / 8),
                      MatchAssets.kit_first[side] + k);
    for (int b = 0; b < 3; ++b)
      BlitTimToScreen(20 + 56 * b, 120 + 200 * side, MatchAssets.backs_first[side] + b);
  }
  KeepDrawnFrame("kit_editor_flat");
  const std::int32_t back = MatchAssets.backs_first[0];
  for (int v : {0, 10, 31}) {
    // Columns 0 and 47 are the edges of the 48-texel back, where a blit one column out would show.
    // Side 0's first back was drawn at (20, 120), hence the offsets.
    for (int u : {0, 20, 47}) {
      const auto* row = reinterpret_cast<const std::uint16_t*>(RenderGlobals.FrameRows[120 + v]);
      EXPECT_EQ(row[20 + u], TextureStore.TimPalettes[back][PageTexelOf(back, u, v)]);
    }
  }
  Renderer.hwfpBufferUnlock();
}

}  // namespace
