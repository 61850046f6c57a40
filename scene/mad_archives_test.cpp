/*
 * Writes real index and data pairs into a temporary folder and runs the archive reader on them,
 * then checks the bytes, the table positions and the fatal reports. The fixture closes and resets
 * the shared archive block around each of its tests, so no table passes from one to the next. A
 * test writes its files, opens the archives and only then asks for members. Fatal cases run in a
 * child process: its changes to memory vanish, but its changes to files and its debug log remain.
 * The last tests need no archives, as they check the member chain and MAD images in memory.
 */
#include "scene/mad_archives.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/testkit/testkit.h"
#include "platform/data_files.h"
#include "platform/errors_test_support.h"
#include "platform/platform_hooks.h"
#include "tools/data_builder/mad_writer.h"

namespace {

using data_builder::Bytes;

// The values count up from `first` and wrap after 255, so Filled(300, 5) reaches 0 at index 251.
// Different starting values keep two members from comparing equal when the wrong one is read.
Bytes Filled(std::size_t size, std::uint8_t first) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
  return bytes;
}

// Reads the archives of a temporary installation, made the current folder.
class MadArchivesTest : public ::testing::Test {
 protected:
  // Closing comes before the reset: the reset overwrites index_table, and a table still open would
  // lose its only pointer. "cd" is relative, so the CD's files are looked for inside the temporary
  // folder once it is the current one.
  void SetUp() override {
    CloseMadArchives();
    MadArchives = kInitialMadArchives;
    ExDataFiles = ExDataFilesBlock{};
    ExDataFiles.InstallKind = INSTALL_MAXIMUM;
    std::strcpy(ExDataFiles.DataPath, "cd");
  }
  // The same order as in SetUp, for the same reason. The hook is put back so that later tests do
  // not go on counting into `requests`.
  void TearDown() override {
    CloseMadArchives();
    MadArchives = kInitialMadArchives;
    ExDataFiles = ExDataFilesBlock{};
    PlatformHooks.FileRequested = IgnoreFileRequest;
  }

  // The cases' spoilers use these too.
 public:
  // All twelve pairs under `folder`: the members given, the others empty.
  void WriteArchives(const std::map<int, std::vector<Bytes>>& members,
                     const std::string& folder = "") {
    // All twelve pairs are written even when a test names one, because opening reads every index
    // and ends the program on a missing one. The ASSERT leaves only this function; the calling
    // test carries on.
    for (int id = 0; id < kMadArchiveCount; ++id) {
      const std::filesystem::path base =
          std::filesystem::path(folder.empty() ? dir_.path() : dir_ / folder) /
          kInitialMadArchives.archives[id].base_path;
      std::filesystem::create_directories(base.parent_path());
      auto found = members.find(id);
      std::string error;
      ASSERT_TRUE(data_builder::WriteArchivePair(
          base, found == members.end() ? std::vector<Bytes>{} : found->second, error))
          << error;
    }
  }

  // The path in the installation folder. Archives written under "cd" are not found through it.
  std::string File(int id, const char* extension) const {
    return dir_ / (std::string(kInitialMadArchives.archives[id].base_path) + extension);
  }

  std::string DebugLog() const {
    return DebugLogIn(dir_.path());
  }

  // The order of these two members matters: cwd_ is built from dir_'s path, so dir_ must come
  // first. Destruction runs the other way round, ending cwd_ while the folder still exists.
  testkit::TempDir dir_;
  testkit::ScopedCurrentDir cwd_{dir_.path()};
};

std::int32_t requests = 0;
void CountRequest() { ++requests; }

TEST_F(MadArchivesTest, MembersComeBackByteForByteEachCountedAsARequest) {
  const std::vector<Bytes> stadia = {Filled(40, 1), Filled(0, 0), Filled(7, 90)};
  const std::vector<Bytes> balls = {Filled(3, 200), Filled(300, 5)};
  WriteArchives({{MAD_STADIA, stadia}, {MAD_BALLS, balls}});
  OpenMadArchives();
  ASSERT_NE(MadArchives.index_table, nullptr);
  // The indexes lie one after the other in archive order.
  EXPECT_EQ(MadArchives.archives[MAD_STADIA].member_count, 3u);
  // An archive without members takes no records but still gets a position. STADIA's three records
  // put KITS at 3, the empty archives up to BALLS stay at 3, and BALLS' two records move OBJECTS
  // to 5.
  EXPECT_EQ(MadArchives.archives[MAD_STADIA].index_first, 0);
  EXPECT_EQ(MadArchives.archives[MAD_KITS].index_first, 3);
  EXPECT_EQ(MadArchives.archives[MAD_BALLS].member_count, 2u);
  EXPECT_EQ(MadArchives.archives[MAD_BALLS].index_first, 3);
  EXPECT_EQ(MadArchives.archives[MAD_OBJECTS].index_first, 5);

  // Counting starts after the opening, so the indexes' own reads are left out. What remains is one
  // request for each loaded member, 3 + 2 = 5; the size lookups in the loop must add none.
  requests = 0;
  PlatformHooks.FileRequested = CountRequest;
  struct Case {
    MadArchiveId archive;
    const std::vector<Bytes>* members;
  };
  for (const Case& c : {Case{MAD_STADIA, &stadia}, Case{MAD_BALLS, &balls}}) {
    for (std::size_t m = 0; m < c.members->size(); ++m) {
      SCOPED_TRACE(testing::Message() << "archive " << c.archive << " member " << m);
      const Bytes& want = (*c.members)[m];
      const auto member = static_cast<std::int32_t>(m);
      EXPECT_EQ(MadArchiveMember(c.archive, member).size, want.size());
      void* block = LoadMadArchiveEntry(c.archive, member);
      ASSERT_NE(block, nullptr);  // an empty member too
      EXPECT_EQ(Bytes(static_cast<std::uint8_t*>(block),
                      static_cast<std::uint8_t*>(block) + want.size()),
                want);
      std::free(block);
    }
  }
  EXPECT_EQ(requests, 5);
}

// Two records of 8 bytes and the four letters of "tail" make 20 bytes, and 20 / 8 leaves 2 whole
// records. The remainder must neither count as a member nor shift the next archive's records.
TEST_F(MadArchivesTest, AnIndexOfTwentyBytesHoldsTwoMembers) {
  WriteArchives({{MAD_KITS, {Filled(8, 1), Filled(9, 2)}}, {MAD_KEEPRKIT, {Filled(4, 3)}}});
  std::string off;
  ASSERT_TRUE(testkit::ReadFile(File(MAD_KITS, ".OFF"), off));
  ASSERT_TRUE(testkit::WriteFile(File(MAD_KITS, ".OFF"), off + "tail"));
  OpenMadArchives();
  EXPECT_EQ(MadArchives.archives[MAD_KITS].member_count, 2u);
  // The next index starts right after the two whole records.
  EXPECT_EQ(MadArchives.archives[MAD_KEEPRKIT].index_first, 2);
  EXPECT_EQ(MadArchiveMember(MAD_KEEPRKIT, 0).size, 4u);
  // Member 1 starts at byte 8 of the .MAD, after the eight bytes of member 0, so this also shows
  // that the longer index left the offsets alone.
  void* block = LoadMadArchiveEntry(MAD_KITS, 1);
  EXPECT_EQ(Bytes(static_cast<std::uint8_t*>(block), static_cast<std::uint8_t*>(block) + 9),
            Filled(9, 2));
  std::free(block);
}

// No archive is written here, since building a path touches no file. Compact is bit 1, which the
// mask 6 lacks, so its path gets the CD prefix; Standard (2) and Maximum (4) are both in the mask.
TEST_F(MadArchivesTest, TheInstallKindChoosesTheFolderOrTheCd) {
  struct Case {
    std::int32_t kind;
    const char* path;
  };
  const Case cases[] = {
      {INSTALL_COMPACT, "cd/GAMEDATA/MODELS/BALLS.OFF"},
      {INSTALL_STANDARD, "GAMEDATA/MODELS/BALLS.OFF"},
      {INSTALL_MAXIMUM, "GAMEDATA/MODELS/BALLS.OFF"},
      {7, "cd/GAMEDATA/MODELS/BALLS.OFF"},  // an unknown kind has no bit
  };
  const MadArchive& balls = kInitialMadArchives.archives[MAD_BALLS];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The install kind is read when the path is built, so changing it between calls is enough.
    ExDataFiles.InstallKind = c.kind;
    char path[64];
    ASSERT_TRUE(MadArchivePath(balls, ".OFF", path, sizeof path));
    EXPECT_STREQ(path, c.path);
    // One character short of the terminator's room does not fit.
    EXPECT_FALSE(MadArchivePath(balls, ".OFF", path, std::strlen(c.path)));
  }
}

// The pairs exist under "cd" alone. An archive looked for in the installation folder would end the
// program during the opening, so reaching the load already covers all twelve.
TEST_F(MadArchivesTest, ACompactInstallReadsEveryArchiveFromTheCd) {
  WriteArchives({{MAD_FLAGS, {Filled(12, 7)}}}, "cd");
  ExDataFiles.InstallKind = INSTALL_COMPACT;
  OpenMadArchives();
  void* block = LoadMadArchiveEntry(MAD_FLAGS, 0);
  EXPECT_EQ(Bytes(static_cast<std::uint8_t*>(block), static_cast<std::uint8_t*>(block) + 12),
            Filled(12, 7));
  std::free(block);
}

TEST_F(MadArchivesTest, ASecondOpenKeepsTheTableAndReadsNothing) {
  WriteArchives({{MAD_SKIES, {Filled(5, 1), Filled(6, 2)}}});
  OpenMadArchives();
  const MadEntry* table = MadArchives.index_table;
  // The folder can go while the archives are open because no archive file is held open between
  // reads. The size asked for below comes from the table in memory.
  std::filesystem::remove_all(dir_ / "GAMEDATA");
  OpenMadArchives();  // the files are gone: reading any would be fatal
  EXPECT_EQ(MadArchives.index_table, table);
  EXPECT_EQ(MadArchiveMember(MAD_SKIES, 1).size, 6u);
  CloseMadArchives();
  EXPECT_EQ(MadArchives.index_table, nullptr);
}

// Empty members cost a record each and no data, which fills the table with tiny files: 4000 + 96 =
// 4096. One record more is refused, as the overfull case further down shows.
TEST_F(MadArchivesTest, TheTableHoldsExactlyItsRecords) {
  // 4,096 records in all fill the table; none is left for the last archive.
  WriteArchives({{MAD_STADIA, std::vector<Bytes>(4000, Bytes{})},
                 {MAD_OBJECTS, std::vector<Bytes>(96, Bytes{})}});
  OpenMadArchives();
  EXPECT_EQ(MadArchives.archives[MAD_OBJECTS].index_first, 4000);
  EXPECT_EQ(MadArchives.archives[MAD_OBJECTS].member_count, 96u);
}

// Every refused archive or member ends the program with its report.
TEST_F(MadArchivesTest, EachFailureIsFatalWithItsReport) {
  // The actions take the fixture as an argument because a lambda stored in a plain function
  // pointer can capture nothing.
  struct Case {
    const char* what;
    void (*act)(MadArchivesTest&);
    const char* report;
  };
  static const Case cases[] = {
      {"member number = count",
       [](MadArchivesTest&) { LoadMadArchiveEntry(MAD_BALLS, 2); },
       "Type   : No such archive member\nCode   : GAMEDATA/MODELS/BALLS: member 2 of 2\n"},
      {"negative member", [](MadArchivesTest&) { MadArchiveMember(MAD_BALLS, -1); },
       "Type   : No such archive member\nCode   : GAMEDATA/MODELS/BALLS: member -1 of 2\n"},
      {"archive id 12", [](MadArchivesTest&) { LoadMadArchiveEntry(12, 0); },
       "Type   : No such archive\nCode   : archive 12, member 0\n"},
      {"load after close",
       [](MadArchivesTest&) {
         // This closes the child's table only. The parent's stays open for the cases that follow.
         CloseMadArchives();
         LoadMadArchiveEntry(MAD_BALLS, 0);
       },
       "Type   : Archives not open\nCode   : GAMEDATA/MODELS/BALLS: member 0\n"},
      {"missing .MAD",
       [](MadArchivesTest& t) {
         // The deletion outlives the child, so a case placed after this one must write the .MAD it
         // needs.
         std::remove(t.File(MAD_BALLS, ".MAD").c_str());
         LoadMadArchiveEntry(MAD_BALLS, 0);
       },
       "Type   : Error loading file\nCode   : GAMEDATA/MODELS/BALLS.MAD\n"},
      {"member past the end of the .MAD",
       [](MadArchivesTest& t) {
         // "short" is 5 bytes long, while member 1 covers bytes 4 to 7. The table still holds the
         // sizes read at the opening, so the failure comes from the read itself.
         testkit::WriteFile(t.File(MAD_BALLS, ".MAD"), "short");
         LoadMadArchiveEntry(MAD_BALLS, 1);
       },
       "Type   : Error reading from file\nCode   : GAMEDATA/MODELS/BALLS.MAD\n"},
  };
  WriteArchives({{MAD_BALLS, {Filled(4, 1), Filled(4, 2)}}});
  OpenMadArchives();
  for (const Case& c : cases) {
    // The empty pattern accepts any error output; the report is looked for in the debug log
    // instead.
    EXPECT_EXIT(c.act(*this), ::testing::ExitedWithCode(1), "") << c.what;
    EXPECT_NE(DebugLog().find(c.report), std::string::npos) << c.what << ": " << DebugLog();
    // Without this an earlier case's report would still be in the log and could satisfy a later
    // search.
    std::remove((dir_ / "debug.txt").c_str());
  }
}

TEST_F(MadArchivesTest, OpeningIsFatalForAMissingOrOverfullIndex) {
  // The spoilers run in the parent and only the opening runs in the child. The parent's table
  // therefore stays null, and each case is a first opening that really reads the files.
  struct Case {
    const char* what;
    void (*spoil)(MadArchivesTest&);
    const char* report;
  };
  static const Case cases[] = {
      {"missing .OFF",
       [](MadArchivesTest& t) { std::remove(t.File(MAD_COMMON, ".OFF").c_str()); },
       "Type   : Unable to open file\nCode   : GAMEDATA/TEAMS/COMMON.OFF\n"},
      {"a folder in place of the .OFF",
       [](MadArchivesTest& t) {
         // The file has to go first, as a folder cannot take a name already in use.
         std::remove(t.File(MAD_COMMON, ".OFF").c_str());
         testkit::MakeFolders(t.File(MAD_COMMON, ".OFF"));
       },
       "Type   : Unable to open file\nCode   : GAMEDATA/TEAMS/COMMON.OFF\n"},
      // 4,000 records, then 97: one more than the table holds.
      {"4,097 records",
       [](MadArchivesTest& t) {
         t.WriteArchives({{MAD_STADIA, std::vector<Bytes>(4000, Bytes{})},
                          {MAD_COMMON, std::vector<Bytes>(97, Bytes{})}});
       },
       "Type   : Too many archive members\n"
       "Code   : GAMEDATA/TEAMS/COMMON.OFF: 97 records after 4000, the table holds 4096\n"},
      {"a .MAD one byte short",
       [](MadArchivesTest& t) {
         // The members fill 40 + 7 = 47 bytes. Cutting the .MAD to 46 leaves the index itself
         // whole, so only the comparison of the two lengths can catch it.
         t.WriteArchives({{MAD_COMMON, {Filled(40, 1), Filled(7, 90)}}});
         std::filesystem::resize_file(t.File(MAD_COMMON, ".MAD"), 46);
       },
       "Type   : Damaged archive\nCode   : GAMEDATA/TEAMS/COMMON.OFF: its 2 members fill 47 "
       "bytes; GAMEDATA/TEAMS/COMMON.MAD holds 46\n"},
      {"an index cut to its first member",
       [](MadArchivesTest& t) {
         // Eight bytes are one record. The first member alone is a sound chain of 40 bytes, but
         // the .MAD still holds 47.
         t.WriteArchives({{MAD_BALLS, {Filled(40, 1), Filled(7, 90)}}});
         std::filesystem::resize_file(t.File(MAD_BALLS, ".OFF"), 8);
       },
       "Type   : Damaged archive\nCode   : GAMEDATA/MODELS/BALLS.OFF: its 1 members fill 40 "
       "bytes; GAMEDATA/MODELS/BALLS.MAD holds 47\n"},
  };
  for (const Case& c : cases) {
    WriteArchives({});
    c.spoil(*this);
    EXPECT_EXIT(OpenMadArchives(), ::testing::ExitedWithCode(1), "") << c.what;
    EXPECT_NE(DebugLog().find(c.report), std::string::npos) << c.what << ": " << DebugLog();
    std::remove((dir_ / "debug.txt").c_str());
    // This also clears the folder left in place of an .OFF, which would otherwise stop the next
    // case from writing its pairs.
    std::filesystem::remove_all(dir_ / "GAMEDATA");
  }
}

TEST(MadMemberChain, MembersMustLieOneAfterAnotherFromTheStartToTheEnd) {
  // Each entry is an offset and a size. For {0, 5}, {5, 0}, {5, 2} the offsets due are 0, 5 and 5
  // and the end is 7, so an empty member may share its offset with the next one.
  const struct {
    const char* what;
    std::vector<MadEntry> entries;
    std::uint64_t length;
    const char* fault;
  } cases[] = {
      {"none in an empty .MAD", {}, 0, ""},
      {"none in a .MAD with bytes", {}, 3, "its 0 members fill 0 bytes; A.MAD holds 3"},
      {"three, one empty", {{0, 5}, {5, 0}, {5, 2}}, 7, ""},
      {"the first past the start", {{1, 5}}, 6, "member 0 starts at 1 where 0 was due"},
      {"a gap", {{0, 5}, {6, 2}}, 8, "member 1 starts at 6 where 5 was due"},
      {"an overlap", {{0, 5}, {4, 2}}, 6, "member 1 starts at 4 where 5 was due"},
      {"past the end", {{0, 5}, {5, 3}}, 7, "its 2 members fill 8 bytes; A.MAD holds 7"},
      {"short of the end", {{0, 5}, {5, 1}}, 7, "its 2 members fill 6 bytes; A.MAD holds 7"},
      // Sizes add up past 32 bits without wrapping back to the length.
      {"a size that would wrap", {{0, 0xFFFFFFFFu}, {0xFFFFFFFFu, 1}}, 0,
       "its 2 members fill 4294967296 bytes; A.MAD holds 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MadMemberChainFault(c.entries.data(), static_cast<std::uint32_t>(c.entries.size()),
                                  c.length, "A.MAD"),
              c.fault);
  }
}

// Lays the records down first and fills up to `total` with 0xAB. `total` must be at least 8 bytes
// for each record, or the resize would cut the directory itself.
Bytes Directory(std::initializer_list<MadEntry> entries, std::size_t total) {
  Bytes image;
  for (const MadEntry& e : entries) data_builder::Append(image, e);
  image.resize(total, 0xAB);
  return image;
}

TEST(MadImage, TheSizeIsTheLastSectionsEndWhenTheDirectoryIsSound) {
  struct Case {
    const char* what;
    Bytes image;
    std::size_t size;
  };
  // The first record's offset is also the directory's length, so 16 means two records. The last
  // one then gives the size: {20, 10} ends at 30, and the ten bytes behind it are left out. {20,
  // 21} ends at 41, past an image of 40, and gives 0.
  const Case cases[] = {
      {"two sections, a tail after them", Directory({{16, 4}, {20, 10}}, 40), 30},
      {"a directory of one empty section", Directory({{8, 0}}, 8), 8},
      {"the last section ends the image", Directory({{16, 4}, {20, 20}}, 40), 40},
      {"shorter than one record", Bytes(7, 0), 0},
      {"no directory", Directory({{0, 0}}, 16), 0},
      {"a directory past the image", Directory({{24, 0}, {24, 0}}, 16), 0},
      {"the last section past the image", Directory({{16, 4}, {20, 21}}, 40), 0},
      // 24 + 0xFFFFFFF8 would wrap to 16 in 32 bits, inside the image.
      {"an end past 32 bits", Directory({{16, 0}, {24, 0xFFFFFFF8u}}, 40), 0},
      {"ending inside its own directory", Directory({{16, 0}, {4, 4}}, 16), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MadImageSize(c.image.data(), c.image.size()), c.size) << c.what;
  }
  // A null image gives 0 whatever size is claimed for it.
  EXPECT_EQ(MadImageSize(nullptr, 64), 0u);
}

TEST(MadImage, CopyOfMadCopiesTheWholeImageAndRefusesATruncatedOne) {
  // Two records take 16 bytes and the members 10 and 3, which makes the 29 bytes compared below.
  const Bytes image = data_builder::MadImage({Filled(10, 1), Filled(3, 50)});
  void* copy = CopyOfMad(image.data(), image.size());
  EXPECT_EQ(Bytes(static_cast<std::uint8_t*>(copy), static_cast<std::uint8_t*>(copy) + 29), image);
  std::free(copy);

  // The child writes its debug.txt to the current folder, so that is moved to a temporary one
  // before the fatal call.
  testkit::TempDir dir;
  testkit::ScopedCurrentDir here(dir.path());
  // With 28 bytes given, the last section's end at 29 lies one byte outside.
  EXPECT_EXIT(CopyOfMad(image.data(), image.size() - 1), ::testing::ExitedWithCode(1), "");
  std::string log;
  ASSERT_TRUE(testkit::ReadFile(dir / "debug.txt", log));
  const std::string report =
      "Type   : Damaged MAD image\nCode   : CopyOfMad: its directory reaches past it\n";
  EXPECT_NE(log.find(report), std::string::npos) << log;
}

}  // namespace
