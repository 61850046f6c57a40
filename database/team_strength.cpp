// Team strength bars and simulated results. Both draw from the run-time
// generator, never from the match's own random numbers.
#include "database/team_strength.h"

#include "database/match_teams.h"
#include "host/crt/crt.h"
#include "platform/errors.h"
#include "records/line_ups.h"

// Each row adds up to 11, the number of starters, and none of its counts is zero, which
// LineStrength needs because it divides by the count.
const FormationLines SimulationFormations[kFormationCount] = {
    {5, 4, 2}, {5, 4, 2}, {5, 3, 3}, {5, 5, 1}, {6, 3, 2}, {4, 5, 2},
    {6, 2, 3}, {6, 4, 1}, {6, 1, 4}, {4, 4, 3}, {5, 3, 3}, {5, 2, 4},
};

// Limits for a team's average in each skill; an upper limit must stay above its lower one, since
// the bar divides by the difference.
const std::int32_t StrengthBarLower[6] = {40, 35, 30, 30, 105, 70};
const std::int32_t StrengthBarUpper[6] = {220, 215, 205, 205, 215, 220};

namespace {

const DatabasePlayer& LineUpPlayer(int team, int slot) {
  const std::uint16_t id = LineUps.LineUpTable[team][slot];
  if (id >= kPlayerTableSize) ExFatalError("Error", "Bad player in line-up");
  return Database.DatabasePlayers[id];
}

// Averages the players' skill sums before multiplying by 6, so the remainder is dropped first: 125
// over 2 players gives 62 * 6 = 372, not 375. The floor of 1 keeps an unskilled line from being 0.
std::int32_t LineStrength(int team, int first_slot, int count) {
  std::int32_t sum = 0;
  for (int s = first_slot; s < first_slot + count; ++s)
    sum += SumPlayerSkills(LineUps.LineUpTable[team][s]);
  std::int32_t strength = sum / count * 6;
  return strength < 1 ? 1 : strength;
}

// Gives 0 to limit, both included; the + 1 also keeps the divisor from being zero when a weak line
// divided by 64 gives 0.
std::int32_t Draw(std::int32_t limit) { return crt::rand() % (limit + 1); }

}  // namespace

void BalanceLineStrengths(std::int32_t& first, std::int32_t& second) {
  if (first - second > 400) {
    second = first - 250;
  } else if (second - first > 400) {
    first = second - 250;
  }
}

std::int32_t SumPlayerSkills(int player) {
  if (player < 0 || player >= kPlayerTableSize) ExFatalError("Error", "Bad player in line-up");
  std::int32_t sum = 0;
  for (const std::uint8_t skill : Database.DatabasePlayers[player].skills) sum += skill;
  return sum;
}

void ComputeTeamStrengthBars(int first, int second) {
  const int teams[2] = {first, second};
  const bool equal_players = EqualPlayersSwitch();
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 6; ++i) {
      std::int32_t sum = 0;
      for (int s = 0; s < kStarterSlots; ++s) sum += LineUpPlayer(teams[side], s).skills[i];
      // Clamping the sum first keeps the bar within 0 to 240. A sum of 1430 in skill 0 averages
      // 130, so (130 - 40) * 240 / 180 = 120.
      if (sum < 11 * StrengthBarLower[i]) sum = 11 * StrengthBarLower[i];
      if (sum > 11 * StrengthBarUpper[i]) sum = 11 * StrengthBarUpper[i];
      const std::int32_t span = StrengthBarUpper[i] - StrengthBarLower[i];
      TeamStrength.TeamStrengthBars[side][i] =
          equal_players ? kStrengthBarLength * 5 / 8
                        : (sum / 11 - StrengthBarLower[i]) * kStrengthBarLength / span;
    }
  }
}

void SimulateMatchResult(int first, int second) {
  SimulatedMatch& m = TeamStrength.SimulatedMatchState;
  m.position = 1000;
  const int teams[2] = {first, second};
  for (int side = 0; side < 2; ++side) {
    const FormationLines& lines = SimulationFormations[CheckedFormation(teams[side])];
    // The slots run defence, midfield, attack, so a 5, 4, 2 row reads slots 0-4, 5-8 and 9-10.
    m.defence[side] = LineStrength(teams[side], 0, lines.defence);
    m.midfield[side] = LineStrength(teams[side], lines.defence, lines.midfield);
    m.attack[side] = LineStrength(teams[side], lines.defence + lines.midfield, lines.attack);
  }
  BalanceLineStrengths(m.attack[0], m.attack[1]);
  BalanceLineStrengths(m.defence[0], m.defence[1]);
  BalanceLineStrengths(m.midfield[0], m.midfield[1]);
  m.goals[0] = 0;
  m.goals[1] = 0;
  for (int step = 0; step < 600; ++step) {
    SimulateMatchStep();
    // At four goals ahead the ball is put back at 1810 or 199 after each step. One step moves it
    // at most 50 there, so it can't reach a goal and the score stands for the rest of the match.
    const std::int32_t lead = m.goals[0] - m.goals[1];
    if (lead > 3) {
      m.position = 1810;
    } else if (lead < -3) {
      m.position = 199;
    }
  }
}

// Both teams draw, and the holder must draw strictly more to gain ground; a tie costs it the ball.
// The number of generator calls depends on the branch, so reordering them changes seeded results.
std::int32_t SimulateMatchStep() {
  SimulatedMatch& m = TeamStrength.SimulatedMatchState;
  std::int32_t& a = m.last_draw[0];
  std::int32_t& b = m.last_draw[1];
  if (m.position >= 200 && m.position <= 1800) {
    if (m.position >= 600 && m.position <= 1400) {
      a = Draw(m.midfield[0] / 64);
      b = Draw(m.midfield[1] / 64);
    } else if (m.position > 1400) {
      // Two lines add up here, so dividing by 128 gives their mean over 64, on the same scale as
      // the midfield draws.
      a = Draw((m.midfield[0] + m.attack[0]) / 128);
      b = Draw((m.midfield[1] + m.defence[1]) / 128);
    } else {
      a = Draw((m.midfield[0] + m.defence[0]) / 128);
      b = Draw((m.midfield[1] + m.attack[1]) / 128);
    }
    if (m.possession == 0) {
      if (a > b) {
        m.position += 100;
      } else {
        m.possession = 1;
      }
    } else {
      if (b > a) {
        m.position -= 100;
      } else {
        m.possession = 0;
      }
    }
  } else if (m.position > 1800) {
    a = Draw(m.attack[0] / 64);
    b = Draw(m.defence[1] / 64);
    if (m.possession == 0) {
      if (a > b) {
        // From 1900, the furthest a step of 100 can carry the ball, two full gains reach just
        // 2000, which is not yet a goal.
        m.position += crt::rand() % 51;
        if (m.position > 2000) {
          ++m.goals[0];
          m.position = 1000;
          m.possession = 1;
        }
      } else {
        m.possession = 1;
        m.position -= crt::rand() % 51;
      }
    } else if (b > a) {
      m.position -= crt::rand() % 51;
    } else {
      m.possession = 0;
    }
  } else {
    a = Draw(m.defence[0] / 64);
    b = Draw(m.attack[1] / 64);
    if (m.possession == 1) {
      if (b > a) {
        m.position -= crt::rand() % 51;
        if (m.position < 0) {
          ++m.goals[1];
          m.position = 1000;
          m.possession = 0;
        }
      } else {
        m.possession = 0;
        m.position += crt::rand() % 51;
      }
    } else if (a > b) {
      m.position += crt::rand() % 51;
    } else {
      m.possession = 1;
    }
  }
  return m.position;
}
