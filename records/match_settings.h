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

#pragma pack(push, 1)
struct MatchSettings {
  std::uint8_t reserved_0[16] = {};         // +0
  std::uint16_t FileIndex[2] = {};          // +16 TeamSlotMap value per team (home first)
  std::int16_t KitNumber[2] = {};           // +20 0..523, 600..1123, alternatives; -1/-2 own designs
  std::uint16_t KeeperKit[2] = {};          // +24 0..2
  std::uint16_t RefereeKit = {};            // +28 0..2
  // Who plays each side: 0 the computer, 1 a human in a friendly, 2 a human
  // in any other game type.
  std::uint16_t HomeSide = {};              // +30
  std::uint16_t AwaySide = {};              // +32
  std::uint8_t reserved_34[4] = {};         // +34
  std::int16_t TacticChoice[2] = {};        // +38 1 attacking, 0 normal, -1 defensive
  std::uint16_t Marking[2] = {};            // +42
  std::uint16_t TacticSwitch[2] = {};       // +46
  std::uint16_t Formation[2] = {};          // +50 0..11
  std::uint16_t MatchFlags = {};            // +54
  std::uint16_t MatchLength = {};           // +56 minutes
  std::int16_t RefereeJudgement = {};       // +58
  std::int16_t RefereeStrictness = {};      // +60
  std::uint16_t ControlOptions[kControlOptionSlots] = {};     // +62
  std::uint8_t reserved_78[16] = {};        // +78
  std::uint16_t SkillMasks[4] = {};         // +94 a packed skill word per skill group
  std::uint8_t reserved_102[2] = {};        // +102
  std::uint32_t SceneFlags = {};            // +104
  std::uint8_t Stadium = {};                // +108 0..30
  std::uint8_t reserved_109 = {};           // +109
  std::uint8_t Weather = {};                // +110
  std::uint8_t reserved_111[6] = {};        // +111
  std::uint8_t MatchOption10 = {};          // +117 the radar is drawn
  std::uint8_t Fouls = {};                  // +118
  std::uint8_t Injuries = {};               // +119
  std::uint8_t Bookings = {};               // +120
  std::uint8_t ComputerSubstitutions = {};  // +121
  std::uint8_t Offside = {};                // +122
  std::uint8_t OptionAutoReplays = {};      // +123 incidents, set pieces and goals replayed
  std::uint8_t WeatherChoice = {};          // +124 the weather in force, after a random draw
  std::uint8_t WindStrength = {};           // +125
  std::uint8_t RefereeSetting = {};         // +126 0..12, above: a random one
  std::uint8_t OptionCloseUps = {};         // +127 a close-up of a player before restarts
  std::uint8_t NetExtraTime = {};           // +128 network: 0 adds extra time with golden goal
  std::uint8_t reserved_129 = {};           // +129
  std::uint8_t PlayerMarker = {};           // +130
  std::uint8_t reserved_131 = {};           // +131
  // The six bytes the match start sets to 255, 255, 0, 0, 0, 0.
  std::uint8_t KeeperDiveStyle[2] = {};     // +132 per team: non-zero dives by the wider table
  std::uint8_t KeeperHandling[2] = {};      // +134 per team: lowers the keeper's parries
  std::uint8_t PerMatchSpare[2] = {};       // +136
  std::uint8_t reserved_138[2] = {};        // +138
  std::uint8_t FirstLegGoals[2] = {};       // +140
  std::uint8_t reserved_142[2] = {};        // +142
  std::uint32_t LongNameTeam[2] = {};       // +144 team ids whose long names are shown
  std::uint32_t ShortNameTeam[2] = {};      // +152 team ids whose short names are shown
  std::uint16_t KitStyle[2] = {};           // +160 style word of the chosen kit
  std::int16_t Flag[2] = {};                // +164
  std::uint8_t NetEqualPlayers = {};        // +168 the host's equal-players switch
  std::uint8_t reserved_169[3] = {};        // +169
};
#pragma pack(pop)
static_assert(sizeof(MatchSettings) == kMatchSettingsBytes);
static_assert(offsetof(MatchSettings, FileIndex) == 16);
static_assert(offsetof(MatchSettings, HomeSide) == 30);
static_assert(offsetof(MatchSettings, AwaySide) == 32);
static_assert(offsetof(MatchSettings, TacticChoice) == 38);
static_assert(offsetof(MatchSettings, MatchFlags) == 54);
static_assert(offsetof(MatchSettings, ControlOptions) == 62);
static_assert(offsetof(MatchSettings, SkillMasks) == 94);
static_assert(offsetof(MatchSettings, SceneFlags) == 104);
static_assert(offsetof(MatchSettings, MatchOption10) == 117);
static_assert(offsetof(MatchSettings, Fouls) == 118);
static_assert(offsetof(MatchSettings, OptionAutoReplays) == 123);
static_assert(offsetof(MatchSettings, WeatherChoice) == 124);
static_assert(offsetof(MatchSettings, RefereeSetting) == 126);
static_assert(offsetof(MatchSettings, OptionCloseUps) == 127);
static_assert(offsetof(MatchSettings, NetExtraTime) == 128);
static_assert(offsetof(MatchSettings, PlayerMarker) == 130);
static_assert(offsetof(MatchSettings, KeeperDiveStyle) == 132);
static_assert(offsetof(MatchSettings, KeeperHandling) == 134);
static_assert(offsetof(MatchSettings, PerMatchSpare) == 136);
static_assert(offsetof(MatchSettings, FirstLegGoals) == 140);
static_assert(offsetof(MatchSettings, LongNameTeam) == 144);
static_assert(offsetof(MatchSettings, KitStyle) == 160);
static_assert(offsetof(MatchSettings, Flag) == 164);
static_assert(offsetof(MatchSettings, NetEqualPlayers) == 168);

inline constexpr int kMatchOptionCount = 16;
inline constexpr int MATCH_OPTION_EQUAL_PLAYERS = 7;
inline constexpr int MATCH_OPTION_PLAYER_MARKER = 8;
inline constexpr int MATCH_OPTION_REFEREE = 14;

struct FrontEndMatchBlock {
  MatchSettings FrontEndMatchSettings = {};
  MatchSettings* MatchSettingsPtr = nullptr;  // points at FrontEndMatchSettings
  std::uint32_t MatchStadium = 0;             // the stadium choice; capped at 30
  std::int32_t MatchOptions[kMatchOptionCount] = {};
};
inline FrontEndMatchBlock FrontEndMatch;

// The record the match set-up writes through.
inline MatchSettings& CurrentFrontEndSettings() {
  if (!FrontEndMatch.MatchSettingsPtr)
    FrontEndMatch.MatchSettingsPtr = &FrontEndMatch.FrontEndMatchSettings;
  return *FrontEndMatch.MatchSettingsPtr;
}
