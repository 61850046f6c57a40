// The stadium banks read back as the stadium build reads them: their
// sections, the trailing section of crowd emitters, the advert boards the
// rolling adverts take, the budgets of the vertex pool and the transform,
// and the faces a camera over the pitch must see.
#include "tools/data_builder/stadium_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "render/recording_renderer.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "scene/model_walkers.h"
#include "scene/models.h"
#include "scene/scene_maths.h"
#include "scene/stadium_table.h"
#include "scene/tim_list.h"
#include "tools/data_builder/scene_data_test_support.h"
#include "tools/data_builder/builder_banks_test_support.h"

namespace data_builder {
namespace {

// World units: the pitch runs along x from 0 to 28672 and along z from 0 to 18432, and the centre
// values are half of each.
constexpr double kLength = 28672, kWidth = 18432, kCentreX = 14336, kCentreZ = 9216;

// One part decoded from two neighbouring sections: the vertices come from the first and the block
// from the second, whose records index into those vertices.
struct StandObject {
  std::vector<SceneVertex> vertices;
  PrimitiveBlock block;
};

// The four lists of one part, in file order. The tests require lists 0 and 1, the home and away
// flags, to be filled on the four sides; the points of all four must pass the position checks.
struct EmitterLists {
  std::vector<SceneVertex> lists[4];
};

// A stadium bank as the stadium build reads it: its objects (two sections
// each, eight or nine of them) and the trailing section.
struct StadiumBank {
  std::size_t sections = 0;
  std::vector<StandObject> objects;
  // Bit 0 is set exactly when a quad of the bank shows the screen picture; the remaining bits must
  // be zero.
  std::uint32_t flags = 0;
  // Indexed like StandPartId. There are eight even at night, so the ninth part of glows has no
  // emitters.
  EmitterLists emitters[8];
  // Stays false unless the trailing section was read to its exact end.
  bool trailing_whole = false;
};

// Reads four bytes of flags, then for each of the eight parts four 32-bit counts followed by that
// many 16-byte points, list after list. With no points at all the section is 4 + 8 x 16 = 132
// bytes. A short section or one with bytes left over returns false, and whatever was read by then
// stays in the result.
bool ReadTrailing(const std::uint8_t* at, std::size_t size, StadiumBank& out) {
  std::size_t used = 0;
  const auto take = [&](void* into, std::size_t n) {
    // An empty list leaves early because its data pointer may be null, which memcpy must not be
    // given even for zero bytes.
    if (n == 0) return true;
    if (used + n > size) return false;
    std::memcpy(into, at + used, n);
    used += n;
    return true;
  };
  if (!take(&out.flags, 4)) return false;
  for (EmitterLists& part : out.emitters) {
    // A part's four counts stand together ahead of its points, so they are all read before the
    // first list.
    std::uint32_t counts[4];
    if (!take(counts, sizeof counts)) return false;
    for (int list = 0; list < 4; ++list) {
      part.lists[list].resize(counts[list]);
      if (!take(part.lists[list].data(), 16u * counts[list])) return false;
    }
  }
  // Leftover bytes mean the counts and the section's size disagree, so they fail just as a short
  // section does.
  return used == size;
}

// Returns a value, so it cannot use the ASSERT macros, which need a void function. It records
// failures and goes on, or returns early with only the section count set.
StadiumBank ReadStadiumBank(const Bytes& bank) {
  StadiumBank out;
  const std::vector<MadEntry> dir = MadDirectory(bank);
  out.sections = dir.size();
  for (const MadEntry& e : dir) {
    // Every entry is checked before the first is read, since the copying and parsing below work on
    // raw pointers into the bank.
    if (!InsideImage(bank, e)) {
      ADD_FAILURE() << "a section lies past the bank";
      return out;
    }
  }
  // Steps over pairs and leaves the last of an odd number of sections alone: with 17 entries k
  // ends at 14, which gives eight objects and keeps entry 16 for the trailing section.
  for (std::size_t k = 0; k + 1 < dir.size(); k += 2) {
    StandObject object;
    // A vertex takes 16 bytes, so a remainder would mean that the section is not a plain array of
    // vertices.
    EXPECT_EQ(dir[k].size % 16, 0u);
    object.vertices.resize(dir[k].size / 16);
    if (dir[k].size) std::memcpy(object.vertices.data(), bank.data() + dir[k].offset, dir[k].size);
    std::string error;
    EXPECT_TRUE(ParsePrimitiveBlock(bank.data() + dir[k + 1].offset, dir[k + 1].size,
                                    static_cast<std::uint32_t>(object.vertices.size()),
                                    object.block, error))
        << "object " << k / 2 << ": " << error;
    out.objects.push_back(std::move(object));
  }
  // The directory must hold something before back() may be called on it.
  if (!dir.empty())
    out.trailing_whole = ReadTrailing(bank.data() + dir.back().offset, dir.back().size, out);
  return out;
}

// Built on the first call and then shared by all the tests, so the 31 stadiums are not built again
// for each one. The references returned stay valid until the program ends.
const std::vector<Bytes>& Members() {
  static const std::vector<Bytes> members = StadiumArchiveMembers();
  return members;
}
// The stadium, the light and the kind of bank are all folded into one index: stadium 3 by night is
// variant 7, whose model bank is member 14 and whose TIMs are member 15.
const Bytes& ModelBank(int variant) { return Members()[2 * variant]; }
const Bytes& TimBank(int variant) { return Members()[2 * variant + 1]; }

// Puts a bank at the pitch centre with a half turn. The emitter and solid span tests write the
// same turn out by hand as 14336 - x and 9216 - z, so a change here has to be made there too.
const Matrix34& StadiumPlacement() {
  static const Matrix34 m = PlacementMatrix(kCentreX, 0, kCentreZ, 0, kTestPi);
  return m;
}

// The texture rectangle of a quad: its u and v ranges over the corners.
int URange(const PrimFST4& r) {
  // Texels alternate u and v, so the even entries are the four u values and the odd ones the v
  // values.
  const int u[4] = {r.texels[0], r.texels[2], r.texels[4], r.texels[6]};
  return *std::max_element(u, u + 4) - *std::min_element(u, u + 4);
}
int VRange(const PrimFST4& r) {
  const int v[4] = {r.texels[1], r.texels[3], r.texels[5], r.texels[7]};
  return *std::max_element(v, v + 4) - *std::min_element(v, v + 4);
}
// The ranges are differences between corners, one less than the texels covered: a board from u 0
// to 79 and v 0 to 31 measures 79 by 31 and covers 80 x 32 texels.
bool LargeEnoughForAnAdvert(const PrimFST4& r) { return URange(r) >= 79 && VRange(r) >= 31; }
// Counts the boards that roll, which are the quads with the fourth advert; the other three adverts
// do not count.
int Advert4Panels(const StandObject& o) {
  return static_cast<int>(
      std::count_if(o.block.fst4.begin(), o.block.fst4.end(),
                    [](const PrimFST4& r) { return r.texture == kAdvertTim4; }));
}

TEST(StadiumBanks, DaysHaveEightStandPartsNightsANinthAndEveryTrailingSectionReadsWhole) {
  ASSERT_EQ(Members().size(), 2u * kStadiumVariants);
  for (int v = 0; v < kStadiumVariants; ++v) {
    SCOPED_TRACE("variant " + std::to_string(v));
    const StadiumBank bank = ReadStadiumBank(ModelBank(v));
    // Two sections for each part and one trailing: 8 x 2 + 1 = 17 by day and 9 x 2 + 1 = 19 by
    // night. Odd variants are the nights.
    EXPECT_EQ(bank.sections, v % 2 ? 19u : 17u);
    EXPECT_EQ(bank.objects.size(), v % 2 ? 9u : 8u);
    EXPECT_TRUE(bank.trailing_whole);
    for (const StandObject& o : bank.objects) EXPECT_FALSE(o.vertices.empty());
    // The big screen's flag goes with the screen's picture on a stand.
    bool screen = false;
    for (const StandObject& o : bank.objects)
      for (const PrimFST4& r : o.block.fst4) screen |= r.texture == kScreenTim;
    EXPECT_EQ(bank.flags & 1u, screen ? 1u : 0u);
    // Any other bit would pass the comparison above unseen, so it is checked apart.
    EXPECT_EQ(bank.flags & ~1u, 0u);
  }
}

TEST(StadiumBanks, EveryVariantKeepsWithinItsShareOfThePoolAndEachPartWithinATransform) {
  for (int v = 0; v < kStadiumVariants; ++v) {
    SCOPED_TRACE("variant " + std::to_string(v));
    const StadiumBank bank = ReadStadiumBank(ModelBank(v));
    std::size_t total = 0;
    for (std::size_t k = 0; k < bank.objects.size(); ++k) {
      const StandObject& o = bank.objects[k];
      total += o.vertices.size();
      // The rolling boards' two extra vertex slots each follow the part's own.
      const std::size_t slots = k < 8 ? 2u * Advert4Panels(o) : 0u;
      // A part with 40 rolling boards needs 80 extra slots, which leaves 4016 for its own
      // vertices. The ninth part has no rolling boards counted.
      EXPECT_LE(o.vertices.size() + slots, 4096u) << "part " << k;
    }
    // This total covers the bank's own vertices only; the extra slots are counted per part and not
    // here.
    EXPECT_LE(total, 5000u);
  }
}

TEST(StadiumBanks, RollingBoardsAreLargeNormalisedAndFewEnoughAndEverySlotFindsATemplate) {
  for (int v = 0; v < kStadiumVariants; ++v) {
    SCOPED_TRACE("variant " + std::to_string(v));
    const StadiumBank bank = ReadStadiumBank(ModelBank(v));
    // One entry for each advert picture, gathered over all eight parts of a variant. A single
    // large enough quad anywhere sets it.
    bool templates[4] = {};
    for (std::size_t k = 0; k < 8 && k < bank.objects.size(); ++k) {
      const StandObject& o = bank.objects[k];
      // The limit holds for each part on its own, not for the whole stadium.
      EXPECT_LE(Advert4Panels(o), 40) << "part " << k;
      // The size and edge checks below need four corners, so adverts may appear on quads only.
      for (const PrimFST3& r : o.block.fst3)
        EXPECT_FALSE(r.texture >= kAdvertTim1 && r.texture <= kAdvertTim4) << "an advert triangle";
      for (const PrimFST4& r : o.block.fst4) {
        if (r.texture < kAdvertTim1 || r.texture > kAdvertTim4) continue;
        const int slot = static_cast<int>(r.texture - kAdvertTim1);
        // For the first three adverts one large quad is enough and smaller ones may stand beside
        // it, whereas every quad with the fourth must be large.
        templates[slot] |= LargeEnoughForAnAdvert(r);
        if (r.texture != kAdvertTim4) continue;
        EXPECT_TRUE(LargeEnoughForAnAdvert(r)) << "part " << k;
        // The top edge first: v0 == v1 < v3 and v1 < v2, as the rolling
        // needs it, so no corner has to turn.
        EXPECT_EQ(r.texels[1], r.texels[3]);
        EXPECT_LT(r.texels[3], r.texels[5]);
        EXPECT_LT(r.texels[1], r.texels[7]);
      }
    }
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(templates[slot]) << "ADVERT0" << slot + 1;
  }
}

TEST(StadiumBanks, NamedTimBanksHoldTheAdvertsTheGlassAndSmallSoundPictures) {
  const std::vector<std::string> names = {"SCREEN",   "ADVERT01", "ADVERT02", "ADVERT03",
                                          "ADVERT04", "SIDEGLSS", "CROWD",    "STEPS",
                                          "ROOF",     "LAMPS",    "GLOW"};
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kStadiumTimCount));
  for (int v = 0; v < kStadiumVariants; ++v) {
    SCOPED_TRACE("variant " + std::to_string(v));
    const std::vector<NamedTim> tims = ReadNamedTimBank(TimBank(v));
    ASSERT_EQ(tims.size(), names.size());
    for (std::size_t k = 0; k < tims.size(); ++k) {
      const TimView& t = tims[k].tim;
      // The order matters as much as the names, because the records refer to a TIM by its place in
      // the bank.
      EXPECT_EQ(tims[k].name, names[k]);
      // Stops the test here, as the size and colour checks that follow need a picture that was
      // read properly.
      ASSERT_TRUE(t.sound) << names[k] << ": " << t.fault;
      EXPECT_LE(t.width, 128);
      EXPECT_LE(t.height, 64);
      const bool holes = k == kGlowTim;  // only the glow's edge is transparent
      EXPECT_EQ(UsesColourZero(t), holes) << names[k];
    }
    const TimView& screen = tims[kScreenTim].tim;
    EXPECT_EQ(screen.bits, 8);
    EXPECT_EQ(screen.width, kScreenWidth);
    EXPECT_EQ(screen.height, kScreenHeight);
    for (int slot = 0; slot < 4; ++slot) {
      // A board rectangle with ranges of 79 and 31 needs at least 80 x 32 texels to lie in.
      EXPECT_GE(tims[kAdvertTim1 + slot].tim.width, 80);
      EXPECT_GE(tims[kAdvertTim1 + slot].tim.height, 32);
    }
  }
}

TEST(StadiumBanks, EveryRecordNamesATimOfItsBankWithTexelsInsideIt) {
  for (int v = 0; v < kStadiumVariants; ++v) {
    SCOPED_TRACE("variant " + std::to_string(v));
    const std::vector<NamedTim> tims = ReadNamedTimBank(TimBank(v));
    const StadiumBank bank = ReadStadiumBank(ModelBank(v));
    // The TIM number is tested first, so that it can be used as an index after that. Texels must
    // be strictly below the size: on a picture 128 wide u may be 127 but not 128.
    const auto inside = [&](std::uint32_t tim, const std::uint8_t* texels, int corners) {
      if (tim >= tims.size()) return false;
      for (int c = 0; c < corners; ++c)
        if (texels[2 * c] >= tims[tim].tim.width || texels[2 * c + 1] >= tims[tim].tim.height)
          return false;
      return true;
    };
    for (const StandObject& o : bank.objects) {
      EXPECT_TRUE(o.block.ft3.empty() && o.block.ft4.empty()) << "prelit parts draw no FT group";
      for (const PrimFST3& r : o.block.fst3) EXPECT_TRUE(inside(r.texture, r.texels, 3));
      for (const PrimFST4& r : o.block.fst4) EXPECT_TRUE(inside(r.texture, r.texels, 4));
      // The whole flags word is compared, so glass must have exactly 2 and everything else 0, with
      // no further bits.
      for (const PrimFST4& r : o.block.fst4)
        EXPECT_EQ(r.flags, r.texture == kSideGlassTim ? 2u : 0u) << "glass alone is translucent";
    }
  }
}

TEST(StadiumBanks, TheCrowdTheBoardsAndTheScreenShowTheirFrontsToThePitch) {
  // The eye hangs 1500 above the centre spot, so one point serves for the stands on every side.
  const WorldPoint eye{kCentreX, 1500, kCentreZ};
  // The roof, side glass, lamps and glows are left out, and their facing is not tested here.
  const std::set<std::uint32_t> seen = {kScreenTim, 1, 2, 3, 4, kCrowdTim, kStepsTim};
  for (int v = 0; v < kStadiumVariants; ++v) {
    SCOPED_TRACE("variant " + std::to_string(v));
    const StadiumBank bank = ReadStadiumBank(ModelBank(v));
    int checked = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      const StandObject& o = bank.objects[k];
      for (const PrimFST4& r : o.block.fst4) {
        if (!seen.count(r.texture)) continue;
        ++checked;
        EXPECT_TRUE(ShowsFrontTo(StadiumPlacement(), o.vertices, r.vertices, 4, eye))
            << "part " << k << " TIM " << r.texture;
      }
    }
    // Without this lower bound a bank that had lost its crowd and boards would pass with nothing
    // checked.
    EXPECT_GT(checked, 150);
  }
}

// Where the points of a part may stand, as the crowd flags turn to the
// pitch by them: behind the line of their own side.
bool OnItsSide(std::size_t part, const WorldPoint& p) {
  switch (part) {
    // The far stand may reach x = 28672 itself, while the right stand begins strictly beyond it,
    // so a point exactly on that line suits only the far one.
    case kFarStand:
      return p.z >= kWidth && p.x > 0 && p.x <= kLength;
    case kNearStand:
      return p.z <= 0 && p.x > 0;
    case kLeftStand:
      return p.x <= 0;
    case kRightStand:
      return p.x > kLength && p.z > 0 && p.z < kWidth;
    // A corner needs to be outside just one of the four lines: a point at x = -500, z = 9000
    // passes although it lies level with the pitch.
    default:
      return p.x <= 0 || p.x >= kLength || p.z <= 0 || p.z >= kWidth;
  }
}

TEST(StadiumBanks, CrowdEmittersStandInTheStandsBehindTheirOwnLines) {
  for (int v = 0; v < kStadiumVariants; ++v) {
    SCOPED_TRACE("variant " + std::to_string(v));
    const StadiumBank bank = ReadStadiumBank(ModelBank(v));
    for (std::size_t part = 0; part < 8; ++part) {
      const EmitterLists& e = bank.emitters[part];
      // Only the four sides must have flags for both teams; the corners may have empty lists.
      if (part < 4) {
        EXPECT_FALSE(e.lists[0].empty()) << "part " << part << ": no home flags";
        EXPECT_FALSE(e.lists[1].empty()) << "part " << part << ": no away flags";
      }
      for (const auto& list : e.lists)
        for (const SceneVertex& point : list) {
          // The game turns the points into the world as x - ..., z - ...
          const WorldPoint w{kCentreX - point.x, -point.y, kCentreZ - point.z};
          EXPECT_TRUE(OnItsSide(part, w)) << "part " << part << " at " << w.x << ", " << w.z;
          // Heights are stored negated, so a point's own y has to lie between -6000 and -150.
          EXPECT_GT(w.y, 150);
          EXPECT_LT(w.y, 6000);
          EXPECT_EQ(point.w, 0.0f);
        }
    }
  }
}

// The crowd's light word (a grey) and the lamps' brightest colour.
int CrowdLevel(const StadiumBank& bank) {
  // Takes the first crowd or steps quad of the far stand as the sample for the whole bank. In a
  // grey all three channels are equal, so the lowest five bits suffice and the level runs from 0
  // to 31.
  for (const PrimFST4& r : bank.objects[kFarStand].block.fst4)
    if (r.texture == kCrowdTim || r.texture == kStepsTim) return r.lights[0] & 31;
  // No such quad gives -1, which makes the comparisons in the floodlit test fail rather than pass
  // by chance.
  return -1;
}
int LampBrightness(const Bytes& tims) {
  int best = 0;
  const std::vector<NamedTim> bank = ReadNamedTimBank(tims);
  // Adds the three five-bit channels of each colour, so pure white scores 3 x 31 = 93. The top bit
  // is masked off and has no part in it.
  for (std::uint16_t c : bank[kLampTim].tim.colours)
    best = std::max(best, (c & 31) + (c >> 5 & 31) + (c >> 10 & 31));
  return best;
}

TEST(StadiumBanks, FloodlitVariantsAreDarkerWithLitLampsAndANinthPartOfGlows) {
  for (int s = 0; s < kStadiumCount; ++s) {
    SCOPED_TRACE("stadium " + std::to_string(s));
    const StadiumBank day = ReadStadiumBank(ModelBank(2 * s));
    const StadiumBank night = ReadStadiumBank(ModelBank(2 * s + 1));
    // Must stop the test on a wrong count, because the glows are read from index 8 below.
    ASSERT_EQ(night.objects.size(), 9u);
    EXPECT_GT(CrowdLevel(day), CrowdLevel(night));
    EXPECT_GT(CrowdLevel(night), 8) << "the crowd still shows under the lights";
    EXPECT_GT(LampBrightness(TimBank(2 * s + 1)), LampBrightness(TimBank(2 * s)));
    const PrimitiveBlock& glows = night.objects[8].block;
    ASSERT_FALSE(glows.fst4.empty());
    for (const PrimFST4& r : glows.fst4) EXPECT_EQ(r.texture, kGlowTim);
    // The flat and shaded groups must be empty, so that no untextured face is drawn among the
    // glows.
    EXPECT_TRUE(glows.f3.empty() && glows.f4.empty() && glows.g3.empty() && glows.g4.empty());
  }
}

// The software renderer draws the glows opaque: every colour the glow
// shows must be light (no dark rim round a lamp).
TEST(StadiumBanks, TheGlowsReadAsLampsWhenDrawnOpaque) {
  const std::vector<NamedTim> tims = ReadNamedTimBank(TimBank(1));
  const TimView& glow = tims[kGlowTim].tim;
  // Entry 0 is the one the glow uses for its transparent edge, so the check begins at 1; further
  // zero colours are passed over as well.
  for (std::size_t i = 1; i < glow.colours.size(); ++i) {
    const std::uint16_t c = glow.colours[i];
    if (c == 0) continue;
    SCOPED_TRACE(i);
    EXPECT_GE(c & 31, 24u);
    EXPECT_GE(c >> 5 & 31, 24u);
    // Blue may fall to 19 where red and green need 24, so a warm white passes and a dark rim does
    // not.
    EXPECT_GE(c >> 10 & 31, 19u);
  }
}

// A box of the world that the stands keep clear of, up to a height.
struct ClearBox {
  // The bounds are exclusive: a vertex exactly on a side, or exactly at the height, is allowed. A
  // height of 1e9 makes the box in effect endless upwards, so not even a roof may reach over the
  // pitch.
  const char* what;
  double x0, x1, z0, z1, height;
};

TEST(StadiumBanks, NothingStandsOnThePitchOrWhereTheGoalsAndTouchlineObjectsGo) {
  for (int v = 0; v < kStadiumVariants; ++v) {
    const int s = v / 2;
    SCOPED_TRACE("variant " + std::to_string(v));
    std::vector<ClearBox> boxes = {
        {"the pitch and a strip round it", -400, kLength + 400, -400, kWidth + 400, 1e9},
        {"the goal and net at x = 0", -600, 0, kCentreZ - 1100, kCentreZ + 1100, 800},
        {"the goal and net at the far end", kLength, kLength + 600, kCentreZ - 1100,
         kCentreZ + 1100, 800},
    };
    for (int k = 0; k < kStadiumTable[s].touchline_objects; ++k) {
      // The table holds x and z in turn, measured from the pitch centre. Each place becomes a box
      // 1800 long, 600 deep and 800 high around it.
      const double x = kCentreX + kTouchlineObjectPlaces[s][2 * k];
      const double z = kCentreZ + kTouchlineObjectPlaces[s][2 * k + 1];
      boxes.push_back({"a touchline object", x - 900, x + 900, z - 300, z + 300, 800});
    }
    const StadiumBank bank = ReadStadiumBank(ModelBank(v));
    for (const StandObject& o : bank.objects)
      for (const SceneVertex& p : o.vertices) {
        const WorldPoint w = ToWorld(StadiumPlacement(), p);
        for (const ClearBox& box : boxes)
          EXPECT_FALSE(w.x > box.x0 && w.x < box.x1 && w.z > box.z0 && w.z < box.z1 &&
                       w.y < box.height)
              << box.what << ": a vertex at " << w.x << ", " << w.y << ", " << w.z;
      }
  }
}

// The pictures drawn through the recording renderer from over the pitch:
// boards, fascia adverts and the big screen each read from left to right
// (u grows with screen x along their top edge) and are front-facing.
class StadiumDrawn : public ::testing::Test {
 protected:
  // The scene and the render globals are shared by the whole test program, so they are reset
  // before the test and again after it, to leave nothing behind for others.
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetSceneForDrawing();
    RenderGlobals.LightingMode = 1;
  }
};

bool HasLettering(std::uint32_t tim) {
  return tim == kScreenTim || (tim >= kAdvertTim1 && tim <= kAdvertTim4);
}

// The parsed records of one part drawn at the stadium's placement: the
// screen points of its FST4 group (the GT4 call), in record order.
const RecordedCall* DrawPart(const StandObject& o, const std::int32_t target[3],
                             const std::int32_t eye[3]) {
  // Works on copies, since the part is const and the block is moved into the store; the caller
  // still needs the original records to match against the drawn points.
  std::vector<SceneVertex> vertices = o.vertices;
  SceneVertex* pool =
      AddPoolVertices(vertices.data(), static_cast<std::uint32_t>(vertices.size()), "STADIA");
  PrimitiveBlock block = o.block;
  Model* model = CreateModel(pool, StorePrimitiveBlock(std::move(block)), 0,
                             static_cast<std::uint32_t>(vertices.size()));
  if (model == nullptr) return nullptr;
  SetViewFromEyeTarget(target, eye);
  BindRecordingRenderer();
  DrawModel(*model, StadiumPlacement());
  // The pointer returned leads into the renderer's list of calls, so it has to be used before that
  // list changes. Null means that the model could not be made or drew no such group.
  for (const RecordedCall& call : RecordingRenderer.calls)
    if (std::string(call.slot) == "hwfpDrawGT4") return &call;
  return nullptr;
}

TEST_F(StadiumDrawn, EveryPictureWithLetteringInViewReadsLeftToRightAndIsFrontFacing) {
  struct View {
    std::size_t part;
    std::int32_t target[3];
  };
  const View views[] = {{kFarStand, {14336, 900, 30000}},
                        {kNearStand, {14336, 900, -12000}},
                        {kLeftStand, {-16000, 900, 9216}},
                        {kRightStand, {45000, 1800, 9216}}};
  const std::int32_t eye[3] = {14336, 900, 9216};
  // An arena, two-tier stands with their fascia, a bowl with its screen on top.
  for (int variant : {0, 2, 8}) {
    // The variants are even, so these are the day banks of stadiums 0, 1 and 4.
    const StadiumBank bank = ReadStadiumBank(ModelBank(variant));
    for (const View& view : views) {
      SCOPED_TRACE("variant " + std::to_string(variant) + " part " + std::to_string(view.part));
      // SetUp runs once for the test, but twelve parts are drawn, so each one begins again with a
      // reset scene.
      Reset();
      const StandObject& o = bank.objects[view.part];
      const RecordedCall* quads = DrawPart(o, view.target, eye);
      ASSERT_NE(quads, nullptr);
      ASSERT_EQ(static_cast<std::size_t>(quads->count), o.block.fst4.size());
      int pictures = 0, screens = 0;
      for (std::size_t r = 0; r < o.block.fst4.size(); ++r) {
        const PrimFST4& p = o.block.fst4[r];
        if (!HasLettering(p.texture)) continue;
        const ScreenVertex* s[4];
        bool in_view = true;
        for (int c = 0; c < 4; ++c) {
          // The drawn points are looked up by the part's vertex index, not by the record's number,
          // as quads may share corners.
          s[c] = &quads->points[p.vertices[c]];
          // Each corner must be more than 100 in front of the eye and between the left and right
          // screen edges. The height on the screen is not tested.
          in_view &= quads->view[p.vertices[c]].z > 100 && s[c]->x > 0 &&
                     s[c]->x < RenderGlobals.ScreenWidth;
        }
        if (!in_view) continue;
        ++pictures;
        screens += p.texture == kScreenTim;
        // The two corners of the top edge (the least v), in u order.
        int top[2] = {-1, -1};
        for (int c = 0; c < 4; ++c) {
          const int v = p.texels[2 * c + 1];
          const int least = std::min({p.texels[1], p.texels[3], p.texels[5], p.texels[7]});
          // The choice yields a variable that can be assigned to: the first corner found goes to
          // top[0] and a later one to top[1]. With v values 0, 0, 31, 31 these are corners 0 and
          // 1.
          if (v == least) (top[0] < 0 ? top[0] : top[1]) = c;
        }
        ASSERT_GE(top[1], 0);
        // Ordering by u makes top[0] the left end of the picture, whichever way round the record
        // lists its corners.
        if (p.texels[2 * top[0]] > p.texels[2 * top[1]]) std::swap(top[0], top[1]);
        EXPECT_LT(s[top[0]]->x, s[top[1]]->x) << "record " << r << " reads backwards";
        // The sign tells which way the first three corners turn on the screen. Corners (10,0),
        // (0,0), (0,10) give 100 and count as front; with the first two exchanged the result is
        // -100 and they do not. Zero counts as front.
        const bool front = !std::signbit((s[2]->x - s[0]->x) * (s[1]->y - s[0]->y) -
                                         (s[1]->x - s[0]->x) * (s[2]->y - s[0]->y));
        EXPECT_TRUE(front) << "record " << r;
      }
      // Quads partly out of view are skipped, so this makes sure that enough were really compared.
      EXPECT_GE(pictures, 3);
      EXPECT_EQ(screens, view.part == kRightStand ? 1 : 0) << "each of these has its screen";
    }
  }
}

// The solid parts the camera keeps out of cover every corner the day banks'
// stand parts are built from.
TEST(StadiumBanks, TheSolidSpansHoldEveryVertexOfTheStands) {
  constexpr double kNear = 2;  // the banks' float rounding
  for (int stadium = 0; stadium < kStadiumCount; ++stadium) {
    SCOPED_TRACE("stadium " + std::to_string(stadium));
    const StadiumBank bank = ReadStadiumBank(ModelBank(2 * stadium));
    int outside = 0;
    for (std::size_t part = 0; part < bank.objects.size(); ++part) {
      for (const SceneVertex& v : bank.objects[part].vertices) {
        // The bank stands at the pitch centre turned half round, its y the
        // world's height negated.
        const double x = kCentreX - v.x, up = -v.y, z = kCentreZ - v.z;
        bool held = false;
        // A vertex on the very edge of a footprint may land just outside it through rounding, so
        // the point is also tried 2 units away in each direction along x and z. One span that
        // holds the height is enough.
        for (auto [dx, dz] : {std::pair{0.0, 0.0}, std::pair{kNear, 0.0}, std::pair{-kNear, 0.0},
                              std::pair{0.0, kNear}, std::pair{0.0, -kNear}})
          for (const SolidSpan& span : StadiumSolidAt(stadium, x + dx, z + dz))
            held |= up >= span.low - kNear && up <= span.high + kNear;
        // The count rises only for a vertex that no span held. The first three are described and
        // the rest just counted, so a wrong outline does not flood the output.
        if (!held && ++outside <= 3)
          ADD_FAILURE() << "part " << part << ": (" << x << ", " << up << ", " << z << ")";
      }
    }
    EXPECT_EQ(outside, 0);
  }
  // Open air over the pitch and under a roof, above its tiers.
  EXPECT_TRUE(StadiumSolidAt(0, kCentreX, kCentreZ).empty());
  // The point lies at z = 18432 + 2600 + 968 = 22000, level with the middle of the pitch.
  const std::vector<SolidSpan> far_stand = StadiumSolidAt(0, kCentreX, kWidth + 2600 + 968);
  ASSERT_EQ(far_stand.size(), 2u) << "the arena's tier and its roof";
  // Relies on the lower span coming first. With the tier below 1000 and the roof above 4000, more
  // than 3000 units between them are open to the camera.
  EXPECT_LT(far_stand[0].high, 1000);
  EXPECT_GT(far_stand[1].low, 4000);
}

}  // namespace
}  // namespace data_builder
