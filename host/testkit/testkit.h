// Helpers for the test programs: temporary folders, files, and starting the
// real game as a separate process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

// A fresh folder, removed with everything in it at the end of its scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The program folder the build laid out, the build folder, and the source
// tree it was built from.
std::string GameDir();
std::string BuildDir();
std::string SourceDir();

bool ReadFile(const std::string& path, std::string& out);
// The globals the headers under `folder` of the source tree define or
// declare at the start of a line (`inline Type Name;`, `= ...`, `{...}`,
// `extern Type Name[...]`), constants, functions and test support left out:
// each name with its header's path from the source tree.
std::map<std::string, std::string> GlobalsOfHeaders(const std::string& folder);
bool WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Copies the laid-out program folder into `destination`, so that a test can
// run the real game without touching the build's own folder. The sample
// banks of gamedata\audio (the speech, a few hundred megabytes) are hard
// links, a copy only across file systems: the game never writes them.
void CopyGameFolder(const std::string& destination);
// The same as a folder of links, made in a moment: the folders are its own,
// each file a link to the build's, the program a hard link (a copy across
// file systems) so that the program folder the game finds is this one. The
// game replaces a file it writes (through a temporary file and a rename),
// so what it writes replaces a link here and never reaches the build.
void LinkGameFolder(const std::string& destination);
void MakeFolders(const std::string& path);

// A working folder of links to the laid-out program folder's entries, made
// the current folder for its lifetime: the game reads its data as from the
// program folder, but a file it writes or rewrites (the camera file, which
// the folder leaves out, and the fatal report) lands here, never in the
// build's folder that other tests read.
class LinkedGameFolder {
 public:
  LinkedGameFolder();
  ~LinkedGameFolder();
  LinkedGameFolder(const LinkedGameFolder&) = delete;
  LinkedGameFolder& operator=(const LinkedGameFolder&) = delete;
  const std::string& path() const { return folder_.path(); }
  std::string operator/(const std::string& name) const { return folder_ / name; }

 private:
  TempDir folder_;
  std::string previous_;
};

struct RunResult {
  int exit_code = -1;  // -1 when the process did not exit by itself
  std::string output;  // standard output and error together
};

// Runs a program and waits for it (at most `timeout_seconds`). `env` is added
// to this process's environment (with a window registry of the run's own
// unless it names XDG_RUNTIME_DIR); `cwd` empty keeps the current folder.
RunResult Run(const std::vector<std::string>& args,
              const std::vector<std::pair<std::string, std::string>>& env = {},
              const std::string& cwd = "", int timeout_seconds = 60);

// Runs a program as Run does with its file-size limit (RLIMIT_FSIZE) at
// `bytes`: its output comes through a pipe, which the limit does not reach.
RunResult RunWithFileSizeLimit(const std::vector<std::string>& args,
                               const std::vector<std::pair<std::string, std::string>>& env,
                               const std::string& cwd, std::uint64_t bytes,
                               int timeout_seconds = 60);

// Starts a program without waiting; returns its process id.
int Start(const std::vector<std::string>& args,
          const std::vector<std::pair<std::string, std::string>>& env = {},
          const std::string& cwd = "");
// Waits for a started program; its exit code, or -1.
int Wait(int pid, int timeout_seconds = 60);
void Kill(int pid);
// Sends signal `number` (SIGINT, SIGTERM ...) to a started program.
void SendSignal(int pid, int number);
// Makes a named pipe (a FIFO) at `path`.
bool MakeFifo(const std::string& path);
// Whether a program holds the lock of a file in `folder` (the one-game
// lock's folder holds one file for each lock).
bool LockHeldIn(const std::string& folder);
// Whether a started program has ended, never waiting; its exit code (-1 for
// a signal) goes to `exit_code`.
bool Ended(int pid, int& exit_code);

// Programs started at one moment: each waits at the gate once forked, and
// Open lets all of them go at once.
class StartGate {
 public:
  StartGate();
  ~StartGate();
  StartGate(const StartGate&) = delete;
  StartGate& operator=(const StartGate&) = delete;
  // Starts a program that waits at the gate, its output into `output` (a
  // file; empty: nowhere); returns its process id.
  int Start(const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& env,
            const std::string& output = "");
  void Open();

 private:
  int read_ = -1;
  int write_ = -1;
};

// Low memory, for tests of what the game does when it runs out.
// Every operator new of at least `min_bytes` fails (throws std::bad_alloc),
// after the first `spared` of them, until StopFailingAllocations.
void FailAllocations(std::size_t min_bytes, int spared = 0);
void StopFailingAllocations();
// From now on the process may map at most `bytes` more address space than it
// has mapped (its RLIMIT_AS): a death test's child calls it.
void LeaveAddressSpace(std::size_t bytes);

// Changes the current folder for the scope's length.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& path);
  ~ScopedCurrentDir();

 private:
  std::string previous_;
};

}  // namespace testkit
