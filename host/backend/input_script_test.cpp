/*
 * Checks the input script parser and the bounded script reader through their public functions. The
 * parser tests hand ParseInputScript a text and compare the events, joystick count and box answers
 * it fills in, or look for a fragment of the error it gives. One of them lifts its script out of
 * README.md, so it needs the source tree when it runs. The last test sends real files, pipes and
 * devices through ReadInputScriptFile, while a second thread plays the writer of a named pipe.
 */
#include "host/backend/input_script.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/testkit/testkit.h"

namespace host {
namespace {

TEST(InputScript, ReadsEveryKindOfEvent) {
  const char* text =
      "# a comment line\n"
      "0     key RETURN down        # trailing comment\n"
      "40    key return up\n"
      "50    key 0x38 down\n"
      "1000  mouse move 320 240\n"
      "1040  mouse left down\n"
      "1080  mouse right up\n"
      "1100  mouse wheel -120\n"
      "2000  joy 1 axis y -5000\n"
      "2040  joy 0 button 3 down\n"
      "2050  joy 0 hat 0 9000\n"
      "2100  answer no\n"
      "3000  deactivate\n"
      "3500  activate\n"
      "9000  close\n";
  InputScript script;
  std::string error;
  ASSERT_TRUE(ParseInputScript(text, script, error)) << error;
  // Fourteen timed lines give 13 events: the answer goes to box_answers instead, so what follows
  // it moves up by one and the deactivate is event 10.
  ASSERT_EQ(script.events.size(), 13u);
  EXPECT_EQ(script.events[0].kind, EventKind::KeyDown);
  EXPECT_EQ(script.events[0].a, 0x1C);
  EXPECT_EQ(script.events[1].kind, EventKind::KeyUp);
  EXPECT_EQ(script.events[1].time, 40u);
  EXPECT_EQ(script.events[2].a, 0x38);
  EXPECT_EQ(script.events[3].kind, EventKind::MouseMove);
  EXPECT_EQ(script.events[3].a, 320);
  EXPECT_EQ(script.events[3].b, 240);
  EXPECT_EQ(script.events[4].kind, EventKind::MouseButtonDown);
  EXPECT_EQ(script.events[5].kind, EventKind::MouseButtonUp);
  // The right button is 1 and the left 0, the same numbers the SDL backend gives real clicks.
  EXPECT_EQ(script.events[5].a, 1);
  EXPECT_EQ(script.events[6].a, -120);
  EXPECT_EQ(script.events[7].kind, EventKind::JoyAxis);
  // For a joystick event a is the device, b the axis, button or hat, and c the value: "joy 1 axis
  // y -5000" gives 1, 1, -5000.
  EXPECT_EQ(script.events[7].a, 1);
  EXPECT_EQ(script.events[7].b, 1);
  EXPECT_EQ(script.events[7].c, -5000);
  EXPECT_EQ(script.events[8].kind, EventKind::JoyButtonDown);
  EXPECT_EQ(script.events[9].c, 9000);
  EXPECT_EQ(script.events[10].kind, EventKind::Deactivate);
  EXPECT_EQ(script.events[11].kind, EventKind::Activate);
  EXPECT_EQ(script.events[12].kind, EventKind::Close);
  EXPECT_EQ(script.events[12].time, 9000u);
  EXPECT_EQ(script.joystick_count, 2);
  ASSERT_EQ(script.box_answers.size(), 1u);
  EXPECT_EQ(script.box_answers[0], ANSWER_NO);
}

TEST(InputScript, NamesTheLineOfAFault) {
  struct Case {
    const char* text;
    const char* says;
  };
  // 2147483648 is 0x80000000, one past the latest time a script may use, and must be refused alike
  // in decimal and hex. The long row of nines does not even fit 64 bits, so it shows that a time
  // cannot wrap round into range.
  const Case cases[] = {
      {"0 key NOSUCHKEY down\n", "line 1: unknown key"},
      {"0 close\n10 key A sideways\n", "line 2: expected down or up"},
      {"100 close\n50 close\n", "line 2: time goes backwards"},
      {"close\n", "line 1: expected a time"},
      {"0 joy 16 button 1 down\n", "expected a joystick"},
      {"0 joy 0 axis x 40000\n", "out of range"},
      {"0 mouse move 1\n", "expected 4 words"},
      {"0 jump\n", "unknown event"},
      // A number past the clock's range is no other fault.
      {"2147483648 close\n", "line 1: time out of range"},
      {"0 close\n99999999999999999999999 close\n", "line 2: time out of range"},
      {"0x80000000 close\n", "line 1: time out of range"},
      {"-1 close\n", "line 1: time out of range"},
      {"12ms close\n", "line 1: expected a time and an event"},
  };
  for (const Case& c : cases) {
    // A fresh script and error for each case, so nothing left by the one before can satisfy the
    // checks.
    InputScript script;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, script, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The README's example script, taken from the README itself, so that what
// it shows a player and what the parser takes never part.
TEST(InputScript, TheReadmesExampleIsAValidScript) {
  // The three parent_path calls strip the file name, backend and host, which leaves the folder
  // holding README.md. If the compiler was given a relative path, this resolves against the folder
  // the test is run from.
  const auto readme_path =
      std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "README.md";
  std::ifstream in(readme_path);
  ASSERT_TRUE(in) << readme_path;
  std::ostringstream all;
  all << in.rdbuf();
  const std::string readme = all.str();
  const std::size_t section = readme.find("### Scripted input");
  ASSERT_NE(section, std::string::npos);
  // The opening fence must be three backticks with the line's end right after them; a fence with a
  // language word would be passed over. It is four characters long with its newline, so the
  // example starts at open + 4.
  const std::size_t open = readme.find("```\n", section);
  ASSERT_NE(open, std::string::npos);
  const std::size_t close = readme.find("```", open + 4);
  ASSERT_NE(close, std::string::npos);
  const std::string example = readme.substr(open + 4, close - open - 4);

  InputScript script;
  std::string error;
  ASSERT_TRUE(ParseInputScript(example, script, error)) << error << "\n" << example;
  ASSERT_FALSE(script.events.empty());
  // These values are the README's own: changing its example means changing them too.
  EXPECT_EQ(script.events.back().kind, EventKind::Close);
  EXPECT_EQ(script.events.back().time, 9000u);
  EXPECT_EQ(script.box_answers, std::vector<int>{ANSWER_NO});
}

// Times order the events; an answer is no event in time, so its time is
// neither held against the events around it nor moves their order on.
TEST(InputScript, OnlyEventsKeepTheirTimesInOrder) {
  struct Case {
    const char* text;
    bool accepted;
  };
  // In the second case 200 is held against the event at 100, not the answer's 0. In the fourth the
  // answer between the two events does not hide that 50 comes after 100.
  const Case cases[] = {
      {"9000 close\n0 answer no\n", true},
      {"100 close\n0 answer yes\n200 close\n", true},
      {"0 answer ok\n5000 answer cancel\n10 close\n", true},
      {"100 close\n0 answer no\n50 close\n", false},
      {"100 close\n50 close\n", false},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    EXPECT_EQ(ParseInputScript(c.text, script, error), c.accepted) << c.text << error;
    if (!c.accepted) {
      EXPECT_NE(error.find("time goes backwards"), std::string::npos) << error;
    }
  }
}

TEST(InputScript, TheLatestTimeIsTheClocksLast) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(ParseInputScript("2147483647 close\n", script, error)) << error;
  EXPECT_EQ(script.events.at(0).time, 0x7FFFFFFFu);
}

// A script is read with bounds on what it may hold and, through a pipe, on
// how long it may take: a file, a pipe (the shell's <(...)), a device or a
// named pipe that nobody writes to each end in their script or their reason,
// none of them waiting for ever.
TEST(InputScriptFile, ReadingIsBoundedInSizeAndTime) {
  testkit::TempDir dir;
  testkit::WriteFile(dir / "script.txt", "0 close\n");
  testkit::MakeFolders(dir / "folder");
  ASSERT_TRUE(testkit::MakeFifo(dir / "nobody.fifo"));
  ASSERT_TRUE(testkit::MakeFifo(dir / "written.fifo"));
  {
    std::ofstream big(dir / "big.txt");
  }
  // Growing the empty file gives zero bytes up to one past the limit, without writing them out
  // here.
  std::filesystem::resize_file(dir / "big.txt", kInputScriptMaxBytes + 1);
  // An anonymous pipe whose writer has given its script and gone.
  int ends[2];
  // Eight bytes fit the pipe's buffer, so the write returns with nobody reading yet. With the
  // write end closed, a reader gets those bytes and then the end of the file.
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::write(ends[1], "5 close\n", 8), 8);
  ::close(ends[1]);
  // The read end is reached by its path under /proc, so it has to stay open until the cases are
  // done.
  const std::string pipe_path = "/proc/self/fd/" + std::to_string(ends[0]);
  // A named pipe that a program writes to as soon as it is read.
  std::thread writer([&] {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < give_up) {
      // Opening a named pipe for writing without blocking fails until a reader has it open, so the
      // thread tries again every 5 milliseconds. The 30 second limit lets the join below return
      // even if no reader comes.
      const int fd = ::open((dir / "written.fifo").c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        const ssize_t wrote = ::write(fd, "7 close\n", 8);
        (void)wrote;
        ::close(fd);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  struct Case {
    std::string path;
    bool read;
    const char* gives;  // the text, or the reason
  };
  // Of the two sources with no end, /dev/urandom keeps giving bytes and is stopped by the size
  // limit, while nobody.fifo gives none and is stopped by the time limit.
  const Case cases[] = {
      {dir / "script.txt", true, "0 close\n"},
      {pipe_path, true, "5 close\n"},
      {dir / "written.fifo", true, "7 close\n"},
      {"/dev/null", true, ""},
      {dir / "big.txt", false, "longer than the 16777216 bytes a script may hold"},
      {"/dev/urandom", false, "longer than the 16777216 bytes a script may hold"},
      {dir / "nobody.fifo", false, "did not come whole within 5 seconds"},
      {dir / "folder", false, "it is a folder, not a file"},
      {dir / "missing.txt", false, "No such file"},
  };
  for (const Case& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    std::string text, why;
    EXPECT_EQ(ReadInputScriptFile(c.path, text, why), c.read) << c.path << ": " << why;
    if (c.read) {
      EXPECT_EQ(text, c.gives) << c.path;
    } else {
      EXPECT_NE(why.find(c.gives), std::string::npos) << c.path << ": " << why;
    }
    // Two seconds of slack over the pipe limit, asked of every case, those without a pipe too.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::seconds(kInputScriptPipeSeconds + 2))
        << c.path;
  }
  // Between the thread's start and this join only EXPECT checks are used: a failing ASSERT would
  // return early, and destroying a thread that is not joined ends the program.
  writer.join();
  ::close(ends[0]);
}

}  // namespace
}  // namespace host
