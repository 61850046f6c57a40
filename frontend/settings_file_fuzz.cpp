// Fuzz target: the settings file's bytes loaded into the settings. Whatever
// the file holds, every level, option, control and detail comes out in its
// range.
#include <cstddef>
#include <cstdint>

#include "frontend/settings_file.h"
#include "records/control_settings.h"
#include "records/detail_settings.h"
#include "records/option_tables.h"

namespace {

bool InRange(std::int32_t v, std::int32_t maximum) { return v >= 0 && v <= maximum; }

bool SettingsInRange() {
  const SettingsLevelsBlock& l = SettingsLevels;
  for (std::int32_t level : {l.CrowdVolume, l.EffectsVolume, l.CommentaryVolume, l.MusicVolume})
    if (!InRange(level, kLoudestLevel)) return false;
  for (const OptionEntry& o : OptionTables.MatchOptions)
    if (!InRange(o.value, o.maximum)) return false;
  for (const OptionEntry& o : OptionTables.SkillOptions)
    if (!InRange(o.value, o.maximum)) return false;
  for (int d = 0; d < kControlSettingRows; ++d)
    for (int c = 0; c < kControlSettingEntries; ++c)
      if (!InRange(ControlSettings.ControlMap[d][c], 255) ||
          !InRange(ControlSettings.ControlIsKey[d][c], 1))
        return false;
  return InRange(DetailSettings.FogOption, 2) && InRange(DetailSettings.PlayerShadowsOption, 2) &&
         l.RendererModeIndex >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadSettingsBytes(data, size);
  if (!SettingsInRange()) __builtin_trap();
  return 0;
}
