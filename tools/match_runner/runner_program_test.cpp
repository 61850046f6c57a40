// The program itself, as it is run from the program folder: a match printed
// with status 0, and bad options refused with status 2.
#include <gtest/gtest.h>

#include <string>

#include "host/testkit/testkit.h"

namespace {

std::string Runner() { return testkit::GameDir() + "/velto3-match"; }

TEST(RunnerProgramTest, AMatchFromTheProgramFolderPrintsItsResultAndEndsWithStatusZero) {
  // Only the two teams are given, so the league kind and the 3 minutes looked for below are the
  // runner's defaults.
  const testkit::RunResult run =
      testkit::Run({Runner(), "--home", "0", "--away", "1"}, {}, testkit::GameDir(), 120);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  // Fixed fragments are looked for one by one, which leaves the score and the other figures free
  // to differ.
  for (const char* part : {"match: ", "kind: league, 3 minutes", "result: ", "full time",
                           "possession", "checks: all held"})
    EXPECT_NE(run.output.find(part), std::string::npos) << part << " is not in\n" << run.output;
}

TEST(RunnerProgramTest, BadOptionsEndWithStatusTwoAndAClearMessage) {
  struct Case {
    const char* option;
    const char* value;
    // Has to match what RunMatchRunner writes to `err`, its "velto3-match: " prefix included.
    const char* message;
  } cases[] = {
      {"--kind", "friendly", "velto3-match: bad value 'friendly' for --kind"},
      {"--minutes", "100", "velto3-match: bad value '100' for --minutes"},
      {"--frobnicate", "1", "velto3-match: unknown option '--frobnicate'"},
  };
  for (const Case& c : cases) {
    // Names the option in a failure's output, as the three cases share the same checks and a
    // failed one does not stop the next.
    SCOPED_TRACE(c.option);
    const testkit::RunResult run =
        testkit::Run({Runner(), c.option, c.value}, {}, testkit::GameDir());
    EXPECT_EQ(run.exit_code, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("result: "), std::string::npos) << "no match is played";
  }
}

}  // namespace
