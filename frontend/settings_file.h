// data\settings.dat: the player's choices between runs, one 3,288-byte
// image read at start and written when the player leaves to Windows; and
// the settings globals the game works on in between.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "records/control_settings.h"
#include "records/option_tables.h"

inline constexpr std::uint32_t kSettingsFileBytes = 3288;
inline constexpr std::int32_t kLoudestLevel = 130;
inline constexpr int kSettingsReservedWords = 27;
inline constexpr int kAchievementCount = 48;
inline constexpr int kPhraseUsageBytes = 2052;
inline constexpr std::int32_t kAchievementStart = 256;
inline constexpr const char* kSettingsFileName = "data\\settings.dat";

struct SettingsLevelsBlock {
  // Sound levels 0..130.
  std::int32_t CrowdVolume = 130;
  std::int32_t EffectsVolume = 130;
  std::int32_t CommentaryVolume = 130;
  std::int32_t MusicVolume = 80;
  // The entry of the renderer mode list the match opens.
  std::int32_t RendererModeIndex = 0;
};
inline SettingsLevelsBlock SettingsLevels;

// The file's image, little-endian 32-bit words but for the byte areas.
struct SettingsFile {
  std::int32_t CrowdVolume;                                            // 0
  std::int32_t EffectsVolume;                                          // 4
  std::int32_t CommentaryVolume;                                       // 8
  std::int32_t MusicVolume;                                            // 12
  std::int32_t MatchOptionValues[kMatchOptionCount];                   // 16
  std::int32_t RendererModeIndex;                                      // 88
  std::int32_t SkillOptionValues[kSkillOptionCount];                   // 92
  std::int32_t SettingsReserved[kSettingsReservedWords];               // 268
  std::int32_t ControlMap[kControlSettingRows][kControlSettingEntries];    // 376
  std::int32_t ControlIsKey[kControlSettingRows][kControlSettingEntries];  // 664
  std::int32_t PadButtonCount[kPadDevices];                            // 952
  std::int32_t PlayerDetailOption;                                     // 968
  std::int32_t LightPlayersOption;                                     // 972
  std::int32_t LightStadiumOption;                                     // 976
  std::int32_t VideoScreensOption;                                     // 980
  std::int32_t PlayerShadowsOption;                                    // 984
  std::int32_t Achievements[kAchievementCount];                        // 988
  std::int32_t FogOption;                                              // 1180
  std::uint8_t Unused[48];                                             // 1184
  // How often each commentary phrase variant was heard: the commentary
  // prefers the least-used one.
  std::uint8_t PhraseUsage[kPhraseUsageBytes];                         // 1232
  std::int32_t LastWord;                                               // 3284
};
static_assert(sizeof(SettingsFile) == kSettingsFileBytes);
static_assert(offsetof(SettingsFile, MatchOptionValues) == 16);
static_assert(offsetof(SettingsFile, RendererModeIndex) == 88);
static_assert(offsetof(SettingsFile, SkillOptionValues) == 92);
static_assert(offsetof(SettingsFile, SettingsReserved) == 268);
static_assert(offsetof(SettingsFile, ControlMap) == 376);
static_assert(offsetof(SettingsFile, ControlIsKey) == 664);
static_assert(offsetof(SettingsFile, PadButtonCount) == 952);
static_assert(offsetof(SettingsFile, PlayerDetailOption) == 968);
static_assert(offsetof(SettingsFile, LightPlayersOption) == 972);
static_assert(offsetof(SettingsFile, LightStadiumOption) == 976);
static_assert(offsetof(SettingsFile, VideoScreensOption) == 980);
static_assert(offsetof(SettingsFile, PlayerShadowsOption) == 984);
static_assert(offsetof(SettingsFile, Achievements) == 988);
static_assert(offsetof(SettingsFile, FogOption) == 1180);
static_assert(offsetof(SettingsFile, Unused) == 1184);
static_assert(offsetof(SettingsFile, PhraseUsage) == 1232);
static_assert(offsetof(SettingsFile, LastWord) == 3284);

constexpr std::array<std::int32_t, kSettingsReservedWords> StartReservedWords() {
  std::array<std::int32_t, kSettingsReservedWords> words{};
  for (std::int32_t& w : words) w = 1;
  return words;
}
constexpr std::array<std::int32_t, kAchievementCount> StartAchievements() {
  std::array<std::int32_t, kAchievementCount> entries{};
  for (std::int32_t& e : entries) e = kAchievementStart;
  return entries;
}

struct SettingsFileBlock {
  // The image as last read or written; the commentary counts its phrase
  // usage in place.
  SettingsFile SettingsImage = {};
  // Written and read back unchanged.
  std::array<std::int32_t, kSettingsReservedWords> SettingsReserved = StartReservedWords();
  // The achievements that unlock the bonus codes.
  std::array<std::int32_t, kAchievementCount> Achievements = StartAchievements();
};
inline SettingsFileBlock SettingsFileState;

// The renderer mode list's entry `index` when the list of `count` entries
// has it, else entry 0.
std::int32_t CheckedRendererModeIndex(std::int32_t index, std::int32_t count);
// Loads the file (at most its first 3,288 bytes) into the settings, each
// value brought into its range; a missing or empty file gives the defaults,
// and a short one the defaults for what it does not hold.
void ReadSettings();
// The same from the file's bytes: at most the image's first 3,288, none for
// a missing or empty file.
void LoadSettingsBytes(const std::uint8_t* bytes, std::size_t size);
// Stores every setting into the image and writes it whole through a
// temporary file; when it cannot be written the old file stays as it was
// and the error stream says why.
void WriteSettings();
