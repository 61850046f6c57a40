/*
 * Builds small STADIA archives in memory and compares the complete fault list with the expected
 * text, on both sides of the panel limit and of the vertex limit. A bank with a chosen number of
 * boards and loose vertices is wrapped with a matching TIM bank, then handed to the check.
 */
#include "tools/data_builder/stadium_check.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/model_writer.h"
#include "tools/data_builder/stadium_models.h"

namespace data_builder {
namespace {

// Stand part 0 with `boards` whole ADVERT04 boards and `extra` loose
// vertices; parts 1..7 empty.
Bytes BankWithBoards(int boards, int extra) {
  ModelDescription part;
  for (int b = 0; b < boards; ++b) {
    const auto base = static_cast<std::uint16_t>(part.vertices.size());
    for (int c = 0; c < 4; ++c) part.vertices.push_back({static_cast<float>(c), 0, 0, 0});
    PrimFST4Image r{};
    const std::uint8_t uv[8] = {0, 0, 127, 0, 127, 31, 0, 31};
    std::copy(std::begin(uv), std::end(uv), r.texels);
    // Each board has its own four vertices, so it costs 4 + 2 panel slots = 6 entries of the
    // transform.
    for (std::uint16_t c = 0; c < 4; ++c) r.vertices[c] = static_cast<std::uint16_t>(base + c);
    r.texture = kAdvertTim4;
    part.fst4.push_back(r);
  }
  // No primitive uses these vertices; they only raise the count. `extra` must not be negative, as
  // the cast would make it huge.
  part.vertices.resize(part.vertices.size() + static_cast<std::size_t>(extra), {0, 0, 0, 0});
  std::vector<Bytes> sections;
  for (int k = 0; k < 8; ++k) {
    const ModelDescription m = k == 0 ? part : ModelDescription{};
    Bytes vertices;
    for (const VertexImage& v : m.vertices) Append(vertices, v);
    sections.push_back(vertices);
    sections.push_back(PrimitiveBlockImage(m));
  }
  // The trailing section: a flags word and four zero list counts for each of the 8 parts, 132
  // bytes. It makes the section count odd, 17, as the check's pairing expects.
  sections.push_back(Bytes(4 + 8 * 16, 0));
  return MadImage(sections);
}

// One variant: the bank and a TIM bank naming ADVERT04 at kAdvertTim4.
InstalledArchive ArchiveOf(const Bytes& bank) {
  std::vector<std::pair<std::string, Bytes>> tims;
  // The filler names put the advert at exactly the index the boards use as their texture; its
  // lower case exercises the name folding.
  for (std::uint32_t i = 0; i <= kAdvertTim4; ++i)
    tims.emplace_back(i == kAdvertTim4 ? "advert04" : "STAND" + std::to_string(i), Bytes(4, 0));
  InstalledArchive a;
  a.read = true;
  for (const Bytes& member : {bank, NamedMadImage(tims)}) {
    // Taken before the member's bytes are appended, so the offset is where they will start.
    const MadEntry e{static_cast<std::uint32_t>(a.mad.size()),
                     static_cast<std::uint32_t>(member.size())};
    Append(a.off, e);
    a.mad.insert(a.mad.end(), member.begin(), member.end());
  }
  return a;
}

TEST(StadiumCheck, HoldsThePanelsAndTheirVertexSlotsToTheTransform) {
  struct Case {
    const char* what;
    int boards, extra;
    std::vector<std::string> faults;
  };
  // Ten boards use 60 entries, so 4096 - 60 loose vertices fill the transform exactly and one more
  // breaks it.
  const Case cases[] = {
      {"40 panels and room", 40, 0, {}},
      {"41 panels", 41, 0,
       {"GAMEDATA/STADIA/STADIA.MAD member 0 stand part 0: 41 rolling panels, more than 40"}},
      {"4,096 with the slots", 10, 4096 - 60, {}},
      {"one past", 10, 4096 - 59,
       {"GAMEDATA/STADIA/STADIA.MAD member 0 stand part 0: 4077 vertices and 20 panel slots, "
        "more than the 4096 of one transform"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> faults;
    CheckStadiumBanks(ArchiveOf(BankWithBoards(c.boards, c.extra)), faults);
    EXPECT_EQ(faults, c.faults);
  }
}

}  // namespace
}  // namespace data_builder
