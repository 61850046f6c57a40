// The C run-time behaviours the game relies on, the same on every machine.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace crt {

// The 32-bit Windows run-time's generator: values 0..32767, seed 1 at start.
inline constexpr int RAND_MAX_VALUE = 32767;
int rand();
void srand(unsigned seed);

// Seconds, on the one clock: the calendar time on the real clock; on the
// virtual clock its seconds since start, so that a headless run seeds its
// generator alike every time. Also stored through `out` when it is not null.
std::int64_t time(std::int64_t* out);

// Opens a file by the game's own path (backslashes, any case, drive letters)
// through the one path resolver. Only a regular file opens: a folder, a
// pipe or a device is no file (null), and the open never waits.
std::FILE* fopen(const char* game_path, const char* mode);

// A file the game rewrites, by a path of this machine: its bytes go to a
// new temporary file beside it (NAME.<process>.tmp, so two runs in one
// folder never share one), which replaces NAME when fclose_replacing closes
// it. A crash never leaves half a file, and a link named NAME (or its
// temporary name) is replaced, never written through. Null when the
// temporary file cannot be made.
std::FILE* fopen_replacing(const char* path);
// The temporary name fopen_replacing writes NAME through in this process.
std::string replacing_temporary_name(const char* path);
// Closes a file of fopen_replacing and puts it in NAME's place; false when
// its bytes did not all reach NAME, or when the run is ending unasked
// (host/backend/session_end.h), and NAME stays as it was (the temporary file
// is then removed; errno says why).
// Any other file is simply closed.
bool fclose_replacing(std::FILE* file);

namespace testing {
// The moments of a rewrite at which a test can stop the process: the
// temporary file made and empty; closing it, with the last of its bytes
// still in the stream's buffer; closed whole while NAME is still the old
// file; NAME replaced.
enum class ReplacingStep { TemporaryMade, Closing, Closed, Replaced };
// Called at every step of every rewrite; null (the default) for none.
void SetReplacingStepHook(void (*hook)(ReplacingStep step));
}  // namespace testing

}  // namespace crt
