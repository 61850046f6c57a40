#include "scene/pitch.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/crt/crt.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/tim_files.h"
#include "render/marking_polygons.h"
#include "render/pitch_floor.h"
#include "render/polygon_shading.h"
#include "render/render_globals.h"
#include "render/renderer_interface.h"
#include "scene/colour_conversion.h"
#include "scene/mad_archives.h"
#include "scene/scene_maths.h"
#include "scene/stadium_table.h"

namespace {

// The corners of the pitch widened by the horizon margins, on the ground.
void SetHorizonCorners() {
  const float x0 = -kHorizonMarginX, x1 = Pitch.PitchLength + kHorizonMarginX;
  const float z0 = -kHorizonMarginZ, z1 = Pitch.PitchWidth + kHorizonMarginZ;
  const float corners[4][2] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
  for (int k = 0; k < 4; ++k) {
    PitchScene.HorizonCorners[k][0] = corners[k][0];
    PitchScene.HorizonCorners[k][1] = 0;
    PitchScene.HorizonCorners[k][2] = corners[k][1];
  }
}

}  // namespace

void SetPitchDimensions() {
  const bool small = Pitch.FiveASideMatch != 0;
  Pitch.PitchLength = small ? 13183 : 28672;
  Pitch.PitchWidth = small ? 10255 : 18432;
  Pitch.PitchCentreX = small ? 6591 : 14336;
  Pitch.PitchCentreZ = small ? 5127 : 9216;
  SetHorizonCorners();
}

namespace {

struct ReportText {
  char text[kMadBasePathLength + 96];
};

bool SnowWeather(std::int32_t weather) { return weather == 3 || weather == 8; }

// ---- The shade grid ----

struct LightGridHeader {
  std::uint16_t columns;
  std::uint16_t rows;
};

std::uint32_t Grey(std::uint32_t level) { return 0xff000000u + level * 0x010101u; }

// Light byte b: g = b x 1.65 kept to 15..31, grey 8g + 7.
std::uint32_t LightGrey(std::uint8_t light) {
  const auto g = std::clamp(static_cast<std::int32_t>(light * 1.65), 15, 31);
  return Grey(static_cast<std::uint32_t>(8 * g + 7));
}

// Snow hides the light: a grey of 160..206 a point.
std::uint32_t SnowGrey() { return Grey(static_cast<std::uint32_t>(160 + crt::rand() % 47)); }

// The member as a sound grid, or the fatal report naming it.
void* LoadLightGrid(std::int32_t member, LightGridHeader& header) {
  void* data = LoadMadArchiveEntry(MAD_SHADOW, member);
  const std::uint32_t size = MadArchiveMember(MAD_SHADOW, member).size;
  if (const char* fault = PitchLightGridFault(data, size)) {
    ReportText report;
    std::snprintf(report.text, sizeof report.text, "%s.MAD member %d: %s",
                  MadArchives.archives[MAD_SHADOW].base_path, member, fault);
    ExFatalError("Damaged pitch light grid", report.text);
  }
  std::memcpy(&header, data, sizeof header);
  return data;
}

void FillGrid(const std::uint8_t* lights, std::int32_t weather) {
  const std::int32_t points = PitchScene.grid_columns * PitchScene.grid_rows;
  for (std::int32_t i = 0; i < points; ++i)
    PitchScene.PitchShadeGrid[i] = SnowWeather(weather) ? SnowGrey() : LightGrey(lights[i]);
}

std::uint32_t Channel(std::uint32_t colour, int shift) { return (colour >> shift) & 0xffu; }

// The brightest points (blue 231 and up) may wear: a redder, darker patch.
// The wear value is the point's own blue / 256; the stadium's MUD member is
// loaded but holds nothing the wear reads.
void WearGrid(std::int32_t mud_member) {
  std::free(LoadMadArchiveEntry(MAD_MUD, mud_member));
  const std::int32_t points = PitchScene.grid_columns * PitchScene.grid_rows;
  for (std::int32_t i = 0; i < points; ++i) {
    std::uint32_t& point = PitchScene.ShadedGrid[i];
    const std::uint32_t b = Channel(point, 0);
    const double v = b / 256.0;
    if (!(v > 0.9 && SceneRandom(2) == 0)) continue;
    const double kv = 2 * (25 + SceneRandom(25)) * v;
    const auto red = static_cast<std::uint32_t>(std::min(255.0, b + kv));
    const auto other = static_cast<std::uint32_t>(std::max(0.0, b - 0.8 * kv));
    point = (point & 0xff000000u) | red << 16 | other << 8 | other;
  }
}

// Every interior point: (2 x itself + its four neighbours) / 6 a channel,
// from the unsmoothed values.
void SmoothGrid() {
  const std::int32_t columns = PitchScene.grid_columns, rows = PitchScene.grid_rows;
  std::array<std::uint32_t, kPitchGridLimit> before;
  std::copy(std::begin(PitchScene.ShadedGrid), std::end(PitchScene.ShadedGrid), before.begin());
  for (std::int32_t r = 1; r < rows - 1; ++r) {
    for (std::int32_t c = 1; c < columns - 1; ++c) {
      const std::int32_t i = r * columns + c;
      std::uint32_t colour = 0xff000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t sum = 2 * Channel(before[i], shift) + Channel(before[i - 1], shift) +
                                  Channel(before[i + 1], shift) +
                                  Channel(before[i - columns], shift) +
                                  Channel(before[i + columns], shift);
        colour |= std::min(sum / 6, 255u) << shift;
      }
      PitchScene.ShadedGrid[i] = colour;
    }
  }
}

// ---- The pitch texture ----

constexpr int kPitchColours = 256;
constexpr std::size_t kPitchTexels = std::size_t{kPitchTextureSide} * kPitchTextureSide;
constexpr int kShadeBaseTexel = 678;
constexpr std::uint16_t kTimWhite = 32767, kTimGrey25 = 26425;

struct PitchTim {
  std::array<std::uint16_t, kPitchColours> palette;
  const std::uint8_t* pixels;
};

// Where the pixel block of a TIM starts: behind the palette block, by that
// block's length.
std::uint64_t PixelBlockAt(const TimHeader& header) {
  return std::uint64_t{offsetof(TimHeader, colour_table_bytes)} + header.colour_table_bytes;
}

PitchTim ReadPitchTim(const void* file, std::uint32_t size, const char* name) {
  if (const char* fault = PitchTimFault(file, size)) {
    ReportText report;
    std::snprintf(report.text, sizeof report.text, "%s: %s", name, fault);
    ExFatalError("Damaged pitch texture", report.text);
  }
  const auto* bytes = static_cast<const std::uint8_t*>(file);
  TimHeader header;
  std::memcpy(&header, bytes, sizeof header);
  PitchTim tim{};
  std::memcpy(tim.palette.data(), bytes + sizeof header, sizeof tim.palette);
  tim.pixels = bytes + PixelBlockAt(header) + sizeof(TimImageHeader);
  return tim;
}

// A colour's three 5-bit channels in the layout in force: 5:6:5 keeps the
// upper five bits of green; 5:5:5 and the TIM layout of the 8-bit mode have
// three 5-bit fields.
struct Channels {
  std::uint32_t c[3];
};

bool Layout565() { return RenderGlobals.PixelFormat == PIXEL_FORMAT_565; }

Channels Split(std::uint16_t colour) {
  const int green = Layout565() ? 6 : 5, high = Layout565() ? 11 : 10;
  return {{colour >> high & 31u, colour >> green & 31u, colour & 31u}};
}

std::uint16_t Join(const Channels& ch) {
  const int green = Layout565() ? 6 : 5, high = Layout565() ? 11 : 10;
  return static_cast<std::uint16_t>(ch.c[0] << high | ch.c[1] << green | ch.c[2]);
}

// Each 2 x 2 block of level k becomes one texel of level k + 1: per channel
// (sum of the four + 2) / 4.
void ReduceLevel(int level) {
  const std::uint16_t* from = PitchLevel(level);
  std::uint16_t* to = PitchTextures.PitchTexture + PitchLevelStart(level + 1);
  const int side = kPitchTextureSide >> level, half = side / 2;
  for (int y = 0; y < half; ++y) {
    for (int x = 0; x < half; ++x) {
      const std::uint16_t* at = from + 2 * y * side + 2 * x;
      const Channels a = Split(at[0]), b = Split(at[1]), c = Split(at[side]),
                     d = Split(at[side + 1]);
      Channels mean{};
      for (int k = 0; k < 3; ++k) mean.c[k] = (a.c[k] + b.c[k] + c.c[k] + d.c[k] + 2) / 4;
      to[y * half + x] = Join(mean);
    }
  }
}

void BuildTextureLevels(const PitchTim& tim) {
  for (std::size_t i = 0; i < kPitchTexels; ++i)
    PitchTextures.PitchTexture[i] = tim.palette[tim.pixels[i]];
  for (int level = 0; level + 1 < kPitchTextureLevels; ++level) ReduceLevel(level);
}

void BindPitchSpans() {
  static_assert(kPitchTextureLevels == kPitchSpanRoutines);
  const std::uint16_t* levels[kPitchSpanRoutines];
  for (int k = 0; k < kPitchSpanRoutines; ++k) levels[k] = PitchLevel(k);
  PatchPitchSpanTextures(levels);
}

// The floor's marking shade by distance: entry i lies 3i/4 thirty-firsts of
// the way from white to the 2 x 2 level's colour.
void BuildMarkingFade() {
  const Channels base = Split(PitchLevel(kPitchTextureLevels - 1)[0]);
  for (std::uint32_t i = 0; i < kPitchShadeRampEntries; ++i) {
    const std::uint32_t k = 3 * i / 4;
    Channels ch{};
    for (int n = 0; n < 3; ++n) ch.c[n] = (961 - (31 - base.c[n]) * k) / 31;
    PitchFloor.PitchShadeRamp[i] = Join(ch);
  }
}

// The software back end's own marking slot, which the scene does not use
// while that back end is bound, softens a line's edges through this ramp:
// entry 5 the near white, the entries either side fading into the grass.
void BuildMarkingRamp() {
  for (int i = 0; i < kMarkingRampEntries; ++i) {
    const int distance = std::abs(i - kMarkingRampFull) * 6;
    MarkingRamps.MarkingRamp[i] =
        PitchFloor.PitchShadeRamp[std::min(distance, kPitchShadeRampEntries - 1)];
  }
  MarkingRamps.MarkingRampScale = 6;
}

// Each channel x becomes x - x / D; 5:6:5 darkens its 6-bit green. Bits
// outside the channels (the TIM layout's bit 15) stay.
std::uint16_t Shadowed(std::uint16_t colour, std::uint32_t d) {
  struct Field {
    int shift;
    std::uint32_t mask;
  };
  const Field fields565[3] = {{11, 31}, {5, 63}, {0, 31}};
  const Field fields555[3] = {{10, 31}, {5, 31}, {0, 31}};
  const Field* fields = Layout565() ? fields565 : fields555;
  std::uint32_t out = colour;
  for (int n = 0; n < 3; ++n) {
    const std::uint32_t x = colour >> fields[n].shift & fields[n].mask;
    out = (out & ~(fields[n].mask << fields[n].shift)) | (x - x / d) << fields[n].shift;
  }
  return static_cast<std::uint16_t>(out);
}

// Identity but for the pitch's colours, white (grey 25 under a shadow, in
// the layout in force) and the pitch shade colours. The pitch's colours are
// those of its reduced levels as well as its palette: the distant rows are
// drawn from the reduced levels, whose averaged texels are mostly not
// palette colours, and a shadow there would otherwise vanish.
void BuildShadowTable(const PitchTim& tim) {
  // A divisor of 0 would divide by zero.
  const auto d = static_cast<std::uint32_t>(
      PitchTextures.ShadowDivisor > 0 ? PitchTextures.ShadowDivisor : 2);
  std::uint16_t* table = PitchTextures.ShadeTable;
  for (std::int32_t i = 0; i < kShadowColourCount; ++i) table[i] = static_cast<std::uint16_t>(i);
  for (std::uint16_t p : tim.palette) table[p] = Shadowed(p, d);
  const std::uint16_t* reduced = PitchLevel(1);
  const std::uint16_t* end = PitchTextures.PitchTexture + PitchLevelStart(kPitchTextureLevels);
  for (const std::uint16_t* t = reduced; t != end; ++t) table[*t] = Shadowed(*t, d);
  const std::int32_t format = RenderGlobals.PixelFormat;
  table[TimColourToDisplay(kTimWhite, format)] = TimColourToDisplay(kTimGrey25, format);
  // The 8-bit mode's shades are palette indices, not colours.
  if (format == PIXEL_FORMAT_8BIT) return;
  const std::int32_t shades = std::clamp(ColourTables.PitchShadeCount, 0, kPitchShadeColours);
  for (std::int32_t k = 0; k < shades; ++k) {
    const std::uint16_t colour = ColourTables.PitchShadeColours[k];
    table[colour] = Shadowed(colour, d);
  }
}

}  // namespace

const char* PitchLightGridFault(const void* data, std::uint32_t size) {
  LightGridHeader header;
  if (!data || size < sizeof header) return "shorter than its grid";
  std::memcpy(&header, data, sizeof header);
  // One column or row would leave no cell to divide the pitch by.
  if (header.columns < 2 || header.rows < 2) return "fewer than 2 columns or rows";
  const std::uint32_t points = std::uint32_t{header.columns} * header.rows;
  if (points > kPitchGridLimit) return "more than 1000 points";
  if (size - sizeof header < points) return "shorter than its grid";
  return nullptr;
}

const char* PitchTimFault(const void* file, std::uint32_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(file);
  TimHeader header{};
  if (!file || size < sizeof header) return "a block runs past the end of the file";
  std::memcpy(&header, bytes, sizeof header);
  if ((header.flags & kTimPixelModeMask) != kTimMode8Bit) return "not an 8-bit TIM";
  // The colour count is width + (height - 1) x 65536: only 256 x 1 is 256.
  if (header.colour_count != kPitchColours || header.colour_table_height != 1)
    return "its palette is not 256 x 1 colours";
  const std::uint64_t pixels_at = PixelBlockAt(header);
  if (header.colour_table_bytes < sizeof header - 8 + 2 * kPitchColours ||
      pixels_at + sizeof(TimImageHeader) > size)
    return "a block runs past the end of the file";
  TimImageHeader image{};
  std::memcpy(&image, bytes + pixels_at, sizeof image);
  if (image.width_units * 2 != kPitchTextureSide || image.height != kPitchTextureSide)
    return "its pixels are not 256 x 256";
  if (image.image_bytes < sizeof image + kPitchTexels || pixels_at + image.image_bytes > size)
    return "a block runs past the end of the file";
  return nullptr;
}

void BuildPitchShadeGrid(std::int32_t stadium, std::int32_t wear) {
  if (stadium < 0 || stadium >= kStadiumCount) {
    ReportText report;
    std::snprintf(report.text, sizeof report.text, "Stadium %d outside 0..30", stadium);
    ExFatalError("BuildPitchShadeGrid", report.text);
  }
  const StadiumRow& row = kStadiumTable[stadium];
  PitchScene.stadium_kind = row.kind;
  LightGridHeader header;
  void* data = LoadLightGrid(row.shadow_member, header);
  PitchScene.grid_columns = header.columns;
  PitchScene.grid_rows = header.rows;
  // Integer divisions, kept as floats.
  PitchScene.cell_width = static_cast<float>((Pitch.PitchLength + 4096) / (header.columns - 1));
  PitchScene.cell_depth = static_cast<float>((Pitch.PitchWidth + 6144) / (header.rows - 1));

  const std::int32_t weather = MatchWeatherCode();
  FillGrid(static_cast<const std::uint8_t*>(data) + sizeof header, weather);
  std::free(data);
  std::copy(std::begin(PitchScene.PitchShadeGrid), std::end(PitchScene.PitchShadeGrid),
            std::begin(PitchScene.ShadedGrid));
  if (wear && !SnowWeather(weather)) WearGrid(row.mud_member);
  SmoothGrid();
}

std::uint32_t GetPitchShadeAt(float x, float z) {
  if (PitchScene.grid_columns < 1 || PitchScene.grid_rows < 1) return 0;
  const std::int32_t c = std::clamp(RoundToWhole((x + 2048) / PitchScene.cell_width), 0,
                                    PitchScene.grid_columns - 1);
  const std::int32_t r = std::clamp(RoundToWhole((z + 3072) / PitchScene.cell_depth), 0,
                                    PitchScene.grid_rows - 1);
  return PitchScene.PitchShadeGrid[r * PitchScene.grid_columns + c];
}

void LoadPitchTextures() {
  std::int32_t& counter = PitchScene.PitchTextureCounter;
  counter = (counter < 0 || counter + 1 >= kPitchTextureCount) ? 0 : counter + 1;
  const std::int32_t weather = MatchWeatherCode();
  char name[48];
  if (SnowWeather(weather))
    std::snprintf(name, sizeof name, "gamedata\\pitch\\snow.tim");
  else
    std::snprintf(name, sizeof name, "gamedata\\pitch\\pitch%03d.tim", counter);
  void* file = LoadWholeFile(name, DISK_UNLESS_COMPACT);
  PitchTim tim = ReadPitchTim(file, ExDataFiles.LoadedFileSize, name);

  for (std::uint16_t& colour : tim.palette)
    colour = TimColourToDisplay(colour, RenderGlobals.PixelFormat);
  if (RenderPath.SoftwareTexturePath && (weather == 4 || weather == 9))
    LightenPaletteForWeather(tim.palette.data(), kPitchColours);
  BuildTextureLevels(tim);
  BindPitchSpans();
  BuildMarkingFade();
  BuildMarkingRamp();
  PitchScene.PitchTextureBase = PitchTextures.PitchTexture[kShadeBaseTexel];
  ShadePitchColours();
  BuildShadowTable(tim);
  PolygonShading.ShadeTable = PitchTextures.ShadeTable;
  std::free(file);
}
