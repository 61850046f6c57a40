/*
 * Picks the most used 15-bit colours of a list of TIMs for the tail of a palette and builds the
 * table that maps colours to palette indices. The colour tables are gathered, reduced to distinct
 * values and paired with pixel counts, and the resulting histogram drives both the choice and the
 * table. Entries ahead of the chosen range are left as the caller set them but still compete as
 * nearest matches. The table stays in PaletteQuantisation after the call, while the other work
 * lists are released.
 */
#include "scene/palette_quantisation.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "scene/texture_failures.h"

namespace {

constexpr int kColours15 = 32768;
// Drops bit 15, which keeps every masked colour below kColours15 and so a valid index into the
// tables.
constexpr std::uint16_t kColourMask = 0x7fff;
// Above the largest possible distance, 3 x 31 x 31 = 2883, so the first entry compared always
// replaces it.
constexpr int kNoDistanceBound = 500000;

struct HistogramEntry {
  std::uint16_t colour = 0;
  std::uint32_t uses = 0;
};

// The cap matches the 256 slots GatherColours reserves per TIM; a larger count would write past
// them.
std::uint32_t ColourCount(const TimInfo& tim) { return std::min<std::uint32_t>(tim.colour_count, 256); }

// Every TIM's colours one after another; the tail stays 0.
std::vector<std::uint16_t> GatherColours(const TimInfo* list, std::int32_t count) {
  std::vector<std::uint16_t> gathered;
  AllocateOrFail(gathered, static_cast<std::size_t>(count) * 256,
                 "ERROR: Unable to malloc FullPall memory\n");
  std::size_t at = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    for (std::uint32_t c = 0; c < ColourCount(list[i]); ++c)
      gathered[at++] = list[i].colour_table[c] & kColourMask;
  }
  return gathered;
}

// The colours in order of their first occurrence.
std::vector<std::uint16_t> DistinctColours(const std::vector<std::uint16_t>& gathered) {
  std::vector<std::uint8_t> seen;
  AllocateOrFail(seen, kColours15, "ERROR: Cannot allocate count memory");
  std::vector<std::uint16_t> distinct;
  AllocateOrFail(distinct, std::min<std::size_t>(gathered.size(), kColours15),
                 "ERROR: Cannot allocate dest memory");
  std::size_t found = 0;
  // The zero tail is read too, so colour 0 joins the list whenever some TIM has fewer than 256
  // colours, even if no table holds it.
  for (std::uint16_t c : gathered) {
    if (seen[c]) continue;
    seen[c] = 1;
    distinct[found++] = c;
  }
  distinct.resize(found);
  return distinct;
}

// Each distinct colour with the number of 256-colour TIM pixels showing it.
std::vector<HistogramEntry> CountUses(const TimInfo* list, std::int32_t count,
                                      const std::vector<std::uint16_t>& distinct) {
  std::vector<HistogramEntry> histogram;
  AllocateOrFail(histogram, distinct.size(), "ERROR: Cannot allocate Histogram memory");
  // 32 bits: one 256 x 256 texture alone has 65,536 pixels.
  std::vector<std::uint32_t> uses;
  AllocateOrFail(uses, kColours15, "\nERROR: Unable to alloc temp CLUT");
  for (std::int32_t i = 0; i < count; ++i) {
    const TimInfo& tim = list[i];
    // Other TIMs add no uses, but their colours stay in the histogram, with 0 uses unless a
    // 256-colour TIM shows them too. They can still fill spare slots and get a lookup entry.
    if (tim.colour_count != 256) continue;
    const std::size_t pixels = static_cast<std::size_t>(tim.width) * tim.height;
    for (std::size_t p = 0; p < pixels; ++p) ++uses[tim.colour_table[tim.pixels[p]] & kColourMask];
  }
  for (std::size_t i = 0; i < distinct.size(); ++i) histogram[i] = {distinct[i], uses[distinct[i]]};
  return histogram;
}

// Most used first, by the exchange sort of the packing. Positions before i
// are final once pass i is done, so only the first `wanted` passes run.
void SortByUses(std::vector<HistogramEntry>& histogram, std::size_t wanted) {
  const std::size_t n = histogram.size();
  // Written as i + 1 < n because n - 1 would wrap round for an empty histogram. Entries past
  // `wanted` stay unsorted, yet none has more uses than those before it.
  for (std::size_t i = 0; i + 1 < n && i < wanted; ++i) {
    for (std::size_t j = n - 1; j > i; --j) {
      // The displaced front entry lands at j, so ties don't keep their order: A, B, C with uses 1,
      // 1, 5 become C, B, A.
      if (histogram[j].uses > histogram[i].uses) std::swap(histogram[i], histogram[j]);
    }
  }
}

// Smallest value first; equal values are exchanged too.
void SortByValue(std::uint16_t* entries, std::size_t n) {
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = n - 1; j > i; --j) {
      if (entries[i] >= entries[j]) std::swap(entries[i], entries[j]);
    }
  }
}

int ChannelDistance(std::uint16_t a, std::uint16_t b) {
  int sum = 0;
  for (int shift = 0; shift <= 10; shift += 5) {
    // The shift binds tighter than the mask, so each pass takes one 5-bit channel. 0x0100 and
    // 0x0200 differ only in the middle one, 8 against 16, giving 64.
    const int d = (a >> shift & 31) - (b >> shift & 31);
    sum += d * d;
  }
  return sum;
}

// An equal entry wins at once; otherwise the nearest, the lower index on
// ties.
std::uint16_t NearestEntry(std::uint16_t colour, const std::uint16_t* palette, std::int32_t size) {
  std::uint16_t best = 0;
  int bound = kNoDistanceBound;
  for (std::int32_t k = 0; k < size; ++k) {
    if (palette[k] == colour) return static_cast<std::uint16_t>(k);
    const int d = ChannelDistance(palette[k], colour);
    if (d < bound) {
      bound = d;
      best = static_cast<std::uint16_t>(k);
    }
  }
  return best;
}

}  // namespace

void QuantisePalette(const TimInfo* list, std::int32_t count, std::int32_t palette_size,
                     std::int32_t max_chosen, std::uint16_t* palette) {
  // A negative count would turn into a huge size when cast for the allocation.
  if (count < 0) count = 0;
  const std::int32_t chosen = std::max(0, std::min(palette_size, max_chosen));
  // The chosen colours take the end of the palette: sizes 256 and 189 give first = 67.
  const std::int32_t first = palette_size - chosen;
  std::vector<HistogramEntry> histogram;
  {
    // The inner scope frees both lists before the lookup table is allocated.
    const std::vector<std::uint16_t> gathered = GatherColours(list, count);
    const std::vector<std::uint16_t> distinct = DistinctColours(gathered);
    histogram = CountUses(list, count, distinct);
  }
  SortByUses(histogram, static_cast<std::size_t>(chosen));
  // With fewer colours than slots the rest become 0, and the sort below moves them to the front of
  // the chosen range.
  for (std::int32_t k = 0; k < chosen; ++k)
    palette[first + k] = static_cast<std::size_t>(k) < histogram.size() ? histogram[k].colour : 0;
  // Must come before the lookup is built, since that stores palette positions.
  SortByValue(palette + first, static_cast<std::size_t>(chosen));
  std::vector<std::uint16_t>& lookup = PaletteQuantisation.ColourLookup15;
  AllocateOrFail(lookup, kColours15, "\nERROR: Unable to lookup buffer");
  // Runs over the whole histogram, so colours that missed the palette are mapped to a near one as
  // well.
  for (const HistogramEntry& entry : histogram)
    lookup[entry.colour] = NearestEntry(entry.colour, palette, palette_size);
}
