// The polygon walkers and the span routines of the polygon types.
#include <array>
#include <cstring>
#include <limits>

#include "render/raster_internal.h"

namespace {

// Halves round up: the first fraction bit adds one.
inline std::int32_t RoundX(std::int32_t x) { return (x >> 16) + ((x >> 15) & 1); }

// Rows count upward from the last row in memory: with 480 rows, row 0 lies 479 pitches past the
// surface start and row 479 at the start itself. The cast comes before the multiplication so that
// the offset is computed at pointer width.
inline std::uint8_t* RowAddress(std::int32_t row) {
  const RasterTargetBlock& t = RasterTarget;
  return t.surface + static_cast<std::intptr_t>(t.height_minus_one - row) * t.pitch;
}

// Texture coordinates across a span, stepped from the right end
// (u = u_right - (w - k) du) or from the left end (u_left + k du).
struct SpanUv {
  // 16.16 values, held unsigned so that stepping past 32 bits wraps instead of being undefined.
  // Texel() keeps the low 8 bits of each whole part, giving v * 256 + u: u = 300.0 reads column
  // 44.
  std::uint32_t u, v, du, dv;
  // The right edge's own value lies one step past the last pixel. With u_right = 10.0, du = 1.0
  // and w = 4 the pixels read 6, 7, 8 and 9. Increments are rounded toward zero, so the
  // accumulated error shows at the left end. A one-pixel span has increments of 0 and reads the
  // right edge's value.
  static SpanUv FromRight(std::int32_t w) {
    const SpanGradient& s = RasterWalker.span;
    const EdgeState& r = RasterWalker.right;
    return {static_cast<std::uint32_t>(WrapSub(r.u, WrapMul(w, s.du))),
            static_cast<std::uint32_t>(WrapSub(r.v, WrapMul(w, s.dv))),
            static_cast<std::uint32_t>(s.du), static_cast<std::uint32_t>(s.dv)};
  }
  // The first pixel reads the left edge's value exactly, and the rounding error collects toward
  // the right end. The choice of end can change which texel a pixel gets, so the two starts are
  // not interchangeable.
  static SpanUv FromLeft() {
    const SpanGradient& s = RasterWalker.span;
    const EdgeState& l = RasterWalker.left;
    return {static_cast<std::uint32_t>(l.u), static_cast<std::uint32_t>(l.v),
            static_cast<std::uint32_t>(s.du), static_cast<std::uint32_t>(s.dv)};
  }
  // Texture coordinates wrap at the page edges in both directions.
  std::uint32_t Texel() const { return ((v >> 8) & 0xFF00) | ((u >> 16) & 0xFF); }
  void Step() {
    u += du;
    v += dv;
  }
};

// A shade or colour level across a span, clamped to its table's levels.
template <std::int32_t Levels>
struct SpanLevel {
  // The running value is 16.16 and is never clamped itself; clamping happens when the level is
  // read, so a value that starts outside the table can step back into it.
  std::uint32_t value, step;
  // The order is value, increment, width; as with the texture coordinates, the last pixel is one
  // step short of the right edge.
  static SpanLevel FromRight(std::int32_t right, std::int32_t d, std::int32_t w) {
    return {static_cast<std::uint32_t>(WrapSub(right, WrapMul(w, d))),
            static_cast<std::uint32_t>(d)};
  }
  static SpanLevel FromLeft(std::int32_t left, std::int32_t d) {
    return {static_cast<std::uint32_t>(left), static_cast<std::uint32_t>(d)};
  }
  // The shift is done on the signed value, so anything below zero becomes a negative level and
  // then 0. With 32 levels, 33.0 reads level 31. This clamp is what keeps the table indices of the
  // span routines in range.
  std::int32_t Level() const {
    std::int32_t l = static_cast<std::int32_t>(value) >> 16;
    return l < 0 ? 0 : (l >= Levels ? Levels - 1 : l);
  }
  void Step() { value += step; }
};

// True when every pixel of a w-pixel span has the first one's level: the
// values run straight (no 32-bit wrap) from a first to a last of one level.
template <std::int32_t Levels>
bool LevelConstant(const SpanLevel<Levels>& level, std::int32_t w) {
  // With no increment the values cannot differ, whatever the width.
  if (level.step == 0) return true;
  // The last value is worked out in 64 bits so that an overflow can be seen. A run that would wrap
  // is refused, because its middle could pass through other levels even when both ends agree.
  const std::int64_t first = static_cast<std::int32_t>(level.value);
  const std::int64_t last = first + static_cast<std::int64_t>(w - 1) *
                                        static_cast<std::int32_t>(level.step);
  if (last < std::numeric_limits<std::int32_t>::min() ||
      last > std::numeric_limits<std::int32_t>::max())
    return false;
  SpanLevel<Levels> end{static_cast<std::uint32_t>(last), 0};
  // The values between the ends move in one direction, so equal end levels mean equal levels
  // throughout. From 5.25 with a step of 1/16, 8 pixels end at 5.6875 and stay on level 5, while
  // 16 pixels end at 6.1875 and do not. Ends clamped to the same level also count as equal.
  return end.Level() == level.Level();
}

using Level32 = SpanLevel<32>;
using Level256 = SpanLevel<256>;

// The table is three blocks of 1024 entries, one per channel, each with 32 levels of 32
// components. Entries are already in their channel's bits, so an OR joins them. Level 2 with
// component 5 reads entry 69 of its block. Components must stay below 32, or the lookup runs into
// the next level.
inline std::uint16_t ChannelLevels(std::int32_t lr, std::int32_t lg, std::int32_t lb,
                                   std::uint32_t cr, std::uint32_t cg, std::uint32_t cb) {
  const std::uint16_t* t = SpanParams.table16;
  return static_cast<std::uint16_t>(t[lr * 32 + cr] | t[1024 + lg * 32 + cg] |
                                    t[2048 + lb * 32 + cb]);
}

// Averages whole pixels without unpacking the channels. The mask has to clear the lowest bit of
// each channel, or that bit would shift into the neighbouring channel. With a 5:6:5 mask of
// 0xF7DE, white over black gives 0x7BEF and white over white 0xF7DE.
inline std::uint16_t Half(std::uint32_t s, std::uint32_t d, std::uint32_t m) {
  return static_cast<std::uint16_t>(((s & m) >> 1) + ((d >> 1) & (m >> 1)));
}

// Each group has 96 entries, 32 for each of three 5-bit fields of the destination pixel, and the
// shifts say where those fields lie. With shift2 = 10, shift1 = 5 and shift0 = 0, pixel 0x1234 has
// fields 4, 17 and 20 and reads entries 4, 49 and 84.
inline std::uint16_t Filter(const std::uint16_t* f, std::uint32_t d) {
  const SpanParamsBlock& p = SpanParams;
  return static_cast<std::uint16_t>(f[(d >> p.shift2) & 31] | f[32 + ((d >> p.shift1) & 31)] |
                                    f[64 + ((d >> p.shift0) & 31)]);
}

inline std::uint16_t* Pixels16(std::uint8_t* start) {
  return reinterpret_cast<std::uint16_t*>(start);
}

// Stipple: the first drawn pixel has x + y + row-address parity even.
inline std::int32_t StipplePhase() {
  // The result, 0 or 1, is the index of the first pixel to draw. With an even row address, a span
  // from x = 3 gives 1 on row 4 and 0 on row 5, so the pattern shifts by one pixel each row. The
  // walker must have set the row address and span_left for the current row.
  const RasterWalkerBlock& w = RasterWalker;
  return static_cast<std::int32_t>((reinterpret_cast<std::uintptr_t>(w.row_address) +
                                    static_cast<std::uintptr_t>(w.span_left) +
                                    static_cast<std::uintptr_t>(w.left.row)) &
                                   1);
}

// --- 16-bit span routines ------------------------------------------------

void Span16Flat(std::uint8_t* start, std::int32_t w) {
  std::uint16_t* p = Pixels16(start);
  const std::uint16_t c = static_cast<std::uint16_t>(SpanParams.flat);
  for (std::int32_t k = 0; k < w; ++k) p[k] = c;
}

// The 8-bit texel is an index, and the colour table holds finished 16-bit pixels, so no further
// conversion is needed.
void Span16Clut(std::uint8_t* start, std::int32_t w) {
  std::uint16_t* p = Pixels16(start);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint16_t* clut = SpanParams.clut16;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) p[k] = clut[tex[uv.Texel()]];
}

// The texel index is the same as for 8-bit textures but counts 16-bit elements, so one texture row
// is 512 bytes.
void Span16Texel16(std::uint8_t* start, std::int32_t w) {
  std::uint16_t* p = Pixels16(start);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint16_t* tex = SpanParams.texture16;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) p[k] = tex[uv.Texel()];
}

void Span16Texel16Keyed(std::uint8_t* start, std::int32_t w) {
  std::uint16_t* p = Pixels16(start);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint16_t* tex = SpanParams.texture16;
  // The key is compared as a whole 16-bit pixel, so it comes from the low half of the colour word,
  // not the low byte.
  const std::uint32_t key = SpanParams.key16;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
    std::uint16_t t = tex[uv.Texel()];
    if (t != key) p[k] = t;
  }
}

void Span16RgbLevelsFlat(std::uint8_t* start, std::int32_t w) {  // type 4
  std::uint16_t* p = Pixels16(start);
  const EdgeState& r = RasterWalker.right;
  const SpanGradient& s = RasterWalker.span;
  // The three levels vary across the span while the colour's components stay fixed for the
  // primitive.
  Level32 lr = Level32::FromRight(r.r, s.dr, w), lg = Level32::FromRight(r.g, s.dg, w),
          lb = Level32::FromRight(r.b, s.db, w);
  const SpanParamsBlock& q = SpanParams;
  for (std::int32_t k = 0; k < w; ++k, lr.Step(), lg.Step(), lb.Step())
    p[k] = ChannelLevels(lr.Level(), lg.Level(), lb.Level(), q.comp_r, q.comp_g, q.comp_b);
}

// The lit texel routines draw in one pass: a pixel's texel and levels
// depend only on its place in the span.
template <bool Keyed>
void Span16RgbLevelsTexel(std::uint8_t* start, std::int32_t w) {  // types 5 and 7
  std::uint16_t* p = Pixels16(start);
  const EdgeState& l = RasterWalker.left;
  const SpanGradient& s = RasterWalker.span;
  // Levels start from the left edge but texture coordinates from the right, so their rounding
  // errors collect at opposite ends.
  Level32 lr = Level32::FromLeft(l.r, s.dr), lg = Level32::FromLeft(l.g, s.dg),
          lb = Level32::FromLeft(l.b, s.db);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint8_t* rgb = SpanParams.clut8;
  const std::uint32_t key = SpanParams.key;
  for (std::int32_t k = 0; k < w; ++k, uv.Step(), lr.Step(), lg.Step(), lb.Step()) {
    const std::uint32_t t = tex[uv.Texel()];
    // Skipping a keyed texel still runs the loop's step expressions; the coordinates and levels
    // must advance for undrawn pixels too, or the rest of the span would shift.
    if (Keyed && t == key) continue;
    // The colour table holds three bytes per texel value, used as the component indices of the
    // three channel tables.
    const std::uint8_t* c = rgb + t * 3;
    p[k] = ChannelLevels(lr.Level(), lg.Level(), lb.Level(), c[0], c[1], c[2]);
  }
}

void Span16ClutKeyed(std::uint8_t* start, std::int32_t w) {
  std::uint16_t* p = Pixels16(start);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint16_t* clut = SpanParams.clut16;
  const std::uint32_t key = SpanParams.key;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
    // The key is tested on the texel index before the lookup, so another index with the same
    // colour is still drawn.
    std::uint32_t t = tex[uv.Texel()];
    if (t != key) p[k] = clut[t];
  }
}

void Span16Stipple(std::uint8_t* start, std::int32_t w) {
  std::uint16_t* p = Pixels16(start);
  const std::uint16_t c = static_cast<std::uint16_t>(SpanParams.flat);
  // A one-pixel span with phase 1 draws nothing.
  for (std::int32_t k = StipplePhase(); k < w; k += 2) p[k] = c;
}

void Span16FilterDestination(std::uint8_t* start, std::int32_t w) {  // type 12
  std::uint16_t* p = Pixels16(start);
  const std::uint16_t* f = SpanParams.table16;
  // The destination pixel is both input and output, so drawing a pixel twice filters it twice.
  for (std::int32_t k = 0; k < w; ++k) p[k] = Filter(f, p[k]);
}

template <bool Keyed>
void Span16FilterByTexel(std::uint8_t* start, std::int32_t w) {  // types 13 and 14
  std::uint16_t* p = Pixels16(start);
  // This routine steps its texture coordinates from the left end, unlike the other texel routines
  // of both depths.
  SpanUv uv = SpanUv::FromLeft();
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint16_t* groups = SpanParams.table16;
  const std::uint32_t key = SpanParams.key;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
    std::uint32_t t = tex[uv.Texel()];
    if (Keyed && t == key) continue;
    // The texel chooses which filter acts on the destination: texel 2 uses the 96 entries starting
    // at 192.
    p[k] = Filter(groups + t * 96, p[k]);
  }
}

// The level's three channel tables are found once for a span whose level
// does not change.
template <bool Keyed>
void Span16IntensityTexel(std::uint8_t* start, std::int32_t w) {  // types 15 and 18
  std::uint16_t* p = Pixels16(start);
  Level32 li = Level32::FromLeft(RasterWalker.left.intensity, RasterWalker.span.dintensity);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint8_t* rgb = SpanParams.clut8;
  const std::uint16_t* table = SpanParams.table16;
  const std::uint32_t key = SpanParams.key;
  // The common case of an unchanging level skips the stepping and clamping per pixel. Both loops
  // must give the same pixels, so a change to one belongs in the other as well.
  if (LevelConstant(li, w)) {
    const std::uint16_t* red = table + li.Level() * 32;
    const std::uint16_t* green = red + 1024;
    const std::uint16_t* blue = red + 2048;
    for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
      const std::uint32_t t = tex[uv.Texel()];
      if (Keyed && t == key) continue;
      const std::uint8_t* c = rgb + t * 3;
      p[k] = static_cast<std::uint16_t>(red[c[0]] | green[c[1]] | blue[c[2]]);
    }
    return;
  }
  for (std::int32_t k = 0; k < w; ++k, uv.Step(), li.Step()) {
    const std::uint32_t t = tex[uv.Texel()];
    if (Keyed && t == key) continue;
    const std::uint8_t* c = rgb + t * 3;
    // Each channel's block starts 1024 entries after the previous one, so the level's offset,
    // added once, serves all three lookups.
    const std::uint16_t* red = table + li.Level() * 32;
    p[k] = static_cast<std::uint16_t>(red[c[0]] | red[1024 + c[1]] | red[2048 + c[2]]);
  }
}

void Span16ShadeTable(std::uint8_t* start, std::int32_t w) {  // type 16
  std::uint16_t* p = Pixels16(start);
  // There are 256 levels here, one table row of 256 texels each: level 3 with texel 10 reads entry
  // 778.
  Level256 li = Level256::FromRight(RasterWalker.right.intensity, RasterWalker.span.dintensity, w);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint16_t* shade = SpanParams.table16;
  for (std::int32_t k = 0; k < w; ++k, li.Step(), uv.Step())
    p[k] = shade[li.Level() * 256 + tex[uv.Texel()]];
}

void Span16IntensityFlat(std::uint8_t* start, std::int32_t w) {  // type 17
  std::uint16_t* p = Pixels16(start);
  Level32 li = Level32::FromRight(RasterWalker.right.intensity, RasterWalker.span.dintensity, w);
  const SpanParamsBlock& q = SpanParams;
  for (std::int32_t k = 0; k < w; ++k, li.Step()) {
    // One level serves the three channels, so the flat colour darkens or brightens evenly.
    std::int32_t l = li.Level();
    p[k] = ChannelLevels(l, l, l, q.comp_r, q.comp_g, q.comp_b);
  }
}

void Span16HalfTexel(std::uint8_t* start, std::int32_t w) {  // type 19
  std::uint16_t* p = Pixels16(start);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint16_t* clut = SpanParams.clut16;
  // The whole low half of the colour word is the blend mask.
  const std::uint32_t m = SpanParams.mask;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) p[k] = Half(clut[tex[uv.Texel()]], p[k], m);
}

// The parameter chooses which side gets the weight of three: true favours the texel, false the
// destination.
template <bool ThreeQuarters>
void Span16QuarterTexel(std::uint8_t* start, std::int32_t w) {  // types 20 and 21
  std::uint16_t* p = Pixels16(start);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint16_t* clut = SpanParams.clut16;
  // The mask is shifted along with the pixels, so it must clear the two lowest bits of each
  // channel. A full 5-bit channel then becomes 7, and the weighted sum is at most 7 + 3 * 7 = 28,
  // which cannot carry into the next channel.
  const std::uint32_t m = SpanParams.mask >> 2;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
    std::uint32_t s = (static_cast<std::uint32_t>(clut[tex[uv.Texel()]]) >> 2) & m;
    std::uint32_t d = (static_cast<std::uint32_t>(p[k]) >> 2) & m;
    p[k] = static_cast<std::uint16_t>(ThreeQuarters ? 3 * s + d : s + 3 * d);
  }
}

void Span16HalfTexelKeyed(std::uint8_t* start, std::int32_t w) {  // type 22
  std::uint16_t* p = Pixels16(start);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint16_t* clut = SpanParams.clut16;
  const std::uint32_t m = SpanParams.mask;
  // The mask already takes up the low half of the colour word, so the handler for this type takes
  // the key from elsewhere.
  const std::uint32_t key = SpanParams.key;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
    std::uint32_t t = tex[uv.Texel()];
    if (t != key) p[k] = Half(clut[t], p[k], m);
  }
}

void Span16HalfFlat(std::uint8_t* start, std::int32_t w) {  // type 23
  std::uint16_t* p = Pixels16(start);
  // Colour and mask are the two halves of the colour word, separated by the handler's adjustment
  // before the walk.
  const std::uint32_t s = SpanParams.flat, m = SpanParams.mask;
  for (std::int32_t k = 0; k < w; ++k) p[k] = Half(s, p[k], m);
}

template <bool ThreeQuarters>
void Span16QuarterFlat(std::uint8_t* start, std::int32_t w) {  // types 24 and 25
  std::uint16_t* p = Pixels16(start);
  const std::uint32_t m = SpanParams.mask;
  // The source does not change, so it is masked and divided by four once, outside the loop.
  const std::uint32_t s = (SpanParams.flat & m) >> 2;
  for (std::int32_t k = 0; k < w; ++k) {
    std::uint32_t d = (static_cast<std::uint32_t>(p[k]) >> 2) & (m >> 2);
    p[k] = static_cast<std::uint16_t>(ThreeQuarters ? 3 * s + d : s + 3 * d);
  }
}

// The polygon is still walked in full, but no pixel is written.
void SpanNothing(std::uint8_t*, std::int32_t) {}

// Long spans first touch the destination every 32 bytes so that the writes
// that follow find it in the cache.
template <SpanRoutine Span, std::int32_t BytesPerPixel>
void WarmThen(std::uint8_t* start, std::int32_t w) {
  // The width is in pixels and the prefetch distance in bytes: 40 pixels of 16 bits touch offsets
  // 0, 32 and 64. A prefetch is a hint and changes no memory, so the picture does not depend on
  // it.
  const std::int32_t bytes = w * BytesPerPixel;
  for (std::int32_t i = 0; i < bytes; i += 32) __builtin_prefetch(start + i, 1);
  Span(start, w);
}

// --- 8-bit span routines -------------------------------------------------

void Span8Flat(std::uint8_t* start, std::int32_t w) {
  // The width must not be negative, because it becomes an unsigned size; the walker calls span
  // routines only for a width above zero.
  std::memset(start, static_cast<int>(SpanParams.flat & 0xFF), static_cast<std::size_t>(w));
}

void Span8Texel(std::uint8_t* start, std::int32_t w) {
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) start[k] = tex[uv.Texel()];
}

void Span8TexelKeyed(std::uint8_t* start, std::int32_t w) {
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint32_t key = SpanParams.key;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
    std::uint8_t t = tex[uv.Texel()];
    if (t != key) start[k] = t;
  }
}

void Span8ShadeFlat(std::uint8_t* start, std::int32_t w) {  // type 4
  // The level starts from the left edge here, while the texel version starts from the right.
  Level256 li = Level256::FromLeft(RasterWalker.left.intensity, RasterWalker.span.dintensity);
  const std::uint8_t* shade = SpanParams.table8;
  const std::uint32_t c = SpanParams.flat & 0xFF;
  for (std::int32_t k = 0; k < w; ++k, li.Step()) start[k] = shade[li.Level() * 256 + c];
}

template <bool Keyed>
void Span8ShadeTexel(std::uint8_t* start, std::int32_t w) {  // types 5 and 7
  // Level and texture coordinates start from the same end, so they stay in step across the span.
  Level256 li = Level256::FromRight(RasterWalker.right.intensity, RasterWalker.span.dintensity, w);
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint8_t* shade = SpanParams.table8;
  const std::uint32_t key = SpanParams.key;
  for (std::int32_t k = 0; k < w; ++k, li.Step(), uv.Step()) {
    std::uint32_t t = tex[uv.Texel()];
    if (Keyed && t == key) continue;
    start[k] = shade[li.Level() * 256 + t];
  }
}

void Span8RemapFlat(std::uint8_t* start, std::int32_t w) {  // type 8
  // The colour is the same for the whole span, so one lookup is enough.
  std::memset(start, SpanParams.table8[SpanParams.flat & 0xFF], static_cast<std::size_t>(w));
}

void Span8Stipple(std::uint8_t* start, std::int32_t w) {
  const std::uint8_t c = static_cast<std::uint8_t>(SpanParams.flat);
  // At one byte per pixel, the pixels drawn are those whose byte address plus row is even.
  for (std::int32_t k = StipplePhase(); k < w; k += 2) start[k] = c;
}

// Replaces each texel through a 256-entry table; the key is compared with the texel before
// replacement.
template <bool Keyed>
void Span8RemapTexel(std::uint8_t* start, std::int32_t w) {  // types 10, 11, 34
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint8_t* remap = SpanParams.table8;
  const std::uint32_t key = SpanParams.key;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
    std::uint32_t t = tex[uv.Texel()];
    if (Keyed && t == key) continue;
    start[k] = remap[t];
  }
}

void Span8RemapDestination(std::uint8_t* start, std::int32_t w) {  // type 12
  const std::uint8_t* remap = SpanParams.table8;
  // No texture is read: the pixel already in the buffer is the table index.
  for (std::int32_t k = 0; k < w; ++k) start[k] = remap[start[k]];
}

template <bool Keyed>
void Span8BlendTexel(std::uint8_t* start, std::int32_t w) {  // types 13 and 14
  SpanUv uv = SpanUv::FromRight(w);
  const std::uint8_t* tex = SpanParams.texture8;
  const std::uint8_t* blend = SpanParams.table8;
  const std::uint32_t key = SpanParams.key;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
    std::uint32_t t = tex[uv.Texel()];
    if (Keyed && t == key) continue;
    // The texel selects the row and the destination pixel the column: texel 3 over pixel 7 reads
    // entry 775. Swapping the two would need a differently arranged table.
    start[k] = blend[t * 256 + start[k]];
  }
}

// Types 38 and 39: the column comes from a table by u, plus a fixed offset.
template <bool Shaded>
void Span8ColumnTable(std::uint8_t* start, std::int32_t w) {
  SpanUv uv = SpanUv::FromRight(w);
  const SpanParamsBlock& q = SpanParams;
  const std::uint8_t* tex = q.texture8;
  // The column table moves between the two versions: the shaded one needs table8 for its shade
  // table, so its columns come from the first 256 bytes of clut8.
  const std::uint8_t* columns = Shaded ? q.clut8 : q.table8;
  const std::uint32_t offset = q.colour & 0xFF;
  for (std::int32_t k = 0; k < w; ++k, uv.Step()) {
    std::uint32_t u = (uv.u >> 16) & 0xFF;
    // The sum wraps within the texture row: a column entry of 250 with an offset of 10 reads
    // column 4.
    std::uint32_t column = (columns[u] + offset) & 0xFF;
    std::uint8_t t = tex[((uv.v >> 8) & 0xFF00) | column];
    // Bytes 256 to 511 of clut8 give a shade level for each u, before the column lookup, so the
    // shading does not move with the offset.
    start[k] = Shaded ? q.table8[q.clut8[256 + u] * 256 + t] : t;
  }
}

// --- walkers -------------------------------------------------------------

bool StepEdgeAtEnd(EdgeState& state, EdgeGradient& gradient, const RasterVertex*& cursor,
                   bool& done) {
  // Sets `done` at the bottom row but never clears it, so the caller must start it at false. The
  // return value says whether the edge reached its end row.
  RasterWalkerBlock& w = RasterWalker;
  constexpr unsigned kSet = kAttrX | kAttrUV | kAttrIntensity;
  std::int32_t row = StepEdge<kSet>(state, gradient);
  if (row < gradient.end_row) return false;
  // The bottom is tested before another edge is started, since starting one reads the vertex after
  // the cursor.
  if (row >= w.bottom) {
    done = true;
    return true;
  }
  StartEdgeTexShade(cursor, state, gradient);
  return true;
}

// A type's edge members, known when its walker is made, so that the walker
// calls them directly and they inline into its loop; `kSlots` are the same
// members for the slots.
template <unsigned LoadSet, unsigned Set, bool Vertical = false>
struct EdgeMembers {
  // LoadSet says what is copied from a vertex, and Set what is then differenced, scaled and
  // stepped. An attribute in LoadSet alone keeps its start value down the edge.
  static constexpr EdgeFunctionSlots kSlots = MakeEdgeSlots<LoadSet, Set, Vertical>();
  static void Scale(EdgeGradient& gradient, std::uint32_t multiplier) {
    if constexpr (Vertical)
      ScaleGradientVertical(gradient, multiplier);
    else
      ScaleGradient<Set>(gradient, multiplier);
  }
  // Direct-call counterpart of StartEdge: the cursor must have a vertex after it and is left
  // there. The row count is taken before scaling because it selects the reciprocal.
  static void Start(const RasterVertex*& cursor, EdgeState& state, EdgeGradient& gradient) {
    LoadEdge<LoadSet>(cursor, state);
    const RasterVertex* current = cursor++;
    DeltaEdge<Set>(current, gradient);
    std::int32_t rows = (cursor->y - current->y) >> 16;
    Scale(gradient, Reciprocal(rows));
    gradient.end_row = cursor->y >> 16;
  }
  // Steps an edge a row; at its end row starts the next edge, or reports
  // that the bottom row is reached.
  static bool StepReachesBottom(EdgeState& state, EdgeGradient& gradient,
                                const RasterVertex*& cursor) {
    // StepEdge returns the row it has moved to, so an edge does not cover its end row; the next
    // edge starts there from its exact vertex, which drops the rounding error built up so far.
    const std::int32_t row = StepEdge<Set>(state, gradient);
    if (row < gradient.end_row) return false;
    if (row >= RasterWalker.bottom) return true;
    Start(cursor, state, gradient);
    return false;
  }
  // No span routine reads the span's x increment: it is left out.
  static void Span(const EdgeState& left, const EdgeState& right, SpanGradient& span,
                   std::int32_t width) {
    // Attributes outside the set keep whatever an earlier primitive left in the span gradient, so
    // a span routine may read only the attributes of the edge set it is paired with.
    constexpr unsigned kSpanSet = Set & ~kAttrX;
    DeltaSpan<kSpanSet>(left, right, span);
    if constexpr (Vertical)
      ScaleGradientVertical(span, Reciprocal(width));
    else
      ScaleGradient<kSpanSet>(span, Reciprocal(width));
  }
};

// The 16-bit polygon walker of one set of edge members and span routines.
template <class Edges, SpanRoutine ShortSpan, SpanRoutine LongSpan>
void WalkPolygon16() {
  // Draws one span per row, from the lists' first vertices up to but not including the bottom row.
  // Each list needs at least two vertices, and the bottom must be set beforehand. The tests come
  // after the drawing, so at least one row is walked.
  RasterWalkerBlock& w = RasterWalker;
  const std::int32_t short_span_limit = RasterTarget.short_span_limit;
  w.left_cursor = LeftEdgeList;
  w.right_cursor = RightEdgeList;
  Edges::Start(w.left_cursor, w.left, w.left_gradient);
  Edges::Start(w.right_cursor, w.right, w.right_gradient);
  for (;;) {
    w.row_address = RowAddress(w.right.row);
    // The left pixel is included and the right one is not: edges at 2.5 and 6.4 round to 3 and 6
    // and fill pixels 3 to 5. Polygons meeting at the same x therefore neither overlap nor leave a
    // gap there.
    std::int32_t xl = RoundX(w.left.x), xr = RoundX(w.right.x);
    std::int32_t width = xr - xl;
    // Crossed or touching edges draw nothing on this row, but both still step below, so a later
    // row can open up again.
    if (width > 0) {
      // The increments must be ready before the span routine runs, because it works out its
      // starting values from them.
      Edges::Span(w.left, w.right, w.span, width);
      w.span_left = xl;
      std::uint8_t* start = w.row_address + 2 * static_cast<std::intptr_t>(xl);
      // When the two routines are the same, the width test is left out at compile time.
      if constexpr (ShortSpan == LongSpan)
        ShortSpan(start, width);
      else if (width > short_span_limit)
        LongSpan(start, width);
      else
        ShortSpan(start, width);
    }
    // Both edges step once per row, which keeps their rows equal. Either one reaching the bottom
    // ends the polygon.
    if (Edges::StepReachesBottom(w.left, w.left_gradient, w.left_cursor)) return;
    if (Edges::StepReachesBottom(w.right, w.right_gradient, w.right_cursor)) return;
  }
}

}  // namespace

// Carries x, u, v and intensity for every 8-bit type, whether or not its span routine reads them.
// Scaling goes through the slots and drawing through short_span, so the handler must set both
// before calling.
void WalkPolygon8() {
  RasterWalkerBlock& w = RasterWalker;
  constexpr unsigned kSet = kAttrX | kAttrUV | kAttrIntensity;
  w.left_cursor = LeftEdgeList;
  w.right_cursor = RightEdgeList;
  StartEdgeTexShade(w.left_cursor, w.left, w.left_gradient);
  StartEdgeTexShade(w.right_cursor, w.right, w.right_gradient);
  for (;;) {
    w.row_address = RowAddress(w.right.row);
    std::int32_t xl = RoundX(w.left.x), xr = RoundX(w.right.x);
    std::int32_t width = xr - xl;
    if (width > 0) {
      DeltaSpan<kSet>(w.left, w.right, w.span);
      // The slots' scale is the one used for the edges, so types with vertical edges also get the
      // plain high word for u and v here, and their intensity increment is left unscaled.
      w.slots.scale(w.span, ReciprocalInt(width));
      w.span_left = xl;
      // One byte per pixel, so x is added to the row address directly.
      w.short_span(w.row_address + xl, width);
    }
    bool done = false;
    StepEdgeAtEnd(w.left, w.left_gradient, w.left_cursor, done);
    if (done) return;
    StepEdgeAtEnd(w.right, w.right_gradient, w.right_cursor, done);
    if (done) return;
  }
}

// Filling unused table entries with this keeps them callable without a null test.
void NoRasterRoutine(const void*, const void*, const void*, std::uint32_t, std::int32_t) {}

namespace {

// Splits one colour word into every common layout at once; each span routine reads the fields its
// type uses. For 0x00120A05 the components are 18, 10 and 5, the key is 0x05 and the flat colour
// 0x0A05. Pointers are stored under both element types without conversion of the data.
void BindParams(const void* texture, const void* table, const void* clut, std::uint32_t colour,
                std::int32_t bottom) {
  SpanParamsBlock& p = SpanParams;
  p.texture8 = static_cast<const std::uint8_t*>(texture);
  p.texture16 = static_cast<const std::uint16_t*>(texture);
  p.clut16 = static_cast<const std::uint16_t*>(clut);
  p.clut8 = static_cast<const std::uint8_t*>(clut);
  p.table16 = static_cast<const std::uint16_t*>(table);
  p.table8 = static_cast<const std::uint8_t*>(table);
  p.colour = colour;
  p.key = colour & 0xFF;
  p.key16 = colour & 0xFFFF;
  p.flat = colour & 0xFFFF;
  p.mask = colour & 0xFFFF;
  p.shift0 = colour & 0x1F;
  p.shift1 = (colour >> 8) & 0x1F;
  p.shift2 = (colour >> 16) & 0x1F;
  p.comp_b = colour & 31;
  p.comp_g = (colour >> 8) & 31;
  p.comp_r = (colour >> 16) & 31;
  // Both walkers stop by this row, so it has to be in place before they start.
  RasterWalker.bottom = bottom;
}

// One handler per type and depth: bind, choose the edge members, walk.
template <class Edges, SpanRoutine Span, void (*Adjust)() = nullptr, bool WarmLongSpans = false>
void Handler16(const void* texture, const void* table, const void* clut, std::uint32_t colour,
               std::int32_t bottom) {
  // Binding comes first because it writes the common layout; the adjustment then overwrites the
  // fields this type reads differently.
  BindParams(texture, table, clut, colour, bottom);
  if constexpr (Adjust != nullptr) Adjust();
  constexpr SpanRoutine kLongSpan = WarmLongSpans ? &WarmThen<Span, 2> : Span;
  // The 16-bit walker calls its edge members and span routines directly as template arguments;
  // these fields receive the same choices but do not steer the walk.
  RasterWalker.slots = Edges::kSlots;
  RasterWalker.short_span = Span;
  RasterWalker.long_span = kLongSpan;
  WalkPolygon16<Edges, Span, kLongSpan>();
}

// The prefetching version runs for spans wider than the target's short-span limit; shorter ones go
// straight to the routine.
template <class Edges, SpanRoutine Span, void (*Adjust)() = nullptr>
constexpr RasterHandler Warmed = &Handler16<Edges, Span, Adjust, true>;

template <bool Vertical, SpanRoutine Span, void (*Adjust)() = nullptr>
void Handler8(const void* texture, const void* table, const void* clut, std::uint32_t colour,
              std::int32_t bottom) {
  BindParams(texture, table, clut, colour, bottom);
  if constexpr (Adjust != nullptr) Adjust();
  constexpr unsigned kSet = kAttrX | kAttrUV | kAttrIntensity;
  // Must precede the walk, which already scales its first two edges through these slots.
  RasterWalker.slots = MakeEdgeSlots<kSet, kSet, Vertical>();
  RasterWalker.short_span = Span;
  // There is a single routine for every width, so a prefetching one given here also runs on short
  // spans.
  WalkPolygon8();
}

// Colour-word layouts that differ from the common one.
void KeyFromByte3() { SpanParams.key = SpanParams.colour >> 24; }
// The table argument carries a number for this type: the low byte of the pointer value is the key,
// and the pointer is not read through.
void KeyFromTableAddress() {
  SpanParams.key =
      static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(SpanParams.table8) & 0xFF);
}
// A colour word of 0xF7DE1234 gives the flat colour 0x1234 and the mask 0xF7DE.
void FlatWithMaskAbove() {
  SpanParams.flat = SpanParams.colour & 0xFFFF;
  SpanParams.mask = SpanParams.colour >> 16;
}
void FlatByte() { SpanParams.flat = SpanParams.colour & 0xFF; }

// The x attribute is in each set because the walkers need it to find the ends of a span.
constexpr unsigned X = kAttrX, XUV = kAttrX | kAttrUV, XI = kAttrX | kAttrIntensity,
                   XUVI = kAttrX | kAttrUV | kAttrIntensity, XRGB = kAttrX | kAttrRGB,
                   XUVRGB = kAttrX | kAttrUV | kAttrRGB;

using EdgesX = EdgeMembers<X, X>;
using EdgesXuv = EdgeMembers<XUV, XUV>;
using EdgesXuvVertical = EdgeMembers<XUV, XUV, true>;
using EdgesXi = EdgeMembers<XI, XI>;
using EdgesXuvi = EdgeMembers<XUVI, XUVI>;
using EdgesXrgb = EdgeMembers<XI | kAttrRGB, XRGB>;
using EdgesAllRgb = EdgeMembers<kAttrAll, XUVRGB>;

}  // namespace

// The position in the array is the type number. An entry's edge set must cover what its span
// routine reads; carrying more, as types 23 to 25 do with u and v, costs time but does not change
// the pixels.
constexpr RasterHandler kHandlers16[kRasterTypeCount] = {
    Handler16<EdgesX, Span16Flat>,                                     // 0
    Warmed<EdgesXuv, Span16Clut>,                                      // 1
    Warmed<EdgesXuv, Span16Texel16>,                                   // 2
    Warmed<EdgesXuv, Span16Texel16Keyed>,                              // 3
    Handler16<EdgesXrgb, Span16RgbLevelsFlat>,                         // 4
    Handler16<EdgesAllRgb, Span16RgbLevelsTexel<false>>,               // 5
    Warmed<EdgesXuv, Span16ClutKeyed>,                                 // 6
    Handler16<EdgesAllRgb, Span16RgbLevelsTexel<true>>,                // 7
    NoRasterRoutine,                                                // 8
    Handler16<EdgesX, Span16Stipple>,                                  // 9
    NoRasterRoutine,                                                // 10
    NoRasterRoutine,                                                // 11
    Handler16<EdgesX, Span16FilterDestination>,                        // 12
    Handler16<EdgesXuv, Span16FilterByTexel<false>>,                   // 13
    Handler16<EdgesXuv, Span16FilterByTexel<true>, KeyFromByte3>,      // 14
    Handler16<EdgesXuvi, Span16IntensityTexel<false>>,                 // 15
    Handler16<EdgesXuvi, Span16ShadeTable>,                            // 16
    Handler16<EdgesXi, Span16IntensityFlat>,                           // 17
    Handler16<EdgesXuvi, Span16IntensityTexel<true>>,                  // 18
    Warmed<EdgesXuv, Span16HalfTexel>,                                 // 19
    Warmed<EdgesXuv, Span16QuarterTexel<false>>,                       // 20
    Warmed<EdgesXuv, Span16QuarterTexel<true>>,                        // 21
    Warmed<EdgesXuv, Span16HalfTexelKeyed, KeyFromTableAddress>,       // 22
    Handler16<EdgesXuv, Span16HalfFlat, FlatWithMaskAbove>,            // 23
    Handler16<EdgesXuv, Span16QuarterFlat<false>, FlatWithMaskAbove>,  // 24
    Handler16<EdgesXuv, Span16QuarterFlat<true>, FlatWithMaskAbove>,   // 25
    SpriteHandler16Type26,                                          // 26
    SpriteHandler16Type27,                                          // 27
    NoRasterRoutine,                                                // 28
    NoRasterRoutine,                                                // 29
    SpriteHandler16Type30,                                          // 30
    SpriteHandler16Type31,                                          // 31
    SpriteHandler16Type32,                                          // 32
    Warmed<EdgesXuvVertical, Span16ClutKeyed>,                         // 33
    NoRasterRoutine,                                                // 34
    Warmed<EdgesXuvVertical, Span16Texel16Keyed>,                      // 35
    LineHandler16,                                                  // 36
    NoRasterRoutine,                                                // 37
    NoRasterRoutine,                                                // 38
    NoRasterRoutine,                                                // 39
    Handler16<EdgesXuvi, SpanNothing>,                                 // 40
    NoRasterRoutine,                                                // 41
};

// Position is again the type number, so the run of empty entries must keep its exact length, or
// the later types would be reached under the wrong numbers.
constexpr RasterHandler kHandlers8[kRasterTypeCount] = {
    Handler8<false, Span8Flat, FlatByte>,                  // 0
    Handler8<false, Span8Texel>,                           // 1
    NoRasterRoutine,                                       // 2
    NoRasterRoutine,                                       // 3
    Handler8<false, Span8ShadeFlat>,                       // 4
    Handler8<false, Span8ShadeTexel<false>>,               // 5
    Handler8<false, Span8TexelKeyed>,                      // 6
    Handler8<false, Span8ShadeTexel<true>>,                // 7
    Handler8<false, Span8RemapFlat>,                       // 8
    Handler8<false, Span8Stipple, FlatByte>,               // 9
    Handler8<false, WarmThen<Span8RemapTexel<false>, 1>>,  // 10
    Handler8<false, WarmThen<Span8RemapTexel<true>, 1>>,   // 11
    Handler8<false, Span8RemapDestination>,                // 12
    Handler8<false, Span8BlendTexel<false>>,               // 13
    Handler8<false, Span8BlendTexel<true>>,                // 14
    NoRasterRoutine,                                       // 15..25
    NoRasterRoutine,
    NoRasterRoutine,
    NoRasterRoutine,
    NoRasterRoutine,
    NoRasterRoutine,
    NoRasterRoutine,
    NoRasterRoutine,
    NoRasterRoutine,
    NoRasterRoutine,
    NoRasterRoutine,
    SpriteHandler8Type26,                      // 26
    SpriteHandler8Type27,                      // 27
    SpriteHandler8Type28,                      // 28
    SpriteHandler8Type29,                      // 29
    NoRasterRoutine,                           // 30
    SpriteHandler8Type31,                      // 31
    NoRasterRoutine,                           // 32
    Handler8<true, Span8TexelKeyed>,           // 33
    Handler8<true, Span8RemapTexel<true>>,     // 34
    NoRasterRoutine,                           // 35
    LineHandler8,                              // 36
    NoRasterRoutine,                           // 37
    Handler8<false, Span8ColumnTable<false>>,  // 38
    Handler8<false, Span8ColumnTable<true>>,   // 39
    Handler8<false, SpanNothing>,              // 40
    NoRasterRoutine,                           // 41
};

namespace {

// Entry 0 of a row is reached by no primitive type.
constexpr std::array<RasterHandler, kRasterHandlerColumns> MakeRow(
    const RasterHandler (&handlers)[kRasterTypeCount]) {
  // Type t goes to column t + 1, so type 6 is found in column 7.
  std::array<RasterHandler, kRasterHandlerColumns> row{};
  row[0] = NoRasterRoutine;
  for (int t = 0; t < kRasterTypeCount; ++t) row[t + 1] = handlers[t];
  return row;
}
constexpr auto kRow8 = MakeRow(kHandlers8);
constexpr auto kRow16 = MakeRow(kHandlers16);

}  // namespace

// Modes 1 and 2 repeat the handlers of mode 0.
#define ROW(r)                                                                                     \
  {                                                                                                \
    r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11], r[12], r[13], r[14], \
        r[15], r[16], r[17], r[18], r[19], r[20], r[21], r[22], r[23], r[24], r[25], r[26], r[27], \
        r[28], r[29], r[30], r[31], r[32], r[33], r[34], r[35], r[36], r[37], r[38], r[39], r[40], \
        r[41], r[42]                                                                               \
  }
// Rows alternate 8-bit and 16-bit within each mode: mode 1 at 16 bits is row 3. ROW lists its 43
// columns by hand, so adding a type means extending it too. The table is filled at compile time
// and can be used during static initialisation.
constinit const RasterHandler RasterHandlerTable[kRasterHandlerRows][kRasterHandlerColumns] = {
    ROW(kRow8), ROW(kRow16), ROW(kRow8), ROW(kRow16), ROW(kRow8), ROW(kRow16),
};
#undef ROW
