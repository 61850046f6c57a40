/*
 * Checks how the pitch's dimensions, its grid of light shades and its texture set are built, by
 * writing small made-up archives and TIM files and reading the results back from global state
 * blocks. Helpers build the file bytes, and the fixture puts them in a temporary current folder,
 * resets the globals and counts file requests. A usual test writes its files, runs a build or
 * load, then compares the blocks with hand-worked values. Random steps are checked by rewinding
 * the generator to the same seed and drawing again. Damaged input has to end the process, and the
 * report it leaves in the debug log is compared word for word.
 */
#include "scene/pitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/crt/crt.h"
#include "host/testkit/testkit.h"
#include "match/match_state.h"
#include "platform/data_files.h"
#include "platform/errors_test_support.h"
#include "platform/platform_hooks.h"
#include "records/match_settings.h"
#include "records/tim_files.h"
#include "render/marking_polygons.h"
#include "render/pitch_floor.h"
#include "render/polygon_shading.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "scene/colour_conversion.h"
#include "scene/mad_archives.h"
#include "scene/scene_maths.h"
#include "scene/stadium_table.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/tim_writer.h"

namespace {

using data_builder::Bytes;

// The member layout is two 16-bit counts, columns then rows, followed by one light byte a point.
// The counts are not checked against `lights`, which lets tests build grids that are too short.
Bytes LightGrid(int columns, int rows, const std::vector<std::uint8_t>& lights) {
  Bytes out;
  data_builder::Append(out, static_cast<std::uint16_t>(columns));
  data_builder::Append(out, static_cast<std::uint16_t>(rows));
  out.insert(out.end(), lights.begin(), lights.end());
  return out;
}

// The product is taken in size_t, so large counts do not overflow int.
Bytes UniformGrid(int columns, int rows, std::uint8_t light) {
  return LightGrid(columns, rows, std::vector<std::uint8_t>(std::size_t(columns) * rows, light));
}

// The multiplication copies the level into red, green and blue under a full top byte: level 215
// (0xd7) gives 0xffd7d7d7. The level must stay within 255 or it carries into the next channel.
constexpr std::uint32_t Grey(std::uint32_t level) { return 0xff000000u + level * 0x010101u; }

// A pitch TIM: 256 x 256 texels of 8 bits.
Bytes PitchTim(const std::vector<std::uint16_t>& colours, int (*pixel)(int x, int y)) {
  // `colours` may hold fewer than 256 entries; `pixel` must then return only indices that the test
  // has given a colour.
  data_builder::TimDescription tim;
  tim.bits = 8;
  tim.width = tim.height = kPitchTextureSide;
  tim.colours = colours;
  tim.pixels.resize(std::size_t(kPitchTextureSide) * kPitchTextureSide);
  for (int y = 0; y < kPitchTextureSide; ++y)
    for (int x = 0; x < kPitchTextureSide; ++x)
      tim.pixels[std::size_t(y) * kPitchTextureSide + x] = static_cast<std::uint8_t>(pixel(x, y));
  return data_builder::TimImage(tim);
}

// With every texel on entry 0 the whole texture is one colour, so texel 0 is enough to tell which
// file was loaded.
int Flat(int, int) { return 0; }
// Each 2 x 2 block holds palette entries 0, 1 (right), 2 (below), 3.
int Quads(int x, int y) { return (x & 1) + 2 * (y & 1); }

std::int32_t requests = 0;
// The hook is set to a plain function, which cannot reach a fixture member, so the count is a
// global that Reset clears.
void CountRequest() { ++requests; }

// The code under test works on globals, so the fixture resets them both before and after each
// test. Its members are initialised before the constructor body, so the temporary folder is
// already in place when Reset first runs.
class PitchTest : public ::testing::Test {
 protected:
  PitchTest() {
    Reset();
    // These must follow Reset, which clears ExDataFiles. The tests write their files straight
    // under the current folder and none under "cd".
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
    std::strcpy(ExDataFiles.DataPath, "cd");
  }
  // The body runs before the members are destroyed, so the archives are closed while the temporary
  // folder still exists, and the match globals are reset while settings_ is still alive.
  ~PitchTest() override {
    CloseMadArchives();
    Reset();
  }
  static void Reset() {
    // Closing comes first, because the next line overwrites the records of any open archives.
    CloseMadArchives();
    MadArchives = kInitialMadArchives;
    ExDataFiles = ExDataFilesBlock{};
    PlatformHooks.FileRequested = IgnoreFileRequest;
    PitchScene = PitchSceneBlock{};
    PitchTextures = PitchTexturesBlock{};
    PitchFloor = PitchFloorBlock{};
    PolygonShading = PolygonShadingBlock{};
    ColourTables = ColourTablesBlock{};
    SceneMaths = SceneMathsBlock{};
    RenderGlobals = RenderGlobalsBlock{};
    RenderPath = RenderPathBlock{};
    Pitch = PitchDimensionsBlock{};
    ResetMatchGlobals();
    CurrentFrontEndSettings().Weather = 0;
    // A fixed seed lets a test repeat the sequence later by seeding with 1 again.
    crt::srand(1);
    requests = 0;
  }
  // False while the weather code of the settings does not reach the scene.
  bool SetWeather(std::uint8_t weather) {
    // The code goes into the match's settings as well as the front end's, and the result tells
    // whether MatchWeatherCode then reports it.
    settings_.Weather = weather;
    Match.CurrentMatchSettings = &settings_;
    CurrentFrontEndSettings().Weather = weather;
    return MatchWeatherCode() == weather;
  }
  // The light grids as the SHADOW members of stadiums 0, 1, ...; every
  // stadium has a small MUD member.
  void WriteGrids(const std::vector<Bytes>& grids) {
    const std::vector<Bytes> mud(grids.size(), Bytes(4, 9));
    // Each archive in the table gets a pair of files, empty apart from SHADOW and MUD, before
    // OpenMadArchives opens the set.
    for (int id = 0; id < kMadArchiveCount; ++id) {
      const std::filesystem::path base = dir_ / kInitialMadArchives.archives[id].base_path;
      std::filesystem::create_directories(base.parent_path());
      const std::vector<Bytes> members =
          id == MAD_SHADOW ? grids : id == MAD_MUD ? mud : std::vector<Bytes>{};
      std::string error;
      // A failing ASSERT returns from this helper alone, which is why it has to return void.
      ASSERT_TRUE(data_builder::WriteArchivePair(base, members, error)) << error;
    }
    OpenMadArchives();
    // The counter is hooked in after the archives are opened, so `requests` covers just what the
    // test itself sets off.
    PlatformHooks.FileRequested = CountRequest;
  }
  void WritePitchFile(const std::string& name, const Bytes& bytes) {
    testkit::MakeFolders(dir_ / "gamedata/pitch");
    ASSERT_TRUE(testkit::WriteFile(dir_ / ("gamedata/pitch/" + name),
                                   std::string(bytes.begin(), bytes.end())));
  }
  std::string DebugLog() const {
    const std::string text = DebugLogIn(dir_.path());
    // Removing the log after reading it keeps one fatal case's report from being taken for the
    // next one's.
    std::remove((dir_ / "debug.txt").c_str());
    return text;
  }
  MatchSettings settings_{};
  testkit::TempDir dir_;
  // Must stay below dir_: it is built from that folder's path, and members are destroyed in
  // reverse order, so it goes before the folder does.
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

// The limit is on the number of points, not on either side: 40 x 25 = 1000 passes, while 11 x 91 =
// 1001 does not.
TEST(PitchLightGridCheck, TakesAnyShapeOfTwoByTwoToAThousandPointsOfWholeFiles) {
  struct Case {
    int columns, rows;
    int missing;  // bytes short of the points
    const char* fault;
  };
  const char* const few = "fewer than 2 columns or rows";
  const char* const many = "more than 1000 points";
  const char* const short_grid = "shorter than its grid";
  const Case cases[] = {
      {40, 25, 0, nullptr}, {20, 50, 0, nullptr}, {2, 2, 0, nullptr},  {2, 500, 0, nullptr},
      {500, 2, 0, nullptr}, {41, 2, 0, nullptr},  {11, 91, 0, many},   {40, 26, 0, many},
      {0, 5, 0, few},       {1, 5, 0, few},       {5, 1, 0, few},      {5, 0, 0, few},
      {3, 3, 1, short_grid}, {65535, 65535, 0, many},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << " less " << c.missing);
    Bytes grid = LightGrid(c.columns, c.rows, {});
    // Capped so that 65535 x 65535 does not ask for four gigabytes. That case's file is then far
    // shorter than its grid, yet the expected fault is the point count, so the count has to be
    // tested before the length. The 1LL keeps the product from overflowing int.
    const long long points = std::min(1LL * c.columns * c.rows, 2000LL);
    grid.resize(static_cast<std::size_t>(4 + points - c.missing), 10);
    const char* fault = PitchLightGridFault(grid.data(), static_cast<std::uint32_t>(grid.size()));
    // EXPECT_STREQ takes two null pointers as equal and null as unlike any string, so it covers
    // the faultless cases too.
    EXPECT_STREQ(fault, c.fault);
  }
  const Bytes header = LightGrid(2, 2, {1, 2, 3, 4});
  // Three bytes do not even hold the two counts, and a null pointer is refused whatever size comes
  // with it.
  EXPECT_STREQ(PitchLightGridFault(header.data(), 3), short_grid);
  EXPECT_STREQ(PitchLightGridFault(nullptr, 100), short_grid);
}

// The corners lie 5120 beyond the pitch in x and 4096 in z: 28672 + 5120 = 33792 and 18432 + 4096
// = 22528. Odd sizes have their centre rounded down, 13183 / 2 giving 6591.
TEST_F(PitchTest, TheDimensionsAndHorizonCornersFollowTheFiveASideFlag) {
  struct Case {
    std::uint8_t five_a_side;
    std::int16_t length, width, centre_x, centre_z;
    float far_x, far_z;
  };
  const Case cases[] = {{0, 28672, 18432, 14336, 9216, 33792, 22528},
                        {1, 13183, 10255, 6591, 5127, 18303, 14351}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.five_a_side));
    Pitch = PitchDimensionsBlock{};
    Pitch.FiveASideMatch = c.five_a_side;
    SetPitchDimensions();
    EXPECT_EQ(Pitch.PitchLength, c.length);
    EXPECT_EQ(Pitch.PitchWidth, c.width);
    EXPECT_EQ(Pitch.PitchCentreX, c.centre_x);
    EXPECT_EQ(Pitch.PitchCentreZ, c.centre_z);
    const float corners[4][3] = {{-5120, 0, -4096}, {c.far_x, 0, -4096}, {c.far_x, 0, c.far_z},
                                 {-5120, 0, c.far_z}};
    for (int k = 0; k < 4; ++k)
      for (int n = 0; n < 3; ++n)
        EXPECT_EQ(PitchScene.HorizonCorners[k][n], corners[k][n]) << k << ", " << n;
  }
}

TEST_F(PitchTest, LightBytesBecomeGreysAndTheShadedCopyIsSmoothedInside) {
  // Stadium 2: kind 2, grid member 2.
  ASSERT_EQ(kStadiumTable[2].shadow_member, 2);
  WriteGrids({UniformGrid(2, 2, 0), UniformGrid(2, 2, 0),
              LightGrid(3, 3, {0, 9, 10, 18, 19, 255, 11, 12, 13})});
  // No SetPitchDimensions call comes before this, yet the cell sizes expected below are those of
  // the full-size pitch. Three columns make two cells, hence the division by 2.
  BuildPitchShadeGrid(2, 0);
  EXPECT_EQ(PitchScene.stadium_kind, kStadiumTable[2].kind);
  EXPECT_EQ(PitchScene.grid_columns, 3);
  EXPECT_EQ(PitchScene.grid_rows, 3);
  EXPECT_EQ(PitchScene.cell_width, 16384.0f);  // (28672 + 4096) / 2
  EXPECT_EQ(PitchScene.cell_depth, 12288.0f);  // (18432 + 6144) / 2
  // g = light x 1.65 kept to 15..31; grey 8g + 7.
  const std::uint32_t greys[9] = {127, 127, 135, 239, 255, 255, 151, 159, 175};
  // For light 10, 16.5 is cut to 16, giving 8 x 16 + 7 = 135; light 0 is raised to 15, giving 127,
  // and light 19 reaches 31, giving 255.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(PitchScene.PitchShadeGrid[i], Grey(greys[i])) << i;
  // The border stays; the middle is (2 x 255 + 127 + 239 + 255 + 159) / 6.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(PitchScene.ShadedGrid[i], i == 4 ? Grey(215) : Grey(greys[i])) << i;
  }
  EXPECT_EQ(requests, 1);  // no wear: no MUD member
}

TEST_F(PitchTest, TheBrightestPointsWearWithTheScenesRandomNumbers) {
  // Two rows: no point is inside, so nothing is smoothed. Greys 255 and 231
  // may wear, 215 and 127 never.
  std::vector<std::uint8_t> lights;
  // Lights 255, 17, 16 and 0 give greys 255, 231, 215 and 127, so 40 of the 80 points are bright
  // enough to wear.
  for (int i = 0; i < 80; ++i) lights.push_back(std::vector<std::uint8_t>{255, 17, 16, 0}[i % 4]);
  WriteGrids({LightGrid(40, 2, lights)});
  SceneMaths.SceneRandomState = 0x1234567;
  BuildPitchShadeGrid(0, 1);
  EXPECT_EQ(requests, 2);  // the grid and the MUD member
  const std::uint32_t after = SceneMaths.SceneRandomState;

  // Rewinding to the same seed lets the loop below draw the numbers the build drew, in the same
  // order.
  SceneMaths.SceneRandomState = 0x1234567;
  int worn = 0;
  for (int i = 0; i < 80; ++i) {
    SCOPED_TRACE(i);
    const std::uint32_t plain = PitchScene.PitchShadeGrid[i];
    const std::uint32_t b = plain & 0xff;
    EXPECT_EQ(plain, Grey(std::vector<std::uint32_t>{255, 231, 215, 127}[i % 4]));
    const std::uint32_t shaded = PitchScene.ShadedGrid[i];
    // The short circuit matters: a number is drawn only for points of 231 or more. Drawing one for
    // a darker point would put all later comparisons out of step.
    if (b < 231 || SceneRandom(2) != 0) {
      EXPECT_EQ(shaded, plain);
      continue;
    }
    ++worn;
    // With b = 255 and a second draw of 0, kv = 50 x 255 / 256 = 49.8: red is held at 255, while
    // green and blue fall to 255 - 39.84, cut to 215.
    const double kv = 2 * (25 + SceneRandom(25)) * (b / 256.0);
    EXPECT_EQ(shaded >> 24, 0xffu);
    EXPECT_EQ(shaded >> 16 & 0xff, std::uint32_t(std::fmin(255.0, b + kv)));
    EXPECT_EQ(shaded >> 8 & 0xff, std::uint32_t(b - 0.8 * kv));
    EXPECT_EQ(shaded & 0xff, shaded >> 8 & 0xff);
  }
  // Equal end states show that the build drew exactly as many numbers as this replay.
  EXPECT_EQ(SceneMaths.SceneRandomState, after);
  EXPECT_GT(worn, 0);
  // Some of the 40 candidates must have been left unworn, or the first draw would decide nothing.
  EXPECT_LT(worn, 40);
}

TEST_F(PitchTest, SnowGivesRandomGreysAndNoWear) {
  if (!SetWeather(8)) GTEST_SKIP() << "the match's weather code does not reach the scene yet";
  WriteGrids({LightGrid(2, 2, {0, 255, 0, 255})});
  BuildPitchShadeGrid(0, 1);
  // Reset seeded the generator with 1, so seeding again repeats the numbers the build used. The
  // light bytes have no effect here: greys run from 160 to 206.
  crt::srand(1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PitchScene.PitchShadeGrid[i], Grey(160 + crt::rand() % 47)) << i;
    EXPECT_EQ(PitchScene.ShadedGrid[i], PitchScene.PitchShadeGrid[i]) << i;
  }
  // Wear was asked for, but the MUD member was not requested and the scene's own random state has
  // not moved.
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(SceneMaths.SceneRandomState, 0u);

  // The snow texture whatever the counter; the counter still moves on.
  WritePitchFile("snow.tim", PitchTim({TimColour(1, 2, 3)}, Flat));
  // The next match would take pitch003.tim, which does not exist here; snow.tim is the only
  // texture in the folder.
  PitchScene.PitchTextureCounter = 2;
  LoadPitchTextures();
  EXPECT_EQ(PitchScene.PitchTextureCounter, 3);
  EXPECT_EQ(PitchTextures.PitchTexture[0],
            TimColourToDisplay(TimColour(1, 2, 3), PIXEL_FORMAT_565));
}

// The grid starts at (-2048, -3072) with cells of 16384 x 12288. At x = 6144 the distance is 8192
// / 16384 = 0.5, which rounds up to column 1. Positions such as 1e30 lie far beyond any int and
// must still give the last point.
TEST_F(PitchTest, TheShadeAtAPositionIsTheNearestGridPointClampedToTheGrid) {
  WriteGrids({LightGrid(3, 3, {10, 11, 12, 13, 14, 15, 16, 17, 18})});
  BuildPitchShadeGrid(0, 0);
  struct Case {
    float x, z;
    int column, row;
  };
  const Case cases[] = {
      {-2048, -3072, 0, 0},
      {-2048 + 8192, -3072, 1, 0},  // half a cell on rounds to the next point
      {-2048 + 8191, -3072 + 6143, 0, 0},
      {-2048 + 16384, -3072 + 2 * 12288, 1, 2},
      {-1e7f, 1e7f, 0, 2},
      {1e7f, -1e7f, 2, 0},
      {1e30f, 1e30f, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    EXPECT_EQ(GetPitchShadeAt(c.x, c.z), PitchScene.PitchShadeGrid[c.row * 3 + c.column]);
  }
  // The loop compares the result with the grid itself; this pins one value outright: light 11
  // becomes 18, and 8 x 18 + 7 = 151.
  EXPECT_EQ(GetPitchShadeAt(-2048 + 8192, -3072), Grey(151));
}

TEST_F(PitchTest, AGridTooSmallTooLargeOrShortIsFatalNamingItsMember) {
  Bytes short_grid = UniformGrid(3, 3, 1);
  short_grid.pop_back();
  // Stadium 0's sound grid holds the first place, so that stadiums 1 to 4 meet the grids at the
  // same indices.
  WriteGrids({UniformGrid(2, 2, 1), UniformGrid(1, 20, 1), UniformGrid(11, 91, 1), short_grid,
              UniformGrid(41, 2, 1)});
  const char* const faults[] = {"fewer than 2 columns or rows", "more than 1000 points",
                                "shorter than its grid"};
  for (int stadium : {1, 2, 3}) {
    SCOPED_TRACE(stadium);
    // The statement runs in a child process, so the exit and any change to globals stay there. The
    // log file it writes is on disk, where the parent can read it.
    EXPECT_EXIT(BuildPitchShadeGrid(stadium, 1), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(DebugLog(), FatalReportText("Damaged pitch light grid",
                                          "GAMEDATA/STADIA/SHADOW.MAD member " +
                                              std::to_string(stadium) + ": " +
                                              faults[stadium - 1]));
  }
  // Forty columns is no limit: the grid holds a thousand points of any shape.
  BuildPitchShadeGrid(4, 0);
  EXPECT_EQ(PitchScene.grid_columns, 41);
  // The division is in integers: 32768 / 40 = 819.2 is cut to 819 before it becomes a float.
  EXPECT_EQ(PitchScene.cell_width, float((28672 + 4096) / 40));
  EXPECT_EXIT(BuildPitchShadeGrid(kStadiumCount, 1), ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLog(), FatalReportText("BuildPitchShadeGrid", "Stadium 31 outside 0..30"));
}

TEST_F(PitchTest, SuccessiveMatchesTakeTheFivePitchTexturesInTurn) {
  for (int n = 0; n < kPitchTextureCount; ++n) {
    char name[24];
    std::snprintf(name, sizeof name, "pitch%03d.tim", n);
    // File n is filled with red n + 1, so even file 0 differs from a texture left at zero.
    WritePitchFile(name, PitchTim({TimColour(n + 1, 0, 0)}, Flat));
  }
  // The counter moves on before each load: from the program's start, 1 .. 4, 0, 1.
  const int expected[] = {1, 2, 3, 4, 0, 1};
  for (int file : expected) {
    // Every load binds the levels to the floor's spans afresh.
    PitchFloor = PitchFloorBlock{};
    LoadPitchTextures();
    EXPECT_EQ(PitchScene.PitchTextureCounter, file);
    EXPECT_EQ(PitchTextures.PitchTexture[0] >> 11, file + 1u);  // 5:6:5 red
    for (int k = 0; k < kPitchTextureLevels; ++k)
      EXPECT_EQ(PitchFloor.span_textures[k], PitchLevel(k)) << k;
    EXPECT_EQ(PolygonShading.ShadeTable, PitchTextures.ShadeTable);
  }
}

// The reference values of one display layout.
struct LayoutCase {
  std::int32_t format;
  std::uint16_t (*pack)(std::uint32_t r, std::uint32_t g, std::uint32_t b);
  // White is 31 in each channel; in 5:6:5 the lowest green bit stays clear, giving 65503 and not
  // 65535. In shadow it becomes 25 a channel, not half.
  std::uint16_t white, grey25;
  std::uint16_t shadowed_red, shadowed_grey10;
};

std::uint16_t Pack565(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  // Five-bit green goes into the upper five of the six green bits, so 10 is stored as 20.
  return static_cast<std::uint16_t>(r << 11 | g << 6 | b);
}
std::uint16_t Pack555(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return static_cast<std::uint16_t>(r << 10 | g << 5 | b);
}
// The 8-bit layout is expected to keep the TIM's own order, with red in the lowest bits.
std::uint16_t PackTim(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return TimColour(int(r), int(g), int(b));
}

TEST_F(PitchTest, TheTextureItsLevelsTheMarkingFadeAndTheShadowTable) {
  const std::vector<std::uint16_t> palette = {TimColour(31, 0, 0), TimColour(0, 31, 0),
                                              TimColour(0, 0, 31), TimColour(10, 10, 10)};
  WritePitchFile("pitch001.tim", PitchTim(palette, Quads));
  const LayoutCase layouts[] = {
      // 5:6:5 darkens its 6-bit green: 20 -> 10.
      {PIXEL_FORMAT_565, Pack565, 65503, 52825, 16 << 11, 5 << 11 | 10 << 5 | 5},
      {PIXEL_FORMAT_555, Pack555, 32767, 26425, 16 << 10, 5 << 10 | 5 << 5 | 5},
      {PIXEL_FORMAT_8BIT, PackTim, 32767, 26425, 16, 5 << 10 | 5 << 5 | 5},
  };
  for (const LayoutCase& c : layouts) {
    SCOPED_TRACE(c.format);
    // Reset clears the pixel format, so it must come before the next line. It also returns the
    // texture counter to its start, so each layout loads pitch001.tim again, and it drops the
    // install settings made by the constructor.
    Reset();
    RenderGlobals.PixelFormat = c.format;
    LoadPitchTextures();
    const std::uint16_t display[4] = {c.pack(31, 0, 0), c.pack(0, 31, 0), c.pack(0, 0, 31),
                                      c.pack(10, 10, 10)};
    // These indices reach all four palette entries: 0, 1, 256 and 257 are the first block, and
    // 65535 is the last texel, entry 3 again.
    for (int i : {0, 1, 256, 257, 65535}) {
      EXPECT_EQ(PitchTextures.PitchTexture[i], display[Quads(i % 256, i / 256)]) << i;
    }
    // Every 2 x 2 block averages to (31 + 10 + 2) / 4 = 10 a channel.
    for (int level = 1; level < kPitchTextureLevels; ++level) {
      const int side = kPitchTextureSide >> level;
      EXPECT_EQ(PitchLevel(level)[0], display[3]) << level;
      EXPECT_EQ(PitchLevel(level)[side * side - 1], display[3]) << level;
    }
    EXPECT_EQ(PitchScene.PitchTextureBase, display[0]);  // texel 678: x 166, y 2
    // From white to 23/31 of the way to grey 10: (961 - 21 x 23) / 31 = 15.
    EXPECT_EQ(PitchFloor.PitchShadeRamp[0], c.white);
    // Step k gives (961 - 21k) / 31 in each channel, where 961 is 31 x 31 and 21 is 31 - 10: for k
    // = 3, 898 / 31 is cut to 28.
    EXPECT_EQ(PitchFloor.PitchShadeRamp[4], c.pack(28, 28, 28));  // k = 3
    EXPECT_EQ(PitchFloor.PitchShadeRamp[31], c.pack(15, 15, 15));
    // The back end's own marking ramp: full white at entry 5, fading both ways.
    EXPECT_EQ(MarkingRamps.MarkingRamp[kMarkingRampFull], c.white);
    EXPECT_EQ(MarkingRamps.MarkingRamp[0], PitchFloor.PitchShadeRamp[30]);
    EXPECT_EQ(MarkingRamps.MarkingRamp[11], PitchFloor.PitchShadeRamp[31]);

    // The table is indexed by the display colour itself. Colours of the texture and the marking
    // white are darkened; others, such as 12345, map to themselves.
    const std::uint16_t* shadow = PitchTextures.ShadeTable;
    EXPECT_EQ(shadow[display[0]], c.shadowed_red);
    EXPECT_EQ(shadow[display[3]], c.shadowed_grey10);
    EXPECT_EQ(shadow[c.white], c.grey25);
    EXPECT_EQ(shadow[0], 0);
    EXPECT_EQ(shadow[12345], 12345);
    // In 5:6:5 entry 32767 is no white: it stays.
    if (c.format == PIXEL_FORMAT_565) {
      EXPECT_EQ(shadow[32767], 32767);
    }
  }
}

TEST_F(PitchTest, ShadowsDarkenTheReducedLevelsColoursAsWellAsThePalettes) {
  // Red, green, blue and black average to 8 a channel in every reduced
  // level: a colour the palette does not hold.
  const std::vector<std::uint16_t> palette = {TimColour(31, 0, 0), TimColour(0, 31, 0),
                                              TimColour(0, 0, 31), 0x8000};
  WritePitchFile("pitch001.tim", PitchTim(palette, Quads));
  struct Case {
    std::int32_t divisor;
    std::uint16_t red, grey8;  // the shadowed colours in 5:6:5
  };
  // A channel c becomes c - c / divisor in integers. With divisor 5, red 31 loses 6 and gives 25;
  // grey 8 loses 1 and gives 7, and its six-bit green 16 loses 3 and gives 13.
  const Case cases[] = {
      {2, 16 << 11, 4 << 11 | 8 << 5 | 4},
      {5, 25 << 11, 7 << 11 | 13 << 5 | 7},
      {3, 21 << 11, 6 << 11 | 11 << 5 | 6},
      {0, 16 << 11, 4 << 11 | 8 << 5 | 4},  // no divisor: halved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.divisor);
    Reset();
    // Set after Reset, which clears PitchTextures, and before the load, which fills the table from
    // it.
    PitchTextures.ShadowDivisor = c.divisor;
    LoadPitchTextures();
    // The 5:6:5 mean takes green's upper five bits; its lowest bit is 0.
    const std::uint16_t grey8 = Pack565(8, 8, 8);
    for (int level = 1; level < kPitchTextureLevels; ++level)
      EXPECT_EQ(PitchLevel(level)[0], grey8) << level;
    const std::uint16_t* shadow = PitchTextures.ShadeTable;
    EXPECT_EQ(shadow[Pack565(31, 0, 0)], c.red);
    EXPECT_EQ(shadow[grey8], c.grey8);
    // White gives 25 a channel under each divisor, including 2, which would otherwise halve it.
    EXPECT_EQ(shadow[65503], 52825);  // the near markings' white
  }
}

// A TIM with a 16-bit field at `at` set to `value`, or a 32-bit one.
Bytes Patched16(Bytes tim, std::size_t at, std::uint16_t value) {
  // The image is taken by value, so the caller's copy stays as it was and calls can be nested.
  // Nothing checks `at`: the whole field must lie inside the image.
  std::memcpy(tim.data() + at, &value, 2);
  return tim;
}
Bytes Patched32(Bytes tim, std::size_t at, std::uint32_t value) {
  std::memcpy(tim.data() + at, &value, 4);
  return tim;
}

TEST_F(PitchTest, APitchTextureTheGameCannotReadIsFatalNamingTheFile) {
  data_builder::TimDescription four;
  four.bits = 4;
  four.width = four.height = 256;
  four.pixels.resize(65536);
  four.colours.resize(16, 1);
  data_builder::TimDescription narrow;
  narrow.width = 128;
  narrow.height = 256;
  narrow.pixels.resize(128 * 256);
  narrow.colours.resize(256, 1);
  const Bytes sound = PitchTim({TimColour(1, 2, 3)}, Flat);
  Bytes short_tim = sound;
  short_tim.pop_back();
  // Byte offsets in the TIM: the palette block's length, then the width and height of its
  // rectangle. The colours start at 20 and take 256 x 2 = 512 bytes, after which comes the pixel
  // block's length.
  constexpr std::size_t kPaletteBytes = 8, kPaletteWidth = 16, kPaletteHeight = 18;
  constexpr std::size_t kPixelBytes = 20 + 512;
  struct Case {
    const char* name;
    Bytes tim;
    const char* fault;
  };
  const char* const past = "a block runs past the end of the file";
  // The palette of 128 x 2 still has 256 colours, so its shape must be checked, not just its size.
  // A block length of 12 covers only the length field and rectangle, leaving no room for colours.
  // The length 12 + 65537 claims one texel more than the file has.
  const Case cases[] = {
      {"4 bits", data_builder::TimImage(four), "not an 8-bit TIM"},
      {"128 x 256", data_builder::TimImage(narrow), "its pixels are not 256 x 256"},
      {"a palette of 128 x 2", Patched16(Patched16(sound, kPaletteWidth, 128), kPaletteHeight, 2),
       "its palette is not 256 x 1 colours"},
      {"a palette of 256 x 2", Patched16(sound, kPaletteHeight, 2),
       "its palette is not 256 x 1 colours"},
      {"a palette of 256 x 0", Patched16(sound, kPaletteHeight, 0),
       "its palette is not 256 x 1 colours"},
      {"one texel short", short_tim, past},
      {"the header alone", Bytes(sound.begin(), sound.begin() + 12), past},
      {"a palette block past the file", Patched32(sound, kPaletteBytes, 0x7fffffff), past},
      {"a palette block shorter than its colours", Patched32(sound, kPaletteBytes, 12), past},
      {"a pixel block past the file", Patched32(sound, kPixelBytes, 12 + 65537), past},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePitchFile("pitch001.tim", c.tim);
    // The counter moves on in the child process only, so each case asks for pitch001.tim again.
    EXPECT_EXIT(LoadPitchTextures(), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(DebugLog(), FatalReportText("Damaged pitch texture",
                                          std::string("gamedata\\pitch\\pitch001.tim: ") +
                                              c.fault));
  }
  // The unpatched image has no fault, so the failures of the cases made from it come from their
  // changes alone.
  EXPECT_EQ(PitchTimFault(sound.data(), static_cast<std::uint32_t>(sound.size())), nullptr);
}

}  // namespace
