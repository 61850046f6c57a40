// The one store of made speech: a key that follows everything the banks are
// made from, banks put in place whole, program folders that link them
// rather than copy them, and the languages not built taken out.
#include "tools/speech/speech_store.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <string>

#include "host/testkit/testkit.h"

namespace speech {
namespace {

namespace fs = std::filesystem;

TEST(SpeechStore, TheKeyFollowsEverythingTheBanksAreMadeFrom) {
  const std::vector<SpokenName> names = {{1, "Crowfield"}};
  const std::vector<SpokenName> renamed = {{1, "Crowley"}};
  const SpeechSource base{"@1: corner", &names, "code-1", "1.51"};
  const std::string key = SpeechKey(base, 0);
  EXPECT_EQ(key.size(), 16u);
  EXPECT_EQ(SpeechKey(base, 0), key);
  struct Case {
    const char* what;
    SpeechSource source;
    int language;
  } cases[] = {
      {"another language", base, 1},
      {"another catalogue", {"@1: corners", &names, "code-1", "1.51"}, 0},
      {"another name", {"@1: corner", &renamed, "code-1", "1.51"}, 0},
      {"other code", {"@1: corner", &names, "code-2", "1.51"}, 0},
      {"another synthesiser", {"@1: corner", &names, "code-1", "1.52"}, 0},
  };
  for (const Case& c : cases) EXPECT_NE(SpeechKey(c.source, c.language), key) << c.what;
}

LanguageBanks Banks(const std::string& names, const std::string& phrases) {
  LanguageBanks banks;
  banks.names.assign(names.begin(), names.end());
  banks.phrases.assign(phrases.begin(), phrases.end());
  return banks;
}

std::string Contents(const fs::path& path) {
  std::string text;
  EXPECT_TRUE(testkit::ReadFile(path.string(), text)) << path;
  return text;
}

TEST(SpeechStore, ProgramFoldersLinkTheStoredBanksAndOlderKeysGo) {
  testkit::TempDir dir;
  const fs::path store = fs::path(dir.path()) / "build-speech";
  const fs::path game = fs::path(dir.path()) / "game";
  std::string error;
  ASSERT_TRUE(StoreLanguageBanks(store, 1, "00000000000000aa", Banks("old names", "old"), error)) << error;
  ASSERT_TRUE(StoreLanguageBanks(store, 2, "00000000000000aa", Banks("german", "deutsch"), error)) << error;
  ASSERT_TRUE(LinkLanguageBanks(MadeSpeechFolder(store, 1, "00000000000000aa"), game, 1, error)) << error;
  // A new key replaces the language's old banks in the store; the program
  // folder that linked them keeps what it had until it links again.
  ASSERT_TRUE(StoreLanguageBanks(store, 1, "00000000000000bb", Banks("new names", "new"), error)) << error;
  EXPECT_FALSE(fs::exists(MadeSpeechFolder(store, 1, "00000000000000aa")));
  EXPECT_TRUE(fs::exists(MadeSpeechFolder(store, 2, "00000000000000aa"))) << "another language stays";
  const fs::path french = game / kAudioFolder / "fr";
  EXPECT_EQ(Contents(french / kNameBankFile), "old names");
  const fs::path made = MadeSpeechFolder(store, 1, "00000000000000bb");
  ASSERT_TRUE(LinkLanguageBanks(made, game, 1, error)) << error;
  EXPECT_EQ(Contents(french / kPhraseBankFile), "new");
  EXPECT_TRUE(fs::equivalent(french / kPhraseBankFile, made / kPhraseBankFile)) << "a link, not a copy";
  EXPECT_EQ(fs::hard_link_count(made / kNameBankFile), 2u);
  // A store of a key already there keeps the banks it has.
  ASSERT_TRUE(StoreLanguageBanks(store, 1, "00000000000000bb", Banks("other", "other"), error)) << error;
  EXPECT_EQ(Contents(made / kNameBankFile), "new names");
  std::size_t scratch = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(store))
    scratch += entry.path().filename().string().rfind(".making", 0) == 0;
  EXPECT_EQ(scratch, 0u);
  // A language not built is taken out of the program folder.
  ASSERT_TRUE(DropLanguageBanks(game, 1, error)) << error;
  EXPECT_FALSE(fs::exists(french / kNameBankFile));
  EXPECT_FALSE(fs::exists(french / kPhraseBankFile));
  EXPECT_TRUE(fs::exists(made / kPhraseBankFile));
  EXPECT_TRUE(DropLanguageBanks(game, 3, error)) << "nothing to take out is no failure";
}

}  // namespace
}  // namespace speech
