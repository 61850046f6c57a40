// The stadium: its stand parts built from the stadium bank at match set-up,
// the bank's trailing section of crowd emitter points, the advert boards
// that roll from one advert to the next, and the stadium matrix of the
// pitch texture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/primitives.h"
#include "render/matrix.h"
#include "scene/models.h"
#include "scene/tim_list.h"

inline constexpr int kStandParts = 8;
inline constexpr int kStadiumObjectLimit = 9;  // eight stands and the additive part
inline constexpr int kEmitterLists = 4;
// The rolling boards one stand part may hold: each takes two vertex slots
// after the part's own vertices, all within one transform's buffers.
inline constexpr int kRollingPanelLimit = 40;
// A board qualifies as a rolling panel or an advert template when its
// texels span at least this much.
inline constexpr int kPanelMinURange = 79;
inline constexpr int kPanelMinVRange = 31;
inline constexpr std::int32_t kAdvertMilliseconds = 8000;  // each advert's time on the boards

struct EmitterPoint {
  float x, y, z, w;
};

// The rolling boards of one stand part, each kept twice: list A shows the
// incoming advert from the moving edge down, list B the outgoing one from
// the top down to the moving edge. Panel i's moving edge is the pair of
// vertex slots (A[i].vertices[0], A[i].vertices[1]); its own corners are
// B[i].vertices[0..1] (the top edge) and A[i].vertices[2..3].
struct RollingPanels {
  std::vector<PrimFST4> incoming;  // list A
  std::vector<PrimFST4> outgoing;  // list B
};

struct RollingAdverts {
  // One template per slot (ADVERT01..04): texels placed on their page,
  // texture and palette ready for the display.
  PrimFST4 templates[kAdvertSlots] = {};
  bool taken[kAdvertSlots] = {};
  // The slots taken, in slot order, and their count.
  std::int32_t present[kAdvertSlots] = {};
  std::int32_t present_count = 0;
  // Positions in `present`.
  std::int32_t current = 0;
  std::int32_t next = 0;
  std::int32_t timer = kAdvertMilliseconds;  // until the next roll
  bool rolling = false;
  float t = 0;              // the roll's progress, 0.0 to 1.0
  std::int32_t height = 0;  // H: the panels' advert height in texels
  bool clock_started = false;
  std::uint32_t last_clock = 0;
};

struct StadiumBlock {
  Instance* parts[kStadiumObjectLimit] = {};
  std::int32_t part_count = 0;
  bool has_additive_part = false;  // the bank has 19 sections
  std::uint32_t flags = 0;         // bit 0: a big screen
  std::int32_t stadium = 0;        // the stadium table's row of the match
  // Per stand part four lists of crowd emitter points, in stadium space.
  std::vector<EmitterPoint> emitters[kStandParts][kEmitterLists];
  RollingPanels panels[kStandParts];
  RollingAdverts adverts;
  // Stand part 0's matrix x ViewMatrix, made every frame for the stand
  // visibility test.
  Matrix34 stand_view = kIdentityMatrix34;
};
inline StadiumBlock Stadiums;

// The render switch words the stadium turns off for its match.
inline constexpr int kBigScreenSwitch = 5;
inline constexpr int kRollingAdvertSwitch = 9;

// Builds the stand parts of the stadium bank at (x, y, z) turned by a, b,
// their TIMs based at `first_tim`, with the rolling panels and the advert
// templates. A damaged bank is fatal.
void addnewstadium(std::uint32_t first_tim, const void* bank, std::size_t size, float x,
                   float y, float z, float a, float b);
// List A of every panel takes the advert at position `incoming` of the
// present slots, list B the one at `outgoing`.
void SetAdvertPanels(std::int32_t incoming, std::int32_t outgoing);
// True when the record is a board large enough to show a whole advert.
bool IsAdvertSized(const PrimFST4& record);
// Turns a quad's corners (texels, vertices and lights together) until its
// top edge comes first; at most four turns, keeping the last order.
void NormaliseQuad(PrimFST4& record);
// The pitch texture frame of the match's stadium.
void InitialiseStadiumMatrix();
