// The installed HEADS.MAD: its directory as the head loader reads it, each
// head's three levels and TIM bank, the neck ring the figures join to the
// body, and the skin tones the database gives the head ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "database/match_teams.h"
#include "records/tim_files.h"
#include "scene/model_bank.h"
#include "tools/data_builder/figure_models_test_support.h"
#include "tools/data_builder/head_check.h"
#include "tools/data_builder/scene_data_test_support.h"

namespace data_builder {
namespace {

// Bounds the vertices of a head's three levels added together, not those of one level.
constexpr std::size_t kHeadVertexBudget = 110;

// The installed file, read once when the struct is made. The accessors copy straight out of the
// image with no bounds checks of their own, so the first test compares a section's end with the
// image size before it calls section().
struct HeadFile {
  TestBytes image = ReadInstalled(kHeadsPath);
  std::size_t heads() const {
    MadEntry first;
    std::memcpy(&first, image.data(), sizeof first);
    return first.offset / sizeof(HeadBankEntry);
  }
  HeadBankEntry entry(int head) const {
    HeadBankEntry e;
    std::memcpy(&e, image.data() + head * sizeof e, sizeof e);
    return e;
  }
  TestBytes section(const MadEntry& s) const {
    return {image.begin() + s.offset, image.begin() + s.offset + s.size};
  }
};

// One TIM of a bank, checked as the game's TIM adders check it; false with
// the reason when it is not sound.
struct TimSize {
  int width = 0, height = 0;
  std::vector<std::uint16_t> colours;
};

// Adds one TimSize for each directory entry, in order, so an index into `tims` is the TIM number
// the model records use. Each `return why = ..., false` sets the reason and returns false; the
// TIMs read before it stay in `tims`.
bool ReadSoundTims(const TestBytes& bank, std::vector<TimSize>& tims, std::string& why) {
  if (bank.size() < sizeof(MadEntry)) return why = "no directory", false;
  MadEntry first;
  std::memcpy(&first, bank.data(), sizeof first);
  // The first TIM begins where the directory ends: an offset of 16 over 8-byte entries means two
  // TIMs.
  for (std::size_t k = 0; k < first.offset / sizeof(MadEntry); ++k) {
    MadEntry e;
    std::memcpy(&e, bank.data() + k * sizeof e, sizeof e);
    if (std::uint64_t{e.offset} + e.size > bank.size()) return why = "a TIM past the bank", false;
    TimHeader h;
    if (e.size < sizeof h) return why = "a short TIM", false;
    std::memcpy(&h, bank.data() + e.offset, sizeof h);
    const std::uint32_t mode = h.flags & kTimPixelModeMask;
    if (h.colour_table_height != 1) return why = "colour-table height not 1", false;
    if (!(mode == kTimMode4Bit && h.colour_count == 16) &&
        !(mode == kTimMode8Bit && h.colour_count == 256))
      return why = "colour count and pixel mode disagree", false;
    const std::size_t colours_end = sizeof h + h.colour_count * 2u;
    TimImageHeader image;
    if (colours_end + sizeof image > e.size) return why = "no image header", false;
    std::memcpy(&image, bank.data() + e.offset + colours_end, sizeof image);
    TimSize t;
    // The stored width counts 16-bit units, each 4 texels at 4 bits or 2 at 8 bits. A 32 by 32
    // face at 4 bits is 8 units wide and takes 32 * 32 / 2 = 512 bytes of pixels.
    t.width = image.width_units * (mode == kTimMode4Bit ? 4 : 2);
    t.height = image.height;
    const std::size_t pixel_bytes =
        static_cast<std::size_t>(t.width) * t.height / (mode == kTimMode4Bit ? 2 : 1);
    if (colours_end + sizeof image + pixel_bytes > e.size)
      return why = "pixels past the TIM", false;
    t.colours.resize(h.colour_count);
    std::memcpy(t.colours.data(), bank.data() + e.offset + sizeof h, h.colour_count * 2u);
    tims.push_back(std::move(t));
  }
  return true;
}

TEST(HeadBank, NinetyHeadsOfThreeLevelsWithinTheBudgetNamingTheirOwnSoundTims) {
  const HeadFile file;
  ASSERT_FALSE(file.image.empty());
  ASSERT_EQ(file.heads(), std::size_t(kHeadFileCount));
  for (int head = 0; head < kHeadFileCount; ++head) {
    SCOPED_TRACE("head " + std::to_string(head));
    const HeadBankEntry e = file.entry(head);
    ASSERT_LE(std::uint64_t{e.models.offset} + e.models.size, file.image.size());
    ASSERT_LE(std::uint64_t{e.tims.offset} + e.tims.size, file.image.size());
    std::vector<TimSize> tims;
    std::string why;
    ASSERT_TRUE(ReadSoundTims(file.section(e.tims), tims, why)) << why;
    ASSERT_EQ(tims.size(), 2u);
    // The value 0 is the transparent colour, which is why the builder's Colour turns black into
    // 0x8000. All 16 table entries are tested, whether or not a texel uses them.
    for (const TimSize& t : tims)
      for (std::uint16_t c : t.colours) EXPECT_NE(c, 0) << "no see-through texel on a head";
    const TestBytes bank = file.section(e.models);
    std::vector<ParsedModel> levels;
    ASSERT_TRUE(ParseModelBank(bank.data(), bank.size(), BankVertices::Short, levels, why)) << why;
    ASSERT_EQ(levels.size(), std::size_t(kHeadFileLevels));
    std::size_t total = 0;
    for (const ParsedModel& m : levels) {
      EXPECT_EQ(m.normals.size(), m.vertices.size());
      total += m.vertices.size();
      // The ASSERT leaves only this lambda, not the test, but that is enough to keep `tims[tim]`
      // from being indexed out of range. Texels are u, v pairs, one pair per corner, and must fall
      // inside the TIM the record names.
      auto check = [&](std::uint32_t tim, const std::uint8_t* texels, int corners) {
        ASSERT_LT(tim, tims.size());
        for (int k = 0; k < corners; ++k) {
          EXPECT_LT(texels[2 * k], tims[tim].width);
          EXPECT_LT(texels[2 * k + 1], tims[tim].height);
        }
      };
      for (const PrimFST3& r : m.primitives.fst3) check(r.texture, r.texels, 3);
      for (const PrimFST4& r : m.primitives.fst4) check(r.texture, r.texels, 4);
      EXPECT_TRUE(m.primitives.f3.empty() && m.primitives.f4.empty() && m.primitives.ft4.empty());
    }
    EXPECT_LE(total, kHeadVertexBudget);
    // HeadLevels gives the head shell 8, 6 and 4 sides at levels 0, 1 and 2, so the count has to
    // fall strictly from level to level.
    EXPECT_GT(levels[0].vertices.size(), levels[1].vertices.size());
    EXPECT_GT(levels[1].vertices.size(), levels[2].vertices.size());
  }
}

// Placed as the match places it, each level's first four vertices ring the
// neck at its foot, 21 below the head part, under all the rest of the head.
TEST(HeadBank, EveryLevelStartsWithTheNeckRingBelowTheHead) {
  const HeadFile file;
  for (int head = 0; head < kHeadFileCount; ++head) {
    const TestBytes bank = file.section(file.entry(head).models);
    const std::vector<ModelBankEntry> entries = BankEntries(bank);
    ASSERT_EQ(entries.size(), std::size_t(kHeadFileLevels));
    for (int level = 0; level < kHeadFileLevels; ++level) {
      SCOPED_TRACE("head " + std::to_string(head) + " level " + std::to_string(level));
      // The vertices are taken as the file stores them, because their order is what is under test:
      // HeadLevels adds the neck before the shell so that its foot ring becomes vertices 0 to 3.
      const auto raw = SectionRecords<ShortVertexImage>(bank, entries[level].vertices);
      ASSERT_GT(raw.size(), 4u);
      std::vector<TestPoint> p;
      for (const ShortVertexImage& v : raw) p.push_back(PlacedHeadVertex(v));
      double top = 0;
      // y points down, so a smaller y is higher. Everything after the ring must lie more than 10
      // above the neck's foot, and `top` ends as the highest point: the shell's crown is built at
      // -88, or -94 for curly hair, which clears the -80 below.
      for (std::size_t i = 4; i < p.size(); ++i) {
        EXPECT_LT(p[i].y, p[0].y - 10) << "vertex " << i;
        top = std::min(top, p[i].y);
      }
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(p[k].y, 21, 1) << "ring vertex " << k;
      EXPECT_GT(p[0].x, 8);  // front, side, back, side
      EXPECT_GT(p[1].z, 8);
      EXPECT_LT(p[2].x, -8);
      EXPECT_LT(p[3].z, -8);
      EXPECT_LT(top, -80) << "the crown well above the head part";
    }
  }
}

TEST(HeadBank, FacesWearTheirHeadsSkinToneAndTheHairVaries) {
  const HeadFile file;
  std::map<int, std::uint16_t> tone_colour;
  std::set<std::uint16_t> hair_colours;
  for (int head = 0; head < kHeadFileCount; ++head) {
    SCOPED_TRACE("head " + std::to_string(head));
    // Past the table the tone comes from a draw seeded by the head id, so for those heads only the
    // range 0 to 3 is checked.
    if (head < kHeadSkinEntries) {
      EXPECT_EQ(HeadSkinTone(head), static_cast<int>(HeadSkinTable[head]));
    }
    std::vector<TimSize> tims;
    std::string why;
    ASSERT_TRUE(ReadSoundTims(file.section(file.entry(head).tims), tims, why)) << why;
    const int tone = HeadSkinTone(head);
    ASSERT_TRUE(tone >= 0 && tone < 4);
    // Entry 0 is the plain skin colour in the face TIM and the main hair colour in the hair TIM.
    const std::uint16_t skin = tims[kHeadFaceTim].colours[0];
    // emplace keeps an existing entry, so the first head of a tone sets its colour and each later
    // head of that tone is compared with it.
    const auto [at, added] = tone_colour.emplace(tone, skin);
    EXPECT_EQ(at->second, skin) << "tone " << tone;
    hair_colours.insert(tims[kHeadHairTim].colours[0]);
  }
  // With the tones held to 0 to 3, a size of 4 proves that each one occurs. Otherwise operator[]
  // in the loop below would insert a colour of 0 for an absent tone.
  ASSERT_EQ(tone_colour.size(), 4u);
  // Adds the three 5-bit channels and ignores the top bit. The four skin tones give 66, 55, 35 and
  // 19, a strict fall from light to dark.
  auto brightness = [](std::uint16_t c) { return (c & 31) + (c >> 5 & 31) + (c >> 10 & 31); };
  for (int tone = 1; tone < 4; ++tone)
    EXPECT_LT(brightness(tone_colour[tone]), brightness(tone_colour[tone - 1])) << "light to dark";
  EXPECT_GE(hair_colours.size(), 5u);
}

// HEADS.MAD written below a folder.
struct HeadFolder {
  testkit::TempDir root;
  // kHeadsPath has folders in it, which must exist before the file can be written.
  void Write(const std::vector<std::uint8_t>& image) {
    const std::filesystem::path path = std::filesystem::path(root.path()) / kHeadsPath;
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(testkit::WriteFile(path, std::string(image.begin(), image.end())));
  }
  std::vector<std::string> Faults() {
    std::vector<std::string> faults;
    CheckHeadBank(root.path(), faults);
    return faults;
  }
};

// The built heads, `heads` of them, head `head`'s level `level` given an
// FT3 record or its first FST3 record TIM `tim` when it is not 0.
std::vector<std::uint8_t> BankWith(int heads, int head = -1, int level = 0, bool ft3 = false,
                                   std::uint32_t tim = 0) {
  // The default `head` of -1 matches no head, so BankWith(89) changes nothing but the count. Each
  // head adds its model bank and then its TIM bank, the order in which HeadBankEntry pairs them.
  std::vector<Bytes> sections;
  for (int h = 0; h < heads; ++h) {
    std::vector<ModelDescription> levels = HeadLevels(h);
    if (h == head && ft3) levels[level].ft3.push_back({{0, 0, 0, 0, 0, 0}, {0, 1, 2}, 0, 0, 0});
    // Needs a level with at least one FST3 record, since front() on an empty vector is undefined.
    if (h == head && tim > 0) levels[level].fst3.front().texture = tim;
    sections.push_back(ModelBankImage(levels, true));
    sections.push_back(HeadTimBank(h));
  }
  return MadImage(sections, 2);
}

TEST(HeadBankCheck, RefusesHeadsWithFtGroupsForeignTimsOrTheWrongCount) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> image;
    std::string fault;  // the first fault's start; empty: none
  };
  // Both sides of each limit are covered. With two TIMs, number 1 is the last a record may name
  // and 2 the first refused; 89 heads give a directory of 89 * 16 = 1424 bytes, one entry short.
  const Case cases[] = {
      {"the built bank", ReadInstalled(kHeadsPath), ""},
      {"an FT3 record", BankWith(kHeadFileCount, 7, 1, true),
       std::string(kHeadsPath) + " head 7 level 1: 1 FT3/FT4 records; a head's are drawn"},
      {"the last of the head's two TIMs", BankWith(kHeadFileCount, 3, 2, false, 1), ""},
      {"a TIM past the head's two", BankWith(kHeadFileCount, 3, 2, false, 2),
       std::string(kHeadsPath) + " head 3 level 2: a record names a TIM past the head's 2"},
      {"89 heads", BankWith(89),
       std::string(kHeadsPath) + ": a directory of 89 heads; the squads name heads 0 to 89"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadFolder folder;
    folder.Write(c.image);
    const std::vector<std::string> faults = folder.Faults();
    if (c.fault.empty()) {
      // The message is evaluated only when the expectation fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    // One broken thing must give exactly one line, and the ASSERT also guards `faults[0]`. rfind
    // with position 0 can match only at the start, which makes the next check a prefix test.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
  }
  // Nothing is written to this folder, so the read fails and that fault must be the only one.
  HeadFolder empty;
  EXPECT_EQ(empty.Faults(), std::vector<std::string>{std::string(kHeadsPath) +
                                                     ": cannot be read; every match loads it"});
}

}  // namespace
}  // namespace data_builder
