// The C run-time behaviours the game relies on, the same on every machine.
#pragma once

#include <cstdint>
#include <cstdio>

namespace crt {

// The 32-bit Windows run-time's generator: values 0..32767, seed 1 at start.
inline constexpr int RAND_MAX_VALUE = 32767;
int rand();
void srand(unsigned seed);

// Opens a file by the game's own path (backslashes, any case, drive letters)
// through the one path resolver. A folder opens as no file (null).
std::FILE* fopen(const char* game_path, const char* mode);

}  // namespace crt
