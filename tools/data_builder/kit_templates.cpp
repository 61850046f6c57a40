// The templates hold greys only: the editor multiplies every channel by a
// chosen colour's factors, so a mid grey lets the factors run from near
// black (0.1) to white (2.8). Bases show their first band all over;
// patterns and trims show their bands where the design is and colour 0
// (the base shows through) elsewhere.
#include "tools/data_builder/kit_templates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "records/tim_files.h"
#include "tools/data_builder/figure_textures.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

constexpr KitRgb kTemplateGrey{100, 100, 100};
constexpr int kDeepTrimTexel = 237;

// What a kit TIM shows, for the designs.
enum class Role { Back, Front, Sleeves, Collar, Detail, Shorts, KeeperShorts, Socks, SockTop };

Role RoleOf(int kit_tim) {
  switch (kit_tim) {
    case kKitBackTim:
      return Role::Back;
    case kKitShirtTim:
      return Role::Front;
    case kKitSleeveTim:
      return Role::Sleeves;
    case kKitCollarTim:
      return Role::Collar;
    case kKitShortsTim:
      return Role::Shorts;
    case kKitKeeperShortsTim:
      return Role::KeeperShorts;
    case kKitSocksTim:
      return Role::Socks;
    case kKitSockTopTim:
      return Role::SockTop;
    default:
      return Role::Detail;
  }
}

// The kit TIM each pattern (16..24), shirt trim (25..30), shorts trim
// (31..33) and socks trim (34..36) composes.
constexpr int kPatternKitTims[9] = {0, 1, 2, 3, 4, 9, 10, 11, 12};
constexpr int kShirtTrimKitTims[6] = {1, 4, 9, 10, 11, 12};
constexpr int kShortsTrimKitTims[3] = {6, 7, 8};
constexpr int kSocksTrimKitTims[3] = {13, 14, 15};

// The grey ramp of `levels` shades from `first` on; every other entry 0.
std::vector<std::uint16_t> RampPalette(TimShape s, int first, int levels) {
  std::vector<std::uint16_t> colours(static_cast<std::size_t>(ColourCount(s)), 0);
  for (int l = 0; l < levels; ++l) {
    const double factor = levels > 1 ? 0.6 + 0.5 * l / (levels - 1) : 1.0;
    const int grey = static_cast<int>(kTemplateGrey.r * factor) >> 3;
    colours[static_cast<std::size_t>(first + l)] = TimColour(grey, grey, grey);
  }
  return colours;
}

Bytes Template(TimShape s, std::vector<std::uint16_t> colours,
               const std::function<std::uint8_t(int, int)>& rule) {
  return TimImage({s.bits, s.width, s.height, std::move(colours), PaintTexels(s, rule)});
}

double Light(int x, int y, TimShape s) { return ClothLight(x, y, s.height); }

// A shirt pattern's design on one kit TIM; the back sees the front
// mirrored.
// clang-format off
bool PatternShows(int style, Role role, int x, int y, int w, int h) {
  const bool body = role == Role::Back || role == Role::Front || role == Role::Detail;
  if (role == Role::Back) x = w - 1 - x;
  if (role == Role::Sleeves) {
    switch (style) {
      case 1: return x % 8 < 4;
      case 2: return x % 6 == 0;
      case 3: return y % 8 < 4;
      case 7: return true;
      case 10: return x % 16 < 8;
      case 11: return y % 6 < 2;
      case 20: return y % 16 < 8;
      case 21: return y % 6 == 0;
      case 22: return x % 8 < 2;
      default: return false;
    }
  }
  if (role == Role::Collar) return style == 7 || style == 12;
  if (!body) return false;
  switch (style) {
    case 1: return x % 8 < 4;
    case 2: return x % 6 == 0;
    case 3: return y % 8 < 4;
    case 4: return x < w / 2;
    case 5: return std::abs(x - y * w / h) < 6;
    case 6: return std::abs(std::abs(2 * x + 1 - w) / 2 - (h / 2 - y)) < 3;
    case 8: return (x < w / 2) != (y < h / 2);
    case 9: return y >= h / 4 && y < h / 4 + 6;
    case 10: return x % 16 < 8;
    case 11: return y % 6 < 2;
    case 12: return y < 6;
    case 13: return x < 6 || x >= w - 6;
    case 14: return (x + y) % 12 < 5;
    case 15: return (x / 8 + y / 8) % 2 == 1;
    case 16: return std::abs(2 * x + 1 - w) < 10;
    case 17: return (y >= 8 && y < 11) || (y >= 13 && y < 16);
    case 18: return y >= h / 2;
    case 19: return y < h / 2;
    case 20: return y % 16 < 8;
    case 21: return y % 6 == 0;
    case 23: return x % 8 >= 2 && x % 8 < 5 && y % 8 >= 2 && y % 8 < 5;
    case 24: return x * h > y * w;
    case 25: return (y + static_cast<int>(std::lround(3 * std::sin(x / 4.0))) + 30) % 10 < 4;
    default: return false;  // plain; sleeves (7) and shoulder stripes (22) stop at the body
  }
}
// clang-format on

// Every band a grey ramp: a deep base's 48..63 become its pattern band.
Bytes BaseTemplate(int kit_tim) {
  const TimShape s = kKitLayout[kit_tim];
  auto rule = [s](int x, int y) { return BandTexel(s, Band::First, Light(x, y, s)); };
  return PaintedTim(s, PaintTexels(s, rule), {kTemplateGrey, kTemplateGrey, kTemplateGrey});
}

Bytes PatternTemplate(int style, int kit_tim) {
  const TimShape s = kKitLayout[kit_tim];
  const bool deep = s.bits == 8;
  const Role role = RoleOf(kit_tim);
  return Template(s, RampPalette(s, deep ? 32 : 6, deep ? 16 : 6), [=](int x, int y) {
    if (!PatternShows(style, role, x, y, s.width, s.height)) return std::uint8_t{0};
    return BandTexel(s, Band::Second, Light(x, y, s));
  });
}

// A trim band's texel: 12..13 in a shirt trim (the values both overlays
// take), 12..14 in the shorts' and socks'.
std::uint8_t TrimTexel(TimShape s, int x, int y, double reach) {
  return BandTexel(s, Band::Trim, Light(x, y, s) * reach);
}

bool ShirtTrimShows(int kit_tim, int x, int y, TimShape s) {
  if (kit_tim != kKitShirtTim) return y >= s.height - 3;
  const bool vee = y < 8 && std::abs(std::abs(2 * x + 1 - s.width) / 2 - (8 - y)) < 2;
  return y < 2 || y >= s.height - 2 || vee;
}

Bytes ShirtTrimTemplate(int kit_tim) {
  const TimShape s = kKitLayout[kit_tim];
  if (s.bits == 8) {
    return Template(s, RampPalette(s, kDeepTrimTexel, 1), [=](int x, int y) {
      return ShirtTrimShows(kit_tim, x, y, s) ? std::uint8_t{kDeepTrimTexel} : std::uint8_t{0};
    });
  }
  return Template(s, RampPalette(s, 12, 2), [=](int x, int y) {
    return ShirtTrimShows(kit_tim, x, y, s) ? TrimTexel(s, x, y, 1.0 / 3) : std::uint8_t{0};
  });
}

// Shorts trims: none, side stripes, a hem band. Socks trims: none, a band
// at the top, hoops, side stripes; the keepers' shorts take the stripes
// alone.
// clang-format off
bool LowerTrimShows(int style, Role role, int x, int y, TimShape s) {
  const bool sides = x < 3 || x >= s.width - 3;
  if (role == Role::KeeperShorts) return style == 3 && sides;
  if (role != Role::Socks && role != Role::SockTop) {
    return style == 1 ? sides : style == 2 && y >= s.height - 3;
  }
  switch (style) {
    case 1: return y < 4;
    case 2: return y % 8 < 3;
    case 3: return sides;
    default: return false;
  }
}
// clang-format on

Bytes LowerTrimTemplate(int style, int kit_tim) {
  const TimShape s = kKitLayout[kit_tim];
  const Role role = RoleOf(kit_tim);
  return Template(s, RampPalette(s, 12, 3), [=](int x, int y) {
    return LowerTrimShows(style, role, x, y, s) ? TrimTexel(s, x, y, 2.0 / 3) : std::uint8_t{0};
  });
}

std::string StyleFolder(const char* kind, int style) {
  char path[48];
  std::snprintf(path, sizeof path, "data/TEAMS/%s/%02d/TIMS.MAD", kind, style);
  return path;
}

}  // namespace

Bytes KitBaseTemplates() {
  std::vector<Bytes> tims;
  for (int k = 0; k < kKitTims; ++k) tims.push_back(BaseTemplate(k));
  return MadImage(tims);
}

Bytes ShirtPatternTemplates(int style) {
  std::vector<Bytes> tims;
  for (int kit_tim : kPatternKitTims) tims.push_back(PatternTemplate(style, kit_tim));
  return MadImage(tims);
}

Bytes ShirtTrimTemplates() {
  std::vector<Bytes> tims;
  for (int kit_tim : kShirtTrimKitTims) tims.push_back(ShirtTrimTemplate(kit_tim));
  return MadImage(tims);
}

Bytes ShortsTrimTemplates(int style) {
  std::vector<Bytes> tims;
  for (int kit_tim : kShortsTrimKitTims) tims.push_back(LowerTrimTemplate(style, kit_tim));
  return MadImage(tims);
}

Bytes SocksTrimTemplates(int style) {
  std::vector<Bytes> tims;
  for (int kit_tim : kSocksTrimKitTims) tims.push_back(LowerTrimTemplate(style, kit_tim));
  return MadImage(tims);
}

std::vector<SceneFile> KitTemplateFiles() {
  std::vector<SceneFile> files;
  files.push_back({"data/TEAMS/BACKG/TIMS.MAD", KitBaseTemplates()});
  for (int style = 0; style < kShirtPatternStyles; ++style)
    files.push_back({StyleFolder("SHIRTS", style), ShirtPatternTemplates(style)});
  files.push_back({"data/TEAMS/TRIM/TIMS.MAD", ShirtTrimTemplates()});
  for (int style = 0; style < kShortsTrimStyles; ++style)
    files.push_back({StyleFolder("SHORTS", style), ShortsTrimTemplates(style)});
  for (int style = 0; style < kSocksTrimStyles; ++style)
    files.push_back({StyleFolder("SOCKS", style), SocksTrimTemplates(style)});
  return files;
}

std::vector<std::string> CustomKitFolders() {
  std::vector<std::string> folders;
  for (int n = 1; n <= kCustomTeamFolders; ++n) {
    for (const char* side : {"HOME", "AWAY"}) {
      char path[48];
      std::snprintf(path, sizeof path, "GAMEDATA/TEAMS/CUSTOM/CTEAM%03d/%s", n, side);
      folders.emplace_back(path);
    }
  }
  return folders;
}

}  // namespace data_builder
