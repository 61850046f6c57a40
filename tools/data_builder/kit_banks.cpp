// Every kit bank is painted from one set of texel pictures per pattern:
// the pictures hold band shades only, so a kit differs from another of its
// pattern by its palettes alone, and 1,124 kits cost 1,124 sets of palettes.
#include "tools/data_builder/kit_banks.h"

#include <array>
#include <cstdlib>

namespace data_builder {
namespace {

// What a TIM of a kit or keeper bank shows.
// clang-format off
enum class KitPart : int {
  Back, Front, Sleeves, Collar, Detail, Shorts, KeeperShorts, Socks, SockTop, Gloves, Unused,
  Count
};
// clang-format on
constexpr int kPartCount = static_cast<int>(KitPart::Count);
// The texel table gets its second dimension from Sash, so a pattern valued above Sash would index
// past its end.
constexpr int kPatternCount = static_cast<int>(KitPattern::Sash) + 1;

// Entry k is what TIM k of a kit bank shows; KitBank walks this list in order, so its order is the
// bank's numbering. The keepers' kit 2 borrows entries 13 to 15.
constexpr KitPart kKitParts[kKitTims] = {
    KitPart::Back,   KitPart::Front,        KitPart::Sleeves, KitPart::Collar,
    KitPart::Detail, KitPart::Detail,       KitPart::Shorts,  KitPart::Detail,
    KitPart::Detail, KitPart::Detail,       KitPart::Detail,  KitPart::Detail,
    KitPart::Detail, KitPart::KeeperShorts, KitPart::Socks,   KitPart::SockTop};
static_assert(kKitParts[kKitShortsTim] == KitPart::Shorts);
static_assert(kKitParts[kKitKeeperShortsTim] == KitPart::KeeperShorts);
constexpr TimShape kGloveShape{4, 16, 16}, kUnusedShape{4, 4, 4};
constexpr int kFirstKeeperDetail = 17, kOwnKeeperShorts = 29, kOwnKeeperSkinTone = 1;
constexpr int kDarkDetailTim = kFigureCommonFirst + 3;  // local 11

// All details take TIM 4's shape, which holds as long as the layout gives TIMs 4, 5 and 7 to 12
// the same one.
TimShape PartShape(KitPart part) {
  switch (part) {
    case KitPart::Back:
      return kKitLayout[kKitBackTim];
    case KitPart::Front:
      return kKitLayout[kKitShirtTim];
    case KitPart::Sleeves:
      return kKitLayout[kKitSleeveTim];
    case KitPart::Collar:
      return kKitLayout[kKitCollarTim];
    case KitPart::Detail:
      return kKitLayout[kKitCollarTim + 1];
    case KitPart::Shorts:
      return kKitLayout[kKitShortsTim];
    case KitPart::KeeperShorts:
      return kKitLayout[kKitKeeperShortsTim];
    case KitPart::Socks:
      return kKitLayout[kKitSocksTim];
    case KitPart::SockTop:
      return kKitLayout[kKitSockTopTim];
    case KitPart::Gloves:
      return kGloveShape;
    default:
      return kUnusedShape;
  }
}

// The pattern picks the shared texels and the five colours go into the palettes, so two paints
// with one pattern differ in no texel.
struct KitPaint {
  KitRgb main, second, shorts, socks, gloves;
  KitPattern pattern;
};

constexpr KitRgb kGrey{150, 150, 150}, kDarkGrey{120, 120, 120}, kPalmGrey{140, 140, 140},
    kBlack{22, 22, 24}, kWhite{240, 240, 240};

// The second colour also serves the shorts and the main one the socks. The white gloves show
// nowhere in a kit bank, since kKitParts has no glove TIM.
KitPaint TeamPaint(const KitDesign& d) {
  return {d.main, d.second, d.second, d.main, kWhite, d.pattern};
}

// Where the shirt shows its second colour. The sash runs from one shoulder
// to the other hip, so the back sees it mirrored.
bool ShirtSecond(KitPattern pattern, bool back, int x, int y, TimShape s) {
  switch (pattern) {
    case KitPattern::Trim: {
      const bool collar = y < 2, hem = y >= s.height - 2;
      // The distance from the middle is matched against 8 - y, within one texel, so the V narrows
      // downwards: on the 64 wide front, row 2 colours columns 24 to 26 and 37 to 39, row 7
      // columns 29 to 34.
      const bool vee = !back && y < 8 && std::abs(std::abs(2 * x + 1 - s.width) / 2 - (8 - y)) < 2;
      return collar || hem || vee;
    }
    case KitPattern::Pinstripes:
      return x % 8 < 2;
    case KitPattern::Sash: {
      // The stripe's middle crosses the full width over the height: on the 64 x 32 front, row 16
      // gives 32 and colours columns 27 to 37. On the 48 wide back the middle is 24, and the
      // mirror puts the stripe at columns 18 to 28.
      const int along = y * s.width / s.height;
      return std::abs((back ? s.width - 1 - x : x) - along) < 6;
    }
    default:
      return false;  // plain, and coloured sleeves only
  }
}

Band PartBand(KitPart part, KitPattern pattern, int x, int y, TimShape s) {
  const bool plain = pattern == KitPattern::Plain;
  switch (part) {
    case KitPart::Back:
    case KitPart::Front:
      return ShirtSecond(pattern, part == KitPart::Back, x, y, s) ? Band::Second : Band::First;
    case KitPart::Sleeves:
      if (pattern == KitPattern::Sleeves) return Band::Second;
      if (pattern == KitPattern::Trim && y >= s.height - 3) return Band::Trim;
      return pattern == KitPattern::Pinstripes && x % 8 < 2 ? Band::Second : Band::First;
    case KitPart::Collar:
      return plain ? Band::First : Band::Trim;
    case KitPart::Detail:
      return pattern == KitPattern::Pinstripes && x % 8 < 2 ? Band::Second : Band::First;
    case KitPart::Shorts:
    case KitPart::KeeperShorts:
      // Tested before the hem, so the side stripes run down to the bottom edge.
      if (!plain && (x < 3 || x >= s.width - 3)) return Band::Second;
      return pattern == KitPattern::Trim && y >= s.height - 2 ? Band::Trim : Band::First;
    case KitPart::SockTop:
      return y >= 4 && y < 8 ? Band::Second : Band::First;
    case KitPart::Gloves:
      return y >= 8 && x >= 3 && x < 13 ? Band::Second : Band::First;
    default:
      return Band::First;  // socks, unused
  }
}

std::vector<std::uint8_t> PaintPart(KitPart part, KitPattern pattern) {
  const TimShape s = PartShape(part);
  return PaintTexels(s, [&](int x, int y) {
    return BandTexel(s, PartBand(part, pattern, x, y, s), ClothLight(x, y, s.height));
  });
}

using PartTexels = std::array<std::array<std::vector<std::uint8_t>, kPatternCount>, kPartCount>;

// Built whole at the first call and kept for the program's life, so the returned reference stays
// valid and the painting is done once however many kits ask.
const std::vector<std::uint8_t>& TexelsOf(KitPart part, KitPattern pattern) {
  static const PartTexels texels = [] {
    PartTexels all;
    for (int p = 0; p < kPartCount; ++p)
      for (int q = 0; q < kPatternCount; ++q)
        all[p][q] = PaintPart(static_cast<KitPart>(p), static_cast<KitPattern>(q));
    return all;
  }();
  return texels[static_cast<int>(part)][static_cast<int>(pattern)];
}

// Shorts are the one case that can give the last two colours different values; elsewhere the
// second and trim bands come out alike.
BandColours PartColours(KitPart part, const KitPaint& paint) {
  switch (part) {
    case KitPart::Shorts:
    case KitPart::KeeperShorts:
      return {paint.shorts, paint.main, paint.second};
    case KitPart::Socks:
    case KitPart::SockTop:
      return {paint.socks, paint.second, paint.second};
    case KitPart::Gloves:
      return {paint.gloves, kPalmGrey, kPalmGrey};
    case KitPart::Unused:
      return {kGrey, kGrey, kGrey};
    default:
      return {paint.main, paint.second, paint.second};
  }
}

Bytes PartTim(KitPart part, const KitPaint& paint) {
  return PaintedTim(PartShape(part), TexelsOf(part, paint.pattern), PartColours(part, paint));
}

Bytes KitBank(const KitPaint& paint) {
  std::vector<Bytes> tims;
  for (KitPart part : kKitParts) tims.push_back(PartTim(part, paint));
  return MadImage(tims);
}

KitPart KeeperPart(int t, bool own) {
  if (t >= kFirstKeeperDetail && t <= kKeeperKitLast) return KitPart::Detail;
  switch (t) {
    case kKeeperBackTim:
      return KitPart::Back;
    case kKeeperJerseyTim:
      return KitPart::Front;
    case kKeeperSleeveTim:
      return KitPart::Sleeves;
    case kKeeperCollarTim:
      return KitPart::Collar;
    case kKeeperGloveTim:
      return KitPart::Gloves;
    default:
      break;
  }
  // TIMs 29 to 31 map onto the team kit's 13 to 15: keeper shorts, socks, sock top. A number above
  // 31 would read past kKitParts, so callers stop at kOwnKeeperKitTims.
  if (own && t >= kOwnKeeperShorts) return kKitParts[kKitKeeperShortsTim + t - kOwnKeeperShorts];
  return KitPart::Unused;
}

// Kit 2 takes its skin and dark details ready made, whatever the paint; the other TIMs are painted
// by part.
Bytes KeeperTim(int t, bool own, const KitPaint& paint) {
  if (own && t < kFigureSkinTims) return SkinTims(kOwnKeeperSkinTone)[static_cast<std::size_t>(t)];
  if (own && t == kDarkDetailTim) return DarkDetailTim();
  return PartTim(KeeperPart(t, own), paint);
}

// Bright colours no outfield kit wears: lime, pink, mint.
constexpr KitRgb kLime{160, 250, 40}, kPink{250, 70, 190}, kMint{40, 250, 190},
    kNearBlack{20, 20, 20}, kNavy{20, 30, 90}, kCharcoal{40, 40, 50}, kGloveYellow{250, 220, 20};
// Indexed by kit number, fields in KitPaint's order. In kits 0 and 1 the shorts and socks colours
// reach no TIM, as KeeperPart gives those kits no such part.
constexpr KitPaint kKeeperPaints[kKeeperKits] = {
    {kLime, kNearBlack, kNearBlack, kLime, kWhite, KitPattern::Trim},
    {kPink, kNavy, kNavy, kPink, kGloveYellow, KitPattern::Sleeves},
    {kMint, kCharcoal, kCharcoal, kMint, kWhite, KitPattern::Trim}};

constexpr KitPaint kRefereePaints[kRefereeKits] = {
    {kBlack, kWhite, kBlack, kBlack, kWhite, KitPattern::Trim},
    {{250, 225, 30}, kBlack, kBlack, kBlack, kWhite, KitPattern::Trim},
    {{60, 120, 210}, kBlack, kBlack, kBlack, kWhite, KitPattern::Trim}};

}  // namespace

// Has to follow KeeperTim's branches in the same order, since it tells the shape of what that one
// paints; a change to either belongs in both.
TimShape KeeperTimShape(int t, bool own) {
  if (own && t < kFigureSkinTims) return kSkinShapes[t];
  if (own && t == kDarkDetailTim) return kCommonShapes[3];
  return PartShape(KeeperPart(t, own));
}

std::vector<Bytes> KitArchiveMembers() {
  std::vector<Bytes> members;
  members.reserve(kKitArchiveMembers);
  for (int kit = 0; kit < kKitArchiveMembers; ++kit)
    members.push_back(KitBank(TeamPaint(KitDesignOf(kit))));
  return members;
}

std::vector<Bytes> RefereeKitMembers() {
  std::vector<Bytes> members;
  for (const KitPaint& paint : kRefereePaints) members.push_back(KitBank(paint));
  return members;
}

std::vector<Bytes> KeeperKitMembers() {
  std::vector<Bytes> members;
  for (int kit = 0; kit < kKeeperKits; ++kit) {
    const bool own = kit == kOwnKeeperKit;
    std::vector<Bytes> tims;
    for (int t = 0; t < (own ? kOwnKeeperKitTims : kKeeperKitTims); ++t)
      tims.push_back(KeeperTim(t, own, kKeeperPaints[kit]));
    members.push_back(MadImage(tims));
  }
  return members;
}

// Dark grey shows in rows 4 to 7 of the sock top alone: Plain keeps the other parts to their first
// colour.
Bytes BlankKitBank() {
  return KitBank({kGrey, kDarkGrey, kGrey, kGrey, kWhite, KitPattern::Plain});
}

}  // namespace data_builder
