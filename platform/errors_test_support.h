// The fatal report as debug.txt holds it, for the tests of fatal paths.
#pragma once

#include <string>

inline std::string FatalReportText(const std::string& type, const std::string& code) {
  return "\nSYSTEM ERROR:\n_____________\n\nType   : " + type + "\nCode   : " + code + "\n";
}
