#include "tools/frame_tool/line_up.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "database/match_teams.h"
#include "match/ball.h"
#include "match/match_codes.h"
#include "match/pitch_dimensions.h"
#include "match/player_animation.h"
#include "render/view_setup.h"
#include "scene/figures.h"
#include "session/match_camera.h"
#include "session/replay_frames.h"
#include "tools/frame_tool/frame_match.h"
#include "tools/frame_tool/moments.h"

namespace frame_tool {
namespace {

// Clips of the engine's table the line-up stands in.
constexpr std::int16_t kStandClip = 154;
constexpr std::int16_t kCardClip = 98;
constexpr std::int16_t kFlagUpClip = 100;
// A phase above 0: a first phase of 0 reads as the clip before's end.
constexpr std::int32_t kPosePhase = 1024;

constexpr int kSkinFigures = 4;
constexpr int kFirstSkinRecord = 1;
constexpr int kSecondSkeletonRecord = 5;
constexpr int kFirstSkeletonRecord = 6;
constexpr std::int32_t kNearestEye = 1300;
constexpr std::int32_t kDetailLevels = 4;

enum class Facing : std::uint8_t { kCamera, kAway, kSide };

struct Spot {
  std::int32_t record;
  std::int16_t clip;
};

struct Row {
  const char* name;
  std::vector<Spot> spots;
  std::int32_t spacing;
  Facing facing;
};

bool OddPeriod() { return (Match.PeriodCode & 1) != 0; }

// Draw space and the world differ by the half turn of odd periods.
Point3 WorldPoint(std::int32_t x, std::int32_t z) {
  if (OddPeriod()) {
    x = Pitch.PitchLength - x;
    z = Pitch.PitchWidth - z;
  }
  return {static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(z)};
}

void HideEveryFigure() {
  const std::int32_t records = std::min<std::int32_t>(Match.PlayerCount + 3, kMatchRecordCount);
  for (std::int32_t i = 0; i < records; ++i) Match.MatchPlayers[i].active = 0;
  Match.SubstitutionState[0] = Match.SubstitutionState[1] = 0;
  // The officials are drawn while this is set, whatever their records say.
  Match.OfficialsActive = 0;
}

void PoseFigure(PlayerRecord& p, std::int32_t x, std::int32_t z, std::int16_t clip, Facing facing) {
  p.position = WorldPoint(x, z);
  p.origin = p.target = p.position;
  p.velocity = {};
  p.speed = 0;
  SetPlayerAnimation(p, clip);
  p.previous_clip = clip;
  p.clip_clock = kPosePhase;
  p.mirrored = 0;
  // Forward in draw space, then in the world.
  std::int32_t fx = facing == Facing::kSide ? 4096 : 0;
  std::int32_t fz = facing == Facing::kSide ? 0 : facing == Facing::kCamera ? -4096 : 4096;
  if (OddPeriod()) {
    fx = -fx;
    fz = -fz;
  }
  p.facing_cos = static_cast<std::int16_t>(fx);
  p.facing_sin = static_cast<std::int16_t>(-fz);
  p.active = 1;
}

// The eye far enough back for the row to fill the width, at chest height.
CameraViewWords RowView(const Row& row) {
  const std::int32_t cx = Pitch.PitchCentreX, cz = Pitch.PitchCentreZ;
  const float half_span = static_cast<float>(row.spacing) * static_cast<float>(row.spots.size()) / 2;
  const auto fill = static_cast<std::int32_t>(half_span * Projection.FocalFactor / (kFrameWidth / 2));
  CameraViewWords view;
  view.Eye[0] = view.Target[0] = cx;
  view.Eye[1] = view.Target[1] = kChestHeight;
  view.Eye[2] = cz - std::max(kNearestEye, fill);
  view.Target[2] = cz;
  return view;
}

// Only the row's figures stand, in a line across the view at the pitch's
// middle; the ball lies behind the eye. The replay keeps the pose as the
// tick before as well, so the blend draws the pose as it stands.
CameraViewWords PoseRow(const Row& row) {
  HideEveryFigure();
  const auto n = static_cast<std::int32_t>(row.spots.size());
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t x = Pitch.PitchCentreX + (2 * k - (n - 1)) * row.spacing / 2;
    PoseFigure(Match.MatchPlayers[row.spots[k].record], x, Pitch.PitchCentreZ, row.spots[k].clip,
               row.facing);
    if (row.spots[k].record >= Match.PlayerCount) Match.OfficialsActive = 1;
  }
  Ball.BallState.position = {};
  std::memset(BallDraw.PreviousBall, 0, sizeof BallDraw.PreviousBall);
  std::memset(BallDraw.CurrentBall, 0, sizeof BallDraw.CurrentBall);
  RecordReplayFrame();
  RecordReplayFrame();
  return RowView(row);
}

PosedFrame DrawRow(const Row& row) {
  const CameraViewWords view = PoseRow(row);
  return {row.name, Match.MatchPlayers[row.spots.front().record].index, DrawFrameFrom(view)};
}

// Level k drawn for every figure: depths that put the row's depth there.
std::array<float, 3> DepthsForLevel(std::int32_t level) {
  constexpr float kNever = 1e9f;
  std::array<float, 3> depths{};
  for (std::int32_t d = 0; d < 3; ++d) depths[static_cast<std::size_t>(d)] = d < level ? 0.0f : kNever;
  return depths;
}

// Four running figures, each strip of the frame from a frame drawn with
// every figure at that strip's level.
PosedFrame DrawDetailLevels() {
  Row row{"lineup_levels", {}, 0, Facing::kSide};
  for (std::int32_t k = 0; k < kDetailLevels; ++k) row.spots.push_back({1 + k, kRunClip});
  row.spacing = kNearestEye * (kFrameWidth / 2) * 2 / kDetailLevels /
                static_cast<std::int32_t>(Projection.FocalFactor);
  const CameraViewWords view = PoseRow(row);
  float kept[3];
  std::memcpy(kept, Figures.FigureDetailDepths, sizeof kept);
  PosedFrame out{row.name, Match.MatchPlayers[1].index, {}};
  constexpr int kStrip = kFrameWidth / kDetailLevels;
  for (std::int32_t level = 0; level < kDetailLevels; ++level) {
    const std::array<float, 3> depths = DepthsForLevel(level);
    std::copy(depths.begin(), depths.end(), Figures.FigureDetailDepths);
    const FramePixels frame = DrawFrameFrom(view);
    if (out.frame.pixels.empty()) out.frame.pixels.assign(frame.pixels.size(), 0);
    for (int y = 0; y < kFrameHeight; ++y)
      std::copy_n(&frame.pixels[static_cast<std::size_t>(y * kFrameWidth + level * kStrip)], kStrip,
                  &out.frame.pixels[static_cast<std::size_t>(y * kFrameWidth + level * kStrip)]);
  }
  std::memcpy(Figures.FigureDetailDepths, kept, sizeof kept);
  return out;
}

// Both keepers and two outfield players, the referee showing a card at a
// free kick's incident and an assistant with his flag up.
PosedFrame DrawKits() {
  const std::int32_t b = Match.TeamBStart, officials = Match.PlayerCount;
  const Row row{"lineup_kits",
                {{1, kStandClip},
                 {0, kStandClip},
                 {b + 1, kStandClip},
                 {b, kStandClip},
                 {officials, kCardClip},
                 {officials + 1, kFlagUpClip}},
                300,
                Facing::kCamera};
  const std::int16_t code = Match.RestartCode, incident = Match.IncidentState;
  const std::uint16_t officials_active = Match.OfficialsActive;
  PlayerRecord* const taker = Match.RestartTaker;
  Match.RestartCode = RESTART_FREE_KICK;
  Match.RestartTaker = nullptr;
  Match.IncidentState = 1;
  PosedFrame out = DrawRow(row);
  Match.RestartCode = code;
  Match.RestartTaker = taker;
  Match.IncidentState = incident;
  Match.OfficialsActive = officials_active;
  return out;
}

}  // namespace

void DressLineUpSquads() {
  MatchSquadEntry* squads = MatchTeams.MatchSquads;
  for (int s = 0; s < 11; ++s) {
    squads[s].shirt = s;
    squads[11 + s].shirt = 5 + s;
  }
  // The first head of each of the first four skins the table holds.
  std::vector<std::uint32_t> skins;
  for (std::uint32_t head = 0; head < kHeadSkinEntries && skins.size() < kSkinFigures; ++head) {
    if (WearsSlimBody(head))
      continue;
    const std::uint32_t skin = HeadSkinTable[head];
    if (std::find(skins.begin(), skins.end(), skin) != skins.end()) continue;
    skins.push_back(skin);
    MatchSquadEntry& entry = squads[kFirstSkinRecord + skins.size() - 1];
    entry.head = head;
    entry.skin = skin;
  }
  squads[kSecondSkeletonRecord].head = kSlimBodyHeads[0];
  squads[kSecondSkeletonRecord].skin = HeadSkinTable[kSlimBodyHeads[0]];
  squads[kFirstSkeletonRecord].head = squads[kFirstSkinRecord].head;
  squads[kFirstSkeletonRecord].skin = squads[kFirstSkinRecord].skin;
}

std::vector<PosedFrame> DrawLineUpFrames() {
  std::vector<PosedFrame> frames;
  frames.push_back(DrawDetailLevels());
  frames.push_back(DrawKits());
  frames.push_back(DrawRow({"lineup_skeletons",
                            {{kFirstSkeletonRecord, kRunClip}, {kSecondSkeletonRecord, kRunClip}},
                            340,
                            Facing::kSide}));
  Row skins{"lineup_skins", {}, 340, Facing::kCamera};
  for (std::int32_t k = 0; k < kSkinFigures; ++k) skins.spots.push_back({kFirstSkinRecord + k, kStandClip});
  frames.push_back(DrawRow(skins));
  // Numbers 1 to 8 are team 0's first eight, 9 to 16 team 1's last eight.
  Row low{"lineup_numbers_1_8", {}, 240, Facing::kAway};
  Row high{"lineup_numbers_9_16", {}, 240, Facing::kAway};
  for (std::int32_t k = 0; k < 8; ++k) {
    low.spots.push_back({k, kStandClip});
    high.spots.push_back({Match.TeamBStart + 3 + k, kStandClip});
  }
  frames.push_back(DrawRow(low));
  frames.push_back(DrawRow(high));
  return frames;
}

}  // namespace frame_tool
