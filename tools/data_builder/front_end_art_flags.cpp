// The league badges of the carousel and the teams' flags of the lists: the
// same made-up flags the match shows, a league's badge flying the flag of
// its country.
#include <cmath>

#include "frontend/league_tables.h"
#include "records/team_ids.h"
#include "tools/data_builder/database_nations.h"
#include "tools/data_builder/flag_images.h"
#include "tools/data_builder/front_end_art.h"

namespace data_builder {
namespace {

using namespace art_colours;

constexpr int kNamedLeagues = 25;
constexpr int kFirstLargeBadge = 27;
constexpr int kFirstNationalLeague = 19;
constexpr int kFillerFlag = 96;

// What a badge shows: a country's flag, or an emblem of a league of many.
enum class Emblem { Flag, StarRing, Globe, Question, BonusStar };

struct BadgeArt {
  Emblem emblem = Emblem::Flag;
  int flag = 0;
  std::uint32_t ground = 0x2050A0;  // the emblem's field
};

// The country of a league's clubs: its first team's flag.
int LeagueFlag(int league) {
  return kTeamNation[TeamSlotMap[static_cast<std::size_t>(league * kLeagueRows)]];
}

BadgeArt LeagueArt(int entry) {
  if (entry >= kNamedLeagues) return {entry % 2 ? Emblem::Question : Emblem::BonusStar, 0, 0x503080};
  if (entry >= kFirstNationalLeague) return {Emblem::Globe, 0, 0x1E5AA8};
  // The leagues that share a name share a badge of many stars.
  const std::int32_t name = LeagueNameTextIds[entry];
  int sharing = 0;
  for (int e = 0; e < kNamedLeagues; ++e) sharing += LeagueNameTextIds[e] == name ? 1 : 0;
  if (sharing > 1) {
    const std::uint32_t ground = entry < 10 ? 0x203C8Cu : entry < 15 ? 0x7A2030u : 0x1E6E3Au;
    return {Emblem::StarRing, 0, ground};
  }
  return {Emblem::Flag, LeagueFlag(entry), 0};
}

// A shield: flat top with rounded corners, straight sides, a point below.
ArtCanvas::Inside ShieldShape(float x0, float y0, float x1, float y1) {
  const float cx = (x0 + x1) / 2, shoulder = y0 + (y1 - y0) * 0.55f;
  const auto top = RoundRectShape(x0, y0, x1, shoulder + 2, 4);
  const auto point = PolygonShape({{x0, shoulder}, {x1, shoulder}, {cx, y1}});
  return [=](float x, float y) {
    if (y < shoulder) return top(x, y);
    // The lower half curves in to the point.
    const float t = (y - shoulder) / (y1 - shoulder);
    const float half = (x1 - x0) / 2 * std::sqrt(std::max(0.0f, 1 - t * t));
    return std::abs(x - cx) <= half || point(x, y);
  };
}

bool DrawEmblem(ArtCanvas& c, const BadgeArt& art, float x0, float y0, float x1, float y1,
                const ArtCanvas::Inside& clip, std::string& error) {
  const float w = x1 - x0, h = y1 - y0, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  if (art.emblem == Emblem::Flag) {
    c.Fill(clip,
           [=](float x, float y) {
             const std::uint32_t colour = FlagColourAt(art.flag, (x - x0) / w, (y - y0) / h, w / h);
             // A light from the top left.
             return MixColour(colour, 0xFFFFFF, 0.18f * (1 - (x - x0) / w - (y - y0) / h));
           },
           x0, y0, x1, y1);
    return true;
  }
  c.Fill(clip, VerticalGradient(y0, y1, Lighter(art.ground, 0.25f), Darker(art.ground, 0.3f)), x0,
         y0, x1, y1);
  const float r = std::min(w, h) * 0.36f;
  constexpr float kPi = 3.14159265f;
  switch (art.emblem) {
    case Emblem::StarRing:
      for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4;
        c.Star(cx + r * std::cos(a), cy - 1 + r * std::sin(a), std::max(2.0f, r * 0.28f), kGold);
      }
      break;
    case Emblem::Globe:
      c.Disc(cx, cy - 1, r + 1, kEdge);
      c.Disc(cx, cy - 1, r, 0x3C9CE0);
      c.Ellipse(cx - r * 0.3f, cy - 1 - r * 0.25f, r * 0.38f, r * 0.3f, 0x48B050);
      c.Ellipse(cx + r * 0.35f, cy - 1 + r * 0.3f, r * 0.3f, r * 0.42f, 0x48B050);
      c.Ring(cx, cy - 1, r * 0.98f, r + 0.6f, 0xE0F0FF);
      c.Line(cx - r, cy - 1, cx + r, cy - 1, 0.8f, 0xE0F0FF);
      break;
    case Emblem::Question: {
      const ArtCanvas::TextStyle mark{static_cast<int>(r * 2.4f), kGold, kEdge, 1};
      return c.TextCentred("?", cx, cy + r * 0.8f, mark, error);
    }
    default:
      c.Star(cx, cy - 1, r * 1.05f, kGold);
      break;
  }
  return true;
}

// The badge's division label in a disc at the shield's foot.
bool DivisionDisc(ArtCanvas& c, int entry, float cx, float cy, float r, std::string& error) {
  c.Disc(cx, cy, r + 1, kEdge);
  c.Disc(cx, cy, r, kGold);
  const ArtCanvas::TextStyle text{static_cast<int>(r * 1.5f), 0x101010, 0, 0};
  return c.TextCentred(DivisionLabels[DivisionLabelIndex(entry)], cx, cy + r * 0.55f, text, error);
}

SpritePicture SmallBadge(int entry, SpriteSize size, std::string& error) {
  ArtCanvas c(size.width, size.height);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  const float x0 = 6, x1 = w - 6, y0 = 2, y1 = h - 2;
  c.Fill(ShieldShape(x0 - 1, y0 - 1, x1 + 1, y1 + 1), Flat(kEdge), 0, 0, w, h);
  c.Fill(ShieldShape(x0, y0, x1, y1), Flat(kGold), 0, 0, w, h);
  if (!DrawEmblem(c, LeagueArt(entry), x0 + 2, y0 + 2, x1 - 2, y1 - 3,
                  ShieldShape(x0 + 2, y0 + 2, x1 - 2, y1 - 3), error))
    return {};
  if (entry < kNamedLeagues && !DivisionDisc(c, entry, w - 9, h - 9, 6, error)) return {};
  return c.Picture();
}

// A large badge: a flag or emblem banner in a gold frame with the ball.
SpritePicture LargeBadge(int group, SpriteSize size, std::string& error) {
  int entry = kNamedLeagues + (group == 18 ? 1 : 0);  // 25 odd, 26 even
  for (int e = 0; e < kNamedLeagues; ++e)
    if (LargeBadgeSprite(e) == kFirstLargeBadge + group) {
      entry = e;
      break;
    }
  ArtCanvas c(size.width, size.height);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  c.RoundRect(0, 0, w, h, 8, kEdge);
  c.RoundRectGradient(1, 1, w - 1, h - 1, 7, Lighter(kGold, 0.4f), Darker(kGold, 0.35f));
  if (!DrawEmblem(c, LeagueArt(entry), 4, 4, w - 4, h - 4, RoundRectShape(4, 4, w - 4, h - 4, 5),
                  error))
    return {};
  art::Ball(c, w - 12, h - 12, 7, 0xF4F6F8, 0x18202C);
  return c.Picture();
}

}  // namespace

bool PaintLeagueBadge(int n, SpriteSize size, SpritePicture& out, std::string& error) {
  if (n < kFirstLargeBadge)
    out = SmallBadge(n, size, error);
  else
    out = LargeBadge(n - kFirstLargeBadge, size, error);
  return out.width > 0;
}

bool PaintTeamFlag(int n, SpriteSize size, SpritePicture& out, std::string&) {
  ArtCanvas c(size.width, size.height);
  const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
  c.RoundRect(0, 0, w, h, 1.5f, kEdge);
  const float fw = w - 2, fh = h - 2;
  constexpr float kPi = 3.14159265f;
  c.Fill(RoundRectShape(1, 1, w - 1, h - 1, 1),
         [=](float x, float y) {
           const float fx = (x - 1) / fw, fy = (y - 1) / fh;
           const std::uint32_t colour = n >= kFillerFlag ? MixColour(0xA0A8B4, 0x687080, fy)
                                                         : FlagColourAt(n, fx, fy, fw / fh);
           // The cloth's folds: light and shade across it.
           const float fold = std::sin(fx * 2 * kPi * 1.5f + 0.6f);
           return fold > 0 ? MixColour(colour, 0xFFFFFF, 0.16f * fold)
                           : MixColour(colour, 0x000000, -0.22f * fold);
         },
         0, 0, w, h);
  out = c.Picture();
  return true;
}

}  // namespace data_builder
