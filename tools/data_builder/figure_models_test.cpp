// The installed body models: their layout as the figure set-up reads it,
// the budget, the parts and textures each vertex and face names, and the
// rest pose they make with the clips' skeleton and the heads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "render/matrix.h"
#include "render/render_globals.h"
#include "render/vertex_buffers.h"
#include "render/view_setup.h"
#include "scene/figure_tims.h"
#include "scene/model_bank.h"
#include "scene/transform.h"
#include "tools/data_builder/figure_models_test_support.h"
#include "tools/data_builder/kit_banks.h"
#include "tools/data_builder/scene_data_test_support.h"

namespace data_builder {
namespace {

// Vertices a body file may hold in all: the sum over its four levels, not a limit for each.
constexpr int kBodyVertexBudget = 750;

// One installed body: the enum value picks its TIM rules and skeleton, the path labels failures,
// and the bytes are the whole model bank.
struct BodyFile {
  FigureBody body;
  std::string path;
  TestBytes bank;
  bool keeper() const { return body == FigureBody::Keeper0 || body == FigureBody::Keeper1; }
};

std::vector<BodyFile> InstalledBodies() {
  std::vector<BodyFile> files;
  for (const FigureBodyFile& f : kFigureBodyFiles)
    files.push_back({f.body, f.path, ReadInstalled(f.path)});
  return files;
}

// Runs the bank through the game's parser, which gives one model per level. A parse failure is
// recorded but does not stop the caller, so tests that index the result rely on all four levels
// having been read.
std::vector<ParsedModel> ParseLevels(const TestBytes& bank) {
  std::vector<ParsedModel> models;
  std::string error;
  EXPECT_TRUE(ParseModelBank(bank.data(), bank.size(), BankVertices::Short, models, error))
      << error;
  return models;
}

// Every textured record's local TIM and texels, with whether its face
// looks backwards (its normals' mean x below 0).
struct TexturedFace {
  std::uint32_t tim;
  std::vector<std::uint8_t> texels;
  double facing_x;
};

// Gathers the three- and four-cornered textured records into one list, so that a test can treat
// both alike. A corner takes two texel bytes: a triangle copies 6, a quad 8.
std::vector<TexturedFace> TexturedFaces(const ParsedModel& m) {
  std::vector<TexturedFace> faces;
  auto add = [&](std::uint32_t tim, const std::uint8_t* texels, const std::uint16_t* vertices,
                 int corners) {
    double x = 0;
    // x runs along the facing, so corner normals with nx of -0.9, -0.8 and -1.0 give a mean of
    // -0.9, a face that looks backwards.
    for (int k = 0; k < corners; ++k) x += m.normals[vertices[k]].nx;
    faces.push_back({tim, {texels, texels + 2 * corners}, x / corners});
  };
  for (const PrimFST3& r : m.primitives.fst3) add(r.texture, r.texels, r.vertices, 3);
  for (const PrimFST4& r : m.primitives.fst4) add(r.texture, r.texels, r.vertices, 4);
  return faces;
}

TEST(FigureBodies, EachFileIsFourLevelsOfThreeSectionsWithinTheBudget) {
  for (const BodyFile& f : InstalledBodies()) {
    SCOPED_TRACE(f.path);
    ASSERT_FALSE(f.bank.empty());
    MadEntry first;
    std::memcpy(&first, f.bank.data(), sizeof first);
    // The first section's data begins where the table of entries ends, so its offset divided by
    // the size of one entry counts the entries: four levels of three sections make 12.
    EXPECT_EQ(first.offset / sizeof(MadEntry), 12u);
    const std::vector<ParsedModel> levels = ParseLevels(f.bank);
    ASSERT_EQ(levels.size(), std::size_t(kFigureLevels));
    // Previous starts far above the whole budget, so level 0 passes its comparison and later
    // levels are held against the one before.
    std::size_t total = 0, previous = 1u << 20;
    for (const ParsedModel& m : levels) {
      EXPECT_EQ(m.normals.size(), m.vertices.size());
      EXPECT_LT(m.vertices.size(), previous) << "each level lighter than the one before";
      EXPECT_TRUE(m.primitives.f3.empty() && m.primitives.ft3.empty() && m.primitives.g4.empty());
      previous = m.vertices.size();
      total += m.vertices.size();
    }
    EXPECT_LE(total, std::size_t(kBodyVertexBudget));
  }
}

TEST(FigureBodies, EveryVertexAndNormalNamesAPartAndTheNeckRingComesFirst) {
  for (const BodyFile& f : InstalledBodies()) {
    SCOPED_TRACE(f.path);
    // The raw sections are read here because the parsed model does not keep the fourth word.
    // Vertices and normals go by the same index, hence the check that their counts agree.
    const std::vector<ModelBankEntry> entries = BankEntries(f.bank);
    ASSERT_EQ(entries.size(), std::size_t(kFigureLevels));
    for (int level = 0; level < kFigureLevels; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const auto vertices = SectionRecords<ShortVertexImage>(f.bank, entries[level].vertices);
      const auto normals = SectionRecords<NormalImage>(f.bank, entries[level].normals);
      ASSERT_EQ(vertices.size(), normals.size());
      std::set<int> parts;
      // y points down, so the top is the smallest y. Starting from 0 supposes that the torso
      // reaches above its part's origin; if it lay wholly below, the ring would be compared with 0
      // and fail.
      int torso_top = 0;
      for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int word = vertices[i].pad;
        // This has to stop the test rather than only record a failure, since the word indexes
        // kWordOfPart just below.
        ASSERT_TRUE(word >= 0 && word < kFigureParts) << "vertex " << i;
        parts.insert(word);
        // A normal turns with the part matrix its vertex is drawn with.
        EXPECT_EQ(normals[i].matrix, static_cast<float>(kWordOfPart[word])) << "normal " << i;
        if (word == 0) torso_top = std::min<int>(torso_top, vertices[i].y);
      }
      // Eleven different words must occur, 0 and 2 to 11. Word 1 is the head part's, and the heads
      // come from a file of their own.
      EXPECT_EQ(parts.size(), std::size_t(kFigureParts - 1)) << "every part but the head's";
      EXPECT_EQ(parts.count(1), 0u);
      // The ring is found by index alone, so these four must stay first and in order: the rest
      // pose test below pairs them one by one with the head's first four vertices.
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(vertices[k].pad, 0);
        EXPECT_EQ(vertices[k].y, torso_top) << "the neck ring is the torso's top";
      }
      EXPECT_EQ(vertices[0].z, 0);
      EXPECT_GT(vertices[0].x, 0) << "ring vertex 0 at the front";
    }
  }
}

// The local TIMs the figure set-up maps, by file, and the TIMs that make a
// figure readable from afar, which every level must show.
struct TimRule {
  std::set<std::uint32_t> allowed;
  std::set<std::uint32_t> every_level;
};

// Gives the local TIM numbers a file may name and those each of its levels has to use. The two
// keeper files share one rule, as do the two outfield bodies.
TimRule RuleFor(const BodyFile& f) {
  TimRule rule;
  if (f.keeper()) {
    // keeper1.mad takes 8..10 from the common bank, the rest from its own.
    for (std::uint32_t t = 0; t <= 31; ++t)
      if (t != 11) rule.allowed.insert(t);
    rule.every_level = {kKeeperBackTim, kKeeperJerseyTim, kKeeperSleeveTim, 29, 30, 8, 2};
  } else {
    for (std::uint32_t t = 0; t <= 27; ++t) rule.allowed.insert(t);
    // Kit images are numbered one lower than their index in the kit layout: index i is local
    // kFigureKitFirst + i - 1, so index 1 lands on kFigureKitFirst itself.
    rule.every_level = {kFigureShirtBackTim,
                        kFigureKitFirst,
                        kFigureKitFirst + 1,
                        kFigureKitFirst + kKitShortsTim - 1,
                        kFigureKitFirst + kKitSocksTim - 1,
                        kFigureCommonFirst,
                        0,
                        2};
  }
  return rule;
}

TEST(FigureBodies, FacesNameMappedTimsWithinTheirTexelsAndShowTheKitAtEveryLevel) {
  for (const BodyFile& f : InstalledBodies()) {
    SCOPED_TRACE(f.path);
    const TimRule rule = RuleFor(f);
    const std::uint32_t back = f.keeper() ? kKeeperBackTim : kFigureShirtBackTim;
    const std::uint32_t front = f.keeper() ? kKeeperJerseyTim : kFigureKitFirst;
    int level = 0;
    for (const ParsedModel& m : ParseLevels(f.bank)) {
      SCOPED_TRACE("level " + std::to_string(level++));
      std::set<std::uint32_t> used;
      for (const TexturedFace& face : TexturedFaces(m)) {
        // The texel limits below depend on knowing the TIM, so a number outside the rule ends the
        // test here.
        ASSERT_TRUE(rule.allowed.count(face.tim)) << "TIM " << face.tim;
        used.insert(face.tim);
        // Within the TIM: the shirt's two are large, the sock tops' (the
        // keepers' at local 31) smaller than the 16 x 16 the other parts read.
        const bool large = face.tim == back || face.tim == front;
        const std::uint32_t sock_top = f.keeper() ? 31u : kFigureKitFirst + kKitSockTopTim - 1u;
        // The order matters: 16 x 16 is the default, the shirt's front and back replace it with 48
        // x 32, and the sock tops take their own size from the kit layout last.
        TimShape shape{4, kSmallTimSize, kSmallTimSize};
        if (large) shape = {8, kLargeTimWidth, kLargeTimHeight};
        if (face.tim == sock_top) shape = kKitLayout[kKitSockTopTim];
        for (std::size_t k = 0; k < face.texels.size(); k += 2) {
          // Texels count from 0, so the comparison is strict: a 48 x 32 TIM may be read up to (47,
          // 31), a 16 x 16 one up to (15, 15).
          EXPECT_LT(face.texels[k], shape.width) << "TIM " << face.tim;
          EXPECT_LT(face.texels[k + 1], shape.height) << "TIM " << face.tim;
        }
        // The number is on the back, never in front.
        if (face.tim == back) {
          EXPECT_LT(face.facing_x, 0);
        }
      }
      for (std::uint32_t t : rule.every_level) EXPECT_TRUE(used.count(t)) << "TIM " << t;
    }
  }
}

// ---- The rest pose ----

// A level's vertices where the figure drawing puts them with every angle
// 0, in the figure's frame (y down, the ground at RestGround()).
std::vector<TestPoint> RestBody(const BodyFile& f, int level) {
  const auto origins = RestPartOrigins(f.body == FigureBody::Slim);
  const std::vector<ModelBankEntry> entries = BankEntries(f.bank);
  std::vector<TestPoint> points;
  for (const ShortVertexImage& v :
       SectionRecords<ShortVertexImage>(f.bank, entries[level].vertices)) {
    // The vertex's word is turned back into its skeleton part to find the origin it hangs from.
    // With every angle 0 no rotation is needed: a file y of 100 lies 60 units below that origin.
    const TestPoint& o = origins[kWordOfPart[v.pad]];
    points.push_back(
        {o.x + v.x * kBodyFileScale, o.y + v.y * kBodyFileScale, o.z + v.z * kBodyFileScale});
  }
  return points;
}

std::vector<TestPoint> RestHead(int head, int level, bool slim) {
  // The heads file is read once and kept for all later calls.
  static const TestBytes image = ReadInstalled(kHeadsPath);
  HeadBankEntry entry;
  std::memcpy(&entry, image.data() + head * sizeof entry, sizeof entry);
  // The head's bank is cut out as a bank of its own because its section offsets count from its own
  // start, not from the start of the heads file.
  const TestBytes bank(image.begin() + entry.models.offset,
                       image.begin() + entry.models.offset + entry.models.size);
  const TestPoint part = RestPartOrigins(slim)[1];
  std::vector<TestPoint> points;
  for (const ShortVertexImage& v :
       SectionRecords<ShortVertexImage>(bank, BankEntries(bank)[level].vertices)) {
    const TestPoint p = PlacedHeadVertex(v);
    points.push_back({part.x + p.x, part.y + p.y, part.z + p.z});
  }
  return points;
}

TEST(FigureRestPose, StandsOnTheClipsGroundWithTheHeadOnTopAndTheNeckJoined) {
  const double ground = RestGround();
  MotionBodyPart zero[kMotionBodyParts] = {};
  const BodyPoints clip_body = SolveBody(zero, 0, 0, 0);
  for (const BodyFile& f : InstalledBodies()) {
    SCOPED_TRACE(f.path);
    const bool slim = f.body == FigureBody::Slim;
    const std::vector<TestPoint> body = RestBody(f, 0);
    const std::vector<TestPoint> head = RestHead(slim ? 59 : 0, 0, slim);
    const auto entries = BankEntries(f.bank);
    const auto words = SectionRecords<ShortVertexImage>(f.bank, entries[0].vertices);
    // With y down, the lowest point is the largest y and the tops are the smallest. Each start
    // value lies far on the wrong side, so the first vertex replaces it.
    double lowest = -1e9, body_top = 1e9, head_top = 1e9;
    std::set<int> lowest_parts;
    for (std::size_t i = 0; i < body.size(); ++i) {
      lowest = std::max(lowest, body[i].y);
      body_top = std::min(body_top, body[i].y);
    }
    // A second pass, since the lowest point has to be known before the parts within 1 unit of it
    // can be collected.
    for (std::size_t i = 0; i < body.size(); ++i)
      if (body[i].y > lowest - 1) lowest_parts.insert(kWordOfPart[words[i].pad]);
    for (const TestPoint& p : head) head_top = std::min(head_top, p.y);
    EXPECT_NEAR(lowest, ground, 3) << "the soles where the clips put the ground";
    EXPECT_EQ(lowest_parts, (std::set<int>{8, 11})) << "only the feet touch it";
    EXPECT_LT(head_top, body_top - 40) << "the head above everything else";
    const double height = ground - head_top;
    EXPECT_GT(height, slim ? 470 : 510);
    EXPECT_LT(height, 580);
    // The hands and toes reach where the clips expect them.
    for (int side = 0; side < 2; ++side) {
      // Side 0 pairs forearm 3 with foot 11 and side 1 pairs forearm 5 with foot 8, in the order
      // of the clip solution's hand and toe arrays. These are skeleton parts, hence the lookup
      // through kWordOfPart below.
      const int forearm = side == 0 ? 3 : 5, foot = side == 0 ? 11 : 8;
      double hand_end = -1e9, toe = -1e9;
      for (std::size_t i = 0; i < body.size(); ++i) {
        const int part = kWordOfPart[words[i].pad];
        if (part == forearm) hand_end = std::max(hand_end, body[i].y);
        if (part == foot) toe = std::max(toe, body[i].x);
      }
      // The clips are solved with the first skeleton, and the slim one hangs its arms from other
      // offsets, so its hands are not compared. Its legs do not differ, so the toes are checked
      // for every body.
      if (!slim) {
        EXPECT_NEAR(hand_end, clip_body.hand[side].y, 4);
      }
      EXPECT_NEAR(toe, clip_body.toe[side].x, 4);
    }
    // The head's neck ring lies on the body's: drawn, the body's replaces it.
    if (!slim) {
      // Paired by index: both rings must start at the front and run the same way round. The slim
      // body is left out, as its head part sits at another height.
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(head[k].x, body[k].x, 1.5) << "ring vertex " << k;
        EXPECT_NEAR(head[k].y, body[k].y, 1.5) << "ring vertex " << k;
        EXPECT_NEAR(head[k].z, body[k].z, 1.5) << "ring vertex " << k;
      }
    }
  }
}

TestPoint Minus(const TestPoint& a, const TestPoint& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
TestPoint Cross(const TestPoint& a, const TestPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const TestPoint& a, const TestPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The renderer's back-face test on screen points (y counted upward).
bool FrontFacing(const ScreenVertex& p0, const ScreenVertex& p1, const ScreenVertex& p2) {
  // A triangle that runs clockwise on the screen is in front: (0, 0), (0, 1), (1, 0) gives 1 * 1 -
  // 0 * 0 = 1, which has no sign bit. Swapping the last two corners gives -1, a back face.
  return !std::signbit((p2.x - p0.x) * (p1.y - p0.y) - (p1.x - p0.x) * (p2.y - p0.y));
}

// Every part's normals point away from its middle: no surface is turned
// inside out (the normals follow the faces' winding).
TEST(FigureRestPose, EveryPartsNormalsPointOutOfIt) {
  for (const BodyFile& f : InstalledBodies()) {
    SCOPED_TRACE(f.path);
    const std::vector<ParsedModel> levels = ParseLevels(f.bank);
    const auto entries = BankEntries(f.bank);
    for (int level = 0; level < kFigureLevels; ++level) {
      const auto raw = SectionRecords<ShortVertexImage>(f.bank, entries[level].vertices);
      for (int word = 0; word < kFigureParts; ++word) {
        // The middle is the plain average of the part's vertices in file units. The 0.6 can be
        // left out because only the sign of the final sum counts.
        TestPoint middle;
        int count = 0;
        for (const ShortVertexImage& v : raw)
          if (v.pad == word) middle = {middle.x + v.x, middle.y + v.y, middle.z + v.z}, ++count;
        // The head's word has no vertices in a body file, and dividing by its count would be a
        // division by zero.
        if (count == 0) continue;
        middle = {middle.x / count, middle.y / count, middle.z / count};
        // Adds up how far each normal points along the line from the middle to its vertex. A
        // normal (1, 0, 0) on a vertex 10 ahead of the middle adds 10, a reversed one takes 10
        // away. As a sum it allows a few inward normals at hollows or caps but not a part turned
        // inside out.
        double outward = 0;
        for (std::size_t i = 0; i < raw.size(); ++i) {
          if (raw[i].pad != word) continue;
          const NormalRecord& n = levels[level].normals[i];
          outward += n.nx * (raw[i].x - middle.x) + n.ny * (raw[i].y - middle.y) +
                     n.nz * (raw[i].z - middle.z);
        }
        EXPECT_GT(outward, 0) << "level " << level << ", word " << word;
      }
    }
  }
}

// The rest pose drawn by the skinned transform from four sides of a figure
// standing at the pitch's centre: the faces whose normals look at the eye
// are the ones the back-face test keeps (a face judged by its own plane,
// turned outwards by its vertices' normals).
TEST(FigureRestPose, TheSkinnedTransformShowsTheFacesTheEyeSees) {
  const double ground = RestGround();
  const std::int32_t cx = static_cast<std::int32_t>(kTestPitchLength / 2);
  const std::int32_t cz = static_cast<std::int32_t>(kTestPitchCentreZ);
  const std::int32_t target[3] = {cx, 250, cz};
  // One eye in front, one behind and one at each side, so that every flank of the body is judged
  // both when it faces the eye and when it is turned away.
  const std::int32_t eyes[4][3] = {
      {cx + 900, 450, cz}, {cx - 900, 450, cz}, {cx, 700, cz + 900}, {cx, 700, cz - 900}};
  for (const BodyFile& f : InstalledBodies()) {
    SCOPED_TRACE(f.path);
    const auto origins = RestPartOrigins(f.body == FigureBody::Slim);
    const std::vector<ParsedModel> levels = ParseLevels(f.bank);
    const auto entries = BankEntries(f.bank);
    for (int level = 0; level < kFigureLevels; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      const ParsedModel& m = levels[level];
      const auto raw = SectionRecords<ShortVertexImage>(f.bank, entries[level].vertices);
      const auto s = static_cast<float>(kBodyFileScale);
      std::vector<SceneVertex> vertices;
      // The positions are scaled here, before the transform, and the word goes along as a float in
      // the fourth place, where the transform looks up the part matrix.
      for (const ShortVertexImage& v : raw)
        vertices.push_back({v.x * s, v.y * s, v.z * s, static_cast<float>(v.pad)});
      for (const auto& eye : eyes) {
        // The renderer's state is global, so it is cleared before each view; the view has to be
        // set after this, or the clearing would wipe it.
        ViewSetup = {};
        Projection = {};
        RenderGlobals = {};
        Transform = {};
        SetViewFromEyeTarget(target, eye);
        // The figure's world matrix facing +x with its y turned over and
        // the ground under its soles; each part moved to its origin.
        const Matrix34 world{{1, 0, 0, 0, -1, 0, 0, 0, 1, static_cast<float>(cx),
                              static_cast<float>(ground), static_cast<float>(cz)}};
        Matrix34 parts[kFigureParts];
        for (int p = 0; p < kFigureParts; ++p) {
          Matrix34 local = kIdentityMatrix34;
          local.m[9] = static_cast<float>(origins[p].x);
          local.m[10] = static_cast<float>(origins[p].y);
          local.m[11] = static_cast<float>(origins[p].z);
          // Part offset first, then world, then view. The offsets are in the figure's own frame
          // with y down, so they have to be applied before the world matrix turns y over. The
          // matrices are stored by skeleton part, not by word.
          MultiplyMatrix(parts[p], local, world);
          ConcatMatrix(parts[p], ViewSetup.ViewMatrix);
        }
        TransformSkinnedModel(parts, static_cast<std::int32_t>(vertices.size()), vertices.data());
        // The eye is taken back into the figure's frame, undoing the world matrix, so that it can
        // be compared with the rest pose points: the first eye becomes x 900, y ground - 450, z 0.
        const TestPoint eye_at{double(eye[0] - cx), ground - eye[1], double(eye[2] - cz)};
        int seen = 0, judged = 0;
        auto check = [&](const std::uint16_t* v, int corners) {
          TestPoint p[4], centre, normal;
          for (int k = 0; k < corners; ++k) {
            const TestPoint& o = origins[kWordOfPart[raw[v[k]].pad]];
            const NormalRecord& n = m.normals[v[k]];
            p[k] = {o.x + vertices[v[k]].x, o.y + vertices[v[k]].y, o.z + vertices[v[k]].z};
            centre = {centre.x + p[k].x / corners, centre.y + p[k].y / corners,
                      centre.z + p[k].z / corners};
            normal = {normal.x + n.nx, normal.y + n.ny, normal.z + n.nz};
          }
          // The face's own plane, turned the way its vertices' normals say
          // is out.
          const TestPoint a = corners == 4 ? Minus(p[2], p[0]) : Minus(p[1], p[0]);
          // A quad's plane comes from its two diagonals, which gives a usable average even when
          // its corners are not quite flat; a triangle's comes from two edges.
          const TestPoint b = corners == 4 ? Minus(p[3], p[1]) : Minus(p[2], p[0]);
          TestPoint plane = Cross(a, b);
          // The turn makes the result independent of the corner order. The screen test below does
          // depend on that order, so a face wound against its normals shows up as a mismatch.
          if (Dot(plane, normal) < 0) plane = {-plane.x, -plane.y, -plane.z};
          const TestPoint look = Minus(eye_at, centre);
          // The cosine of the angle between the plane's normal and the line to the eye: 1 looks
          // straight at it, 0 is edge on. Leaving out values under 0.3 skips faces within about 17
          // degrees of edge on.
          const double facing = Dot(plane, look) / std::sqrt(Dot(plane, plane) * Dot(look, look));
          if (std::fabs(facing) < 0.3) return;  // near the outline
          ++judged;
          const bool front =
              FrontFacing(VertexBuffers.ScreenVertices[v[0]], VertexBuffers.ScreenVertices[v[1]],
                          VertexBuffers.ScreenVertices[v[2]]);
          EXPECT_EQ(front, facing > 0) << "part " << kWordOfPart[raw[v[0]].pad] << " centre "
                                       << centre.x << ", " << centre.y << ", " << centre.z;
          seen += front;
        };
        for (const PrimFST3& r : m.primitives.fst3) check(r.vertices, 3);
        for (const PrimFST4& r : m.primitives.fst4) check(r.vertices, 4);
        // Guards against a view in which nothing was really tested: with no face judged this is 0
        // > 0 and fails, and with 200 judged more than 50 must be seen.
        EXPECT_GT(seen, judged / 4);
      }
    }
  }
}

}  // namespace
}  // namespace data_builder
