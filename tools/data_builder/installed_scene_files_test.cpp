// The program folder the build laid out holds every archive member and
// loose file of the stadiums, skies, pitch, objects, flags and menu
// pictures where the game opens them.
#include <gtest/gtest.h>

#include <string>

#include "host/testkit/testkit.h"
#include "records/mad_files.h"
#include "scene/mad_archives.h"
#include "scene/stadium_table.h"
#include "tools/data_builder/flag_images.h"
#include "tools/data_builder/scene_data_test_support.h"

namespace data_builder {
namespace {

TEST(InstalledSceneFiles, EachArchiveHoldsItsMembersAndTheLooseFilesAreThere) {
  struct Archive {
    int id;
    std::size_t members;
  };
  const Archive archives[] = {
      {MAD_STADIA, 2 * kStadiumVariants},
      {MAD_SKIES, 2 * kSkyPairs},
      {MAD_SHADOW, kStadiumCount},
      {MAD_MUD, kStadiumCount},
      {MAD_SMLFLAGS, kFlagNumbers},
      {MAD_FLAGS, kFlagNumbers},
      {MAD_OBJECTS, 4},
  };
  for (const Archive& a : archives) {
    const std::string base = kInitialMadArchives.archives[a.id].base_path;
    SCOPED_TRACE(base);
    EXPECT_EQ(ReadInstalled(base + ".OFF").size(), a.members * sizeof(MadEntry));
    EXPECT_FALSE(InstalledMember(base, a.members - 1).empty());
  }
  const char* const loose[] = {
      "GAMEDATA/MODELS/CARDTIMS.MAD", "GAMEDATA/MODELS/cards.mad",   "GAMEDATA/MODELS/icons.mad",
      "GAMEDATA/MISCTIMS.MAD",        "GAMEDATA/PITCH/pitch000.tim", "GAMEDATA/PITCH/pitch004.tim",
      "GAMEDATA/PITCH/snow.tim",      "GAMEDATA/INGFREND.MAD",       "GAMEDATA/512_ing.MAD",
  };
  for (const char* path : loose)
    EXPECT_TRUE(testkit::FileExists(testkit::GameDir() + "/" + path)) << path;
}

}  // namespace
}  // namespace data_builder
