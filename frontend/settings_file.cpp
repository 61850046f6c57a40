/*
 * Moves the player's settings between the globals the game works on and the fixed-size image of
 * the settings file. Reading first puts defaults in place, lays the file's bytes over an image of
 * them, and then copies the image into the globals with range checks. Writing goes the other way:
 * the globals are stored into the same image, which is then written whole. The image is kept
 * between the two because the phrase usage lives nowhere else, so replacing it with a fresh one
 * would lose those counts.
 */
#include "frontend/settings_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/input_devices.h"
#include "host/crt/crt.h"
#include "host/fs/paths.h"
#include "platform/data_files.h"
#include "platform/input.h"
#include "records/detail_settings.h"
#include "render/renderer_drivers.h"

namespace {

constexpr std::int32_t kMusicStartLevel = 80;
// A count, so the greatest key code is 255; the maximums below are themselves allowed values.
constexpr std::int32_t kKeyCodes = 256;
constexpr std::int32_t kLightingMaximum = 1;
constexpr std::int32_t kPlayerDetailMaximum = 1;
constexpr std::int32_t kPlayerShadowsMaximum = 2;
constexpr std::int32_t kFogMaximum = 2;

// Both ends are allowed: with a maximum of 130, 200 becomes 130 and -5 becomes 0. The maximum must
// not be negative, as std::clamp needs its lower bound to be no greater than the upper.
std::int32_t InRange(std::int32_t value, std::int32_t maximum) {
  return std::clamp(value, 0, maximum);
}

// The first 3,288 bytes of the file (all of a shorter one); 0 when it is
// missing or empty.
std::size_t ReadSettingsBytes(std::uint8_t* bytes) {
  // The buffer must have room for kSettingsFileBytes. Only as many bytes as the returned count are
  // filled.
  std::FILE* file = crt::fopen(kSettingsFileName, "rb");
  if (!file) return 0;
  const std::size_t read = std::fread(bytes, 1, kSettingsFileBytes, file);
  std::fclose(file);
  return read;
}

// What a new installation has; every setting not named keeps its start
// value.
void SetMissingFileDefaults(SettingsFile& image) {
  // Settings not set here, such as the match options and the details, keep what their globals hold
  // at the time of the call. They are start values only if nothing has changed them before.
  SettingsLevels.CrowdVolume = kLoudestLevel;
  SettingsLevels.EffectsVolume = kLoudestLevel;
  SettingsLevels.CommentaryVolume = kLoudestLevel;
  SettingsLevels.MusicVolume = kMusicStartLevel;
  SettingsLevels.RendererModeIndex = 0;
  std::memset(image.PhraseUsage, 0, sizeof image.PhraseUsage);
  image.LastWord = 0;
  SetDefaultControls();
}

// The image takes every setting but the phrase usage, which lives in it.
void StoreSettings(SettingsFile& image) {
  // LastWord and Unused are not touched either, so whatever the image holds in them goes back to
  // the file.
  image.CrowdVolume = SettingsLevels.CrowdVolume;
  image.EffectsVolume = SettingsLevels.EffectsVolume;
  image.CommentaryVolume = SettingsLevels.CommentaryVolume;
  image.MusicVolume = SettingsLevels.MusicVolume;
  image.RendererModeIndex = SettingsLevels.RendererModeIndex;
  for (int k = 0; k < kMatchOptionCount; ++k) image.MatchOptionValues[k] = MatchOptionValue(k);
  for (int e = 0; e < kSkillOptionCount; ++e)
    image.SkillOptionValues[e] = OptionTables.SkillOptions[static_cast<std::size_t>(e)].value;
  std::copy(SettingsFileState.SettingsReserved.begin(), SettingsFileState.SettingsReserved.end(),
            image.SettingsReserved);
  // The sizes are those of the image's arrays, so the arrays in ControlSettings must keep the same
  // shape and element type.
  std::memcpy(image.ControlMap, ControlSettings.ControlMap, sizeof image.ControlMap);
  std::memcpy(image.ControlIsKey, ControlSettings.ControlIsKey, sizeof image.ControlIsKey);
  std::memcpy(image.PadButtonCount, ControlSettings.PadButtonCount, sizeof image.PadButtonCount);
  image.PlayerDetailOption = DetailSettings.PlayerDetailOption;
  image.LightPlayersOption = DetailSettings.LightPlayersOption;
  image.LightStadiumOption = DetailSettings.LightStadiumOption;
  image.VideoScreensOption = DetailSettings.VideoScreensOption;
  image.PlayerShadowsOption = DetailSettings.PlayerShadowsOption;
  std::copy(SettingsFileState.Achievements.begin(), SettingsFileState.Achievements.end(),
            image.Achievements);
  image.FogOption = DetailSettings.FogOption;
}

void LoadControls(const SettingsFile& image) {
  for (int d = 0; d < kControlSettingRows; ++d) {
    for (int c = 0; c < kControlSettingEntries; ++c) {
      // The flag is settled first because it chooses the range of the code beside it: 0 to 255 for
      // a key, 0 to kControllerButtons - 1 for a button. A flag of 5 with code 300 loads as flag 1
      // and code 255.
      const bool key = image.ControlIsKey[d][c] != 0;
      ControlSettings.ControlIsKey[d][c] = key ? 1 : 0;
      ControlSettings.ControlMap[d][c] =
          InRange(image.ControlMap[d][c], key ? kKeyCodes - 1 : kControllerButtons - 1);
    }
  }
  // A count rather than an index, so kControllerButtons itself is allowed here.
  for (int p = 0; p < kPadDevices; ++p)
    ControlSettings.PadButtonCount[p] = InRange(image.PadButtonCount[p], kControllerButtons);
}

// The settings take the image's values, each brought into its range: the
// file is outside input.
void LoadSettings(const SettingsFile& image) {
  SettingsLevels.CrowdVolume = InRange(image.CrowdVolume, kLoudestLevel);
  SettingsLevels.EffectsVolume = InRange(image.EffectsVolume, kLoudestLevel);
  SettingsLevels.CommentaryVolume = InRange(image.CommentaryVolume, kLoudestLevel);
  SettingsLevels.MusicVolume = InRange(image.MusicVolume, kLoudestLevel);
  // The mode list is made after the settings are read: the most it can hold.
  SettingsLevels.RendererModeIndex =
      CheckedRendererModeIndex(image.RendererModeIndex, kRendererModePoolSize);
  for (int k = 0; k < kMatchOptionCount; ++k) {
    // The limit comes from the option's own table entry, so a changed maximum there also changes
    // what is accepted from a file.
    OptionEntry& option = OptionTables.MatchOptions[static_cast<std::size_t>(k)];
    option.value = InRange(image.MatchOptionValues[k], option.maximum);
  }
  for (int e = 0; e < kSkillOptionCount; ++e) {
    OptionEntry& option = OptionTables.SkillOptions[static_cast<std::size_t>(e)];
    option.value = InRange(image.SkillOptionValues[e], option.maximum);
  }
  std::copy(image.SettingsReserved, image.SettingsReserved + kSettingsReservedWords,
            SettingsFileState.SettingsReserved.begin());
  LoadControls(image);
  DetailSettings.PlayerDetailOption = InRange(image.PlayerDetailOption, kPlayerDetailMaximum);
  DetailSettings.LightPlayersOption = InRange(image.LightPlayersOption, kLightingMaximum);
  DetailSettings.LightStadiumOption = InRange(image.LightStadiumOption, kLightingMaximum);
  DetailSettings.VideoScreensOption = InRange(image.VideoScreensOption, kLightingMaximum);
  DetailSettings.PlayerShadowsOption = InRange(image.PlayerShadowsOption, kPlayerShadowsMaximum);
  std::copy(image.Achievements, image.Achievements + kAchievementCount,
            SettingsFileState.Achievements.begin());
  DetailSettings.FogOption = InRange(image.FogOption, kFogMaximum);
}

}  // namespace

// An index outside the list falls back to 0 instead of the nearest entry: 7 in a list of 5 gives
// 0, where InRange would give 4. A count of 0 gives 0 as well, so the result does not prove that
// the list has an entry.
std::int32_t CheckedRendererModeIndex(std::int32_t index, std::int32_t count) {
  return index >= 0 && index < count ? index : 0;
}

void LoadSettingsBytes(const std::uint8_t* bytes, std::size_t size) {
  SettingsFile& image = SettingsFileState.SettingsImage;
  // Runs before the size is looked at, so that an empty file ends with the defaults and a short
  // one has them to build on.
  SetMissingFileDefaults(image);
  if (size == 0) return;
  // What a short file does not hold stays as a missing file leaves it.
  StoreSettings(image);
  // A 100-byte file replaces the sound levels, the 18 match options, the renderer mode and the
  // first two skill options; the rest of the image keeps what StoreSettings put there. Bytes past
  // the image's size are ignored. Without the store before it, LoadSettings would read old image
  // contents for the part the file lacks.
  std::memcpy(&image, bytes, std::min<std::size_t>(size, kSettingsFileBytes));
  LoadSettings(image);
}

void ReadSettings() {
  std::uint8_t bytes[kSettingsFileBytes];
  // The buffer is filled while the arguments are evaluated, before LoadSettingsBytes starts. It
  // has no start value, so the returned size must go along to mark how much of it may be read.
  LoadSettingsBytes(bytes, ReadSettingsBytes(bytes));
}

void WriteSettings() {
  SettingsFile& image = SettingsFileState.SettingsImage;
  // Brings the image up to date with the globals; the phrase usage is already in it.
  StoreSettings(image);
  const std::string path = fs::ResolvePath(kSettingsFileName);
  if (path.empty()) return;
  std::FILE* file = crt::fopen_replacing(path.c_str());
  // A write that fails (a full disk, a file-size limit) leaves the old file.
  if (!file) {
    ReportUnwrittenFile(path);
    return;
  }
  std::fwrite(&image, 1, sizeof image, file);
  // The close has to be checked too, since buffered bytes may reach the disk only then and a full
  // disk can show up this late.
  if (!crt::fclose_replacing(file)) ReportUnwrittenFile(path);
}
