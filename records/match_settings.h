// The description of the next match: a 172-byte image (the record network
// play copies between peers, plus the word behind it that carries a network
// game's equal-players switch). The name fields hold team ids, never
// addresses: the names themselves are TeamLongNames / TeamShortNames.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kMatchSettingsBytes = 172;
inline constexpr int kControlOptionSlots = 8;

// Control option word bits.
inline constexpr std::uint16_t CONTROL_OPTION_AFTERTOUCH = 0x3;
inline constexpr std::uint16_t CONTROL_OPTION_NO_ABOUT_TURN = 0x4;  // a dribbler always curves
inline constexpr std::uint16_t CONTROL_OPTION_PREFERRED_FOOT = 0x8;  // crosses check the foot
inline constexpr std::uint16_t CONTROL_OPTION_AERIAL_CHOICE = 0x10;   // headers chosen for him
inline constexpr std::uint16_t CONTROL_OPTION_AUTO_SHOT_AIM = 0x20;   // shots aimed at the goal
inline constexpr std::uint16_t CONTROL_OPTION_EXACT_PASSES = 0x40;    // no random pass error
// With the stick left alone the computer positions him; without it he stands.
inline constexpr std::uint16_t CONTROL_OPTION_AUTO_POSITION = 0x80;
// At the opponents' penalty the slot takes its own goalkeeper.
inline constexpr std::uint16_t CONTROL_OPTION_KEEPER_AT_PENALTY = 0x100;
// After each shoot-out kick the one controller changes sides.
inline constexpr std::uint16_t CONTROL_OPTION_SHOOT_OUT_SWAP = 0x200;
inline constexpr std::uint16_t CONTROL_OPTION_FAST_POWER_METER = 0x400;
inline constexpr std::uint16_t CONTROL_OPTION_FATIGUE = 0x800;        // his team tires

// MatchFlags bits.
inline constexpr std::uint16_t MATCH_FULL = 0x1;
inline constexpr std::uint16_t MATCH_SHOOT_OUT_ONLY = 0x2;
inline constexpr std::uint16_t MATCH_EXTRA_TIME = 0x4;  // extra time when level
inline constexpr std::uint16_t MATCH_PRACTICE = 0x8;
inline constexpr std::uint16_t MATCH_PRACTICE_FREE_KICKS = 0x10;
// Both make a short match that ends at 30 minutes; 0x20 is also the attract match.
inline constexpr std::uint16_t MATCH_ATTRACT = 0x20;
inline constexpr std::uint16_t MATCH_SHORT_GAME = 0x40;
inline constexpr std::uint16_t MATCH_GOLDEN_GOAL = 0x80;  // golden goal in extra time
inline constexpr std::uint16_t MATCH_GOLDEN_GOAL_IN_FORCE = 0x100;
inline constexpr std::uint16_t MATCH_SHOOT_OUT_WHEN_LEVEL = 0x200;
inline constexpr std::uint16_t MATCH_FRIENDLY = 0x1000;  // the end-of-match menu is offered
inline constexpr std::uint16_t MATCH_SECOND_LEG = 0x2000;

// Every field lies at its natural alignment, so the image needs no packing
// and a side's field can be reached by reference (TeamFormation and the
// others below).
struct MatchSettings {
  // Sound levels 0..130.
  std::int32_t CrowdVolume = 0;              // +0
  std::int32_t EffectsVolume = 0;            // +4
  std::int32_t CommentaryVolume = 0;         // +8
  std::int32_t MusicVolume = 0;              // +12
  // TeamSlotMap value of each team (524 and above a custom team).
  std::uint16_t HomeTeamRecord = 0;          // +16
  std::uint16_t AwayTeamRecord = 0;          // +18
  // 0..523 home kits, 600..1123 away kits, alternatives; -1/-2 own designs.
  std::int16_t HomeKit = 0;                  // +20
  std::int16_t AwayKit = 0;                  // +22
  std::uint16_t HomeKeeperKit = 0;           // +24 0..2
  std::uint16_t AwayKeeperKit = 0;           // +26
  std::uint16_t RefereeKit = 0;              // +28 0..2
  // Who plays each side: 0 the computer, 1 a human in a friendly, 2 a human
  // in any other game type.
  std::uint16_t HomeSide = 0;                // +30
  std::uint16_t AwaySide = 0;                // +32
  std::uint8_t KickOffSnapshotBytes[2] = {};  // +34 kept by the kick-off snapshot
  std::uint8_t reserved_36[2] = {};          // +36
  std::int16_t TacticChoice[2] = {};         // +38 1 attacking, 0 normal, -1 defensive
  std::uint16_t HomeManMarking = 0;          // +42 0: man-marking is assigned
  std::uint16_t AwayManMarking = 0;          // +44
  std::uint16_t TacticSwitch[2] = {};        // +46 1 the long-ball game
  std::uint16_t HomeFormation = 0;           // +50 0..11
  std::uint16_t AwayFormation = 0;           // +52
  std::uint16_t MatchFlags = 0;              // +54
  std::uint16_t MatchLength = 0;             // +56 minutes
  std::int16_t RefereeFoulRate = 0;          // +58
  std::int16_t RefereeStrictness = 0;        // +60 255: every foul a card
  std::uint16_t ControlOptions[kControlOptionSlots] = {};  // +62 one word per controller slot
  std::uint8_t reserved_78[16] = {};         // +78
  std::uint16_t SkillMasks[4] = {};          // +94 a packed skill word per skill group
  std::uint8_t reserved_102[2] = {};         // +102
  std::uint32_t SceneFlags = 0;              // +104
  std::uint8_t Stadium = 0;                  // +108 0..30
  std::uint8_t RandomByte = 0;               // +109 0..4, drawn for each match; not read
  std::uint8_t Weather = 0;                  // +110 0..9, else a random one at the start
  std::uint8_t FromFrontEnd = 0;             // +111 1 once filled for a match
  std::uint32_t NetCopiedWord = 0;           // +112 only copied by the network
  std::uint8_t UnreadByte = 0;               // +116 set to 0
  std::uint8_t MatchOption10 = 0;            // +117 the radar is drawn
  std::uint8_t MatchOption0 = 0;             // +118 fouls are given
  std::uint8_t MatchOption1 = 0;             // +119 random player incidents (injuries)
  std::uint8_t OptionBookings = 0;           // +120 cards are shown
  std::uint8_t OptionSubstitutions = 0;      // +121
  std::uint8_t OptionOffside = 0;            // +122
  std::uint8_t OptionAutoReplays = 0;        // +123 incidents, set pieces and goals replayed
  std::uint8_t WeatherChoice = 0;            // +124 the weather in force, after a random draw
  std::uint8_t MatchOption16 = 0;            // +125 0..3, the wind's strength
  std::uint8_t Referee = 0;                  // +126 0..12, above: a random one
  std::uint8_t OptionCloseUps = 0;           // +127 a close-up of a player before restarts
  std::uint8_t NetExtraTime = 0;             // +128 network: 0 adds extra time with golden goal
  std::uint8_t NetShootout = 0;              // +129 network: 1 adds the shoot-out
  std::uint8_t MatchOption8 = 0;             // +130 the followed player's name label
  std::uint8_t NetCopiedByte = 0;            // +131 only copied by the network
  // The six bytes the match start sets to 255, 255, 0, 0, 0, 0.
  std::uint8_t KeeperDiveStyle[2] = {};      // +132 per team: non-zero dives by the wider table
  std::uint8_t KeeperHandling[2] = {};       // +134 per team: lowers the keeper's parries
  std::uint8_t PerMatchSpare[2] = {};        // +136
  std::uint8_t reserved_138[2] = {};         // +138
  // A second leg: the first leg's goals of the team at home now, and of the
  // team away now.
  std::uint8_t FirstLegHomeGoals = 0;        // +140
  std::uint8_t FirstLegAwayGoals = 0;        // +141
  std::uint8_t reserved_142[2] = {};         // +142
  // The team ids whose long and short names are shown.
  std::uint32_t HomeTeamName = 0;            // +144
  std::uint32_t AwayTeamName = 0;            // +148
  std::uint32_t HomeShortName = 0;           // +152
  std::uint32_t AwayShortName = 0;           // +156
  // The design of the kit each team wears: its shirt-number style.
  std::uint16_t HomeKitDesign = 0;           // +160
  std::uint16_t AwayKitDesign = 0;           // +162
  std::int16_t HomeFlag = 0;                 // +164
  std::int16_t AwayFlag = 0;                 // +166
  std::uint8_t NetEqualPlayers = 0;          // +168 the host's equal-players switch
  std::uint8_t reserved_169[3] = {};         // +169
};
static_assert(sizeof(MatchSettings) == kMatchSettingsBytes);
static_assert(offsetof(MatchSettings, HomeTeamRecord) == 0x10);
static_assert(offsetof(MatchSettings, HomeKit) == 0x14);
static_assert(offsetof(MatchSettings, HomeKeeperKit) == 0x18);
static_assert(offsetof(MatchSettings, RefereeKit) == 0x1C);
static_assert(offsetof(MatchSettings, HomeSide) == 0x1E);
static_assert(offsetof(MatchSettings, AwaySide) == 0x20);
static_assert(offsetof(MatchSettings, TacticChoice) == 0x26);
static_assert(offsetof(MatchSettings, HomeManMarking) == 0x2A);
static_assert(offsetof(MatchSettings, TacticSwitch) == 0x2E);
static_assert(offsetof(MatchSettings, HomeFormation) == 0x32);
static_assert(offsetof(MatchSettings, MatchFlags) == 0x36);
static_assert(offsetof(MatchSettings, MatchLength) == 0x38);
static_assert(offsetof(MatchSettings, RefereeFoulRate) == 0x3A);
static_assert(offsetof(MatchSettings, ControlOptions) == 0x3E);
static_assert(offsetof(MatchSettings, SkillMasks) == 0x5E);
static_assert(offsetof(MatchSettings, SceneFlags) == 0x68);
static_assert(offsetof(MatchSettings, Stadium) == 0x6C);
static_assert(offsetof(MatchSettings, Weather) == 0x6E);
static_assert(offsetof(MatchSettings, NetCopiedWord) == 0x70);
static_assert(offsetof(MatchSettings, MatchOption10) == 0x75);
static_assert(offsetof(MatchSettings, MatchOption0) == 0x76);
static_assert(offsetof(MatchSettings, OptionAutoReplays) == 0x7B);
static_assert(offsetof(MatchSettings, WeatherChoice) == 0x7C);
static_assert(offsetof(MatchSettings, Referee) == 0x7E);
static_assert(offsetof(MatchSettings, OptionCloseUps) == 0x7F);
static_assert(offsetof(MatchSettings, NetExtraTime) == 0x80);
static_assert(offsetof(MatchSettings, MatchOption8) == 0x82);
static_assert(offsetof(MatchSettings, KeeperDiveStyle) == 0x84);
static_assert(offsetof(MatchSettings, KeeperHandling) == 0x86);
static_assert(offsetof(MatchSettings, PerMatchSpare) == 0x88);
static_assert(offsetof(MatchSettings, FirstLegHomeGoals) == 0x8C);
static_assert(offsetof(MatchSettings, HomeTeamName) == 0x90);
static_assert(offsetof(MatchSettings, AwayShortName) == 0x9C);
static_assert(offsetof(MatchSettings, HomeKitDesign) == 0xA0);
static_assert(offsetof(MatchSettings, HomeFlag) == 0xA4);
static_assert(offsetof(MatchSettings, NetEqualPlayers) == 0xA8);

// A side's field of a home/away pair, team 0 the home side.
template <typename Settings>
auto& TeamRecordOf(Settings& s, int team) { return team == 0 ? s.HomeTeamRecord : s.AwayTeamRecord; }
template <typename Settings>
auto& TeamKitNumber(Settings& s, int team) { return team == 0 ? s.HomeKit : s.AwayKit; }
template <typename Settings>
auto& TeamKeeperKit(Settings& s, int team) { return team == 0 ? s.HomeKeeperKit : s.AwayKeeperKit; }
template <typename Settings>
auto& TeamManMarking(Settings& s, int team) { return team == 0 ? s.HomeManMarking : s.AwayManMarking; }
template <typename Settings>
auto& TeamFormation(Settings& s, int team) { return team == 0 ? s.HomeFormation : s.AwayFormation; }
template <typename Settings>
auto& TeamFirstLegGoals(Settings& s, int team) { return team == 0 ? s.FirstLegHomeGoals : s.FirstLegAwayGoals; }
template <typename Settings>
auto& TeamNameOf(Settings& s, int team) { return team == 0 ? s.HomeTeamName : s.AwayTeamName; }
template <typename Settings>
auto& TeamShortNameOf(Settings& s, int team) { return team == 0 ? s.HomeShortName : s.AwayShortName; }
template <typename Settings>
auto& TeamKitDesign(Settings& s, int team) { return team == 0 ? s.HomeKitDesign : s.AwayKitDesign; }
template <typename Settings>
auto& TeamFlag(Settings& s, int team) { return team == 0 ? s.HomeFlag : s.AwayFlag; }

struct FrontEndMatchBlock {
  MatchSettings FrontEndMatchSettings = {};
  MatchSettings* MatchSettingsPtr = nullptr;  // points at FrontEndMatchSettings
  std::uint32_t MatchStadium = 0;             // the stadium choice; capped at 30
};
inline FrontEndMatchBlock FrontEndMatch;

// The record the match set-up writes through.
inline MatchSettings& CurrentFrontEndSettings() {
  if (!FrontEndMatch.MatchSettingsPtr)
    FrontEndMatch.MatchSettingsPtr = &FrontEndMatch.FrontEndMatchSettings;
  return *FrontEndMatch.MatchSettingsPtr;
}
