/*
 * Builds sets of scene files that sit exactly on a limit or one step past it, installs them into
 * fresh temporary folders, and checks that the first kind is taken and the second is turned away
 * with a line naming the fault. A set starts from SceneFiles() with one archive or bank swapped,
 * so a refusal points at the swapped part. The remaining tests run CheckSceneLimits directly: on
 * the game folder, on an empty folder, and on a good installation damaged afterwards.
 */
#include "tools/data_builder/scene_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "scene/mad_archives.h"
#include "scene/model_bank.h"
#include "tools/data_builder/ball_models.h"
#include "tools/data_builder/goal_models.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/scene_archives.h"
#include "tools/data_builder/scene_data_test_support.h"

namespace data_builder {
namespace {

namespace fs = std::filesystem;

// The scene's files with one archive's members replaced.
std::vector<SceneFile> WithArchive(int archive, const std::vector<Bytes>& members) {
  std::vector<SceneFile> files = SceneFiles();
  const std::string base = kInitialMadArchives.archives[archive].base_path;
  // Index and archive come from one call and are replaced together, so the offsets in the .OFF
  // match the new .MAD and a case does not trip over a mismatch instead of the limit it is about.
  ArchiveImages pair = ArchivePair(members);
  for (SceneFile& f : files) {
    if (f.path == base + ".OFF") f.bytes = pair.off;
    if (f.path == base + ".MAD") f.bytes = pair.mad;
  }
  return files;
}

// NEWNET.MAD is a single model bank without an .OFF beside it, so one file's bytes are enough.
std::vector<SceneFile> WithGoalBank(const Bytes& bank) {
  std::vector<SceneFile> files = SceneFiles();
  for (SceneFile& f : files)
    if (f.path == "GAMEDATA/MODELS/NEWNET.MAD") f.bytes = bank;
  return files;
}

// The ball archive with pair 0's model bank replaced.
// A pitch light grid of columns x rows points, each at full light.
Bytes LightGrid(int columns, int rows) {
  Bytes grid;
  Append(grid, static_cast<std::uint16_t>(columns));
  Append(grid, static_cast<std::uint16_t>(rows));
  // One byte a point after the two counts; a 40 x 25 grid has 1,000 of them. The cast makes the
  // multiplication run in size_t.
  grid.insert(grid.end(), static_cast<std::size_t>(columns) * rows, 19);
  return grid;
}

// Even members are model banks and odd ones their textures, so member 0 is pair 0's bank. The
// other members stay as built, which keeps the archive at its six pairs.
std::vector<SceneFile> WithBallBank(const Bytes& bank) {
  std::vector<Bytes> members = BallArchiveMembers();
  members[0] = bank;
  return WithArchive(MAD_BALLS, members);
}

// Vertices at one position, with no faces or normals: enough for limits that count vertices.
ModelDescription Points(int count) {
  ModelDescription m;
  m.vertices.assign(count, VertexImage{1, 2, 3, 0});
  return m;
}

// Bytes{0} is a single zero byte, not an empty vector. Small members let the index grow to
// thousands of records while the archive stays small.
std::vector<Bytes> TinyMembers(int count) { return std::vector<Bytes>(count, Bytes{0}); }

// The index records of every archive of the scene's files but `archive`.
int RecordsBesides(int archive) {
  const std::string off = std::string(kInitialMadArchives.archives[archive].base_path) + ".OFF";
  // Counted from the built indexes, so the record cases still land on 4,096 and 4,097 when another
  // archive gains or loses members.
  std::size_t records = 0;
  for (const SceneFile& f : SceneFiles())
    if (f.path.ends_with(".OFF") && f.path != off) records += f.bytes.size() / sizeof(MadEntry);
  return static_cast<int>(records);
}

// The twelve goal models, one of them replaced.
Bytes GoalBankWith(int model, const ModelDescription& replacement) {
  // The fillers have 4 vertices, not a net panel's 81, so this bank suits only cases that expect a
  // fault.
  std::vector<ModelDescription> models(12, Points(4));
  models[model] = replacement;
  return ModelBankImage(models, true);
}

int GoalBankVertices() {
  std::vector<ParsedModel> models;
  std::string error;
  const Bytes bank = GoalModelBank();
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(ParseModelBank(bank.data(), bank.size(), BankVertices::Short, models, error));
  int count = 0;
  for (const ParsedModel& m : models) count += static_cast<int>(m.vertices.size());
  return count;
}

// A ball bank of `vertices` in models of at most 4,096.
Bytes BallBankOf(int vertices) {
  std::vector<ModelDescription> models;
  // Split so that no model breaks its own limit and the pool is what is tested: 61,702 vertices
  // become fifteen models of 4,096 and one of 262.
  for (; vertices > 0; vertices -= 4096) models.push_back(Points(std::min(vertices, 4096)));
  return ModelBankImage(models);
}


bool Installed(const std::string& root) {
  return testkit::FileExists(root + "/GAMEDATA/MODELS/BALLS.MAD") ||
         testkit::FileExists(root + "/GAMEDATA/MODELS/NEWNET.MAD");
}

TEST(SceneCheck, TheBuiltDataKeepEveryLimitAndAreWhatTheBuilderMakes) {
  for (const std::string& fault : CheckSceneLimits(testkit::GameDir())) ADD_FAILURE() << fault;
  // The comparison is byte for byte, so a change to the builder fails here until the data are
  // installed again.
  for (const SceneFile& f : SceneFiles()) {
    SCOPED_TRACE(f.path);
    EXPECT_TRUE(ReadInstalled(f.path) == f.bytes) << "the installed file differs";
  }
  EXPECT_FALSE(fs::exists(fs::path(testkit::GameDir()) / kSceneStagingFolder));
}

struct BreachCase {
  const char* name;
  std::vector<SceneFile> files;
  const char* fault;  // a piece of the fault's line, empty when the data pass
};

TEST(SceneCheck, InstallsOnlyDataThatKeepTheLimits) {
  // Three vertices have indexes 0 to 2, so 3 is the smallest index past the end.
  ModelDescription bad_index = Points(3);
  bad_index.f3.push_back(PrimF3Image{{0, 1, 3}, 0x7fff});
  const int other_records = RecordsBesides(MAD_KITS);
  const std::vector<Bytes> balls = BallArchiveMembers();
  const int room = kVertexPoolSize - GoalBankVertices();
  // The last case spells out 61703 and 798 in its expected text; this stops the test first when
  // the goal models change size.
  ASSERT_EQ(room, 62500 - 798);
  std::vector<ModelDescription> goals_with_short_panel(12, Points(81));
  goals_with_short_panel[2] = Points(80);
  // Most limits appear as a pair, the last value that passes and the first that fails: 40 x 25 is
  // 1,000 points and 7 x 143 is 1,001. The 41 x 1 grid is far below that count, so its single row
  // is what fails.
  const BreachCase cases[] = {
      {"4,096 index records", WithArchive(MAD_KITS, TinyMembers(4096 - other_records)), ""},
      {"4,097 index records", WithArchive(MAD_KITS, TinyMembers(4097 - other_records)),
       "4097 records, more than the 4096"},
      {"a ball of 4,096 vertices", WithBallBank(ModelBankImage({Points(4096)})), ""},
      {"a ball of 4,097 vertices", WithBallBank(ModelBankImage({Points(4097)})),
       "BALLS.MAD member 0: model 0: it has 4097 vertices, more than 4096"},
      {"a goal model naming a vertex past its count", WithGoalBank(GoalBankWith(3, bad_index)),
       "NEWNET.MAD: model 3: a F3 record names vertex 3 of a model of 3"},
      {"net panels of 81 vertices",
       WithGoalBank(ModelBankImage(std::vector(12, Points(81)), true)), ""},
      {"a net panel of 80 vertices", WithGoalBank(ModelBankImage(goals_with_short_panel, true)),
       "NEWNET.MAD model 2: 80 vertices; a net panel is 81 (9 x 9)"},
      {"eleven goal models", WithGoalBank(ModelBankImage(std::vector(11, Points(4)), true)),
       "NEWNET.MAD: 11 models"},
      {"a ball archive short of its six pairs",
       WithArchive(MAD_BALLS, std::vector(balls.begin(), balls.begin() + 10)),
       "BALLS.OFF: 10 members"},
      {"a light grid of 1,000 points", WithArchive(MAD_SHADOW, {LightGrid(40, 25)}), ""},
      {"a light grid of 1,001 points", WithArchive(MAD_SHADOW, {LightGrid(7, 143)}),
       "SHADOW.MAD member 0: more than 1000 points"},
      {"a light grid of one row", WithArchive(MAD_SHADOW, {LightGrid(41, 1)}),
       "SHADOW.MAD member 0: fewer than 2 columns or rows"},
      {"a ball bank and the goals that fill the vertex pool", WithBallBank(BallBankOf(room)), ""},
      {"a ball bank and the goals one past the vertex pool",
       WithBallBank(BallBankOf(room + 1)),
       "a match's vertex pool: 61703 vertices of the largest GAMEDATA/MODELS/BALLS.MAD bank and "
       "798 of GAMEDATA/MODELS/NEWNET.MAD make 62501, more than 62500"},
  };
  for (const BreachCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, so Installed() cannot see files left by an earlier one.
    testkit::TempDir root;
    std::string error;
    const bool passed = InstallSceneFiles(root.path(), c.files, error, false);
    // The staging folder has to be gone after a refusal as well as after a success.
    EXPECT_FALSE(fs::exists(fs::path(root.path()) / kSceneStagingFolder));
    if (*c.fault == '\0') {
      EXPECT_TRUE(passed) << error;
      EXPECT_TRUE(Installed(root.path()));
      EXPECT_TRUE(CheckSceneLimits(root.path()).empty());
    } else {
      EXPECT_FALSE(passed);
      EXPECT_NE(error.find(c.fault), std::string::npos) << error;
      EXPECT_FALSE(Installed(root.path())) << "nothing of a breaking set is installed";
    }
  }
}

TEST(SceneCheck, AFolderWithoutTheFilesIsRefusedFileByFile) {
  testkit::TempDir empty;
  const std::vector<std::string> faults = CheckSceneLimits(empty.path());
  // ASSERT, since the lines below index into the list. The order is part of the test: archives at
  // 0 to 11, goals at 12, pitch textures at 13 to 18, heads at 19, body files from 20.
  ASSERT_EQ(faults.size(), 24u)
      << "twelve archives, the goals, six pitch textures, the heads and the four body files";
  EXPECT_EQ(faults[0], "GAMEDATA/STADIA/STADIA.OFF/.MAD: cannot be read; the game opens all "
                       "twelve archives");
  EXPECT_EQ(faults[12], "GAMEDATA/MODELS/NEWNET.MAD: cannot be read");
  EXPECT_EQ(faults[13], "GAMEDATA/PITCH/pitch000.tim: cannot be read; the game loads it at a "
                        "match's start");
  EXPECT_EQ(faults[18].rfind("GAMEDATA/PITCH/snow.tim: cannot be read", 0), 0u);
  EXPECT_EQ(faults[19], "GAMEDATA/HEADS/HEADS.MAD: cannot be read; every match loads it");
  EXPECT_EQ(faults[20], "GAMEDATA/MODELS/player.mad: missing");
}

TEST(SceneCheck, AMemberPastTheEndOfItsArchiveIsAFault) {
  testkit::TempDir root;
  std::string error;
  ASSERT_TRUE(InstallSceneFiles(root.path(), SceneFiles(), error)) << error;
  const std::string mad = root / "GAMEDATA/MODELS/BALLS.MAD";
  std::string bytes;
  ASSERT_TRUE(testkit::ReadFile(mad, bytes));
  // Member 11 is the last of the twelve and ends at the end of the file, so losing one byte breaks
  // that member alone and gives exactly one fault.
  ASSERT_TRUE(testkit::WriteFile(mad, bytes.substr(0, bytes.size() - 1)));
  const std::vector<std::string> faults = CheckSceneLimits(root.path());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rfind("GAMEDATA/MODELS/BALLS.MAD member 11: lies past the end", 0), 0u)
      << faults[0];
}

}  // namespace
}  // namespace data_builder
