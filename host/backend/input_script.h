// The headless backend's input: a text script of timed events, one a line.
//
//   0     key RETURN down        # key names without prefix, or a number
//   40    key RETURN up
//   1000  mouse move 320 240     # client coordinates
//   1040  mouse left down        # left, right, middle
//   1100  mouse wheel -120
//   2000  joy 0 axis x 5000      # axes x y z r u v, -32768..32767
//   2040  joy 0 button 3 down    # buttons 0..31
//   2100  joy 0 hat 0 9000       # hundredths of a degree, -1 centred
//   3000  deactivate             # the application loses the focus
//   3500  activate
//   9000  close                  # the window's close box
//   0     answer no              # the next message box answers no (ok, cancel, yes, no, retry)
//   500   sync net-players 2     # headless: later events wait until the session lists 2 players
//
// Times are milliseconds of the one clock; the events' times must not
// decrease. An answer is no event in time: answers are used in the order they
// are written, whatever time their lines give.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/backend/backend.h"

namespace host {

// A point of the script where the later events wait until this process's
// network session lists `players` players: the script's time is shifted on
// by however long after `time` that came.
struct ScriptSync {
  std::size_t before = 0;  // the index of the first event that waits
  std::uint32_t time = 0;
  int players = 0;
};

struct InputScript {
  std::vector<Event> events;        // in time order
  std::vector<ScriptSync> syncs;    // in time order
  std::vector<int> box_answers;     // message-box answers, used in order
  int joystick_count = 0;           // 1 + the highest joystick the script names
};

// The most a script may hold: far more than a person's whole match of
// input, and little beside the game's own memory.
inline constexpr std::size_t kInputScriptMaxBytes = std::size_t{16} << 20;
// How long a script that comes through a pipe may take to come whole, in
// seconds of real time.
inline constexpr int kInputScriptPipeSeconds = 5;

// Reads the script at `path` (a path of this machine): a file, or a pipe
// or device read to its end, such as a shell's <(...). Reading is bounded:
// a folder is no script, nothing longer than kInputScriptMaxBytes is read,
// and a pipe must give all of its script within kInputScriptPipeSeconds (a
// named pipe that nobody writes to never holds the start). False with the
// reason in `why`.
bool ReadInputScriptFile(const std::string& path, std::string& text, std::string& why);

// Parses a script; on a fault returns false and says where in `error`.
bool ParseInputScript(const std::string& text, InputScript& out, std::string& error);

}  // namespace host
