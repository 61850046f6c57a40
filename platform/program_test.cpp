// The real program, started as a person would start it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "frontend/game_run_test_support.h"
#include "host/testkit/testkit.h"

namespace {

// Every file below a folder with its bytes, by its path below the folder;
// but the settings file and the saved games, the files the game keeps in
// its own folder (leaving through the exit screen writes the one, the
// first start makes the other).
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    if (name == "data/settings.dat" || name == "data/savedata.dat") continue;
    std::string bytes;
    testkit::ReadFile(entry.path().string(), bytes);
    files[name] = bytes;
  }
  return files;
}

std::uint32_t Le32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(s[at + i]);
  return v;
}

// A WAV file whose sizes agree with each other and lie within the file.
::testing::AssertionResult IsValidWav(const std::string& path) {
  std::string bytes;
  if (!testkit::ReadFile(path, bytes)) return ::testing::AssertionFailure() << "no " << path;
  if (bytes.size() < 44 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE" ||
      bytes.substr(36, 4) != "data")
    return ::testing::AssertionFailure() << path << " has no WAV header";
  const std::uint32_t riff = Le32(bytes, 4), data = Le32(bytes, 40);
  if (riff != 36 + data || 44 + static_cast<std::uint64_t>(data) > bytes.size())
    return ::testing::AssertionFailure() << path << ": RIFF " << riff << ", data " << data
                                         << " in " << bytes.size() << " bytes";
  return ::testing::AssertionSuccess();
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { testkit::CopyGameFolder(game_.path()); }

  std::vector<std::pair<std::string, std::string>> Env(
      std::vector<std::pair<std::string, std::string>> more = {}) const {
    more.emplace_back("VELTO3_BACKEND", "headless");
    more.emplace_back("XDG_RUNTIME_DIR", runtime_.path());
    return more;
  }

  std::string Program() const { return game_ / "velto3"; }

  testkit::TempDir game_;
  testkit::TempDir runtime_;
  testkit::TempDir scratch_;
};

TEST_F(ProgramTest, TheCloseBoxEndsTheGameCleanly) {
  const std::string script = game_run::LeaveThroughExitScreen(500);
  testkit::RunResult run = testkit::Run(
      {Program()}, Env({{"VELTO3_INPUT", game_run::ScriptFile(scratch_, script)}}),
      scratch_.path());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_FALSE(testkit::FileExists(game_ / "debug.txt"));
  EXPECT_FALSE(testkit::FileExists(scratch_ / "debug.txt"));
}

TEST_F(ProgramTest, AltF4AndAltSAskToQuit) {
  for (const char* key : {"F4", "S"}) {
    const std::string script = game_run::Script(
        {game_run::SkipStartUpPictures(),
         "1000 key LMENU down\n1020 key " + std::string(key) + " down\n" +
             game_run::YesOnExitScreen(1020)});
    testkit::WriteFile(scratch_ / "input.txt", script);
    testkit::RunResult run = testkit::Run(
        {Program()}, Env({{"VELTO3_INPUT", scratch_ / "input.txt"}}), scratch_.path(), 30);
    EXPECT_EQ(run.exit_code, 0) << key << ": " << run.output;
    EXPECT_EQ(run.output.find("no input left"), std::string::npos) << key << ": " << run.output;
  }
}

TEST_F(ProgramTest, ASecondInstanceEndsAtOnce) {
  std::string frames = scratch_ / "frames";
  testkit::MakeFolders(frames);
  int first = testkit::Start({Program()}, Env({{"VELTO3_FRAMES", frames}}), scratch_.path());
  // The first game is up once it presents frames.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::filesystem::is_empty(frames) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_FALSE(std::filesystem::is_empty(frames));

  // Without a close request the second one would run until killed.
  testkit::RunResult second = testkit::Run({Program()}, Env(), scratch_.path(), 20);
  EXPECT_EQ(second.exit_code, 0) << second.output;
  EXPECT_EQ(second.output, "");
  testkit::Kill(first);
}

// A start whose single-instance lock cannot be taken (its folder cannot be
// made, or is open to others) plays all the same, as the person starting it
// expects, but says that it runs unguarded.
TEST_F(ProgramTest, AStartThatCannotBeGuardedSaysSoAndPlays) {
  testkit::WriteFile(scratch_ / "a-file", "");
  testkit::MakeFolders(scratch_ / "shared/velto3");
  std::filesystem::permissions(scratch_ / "shared/velto3", std::filesystem::perms::all);
  for (const std::string& runtime : {scratch_ / "a-file", scratch_ / "shared"}) {
    testkit::RunResult run = testkit::Run(
        {Program()},
        {{"VELTO3_BACKEND", "headless"},
         {"VELTO3_QUIT_AFTER", "300"},
         {"VELTO3_INPUT", game_run::ScriptFile(scratch_, game_run::LeaveThroughExitScreen(1000))},
         {"XDG_RUNTIME_DIR", runtime}},
        scratch_.path());
    EXPECT_EQ(run.exit_code, 0) << runtime << ": " << run.output;
    EXPECT_NE(run.output.find("the single-instance lock " + runtime + "/velto3/"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("runs without it"), std::string::npos) << run.output;
  }
}

// The game works in its program folder; paths a person gives it are taken
// from where the program was started, so nothing lands in the install.
TEST_F(ProgramTest, RelativeOutputPathsAreTakenFromTheStartFolder) {
  testkit::WriteFile(scratch_ / "input.txt", game_run::LeaveThroughExitScreen(300));
  testkit::MakeFolders(scratch_ / "frames");
  const auto installed = Snapshot(game_.path());
  testkit::RunResult run = testkit::Run({Program()},
                                        Env({{"VELTO3_INPUT", "input.txt"},
                                             {"VELTO3_FRAMES", "frames"},
                                             {"VELTO3_AUDIO_OUT", "out.wav"}}),
                                        scratch_.path());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_FALSE(std::filesystem::is_empty(scratch_ / "frames"));
  EXPECT_TRUE(IsValidWav(scratch_ / "out.wav"));
  EXPECT_FALSE(testkit::FileExists(scratch_ / "out.wav.tmp"));
  EXPECT_TRUE(Snapshot(game_.path()) == installed);
}

TEST_F(ProgramTest, ARecordingNamedAsTheMusicLeavesTheMusicAlone) {
  testkit::MakeFolders(scratch_ / "data");
  const auto installed = Snapshot(game_.path());
  testkit::RunResult run = testkit::Run(
      {Program()},
      Env({{"VELTO3_AUDIO_OUT", "data/dunmor08.wav"},
           {"VELTO3_QUIT_AFTER", "300"},
           {"VELTO3_INPUT", game_run::ScriptFile(scratch_, game_run::LeaveThroughExitScreen(1000))}}),
      scratch_.path());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(IsValidWav(scratch_ / "data/dunmor08.wav"));
  EXPECT_TRUE(Snapshot(game_.path()) == installed);
}

// A recording never goes into the program folder, however it is named:
// the start is refused as a bad setting.
TEST_F(ProgramTest, ARecordingIntoTheProgramFolderIsRefused) {
  std::filesystem::create_directory_symlink(game_ / "data", scratch_ / "music");
  struct Case {
    std::string start_folder;
    std::string target;
  };
  const Case cases[] = {
      {scratch_.path(), game_ / "data/dunmor08.wav"},
      {scratch_.path(), game_ / "data/../data/new.wav"},
      {scratch_.path(), game_ / "recording.wav"},
      {scratch_.path(), "music/dunmor08.wav"},
      {game_.path(), "data/dunmor08.wav"},
      {game_.path(), "recording.wav"},
  };
  const auto installed = Snapshot(game_.path());
  // The sound log is a file of the run as the recording is.
  for (const std::string variable : {"VELTO3_AUDIO_OUT", "VELTO3_AUDIO_LOG"}) {
    for (const Case& c : cases) {
      testkit::RunResult run = testkit::Run(
          {Program()}, Env({{variable, c.target}, {"VELTO3_QUIT_AFTER", "300"}}), c.start_folder);
      EXPECT_EQ(run.exit_code, 2) << variable << "=" << c.target << ": " << run.output;
      EXPECT_NE(run.output.find(variable + "='" + c.target + "'"), std::string::npos)
          << run.output;
    }
  }
  EXPECT_TRUE(Snapshot(game_.path()) == installed);
}

// The recording goes to NAME.tmp and replaces NAME only at the end; a run
// that is killed leaves NAME as it was and a NAME.tmp that is a whole WAV of
// what was mixed so far.
TEST_F(ProgramTest, AKilledRecordingLeavesTheOldFileAndAValidPartialOne) {
  testkit::WriteFile(scratch_ / "out.wav", "old");
  const std::string partial = scratch_ / "out.wav.tmp";
  int pid = testkit::Start({Program()},
                           Env({{"VELTO3_AUDIO_OUT", "out.wav"},
                                {"VELTO3_QUIT_AFTER", "100000000"}}),
                           scratch_.path());
  auto size = [&] {
    std::error_code missing;
    std::uintmax_t bytes = std::filesystem::file_size(partial, missing);
    return missing ? 0 : bytes;
  };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (size() < 256 * 1024 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  testkit::Kill(pid);
  std::string old;
  testkit::ReadFile(scratch_ / "out.wav", old);
  EXPECT_TRUE(old == "old") << "out.wav now holds " << old.size() << " bytes";
  EXPECT_TRUE(IsValidWav(partial));
}

// The recording's NAME.tmp is a file of its own: a link left with that name
// is replaced, and what it led to stays as it was.
TEST_F(ProgramTest, TheRecordingsTemporaryFileIsMadeAnew) {
  testkit::WriteFile(scratch_ / "keep.txt", "keep");
  std::filesystem::create_hard_link(scratch_ / "keep.txt", scratch_ / "out.wav.tmp");
  testkit::RunResult run = testkit::Run(
      {Program()},
      Env({{"VELTO3_AUDIO_OUT", "out.wav"},
           {"VELTO3_QUIT_AFTER", "300"},
           {"VELTO3_INPUT", game_run::ScriptFile(scratch_, game_run::LeaveThroughExitScreen(1000))}}),
      scratch_.path());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  std::string kept;
  testkit::ReadFile(scratch_ / "keep.txt", kept);
  EXPECT_TRUE(kept == "keep") << "keep.txt now holds " << kept.size() << " bytes";
  EXPECT_TRUE(IsValidWav(scratch_ / "out.wav"));
}

// A disk that fills up while the sound is recorded (here a file-size limit):
// said once, the recording dropped, the old file kept, the game played on.
// The start-up's pictures are passed over, so that the music plays long
// enough to fill it.
TEST_F(ProgramTest, ARecordingThatCannotBeWrittenIsReportedOnce) {
  testkit::WriteFile(scratch_ / "out.wav", "old");
  const std::string script =
      game_run::Script({game_run::SkipStartUpPictures(), game_run::LeaveThroughExitScreen(3000)});
  testkit::RunResult run = testkit::Run(
      {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\"", Program()},
      Env({{"VELTO3_AUDIO_OUT", "out.wav"}, {"VELTO3_INPUT", game_run::ScriptFile(scratch_, script)}}),
      scratch_.path());
  EXPECT_EQ(run.exit_code, 0) << run.output;
  const std::size_t said = run.output.find("cannot write");
  ASSERT_NE(said, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("cannot write", said + 1), std::string::npos) << run.output;
  std::string old;
  testkit::ReadFile(scratch_ / "out.wav", old);
  EXPECT_TRUE(old == "old") << "out.wav now holds " << old.size() << " bytes";
  EXPECT_FALSE(testkit::FileExists(scratch_ / "out.wav.tmp"));
}

}  // namespace
