/*
 * Turns tactics entries into pitch coordinates in the match's player records, then pairs
 * man-markers with opposing attackers. The global Match is the shared state: ApplyTactics writes
 * homes and roles there, and the marking functions read them back, so both teams must be applied
 * before pairs are drawn. Pitch's dimensions and Match.TeamBStart must be set before either step.
 * Marking runs in two passes, first from marker to opponent, then the links back.
 */
#include "match/tactics.h"

#include <cstring>

#include "match/geometry.h"
#include "match/match_codes.h"
#include "match/pitch_dimensions.h"
#include "platform/errors.h"
#include "records/match_settings.h"

namespace {

// Scales by length / 4096, so 1024 on a length of 28672 gives 7168. The result must fit 16 bits.
std::int16_t Fraction(std::int32_t value, std::int32_t length) {
  return static_cast<std::int16_t>(Mul32(value, length) >> 12);
}

// Needs player.home already set. A home beyond the centre is first moved halfway towards the own
// goal line: with a length of 28672, x = 21504 becomes 10752 for team 1. This comes before the
// circle test because the move itself can land a player on the centre spot.
void PlaceKickOff(PlayerRecord& player, std::int32_t team) {
  Point3 kick_off = player.home;
  if (team == 1) {
    if (kick_off.x >= Pitch.PitchCentreX) kick_off.x = static_cast<std::int16_t>(kick_off.x >> 1);
  } else if (kick_off.x <= Pitch.PitchCentreX) {
    kick_off.x = static_cast<std::int16_t>((Pitch.PitchLength + kick_off.x) >> 1);
  }
  // Out of the centre circle.
  const std::int32_t dx = static_cast<std::int16_t>(kick_off.x - Pitch.PitchCentreX);
  const std::int32_t dz = static_cast<std::int16_t>(kick_off.z - Pitch.PitchCentreZ);
  const std::int32_t d = OctagonalLength(dx, dz);
  if (d < kCentreCircleClearance) {
    if (d != 0) {
      // The offset is scaled to about the clearance and added to the present position, not to the
      // centre. With dx = -700 and dz = 0, x = 13636 becomes 11076.
      kick_off.x = static_cast<std::int16_t>(kick_off.x + (dx * kCentreCircleClearance) / d);
      kick_off.z = static_cast<std::int16_t>(kick_off.z + (dz * kCentreCircleClearance) / d);
    } else {
      // On the exact spot there is no direction to scale and d would divide by zero, so the step
      // goes straight towards the own goal.
      kick_off.x = static_cast<std::int16_t>(kick_off.x + (team == 0 ? kCentreCircleClearance
                                                                     : -kCentreCircleClearance));
    }
  }
  player.kick_off = kick_off;
}

// Reads the marks that AssignManMarking is still filling in, so earlier choices affect later ones.
bool AlreadyMarked(std::int32_t team, const PlayerRecord* opponent) {
  std::int32_t first = 1;
  std::int32_t last = Match.TeamPlayerCount[0];
  if (team == 1) {
    first = Match.TeamBStart;
    last = Match.PlayerCount;
  }
  if (last > kMatchRecordCount) last = kMatchRecordCount;
  for (std::int32_t k = first; k < last; ++k) {
    if (Match.MatchPlayers[k].marks == opponent) return true;
  }
  return false;
}

// The nearest opponent with the role by home position that nobody of the
// team marks yet; null when there is none.
PlayerRecord* NearestUnmarked(std::int32_t team, const PlayerRecord& marker, std::int16_t role) {
  const std::int32_t other_first = team == 0 ? Match.TeamBStart : 0;
  // Takes the opposing side to have as many records as lie before TeamBStart.
  std::int32_t other_last = other_first + Match.TeamBStart;
  if (other_last > kMatchRecordCount) other_last = kMatchRecordCount;
  PlayerRecord* found = nullptr;
  // Also a limit: an opponent at a distance of 32000 or more is not chosen. On equal distances the
  // lower record wins.
  std::int32_t best = 32000;
  for (std::int32_t k = other_first; k < other_last; ++k) {
    PlayerRecord& opponent = Match.MatchPlayers[k];
    if (!opponent.active || opponent.role != role) continue;
    const std::int32_t d = OctagonalDistance(marker.home, opponent.home);
    if (d < best && !AlreadyMarked(team, &opponent)) {
      found = &opponent;
      best = d;
    }
  }
  return found;
}

}  // namespace

std::int32_t ApplyTactics(const void* block, std::uint32_t block_bytes, std::int32_t team,
                          std::int32_t first, std::int32_t last) {
  if (first < 0) first = 0;
  if (last > kMatchRecordCount) last = kMatchRecordCount;
  // An empty or reversed range gives 0, but a null block is still fatal then.
  const std::int32_t count = last > first ? last - first : 0;
  if (!block || block_bytes < static_cast<std::uint32_t>(count) * sizeof(TacticsEntry)) {
    ExFatalError("error in tactics file", "fewer entries than players");
  }
  const auto* bytes = static_cast<const std::uint8_t*>(block);
  for (std::int32_t k = first; k < last; ++k) {
    TacticsEntry e;
    // Copied out because a raw byte block need not be aligned for TacticsEntry. Entry 0 belongs to
    // record first, after clamping.
    std::memcpy(&e, bytes + (k - first) * sizeof(TacticsEntry), sizeof e);
    PlayerRecord& player = Match.MatchPlayers[k];
    player.home.y = 0;
    player.mirrored = static_cast<std::uint16_t>(k & 1);
    player.team = team;
    // Mirroring depends on first, while kick-off and zones depend on team, so callers must pass a
    // matching pair.
    if (first == Match.TeamBStart) {
      player.home.x = Fraction(e.home_x, Pitch.PitchLength);
      player.home.z = Fraction(e.home_z, Pitch.PitchWidth);
    } else {
      player.home.x = static_cast<std::int16_t>(Pitch.PitchLength - Fraction(e.home_x, Pitch.PitchLength));
      player.home.z = static_cast<std::int16_t>(Pitch.PitchWidth - Fraction(e.home_z, Pitch.PitchWidth));
    }
    player.role = e.role;
    PlaceKickOff(player, team);
    const std::int16_t attack = Fraction(e.x_shift_attack, Pitch.PitchLength);
    const std::int16_t own = Fraction(e.x_shift_own, Pitch.PitchLength);
    const std::int16_t high = Fraction(e.z_shift_high, Pitch.PitchWidth);
    const std::int16_t low = Fraction(e.z_shift_low, Pitch.PitchWidth);
    if (team == 1) {
      player.zone_x_high = attack;
      player.zone_x_low = own;
      player.zone_z_high = high;
      player.zone_z_low = low;
    } else {
      // Team 0 faces the other way, so its attacking extent lies towards low x. The amplitudes
      // swap ends but keep their signs.
      player.zone_x_low = attack;
      player.zone_x_high = own;
      player.zone_z_low = high;
      player.zone_z_high = low;
    }
    // A restart's taker keeps his target, except in the walk-out.
    if (!(Match.RestartTaker == &player && Match.RestartCode != RESTART_MATCH_START)) {
      player.target = player.kick_off;
    }
    player.formation.x = player.home.x;
    player.formation.z = player.home.z;
  }
  return count;
}

// Must run before new pairs are drawn, since a leftover marks pointer would make an opponent count
// as taken.
void ClearMarkingLinks() {
  for (PlayerRecord& player : Match.MatchPlayers) {
    player.marks = nullptr;
    player.marked_by = nullptr;
    player.assigned_mark = nullptr;
    player.assigned_marker = nullptr;
  }
}

// Markers choose in record order, each taking the nearest free striker even if a forward is
// closer. Only the marker's own links are set here.
void AssignManMarking(std::int32_t team) {
  const std::int32_t first = team == 0 ? 0 : Match.TeamBStart;
  std::int32_t last = first + Match.TeamBStart;
  if (last > kMatchRecordCount) last = kMatchRecordCount;
  for (std::int32_t k = first; k < last; ++k) {
    PlayerRecord& marker = Match.MatchPlayers[k];
    if (!marker.active || marker.role != ROLE_MAN_MARKER) continue;
    PlayerRecord* opponent = NearestUnmarked(team, marker, ROLE_STRIKER);
    if (!opponent) opponent = NearestUnmarked(team, marker, ROLE_FORWARD);
    if (opponent) {
      marker.marks = opponent;
      marker.assigned_mark = opponent;
    }
  }
}

void AssignMarking() {
  ClearMarkingLinks();
  for (std::int32_t team = 0; team < 2; ++team) {
    // A setting of 0 means man-marking is on.
    if (TeamManMarking(CurrentSettings(), team) == 0) AssignManMarking(team);
  }
  for (PlayerRecord& player : Match.MatchPlayers) {
    if (!player.marks) continue;
    player.marks->marked_by = &player;
    player.marks->assigned_marker = &player;
  }
}
