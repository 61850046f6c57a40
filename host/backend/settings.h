// The settings the environment gives the program (the README's table), read
// strictly: a numeric setting is a whole decimal number in its range, and a
// bad value is an error that names the variable, never a default or a part
// of the value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

struct Settings {
  bool quit_after_set = false;
  std::uint64_t quit_after = 0;   // VELTO3_QUIT_AFTER: milliseconds of the clock
  std::uint64_t frame_every = 1;  // VELTO3_FRAME_EVERY: write every Nth frame
  // The paths, empty when unset; a relative one is taken from the start folder.
  std::string input;      // VELTO3_INPUT
  std::string frames;     // VELTO3_FRAMES
  std::string audio_out;  // VELTO3_AUDIO_OUT: never inside the program folder
  std::string audio_log;  // VELTO3_AUDIO_LOG: never inside the program folder
};

// The folder the program was started from: the current folder when first
// asked. The program asks at its entry, before the game makes the program
// folder its current folder.
const std::string& StartFolder();

// `text` as a whole unsigned decimal number from `low` to `high`: digits only,
// no sign, no spaces, no other base.
bool ParseSettingNumber(std::string_view text, std::uint64_t low, std::uint64_t high,
                        std::uint64_t& out);

// Reads every setting; false with `error` naming the first bad one. An empty
// value counts as unset. A sound recording or sound log whose file would lie
// in the program folder is refused: the folder's files are the game's own.
bool ReadSettings(Settings& out, std::string& error);

// The same where a bad value must stop the program before it starts: the
// error goes to the error stream and the process ends with status 2.
Settings SettingsOrExit();

}  // namespace host
