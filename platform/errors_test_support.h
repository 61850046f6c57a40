// The fatal report as debug.txt holds it, for the tests of fatal paths.
#pragma once

#include <string>

#include "host/testkit/testkit.h"

inline std::string FatalReportText(const std::string& type, const std::string& code) {
  return "\nSYSTEM ERROR:\n_____________\n\nType   : " + type + "\nCode   : " + code + "\n";
}

// The fatal report a test's folder holds (empty when there is none).
inline std::string DebugLogIn(const std::string& folder) {
  std::string text;
  testkit::ReadFile(folder + "/debug.txt", text);
  return text;
}
