// Setting up the two teams of a match: names, tactics, stadium, referee and
// flags in MatchSettings, and the squads and officials in MatchSquads.
#include "database/match_teams.h"

#include <cstring>

#include "database/kit_clash.h"
#include "host/crt/crt.h"
#include "platform/errors.h"
#include "records/line_ups.h"
#include "records/match_settings.h"
#include "records/option_tables.h"
#include "records/network_game.h"
#include "records/season_players.h"

// Row is the formation, column the starter slot, value the shirt number. Each row is a permutation
// of 1..11, which keeps the starters' shirts distinct and clear of the substitutes' 12..16; an
// edited row must stay one.
const std::uint8_t ShirtNumberTable[kFormationCount][11] = {
    {1, 3, 4, 5, 2, 11, 6, 8, 7, 9, 10}, {1, 3, 4, 5, 2, 11, 6, 8, 7, 9, 10},
    {1, 3, 4, 5, 2, 6, 8, 7, 11, 9, 10}, {1, 3, 4, 5, 2, 11, 6, 10, 8, 7, 9},
    {1, 3, 4, 6, 5, 2, 11, 8, 7, 9, 10}, {1, 4, 6, 5, 3, 11, 8, 7, 2, 9, 10},
    {1, 3, 4, 6, 5, 2, 8, 7, 11, 9, 10}, {1, 3, 4, 6, 5, 2, 11, 8, 10, 7, 9},
    {1, 3, 4, 6, 5, 2, 8, 11, 9, 10, 7}, {1, 3, 5, 2, 11, 6, 4, 7, 8, 9, 10},
    {1, 3, 5, 4, 2, 6, 10, 8, 11, 9, 7}, {1, 3, 4, 5, 2, 6, 8, 11, 9, 10, 7},
};

// Indexed by the head after RemapHead, whose largest result is 64, so a lookup stays inside the 66
// entries.
const std::uint32_t HeadSkinTable[kHeadSkinEntries] = {
    0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 3, 3, 2, 1, 0, 3, 3, 2, 2, 1, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 3, 2, 2, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0, 0, 0, 2,
    3, 3, 2, 2, 1, 1, 0, 0, 0, 0, 2, 3, 0, 0, 0, 3, 0, 3, 0, 0};

// The row number is the Referee setting. Row order matters beyond the referee himself, because the
// next two rows, wrapping at the end, supply the other officials.
const RefereeRecord RefereeTable[kRefereeCount] = {
    {"", "A. Varlenko", 180, 75, 15, 255, 255}, {"", "M. Doucard", 178, 75, 14, 100, 250},
    {"", "P. Ostrander", 173, 90, 55, 150, 200}, {"", "L. Ferrucio", 180, 70, 41, 220, 230},
    {"", "H. Brannagh", 185, 80, 52, 150, 180}, {"", "J. Quellmann", 175, 83, 52, 190, 160},
    {"", "R. Santavera", 185, 75, 11, 250, 130}, {"", "K. Lindqvaard", 192, 80, 14, 255, 255},
    {"", "D. Morcombe", 196, 95, 54, 80, 250}, {"", "T. Okanwe", 168, 67, 41, 240, 240},
    {"", "S. Pellegar", 180, 73, 54, 100, 100}, {"", "E. Vandermolt", 179, 73, 50, 180, 80},
    {"", "G. Halloway", 168, 70, 56, 50, 70},
};

bool EqualPlayersSwitch() {
  // The local option is not looked at in a network game: option 1 with a host byte of 0 still
  // gives the players' own skills.
  if (NetGame.NetworkGame) return CurrentFrontEndSettings().NetEqualPlayers != 0;
  return MatchOptionValue(MATCH_OPTION_EQUAL_PLAYERS) != 0;
}

// Heads up to 63 pass unchanged; above that 56 is taken off, and a result still above 64 becomes
// 52. So 70 gives 14, 120 gives 64, and 121 gives 65 and hence 52. Apply it once per head: a
// second pass would turn 64 into 8.
std::uint32_t RemapHead(std::uint32_t head) {
  if (head > 63) {
    head -= 56;
    if (head > 64) head = 52;
  }
  return head;
}

// A value out of range ends the program through ExFatalError instead of being clamped, so callers
// can index with the result directly.
int CheckedFormation(int team) {
  const int formation = Database.DatabaseTeams[team].formation;
  if (formation >= kFormationCount) ExFatalError("Error", "Bad team formation");
  return formation;
}

int CheckedTacticChoice(int team) {
  const int choice = Database.DatabaseTeams[team].tactic_choice;
  if (choice >= kTacticChoiceCount) ExFatalError("Error", "Bad team tactics");
  return choice;
}

namespace {

// Reads the byte as signed before widening, so 200 becomes -56 while 1 stays 1.
std::int16_t SignExtended(std::uint8_t value) {
  return static_cast<std::int16_t>(static_cast<std::int8_t>(value));
}

// Fills what comes from the player's record; shirt and slot are the caller's. The name and player
// fields point into the database, while the numbers are copies, with the head still raw until
// BuildMatchSquads remaps it.
void FillPlayerEntry(MatchSquadEntry& entry, std::uint16_t id, bool equal_players) {
  if (id >= kPlayerTableSize) ExFatalError("Error", "Bad player in line-up");
  const DatabasePlayer& player = Database.DatabasePlayers[id];
  entry.name = player.display_name;
  entry.player = &player;
  entry.official = nullptr;
  entry.speech = player.speech;
  entry.height = player.height;
  entry.build = player.build;
  entry.head = player.head;
  entry.role_group = PositionRoleGroup(player.position);
  entry.traits = player.traits;
  // Zero and negative codes count as fit.
  const bool unfit = SeasonPlayers.SeasonPlayerStates[id].fitness_code > 0;
  if (equal_players) {
    static constexpr std::uint8_t kUnfit[6] = {100, 100, 80, 90, 70, 60};
    static constexpr std::uint8_t kFit[6] = {150, 150, 150, 150, 150, 180};
    std::memcpy(entry.skills, unfit ? kUnfit : kFit, 6);
  } else if (unfit) {
    // Rounded down: 201 gives 150 here, and 255 in the second half gives 127. The product is
    // computed as int, so 255 * 3 does not wrap at a byte.
    for (int i = 0; i < 3; ++i) entry.skills[i] = static_cast<std::uint8_t>(player.skills[i] * 3 / 4);
    for (int i = 3; i < 6; ++i) entry.skills[i] = static_cast<std::uint8_t>(player.skills[i] / 2);
  } else {
    std::memcpy(entry.skills, player.skills, 6);
  }
}

}  // namespace

// Writes the settings first and builds the squads last, because BuildMatchSquads reads the
// formations and the referee number back from them.
void SetUpMatchTeams(int home, int away) {
  MatchSettings& settings = CurrentFrontEndSettings();
  const int teams[2] = {home, away};
  for (int side = 0; side < 2; ++side) {
    TeamNameOf(settings, side) = static_cast<std::uint32_t>(teams[side]);
    TeamShortNameOf(settings, side) = static_cast<std::uint32_t>(teams[side]);
    TeamRecordOf(settings, side) = static_cast<std::uint16_t>(TeamSlotMap[static_cast<std::size_t>(teams[side])]);
  }
  ChooseMatchKits(home, away);
  // Turns the stored choice into a signed value: choice 2 becomes -1.
  static constexpr std::int16_t kTacticChoiceValue[kTacticChoiceCount] = {0, 1, -1};
  for (int side = 0; side < 2; ++side) {
    const DatabaseTeam& team = Database.DatabaseTeams[teams[side]];
    TeamManMarking(settings, side) = static_cast<std::uint16_t>(SignExtended(team.marking));
    settings.TacticChoice[side] = kTacticChoiceValue[CheckedTacticChoice(teams[side])];
    settings.TacticSwitch[side] = static_cast<std::uint16_t>(SignExtended(team.tactic_switch));
    TeamFormation(settings, side) = static_cast<std::uint16_t>(CheckedFormation(teams[side]));
  }
  // The limit is written back to FrontEndMatch as well, so 45 becomes 30 in both places.
  if (FrontEndMatch.MatchStadium > 30) FrontEndMatch.MatchStadium = 30;
  settings.Stadium = static_cast<std::uint8_t>(FrontEndMatch.MatchStadium);
  // A number above 12 asks for a random referee. The draw replaces the setting, so later steps see
  // one fixed referee and a repeated set-up keeps him.
  if (settings.Referee > 12)
    settings.Referee = static_cast<std::uint8_t>(crt::rand() % kRefereeCount);
  const RefereeRecord& referee = RefereeTable[RefereeSetMember(settings.Referee, 0)];
  settings.RefereeFoulRate = referee.strictness_a;
  settings.RefereeStrictness = referee.strictness_b;
  for (int side = 0; side < 2; ++side)
    TeamFlag(settings, side) = SignExtended(Database.DatabaseTeams[teams[side]].flag);
  BuildMatchSquads(home, away);
}

// Entries 0..10 are the home starters, 11..21 the away starters, 22..24 the officials, 25..29 the
// home substitutes and 30..34 the away ones.
void BuildMatchSquads(int home, int away) {
  const MatchSettings& settings = CurrentFrontEndSettings();
  const bool equal_players = EqualPlayersSwitch();
  MatchSquadEntry* squads = MatchTeams.MatchSquads;
  const int teams[2] = {home, away};
  for (int side = 0; side < 2; ++side) {
    const int formation = TeamFormation(settings, side);
    // Checked again because the value comes from the settings and this function can also be called
    // on its own.
    if (formation >= kFormationCount) ExFatalError("Error", "Bad team formation");
    for (int s = 0; s < kStarterSlots; ++s) {
      MatchSquadEntry& entry = squads[11 * side + s];
      entry = MatchSquadEntry{};
      entry.shirt = ShirtNumberTable[formation][s] - 1;
      entry.slot = static_cast<std::uint8_t>(s);
      FillPlayerEntry(entry, LineUps.LineUpTable[teams[side]][s], equal_players);
    }
  }
  const int row = settings.Referee;
  if (row >= kRefereeCount) ExFatalError("Error", "Bad referee setting");
  for (int k = 0; k < 3; ++k) {
    // Member 0 is the referee; row 12 wraps and gives officials 12, 0 and 1.
    const RefereeRecord& official = RefereeTable[RefereeSetMember(row, k)];
    MatchSquadEntry& entry = squads[kRefereeEntry + k];
    entry = MatchSquadEntry{};
    entry.name = official.name;
    entry.official = &official;
    entry.height = official.height;
    entry.build = official.build;
    entry.head = official.head;
    entry.speech = 0;
    entry.role_group = 1;
    std::memset(entry.skills, 128, 6);
    entry.traits = 0;
    entry.slot = static_cast<std::uint8_t>(kRefereeEntry + k);
  }
  for (int side = 0; side < 2; ++side) {
    for (int s = 0; s < kSubstituteSlots; ++s) {
      // The step of 5 must equal kSubstituteSlots, or the two sides' ranges would overlap or leave
      // gaps.
      MatchSquadEntry& entry = squads[kFirstSubstituteEntry + 5 * side + s];
      entry = MatchSquadEntry{};
      entry.shirt = 11 + s;
      entry.slot = static_cast<std::uint8_t>(kStarterSlots + s);
      FillPlayerEntry(entry, LineUps.LineUpTable[teams[side]][kStarterSlots + s], equal_players);
    }
  }
  // Runs after every entry is filled, since players and officials still carry raw heads. The skin
  // lookup must follow the remapping: a raw head such as 125 lies beyond the table.
  for (MatchSquadEntry& entry : MatchTeams.MatchSquads) {
    std::memset(entry.match_bytes, 0, sizeof entry.match_bytes);
    entry.head = RemapHead(entry.head);
    entry.skin = HeadSkinTable[entry.head];
  }
}
