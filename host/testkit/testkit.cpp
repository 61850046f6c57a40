/*
 * Gives the tests temporary folders, copies or links of the game folder, and child programs to
 * start, watch and stop. Every start goes through Spawn, which forks, sets up the child and
 * executes the program. Run and RunWithFileSizeLimit also collect the output and hand the process
 * to Wait, while Start and StartGate leave the caller to end it with Wait, Kill or Ended. Those
 * three reap the child, so once one of them has reported its end the process number must not be
 * used again. The current folder and the environment belong to the whole process.
 */
#include "host/testkit/testkit.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// Under the sanitizers a leak or an error found at the end ends the process
// with 23, never with the 1 that a death test of a fatal path looks for. The
// programs the tests start are told the same (Spawn).
namespace {
constexpr const char* kSanitizerOptions = "exitcode=23";
}  // namespace
// The sanitizer's run-time calls this by name as it starts. Options in the environment take
// precedence over what it returns.
extern "C" const char* __asan_default_options() { return kSanitizerOptions; }
extern "C" const char* __ubsan_default_options() { return kSanitizerOptions; }
#endif

namespace testkit {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velto3-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a buffer it can change. On failure
  // the path stays empty and the destructor removes nothing.
  char* made = ::mkdtemp(pattern.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string GameDir() {
  const char* dir = std::getenv("VELTO3_GAME_DIR");
  // An empty variable counts as unset, and the folder fixed at build time is used.
  return dir && *dir ? dir : VELTO3_DEFAULT_GAME_DIR;
}

std::string BuildDir() {
  const char* dir = std::getenv("VELTO3_BUILD_DIR");
  return dir && *dir ? dir : VELTO3_DEFAULT_BUILD_DIR;
}

std::string SourceDir() { return VELTO3_DEFAULT_SOURCE_DIR; }

// When the file cannot be opened, out keeps what it had.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  out = all.str();
  return true;
}

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The name a line defines, or empty: the last word before the first `;`,
// `=`, `{` or `[` outside angle brackets, with no parenthesis before it.
std::string GlobalDefinedBy(const std::string& line) {
  std::string rest;
  // Only a line that starts with one of these words in its first column counts, so indented
  // members and locals are passed over. From "inline std::map<int, int> table;" the result is
  // "table".
  if (line.rfind("inline ", 0) == 0) rest = line.substr(7);
  else if (line.rfind("extern ", 0) == 0) rest = line.substr(7);
  else return {};
  if (rest.rfind("constexpr ", 0) == 0 || rest.rfind("const ", 0) == 0) return {};
  int angle = 0;
  std::size_t end = 0;
  for (; end < rest.size(); ++end) {
    const char c = rest[end];
    if (c == '<') ++angle;
    else if (c == '>') --angle;
    else if (c == '(' || c == '"') return {};
    else if (angle == 0 && (c == ';' || c == '=' || c == '{' || c == '[')) break;
  }
  // No ending mark on this line, so a declaration that runs on to the next one is not counted.
  if (end == rest.size()) return {};
  std::size_t stop = end;
  while (stop > 0 && rest[stop - 1] == ' ') --stop;
  std::size_t start = stop;
  while (start > 0 && IsNameChar(rest[start - 1])) --start;
  if (start == stop || start == 0 || rest[start - 1] != ' ') return {};  // a type, then the name
  return rest.substr(start, stop - start);
}

}  // namespace

// Maps each global's name to its header, relative to the source folder. A name found in two
// headers keeps the one visited last, and a folder that does not exist gives an empty map.
std::map<std::string, std::string> GlobalsOfHeaders(const std::string& folder) {
  const std::filesystem::path root = SourceDir();
  std::map<std::string, std::string> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, error)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".h" || file.ends_with("_test_support.h")) continue;
    std::string text;
    if (!ReadFile(entry.path().string(), text)) continue;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::string name = GlobalDefinedBy(line);
      if (!name.empty()) found[name] = std::filesystem::relative(entry.path(), root).string();
    }
  }
  return found;
}

// Replaces the whole content of an existing file. Missing parent folders are not made, and the
// result is then false.
bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

namespace {

bool SameLetters(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return i == a.size() && !b[i];
}

// The sample banks' folder, gamedata\audio, in whatever letter case.
bool IsAudioFolder(const std::filesystem::path& relative) {
  auto part = relative.begin();
  if (part == relative.end() || !SameLetters(part->string(), "gamedata")) return false;
  // The path must end right after the second part: gamedata/audio matches, but a folder inside it
  // does not.
  return ++part != relative.end() && SameLetters(part->string(), "audio") && ++part == relative.end();
}

}  // namespace

// Can be run again over an earlier copy: existing folders are kept and files are replaced.
void CopyGameFolder(const std::string& destination) {
  namespace fsys = std::filesystem;
  const fsys::path game = GameDir();
  fsys::create_directories(destination);
  for (auto entry = fsys::recursive_directory_iterator(game); entry != fsys::recursive_directory_iterator();
       ++entry) {
    const fsys::path relative = fsys::relative(entry->path(), game);
    const fsys::path to = fsys::path(destination) / relative;
    if (entry->is_directory()) {
      fsys::create_directories(to);
      // For other folders the outer walk simply goes on into them.
      if (!IsAudioFolder(relative)) continue;
      // The sample banks (the speech a few hundred megabytes of them) are
      // hard links, a copy only across file systems: a test never writes
      // them, and the game replaces any file it writes.
      for (const fsys::directory_entry& bank : fsys::recursive_directory_iterator(entry->path())) {
        const fsys::path bank_to = to / fsys::relative(bank.path(), entry->path());
        if (bank.is_directory()) {
          fsys::create_directories(bank_to);
          continue;
        }
        std::error_code failed;
        // A hard link cannot be made over an existing name. The old name must also go before the
        // fallback copy: if it were a link from an earlier run, overwriting it would write into
        // the game's own file.
        fsys::remove(bank_to, failed);
        fsys::create_hard_link(bank.path(), bank_to, failed);
        if (failed) fsys::copy_file(bank.path(), bank_to, fsys::copy_options::overwrite_existing);
      }
      // The inner loop has already handled everything below this folder, so the outer walk must
      // not enter it.
      entry.disable_recursion_pending();
    } else {
      fsys::copy_file(entry->path(), to, fsys::copy_options::overwrite_existing);
    }
  }
}

// Much cheaper than a copy, but writing through one of the symbolic links changes the game's own
// file. The destination should hold none of these files yet, since making a link over an existing
// name throws.
void LinkGameFolder(const std::string& destination) {
  namespace fsys = std::filesystem;
  const fsys::path game = GameDir();
  fsys::create_directories(destination);
  for (const auto& entry : fsys::recursive_directory_iterator(game)) {
    const fsys::path to = fsys::path(destination) / fsys::relative(entry.path(), game);
    if (entry.is_directory()) {
      fsys::create_directories(to);
    } else if (entry.path().filename() == "velto3") {
      std::error_code failed;
      fsys::create_hard_link(entry.path(), to, failed);
      if (failed) fsys::copy_file(entry.path(), to);
    } else {
      fsys::create_symlink(entry.path(), to);
    }
  }
}

void MakeFolders(const std::string& path) { std::filesystem::create_directories(path); }

// Links just the top level, so each subfolder is a single link to the original. camera.dat is left
// out: the folder starts without one, and a program that creates it in the current folder leaves
// the game's own alone.
LinkedGameFolder::LinkedGameFolder() : previous_(std::filesystem::current_path().string()) {
  for (const auto& entry : std::filesystem::directory_iterator(GameDir())) {
    const std::string name = entry.path().filename().string();
    if (name != "camera.dat") std::filesystem::create_symlink(entry.path(), folder_ / name);
  }
  std::filesystem::current_path(folder_.path());
}

LinkedGameFolder::~LinkedGameFolder() {
  std::error_code ignored;
  // The body runs before the members are destroyed, so the process has left the folder by the time
  // it is removed.
  std::filesystem::current_path(previous_, ignored);
}

namespace {

// Starts a program; with a gate (the two ends of a pipe) it first waits
// until the gate's writing end is closed everywhere.
constexpr std::uint64_t kNoFileSizeLimit = ~std::uint64_t{0};

// The parent gets the child's number, or -1 when the fork failed. The child never returns from
// here: it becomes the program, or exits with 126 when its set-up failed and 127 when the program
// could not be executed.
pid_t Spawn(const std::vector<std::string>& args,
            const std::vector<std::pair<std::string, std::string>>& env, const std::string& cwd,
            int output_fd, int gate_read = -1, int gate_write = -1,
            std::uint64_t file_size_limit = kNoFileSizeLimit) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (file_size_limit != kNoFileSizeLimit) {
    // Lowers both the soft and the hard limit, and the program inherits them. They apply to
    // regular files, not to pipes.
    const rlimit limit{file_size_limit, file_size_limit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  // The child first closes its own copy of the writing end, or it would be waiting for itself. The
  // read then returns 0 once the last copy is closed, and a signal in between only restarts it.
  if (gate_read >= 0) {
    ::close(gate_write);
    char go;
    while (::read(gate_read, &go, 1) < 0 && errno == EINTR) {
    }
    ::close(gate_read);
  }
  // The copies made by dup2 do not carry the close-on-exec mark, so they stay open in the program
  // even when the original descriptor does not.
  if (output_fd >= 0) {
    ::dup2(output_fd, 1);
    ::dup2(output_fd, 2);
  }
  int null_in = ::open("/dev/null", O_RDONLY);
  // A program that reads its standard input sees the end at once and does not wait on the test's
  // terminal.
  if (null_in >= 0) ::dup2(null_in, 0);
#if defined(__SANITIZE_ADDRESS__)
  ::setenv("ASAN_OPTIONS", kSanitizerOptions, 0);
  ::setenv("UBSAN_OPTIONS", kSanitizerOptions, 0);
#endif
  // These overwrite what is there, so a test's own sanitizer options win over the defaults set
  // just above.
  for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
  if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which live until the exec. The first one must be a
  // path, since execv does not search PATH.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

int Start(const std::vector<std::string>& args,
          const std::vector<std::pair<std::string, std::string>>& env, const std::string& cwd) {
  return Spawn(args, env, cwd, -1);
}

// Asks every 5 ms until the child ends or the time is up. The result is the exit code, or -1 when
// the child was ended by a signal, ran out of time or could not be waited for.
int Wait(int pid, int timeout_seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  int status = 0;
  while (true) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) return -1;
    // A child that overstays is killed and then reaped, so it does not outlive the test or remain
    // as a zombie.
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SendSignal(int pid, int number) { ::kill(pid, number); }

bool MakeFifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

bool LockHeldIn(const std::string& folder) {
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
    // O_NONBLOCK keeps the open from hanging on a pipe that nobody writes to. Entries that cannot
    // be opened, symbolic links among them, are skipped.
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // Tries to take the lock itself: being refused means another open file holds it. A lock it
    // does get is released by the close that follows.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    if (held) return true;
  }
  return false;
}

void Kill(int pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

// Does not wait. False means the child is still running. True means it has been reaped or could
// not be waited for, and the code is -1 unless it exited by itself.
bool Ended(int pid, int& exit_code) {
  int status = 0;
  pid_t done = ::waitpid(pid, &status, WNOHANG);
  if (done == 0) return false;
  exit_code = done == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

StartGate::StartGate() {
  int ends[2];
  // Close-on-exec keeps the writing end out of other programs the test starts, where a stray copy
  // would hold the gate shut.
  if (::pipe2(ends, O_CLOEXEC) == 0) {
    read_ = ends[0];
    write_ = ends[1];
  }
}

StartGate::~StartGate() {
  // Lets the waiting children go even when the test ended early. Without it they would still be
  // held when the gate's owner is gone.
  Open();
  if (read_ >= 0) ::close(read_);
}

int StartGate::Start(const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env,
                     const std::string& output) {
  int fd = output.empty() ? ::open("/dev/null", O_WRONLY)
                          : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The child is forked now but executes its program only after Open, so several started on one
  // gate are released together.
  pid_t pid = Spawn(args, env, "", fd, read_, write_);
  if (fd >= 0) ::close(fd);
  return pid;
}

void StartGate::Open() {
  if (write_ >= 0) ::close(write_);
  // Makes a second call do nothing. The destructor calls this again, and by then the old number
  // could belong to another file.
  write_ = -1;
}

RunResult Run(const std::vector<std::string>& args,
              const std::vector<std::pair<std::string, std::string>>& env, const std::string& cwd,
              int timeout_seconds) {
  RunResult result;
  TempDir scratch;
  // The output goes to a file, so a program that prints a lot never blocks on a full pipe while
  // Wait is only watching for its end.
  std::string log = scratch / "output.txt";
  int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Each run gets a window registry of its own unless the test names one, so
  // programs started by tests running side by side never refuse each other
  // as second instances.
  std::vector<std::pair<std::string, std::string>> full_env = env;
  bool has_registry = false;
  for (const auto& entry : env) has_registry = has_registry || entry.first == "XDG_RUNTIME_DIR";
  if (!has_registry) full_env.emplace_back("XDG_RUNTIME_DIR", scratch.path());
  pid_t pid = Spawn(args, full_env, cwd, fd);
  if (fd >= 0) ::close(fd);
  result.exit_code = Wait(pid, timeout_seconds);
  // Read after the wait, so what the program wrote before it ended is there. After a timeout this
  // still gives the output up to the kill.
  ReadFile(log, result.output);
  return result;
}

RunResult RunWithFileSizeLimit(const std::vector<std::string>& args,
                               const std::vector<std::pair<std::string, std::string>>& env,
                               const std::string& cwd, std::uint64_t bytes, int timeout_seconds) {
  RunResult result;
  TempDir scratch;
  std::vector<std::pair<std::string, std::string>> full_env = env;
  bool has_registry = false;
  for (const auto& entry : env) has_registry = has_registry || entry.first == "XDG_RUNTIME_DIR";
  if (!has_registry) full_env.emplace_back("XDG_RUNTIME_DIR", scratch.path());
  int ends[2];
  // A pipe and not a file, because the size limit would also cut off the output if that went to a
  // file.
  if (::pipe2(ends, O_CLOEXEC) != 0) return result;
  // The parent must close its own writing end straight after this, or the reading below would
  // never see the end of the output.
  pid_t pid = Spawn(args, full_env, cwd, ends[1], -1, -1, bytes);
  ::close(ends[1]);
  // The output is read as it comes, until the program's end closes the pipe
  // or the time is up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  char chunk[4096];
  for (;;) {
    // Worked out afresh on each turn, so a program that keeps printing small pieces cannot stretch
    // the total time.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd wait{ends[0], POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t got = ::read(ends[0], chunk, sizeof chunk);
    // Zero means that the last writing end has closed, which is normally the program's end.
    if (got <= 0) break;
    result.output.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(ends[0]);
  // Wait gets the rest of the time but at least 5 seconds, so a program that used up its limit may
  // run that much longer before it is killed.
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
  // The pipe closes as the program ends: a moment more for it to be gone.
  result.exit_code = Wait(pid, left > 5 ? static_cast<int>(left) : 5);
  return result;
}

// Throws when the folder cannot be entered. Nested objects must end in reverse order, as locals
// do, for each to restore the right folder.
ScopedCurrentDir::ScopedCurrentDir(const std::string& path) {
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path);
}

ScopedCurrentDir::~ScopedCurrentDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace testkit
