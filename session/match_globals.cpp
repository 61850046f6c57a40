#include "session/match_globals.h"

#include <cmath>

#include "database/match_teams.h"
#include "match/body_scales.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/session_words.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

void BuildSineTable() {
  for (int i = 0; i < kSineTableEntries + kCosineOffset; ++i)
    MatchSession.SinTable[i] = static_cast<float>(std::sin(i * kTwoPi / kSineTableEntries));
  MatchSession.CosTable = MatchSession.SinTable + kCosineOffset;
}

void FillRecordFromSquad(PlayerRecord& record, const MatchSquadEntry& entry) {
  std::int16_t* const skills[6][2] = {
      {&record.control, &record.control_base},     {&record.heading, &record.heading_base},
      {&record.tackling, &record.tackling_base},   {&record.shooting, &record.shooting_base},
      {&record.passing, &record.passing_base},     {&record.pace, &record.pace_base},
  };
  for (int s = 0; s < 6; ++s) *skills[s][0] = *skills[s][1] = entry.skills[s];
  record.energy = 32000;
  record.height_scale = HeightScaleOf(entry.height);
  record.build_scale = BuildScaleOf(entry.height, entry.build);
  record.shirt_slot = static_cast<std::uint16_t>(entry.shirt);
  record.traits = entry.traits;
}

}  // namespace

void InitialiseMatchGlobals() {
  BuildSineTable();
  SeedRandom(0);
  MatchSession.MatchTickRate = kDefaultMatchTickRate;
  Match.OfficialsActive = 1;
  for (int k = 0; k < kMatchRecordCount; ++k)
    FillRecordFromSquad(Match.MatchPlayers[k], MatchTeams.MatchSquads[k]);
}

// Least forms until the match globals are built whole.
void InitialiseMatchMatrices() {}
void StartMatchCamera() {}
void BuildSpriteQuadTemplates() {}
void SetRandomYawMatrix() {}
float Fixed12ToFloat(std::int16_t value) { return value / 4096.0f; }
void SetMatchProjection() {}
void BuildMatchPalette() {}
void BuildShadingLookup() {}
void UpdateFrameRowTable(std::uint8_t*, std::int32_t, std::int32_t) {}
