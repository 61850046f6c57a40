/*
 * Reduces a picture of 16-bit pixels to a colour table plus one index per pixel, then hands both
 * to the TIM writer. Pixels are first counted by value; the counts decide whether the colours fit
 * as they are or go through the median cut, and they weight that cut. Each distinct colour is then
 * matched to its nearest palette entry once, and the pixels are translated through that map.
 */
#include "tools/data_builder/indexed_tim.h"

#include <algorithm>
#include <array>
#include <map>

#include "records/tim_files.h"
#include "tools/data_builder/tim_canvas.h"
#include "tools/data_builder/tim_writer.h"

namespace data_builder {
namespace {

using Rgb = std::array<int, 3>;  // 5-bit red, green, blue

// Red sits in the high bits: 0x7C00 gives {31, 0, 0}. Bit 15 is dropped, so two pixel values that
// differ there alone yield the same channels.
Rgb ChannelsOf(std::uint16_t pixel555) {
  return {pixel555 >> 10 & 31, pixel555 >> 5 & 31, pixel555 & 31};
}

struct Use {
  Rgb rgb;
  long count;
};

// A box of the colours in use, cut in two along its widest channel at the
// weighted median until there are enough boxes.
struct Box {
  std::vector<Use> uses;
  long Count() const {
    long n = 0;
    for (const Use& u : uses) n += u.count;
    return n;
  }
  int WidestChannel(int& range) const {
    int best = 0;
    range = -1;
    for (int c = 0; c < 3; ++c) {
      int lo = 31, hi = 0;
      for (const Use& u : uses) lo = std::min(lo, u.rgb[c]), hi = std::max(hi, u.rgb[c]);
      if (hi - lo > range) range = hi - lo, best = c;
    }
    return best;
  }
  Rgb Mean() const {
    long sum[3] = {};
    const long n = Count();
    for (const Use& u : uses)
      for (int c = 0; c < 3; ++c) sum[c] += u.rgb[c] * u.count;
    // Adding n / 2 rounds to the nearest: channel 10 once and 11 twice is (32 + 1) / 3 = 11. The
    // box must hold a pixel, or n is zero.
    return {static_cast<int>((sum[0] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
            static_cast<int>((sum[2] + n / 2) / n)};
  }
};

std::vector<Rgb> MedianCut(std::vector<Use> uses, std::size_t wanted) {
  std::vector<Box> boxes{{std::move(uses)}};
  while (boxes.size() < wanted) {
    // The box to cut: the most pixels times its widest range.
    std::size_t pick = boxes.size();
    long best = 0;
    for (std::size_t b = 0; b < boxes.size(); ++b) {
      int range = 0;
      boxes[b].WidestChannel(range);
      // A box with one colour or a range of zero weighs 0 and cannot be picked; when no other is
      // left the loop ends with fewer colours than wanted.
      const long weight = boxes[b].uses.size() > 1 ? boxes[b].Count() * range : 0;
      if (weight > best) best = weight, pick = b;
    }
    if (pick == boxes.size()) break;
    Box& box = boxes[pick];
    int range = 0;
    const int c = box.WidestChannel(range);
    std::stable_sort(box.uses.begin(), box.uses.end(),
                     [c](const Use& a, const Use& b) { return a.rgb[c] < b.rgb[c]; });
    const long half = box.Count() / 2;
    long seen = 0;
    std::size_t cut = 1;
    for (; cut < box.uses.size(); ++cut) {
      seen += box.uses[cut - 1].count;
      if (seen >= half) break;
    }
    // Both halves keep a colour: with counts 1, 1, 5 the half is 3, the loop runs out at 3 and
    // this pulls the cut back to 2.
    cut = std::min(cut, box.uses.size() - 1);
    // Copied out before the resize drops it; `box` is not used after push_back, which may move the
    // boxes.
    Box upper{{box.uses.begin() + static_cast<long>(cut), box.uses.end()}};
    box.uses.resize(cut);
    boxes.push_back(std::move(upper));
  }
  std::vector<Rgb> palette;
  for (const Box& b : boxes) palette.push_back(b.Mean());
  return palette;
}

int Nearest(const std::vector<Rgb>& palette, const Rgb& rgb) {
  int best = 0;
  int distance = 1 << 30;
  for (std::size_t k = 0; k < palette.size(); ++k) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += (palette[k][c] - rgb[c]) * (palette[k][c] - rgb[c]);
    if (d < distance) distance = d, best = static_cast<int>(k);
  }
  return best;
}

}  // namespace

IndexedPicture IndexPicture(const SpritePicture& picture, int colours) {
  std::map<std::uint16_t, long> counts;
  for (std::uint16_t p : picture.pixels)
    if (p != 0) ++counts[p];
  std::vector<Use> uses;
  for (const auto& [pixel, count] : counts) uses.push_back({ChannelsOf(pixel), count});
  std::vector<Rgb> palette;
  // Strictly less, as entry 0 is taken: with 16 entries 15 colours fit and 16 are cut to 15. A
  // picture with nothing opaque comes this way too, so the cut gets no empty box.
  if (uses.size() < static_cast<std::size_t>(colours)) {
    for (const Use& u : uses) palette.push_back(u.rgb);
  } else {
    palette = MedianCut(std::move(uses), static_cast<std::size_t>(colours - 1));
  }
  IndexedPicture out{picture.width, picture.height, std::vector<std::uint16_t>(colours, 0), {}};
  for (std::size_t k = 0; k < palette.size(); ++k)
    out.colours[k + 1] = OpaqueColour(palette[k][0], palette[k][1], palette[k][2]);
  std::map<std::uint16_t, std::uint8_t> index;
  for (const auto& [pixel, count] : counts)
    index[pixel] = static_cast<std::uint8_t>(Nearest(palette, ChannelsOf(pixel)) + 1);
  out.pixels.reserve(picture.pixels.size());
  for (std::uint16_t p : picture.pixels) out.pixels.push_back(p == 0 ? 0 : index[p]);
  return out;
}

Bytes IndexedTim(const SpritePicture& picture, int bits) {
  const IndexedPicture indexed = IndexPicture(picture, bits == 4 ? 16 : 256);
  TimDescription tim;
  tim.bits = bits;
  tim.width = indexed.width;
  tim.height = indexed.height;
  tim.colours = indexed.colours;
  tim.pixels = indexed.pixels;
  return TimImage(tim);
}

}  // namespace data_builder
