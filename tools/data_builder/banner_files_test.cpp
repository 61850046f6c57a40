/*
 * Checks the installed banner files by their rules and by scrolling a message onto a texture page,
 * then checks that installation refuses broken ones. The first test works on shared globals, so it
 * resets them before loading and frees the data at the end.
 */
#include "tools/data_builder/banner_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "render/texture_store.h"
#include "scene/match_assets.h"
#include "session/big_screen_banner.h"
#include "tools/data_builder/scene_archives.h"

namespace data_builder {
namespace {

namespace fs = std::filesystem;

TEST(BannerFiles, TheInstalledFilesKeepEveryRuleAndScrollAMessage) {
  for (const std::string& fault : CheckBannerFiles(testkit::GameDir())) ADD_FAILURE() << fault;

  // The game's own loader, in the program folder, shows section 0.
  testkit::ScopedCurrentDir cwd(testkit::GameDir());
  BigScreenData = {};
  BigScreenBanner = {};
  TextureStore = {};
  TimPlacementRecord& p = TextureStore.TimPlacement[0];
  p.width = 64;
  p.height = 40;
  // Names placement record 0, filled in just above, as the screen's picture.
  MatchAssets.BigScreenTim = 0;
  LoadBigScreenData();
  ASSERT_TRUE(BigScreenData.loaded);
  ShowBigScreenSection(0);
  int lit = 0;
  for (int step = 0; step < 64; ++step) ScrollBigScreenBanner();
  // Page rows lie 256 texels apart, though the picture is only 64 wide.
  for (int row = 0; row < 40; ++row)
    for (int x = 0; x < 64; ++x) lit += TexturePage(0)[row * 256 + x] != 0;
  EXPECT_GT(lit, 40) << "the first letters are on the screen";
  MatchAssets.BigScreenTim = -1;
  FreeBigScreenData();
}

// One file's replacement bytes and the text the installer's error must contain.
struct BrokenCase {
  const char* name;
  const char* path;
  Bytes bytes;
  const char* fault;
};

TEST(BannerFiles, ABrokenRuleStopsTheInstallation) {
  Bytes inked = BannerFontPicture();
  inked[0] = 1;
  Bytes shared = BannerGlyphIndex();
  // Byte 68: past 4 leading bytes and two 28-byte records, then 8 into the third.
  shared[4 + 2 * 28 + 8] = 1;  // glyph 34 onto glyph 33's columns
  Bytes cut = BannerGlyphIndex();
  cut.pop_back();
  // 0xE9 is 233, beyond the last glyph code, 127.
  Bytes no_glyph = BannerMessageFile({"caf\xe9"});
  const BrokenCase cases[] = {
      {"column 0 inked", kBannerFontPath, inked, "hardware.mad: column 0 is not blank"},
      {"a short picture", kBannerFontPath, Bytes(100), "hardware.mad: not 22,528 texels"},
      {"an index past its end", kBannerIndexPath, cut, "hardware.off: glyph records past the file"},
      {"overlapping glyphs", kBannerIndexPath, shared, "overlaps glyph"},
      {"a character without a glyph", kBannerMessagesPath, no_glyph,
       "going.mad: message 0 has a character without a glyph"},
      {"two messages", kBannerMessagesPath, BannerMessageFile({"a", "b"}),
       "going.mad: fewer than 3 messages"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneFile> files = SceneFiles();
    // Only the file under test changes; the others stay good.
    for (SceneFile& f : files)
      if (f.path == c.path) f.bytes = c.bytes;
    testkit::TempDir root;
    std::string error;
    EXPECT_FALSE(InstallSceneFiles(root.path(), files, error, false));
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    // The messages file must be missing even when another file is the broken one.
    EXPECT_FALSE(fs::exists(fs::path(root.path()) / kBannerMessagesPath));
  }
}

}  // namespace
}  // namespace data_builder
