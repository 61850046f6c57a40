#include "host/backend/settings.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "host/backend/backend.h"

namespace host {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

bool ReadNumber(const char* name, std::uint64_t low, std::uint64_t high, bool& set,
                std::uint64_t& out, std::string& error) {
  std::string value = GetSetting(name);
  if (value.empty()) return true;
  if (!ParseSettingNumber(value, low, high, out)) {
    error = std::string(name) + "='" + value + "' is not a whole number from " +
            std::to_string(low) + " to " + std::to_string(high);
    return false;
  }
  set = true;
  return true;
}

}  // namespace

bool ParseSettingNumber(std::string_view text, std::uint64_t low, std::uint64_t high,
                        std::uint64_t& out) {
  if (text.empty()) return false;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (kMax - digit) / 10) return false;
    value = value * 10 + digit;
  }
  if (value < low || value > high) return false;
  out = value;
  return true;
}

bool ReadSettings(Settings& out, std::string& error) {
  Settings s;
  bool every_set = false;
  if (!ReadNumber("VELTO3_QUIT_AFTER", 0, kMax, s.quit_after_set, s.quit_after, error) ||
      !ReadNumber("VELTO3_FRAME_EVERY", 1, kMax, every_set, s.frame_every, error))
    return false;
  out = s;
  return true;
}

Settings SettingsOrExit() {
  Settings settings;
  std::string error;
  if (!ReadSettings(settings, error)) {
    std::fprintf(stderr, "velto3: %s\n", error.c_str());
    std::exit(2);
  }
  return settings;
}

}  // namespace host
