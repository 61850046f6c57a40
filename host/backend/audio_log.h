// The sound log (VELTO3_AUDIO_LOG): one line for every sample that starts
// to play, every stream that starts, and every opening and closing of the
// sound output, each beginning with the clock's milliseconds, so that what
// was heard can be found in a recording of the run at its time.
#pragma once

#include <string>

namespace host::audio_log {

// Starts the log in a new file at `path` (nothing when empty); a file that
// cannot be made is said once on the error stream and the game plays on
// without a log.
void Open(const std::string& path);
// Ends it with a last line, "MS end": the clock when the run ended, which is
// where the run's recording ends.
void Close();
bool Active();

// One line: the clock's milliseconds, a space, then the formatted text.
// Any thread; nothing when no log is open.
[[gnu::format(printf, 1, 2)]] void Line(const char* format, ...);

}  // namespace host::audio_log
