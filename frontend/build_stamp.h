// The program's build stamp, kept in the program file between two marker
// texts so that a build tool can find it and write another in its place;
// "-VERSION" reports it and the network handshake may send it.
#pragma once

#include <cstddef>

inline constexpr std::size_t kBuildStampBytes = 32;

// The markers each end with their terminator and padding to a multiple of
// four bytes, the stamp is zero-padded to 32: the three lie end to end.
struct BuildStampImage {
  char low_marker[28];
  char stamp[kBuildStampBytes];
  char high_marker[32];
};
static_assert(offsetof(BuildStampImage, stamp) == 28);
static_assert(offsetof(BuildStampImage, high_marker) == 60);
static_assert(sizeof(BuildStampImage) == 92);

extern const BuildStampImage kBuildStamp;

// The stamp text, "00722 29/11/1998 23:31:52" unless a tool rewrote it.
const char* BuildStamp();
