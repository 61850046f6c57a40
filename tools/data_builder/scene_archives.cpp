
/*
 * Builds the scene's files in memory and installs them below the program folder. SceneFiles makes
 * the list of paths and bytes; InstallSceneFiles writes that list to the staging folder, has the
 * checks read it back from there, and only then moves it to its final place. The same list drives
 * the writing and the moving. The helpers that touch the disk return false with the reason in
 * `error`, and the first such failure stops the run.
 */
#include "scene/mad_archives.h"
#include "tools/data_builder/ball_models.h"
#include "tools/data_builder/banner_files.h"
#include "tools/data_builder/figure_models.h"
#include "tools/data_builder/figure_textures.h"
#include "tools/data_builder/file_output.h"
#include "tools/data_builder/flag_images.h"
#include "tools/data_builder/goal_models.h"
#include "tools/data_builder/head_models.h"
#include "tools/data_builder/kit_banks.h"
#include "tools/data_builder/kit_templates.h"
#include "tools/data_builder/match_budget_check.h"
#include "tools/data_builder/menu_pictures.h"
#include "tools/data_builder/object_models.h"
#include "tools/data_builder/pitch_data.h"
#include "tools/data_builder/scene_archives.h"
#include "tools/data_builder/scene_check.h"
#include "tools/data_builder/sky_models.h"
#include "tools/data_builder/stadium_models.h"
#include <system_error>

namespace data_builder {
namespace {

// The members of each archive, by archive id; empty until its content is
// made.
std::vector<Bytes> ArchiveMembers(int archive) {
  switch (archive) {
    case MAD_BALLS:
      return BallArchiveMembers();
    case MAD_KITS:
      return KitArchiveMembers();
    case MAD_KEEPRKIT:
      return KeeperKitMembers();
    case MAD_REFKIT:
      return RefereeKitMembers();
    case MAD_COMMON:
      return CommonArchiveMembers();
    case MAD_STADIA:
      return StadiumArchiveMembers();
    case MAD_SKIES:
      return SkyArchiveMembers();
    case MAD_SHADOW:
      return ShadowArchiveMembers();
    case MAD_MUD:
      return MudArchiveMembers();
    case MAD_SMLFLAGS:
      return SmallFlagArchiveMembers();
    case MAD_FLAGS:
      return LargeFlagArchiveMembers();
    case MAD_OBJECTS:
      return ObjectArchiveMembers();
    default:
      // An id without a case has no members, yet SceneFiles still makes its pair of files.
      return {};
  }
}

bool MakeFolderOf(const std::filesystem::path& file, std::string& error) {
  std::error_code failure;
  // create_directories also returns false for a folder that is already there, so the error code
  // decides and not the return value.
  std::filesystem::create_directories(file.parent_path(), failure);
  if (failure) error = "cannot make " + file.parent_path().string() + ": " + failure.message();
  return !failure;
}

bool WriteFiles(const std::filesystem::path& folder, const std::vector<SceneFile>& files,
                std::string& error) {
  for (const SceneFile& f : files) {
    // The relative path is kept below the staging folder, so the checks find the files laid out as
    // they will be below the root.
    const std::filesystem::path path = folder / f.path;
    if (!MakeFolderOf(path, error) || !WriteFileReplacing(path, BytesOf(f.bytes), error))
      return false;
  }
  return true;
}

bool MoveFiles(const std::filesystem::path& from, const std::filesystem::path& to,
               const std::vector<SceneFile>& files, std::string& error) {
  for (const SceneFile& f : files) {
    std::error_code failure;
    if (!MakeFolderOf(to / f.path, error)) return false;
    // The staging folder lies below the root, so a rename is enough and the bytes need not be
    // written twice. A file of the same name at the target is replaced.
    std::filesystem::rename(from / f.path, to / f.path, failure);
    if (failure) {
      error = "cannot install " + (to / f.path).string() + ": " + failure.message();
      return false;
    }
  }
  return true;
}

std::string FaultList(const std::vector<std::string>& faults) {
  std::string text = "the scene's data break the game's limits; nothing of it was installed:";
  for (const std::string& f : faults) text += "\n  " + f;
  return text;
}

}  // namespace

std::vector<SceneFile> SceneFiles() {
  std::vector<SceneFile> files;
  for (int id = 0; id < kMadArchiveCount; ++id) {
    const std::string base = kInitialMadArchives.archives[id].base_path;
    // Both files come from one ArchivePair call, because the entries in the .OFF give the offsets
    // and sizes of the members in the .MAD.
    ArchiveImages pair = ArchivePair(ArchiveMembers(id));
    files.push_back({base + ".OFF", std::move(pair.off)});
    files.push_back({base + ".MAD", std::move(pair.mad)});
  }
  files.push_back({"GAMEDATA/MODELS/NEWNET.MAD", GoalModelBank()});
  files.push_back({"GAMEDATA/MODELS/NETTIMS.MAD", NetTextureBank()});
  files.push_back({"GAMEDATA/TEAMS/BLANK.MAD", BlankKitBank()});
  files.push_back({"GAMEDATA/TEAMS/BACKS.MAD", ShirtBackBank()});
  files.push_back({"GAMEDATA/TEAMS/NUMBERS.MAD", NumberGlyphBank()});
  for (SceneFile& f : KitTemplateFiles()) files.push_back(std::move(f));
  for (const FigureBodyFile& body : kFigureBodyFiles)
    files.push_back({body.path, FigureBodyFileImage(body.body)});
  files.push_back({kHeadsPath, HeadBankImage()});
  files.push_back({"GAMEDATA/MODELS/CARDTIMS.MAD", CardTextureBank()});
  files.push_back({"GAMEDATA/MODELS/cards.mad", CardModelBank()});
  files.push_back({"GAMEDATA/MODELS/icons.mad", IconModelBank()});
  files.push_back({"GAMEDATA/MISCTIMS.MAD", MiscTextureBank()});
  // One turn more than there are patterns: the last, k == kPitchPatterns, is the snow pitch.
  for (int k = 0; k <= kPitchPatterns; ++k)
    files.push_back({PitchTexturePath(k), k < kPitchPatterns ? PitchTexture(k) : SnowPitchTexture()});
  files.push_back({"GAMEDATA/INGFREND.MAD", MenuPictureBank(false)});
  files.push_back({"GAMEDATA/512_ing.MAD", MenuPictureBank(true)});
  files.push_back({kBannerFontPath, BannerFontPicture()});
  files.push_back({kBannerIndexPath, BannerGlyphIndex()});
  files.push_back({kBannerMessagesPath, BannerMessageFile(kBannerMessages)});
  return files;
}

bool InstallSceneFiles(const std::filesystem::path& root, const std::vector<SceneFile>& files,
                       std::string& error, bool whole_match) {
  const std::filesystem::path staging = root / kSceneStagingFolder;
  std::error_code ignored;
  // Files left by an earlier run must go first, or the checks could read one that is not in this
  // list and miss that it is lacking.
  std::filesystem::remove_all(staging, ignored);
  bool done = WriteFiles(staging, files, error);
  if (done) {
    std::vector<std::string> faults = CheckSceneLimits(staging);
    // The banner faults join those of the scene limits, so one message lists both kinds.
    for (std::string& fault : CheckBannerFiles(staging)) faults.push_back(std::move(fault));
    // What a whole match takes is weighed once every file reads soundly.
    if (faults.empty() && whole_match) faults = CheckMatchBudgets(staging);
    if (!faults.empty()) error = FaultList(faults);
    // With a fault present MoveFiles is not called, so the files already below `root` stay as they
    // were.
    done = faults.empty() && MoveFiles(staging, root, files, error);
  }
  // Reached on success and failure alike; after a full move only emptied folders are left here.
  std::filesystem::remove_all(staging, ignored);
  return done;
}

bool WriteSceneFiles(const std::filesystem::path& root, std::string& error) {
  // `whole_match` keeps its default of true, so the match budgets are weighed too.
  return InstallSceneFiles(root, SceneFiles(), error);
}

}  // namespace data_builder
