// Fuzz target: the banner's glyph index and message file on any bytes. The
// input is a 16-bit length, that many bytes of hardware.off, the rest
// going.mad. Files the checks take are installed with a font picture and
// every section scrolled for a while across a 64 x 40 screen, so a bound
// the checks miss shows as a read past a buffer; a refused pair must leave
// nothing loaded.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "render/renderer_drivers.h"
#include "render/texture_store.h"
#include "scene/match_assets.h"
#include "session/big_screen_banner.h"

namespace {

BigScreenBuffer<std::uint8_t> Copy(const std::uint8_t* data, std::size_t size) {
  BigScreenBuffer<std::uint8_t> b(static_cast<std::uint8_t*>(std::malloc(size ? size : 1)));
  if (size) std::memcpy(b.get(), data, size);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t index_size = std::min<std::size_t>(data[0] | (data[1] << 8), size - 2);
  const std::uint8_t* index = data + 2;
  const std::uint8_t* messages = index + index_size;
  const std::size_t message_size = size - 2 - index_size;

  BigScreenData = {};
  BigScreenBanner = {};
  RendererSelection.BannerActive = 0;
  MatchAssets.BigScreenTim = 1;
  TimPlacementRecord& p = TextureStore.TimPlacement[1];
  p = {};
  p.x = 192;
  p.y = 216;
  p.width = 64;
  p.height = 40;
  BigScreenBuffer<std::uint8_t> font(static_cast<std::uint8_t*>(std::malloc(kBigScreenFontBytes)));
  for (int i = 0; i < kBigScreenFontBytes; ++i) font[i] = static_cast<std::uint8_t>(i * 7);
  const bool taken = BigScreenGlyphIndexFault(index, index_size) == nullptr &&
                     BigScreenMessagesFault(messages, message_size) == nullptr;
  const bool installed = InstallBigScreenData(std::move(font), index, index_size,
                                              Copy(messages, message_size),
                                              static_cast<std::uint32_t>(message_size));
  if (installed != taken || BigScreenData.loaded != taken) __builtin_trap();
  if (installed) {
    for (std::int32_t section = 0; section < 4; ++section) {
      ShowBigScreenSection(section);
      for (int step = 0; step < 300; ++step) ScrollBigScreenBanner();
    }
  }
  FreeBigScreenData();
  return 0;
}
