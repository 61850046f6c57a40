// Runs of the real program for the whole-game tests: headless, with a
// script of input, its frames kept; and what a person would look at
// afterwards (the frames as pictures, the exit status, the output).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "host/testkit/testkit.h"

namespace game_run {

struct Tga {
  int width = 0, height = 0;
  std::string pixels;  // blue, green, red from the top row
  std::uint32_t At(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>((y * width + x) * 3);
    auto byte = [&](std::size_t k) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(pixels[i + k]));
    };
    return byte(2) << 16 | byte(1) << 8 | byte(0);
  }
};

// A frame the headless backend wrote (24-bit, top row first).
inline bool ReadTga(const std::string& path, Tga& out) {
  std::string bytes;
  if (!testkit::ReadFile(path, bytes) || bytes.size() < 18) return false;
  out.width = static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8;
  out.height = static_cast<unsigned char>(bytes[14]) | static_cast<unsigned char>(bytes[15]) << 8;
  out.pixels = bytes.substr(18 + static_cast<unsigned char>(bytes[0]));
  return out.pixels.size() >= static_cast<std::size_t>(out.width * out.height * 3);
}

// What a frame shows, told by a few pixels of the screens' art: the front
// end's screens by the width of their centred title, the match's loading
// screen (the pre-match picture) by its bar and banner, the result screen
// by its banner and the score's dash, the match by its grass.
enum class Shown {
  kOther, kMainMenu, kFriendly, kMatchPreview, kExitToWindows, kPreMatch, kMatch, kResult,
  // The league season's screens.
  kSeasonSelect, kSeasonTeams, kSeasonFixtures, kSeasonResults, kSeasonTable, kSeasonEnd,
  kSeasonMoves,
};

inline const char* ShownName(Shown shown) {
  switch (shown) {
    case Shown::kMainMenu: return "main menu";
    case Shown::kFriendly: return "friendly";
    case Shown::kMatchPreview: return "match preview";
    case Shown::kExitToWindows: return "exit screen";
    case Shown::kPreMatch: return "pre-match";
    case Shown::kMatch: return "match";
    case Shown::kResult: return "result";
    case Shown::kSeasonSelect: return "season select";
    case Shown::kSeasonTeams: return "season teams";
    case Shown::kSeasonFixtures: return "season fixtures";
    case Shown::kSeasonResults: return "season results";
    case Shown::kSeasonTable: return "season table";
    case Shown::kSeasonEnd: return "season end";
    case Shown::kSeasonMoves: return "promotion and relegation";
    default: return "other";
  }
}

namespace frame_art {

struct Rgb {
  std::uint32_t r, g, b;
};
inline Rgb At(const Tga& frame, int x, int y) {
  const std::uint32_t c = frame.At(x, y);
  return {c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF};
}
inline bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
inline bool Gold(Rgb c) { return c.r > 180 && c.g > 110 && c.g < 220 && c.b < 100; }
inline bool Grass(Rgb c) { return c.g > c.r + 20 && c.g > c.b + 20; }

inline int CountIn(const Tga& frame, int x0, int y0, int x1, int y1, bool (*is)(Rgb)) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += is(At(frame, x, y)) ? 1 : 0;
  return n;
}

// The white title text of the frame's title box: its width when it is
// centred on the screen, else 0.
inline int TitleWidth(const Tga& frame) {
  int left = 640, right = -1;
  for (int y = 58; y < 86; ++y)
    for (int x = 90; x < 550; ++x)
      if (White(At(frame, x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  if (right < 0 || std::abs(left + right - 640) > 8) return 0;
  return right - left;
}

inline bool Near(int value, int want) { return std::abs(value - want) <= 6; }

// The loading bar's four rows at its filled left end: red, the light row,
// red, red.
inline bool LoadingBar(const Tga& frame) {
  auto red = [&](int row, bool light) {
    const Rgb c = At(frame, 0, frame.height - 5 + row);
    return c.r > 200 && (light ? c.g > 100 && c.g < 160 : c.g < 40 && c.b < 40);
  };
  return red(0, false) && red(1, true) && red(2, false) && red(3, false);
}

inline bool Dark(Rgb c) { return c.r < 110 && c.g < 110 && c.b < 110; }

// The league season's screens by their titles; the fixtures' title is as
// wide as the friendly's and the table's as the team list's, so these are
// told apart by the fixtures' dark middle column and the table's dark
// heading band.
inline Shown SeasonScreenShown(const Tga& frame, int title) {
  // Some of these titles are only a few pixels apart: each is taken within
  // two of its own width.
  const auto is = [title](int width) { return std::abs(title - width) <= 2; };
  if (is(143)) return Shown::kSeasonSelect;
  if (is(159)) return Shown::kSeasonResults;
  if (is(233)) return Shown::kSeasonEnd;
  if (is(265)) return Shown::kSeasonMoves;
  if (is(176) && CountIn(frame, 302, 180, 316, 350, Dark) > 14 * 170 * 9 / 10)
    return Shown::kSeasonFixtures;
  if (is(270) || is(272))
    return CountIn(frame, 110, 161, 290, 171, Dark) > 180 * 10 * 7 / 10 ? Shown::kSeasonTable
                                                                        : Shown::kSeasonTeams;
  return Shown::kOther;
}

}  // namespace frame_art

inline Shown WhatFrameShows(const Tga& frame) {
  using namespace frame_art;
  if (frame.width == 640 && frame.height == 480) {
    const int title = TitleWidth(frame);
    const Shown season = SeasonScreenShown(frame, title);
    if (season != Shown::kOther) return season;
    if (Near(title, 210)) return Shown::kMainMenu;
    if (Near(title, 179)) return Shown::kFriendly;
    if (Near(title, 309)) return Shown::kMatchPreview;
    if (Near(title, 78)) return Shown::kExitToWindows;
    const bool banner = CountIn(frame, 250, 36, 390, 60, Gold) > 100;
    const bool dash = CountIn(frame, 310, 249, 326, 254, White) == 16 * 5;
    if (title == 0 && banner && dash) return Shown::kResult;
    return Shown::kOther;
  }
  if (frame.width == 512 && frame.height == 384) {
    if (LoadingBar(frame) && CountIn(frame, 195, 25, 320, 50, Gold) > 100) return Shown::kPreMatch;
    if (CountIn(frame, 0, 0, 512, 384, Grass) > 512 * 384 / 2) return Shown::kMatch;
  }
  return Shown::kOther;
}

// The frames' file names, in the order they were written.
inline std::vector<std::string> FramesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (!std::filesystem::is_directory(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Script lines: a key pressed while the first splash picture waits ends
// both splash pictures' waits at once (it stays in the ring; the main menu
// ignores it). Pressed twice, in case the first is flushed by a late mode
// change of the start-up.
inline std::string SkipStartUpPictures() {
  return "200 key LSHIFT down\n240 key LSHIFT up\n400 key LSHIFT down\n440 key LSHIFT up\n";
}

// A script's line: an event at `ms` of the clock.
inline std::string Line(std::uint32_t ms, const std::string& event) {
  return std::to_string(ms) + " " + event + "\n";
}

inline std::string Click(std::uint32_t ms, int x, int y) {
  return Line(ms, "mouse move " + std::to_string(x) + " " + std::to_string(y)) +
         Line(ms + 40, "mouse left down") + Line(ms + 100, "mouse left up");
}

// A key pressed at `ms` and let go a little later.
inline std::string Tap(std::uint32_t ms, const std::string& key) {
  return Line(ms, "key " + key + " down") + Line(ms + 80, "key " + key + " up");
}

// YES on the exit screen that a close request at `ms` opened.
inline std::string YesOnExitScreen(std::uint32_t ms) {
  const std::string move = std::to_string(ms + 300), down = std::to_string(ms + 340),
                    up = std::to_string(ms + 400);
  return move + " mouse move 230 270\n" + down + " mouse left down\n" + up + " mouse left up\n";
}

// The lines of the parts in the order of their times, as a script needs
// them.
inline std::string Script(std::initializer_list<std::string> parts) {
  std::vector<std::pair<long, std::string>> lines;
  for (const std::string& part : parts) {
    std::size_t at = 0;
    while (at < part.size()) {
      const std::size_t end = part.find('\n', at);
      const std::string line = part.substr(at, end == std::string::npos ? end : end - at);
      at = end == std::string::npos ? part.size() : end + 1;
      if (!line.empty()) lines.emplace_back(std::strtol(line.c_str(), nullptr, 10), line);
    }
  }
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out;
  for (const auto& line : lines) out += line.second + "\n";
  return out;
}

// The whole way out of a run: the start-up pictures passed over, the
// window's close box at `ms` (not before the front end runs, at 1000 ms),
// then YES on the exit screen it opens.
inline std::string LeaveThroughExitScreen(std::uint32_t ms) {
  constexpr std::uint32_t kFrontEndRunning = 1000;
  const std::uint32_t at = ms < kFrontEndRunning ? kFrontEndRunning : ms;
  return Script({SkipStartUpPictures(), std::to_string(at) + " close\n" + YesOnExitScreen(at)});
}

// A script file of these lines in `dir`: the value for VELTO3_INPUT.
inline std::string ScriptFile(const testkit::TempDir& dir, const std::string& lines) {
  const std::string path = dir / "input.txt";
  testkit::WriteFile(path, lines);
  return path;
}

struct GameRun {
  testkit::RunResult run;
  std::string frames;  // the folder the frames went to
};

using Env = std::vector<std::pair<std::string, std::string>>;

// The program of `game` (a program folder) run headless with `script` in
// `dir`, every `frame_every`th frame into dir/frames.
inline GameRun RunGame(const testkit::TempDir& dir, const std::string& game,
                       const std::vector<std::string>& args, const std::string& script,
                       int frame_every = 1, const Env& extra = {}, int timeout_seconds = 120) {
  GameRun result;
  result.frames = dir / "frames";
  testkit::MakeFolders(result.frames);
  const std::string input = ScriptFile(dir, script);
  std::vector<std::string> command{game + "/velto3"};
  command.insert(command.end(), args.begin(), args.end());
  Env env{{"VELTO3_BACKEND", "headless"},
          {"VELTO3_INPUT", input},
          {"VELTO3_FRAMES", result.frames},
          {"VELTO3_FRAME_EVERY", std::to_string(frame_every)},
          {"XDG_RUNTIME_DIR", dir.path()}};
  env.insert(env.end(), extra.begin(), extra.end());
  result.run = testkit::Run(command, env, "", timeout_seconds);
  return result;
}

}  // namespace game_run
