/*
 * Turns game paths into paths of this machine, using a table of 26 drives kept in one state for
 * the whole process. The drive functions and ResolvePath first fill in the default D: drive if
 * that has not been done. ResolvePath then takes the drive's root, splits the rest at either kind
 * of slash and matches the parts one at a time against the folders on disk. MakeFreshFile uses
 * none of this: it takes a finished path.
 */
#include "host/fs/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace fs {
namespace {

struct Drive {
  DriveKind kind = DriveKind::None;
  std::string root;
};

struct PathState {
  bool ready = false;
  std::array<Drive, 26> drives;
  std::string program_folder;
};

PathState& State() {
  static PathState state;
  return state;
}

std::string ExecutableFolder() {
  char path[4096];
  // readlink writes no terminating zero, so one byte is held back for it.
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  path[n] = '\0';
  std::string exe = path;
  std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

void EnsureDefaults() {
  PathState& s = State();
  if (s.ready) return;
  s.ready = true;
  const char* cd = std::getenv("VELTO3_CDROM");
  // A variable that is set but empty counts as unset. ProgramFolder does not come back into this
  // function, so the call cannot recurse.
  std::string root = cd && *cd ? cd : ProgramFolder();
  s.drives['D' - 'A'] = Drive{DriveKind::CdRom, root};
}

int DriveIndex(char letter) {
  int c = std::toupper(static_cast<unsigned char>(letter));
  return c >= 'A' && c <= 'Z' ? c - 'A' : -1;
}

bool Exists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a link whose target is gone still counts as an existing name.
  return ::lstat(path.c_str(), &info) == 0;
}

bool SameIgnoringCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both must end together, otherwise "new" would match "new.bin".
  return i == a.size() && b[i] == '\0';
}

// The entry of `folder` that matches `name` without regard to case; the name
// itself when none does (a file about to be created).
std::string MatchComponent(const std::string& folder, const std::string& name) {
  std::string exact = folder.empty() ? name : folder + "/" + name;
  // An exact match skips the folder scan and wins when two entries differ only in case. Without
  // one, the first match in the folder's own order is taken.
  if (Exists(exact)) return name;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return name;
  std::string found = name;
  while (dirent* entry = ::readdir(dir))
    if (SameIgnoringCase(name, entry->d_name)) {
      found = entry->d_name;
      break;
    }
  ::closedir(dir);
  return found;
}

}  // namespace

void SetDrive(char letter, DriveKind kind, const std::string& root) {
  EnsureDefaults();
  int index = DriveIndex(letter);
  if (index >= 0) State().drives[static_cast<std::size_t>(index)] = Drive{kind, root};
}

DriveKind GetDriveKind(char letter) {
  EnsureDefaults();
  int index = DriveIndex(letter);
  return index < 0 ? DriveKind::None : State().drives[static_cast<std::size_t>(index)].kind;
}

std::string DriveRoot(char letter) {
  EnsureDefaults();
  int index = DriveIndex(letter);
  return index < 0 ? "" : State().drives[static_cast<std::size_t>(index)].root;
}

std::uint32_t LogicalDrives() {
  EnsureDefaults();
  std::uint32_t bits = 0;
  for (int i = 0; i < 26; ++i)
    if (State().drives[static_cast<std::size_t>(i)].kind != DriveKind::None) bits |= 1u << i;
  return bits;
}

std::string ResolvePath(std::string_view game_path) {
  EnsureDefaults();
  std::string base;
  if (game_path.size() >= 2 && game_path[1] == ':') {
    int index = DriveIndex(game_path[0]);
    if (index < 0) return "";
    const Drive& drive = State().drives[static_cast<std::size_t>(index)];
    if (drive.kind == DriveKind::None) return "";
    base = drive.root;
    game_path.remove_prefix(2);
  }
  std::vector<std::string> parts;
  std::string part;
  // Matters only without a drive letter: "\x" then starts at the root of this machine's file
  // system. With a letter, "D:x" and "D:\x" give the same path.
  bool absolute = !game_path.empty() && (game_path[0] == '/' || game_path[0] == '\\');
  for (char c : game_path) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  std::string path = base;
  if (base.empty() && absolute) path = "/";
  for (const std::string& p : parts) {
    // Refused wherever it stands, so even "a\..\b", which would stay inside, gives an empty
    // result.
    if (p == "..") return "";
    if (p == ".") continue;
    std::string folder = path;
    // The folder searched is the path matched so far, already in its real letter case. For
    // "gamedata\tactics" the path grows from nothing to GAMEDATA and then to GAMEDATA/TACTICS.
    std::string matched = MatchComponent(folder, p);
    if (path.empty()) path = matched;
    else if (path.back() == '/') path += matched;
    else path += "/" + matched;
  }
  if (path.empty()) path = base.empty() ? "." : base;
  return path;
}

std::string ProgramFolder() {
  PathState& s = State();
  if (s.program_folder.empty()) s.program_folder = ExecutableFolder();
  return s.program_folder;
}

void SetProgramFolder(const std::string& folder) {
  State().program_folder = folder;
  // Once the defaults are in place D: has its own copy of the folder, which must be moved too.
  // Before that, EnsureDefaults will pick up the new folder by itself.
  if (State().ready && std::getenv("VELTO3_CDROM") == nullptr)
    State().drives['D' - 'A'].root = folder;
}

void ResetDrives() {
  std::string folder = State().program_folder;
  // This also clears the ready mark, so the next use builds the table again and rereads
  // VELTO3_CDROM.
  State() = PathState{};
  State().program_folder = folder;
}

int MakeFreshFile(const char* path) {
  ::unlink(path);
  // If the old name could not be removed, or came back after the unlink, O_EXCL makes the open
  // fail instead of reusing it.
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

}  // namespace fs
