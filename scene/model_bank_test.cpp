/*
 * Tests the bank reader on images built in memory from model descriptions. A test describes a
 * model, writes it with ModelBankImage, often spoils a field or some bytes, parses the result and
 * compares the records or the error text. EveryGroupModel and Triangle supply the sound models
 * that the cases vary. The vertex kind given to the parser has to match the one the image was
 * written with, since the parser takes the caller's word for it. The last test runs ReadModelBank
 * in a child process and reads the log it leaves.
 */
#include "scene/model_bank.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/testkit/testkit.h"
#include "platform/errors_test_support.h"
#include "records/model_files.h"
#include "tools/data_builder/model_writer.h"

namespace {

using data_builder::Bytes;
using data_builder::ModelBankImage;
using data_builder::ModelDescription;

// A model with a record in every group but FT4, one FT3 naming no texture.
ModelDescription EveryGroupModel() {
  ModelDescription m;
  // Four vertices, so 3 is the highest index a record may name; the index tests below rely on this
  // count. The fourth components 7 to 10 differ from one another, so a swapped or dropped one
  // shows.
  m.vertices = {{1.5f, -2.0f, 3.0f, 7.0f}, {4.0f, 5.25f, -6.0f, 8.0f},
                {-7.0f, 8.0f, 9.5f, 9.0f}, {10.0f, 11.0f, 12.0f, 10.0f}};
  m.normals = {{0.0f, 1.0f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.8f, 2.0f}};
  m.f3 = {{{0, 1, 2}, 0x7fff}};
  m.f4 = {{{0, 1, 2, 3}, 0x001f, 0x1234}};
  m.ft3 = {{{1, 2, 3, 4, 5, 6}, {3, 2, 1}, 5, 0, 0},
           {{0, 0, 9, 9, 0, 9}, {0, 1, 3}, kNoTexture, 0, 0}};
  m.fst3 = {{{7, 8, 9, 10, 11, 12}, {1, 2, 3}, {0, 1, 65535}, 0, 2, 0, 0x1b, 0}};
  m.fst4 = {{{1, 2, 3, 4, 5, 6, 7, 8}, {3, 1, 0, 2}, {4, 5, 6, 7}, 9, 0, 0x03, 0}};
  m.g3 = {{{2, 3, 0}, {0x7c00, 0x03e0, 0x001f}, 0x02, {0, 0, 0}}};
  // The last group needs a record here: the spoiled-bank case that shortens the section by one
  // byte expects the G4 records, not the G4 count, to be cut.
  m.g4 = {{{0, 2, 1, 3}, {1, 2, 3, 4}, 0x06, {0, 0, 0}}};
  return m;
}

// A small sound model with no normals and one F3 record. Its primitive block is 40 bytes: the F3
// count and its 8-byte record make 12, and the seven empty groups still take 4 bytes each for
// their counts.
ModelDescription Triangle() {
  ModelDescription m;
  m.vertices = {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}};
  m.f3 = {{{0, 1, 2}, 0x1111}};
  return m;
}

// Copies in the host's byte order, as the reader's own Read does, so the parser sees the value
// patched in here. `at` must leave 4 bytes in the image.
void PutLe32(Bytes& image, std::size_t at, std::uint32_t value) {
  std::memcpy(image.data() + at, &value, sizeof value);
}
std::uint32_t GetLe32(const Bytes& image, std::size_t at) {
  std::uint32_t value;
  std::memcpy(&value, image.data() + at, sizeof value);
  return value;
}

bool Parse(const Bytes& image, BankVertices kind, std::vector<ParsedModel>& models,
           std::string& error) {
  return ParseModelBank(image.data(), image.size(), kind, models, error);
}

template <std::size_t N>
void ExpectSame(const std::uint16_t (&a)[N], const std::uint16_t (&b)[N]) {
  for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(a[i], b[i]) << "at " << i;
}
template <std::size_t N>
void ExpectSame(const std::uint8_t (&a)[N], const std::uint8_t (&b)[N]) {
  for (std::size_t i = 0; i < N; ++i) EXPECT_EQ(a[i], b[i]) << "at " << i;
}

TEST(ModelBankTest, EveryFieldOfEveryGroupComesBack) {
  const ModelDescription d = EveryGroupModel();
  // Triangle comes second to show that the reader finds a model by its own entry and that nothing
  // of the first spills into it.
  const Bytes image = ModelBankImage({d, Triangle()});
  std::vector<ParsedModel> models;
  std::string error;
  ASSERT_TRUE(Parse(image, BankVertices::Float, models, error)) << error;
  ASSERT_EQ(models.size(), 2u);
  const ParsedModel& m = models[0];

  ASSERT_EQ(m.vertices.size(), d.vertices.size());
  for (std::size_t i = 0; i < d.vertices.size(); ++i) {
    EXPECT_EQ(m.vertices[i].x, d.vertices[i].x);
    EXPECT_EQ(m.vertices[i].y, d.vertices[i].y);
    EXPECT_EQ(m.vertices[i].z, d.vertices[i].z);
    EXPECT_EQ(m.vertices[i].w, d.vertices[i].w) << "the reader keeps a figure's part number";
  }
  ASSERT_EQ(m.normals.size(), 2u);
  EXPECT_EQ(m.normals[1].nx, 0.6f);
  EXPECT_EQ(m.normals[1].nz, 0.8f);
  EXPECT_EQ(m.normals[1].matrix, 2.0f);

  const PrimitiveBlock& p = m.primitives;
  EXPECT_FALSE(p.prepared);
  ASSERT_EQ(p.f3.size(), 1u);
  ExpectSame(p.f3[0].vertices, d.f3[0].vertices);
  EXPECT_EQ(p.f3[0].colour, 0x7fff);
  ASSERT_EQ(p.f4.size(), 1u);
  ExpectSame(p.f4[0].vertices, d.f4[0].vertices);
  EXPECT_EQ(p.f4[0].colour, 0x001f);
  EXPECT_EQ(p.f4[0].spare, 0x1234);
  ASSERT_EQ(p.ft3.size(), 2u);
  ExpectSame(p.ft3[0].texels, d.ft3[0].texels);
  ExpectSame(p.ft3[0].vertices, d.ft3[0].vertices);
  EXPECT_EQ(p.ft3[0].texture, 5u);
  EXPECT_EQ(p.ft3[1].texture, kNoTexture);
  EXPECT_EQ(p.ft3[0].clut, nullptr) << "filled at preparation, never from the file";
  // An empty group still has its count in the file; if the cursor did not pass it, the FST3 checks
  // that follow would fail.
  EXPECT_TRUE(p.ft4.empty());
  ASSERT_EQ(p.fst3.size(), 1u);
  ExpectSame(p.fst3[0].texels, d.fst3[0].texels);
  ExpectSame(p.fst3[0].vertices, d.fst3[0].vertices);
  ExpectSame(p.fst3[0].lights, d.fst3[0].lights);
  EXPECT_EQ(p.fst3[0].texture, 2u);
  EXPECT_EQ(p.fst3[0].flags, 0x1bu);
  ASSERT_EQ(p.fst4.size(), 1u);
  ExpectSame(p.fst4[0].texels, d.fst4[0].texels);
  ExpectSame(p.fst4[0].vertices, d.fst4[0].vertices);
  ExpectSame(p.fst4[0].lights, d.fst4[0].lights);
  EXPECT_EQ(p.fst4[0].texture, 9u);
  EXPECT_EQ(p.fst4[0].flags, 0x03u);
  ASSERT_EQ(p.g3.size(), 1u);
  ExpectSame(p.g3[0].vertices, d.g3[0].vertices);
  ExpectSame(p.g3[0].colours, d.g3[0].colours);
  EXPECT_EQ(p.g3[0].flags, 0x02);
  ASSERT_EQ(p.g4.size(), 1u);
  ExpectSame(p.g4[0].vertices, d.g4[0].vertices);
  ExpectSame(p.g4[0].colours, d.g4[0].colours);
  EXPECT_EQ(p.g4[0].flags, 0x06);

  EXPECT_EQ(models[1].vertices.size(), 3u);
  EXPECT_TRUE(models[1].normals.empty());
  EXPECT_EQ(models[1].primitives.f3[0].colour, 0x1111);
}

TEST(ModelBankTest, ShortVerticesAreWidenedWithoutAPartNumber) {
  ModelDescription d = Triangle();
  // Includes both ends of the int16 range. The fourth component is 5 in the description but must
  // come back as 0, since the reader sets w itself for short vertices.
  d.vertices = {{-300.0f, 2.0f, 32767.0f, 5.0f}, {1.0f, -32768.0f, 0.0f, 5.0f},
                {0.0f, 0.0f, 4.0f, 5.0f}};
  std::vector<ParsedModel> models;
  std::string error;
  ASSERT_TRUE(Parse(ModelBankImage({d}, true), BankVertices::Short, models, error)) << error;
  ASSERT_EQ(models.size(), 1u);
  ASSERT_EQ(models[0].vertices.size(), 3u);
  EXPECT_EQ(models[0].vertices[0].x, -300.0f);
  EXPECT_EQ(models[0].vertices[0].z, 32767.0f);
  EXPECT_EQ(models[0].vertices[1].y, -32768.0f);
  EXPECT_EQ(models[0].vertices[0].w, 0.0f);
  EXPECT_EQ(models[0].primitives.f3.size(), 1u);
}

TEST(ModelBankTest, AFirstOffsetBelowOneEntryGivesNoModels) {
  // 23 is the largest offset that still gives 0 when divided by the 24-byte entry. The vector
  // starts with one model to show that this successful path empties it too.
  for (std::uint32_t first : {0u, 4u, 23u}) {
    Bytes image = ModelBankImage({Triangle()});
    PutLe32(image, 0, first);
    std::vector<ParsedModel> models(1);
    std::string error;
    EXPECT_TRUE(Parse(image, BankVertices::Float, models, error)) << first;
    EXPECT_TRUE(models.empty()) << first;
  }
}

// Spoils a sound bank of two models (entries at 0 and 24) one way each.
struct Spoiled {
  const char* what;
  std::function<void(Bytes&)> spoil;
  // The whole error text, compared for equality, so it also fixes which model and which check
  // refuses the bank.
  const char* reason;
};

TEST(ModelBankTest, SpoiledBanksAreRefusedWithTheirReason) {
  ModelDescription big = Triangle();
  // One vertex over the limit and, below, exactly on it; no record names the added vertices.
  big.vertices.resize(4097);
  ModelDescription full = Triangle();
  full.vertices.resize(4096);
  // In an entry the vertex, normal and primitive offsets lie at bytes 0, 8 and 16 and the
  // primitive size at 20; 24 more reaches model 1. So 40 puts model 1's vertices inside the
  // 48-byte directory, and size 14 leaves 2 bytes after F3's 12 for F4's 4-byte count. Count
  // 0x40000000 times 8 and offset 0xfffffff0 plus 40 would wrap in 32 bits to 0 and 24 and pass,
  // so those two cases guard the 64-bit arithmetic.
  const std::vector<Spoiled> cases = {
      {"normals before vertices", [](Bytes& b) { PutLe32(b, 24 + 8, GetLe32(b, 24) - 16); },
       "model 1: its sections are out of order"},
      {"primitives before normals", [](Bytes& b) { PutLe32(b, 16, GetLe32(b, 8) - 4); },
       "model 0: its sections are out of order"},
      {"vertices inside the directory", [](Bytes& b) { PutLe32(b, 24, 40); },
       "model 1: its sections are out of order"},
      {"primitives past the end",
       [](Bytes& b) { PutLe32(b, 24 + 20, GetLe32(b, 24 + 20) + 1); },
       "model 1: its primitive section lies past the end of the file"},
      {"primitives far past the end", [](Bytes& b) { PutLe32(b, 24 + 16, 0xfffffff0u); },
       "model 1: its primitive section lies past the end of the file"},
      {"the last group's records past its section",
       [](Bytes& b) { PutLe32(b, 20, GetLe32(b, 20) - 1); },
       "model 0: the G4 group runs past its section"},
      {"a group's count past its section", [](Bytes& b) { PutLe32(b, 24 + 20, 14); },
       "model 1: the F4 group's count lies past its section"},
      {"a count far past its section",
       [](Bytes& b) { PutLe32(b, GetLe32(b, 24 + 16), 0x40000000u); },
       "model 1: the F3 group runs past its section"},
      {"the directory past the end",
       [](Bytes& b) { PutLe32(b, 0, static_cast<std::uint32_t>(b.size() + 24)); },
       "its directory runs past the end of the file"},
      {"shorter than a count", [](Bytes& b) { b.resize(3); },
       "the file is shorter than its directory"},
  };
  for (const Spoiled& c : cases) {
    Bytes image = ModelBankImage({EveryGroupModel(), Triangle()});
    c.spoil(image);
    std::vector<ParsedModel> models;
    std::string error;
    EXPECT_FALSE(Parse(image, BankVertices::Float, models, error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
    EXPECT_TRUE(models.empty()) << c.what;
  }

  std::vector<ParsedModel> models;
  std::string error;
  EXPECT_TRUE(Parse(ModelBankImage({full}), BankVertices::Float, models, error)) << error;
  EXPECT_FALSE(Parse(ModelBankImage({big}), BankVertices::Float, models, error));
  EXPECT_EQ(error, "model 0: it has 4097 vertices, more than 4096");
  // A short vertex takes half the bytes of a float one, so the same message shows that the limit
  // is on vertices, not on section length.
  EXPECT_FALSE(Parse(ModelBankImage({big}, true), BankVertices::Short, models, error));
  EXPECT_EQ(error, "model 0: it has 4097 vertices, more than 4096");
}

// The lighting turns a normal by the matrix it names: a number outside the
// figure's parts, or not a whole one, is refused at load.
TEST(ModelBankTest, ANormalNamingNoMatrixIsRefused) {
  struct Case {
    float matrix;
    bool sound;
  };
  // 11 is the last part number and 12 the first past the parts; 1.5 lies in range and is refused
  // for not being whole.
  const Case cases[] = {{0.0f, true}, {11.0f, true}, {12.0f, false}, {-1.0f, false}, {1.5f, false}};
  for (const Case& c : cases) {
    ModelDescription m = Triangle();
    m.normals = {{0.0f, 1.0f, 0.0f, c.matrix}};
    std::vector<ParsedModel> models;
    std::string error;
    EXPECT_EQ(Parse(ModelBankImage({m}), BankVertices::Float, models, error), c.sound)
        << c.matrix;
    if (!c.sound) {
      EXPECT_NE(error.find("model 0: normal 0 names matrix"), std::string::npos) << error;
    }
  }
}

// Each group checks its vertex indices: the model's last vertex is allowed,
// its count is not.
TEST(ModelBankTest, AVertexIndexAtTheCountIsRefusedInEveryGroup) {
  using Edit = std::function<void(ModelDescription&, std::uint16_t)>;
  // The edits touch different positions, and FT3 its second record, so the check is shown to reach
  // past the first index and the first record. EveryGroupModel has no FT4 record, so that edit
  // makes one.
  const std::vector<std::pair<const char*, Edit>> groups = {
      {"F3", [](ModelDescription& m, std::uint16_t v) { m.f3[0].vertices[2] = v; }},
      {"F4", [](ModelDescription& m, std::uint16_t v) { m.f4[0].vertices[3] = v; }},
      {"FT3", [](ModelDescription& m, std::uint16_t v) { m.ft3[1].vertices[0] = v; }},
      {"FT4", [](ModelDescription& m, std::uint16_t v) { m.ft4 = {{{}, {0, 1, 2, v}, 0, 0, 0}}; }},
      {"FST3", [](ModelDescription& m, std::uint16_t v) { m.fst3[0].vertices[1] = v; }},
      {"FST4", [](ModelDescription& m, std::uint16_t v) { m.fst4[0].vertices[0] = v; }},
      {"G3", [](ModelDescription& m, std::uint16_t v) { m.g3[0].vertices[2] = v; }},
      {"G4", [](ModelDescription& m, std::uint16_t v) { m.g4[0].vertices[3] = v; }},
  };
  for (const auto& [group, edit] : groups) {
    for (BankVertices kind : {BankVertices::Float, BankVertices::Short}) {
      ModelDescription m = EveryGroupModel();
      edit(m, 3);
      const bool short_kind = kind == BankVertices::Short;
      std::vector<ParsedModel> models;
      std::string error;
      // Triangle goes first with 3 vertices: index 3 is accepted in model 1 because the bound is
      // that model's own count of 4, not its neighbour's.
      EXPECT_TRUE(Parse(ModelBankImage({Triangle(), m}, short_kind), kind, models, error))
          << group << ": " << error;
      edit(m, 4);
      EXPECT_FALSE(Parse(ModelBankImage({Triangle(), m}, short_kind), kind, models, error))
          << group;
      EXPECT_EQ(error,
                std::string("model 1: a ") + group + " record names vertex 4 of a model of 4");
    }
  }
}

TEST(ModelBankTest, AModelWithoutVerticesMayHaveNoPrimitives) {
  std::vector<ParsedModel> models;
  std::string error;
  // Empty vertex and normal sections are accepted, and a block of eight zero counts is complete.
  ASSERT_TRUE(Parse(ModelBankImage({ModelDescription{}}), BankVertices::Float, models, error))
      << error;
  ASSERT_EQ(models.size(), 1u);
  EXPECT_TRUE(models[0].vertices.empty());
  ModelDescription m;
  // With 0 vertices even index 0 is at the count, so no record can be valid.
  m.f3 = {{{0, 0, 0}, 0}};
  EXPECT_FALSE(Parse(ModelBankImage({m}), BankVertices::Float, models, error));
  EXPECT_EQ(error, "model 0: a F3 record names vertex 0 of a model of 0");
}

// Reading a bank for the game: running out of memory while parsing it (here:
// a vertex list larger than anything the fatal report needs) is a fatal
// report naming the bank.
TEST(ModelBankTest, ReadingABankWithoutMemoryIsFatalNamingIt) {
  testkit::TempDir dir;
  testkit::ScopedCurrentDir cwd(dir.path());
  // Exactly the vertex limit, so the parser accepts the count and goes on to allocate the vertex
  // list.
  constexpr int kVertices = 4096;
  ModelDescription model = Triangle();
  model.vertices.resize(kVertices, {1.0f, 2.0f, 3.0f, 0.0f});
  const Bytes image = ModelBankImage({model}, false);
  host::ActiveBackend();
  // The statement runs in a child process, so the failing allocations and the exit do not touch
  // the test itself. The log file outlives the child, which lets the check after it read the
  // report.
  EXPECT_EXIT(
      {
        testkit::FailAllocations(kVertices * sizeof(SceneVertex));
        ReadModelBank(image.data(), image.size(), BankVertices::Float, "GOALS.MAD");
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(DebugLogIn(dir.path()), FatalReportText("Memory allocation error", "GOALS.MAD"));
}

}  // namespace
