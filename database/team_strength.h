// Team strength bars for the match preview and the results of matches that
// nobody plays, both from the teams' line-ups and their players' skills.
#pragma once

#include <cstdint>

#include "database/database.h"

struct FormationLines {
  std::int32_t defence;   // the goalkeeper included
  std::int32_t midfield;
  std::int32_t attack;
};
extern const FormationLines SimulationFormations[kFormationCount];

inline constexpr std::int32_t kStrengthBarLength = 240;
extern const std::int32_t StrengthBarLower[6];
extern const std::int32_t StrengthBarUpper[6];

struct SimulatedMatch {
  std::int32_t position = 0;   // 0..2000, 1000 the centre; team 0 attacks 2000
  std::int32_t possession = 0; // 0 the first team has the ball, 1 the second
  std::int32_t goals[2] = {};
  std::int32_t defence[2] = {};
  std::int32_t midfield[2] = {};
  std::int32_t attack[2] = {};
  std::int32_t last_draw[2] = {};
};

struct TeamStrengthBlock {
  std::int32_t TeamStrengthBars[2][6] = {};
  // Survives between simulated matches: only the position and the goals are
  // reset, so possession carries over from the previous fixture.
  SimulatedMatch SimulatedMatchState;
};
inline TeamStrengthBlock TeamStrength;

std::int32_t SumPlayerSkills(int player);
// Like lines more than 400 apart: the weaker is raised to the stronger - 250.
void BalanceLineStrengths(std::int32_t& first, std::int32_t& second);
void ComputeTeamStrengthBars(int first, int second);
void SimulateMatchResult(int first, int second);
std::int32_t SimulateMatchStep();
