/*
 * Runs one match on behalf of the menus and restores them afterwards, with PlayFrontEndMatch as
 * the fixed sequence. Menu choices in FrontEndTeams, FrontEndState and the option tables are first
 * turned into a MatchSettings record, whose kind flags the pre-match picture and the result text
 * read back. The renderer choice goes into MatchSetup before the match and the outcome is read
 * from there after it, while scores and scorers come from Match. Both pictures are composed in
 * FrontEndDrawBuffer, so the buffers, the squads and the settings must be ready before any drawing
 * starts.
 */
#include "frontend/front_end_match.h"

#include <cstdio>
#include <cstring>

#include "database/match_teams.h"
#include "database/team_names.h"
#include "frontend/front_end_backdrop.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_loop.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/input_devices.h"
#include "frontend/screen_ids.h"
#include "frontend/screens.h"
#include "frontend/settings_file.h"
#include "host/crt/crt.h"
#include "host/win32/win32.h"
#include "match/match_state.h"
#include "platform/errors.h"
#include "platform/sound.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "records/option_tables.h"
#include "render/blitters.h"
#include "render/rasteriser.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "render/sprites.h"
#include "render/text_font.h"
#include "scene/flags.h"
#include "session/audio_banks.h"
#include "session/loading_picture.h"
#include "session/match_resources.h"
#include "session/match_session.h"

namespace {

constexpr std::uint16_t kMatchMinutes[5] = {3, 5, 10, 15, 20};
constexpr std::int32_t kRefereeChoices = 13;
constexpr std::int32_t kRandomByteValues = 5;
// Rows 1..9 of a skill group, packed; row 10 is not.
constexpr std::uint16_t kSkillRowBits[9] = {0x20, 0x40, 0x80, 0x8, 0x10, 0x100, 0x200, 0x400, 0x800};
constexpr std::uint16_t kHumanInAFriendly = 1;
constexpr std::uint16_t kHumanElsewhere = 2;
constexpr std::uint16_t kFriendlyKind = MATCH_FRIENDLY | MATCH_FULL;
// Golden goal is set together with extra time, as it is a way of ending extra time and means
// nothing alone.
constexpr std::uint16_t kExtraTimeGoldenGoal = MATCH_GOLDEN_GOAL | MATCH_EXTRA_TIME;
// A tie that must yield a winner: a level score leads to extra time and then to a shoot-out.
constexpr std::uint16_t kKnockoutTie = MATCH_SHOOT_OUT_WHEN_LEVEL | MATCH_EXTRA_TIME | MATCH_FULL;

// The pre-match and result screens.
constexpr std::int32_t kHeaderSprite = 19, kFooterSprite = 20, kDashSprite = 10;
// The position group of a player is added to this number, so the badge sprites must stay
// consecutive and in group order.
constexpr std::int32_t kFirstBadgeSprite = 25;
constexpr std::int32_t kNameBoxWidth = 248;
constexpr std::int32_t kHomeNamePage = 6, kAwayNamePage = 10, kTextPage = 7;
constexpr std::int32_t kFlagsRaisedY = 85;
constexpr std::int32_t kScorerLineStep = 16;
constexpr std::int32_t kStarters = 11;
constexpr std::int32_t kSubstitutes = 5;
constexpr std::uint32_t kWaitStepMs = 10;
constexpr std::int32_t kSoundRate = 44100;

void FillVolumes(MatchSettings& s) {
  s.CrowdVolume = SettingsLevels.CrowdVolume;
  s.MusicVolume = SettingsLevels.MusicVolume;
  s.EffectsVolume = SettingsLevels.EffectsVolume;
  s.CommentaryVolume = SettingsLevels.CommentaryVolume;
}

std::uint8_t OptionByte(int option) { return static_cast<std::uint8_t>(MatchOptionValue(option)); }

// A local match's options; random numbers from the standard generator.
void FillLocalOptions(MatchSettings& s) {
  // Option 0 asks for a random referee, 0 to 12; the other values are one higher than the referee
  // they name, so option 5 stores 4.
  const std::int32_t referee = MatchOptionValue(MATCH_OPTION_REFEREE);
  s.Referee = static_cast<std::uint8_t>(referee == 0 ? crt::rand() % kRefereeChoices : referee - 1);
  s.MatchOption0 = OptionByte(MATCH_OPTION_FOULS);
  s.MatchOption1 = OptionByte(MATCH_OPTION_INCIDENTS);
  s.OptionBookings = OptionByte(MATCH_OPTION_BOOKINGS);
  s.OptionSubstitutions = OptionByte(MATCH_OPTION_SUBSTITUTIONS);
  s.OptionOffside = OptionByte(MATCH_OPTION_OFFSIDE);
  s.OptionAutoReplays = OptionByte(MATCH_OPTION_AUTO_REPLAYS);
  s.MatchOption16 = OptionByte(MATCH_OPTION_WIND);
  s.UnreadByte = 0;
  s.Weather = s.WeatherChoice = static_cast<std::uint8_t>(FrontEndTeams.MatchWeatherChoice);
  s.FromFrontEnd = 1;
  s.RefereeFoulRate = s.RefereeStrictness = 0;
  s.MatchOption10 = OptionByte(MATCH_OPTION_RADAR);
  s.RandomByte = static_cast<std::uint8_t>(crt::rand() % kRandomByteValues);
  const std::int32_t length = MatchOptionValue(MATCH_OPTION_LENGTH);
  // The option is an index into the minutes table: 3 gives 15 minutes. A value outside 0..4 falls
  // back to the first entry, 3 minutes, rather than reading past the table.
  s.MatchLength = kMatchMinutes[length >= 0 && length < 5 ? length : 0];
  s.OptionCloseUps = OptionByte(MATCH_OPTION_CLOSE_UPS);
  s.MatchOption8 = OptionByte(MATCH_OPTION_PLAYER_MARKER);
}

// A side's control code passes through unchanged except for 1, which becomes 2 when the game type
// is not GAME_FRIENDLY. A quick match counts as "not friendly" here, although FillMatchKind treats
// the two alike. CurrentGameType must therefore be final before this is called.
std::uint16_t Side(std::int32_t control) {
  const bool friendly = FrontEndState.CurrentGameType == GAME_FRIENDLY;
  return static_cast<std::uint16_t>(control == kHumanInAFriendly && !friendly ? kHumanElsewhere
                                                                             : control);
}

// A friendly's or quick match's kind: a shoot-out and extra time as the
// network host's or the local options say.
std::uint16_t FriendlyKind(const MatchSettings& s) {
  if (NetworkMatch()) {
    std::uint16_t flags = s.NetShootout == 1 ? kFriendlyKind | MATCH_SHOOT_OUT_WHEN_LEVEL : kFriendlyKind;
    // NetExtraTime has a coding of its own: 0 sets extra time and golden goal together, any other
    // value sets neither.
    if (s.NetExtraTime == 0) flags |= kExtraTimeGoldenGoal;
    return flags;
  }
  std::uint16_t flags = MatchOptionValue(MATCH_OPTION_SHOOT_OUT) == 1
                            ? kFriendlyKind | MATCH_SHOOT_OUT_WHEN_LEVEL
                            : kFriendlyKind;
  // Three outcomes: 0 is plain extra time, 1 is extra time with golden goal, and any other value
  // leaves a level match to end as it is or go straight to the shoot-out chosen above.
  const std::int32_t extra_time = MatchOptionValue(MATCH_OPTION_EXTRA_TIME);
  if (extra_time == 0) flags |= MATCH_EXTRA_TIME;
  if (extra_time == 1) flags |= kExtraTimeGoldenGoal;
  return flags;
}

void ClearFirstLeg(MatchSettings& s) { s.FirstLegHomeGoals = s.FirstLegAwayGoals = 0; }

// Sets the flags that tell the match which rules apply, and clears the first-leg goals for kinds
// that have no first leg, so that nothing left from an earlier tie is carried into this match. For
// friendlies it needs the network fields or the local options to be in place already.
void FillMatchKind(MatchSettings& s) {
  switch (FrontEndState.CurrentGameType) {
    case GAME_FRIENDLY:
    case GAME_QUICK_MATCH:
      ClearFirstLeg(s);
      s.MatchFlags = FriendlyKind(s);
      break;
    case GAME_LEAGUE_SEASON:
    case GAME_MINI_LEAGUE:
    case GAME_CUSTOM_SEASON:
    case GAME_CUSTOM_LEAGUE_STAGE:
      ClearFirstLeg(s);
      s.MatchFlags = MATCH_FULL;
      break;
    case GAME_PRACTICE: {
      ClearFirstLeg(s);
      const std::int32_t kind = FrontEndMatchState.PracticeType;
      s.MatchFlags = kind == 1   ? MATCH_PRACTICE | MATCH_PRACTICE_FREE_KICKS
                     : kind == 2 ? MATCH_PRACTICE | MATCH_SHOOT_OUT_ONLY
                                 : MATCH_PRACTICE;
      break;
    }
    // The first of two legs may end level, so it is a plain full match. The second leg and a
    // single-leg tie must produce a winner and get extra time and a shoot-out; the second leg is
    // also marked so that DecisionLine adds up both legs.
    case GAME_CUSTOM_KNOCKOUT_STAGE:
    case GAME_KNOCKOUT_CUP:
      // The first-leg goals are the preview's.
      if (FrontEndMatchState.KnockoutLegs == 2)
        s.MatchFlags = FrontEndMatchState.CurrentLeg == 0 ? MATCH_FULL : kKnockoutTie | MATCH_SECOND_LEG;
      else
        s.MatchFlags = kKnockoutTie;
      break;
    // Any other game type leaves the flags and first-leg goals already in the settings untouched.
    default:
      break;
  }
}

// The entry of the renderer mode list the match opens: RendererModeIndex,
// or the first when the list has no such entry.
const RendererModeEntry* MatchModeEntry() {
  const std::int32_t count = FrontEndDrawing.RendererModeCount;
  // With an empty list there is nothing to point at; both callers take null as descriptor or mode
  // 0. The pointer returned otherwise leads into the list itself, so it must be fetched again
  // after ListRendererModes.
  if (count <= 0) return nullptr;
  return &FrontEndDrawing.RendererModeList[CheckedRendererModeIndex(SettingsLevels.RendererModeIndex, count)];
}

// Records the chosen renderer twice: as plain indices in FrontEndMatchState and, for the match, as
// a descriptor pointer and mode in MatchSetup. A descriptor index outside the table becomes a null
// pointer.
void ChooseMatchRenderer() {
  const RendererModeEntry* entry = MatchModeEntry();
  FrontEndMatchState.MatchRendererDescriptor = entry ? entry->DescriptorIndex : 0;
  FrontEndMatchState.MatchRendererMode = entry ? entry->ModeIndex : 0;
  const std::int32_t d = FrontEndMatchState.MatchRendererDescriptor;
  MatchSetup.MatchRendererDescriptor =
      d >= 0 && d < kRendererDescriptorCount ? &RendererSelection.descriptors[d] : nullptr;
  MatchSetup.MatchRendererMode = FrontEndMatchState.MatchRendererMode;
}

// After the match the list is made afresh; the index follows the mode the
// match really opened, or goes back to the first after a failure.
void FollowMatchRendererMode() {
  // The list comes first because MatchModeEntry and the index check below both read it.
  ListRendererModes();
  FrontEndMatchState.MatchRendererFailed = MatchSetup.MatchRendererFailed;
  if (MatchSetup.MatchRendererFailed) {
    SettingsLevels.RendererModeIndex = 0;
    return;
  }
  const RendererModeEntry* entry = MatchModeEntry();
  const std::int32_t listed = entry ? entry->ModeIndex : 0;
  const std::int32_t chosen =
      CheckedRendererModeIndex(SettingsLevels.RendererModeIndex, FrontEndDrawing.RendererModeCount);
  // Moves the index by as many places as the opened mode lies from the listed one. If entry 4
  // holds mode 2 and the match opened mode 3, the result is 4 + 3 - 2 = 5. This holds as long as
  // neighbouring entries hold consecutive modes. Just the lower end is clamped here;
  // MatchModeEntry checks the index against the list before using it.
  const std::int32_t index = chosen + RendererSelection.ActiveModeIndex - listed;
  SettingsLevels.RendererModeIndex = index < 0 ? 0 : index;
}

// --- Drawing ---------------------------------------------------------------

void SelectPage(std::int32_t page) {
  if (TextFont* font = CurrentFrontEndFont()) font->SelectPage(page);
}

void DrawStringCentredOn(std::int32_t x, std::int32_t y, const char* text) {
  DrawStringAligned(CurrentFrontEndFont(), x, y, 0, text, 1, kTextPage);
}

// The screens are drawn into the draw buffer, which the rasteriser and the
// blitter both work on.
void DrawIntoBuffer(std::uint16_t* buffer) {
  // Rasteriser and blitter keep separate targets, so both are given the same buffer, pitch and
  // full-screen clip. Callers make FrontEndDrawBuffer equal to the buffer passed here, since
  // DarkenScreenQuarter works through that pointer and not through these targets.
  SetRasterTarget(kFrontEndBufferPitch, RenderGlobals.PixelFormat != 0 ? 1 : 0, kFrontEndWidth,
                  kFrontEndHeight, 0, kFrontEndWidth, 0, kFrontEndHeight);
  SetRasterSurface(buffer);
  SetBlitTarget(buffer, kFrontEndBufferPitch, 0, 0, kFrontEndWidth, kFrontEndHeight);
  SelectFrontEndDrawBuffer();
}

void EnsureFrontEndBuffers() {
  FrontEndStateBlock& fe = FrontEndState;
  // Buffers of the right size keep their pixels. Resizing can move the storage, which is why
  // DrawPreMatchScreen takes its raw pointers after this call.
  for (std::vector<std::uint16_t>* buffer : {&fe.FrontEndBufferA, &fe.FrontEndBufferB})
    if (buffer->size() != static_cast<std::size_t>(kFrontEndPixels)) buffer->assign(kFrontEndPixels, 0);
}

void DrawBackdrop() {
  DrawFrontEndPitch();
  DrawFrontEndStadium();
}

void DrawFrame() {
  const SpriteBank bank = FrontEndGraphics.NewMatchSprites;
  DrawSprite(48, 28, kHeaderSprite, bank, FrontEndState.SpriteFrameCounter);
  DrawSprite(57, 448, kFooterSprite, bank, FrontEndState.SpriteFrameCounter);
}

// Each name centred in its 248-pixel box at y 154, the home one in page 6
// from x 70, the away one in page 10 from x 320.
void DrawTeamNames() {
  const std::int32_t teams[2] = {FrontEndTeams.HomeTeam, FrontEndTeams.AwayTeam};
  const std::int32_t boxes[2] = {70, 320};
  const std::int32_t pages[2] = {kHomeNamePage, kAwayNamePage};
  for (int side = 0; side < 2; ++side) {
    // The page is chosen before the width is asked for, so that measuring and printing use the
    // same one. A home name 100 pixels wide starts at 70 + (248 - 100) / 2 = 144; one wider than
    // the box sticks out on both sides.
    SelectPage(pages[side]);
    const std::int32_t width = GetTeamNameWidth(teams[side]);
    PrintTeamName(boxes[side] + (kNameBoxWidth - width) / 2, 154, 0, teams[side]);
  }
}

// A team number out of range or a missing name gives an empty string, because the result goes to
// "%s", where a null pointer is undefined behaviour.
const char* TeamLongName(std::int32_t team) {
  const char* name = team >= 0 && team < kTeamIdCount ? TeamNames.TeamLongNames[team] : nullptr;
  return name ? name : "";
}

const char* SquadName(int entry) {
  const char* name = MatchTeams.MatchSquads[entry].name;
  return name ? name : "";
}

// The starters, row by row: a badge by the position group beside each name.
void DrawLineUps() {
  const SpriteBank badges = FrontEndGraphics.Ed2Sprites;
  // Rows run from y 206 to 366 in steps of 16. The squad array holds the home starters in entries
  // 0..10 and the away starters in 11..21, so row i pairs entry i with entry 11 + i.
  for (int i = 0; i < kStarters; ++i) {
    const std::int32_t y = 206 + 16 * i;
    const MatchSquadEntry& home = MatchTeams.MatchSquads[i];
    const MatchSquadEntry& away = MatchTeams.MatchSquads[kStarters + i];
    DrawSprite(290, static_cast<std::int16_t>(y),
               static_cast<std::int16_t>(kFirstBadgeSprite + home.role_group), badges,
               FrontEndState.SpriteFrameCounter);
    DrawStringAligned(CurrentFrontEndFont(), 280, y, 0, SquadName(i), 2, kTextPage);
    DrawSprite(340, static_cast<std::int16_t>(y),
               static_cast<std::int16_t>(kFirstBadgeSprite + away.role_group), badges,
               FrontEndState.SpriteFrameCounter);
    DrawStringAligned(CurrentFrontEndFont(), 360, y, 0, SquadName(kStarters + i), 0, kTextPage);
  }
}

// The referee and the two assistants occupy three consecutive squad entries from kRefereeEntry.
// Long names are cut to fit the line buffer.
void DrawOfficials() {
  char line[128];
  std::snprintf(line, sizeof line, "REFEREE: %s", SquadName(kRefereeEntry));
  DrawStringCentredOn(320, 398, line);
  std::snprintf(line, sizeof line, "ASSISTANTS: %s AND %s", SquadName(kRefereeEntry + 1),
                SquadName(kRefereeEntry + 2));
  DrawStringCentredOn(320, 414, line);
}

// The flag position is shared state: it is set to the raised height for this one drawing and put
// back to 0, so that later flag drawing does not start from the offset.
void DrawSettledFlags() {
  StopFlagWave();
  SetFlagPosition(0, static_cast<float>(kFlagsRaisedY));
  DrawFlagPair();
  SetFlagPosition(0, 0);
}

void DrawPreMatchScreen() {
  FrontEndStateBlock& fe = FrontEndState;
  EnsureFrontEndBuffers();
  // Show and draw buffers get fixed roles here whatever they were before, and ShowResultScreen
  // later draws through the same draw pointer.
  fe.FrontEndShowBuffer = fe.FrontEndBufferA.data();
  fe.FrontEndDrawBuffer = fe.FrontEndBufferB.data();
  DrawIntoBuffer(fe.FrontEndDrawBuffer);
  DrawBackdrop();
  DarkenScreenQuarter();
  DrawFrame();
  fe.PanelTargets[1] = {72, 229};
  fe.PanelTargets[2] = {325, 229};
  DrawTeamNames();
  DrawLineUps();
  // Reads the flags that FillMatchSettings stored, so the settings must be filled before this
  // screen is drawn.
  if (!(CurrentFrontEndSettings().MatchFlags & MATCH_PRACTICE)) DrawOfficials();
  DrawSettledFlags();
  // The loading screen shows the finished picture.
  LoadingPictures.LoadingPicture.assign(fe.FrontEndDrawBuffer, fe.FrontEndDrawBuffer + kFrontEndPixels);
}

// Sprites 0..9 of the bank are the digits themselves, so a digit serves directly as the sprite
// number, and the dash follows as sprite 10.
void DrawScore() {
  const SpriteBank digits = FrontEndGraphics.BigNumberSprites;
  DrawSprite(305, 246, kDashSprite, digits, FrontEndState.SpriteFrameCounter);
  for (int side = 0; side < 2; ++side)
    for (const ScoreDigit& d : ScoreDigits(Match.TeamScore[side], side))
      DrawSprite(static_cast<std::int16_t>(d.x), 220, static_cast<std::int16_t>(d.digit), digits,
                 FrontEndState.SpriteFrameCounter);
}

// Lines go down from y 316 in steps of 16; the limit of five a side puts the last at y 380, above
// the footer at 448.
void DrawScorers() {
  const std::int32_t columns[2] = {200, 440};
  for (int side = 0; side < 2; ++side) {
    std::int32_t y = 316;
    for (const std::string& line : ScorerLines(side)) {
      DrawStringCentredOn(columns[side], y, line.c_str());
      y += kScorerLineStep;
    }
  }
}

// The result stays for five seconds; no input is read meanwhile.
void WaitOnResult() {
  const std::uint32_t start = UpdateGameClock();
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x100 it is 512
  // ms. Messages are pumped meanwhile so that the window keeps responding, and the short sleep
  // keeps the loop from using a whole processor.
  while (UpdateGameClock() - start < kResultScreenMs) {
    ExPumpMessages();
    win32::Sleep(kWaitStepMs);
  }
}

void ShowResultScreen() {
  FrontEndStateBlock& fe = FrontEndState;
  LockFrontEndBackBuffer();
  DrawIntoBuffer(fe.FrontEndDrawBuffer);
  DrawBackdrop();
  DarkenScreenQuarter();
  DrawFrame();
  DrawTeamNames();
  DrawScore();
  // Empty when the score speaks for itself, in which case the line between score and scorers stays
  // blank.
  const std::string decision = DecisionLine();
  if (!decision.empty()) DrawStringCentredOn(320, 300, decision.c_str());
  DrawScorers();
  DrawSettledFlags();
  // The whole picture is built in the draw buffer and copied out in one go before the back buffer
  // is unlocked; the wait starts after that.
  CopyFrontEndBuffer(fe.FrontEndDrawBuffer);
  ExUnlockBackBuffer();
  PumpFrontEndMessages();
  WaitOnResult();
}

// --- The way out and back ----------------------------------------------------

void TakeFrontEndDown() {
  // The pixel format is noted while the front end's renderer is still open, because the match may
  // open another one. The renderer is then closed, shut down and deselected, the reverse of the
  // order in OpenFrontEndRenderer.
  MatchSetup.FrontEndPixelFormat = RenderGlobals.PixelFormat;
  Renderer.hwfpClose();
  Renderer.hwfpShutdown();
  DeselectRenderer();
  // Music and sounds are released before the sound system they belong to, which is shut down just
  // when it is open.
  StopFrontEndMusic();
  FreeFrontEndSounds();
  if (ExSound.ExDirectSound.open) ExShutdownSound();
}

void BringSoundBack() {
  FrontEndBackdrop.BackdropStadium = static_cast<std::int32_t>(FrontEndMatch.MatchStadium);
  // The sound system must be running before the front end's sounds are loaded into it.
  ExInitialiseSound(kSoundRate, 16, 2, -1);
  ExSetReverbEnvironment(0);
  LoadFrontEndSounds();
}

void ShowCursorAgain() {
  ExWindow.ExCursorHidden = 1;
  // Windows keeps a display count and shows the cursor while it is zero or more. Each call adds
  // one and returns the new count, so from -3 it takes three calls, returning -2, -1 and 0.
  while (win32::ShowCursor(1) < 0) {
  }
}

// The front end uses descriptor 0 whatever renderer the match had. Selecting comes first, since
// the two calls after it go through the selected renderer. A failure at any step is reported as
// fatal, as there is no screen to return to.
void OpenFrontEndRenderer() {
  if (!SelectRenderer(&RendererSelection.descriptors[0])) ExFatalError("Error", "Failed to bind to renderer");
  if (!Renderer.hwfpInitialise()) ExFatalError("Error", "hwfpInitialise failed");
  if (!Renderer.hwfpOpen(kFrontEndWidth, kFrontEndHeight, 16)) ExFatalError("Error", "hwfpOpen failed");
}

void StartMusicAgain() {
  UpdateGameClock();
  StartFrontEndMusic(FrontEndMusic.MusicMode);
  SetFrontEndMusicVolume(SoundLevelAttenuation(SettingsLevels.MusicVolume));
}

// The next frame of the front-end loop copies a whole front-end picture:
// the backdrop, the panel darkened, the frame, the title and the icon bar,
// all drawn into the show buffer.
void RedrawFrontEnd() {
  FrontEndStateBlock& fe = FrontEndState;
  fe.DrawPass = 0;
  // The draw pointer is redirected to the show buffer for this redraw and restored at the end;
  // leaving it redirected would make both pointers name one buffer.
  std::uint16_t* const draw = fe.FrontEndDrawBuffer;
  fe.FrontEndDrawBuffer = fe.FrontEndShowBuffer;  // what the backdrop and the darkening work on
  DrawIntoBuffer(fe.FrontEndShowBuffer);
  DrawBackdrop();
  DarkenMenuPanel();
  LockFrontEndBackBuffer();
  DrawFrontEndFrame();
  DrawScreenTitle();
  UpdateIconBar();
  fe.FrontEndDrawBuffer = draw;
}

// Goals of one of a side's sixteen players: its figures' row.
const PlayerMatchStatsRow& StatsOf(int entry) {
  // Squad entries below kPlayerStatsRows index the main table directly; the substitutes' numbers
  // start at kFirstSubstituteEntry and are brought down to 0 for the bench table.
  return entry < kPlayerStatsRows ? Match.PlayerMatchStats[entry]
                                  : Match.BenchMatchStats[entry - kFirstSubstituteEntry];
}

// A side's squad entries: the eleven starters, then the five substitutes.
std::vector<int> SquadOf(int side) {
  std::vector<int> entries;
  // For side 1 this gives entries 11..21, followed by the second block of five substitutes.
  for (int i = 0; i < kStarters; ++i) entries.push_back(side * kStarters + i);
  for (int i = 0; i < kSubstitutes; ++i) entries.push_back(kFirstSubstituteEntry + side * kSubstitutes + i);
  return entries;
}

// Neighbours swapped until none needs it: equal counts keep squad order.
template <typename Count>
void SortByCount(std::vector<int>& entries, Count count) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    // Written as i + 1 < size because size - 1 would wrap round for an empty list. The strict
    // comparison below puts higher counts first and leaves equal ones alone: counts 1, 2, 1 become
    // 2, 1, 1, and the two ones keep their order. Swapping equals would make the outer loop run
    // for ever.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
      if (count(entries[i]) < count(entries[i + 1])) {
        std::swap(entries[i], entries[i + 1]);
        swapped = true;
      }
    }
  }
}

// A single goal prints just the name, more add the number: "NAME", "NAME 2", "NAME 2 (OG)". The
// suffix brings its own leading space, and text beyond 95 characters is cut.
std::string CountLine(const char* name, std::int32_t count, const char* suffix) {
  char line[96];
  if (count == 1)
    std::snprintf(line, sizeof line, "%s%s", name, suffix);
  else
    std::snprintf(line, sizeof line, "%s %d%s", name, count, suffix);
  return line;
}

}  // namespace

std::uint16_t PackSkillMask(int group) {
  const auto& options = OptionTables.SkillOptions;
  const std::size_t first = static_cast<std::size_t>(group * kSkillRows);
  // The row bits take up 0x8 to 0x800, leaving the three lowest bits for row 0, whose value must
  // stay below 8 to keep clear of them. With row 0 at 2 and rows 1 and 4 on, the word is 2 + 0x20
  // + 0x8 = 0x2A.
  std::uint16_t mask = static_cast<std::uint16_t>(options[first].value);
  for (int row = 1; row <= 9; ++row)
    if (options[first + static_cast<std::size_t>(row)].value == 1) mask |= kSkillRowBits[row - 1];
  return mask;
}

void FillMatchSettings() {
  MatchSettings& s = CurrentFrontEndSettings();
  FillVolumes(s);
  // The commentary counts the phrases heard in the settings' image, which
  // keeps them from run to run.
  AudioBanks.PhraseUsageArea = SettingsFileState.SettingsImage.PhraseUsage;
  // Decided before the sides and the kind, since Side and FillMatchKind both read CurrentGameType.
  // The change outlasts this call. Local options are skipped for a network match so that they do
  // not overwrite the host's.
  if (NetworkMatch())
    FrontEndState.CurrentGameType = GAME_FRIENDLY;  // the host's options come over the network
  else
    FillLocalOptions(s);
  s.HomeSide = Side(FrontEndTeams.HomeControl);
  s.AwaySide = Side(FrontEndTeams.AwayControl);
  for (int g = 0; g < kSkillGroups; ++g) s.SkillMasks[g] = PackSkillMask(g);
  FillMatchKind(s);
}

void PlayFrontEndMatch() {
  FrontEndState.CompetitionUnderway = 1;
  FadeMusicVolume(SettingsLevels.MusicVolume, 4);
  // The renderer choice, settings and squads have to be complete before the pre-match picture,
  // which shows the squads and reads the flags, and that picture is drawn while the front end's
  // renderer and graphics are still up.
  ChooseMatchRenderer();
  FillMatchSettings();
  SetUpMatchTeams(FrontEndTeams.HomeTeam, FrontEndTeams.AwayTeam);
  DrawPreMatchScreen();
  TakeFrontEndDown();
  MapJoystickKeys();
  FreeMatchResources();
  PlayMatch();
  // Reads the mode the match opened before OpenFrontEndRenderer selects another renderer, and sets
  // the failure flag tested further down.
  FollowMatchRendererMode();
  BringSoundBack();
  if (FrontEndState.CurrentScreen == SCREEN_MAIN_MENU) EnterMainMenuScreen();
  ShowCursorAgain();
  OpenFrontEndRenderer();
  StartMusicAgain();
  // The attract match ends here with renderer, sound and music restored but without a result
  // screen or redraw.
  if (FrontEndState.AttractMatchActive) return;
  // A match whose renderer failed has no result to show, but the menu picture is still redrawn.
  if (MatchRendererOk()) ShowResultScreen();
  RedrawFrontEnd();
}

// Meaningful after FollowMatchRendererMode has copied the flag from the match; before the first
// match it reports 1.
std::int32_t MatchRendererOk() { return FrontEndMatchState.MatchRendererFailed == 0 ? 1 : 0; }

void DarkenScreenQuarter() {
  std::uint16_t* buffer = FrontEndState.FrontEndDrawBuffer;
  if (!buffer) return;
  // Each channel's two top bits, which the shift brought down from the
  // channel above, are cleared.
  const std::uint32_t mask = FrontEndState.FrontEndPixel565 ? 0x39E739E7u : 0x1CE71CE7u;
  for (std::int32_t y = 16; y <= 455; ++y) {
    std::uint16_t* row = buffer + y * kFrontEndWidth;
    // Two pixels are handled at a time: the range holds 556 pixels, an even number, so the last
    // pair is x 600 and 601 and nothing beyond is touched.
    for (std::int32_t x = 46; x <= 601; x += 2) {
      std::uint32_t pair = 0;
      std::memcpy(&pair, row + x, sizeof pair);
      // Shifting right by two divides each channel by four. White in 565, 0xFFFF, becomes 0x39E7:
      // red and blue fall from 31 to 7, green from 63 to 15. The mask also removes the bits that
      // slid from the upper pixel into the lower one.
      pair = (pair >> 2) & mask;
      std::memcpy(row + x, &pair, sizeof pair);
    }
  }
}

// Positions depend on the number of digits, so that the score stays roughly centred on its side: 7
// at home is one digit at x 150, while 27 is a 2 at 125 and a 7 at 190. A negative score is drawn
// as 0, and above 999 just the last three digits appear.
std::vector<ScoreDigit> ScoreDigits(std::int32_t goals, int side) {
  if (goals < 0) goals = 0;
  const bool away = side != 0;
  if (goals < 10) return {{away ? 420 : 150, goals}};
  if (goals < 100) return {{away ? 390 : 125, goals / 10}, {away ? 455 : 190, goals % 10}};
  // The hundreds digit as it is: 2 for 200, not a fixed 1.
  return {{away ? 350 : 90, goals / 100 % 10}, {away ? 420 : 150, goals % 100 / 10}, {away ? 480 : 220, goals % 10}};
}

std::string DecisionLine() {
  const MatchSettings& s = CurrentFrontEndSettings();
  const std::int32_t home = Match.TeamScore[0], away = Match.TeamScore[1];
  const std::int32_t home_shots = Match.ShootOutScore[0], away_shots = Match.ShootOutScore[1];
  const char* home_name = TeamLongName(FrontEndTeams.HomeTeam);
  const char* away_name = TeamLongName(FrontEndTeams.AwayTeam);
  char line[128] = "";
  // Penalties are tested first because a second leg can itself end in a shoot-out, and that is
  // then what decided the tie. The winner's figure is printed first whichever side won.
  if (home_shots != 0 || away_shots != 0) {
    const bool home_won = home_shots > away_shots;
    std::snprintf(line, sizeof line, "%s WIN %d-%d ON PENALTIES", home_won ? home_name : away_name,
                  home_won ? home_shots : away_shots, home_won ? away_shots : home_shots);
  } else if (s.MatchFlags & MATCH_SECOND_LEG) {
    // First-leg goals are stored by this match's sides, so they add straight on: 1-2 from the
    // first leg and 2-0 now make 3-2 to the home side.
    const std::int32_t home_total = s.FirstLegHomeGoals + home, away_total = s.FirstLegAwayGoals + away;
    const bool home_won = home_total > away_total;
    std::snprintf(line, sizeof line, "%s WIN %d-%d ON AGGREGATE", home_won ? home_name : away_name,
                  home_won ? home_total : away_total, home_won ? away_total : home_total);
  }
  return line;
}

std::vector<std::string> ScorerLines(int side) {
  std::vector<std::string> lines;
  std::vector<int> scorers = SquadOf(side);
  SortByCount(scorers, [](int e) { return StatsOf(e).goals; });
  for (int e : scorers) {
    // The list is sorted, so the first player without a goal ends it. Goals are listed before own
    // goals and share one limit: with five scorers no own goal is shown.
    if (lines.size() >= kScorerLinesPerSide || StatsOf(e).goals == 0) break;
    lines.push_back(CountLine(SquadName(e), StatsOf(e).goals, ""));
  }
  // An own goal counts for the opponents, so these come from the other side's squad.
  std::vector<int> own_goals = SquadOf(1 - side);
  SortByCount(own_goals, [](int e) { return StatsOf(e).own_goals; });
  for (int e : own_goals) {
    if (lines.size() >= kScorerLinesPerSide || StatsOf(e).own_goals == 0) break;
    lines.push_back(CountLine(SquadName(e), StatsOf(e).own_goals, " (OG)"));
  }
  return lines;
}
