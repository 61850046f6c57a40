#include "host/backend/settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "host/backend/backend.h"
#include "host/dplay/dplay.h"
#include "host/fs/paths.h"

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

std::string FromStartFolder(const std::string& path) {
  if (path.empty() || path[0] == '/' || StartFolder().empty()) return path;
  return StartFolder() + "/" + path;
}

// Whether a file at `path` would lie in the program folder or below it, links
// followed (the file itself may not exist yet, nor be followed: it is
// replaced, not written through).
bool InProgramFolder(const std::string& path) {
  namespace sf = std::filesystem;
  std::error_code failed;
  const sf::path program = sf::weakly_canonical(fs::ProgramFolder(), failed);
  if (failed) return false;
  const sf::path folder = sf::weakly_canonical(sf::path(path).parent_path(), failed);
  if (failed) return false;
  const sf::path below = folder.lexically_relative(program);
  return !below.empty() && *below.begin() != "..";
}

// A file the game writes for the person running it: taken from the start
// folder, and refused in the program folder.
bool ReadOutsidePath(const char* name, std::string& out, std::string& error) {
  const std::string value = GetSetting(name);
  out = FromStartFolder(value);
  if (out.empty() || !InProgramFolder(out)) return true;
  error = std::string(name) + "='" + value + "' lies in the program folder " + fs::ProgramFolder() +
          ", whose files are the game's own";
  return false;
}

}  // namespace

const std::string& StartFolder() {
  static const std::string folder = [] {
    std::error_code failed;
    std::string current = std::filesystem::current_path(failed).string();
    return failed ? std::string() : current;
  }();
  return folder;
}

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
  s.input = FromStartFolder(GetSetting("VELTO3_INPUT"));
  s.frames = FromStartFolder(GetSetting("VELTO3_FRAMES"));
  if (!ReadOutsidePath("VELTO3_AUDIO_OUT", s.audio_out, error) ||
      !ReadOutsidePath("VELTO3_AUDIO_LOG", s.audio_log, error))
    return false;
  // The network's settings are checked at the start too, though only a
  // session reads them.
  dplay::Settings network;
  if (!dplay::ReadSettings(network, error)) return false;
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
