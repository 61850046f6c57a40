#include "tools/data_builder/match_budget_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/testkit/testkit.h"
#include "records/mad_files.h"
#include "render/texture_store.h"
#include "scene/models.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/head_models.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/scene_archives.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

namespace fs = std::filesystem;

bool AnyFaultHas(const std::vector<std::string>& faults, const std::string& piece) {
  return std::any_of(faults.begin(), faults.end(),
                     [&](const std::string& f) { return f.find(piece) != std::string::npos; });
}

// The scene's files below a fresh folder, with one of them replaced.
void WriteScene(const fs::path& root, const std::string& replaced, const Bytes& bytes) {
  std::string error;
  for (const SceneFile& f : SceneFiles()) {
    const fs::path path = fs::path(root) / f.path;
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(WriteFileReplacing(path, BytesOf(f.path == replaced ? bytes : f.bytes), error))
        << error;
  }
}

TEST(MatchBudgets, TheBuiltDataFitEveryMatch) {
  MatchBudgetFigures figures;
  for (const std::string& fault : CheckMatchBudgets(testkit::GameDir(), &figures))
    ADD_FAILURE() << fault;
  EXPECT_GT(figures.tims, 200);
  EXPECT_LE(figures.tims, kTimLimit);
  EXPECT_GE(figures.pages, 1);
  EXPECT_LE(figures.pages, kTexturePageCount);
  EXPECT_GT(figures.vertices, 50000);
  EXPECT_LE(figures.vertices, kVertexPoolSize);
}

// A heads file of 90 heads each taking a large TIM leaves no room: too many
// TIMs, or no page space.
TEST(MatchBudgets, HeadsThatCannotBePackedAreReported) {
  testkit::TempDir root;
  TimDescription big{8, 256, 256, std::vector<std::uint16_t>(256, 0x7fff), {}};
  big.pixels.assign(256 * 256, 1);
  const Bytes tims = MadImage({TimImage(big)});
  // Four vertices where a real head's neck lies, so that only the pages fail.
  std::vector<ModelDescription> neck = HeadLevels(0);
  for (ModelDescription& level : neck)
    level = ModelDescription{{level.vertices.begin(), level.vertices.begin() + 4}};
  const Bytes models = ModelBankImage(neck, true);
  std::vector<Bytes> sections;
  for (int h = 0; h < 90; ++h) {
    sections.push_back(models);
    sections.push_back(tims);
  }
  WriteScene(root.path(), "GAMEDATA/HEADS/HEADS.MAD", MadImage(sections, 2));
  const std::vector<std::string> faults = CheckMatchBudgets(root.path());
  EXPECT_TRUE(AnyFaultHas(faults, "find no room on the 16 texture pages")) << faults.size();

  // And such data are never installed.
  testkit::TempDir install;
  std::vector<SceneFile> files = SceneFiles();
  for (SceneFile& f : files)
    if (f.path == "GAMEDATA/HEADS/HEADS.MAD") f.bytes = MadImage(sections, 2);
  std::string error;
  EXPECT_FALSE(InstallSceneFiles(install.path(), files, error));
  EXPECT_NE(error.find("texture pages"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(fs::path(install.path()) / "GAMEDATA/HEADS/HEADS.MAD"));
}

// Heads of seven small TIMs each take the list past its 512 with the match's
// other banks and the glyphs.
TEST(MatchBudgets, TooManyTimsAreReported) {
  testkit::TempDir root;
  TimDescription small{4, 8, 8, std::vector<std::uint16_t>(16, 0x7fff), {}};
  small.pixels.assign(64, 1);
  const Bytes tims = MadImage(std::vector<Bytes>(7, TimImage(small)));
  // Four vertices where a real head's neck lies, so that only the pages fail.
  std::vector<ModelDescription> neck = HeadLevels(0);
  for (ModelDescription& level : neck)
    level = ModelDescription{{level.vertices.begin(), level.vertices.begin() + 4}};
  const Bytes models = ModelBankImage(neck, true);
  std::vector<Bytes> sections;
  for (int h = 0; h < 90; ++h) {
    sections.push_back(models);
    sections.push_back(tims);
  }
  WriteScene(root.path(), "GAMEDATA/HEADS/HEADS.MAD", MadImage(sections, 2));
  const std::vector<std::string> faults = CheckMatchBudgets(root.path());
  EXPECT_TRUE(AnyFaultHas(faults, "TIMs with the shirt numbers' glyphs, more than 512"))
      << faults.size();
}

// A stadium part that, with its panels, outgrows a transform, and a pool
// that overflows: a variant of 62 parts' worth of vertices.
TEST(MatchBudgets, AStadiumTooLargeForThePoolIsReported) {
  testkit::TempDir root;
  // Replace the first stadium's day bank by one of 8 parts of 4,096
  // vertices: 32,768 more than the designs take.
  ModelDescription part;
  part.vertices.resize(4096);
  const Bytes block = PrimitiveBlockImage(part);
  Bytes vertices(4096 * sizeof(VertexImage), 0);
  std::vector<Bytes> sections;
  for (int k = 0; k < 8; ++k) {
    sections.push_back(vertices);
    sections.push_back(block);
  }
  sections.push_back(Bytes(4 + 8 * 16, 0));  // the trailing section, empty lists
  WriteScene(root.path(), "", {});
  // The STADIA pair again, member 0 replaced.
  std::string off, mad;
  ASSERT_TRUE(testkit::ReadFile((fs::path(root.path()) / "GAMEDATA/STADIA/STADIA.OFF").string(), off));
  ASSERT_TRUE(testkit::ReadFile((fs::path(root.path()) / "GAMEDATA/STADIA/STADIA.MAD").string(), mad));
  std::vector<Bytes> members;
  const std::size_t count = off.size() / sizeof(MadEntry);
  for (std::size_t k = 0; k < count; ++k) {
    MadEntry e;
    std::memcpy(&e, off.data() + k * sizeof e, sizeof e);
    members.push_back(k == 0 ? MadImage(sections) : Bytes(mad.begin() + e.offset,
                                                          mad.begin() + e.offset + e.size));
  }
  std::string error;
  ASSERT_TRUE(WriteArchivePair(fs::path(root.path()) / "GAMEDATA/STADIA/STADIA", members, error)) << error;
  const std::vector<std::string> faults = CheckMatchBudgets(root.path());
  EXPECT_TRUE(AnyFaultHas(faults, "stadium variant 0")) << faults.size();
  EXPECT_TRUE(AnyFaultHas(faults, "more than the pool's 62500"));
}

}  // namespace
}  // namespace data_builder
