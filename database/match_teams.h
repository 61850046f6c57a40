// The two teams of the next match turned into what the match needs: the
// team fields of MatchSettings and the 35 figures of MatchSquads.
#pragma once

#include <cstdint>

#include "database/database.h"

inline constexpr int kMatchSquadEntries = 35;
inline constexpr int kRefereeEntry = 22;
inline constexpr int kFirstSubstituteEntry = 25;
inline constexpr int kRefereeCount = 13;
inline constexpr int kHeadSkinEntries = 66;

struct RefereeRecord {
  char unused_name[20];  // lies where a player's name lies; empty
  char name[20];         // the official's name
  std::uint8_t height;
  std::uint8_t build;
  std::uint8_t head;
  std::uint8_t strictness_a;  // the match's referee judgement value
  std::uint8_t strictness_b;  // the match's referee strictness
};

struct MatchSquadEntry {
  std::int32_t shirt;           // shirt number minus 1 (players only)
  std::uint32_t speech;         // 0 for officials
  const char* name;             // display name, or the official's name
  const DatabasePlayer* player; // the player's record; null for officials
  const RefereeRecord* official;  // the official's record; null for players
  std::uint32_t height;
  std::uint32_t build;
  std::uint32_t head;           // after the remapping, 0..64
  std::uint32_t skin;           // HeadSkinTable[head]
  std::uint32_t role_group;     // 0 keeper .. 3 attack; 1 for officials
  std::uint8_t skills[6];
  std::uint8_t match_bytes[5];  // cleared at set-up, used during the match
  std::uint8_t traits;
  std::uint8_t slot;            // line-up slot 0..15, or 22..24 for officials
};

struct MatchSquadBlock {
  MatchSquadEntry MatchSquads[kMatchSquadEntries] = {};
};
inline MatchSquadBlock MatchTeams;

extern const std::uint8_t ShirtNumberTable[kFormationCount][11];
extern const std::uint32_t HeadSkinTable[kHeadSkinEntries];
extern const RefereeRecord RefereeTable[kRefereeCount];

// Row r of the referee sets: referee r, then (r + 1) and (r + 2) mod 13.
inline constexpr int RefereeSetMember(int row, int member) { return (row + member) % kRefereeCount; }

// The equal-players switch: the host's copy behind the match settings in a
// network game, else match option 7.
bool EqualPlayersSwitch();

// The head a figure wears: high head numbers are brought into 0..64.
std::uint32_t RemapHead(std::uint32_t head);

// A team's formation and tactic choice, checked before they index a table
// (the season and the team editor change them).
int CheckedFormation(int team);
int CheckedTacticChoice(int team);

void SetUpMatchTeams(int home, int away);
void BuildMatchSquads(int home, int away);
