// Every file the build lays out, cut in half and emptied in a copy of the
// program folder, run through the real program on the shortest road that
// reads it: each gives the fatal report naming it, or is left out with a
// line on the error stream naming it, as its rule says.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"

namespace {

namespace fsys = std::filesystem;

enum class Road {
  kMatchSwitch,  // velto3 -KVNX, closed at 3 s of game time: start-up and a match's load
  kFrontEnd,     // velto3 from its start-up pictures to the exit screen's YES
  kRunner,       // velto3-match, the home team of the row's formation
};

enum class Outcome {
  kFatal,      // status 1, debug.txt names the file
  kLeftOut,    // status 0, a line "<file>: ...; left out" on the error stream
  kRefused,    // velto3-match: status 2, the reason naming the file on the error stream
  kUntouched,  // not read on this road (the reason is the row's note): the run is as ever
};

struct Row {
  const char* file;  // as laid out; a trailing '*' stands for any rest
  Road road;
  Outcome outcome;
  int home_team = 0;    // kRunner: a team of the file's formation
  const char* note = "";
  // Emptied, a file whose rule takes any words fails another file's load:
  // the fatal report then holds this.
  const char* emptied_report = nullptr;
  // Cut in half, a file whose half may or may not reach what is read: the
  // run is as ever, or the fatal report holds this.
  const char* cut_report = nullptr;
};

constexpr const char* kNotYet = "read by a part of the game not built yet";

const Row kRows[] = {
    {"DATABASE/*", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/512_ing.MAD", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/INGFREND.MAD", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "the menu pictures of screens 640 wide; the match opens at 512x384 (512_ing.MAD's reader)"},
    // The match's sound banks load with the commentary's start of a match: a
    // damaged one is left out with a line, as the front end's is.
    {"GAMEDATA/AUDIO/cr.mad", Road::kMatchSwitch, Outcome::kLeftOut},
    {"GAMEDATA/AUDIO/fx.mad", Road::kMatchSwitch, Outcome::kLeftOut},
    // The speech of the install's language likewise; the other languages'
    // is never read.
    {"GAMEDATA/AUDIO/en/*", Road::kMatchSwitch, Outcome::kLeftOut},
    {"GAMEDATA/AUDIO/fr/*", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "another language's speech (en's reader)"},
    {"GAMEDATA/AUDIO/de/*", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "another language's speech (en's reader)"},
    {"GAMEDATA/AUDIO/it/*", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "another language's speech (en's reader)"},
    {"GAMEDATA/FLAGS.*", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/SMLFLAGS.*", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/HEADS/HEADS.MAD", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/MCAPF.MAD", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/MISCTIMS.MAD", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/LANGUAGE/en/fetext.*", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/LANGUAGE/en/gametext.bin", Road::kMatchSwitch, Outcome::kFatal},
    // Cut in half it still holds every text the first seconds of a match
    // draw.
    {"GAMEDATA/LANGUAGE/en/gametext.off", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "half the texts' offsets, none of them drawn yet", "gametext.off"},
    {"GAMEDATA/LANGUAGE/fr/*", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "another language's (en's reader)"},
    {"GAMEDATA/LANGUAGE/ge/*", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "another language's (en's reader)"},
    {"GAMEDATA/LANGUAGE/it/*", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "another language's (en's reader)"},
    {"GAMEDATA/LANGUAGE/score.tab", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "the score's figures of screens 640 wide; the match opens at 512x384 (score5.tab's reader)"},
    {"GAMEDATA/LANGUAGE/*", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/MODELS/keeper0.mad", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "the model of keepers in the team's own kit, not in this match (keeper1.mad's reader)"},
    {"GAMEDATA/MODELS/*", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/PITCH/pitch001.tim", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/PITCH/*", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "the pitch of later matches of a run, or of snow (pitch001.tim's reader)"},
    {"GAMEDATA/STADIA/going.mad", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/STADIA/hardware.*", Road::kMatchSwitch, Outcome::kLeftOut},
    {"GAMEDATA/STADIA/*", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/TACTICS/352.TAC", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/TACTICS/433.TAC", Road::kMatchSwitch, Outcome::kFatal},
    {"GAMEDATA/TACTICS/4411.TAC", Road::kRunner, Outcome::kRefused, 32},
    {"GAMEDATA/TACTICS/442.TAC", Road::kRunner, Outcome::kRefused, 5},
    {"GAMEDATA/TACTICS/451.TAC", Road::kRunner, Outcome::kRefused, 12},
    {"GAMEDATA/TACTICS/532.TAC", Road::kRunner, Outcome::kRefused, 82},
    {"GAMEDATA/TACTICS/523.TAC", Road::kRunner, Outcome::kRefused, 7},
    {"GAMEDATA/TACTICS/541.TAC", Road::kRunner, Outcome::kRefused, 9},
    {"GAMEDATA/TACTICS/514.TAC", Road::kRunner, Outcome::kRefused, 11},
    {"GAMEDATA/TACTICS/343.TAC", Road::kRunner, Outcome::kRefused, 18},
    {"GAMEDATA/TACTICS/ajax.TAC", Road::kRunner, Outcome::kRefused, 3},
    {"GAMEDATA/TACTICS/424.TAC", Road::kRunner, Outcome::kRefused, 29},
    {"GAMEDATA/TEAMS/BLANK.MAD", Road::kMatchSwitch, Outcome::kUntouched, 0, kNotYet},
    {"GAMEDATA/TEAMS/*", Road::kMatchSwitch, Outcome::kFatal},
    {"data/TEAMS/*", Road::kMatchSwitch, Outcome::kUntouched, 0, kNotYet},
    {"data/*.555", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "the sprite banks of a 5:5:5 display (the .565 banks' reader)"},
    {"data/*.565", Road::kMatchSwitch, Outcome::kLeftOut},
    {"data/cop_load.tga", Road::kMatchSwitch, Outcome::kLeftOut},
    {"data/kq3_load.tga", Road::kFrontEnd, Outcome::kLeftOut},
    {"data/qzm_load.tga", Road::kFrontEnd, Outcome::kLeftOut},
    {"data/pvr_load.tga", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "shown only with a PowerVR renderer (the splash pictures' reader)"},
    {"data/fefx.mad", Road::kFrontEnd, Outcome::kLeftOut},
    {"data/dunmor08.wav", Road::kFrontEnd, Outcome::kLeftOut},
    {"newuni/graphics/*", Road::kMatchSwitch, Outcome::kFatal},
    {"camera.dat", Road::kMatchSwitch, Outcome::kLeftOut},
    // Without its words the install is a Standard one with no CD path, from
    // which the in-match menu pictures (a Maximum install's alone) are read.
    {"install.txt", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "read word by word: a missing word reads as an unknown one, so no cut shows",
     "Code   : \\GAMEDATA\\512_ing.MAD"},
    // Whether its half holds all it loads or cuts into it depends on how
    // much of it the build gave to debugging sections.
    {"libfilmwell.so", Road::kMatchSwitch, Outcome::kUntouched, 0,
     "the movie player's library, loaded by the system, not a data file",
     "Cannot load Filmweller.dll", "Cannot load Filmweller.dll"},
};

bool Matches(const std::string& pattern, const std::string& file) {
  if (!pattern.empty() && pattern.back() == '*') {
    const std::string head = pattern.substr(0, pattern.size() - 1);
    return file.compare(0, head.size(), head) == 0;
  }
  const std::size_t star = pattern.find('*');
  if (star != std::string::npos) {
    const std::string head = pattern.substr(0, star), tail = pattern.substr(star + 1);
    return file.size() >= head.size() + tail.size() && file.compare(0, head.size(), head) == 0 &&
           file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
  }
  return pattern == file;
}

const Row* RowOf(const std::string& file) {
  for (const Row& row : kRows)
    if (Matches(row.file, file)) return &row;
  return nullptr;
}

// The files the game writes into its own folder as it is played (by a
// person's run in the build's folder): not laid out by the build.
bool WrittenByTheGame(const std::string& file) {
  return file == "data/settings.dat" || file == "data/savedata.dat" || file == "data/savedata.bad" ||
         (file.size() > 4 && file.compare(file.size() - 4, 4, ".tmp") == 0);
}

std::vector<std::string> LaidOutFiles() {
  std::vector<std::string> files;
  const fsys::path game = testkit::GameDir();
  for (const auto& entry : fsys::recursive_directory_iterator(game)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (name == "velto3" || name == "velto3-match" || name == "velto3-frames") continue;
    const std::string file = fsys::relative(entry.path(), game).generic_string();
    if (!WrittenByTheGame(file)) files.push_back(file);
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The folder the cases' programs are linked from: the build's game folder
// when the temporary folder's file system can link to it, else copies made
// once, before any run starts. A copy made while another worker starts its
// run would stay open for writing in that run, and could not be started
// itself ("text file busy").
const fsys::path& ProgramSource() {
  static testkit::TempDir copies;
  static const fsys::path source = [] {
    const fsys::path game = testkit::GameDir();
    std::error_code failed;
    fsys::create_hard_link(game / "velto3", copies / "velto3", failed);
    if (!failed) return game;
    for (const char* name : {"velto3", "velto3-match"}) fsys::copy_file(game / name, copies / name);
    return fsys::path(copies.path());
  }();
  return source;
}

// A program folder in `to` of links to the build's, but for the folders on
// the way to `damaged`, which are its own, and `damaged` itself: a copy of
// the first `keep` bytes. The programs are hard links, so that the folder
// they find is this one. The data folder, which the game writes its saved
// games and settings into, is always its own (of links), so that nothing
// is written into the build's.
void LinkDamaged(const fsys::path& from, const fsys::path& to, const std::string& damaged,
                 std::uintmax_t keep) {
  fsys::create_directories(to);
  const std::string first = damaged.substr(0, damaged.find('/'));
  for (const auto& entry : fsys::directory_iterator(from)) {
    const std::string name = entry.path().filename().string();
    const fsys::path target = to / name;
    if (name == first && damaged.find('/') != std::string::npos) {
      LinkDamaged(entry.path(), target, damaged.substr(first.size() + 1), keep);
    } else if (name == first) {
      std::string bytes;
      testkit::ReadFile(entry.path().string(), bytes);
      testkit::WriteFile(target.string(), bytes.substr(0, keep));
    } else if (name == "data" && entry.is_directory()) {
      LinkDamaged(entry.path(), target, "", keep);
    } else if (name == "velto3" || name == "velto3-match") {
      std::error_code failed;
      fsys::create_hard_link(ProgramSource() / name, target, failed);
      if (failed) fsys::copy_file(ProgramSource() / name, target);
    } else {
      fsys::create_symlink(entry.path(), target);
    }
  }
}

// The text lower-cased with every backslash a slash: a file as the game
// names it ("gamedata\language\13-wh-bu.tab") and as it lies match.
std::string Plain(std::string text) {
  for (char& c : text) c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

struct Case {
  std::string file;
  bool emptied = false;
  const Row* row = nullptr;
};

// The way out of the front end: the start-up pictures passed over, the
// close box at 1 s, YES on the exit screen it opens.
constexpr const char* kLeaveScript =
    "200 key LSHIFT down\n240 key LSHIFT up\n400 key LSHIFT down\n440 key LSHIFT up\n"
    "1000 close\n1300 mouse move 230 270\n1340 mouse left down\n1400 mouse left up\n";

// What is wrong with the case's run, or nothing.
std::string RunCase(const Case& c) {
  testkit::TempDir dir;
  const fsys::path folder = dir / "game";
  const std::uintmax_t size = fsys::file_size(fsys::path(testkit::GameDir()) / c.file);
  LinkDamaged(testkit::GameDir(), folder, c.file, c.emptied ? 0 : size / 2);
  testkit::RunResult run;
  const std::vector<std::pair<std::string, std::string>> headless{{"VELTO3_BACKEND", "headless"}};
  switch (c.row->road) {
    case Road::kMatchSwitch: {
      auto env = headless;
      env.emplace_back("VELTO3_QUIT_AFTER", "3000");
      run = testkit::Run({(folder / "velto3").string(), "-KVNX"}, env, folder.string(), 120);
      break;
    }
    case Road::kFrontEnd: {
      testkit::WriteFile(dir / "input.txt", kLeaveScript);
      auto env = headless;
      env.emplace_back("VELTO3_INPUT", dir / "input.txt");
      run = testkit::Run({(folder / "velto3").string()}, env, folder.string(), 120);
      break;
    }
    case Road::kRunner:
      run = testkit::Run({(folder / "velto3-match").string(), "--home",
                          std::to_string(c.row->home_team), "--away", "1"},
                         {}, folder.string(), 120);
      break;
  }
  std::string report;
  const bool reported = testkit::ReadFile((folder / "debug.txt").string(), report);
  const std::string name = Plain(c.file);
  const std::string said = Plain(run.output);
  const std::string shown = "status " + std::to_string(run.exit_code) + ", debug.txt:\n" + report +
                            "\noutput:\n" + run.output.substr(0, 2000);
  if (c.emptied && c.row->emptied_report) {
    if (run.exit_code != 1 || report.find(c.row->emptied_report) == std::string::npos)
      return std::string("wanted the fatal report holding ") + c.row->emptied_report + "; " + shown;
    return {};
  }
  if (!c.emptied && c.row->cut_report && run.exit_code == 1 &&
      report.find(c.row->cut_report) != std::string::npos)
    return {};
  switch (c.row->outcome) {
    case Outcome::kFatal:
      if (run.exit_code != 1 || Plain(report).find(name) == std::string::npos)
        return "wanted the fatal report naming it; " + shown;
      break;
    case Outcome::kLeftOut:
      if (run.exit_code != 0 || reported || said.find(name + ": ") == std::string::npos ||
          said.find("; left out") == std::string::npos)
        return "wanted it left out with a line naming it; " + shown;
      break;
    case Outcome::kRefused:
      if (run.exit_code != 2 || reported || said.find(name) == std::string::npos)
        return "wanted velto3-match to refuse it by name with status 2; " + shown;
      break;
    case Outcome::kUntouched:
      if (run.exit_code != 0 || reported || said.find(name) != std::string::npos)
        return "wanted a run as ever (" + std::string(c.row->note) + "); " + shown;
      break;
  }
  return {};
}

TEST(DamagedFiles, EveryLaidOutFileCutOrEmptiedGivesItsNamedReportOrItsNamedSkip) {
  std::vector<Case> cases;
  for (const std::string& file : LaidOutFiles()) {
    const Row* row = RowOf(file);
    ASSERT_NE(row, nullptr) << file << " is laid out but has no row: say how it is read";
    for (bool emptied : {false, true}) cases.push_back({file, emptied, row});
  }
  // Eight runs at a time, each in a folder of its own: each of eight
  // workers takes the next case as soon as its run ends, so that the runs
  // that end at start-up do not wait on whole match loads.
  constexpr std::size_t kRunsAtOnce = 8;
  std::vector<std::string> faults(cases.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t k = next++; k < cases.size(); k = next++) faults[k] = RunCase(cases[k]);
  };
  ProgramSource();
  std::vector<std::future<void>> workers;
  for (std::size_t w = 0; w < kRunsAtOnce; ++w) workers.push_back(std::async(std::launch::async, work));
  for (std::future<void>& worker : workers) worker.get();
  for (std::size_t k = 0; k < cases.size(); ++k)
    EXPECT_TRUE(faults[k].empty()) << cases[k].file << (cases[k].emptied ? " emptied: " : " cut in half: ")
                                   << faults[k];
}

}  // namespace

namespace {

// velto3-match on a damaged install ends as on a folder without the game's
// data: status 2, the reason on the error stream, nothing written into the
// program folder.
TEST(DamagedFiles, TheMatchRunnerRefusesADamagedInstallWithStatusTwo) {
  const struct {
    const char* file;
    std::uintmax_t keep;
    const char* reason;
  } cases[] = {
      {"DATABASE/PCPlays.bin", 1000, "DATABASE\\PCPlays.bin: not whole 52-byte player records"},
      {"GAMEDATA/MCAPF.MAD", 4096, "GAMEDATA\\MCAPF.MAD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    testkit::TempDir dir;
    const fsys::path folder = dir / "game";
    LinkDamaged(testkit::GameDir(), folder, c.file, c.keep);
    const testkit::RunResult run =
        testkit::Run({(folder / "velto3-match").string()}, {}, folder.string(), 120);
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find("velto3-match: the game's data cannot be used: "), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Fatal Error"), std::string::npos) << run.output;
    EXPECT_FALSE(testkit::FileExists((folder / "debug.txt").string()));
  }
}

}  // namespace
