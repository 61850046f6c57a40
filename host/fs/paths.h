// The one path resolver: every file the game opens goes through it. A game
// path uses backslashes, any letter case and perhaps a drive letter; the
// resolver turns it into a path of this machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fs {

enum class DriveKind : std::uint8_t { None, Fixed, CdRom };

// Drive letters A..Z. By default D: is a CD-ROM drive whose root is the
// folder VELTO3_CDROM names, else the program folder.
void SetDrive(char letter, DriveKind kind, const std::string& root);
DriveKind GetDriveKind(char letter);
std::string DriveRoot(char letter);
// One bit per drive that exists, bit 0 for A:.
std::uint32_t LogicalDrives();

// "\" becomes "/", each component is matched without regard to case, and a
// drive letter is replaced by its root. Empty when the path cannot be
// resolved: an unknown drive, or a ".." component (no game path needs one,
// and none may climb out of the game's folders).
std::string ResolvePath(std::string_view game_path);

// The program folder (the executable's); tests may name another.
std::string ProgramFolder();

// Makes a new file at `path` (a path of this machine) for writing and gives
// its descriptor, -1 when it cannot be made. Whatever had the name before (a
// link, a hard link to another file) goes first: the file is made, never
// opened, so nothing is written through a link.
int MakeFreshFile(const char* path);
void SetProgramFolder(const std::string& folder);

// Back to the default drive table (tests).
void ResetDrives();

}  // namespace fs
