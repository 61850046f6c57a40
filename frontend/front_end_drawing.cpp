/*
 * Holds the drawing steps the front-end screens share, mostly acting on global blocks. A 640x480
 * buffer of 16-bit pixels is the common canvas: SelectFrontEndDrawBuffer points the rasteriser at
 * it, and CopyFrontEndBuffer moves a buffer to the back buffer, which LockFrontEndBackBuffer must
 * have locked first. Team names and captions go through the current front-end font, and a name's x
 * is shifted by its measured width for alignment. The display and renderer mode lists are rebuilt
 * from nothing at each call.
 */
#include "frontend/front_end_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/team_names.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_state.h"
#include "frontend/league_season.h"
#include "frontend/screen_ids.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/surfaces.h"
#include "records/team_ids.h"
#include "render/rasteriser.h"
#include "render/render_globals.h"
#include "render/text_font.h"

namespace {

constexpr std::int32_t kCaptionX = 320, kCaptionY = 370, kCaptionPage = 4;
constexpr std::int32_t kCentred = 1, kRightAligned = 2;
constexpr std::size_t kCaptionBytes = 64;

// The rounds of a knockout by the teams still in it: 2 the final, then the
// semi and quarter finals and rounds 3, 2 and 1 for 16, 32 and 64.
constexpr std::int32_t kRoundTeams[6] = {2, 4, 8, 16, 32, 64};
constexpr const char* kCupRounds[6] = {"FINAL",   "SEMI FINALS", "QUARTER FINALS",
                                       "ROUND 3", "ROUND 2",     "ROUND 1"};

// The index found here also picks the name in kCupRounds, so both tables must keep the same order:
// 8 teams give 2, QUARTER FINALS. Another number, such as 3, gives -1.
std::int32_t RoundOf(std::int32_t teams) {
  for (std::int32_t i = 0; i < 6; ++i)
    if (kRoundTeams[i] == teams) return i;
  return -1;
}

void DrawCaption(const char* text) {
  DrawStringAligned(CurrentFrontEndFont(), kCaptionX, kCaptionY, 1.0f, text, kCentred,
                    kCaptionPage);
}

bool UsableByFrontEnd(const DisplayMode& m) {
  return m.bits_per_pixel <= 16 && m.height < 768 && m.height < m.width && m.width < 1024 &&
         m.height > 200 && m.width != 400 && m.height != 300;
}

}  // namespace

void* GameAlloc(std::size_t size) { return ExAlloc(size); }

void GameFree(void* block) {
  if (block) ExFree(block);
}

std::int32_t LockFrontEndBackBuffer() {
  FrontEndDrawingBlock& d = FrontEndDrawing;
  if (!ExLockBackBuffer(&d.BackBufferDesc)) {
    // Clearing the pointer on failure makes CopyFrontEndBuffer do nothing.
    d.BackBufferPixels = nullptr;
    return 0;
  }
  d.BackBufferPixels = static_cast<std::uint16_t*>(d.BackBufferDesc.lpSurface);
  return 1;
}

// The row table is rebuilt only when the buffer or its rows change; the
// rasteriser is pointed at it every time, so a frame never draws into
// whatever another pass left it on.
void SelectFrontEndDrawBuffer() {
  std::uint16_t* buffer = FrontEndState.FrontEndDrawBuffer;
  if (!buffer) return;
  auto* bytes = reinterpret_cast<std::uint8_t*>(buffer);
  UpdateFrameRowTable(bytes, kFrontEndBufferPitch, kFrontEndHeight);
  // The buffer holds a 640x480 screen and no more.
  const std::int32_t width = std::clamp(RenderGlobals.ScreenWidth, 0, kFrontEndWidth);
  const std::int32_t height = std::clamp(RenderGlobals.ScreenHeight, 0, kFrontEndHeight);
  SetRasterTarget(kFrontEndBufferPitch, RenderGlobals.PixelFormat != PIXEL_FORMAT_8BIT ? 1 : 0,
                  width, height, 0, width, 0, height);
  SetRasterSurface(bytes);
}

void CopyFrontEndBuffer(const std::uint16_t* buffer) {
  const FrontEndDrawingBlock& d = FrontEndDrawing;
  // The pointer alone is not enough: LockFrontEndBackBuffer clears it only when a lock fails, so
  // it can outlive the unlock that makes it invalid.
  if (!buffer || !d.BackBufferPixels || !ExSurfaces.back_locked) return;
  const auto rows = std::min<std::uint32_t>(kFrontEndHeight, d.BackBufferDesc.dwHeight);
  const auto columns = std::min<std::uint32_t>(kFrontEndWidth, d.BackBufferDesc.dwWidth);
  // The back buffer's pitch is in bytes and may differ from 1280, so rows are copied one at a
  // time: the target steps by pitch, the source by 640 pixels.
  const std::int32_t pitch = d.BackBufferDesc.lPitch;
  auto* target = reinterpret_cast<std::uint8_t*>(d.BackBufferPixels);
  for (std::uint32_t row = 0; row < rows; ++row)
    std::memcpy(target + static_cast<std::ptrdiff_t>(row) * pitch,
                buffer + static_cast<std::size_t>(row) * kFrontEndWidth,
                columns * sizeof(std::uint16_t));
}

void MoveFrontEndPanels() {
  FrontEndStateBlock& s = FrontEndState;
  auto move = [](std::int32_t& position, std::int32_t target) {
    // The difference is taken in 64 bits so that far-apart values cannot overflow, and the shift
    // rounds down: a distance of 1 gives a step of 0, but -1 gives -1, so a shrinking coordinate
    // arrives and a growing one does not.
    const std::int64_t step = (std::int64_t{target} - position) >> 1;
    position = static_cast<std::int32_t>(position + step);
  };
  for (int i = 0; i < kPanelPairs; ++i) {
    move(s.PanelPositions[i].x, s.PanelTargets[i].x);
    move(s.PanelPositions[i].y, s.PanelTargets[i].y);
  }
}

void PrintTeamName(std::int32_t x, std::int32_t y, std::int32_t scale, std::int32_t team) {
  TextFont* font = CurrentFrontEndFont();
  if (!font || team < 0 || team >= kTeamIdCount) return;
  if (team < kDatabaseTeamIds) {
    font->DrawTextId(x, y, scale, TeamNameTextId(team));
    return;
  }
  // A custom team without a name has a null here and draws nothing.
  if (const char* name = TeamNames.TeamLongNames[team]) font->DrawString(x, y, scale, name);
}

void DrawTeamName(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t team,
                  std::int32_t align) {
  // Every align but 1 ends the name at x, 2 included; in DrawTeamNameAligned 1 means centred
  // instead.
  if (align != 1) x -= GetTeamNameWidth(team);
  PrintTeamName(x, y, z, team);
}

void DrawTeamNameAligned(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t team,
                         std::int32_t alignment, std::int32_t font_page) {
  TextFont* font = CurrentFrontEndFont();
  if (!font) return;
  // The page is chosen before the width is measured, so measuring and drawing happen with the same
  // one selected; it stays selected afterwards.
  if (font->CurrentPage != font_page) font->SelectPage(font_page);
  if (alignment == kRightAligned) x -= GetTeamNameWidth(team);
  else if (alignment == kCentred) x -= GetTeamNameWidth(team) / 2;
  PrintTeamName(x, y, z, team);
}

void DrawYearAndWeek() {
  const LeagueSeasonBlock& s = LeagueSeason;
  char text[kCaptionBytes];
  std::snprintf(text, sizeof text, "YEAR %d, WEEK %d", s.SeasonYear, s.SeasonWeek + 1);
  DrawCaption(text);
}

void DrawStageCaption() {
  const CompetitionProgressBlock& p = CompetitionProgress;
  const std::int32_t round = RoundOf(p.TeamsRemaining);
  // This comes before the choice of game, so a mini league also gets no caption unless its number
  // of teams is in the table, though its caption doesn't name the round.
  if (round < 0) return;
  char text[kCaptionBytes];
  switch (FrontEndState.CurrentGameType) {
    case GAME_KNOCKOUT_CUP:
      DrawCaption(kCupRounds[round]);
      return;
    case GAME_CUSTOM_KNOCKOUT_STAGE:
      std::snprintf(text, sizeof text, "STAGE %d - %s", p.CurrentStage + 1, kCupRounds[round]);
      DrawCaption(text);
      return;
    case GAME_CUSTOM_LEAGUE_STAGE:
      std::snprintf(text, sizeof text, "STAGE %d - MINI LEAGUE", p.CurrentStage + 1);
      DrawCaption(text);
      return;
    default:
      return;
  }
}

void CollectDisplayModes() {
  FrontEndDrawingBlock& d = FrontEndDrawing;
  std::fill(std::begin(d.FrontEndDisplayModes), std::end(d.FrontEndDisplayModes), nullptr);
  d.FrontEndDisplayModeCount = 0;
  const DisplayDevice* device = ExDisplay.selected_device;
  if (!device) return;
  // The list keeps pointers into the device's own chain, not copies, so they are good only as long
  // as that chain is.
  for (DisplayMode* m = device->modes; m && d.FrontEndDisplayModeCount < kFrontEndDisplayModeLimit;
       m = m->next)
    if (UsableByFrontEnd(*m)) d.FrontEndDisplayModes[d.FrontEndDisplayModeCount++] = m;
}

void ListRendererModes() {
  FrontEndDrawingBlock& d = FrontEndDrawing;
  RendererDescriptor* descriptors = nullptr;
  std::int32_t count = 0;
  if (!EnumerateRenderers(&descriptors, &count) || count <= 0) {
    ExMessageBox("", "NO RENDERERS");
    // A zero count lets the code below run on and leave an empty list, where returning here would
    // keep the old one.
    count = 0;
  }
  d.RendererModeCount = 0;
  for (std::int32_t r = 0; r < count && descriptors; ++r) {
    const RendererDescriptor& descriptor = descriptors[r];
    for (std::int32_t m = 0; m < descriptor.mode_count && descriptor.modes; ++m) {
      const RendererMode& mode = descriptor.modes[m];
      // Skipped modes still count in m, so ModeIndex is the place within the descriptor: after an
      // 8-bit mode 0, the first entry has index 1.
      if (mode.bpp <= 8 || d.RendererModeCount >= kRendererModeListLimit) continue;
      RendererModeEntry& entry = d.RendererModeList[d.RendererModeCount++];
      std::memcpy(entry.RendererName, descriptor.name, kRendererNameLength);
      entry.DescriptorIndex = r;
      entry.ModeIndex = m;
      entry.Height = mode.height;
      entry.Width = mode.width;
      entry.BitsPerPixel = mode.bpp;
    }
  }
}
