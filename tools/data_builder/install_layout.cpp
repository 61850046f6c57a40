#include "tools/data_builder/install_layout.h"
#include "tools/data_builder/file_output.h"

#include "tools/data_builder/database_content.h"
#include "tools/data_builder/tactics.h"

#include <filesystem>

#include "tools/data_builder/font_pages.h"
#include "tools/data_builder/front_end_sounds.h"
#include "tools/data_builder/kit_templates.h"
#include "tools/data_builder/language_texts.h"
#include "tools/data_builder/match_sound_banks.h"
#include "tools/data_builder/motion_bank.h"
#include "tools/data_builder/music.h"
#include "tools/data_builder/scene_archives.h"
#include "tools/data_builder/sprite_banks.h"
#include "session/camera_file.h"
#include "tools/data_builder/start_pictures.h"

namespace data_builder {
namespace {

bool MakeFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  if (failure) error = "cannot make " + folder.string() + ": " + failure.message();
  return !failure;
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
  return WriteFileReplacing(path, text, error);
}

// The camera file the game keeps the player's views in. The game rewrites
// it after every match but never makes one, so the installation brings it:
// the default view, every view's settings neutral.
std::string DefaultCameraFile() {
  const CameraFileImage image;
  return std::string(reinterpret_cast<const char*>(&image), sizeof image);
}

}  // namespace

std::string InstallDescription() {
  return "InstallPath C:\\TOBRANT\n"
         "DataPath D:\\\n"
         "InstallType Maximum\n"
         "Language ENG\n";
}

bool WriteInstallation(const std::string& folder, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path root(folder);
  static const char* const kFolders[] = {"data", "DATABASE", "GAMEDATA", "GAMEDATA/TACTICS",
                                         "GAMEDATA/TEAMS", "GAMEDATA/LANGUAGE", "GAMEDATA/AUDIO"};
  for (const char* f : kFolders) {
    if (!MakeFolder(root / f, error)) return false;
  }
  // The custom teams' folders come empty with the installation: the
  // editor writes into them and never makes them.
  for (const std::string& f : CustomKitFolders()) {
    if (!MakeFolder(root / f, error)) return false;
  }
  if (!WriteDatabaseFiles(folder, error)) return false;
  if (!WriteTactics(folder, error)) return false;
  if (!WriteMotionBank(root / "GAMEDATA", error)) return false;
  if (!WriteFrontEndMusic(folder, error)) return false;
  if (!WriteFrontEndSounds(folder, error)) return false;
  if (!WriteMatchSoundBanks(folder, error)) return false;
  if (!WriteSceneFiles(root, error)) return false;
  // The texts are checked against the pages they draw in.
  if (!WriteFontPages(root, error)) return false;
  if (!WriteLanguageTexts(root, error)) return false;
  if (!WriteSpriteBanks(root, error)) return false;
  if (!WriteText(root / kCameraFileName, DefaultCameraFile(), error)) return false;
  if (!WriteStartPictures(root, error)) return false;
  return WriteText(root / "install.txt", InstallDescription(), error);
}

}  // namespace data_builder
