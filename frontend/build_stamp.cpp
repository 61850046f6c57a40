#include "frontend/build_stamp.h"

// Kept in the program even though nothing but BuildStamp reads it, so that
// the markers are always there to be found.
[[gnu::used]] const BuildStampImage kBuildStamp = {
    "****EXEMOD-LOWDELIMITER****", "00722 29/11/1998 23:31:52", "****EXEMOD-HIGHDELIMITER****"};

const char* BuildStamp() {
  // Read through a volatile view, so that a stamp written into the program
  // file is the one reported, never a copy the compiler folded in.
  const volatile char* stamp = kBuildStamp.stamp;
  static char text[kBuildStampBytes + 1];
  for (std::size_t i = 0; i < kBuildStampBytes; ++i) text[i] = stamp[i];
  text[kBuildStampBytes] = '\0';
  return text;
}
