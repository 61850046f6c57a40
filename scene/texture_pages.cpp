#include "scene/texture_pages.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "scene/colour_conversion.h"
#include "scene/match_assets.h"
#include "scene/palette_quantisation.h"
#include "scene/texture_failures.h"

namespace {

constexpr const char* kNoSortArray = "Cannot Malloc space for sort array";
constexpr const char* kNoPageSpace = "Cannot Fits any more tims. No more TPAGE space left";
constexpr const char* kBacksName = "GAMEDATA\\TEAMS\\BACKS.MAD";
constexpr int kGutter = 2;
constexpr int kSearchStep = 4;
constexpr int kOccupancyBytes = kTexturePageCount * kTexturePageBytes;

// A back end that addresses textures by handle gets one per page: the page
// number + 1, so that no page's handle is 0.
TextureHandle PageHandle(int page) { return static_cast<TextureHandle>(page + 1); }

template <class T>
void Release(std::vector<T>& store) {
  std::vector<T>().swap(store);
}

std::uint8_t* OccupancyRow(int page, int row) {
  return TexturePacking.Occupancy.data() + page * kTexturePageBytes + row * kTexturePageSide;
}

// A texel outside the page counts as free.
bool Reserved(int page, int x, int y) {
  if (x >= kTexturePageSide || y >= kTexturePageSide) return false;
  return OccupancyRow(page, y)[x] != 0;
}

// Samples the border of the W x H rectangle at (x, y) every fourth texel.
bool CandidateFits(int page, int x, int y, int w, int h) {
  if (x + w > kTexturePageSide || y + h > kTexturePageSide) return false;
  for (int r = y; r < y + h; r += kSearchStep) {
    if (Reserved(page, x, r) || Reserved(page, x + w, r)) return false;
  }
  for (int c = x; c < x + w; c += kSearchStep) {
    if (Reserved(page, c, y) || Reserved(page, c, y + h)) return false;
  }
  return true;
}

// Reserves the rectangle and moves the fill marks of the rows and columns
// it covers past it.
void TakePlace(int page, int x, int y, int w, int h) {
  for (int r = y; r < y + h; ++r) std::memset(OccupancyRow(page, r) + x, 1, w);
  std::uint16_t* rows = TexturePacking.RowFillMarks[page];
  std::uint16_t* columns = TexturePacking.ColumnFillMarks[page];
  for (int r = y; r < y + h; ++r) {
    if (x <= rows[r]) rows[r] = static_cast<std::uint16_t>(rows[r] + w);
  }
  for (int c = x; c < x + w; ++c) {
    if (y <= columns[c]) columns[c] = static_cast<std::uint16_t>(columns[c] + h);
  }
}

struct Place {
  int x = 0, y = 0;
};

// A wide TIM is searched for column by column, any other row by row; each
// line starts at its fill mark.
bool FindPlaceInPage(int page, int w, int h, int gx, int gy, Place& place) {
  const int reserved_w = w + gx, reserved_h = h + gy;
  const int x_end = 257 - w - gx, y_end = 257 - h - gy;
  if (w > h) {
    for (int x = 0; x < x_end; x += kSearchStep) {
      for (int y = TexturePacking.ColumnFillMarks[page][x]; y < y_end; y += kSearchStep) {
        if (CandidateFits(page, x, y, reserved_w, reserved_h)) {
          place = {x, y};
          return true;
        }
      }
    }
  } else {
    for (int y = 0; y < y_end; y += kSearchStep) {
      for (int x = TexturePacking.RowFillMarks[page][y]; x < x_end; x += kSearchStep) {
        if (CandidateFits(page, x, y, reserved_w, reserved_h)) {
          place = {x, y};
          return true;
        }
      }
    }
  }
  return false;
}

struct SortEntry {
  std::int32_t tim = 0;
  std::int64_t area = 0;
};

// Largest area first. Equal areas are never exchanged with each other
// directly; their order is whatever this exchange sort leaves.
void SortByArea(std::vector<SortEntry>& entries) {
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = n - 1; j > i; --j) {
      if (entries[j].area > entries[i].area) std::swap(entries[i], entries[j]);
    }
  }
}

// The 8-bit mode's texel of a TIM colour: its palette entry through the
// lookup (which nothing but the quantisation fills), 0 for colour 0.
std::uint8_t PaletteTexel(const TimInfo& tim, int index) {
  const std::uint16_t colour = tim.colour_table[index] & 0x7fff;
  const std::vector<std::uint16_t>& lookup = PaletteQuantisation.ColourLookup15;
  if (colour == 0 || colour >= lookup.size()) return 0;
  return static_cast<std::uint8_t>(lookup[colour] & 0xff);
}

std::uint8_t Texel(const TimInfo& tim, int index, bool palette_mode) {
  return palette_mode ? PaletteTexel(tim, index) : static_cast<std::uint8_t>(index);
}

// The TIM's texels into its place, row by row; 16-colour pixels low nibble
// first.
void CopyTexels(const TimInfo& tim, const TimPlacementRecord& place) {
  if (tim.colour_count != 16 && tim.colour_count != 256) return;
  const bool palette_mode = RenderGlobals.PixelFormat == PIXEL_FORMAT_8BIT;
  const bool nibbles = tim.colour_count == 16;
  const int row_bytes = nibbles ? tim.width / 2 : tim.width;
  std::uint8_t* page = TexturePage(place.page);
  for (int v = 0; v < tim.height; ++v) {
    const std::uint8_t* from = tim.pixels + static_cast<std::size_t>(v) * row_bytes;
    std::uint8_t* to = page + (place.y + v) * kTexturePageSide + place.x;
    if (!nibbles && !palette_mode) {
      std::memcpy(to, from, tim.width);
      continue;
    }
    for (int u = 0; u < tim.width; ++u) {
      const int index = nibbles ? (from[u / 2] >> (u % 2 * 4)) & 15 : from[u];
      to[u] = Texel(tim, index, palette_mode);
    }
  }
}

bool WeatherLightensTextures() {
  if (RenderGlobals.PixelFormat == PIXEL_FORMAT_8BIT || !RenderPath.SoftwareTexturePath)
    return false;
  const std::int32_t weather = MatchWeatherCode();
  return weather == 4 || weather == 9;
}

void LightenTim(std::int32_t tim) {
  if (tim < 0 || tim >= TimLists.TimCount) return;
  TimInfo& info = TimLists.TimList[tim];
  const auto count = static_cast<std::int32_t>(info.colour_count);
  LightenPaletteForWeather(TextureStore.TimPalettes[tim], count);
  LightenPaletteForWeather(info.colour_table, count);
}

void LightenForWeather() {
  for (std::int32_t t = 0; t < MatchAssets.MatchMenuTextureBase && t < TimLists.TimCount; ++t)
    LightenTim(t);
  LightenTim(MatchAssets.MatchFlagTims + 2);
  LightenTim(MatchAssets.MatchFlagTims + 3);
}

// The heads' banks lie inside the heads file and stay; every other
// registered bank goes.
void FreeRegisteredBanks() {
  for (std::int32_t i = std::max(0, TimLists.HeadTimBankCount); i < TimLists.PendingTimBankCount;
       ++i) {
    FreeMatchFile(TimLists.PendingTimBanks[i]);
    TimLists.PendingTimBanks[i] = nullptr;
  }
  for (std::int32_t i = 0; i < TimLists.StadiumTimBankCount; ++i) {
    FreeMatchFile(TimLists.StadiumTimBanks[i]);
    TimLists.StadiumTimBanks[i] = nullptr;
  }
  TimLists.PendingTimBankCount = 0;
  TimLists.StadiumTimBankCount = 0;
}

}  // namespace

void BuildTexturePages() {
  SetFixedPaletteEntries();
  if (RenderGlobals.PixelFormat == PIXEL_FORMAT_8BIT) {
    QuantisePalette(TimLists.TimList, TimLists.TimCount, kPaletteColours, 189,
                    TextureStore.DisplayPalette);
  }
  // Added after the palette is chosen: in the 8-bit mode their colours have
  // no say in it.
  for (int team = 0; team < 2; ++team) {
    const LoadedFile& backs = MatchAssets.backs[team];
    MatchAssets.backs_first[team] = RegisterTimBank(backs.data, backs.size, kBacksName);
  }
  if (WeatherLightensTextures()) LightenForWeather();
  PackTexturePages(TimLists.TimList, TimLists.TimCount);
  TextureStore.MatchTimCount = TimLists.TimCount;
  FreeRegisteredBanks();
}

std::int32_t PackTexturePagesAsFar(const TimInfo* list, std::int32_t count) {
  if (count > kTimLimit) ExFatalError(kTimFailure, kTooManyTims);
  if (count < 0) count = 0;
  std::memset(TexturePacking.RowFillMarks, 0, sizeof TexturePacking.RowFillMarks);
  std::memset(TexturePacking.ColumnFillMarks, 0, sizeof TexturePacking.ColumnFillMarks);
  std::vector<SortEntry> sorted;
  AllocateOrFail(sorted, static_cast<std::size_t>(count), kNoSortArray);
  for (std::int32_t i = 0; i < count; ++i) sorted[i] = {i, std::int64_t{list[i].width} * list[i].height};
  SortByArea(sorted);
  // The map's failure is the sort array's: either leaves nothing to pack with.
  AllocateOrFail(TexturePacking.Occupancy, kOccupancyBytes, kNoSortArray);
  std::int32_t placed = 0;
  for (const SortEntry& entry : sorted) {
    const TimInfo& tim = list[entry.tim];
    TimPlacementRecord& place = TextureStore.TimPlacement[entry.tim];
    if (!FindTexturePageSpace(place, tim.width, tim.height)) break;
    CopyTexels(tim, place);
    ++placed;
  }
  Release(TexturePacking.Occupancy);
  if (RenderGlobals.PixelFormat == PIXEL_FORMAT_8BIT) Release(PaletteQuantisation.ColourLookup15);
  return placed;
}

void PackTexturePages(const TimInfo* list, std::int32_t count) {
  if (PackTexturePagesAsFar(list, count) < count) ExFatalError(kTimFailure, kNoPageSpace);
}

std::int32_t FindTexturePageSpace(TimPlacementRecord& record, std::int32_t width,
                                  std::int32_t height) {
  if (width < 0 || height < 0 || width > kTexturePageSide || height > kTexturePageSide) return 0;
  if (TexturePacking.Occupancy.size() != kOccupancyBytes)
    AllocateOrFail(TexturePacking.Occupancy, kOccupancyBytes, kNoSortArray);
  int gx = RenderPath.SoftwareRendererActive ? 0 : kGutter;
  int gy = gx;
  if (width == kTexturePageSide) gx = 0;
  if (height == kTexturePageSide) gy = 0;
  for (int page = 0; page < kTexturePageCount; ++page) {
    Place place;
    if (!FindPlaceInPage(page, width, height, gx, gy, place)) continue;
    TakePlace(page, place.x, place.y, width + gx, height + gy);
    record.x = static_cast<std::uint8_t>(place.x + gx);
    record.y = static_cast<std::uint8_t>(place.y + gy);
    record.width = static_cast<std::uint16_t>(width);
    record.height = static_cast<std::uint16_t>(height);
    record.handle = PageHandle(page);
    record.page = static_cast<std::uint8_t>(page);
    return 1;
  }
  return 0;
}
