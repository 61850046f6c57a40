/*
 * Turns a count of rows or pixels into a multiplier that stands in for a division, and uses it to
 * start polygon edges. A difference times the multiplier, keeping the high 32 bits of the product,
 * gives the increment per row or per pixel. The two edge lists hold the vertices the walkers
 * follow; a cursor into a list moves on one vertex for each edge started. Starting an edge loads
 * its first vertex, takes the differences to the next, scales them by the row count and notes the
 * row where the edge ends.
 */
#include <array>

#include "render/raster_internal.h"

namespace {

// Entry n is 2^32 / n rounded down, so scaled values fall slightly short: 3.0 in 16.16 (196608)
// over 3 rows gives 65535, not 65536.
constexpr std::array<std::uint32_t, 256> MakeReciprocalTable() {
  std::array<std::uint32_t, 256> t{};
  t[0] = 0;
  t[1] = 0;  // a one-row edge or one-pixel span gets no increment
  t[2] = 0x7FFFFFFF;
  for (std::uint64_t n = 3; n < 256; ++n)
    t[n] = static_cast<std::uint32_t>((std::uint64_t{1} << 32) / n);
  return t;
}
constexpr std::array<std::uint32_t, 256> kReciprocals = MakeReciprocalTable();

}  // namespace

// A plain array cannot be initialised from a std::array, so the macros spell out the 256 elements;
// the values are still fixed at compile time.
const std::uint32_t ReciprocalTable[256] = {
#define R(i) kReciprocals[i]
#define R8(i) R(i), R(i + 1), R(i + 2), R(i + 3), R(i + 4), R(i + 5), R(i + 6), R(i + 7)
#define R64(i) \
  R8(i), R8(i + 8), R8(i + 16), R8(i + 24), R8(i + 32), R8(i + 40), R8(i + 48), R8(i + 56)
    R64(0),
    R64(64),
    R64(128),
    R64(192),
#undef R64
#undef R8
#undef R
};

// 1/n to six decimal places, as the table was written.
const float ReciprocalFloatTable[256] = {
    0.0f,      1.000000f, 0.500000f, 0.333333f, 0.250000f, 0.200000f, 0.166667f, 0.142857f,
    0.125000f, 0.111111f, 0.100000f, 0.090909f, 0.083333f, 0.076923f, 0.071429f, 0.066667f,
    0.062500f, 0.058824f, 0.055556f, 0.052632f, 0.050000f, 0.047619f, 0.045455f, 0.043478f,
    0.041667f, 0.040000f, 0.038462f, 0.037037f, 0.035714f, 0.034483f, 0.033333f, 0.032258f,
    0.031250f, 0.030303f, 0.029412f, 0.028571f, 0.027778f, 0.027027f, 0.026316f, 0.025641f,
    0.025000f, 0.024390f, 0.023810f, 0.023256f, 0.022727f, 0.022222f, 0.021739f, 0.021277f,
    0.020833f, 0.020408f, 0.020000f, 0.019608f, 0.019231f, 0.018868f, 0.018519f, 0.018182f,
    0.017857f, 0.017544f, 0.017241f, 0.016949f, 0.016667f, 0.016393f, 0.016129f, 0.015873f,
    0.015625f, 0.015385f, 0.015152f, 0.014925f, 0.014706f, 0.014493f, 0.014286f, 0.014085f,
    0.013889f, 0.013699f, 0.013514f, 0.013333f, 0.013158f, 0.012987f, 0.012821f, 0.012658f,
    0.012500f, 0.012346f, 0.012195f, 0.012048f, 0.011905f, 0.011765f, 0.011628f, 0.011494f,
    0.011364f, 0.011236f, 0.011111f, 0.010989f, 0.010870f, 0.010753f, 0.010638f, 0.010526f,
    0.010417f, 0.010309f, 0.010204f, 0.010101f, 0.010000f, 0.009901f, 0.009804f, 0.009709f,
    0.009615f, 0.009524f, 0.009434f, 0.009346f, 0.009259f, 0.009174f, 0.009091f, 0.009009f,
    0.008929f, 0.008850f, 0.008772f, 0.008696f, 0.008621f, 0.008547f, 0.008475f, 0.008403f,
    0.008333f, 0.008264f, 0.008197f, 0.008130f, 0.008065f, 0.008000f, 0.007937f, 0.007874f,
    0.007813f, 0.007752f, 0.007692f, 0.007634f, 0.007576f, 0.007519f, 0.007463f, 0.007407f,
    0.007353f, 0.007299f, 0.007246f, 0.007194f, 0.007143f, 0.007092f, 0.007042f, 0.006993f,
    0.006944f, 0.006897f, 0.006849f, 0.006803f, 0.006757f, 0.006711f, 0.006667f, 0.006623f,
    0.006579f, 0.006536f, 0.006494f, 0.006452f, 0.006410f, 0.006369f, 0.006329f, 0.006289f,
    0.006250f, 0.006211f, 0.006173f, 0.006135f, 0.006098f, 0.006061f, 0.006024f, 0.005988f,
    0.005952f, 0.005917f, 0.005882f, 0.005848f, 0.005814f, 0.005780f, 0.005747f, 0.005714f,
    0.005682f, 0.005650f, 0.005618f, 0.005587f, 0.005556f, 0.005525f, 0.005495f, 0.005464f,
    0.005435f, 0.005405f, 0.005376f, 0.005348f, 0.005319f, 0.005291f, 0.005263f, 0.005236f,
    0.005208f, 0.005181f, 0.005155f, 0.005128f, 0.005102f, 0.005076f, 0.005051f, 0.005025f,
    0.005000f, 0.004975f, 0.004950f, 0.004926f, 0.004902f, 0.004878f, 0.004854f, 0.004831f,
    0.004808f, 0.004785f, 0.004762f, 0.004739f, 0.004717f, 0.004695f, 0.004673f, 0.004651f,
    0.004630f, 0.004608f, 0.004587f, 0.004566f, 0.004545f, 0.004525f, 0.004505f, 0.004484f,
    0.004464f, 0.004444f, 0.004425f, 0.004405f, 0.004386f, 0.004367f, 0.004348f, 0.004329f,
    0.004310f, 0.004292f, 0.004274f, 0.004255f, 0.004237f, 0.004219f, 0.004202f, 0.004184f,
    0.004167f, 0.004149f, 0.004132f, 0.004115f, 0.004098f, 0.004082f, 0.004065f, 0.004049f,
    0.004032f, 0.004016f, 0.004000f, 0.003984f, 0.003968f, 0.003953f, 0.003937f, 0.003922f,
};

// Negative counts read entry 0, so they give no increment.
std::uint32_t ReciprocalInt(std::int32_t n) {
  if (n <= 255) return ReciprocalTable[n < 0 ? 0 : n];
  int halvings = 0;
  // Halving rounds up, which keeps the result from exceeding the true reciprocal. For 1000 the
  // count goes 500, 250, and entry 250 (17179869) shifted right by 2 gives 4294967.
  while (n > 255) {
    n = (n + 1) >> 1;
    ++halvings;
  }
  return ReciprocalTable[n] >> halvings;
}

// Unlike the integer table, a count of 1 gives 1.0 here; 0 and negative counts still give 0.
float ReciprocalFloat(std::int32_t n) {
  if (n <= 255) return ReciprocalFloatTable[n < 0 ? 0 : n];
  return 1.0f / static_cast<float>(n);
}

RasterVertex LeftEdgeList[kRasterWorkVertices];
RasterVertex RightEdgeList[kRasterWorkVertices];

// Needs a vertex after the cursor, and leaves the cursor on it, ready for the next edge.
void StartEdge(const RasterVertex*& cursor, EdgeState& state, EdgeGradient& gradient) {
  const EdgeFunctionSlots& slots = RasterWalker.slots;
  slots.load(cursor, state);
  const RasterVertex* current = cursor++;
  slots.delta(current, gradient);
  std::int32_t rows = (cursor->y - current->y) >> 16;
  slots.scale(gradient, ReciprocalInt(rows));
  gradient.end_row = cursor->y >> 16;
}

// The attributes are fixed, but scaling still goes through the slots, so a type with vertical
// edges gets its zero x increment. The handler must therefore fill the slots first.
void StartEdgeTexShade(const RasterVertex*& cursor, EdgeState& state, EdgeGradient& gradient) {
  constexpr unsigned kSet = kAttrX | kAttrUV | kAttrIntensity;
  LoadEdge<kSet>(cursor, state);
  const RasterVertex* current = cursor++;
  DeltaEdge<kSet>(current, gradient);
  std::int32_t rows = (cursor->y - current->y) >> 16;
  RasterWalker.slots.scale(gradient, ReciprocalInt(rows));
  gradient.end_row = cursor->y >> 16;
}
