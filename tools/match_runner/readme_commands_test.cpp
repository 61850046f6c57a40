// The README's commands for the match runner, run as a reader would run them
// from the program folder: each ends with status 0, and the sample line it
// shows for the batch is what the batch prints (all but the wall-clock time).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"

namespace {

// The lines of each fenced block in the README's section `heading`.
std::vector<std::vector<std::string>> SectionBlocks(const std::string& heading) {
  std::string readme;
  EXPECT_TRUE(testkit::ReadFile(testkit::SourceDir() + "/README.md", readme));
  std::istringstream in(readme);
  std::vector<std::vector<std::string>> blocks;
  bool in_section = false, in_block = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) in_section = line == heading;
    if (!in_section) continue;
    if (line.rfind("```", 0) == 0) {
      in_block = !in_block;
      if (in_block) blocks.emplace_back();
    } else if (in_block) {
      blocks.back().push_back(line);
    }
  }
  return blocks;
}

// A command line's words as a shell splits them: spaces apart, double quotes
// keeping a name together, a comment from `#` on.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (!quoted && c == '#') {
      break;
    } else if (!quoted && c == ' ') {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The line up to its wall-clock figure, the only one that changes.
std::string WithoutTime(const std::string& line) {
  return line.substr(0, line.find("ms/match "));
}

TEST(ReadmeCommands, TheRunnersCommandsWorkAndTheBatchPrintsTheLineShown) {
  const auto blocks = SectionBlocks("## Whole matches without drawing: velto3-match");
  ASSERT_GE(blocks.size(), 2u) << "the commands and the sample batch line";
  const std::vector<std::string>& commands = blocks[0];
  ASSERT_EQ(blocks[1].size(), 1u);
  const std::string& sample = blocks[1][0];

  int batches = 0;
  for (const std::string& line : commands) {
    std::vector<std::string> args = Words(line);
    if (args.empty() || args[0] == "cd") continue;
    ASSERT_EQ(args[0], "./velto3-match") << line;
    args[0] = testkit::GameDir() + "/velto3-match";
    const testkit::RunResult run = testkit::Run(args, {}, testkit::GameDir(), 240);
    EXPECT_EQ(run.exit_code, 0) << line << "\n" << run.output;
    if (line.find("--batch") == std::string::npos) continue;
    ++batches;
    const std::string printed = run.output.substr(run.output.rfind("batch "));
    EXPECT_EQ(WithoutTime(printed), WithoutTime(sample)) << line;
    EXPECT_NE(printed.find("ms/match "), std::string::npos) << printed;
  }
  EXPECT_EQ(batches, 1);
}

}  // namespace
