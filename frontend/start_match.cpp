#include "frontend/start_match.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "database/match_teams.h"
#include "database/team_names.h"
#include "match/match_state.h"
#include "platform/sound.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "session/match_resources.h"
#include "session/match_session.h"

namespace {

constexpr const char* kKvnxSwitch = "-KVNX";
constexpr std::size_t kFirstWordLimit = 255;
constexpr int kHomeTeam = 0;
constexpr int kAwayTeam = 1;
constexpr std::uint16_t kStartMatchMinutes = 3;  // match option 12 at its default
// A friendly that goes to extra time and penalties when level.
constexpr std::uint16_t kFriendlyFlags =
    MATCH_FRIENDLY | MATCH_SHOOT_OUT_WHEN_LEVEL | MATCH_EXTRA_TIME | MATCH_FULL;
constexpr std::uint16_t kHumanInAFriendly = 1;

// The first word of the command line, at most 255 characters.
std::string FirstWord() {
  const char* line = ExWindow.command_line ? ExWindow.command_line : "";
  while (*line == ' ' || *line == '\t') ++line;
  std::size_t n = 0;
  while (n < kFirstWordLimit && line[n] != '\0' && line[n] != ' ' && line[n] != '\t') ++n;
  return std::string(line, n);
}

// The match renderer is the software renderer in its 640x480 16-bit mode.
void ChooseMatchRenderer() {
  RendererDescriptor* descriptors = nullptr;
  std::int32_t count = 0;
  if (!EnumerateRenderers(&descriptors, &count) || count <= 0) return;
  RendererDescriptor& software = descriptors[0];
  MatchSetup.MatchRendererDescriptor = &software;
  MatchSetup.MatchRendererMode = 0;
  for (std::int32_t n = 0; n < software.mode_count; ++n) {
    const RendererMode& m = software.modes[n];
    if (m.width == 640 && m.height == 480 && m.bpp == 16) {
      MatchSetup.MatchRendererMode = n;
      break;
    }
  }
}

// The front end gives the display and the sound to the match, and the
// match data of the set-up pass (if any) goes.
void PlayFromStartUp(std::uint16_t flags, std::uint16_t home_side) {
  MatchSettings& settings = CurrentFrontEndSettings();
  settings.MatchFlags = flags;
  settings.MatchLength = kStartMatchMinutes;
  settings.Weather = 0;
  settings.HomeSide = home_side;
  settings.AwaySide = 0;
  SetUpMatchTeams(kHomeTeam, kAwayTeam);
  ChooseMatchRenderer();
  MatchSetup.FrontEndPixelFormat = RenderGlobals.PixelFormat;
  Renderer.hwfpClose();
  Renderer.hwfpShutdown();
  DeselectRenderer();
  ExShutdownSound();
  FreeMatchResources();
  PlayMatch();
}

const char* TeamName(int team) {
  const char* name = TeamNames.TeamLongNames[team];
  return name ? name : "";
}

}  // namespace

bool IsKvnxStart() {
  return FirstWord().compare(0, std::strlen(kKvnxSwitch), kKvnxSwitch) == 0;
}

void RunStartUpSetupPass() {
  MatchSettings& settings = CurrentFrontEndSettings();
  settings.Stadium = 7;
  settings.MatchFlags = MATCH_FULL;
  settings.Weather = 0;
  settings.MatchLength = 4;
  SetUpMatchTeams(kHomeTeam, kAwayTeam);
  MatchSetup.MatchSetupPass = kStartUpSetupPass;
  PlayMatch();
  MatchSetup.MatchSetupPass = kRealMatch;
}

void PlayKvnxMatch() {
  // The start-up defaults leave the match's kind 0: no extra time and no
  // end-of-match menu, so the match ends by itself.
  PlayFromStartUp(0, 0);
  std::printf("%s\n", MatchResultLine().c_str());
  std::fflush(stdout);
}

void PlayStartUpFriendly() {
  if (ExWindow.ExWindowRequests & WINDOW_REQUEST_QUIT) return;
  PlayFromStartUp(kFriendlyFlags, kHumanInAFriendly);
}

std::string MatchResultLine() {
  std::string line = std::string(TeamName(kHomeTeam)) + " " + std::to_string(Match.TeamScore[0]) +
                     "-" + std::to_string(Match.TeamScore[1]) + " " + TeamName(kAwayTeam);
  const std::int16_t* shoot_out = Match.ShootOutScore;
  if (shoot_out[0] || shoot_out[1]) {
    line += " (" + std::to_string(shoot_out[0]) + "-" + std::to_string(shoot_out[1]) +
            " on penalties)";
  }
  return line;
}
