// Modules, fixed global memory, critical sections, time, drives and the
// process.
#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/backend/clock.h"
#include "host/fs/paths.h"
#include "host/win32/win32.h"

namespace win32 {
namespace testing {
// Reset calls this before it closes the modules: a window procedure can be code inside one of them
// and must not run once that module is unmapped.
void ResetWindows();
}
void ShowSystemCursor();

namespace {

// Each entry owns one dlopen, however many LoadLibraryA calls share it; references counts those
// calls.
struct LoadedModule {
  std::string name;  // as asked for, to find it again by name
  void* handle = nullptr;
  int references = 0;
};

// The members' defaults are the start state, so Reset restores it by assigning a fresh object.
struct SystemState {
  std::string module_folder;
  std::vector<LoadedModule> modules;
  int failing_allocations = 0;
  int cursor_show_count = 0;
};

SystemState& State() {
  static SystemState state;
  return state;
}

std::string ExecutablePath() {
  char path[4096];
  // readlink writes no terminator, so one byte is held back for it.
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  path[n] = '\0';
  return path;
}

std::string ModuleFolder() {
  SystemState& s = State();
  if (!s.module_folder.empty()) return s.module_folder;
  std::string exe = ExecutablePath();
  std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

// "Filmwell.dll" -> "libfilmwell.so": the name our build gives the library.
std::string SharedObjectName(const char* name) {
  // The folder goes before the extension, so that a dot in a folder name cannot cut the name:
  // "Bin.1\Film" gives "libfilm.so", not "libbin.so".
  std::string base = name;
  std::size_t slash = base.find_last_of("\\/");
  if (slash != std::string::npos) base.erase(0, slash + 1);
  std::size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "lib" + base + ".so";
}

// Compares the names as asked for, so "FILM.DLL" finds "film.dll" but "film" does not, though both
// lead to the same file.
bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Whether the loadable segments of the shared object at `path` lie inside
// its file. The system's loader maps them as the headers say, so a file cut
// short inside them would kill the program (SIGBUS) at the first touch of a
// page past its end instead of failing the load. What is not a 64-bit ELF
// image, or cannot be read, is left to the loader to refuse.
bool LoadableSegmentsInside(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return true;
  bool inside = true;
  Elf64_Ehdr header;
  long size = -1;
  if (std::fread(&header, sizeof header, 1, file) == 1 && std::fseek(file, 0, SEEK_END) == 0)
    size = std::ftell(file);
  // The size is tested first: while it is still -1 the header may hold nothing that was read.
  if (size >= 0 && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
      header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_phentsize == sizeof(Elf64_Phdr)) {
    const auto length = static_cast<std::uint64_t>(size);
    // Subtracting and dividing keep huge header values from wrapping a sum round. With a file of
    // 1000 bytes and the table at 64, (1000 - 64) / 56 allows at most 16 entries. The first test
    // keeps the subtraction from going below zero.
    inside = header.e_phoff <= length &&
             header.e_phnum <= (length - header.e_phoff) / sizeof(Elf64_Phdr) &&
             std::fseek(file, static_cast<long>(header.e_phoff), SEEK_SET) == 0;
    for (int i = 0; inside && i < header.e_phnum; ++i) {
      Elf64_Phdr segment;
      // Counts the bytes taken from the file, not the size in memory, which may be larger because
      // the loader fills the rest with zeros. In a file of 1000 bytes, a segment at 900 may hold
      // 100 bytes but not 101.
      inside = std::fread(&segment, sizeof segment, 1, file) == 1 &&
               (segment.p_type != PT_LOAD ||
                (segment.p_offset <= length && segment.p_filesz <= length - segment.p_offset));
    }
  }
  std::fclose(file);
  return inside;
}

// The program's own image: the handle GetModuleHandleA(nullptr) gives.
int kProgramImage;

}  // namespace

HMODULE LoadLibraryA(const char* name) {
  if (!name) return nullptr;
  SystemState& s = State();
  for (LoadedModule& m : s.modules)
    if (SameName(m.name, name)) {
      ++m.references;
      return m.handle;
    }
  // Only the name's own file in the program folder: never a search path.
  std::string path = ModuleFolder() + "/" + SharedObjectName(name);
  if (!LoadableSegmentsInside(path)) return nullptr;
  // RTLD_NOW makes a missing function fail the load here instead of at its first call; RTLD_LOCAL
  // keeps the module's symbols from serving libraries loaded later.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  s.modules.push_back(LoadedModule{name, handle, 1});
  return handle;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  if (!module || !name) return nullptr;
  // This handle is the address of an int, not something dlopen returned, so dlsym must not see it.
  if (module == &kProgramImage) return nullptr;
  void* symbol = ::dlsym(module, name);
  FARPROC result = nullptr;
  static_assert(sizeof result == sizeof symbol);
  // The bytes are copied because C++ does not promise a cast from an object pointer to a function
  // pointer.
  std::memcpy(&result, &symbol, sizeof result);
  return result;
}

BOOL FreeLibrary(HMODULE module) {
  SystemState& s = State();
  for (auto it = s.modules.begin(); it != s.modules.end(); ++it) {
    if (it->handle != module) continue;
    if (--it->references == 0) {
      ::dlclose(it->handle);
      // The erase leaves the iterator invalid, so the loop must return without advancing it.
      s.modules.erase(it);
    }
    return 1;
  }
  return 0;
}

// Adds no reference: the handle lasts only as long as the loads already counted.
HMODULE GetModuleHandleA(const char* name) {
  if (!name) return &kProgramImage;
  for (LoadedModule& m : State().modules)
    if (SameName(m.name, name)) return m.handle;
  return nullptr;
}

DWORD GetModuleFileNameA(HMODULE, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  std::string exe = ExecutablePath();
  // A short buffer gets a cut, terminated path: "/a/game" with size 5 becomes "/a/g", and 4 is
  // returned.
  std::snprintf(buffer, size, "%s", exe.c_str());
  return static_cast<DWORD>(std::strlen(buffer));
}

// A Windows NT family version word (the top bit clear).
DWORD GetVersion() { return 0x0A280105; }

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
  SystemState& s = State();
  if (s.failing_allocations > 0) {
    --s.failing_allocations;
    return nullptr;
  }
  // Zero bytes become one, since malloc(0) may return null, which a caller would take for a lack
  // of memory.
  void* memory = (flags & GMEM_ZEROINIT) ? std::calloc(1, bytes ? bytes : 1)
                                         : std::malloc(bytes ? bytes : 1);
  return memory;
}

// A handle is the block's own pointer and the block never moves, so locking counts nothing and
// either value can go to GlobalFree.
void* GlobalLock(HGLOBAL memory) { return memory; }
BOOL GlobalUnlock(HGLOBAL) { return 1; }
HGLOBAL GlobalHandle(const void* pointer) { return const_cast<void*>(pointer); }

HGLOBAL GlobalFree(HGLOBAL memory) {
  std::free(memory);
  return nullptr;
}

// The mutex is built and destroyed with its CRITICAL_SECTION, so the section must be a constructed
// object, not raw memory.
void InitializeCriticalSection(CRITICAL_SECTION*) {}
void EnterCriticalSection(CRITICAL_SECTION* section) { section->mutex.lock(); }
void LeaveCriticalSection(CRITICAL_SECTION* section) { section->mutex.unlock(); }
void DeleteCriticalSection(CRITICAL_SECTION*) {}

DWORD GetTickCount() { return host::clock::Now(); }
void Sleep(DWORD ms) { host::clock::Sleep(ms); }

// Must match the unit of ElapsedMicroseconds: 2750 ms give 2750000 counts, and times 1000 over
// this frequency that is 2750 again.
constexpr std::int64_t kCountsPerSecond = 1000000;

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return 0;
  frequency->QuadPart = kCountsPerSecond;
  return 1;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return 0;
  count->QuadPart = static_cast<std::int64_t>(host::clock::ElapsedMicroseconds());
  return 1;
}

int ShowCursor(BOOL show) {
  int& count = State().cursor_show_count;
  count += show ? 1 : -1;
  // Comes after the count is stored, since the call is not handed the new value.
  ShowSystemCursor();
  return count;
}

int CursorDisplayCount() { return State().cursor_show_count; }

BOOL SetCurrentDirectoryA(const char* path) { return path && ::chdir(path) == 0 ? 1 : 0; }

BOOL SetFileAttributesA(const char* path, DWORD attributes) {
  if (!path) return 0;
  const std::string resolved = fs::ResolvePath(path);
  struct stat info;
  if (resolved.empty() || ::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
  // Read-only turns 0644 into 0444, and clearing it gives 0644 back. A file at 0664 also returns
  // as 0644, because only the owner's write bit is restored.
  const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (info.st_mode & ~kWriteBits)
                                                             : (info.st_mode | S_IWUSR);
  // The mask drops the file type bits that stat puts in the same word.
  return ::chmod(resolved.c_str(), mode & 07777) == 0 ? 1 : 0;
}

UINT GetDriveTypeA(const char* root_path) {
  // Each test guards the next read: "D:" stops at its terminator in the third place, so the fourth
  // is never touched.
  const bool is_root = root_path && root_path[0] != '\0' && root_path[1] == ':' &&
                       (root_path[2] == '/' || root_path[2] == '\\') && root_path[3] == '\0';
  if (!is_root) return DRIVE_NO_ROOT_DIR;
  switch (fs::GetDriveKind(root_path[0])) {
    case fs::DriveKind::CdRom: return DRIVE_CDROM;
    case fs::DriveKind::Fixed: return DRIVE_FIXED;
    default: return DRIVE_NO_ROOT_DIR;
  }
}

DWORD GetCurrentDirectoryA(DWORD size, char* buffer) {
  char path[4096];
  if (!::getcwd(path, sizeof path)) return 0;
  DWORD needed = static_cast<DWORD>(std::strlen(path));
  // For "/tmp/game", 9 characters, a size of 9 returns 10, the room needed with the terminator,
  // and writes nothing; a size of 10 returns 9. A result below the size therefore means success.
  if (!buffer || size <= needed) return needed + 1;
  std::memcpy(buffer, path, needed + 1);
  return needed;
}

void ExitProcess(UINT code) {
  std::fflush(nullptr);
  // Runs the exit handlers and static destructors, but not the destructors of objects still on the
  // stack.
  std::exit(static_cast<int>(code));
}

namespace {
// Kept outside SystemState, so Reset does not clear it; a test has to compare the count before and
// after.
int beeps = 0;
}  // namespace

// The system sound of a box: a person hears nothing here; tests count it.
BOOL MessageBeep(UINT) {
  ++beeps;
  return 1;
}

namespace testing {

int BeepCount() { return beeps; }
int CursorShowCount() { return State().cursor_show_count; }

// Affects later loads only; an empty folder brings back the executable's own.
void SetModuleFolder(const std::string& folder) { State().module_folder = folder; }
void FailGlobalAllocations(int count) { State().failing_allocations = count; }

void Reset() {
  ResetWindows();
  SystemState& s = State();
  // One dlclose for each entry, whatever its reference count, so handles and function pointers
  // obtained earlier must not be used after Reset.
  for (LoadedModule& m : s.modules) ::dlclose(m.handle);
  s = SystemState{};
}

}  // namespace testing

}  // namespace win32
