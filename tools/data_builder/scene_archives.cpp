#include "tools/data_builder/scene_archives.h"

#include <vector>

#include "scene/mad_archives.h"
#include "tools/data_builder/ball_models.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/goal_models.h"
#include "tools/data_builder/mad_writer.h"

namespace data_builder {
namespace {

// The members of each archive, by archive id; empty until its content is
// made.
std::vector<Bytes> ArchiveMembers(int archive) {
  switch (archive) {
    case MAD_BALLS:
      return BallArchiveMembers();
    default:
      return {};
  }
}

bool MakeFolderOf(const std::filesystem::path& file, std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(file.parent_path(), failure);
  if (failure) error = "cannot make " + file.parent_path().string() + ": " + failure.message();
  return !failure;
}

}  // namespace

bool WriteSceneFiles(const std::filesystem::path& root, std::string& error) {
  for (int id = 0; id < kMadArchiveCount; ++id) {
    const std::filesystem::path base = root / kInitialMadArchives.archives[id].base_path;
    if (!MakeFolderOf(base, error) || !WriteArchivePair(base, ArchiveMembers(id), error))
      return false;
  }
  const std::filesystem::path models = root / "GAMEDATA" / "MODELS";
  return MakeFolderOf(models / "NEWNET.MAD", error) &&
         WriteFileReplacing(models / "NEWNET.MAD", BytesOf(GoalModelBank()), error) &&
         WriteFileReplacing(models / "NETTIMS.MAD", BytesOf(NetTextureBank()), error);
}

}  // namespace data_builder
