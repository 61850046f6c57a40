#include "frontend/game_main.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "database/database.h"
#include "database/match_teams.h"
#include "frontend/build_stamp.h"
#include "frontend/front_end_backdrop.h"
#include "frontend/front_end_drawing.h"
#include "frontend/front_end_fonts.h"
#include "frontend/front_end_graphics.h"
#include "frontend/front_end_loop.h"
#include "frontend/front_end_match.h"
#include "frontend/front_end_sounds.h"
#include "frontend/front_end_state.h"
#include "frontend/input_devices.h"
#include "frontend/league_fixtures.h"
#include "frontend/league_tables.h"
#include "frontend/saved_games_file.h"
#include "frontend/screens.h"
#include "frontend/settings_file.h"
#include "frontend/start_match.h"
#include "host/crt/crt.h"
#include "host/fs/paths.h"
#include "host/win32/win32.h"
#include "management/line_up_selection.h"
#include "match/motion_capture.h"
#include "platform/data_files.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/surfaces.h"
#include "platform/window.h"
#include "records/detail_settings.h"
#include "records/match_settings.h"
#include "render/blitters.h"
#include "render/renderer_drivers.h"
#include "render/renderer_interface.h"
#include "scene/mad_archives.h"
#include "session/match_globals.h"
#include "session/match_session.h"

namespace {

constexpr std::int32_t kModeDepth = 16;
constexpr std::int32_t kStartModeDepths[3] = {16, 24, 32};
constexpr std::int32_t kSoundRate = 44100, kSoundBits = 16, kSoundChannels = 2;
constexpr std::int32_t kDefaultSoundDevice = -1;
// The first two teams: the "-KVNX" match's and the set-up pass's.
constexpr std::int32_t kFirstTeam = 0, kSecondTeam = 1;
constexpr std::int32_t kTenPixelPageAdvance = 1;
// The PowerVR picture rises from the bottom edge in steps of 20 rows.
constexpr std::int32_t kPowerVrRowStep = 20;

// The main menu's two panels stand at their places from the first frame.
constexpr PanelPoint kMainMenuPanels[2] = {{187, 105}, {196, 108}};

// The start-up's two match descriptions: the defaults, and the set-up pass
// of the match code.
struct StartMatchDescription {
  std::uint16_t home_record, away_record, home_kit, away_kit;
  std::uint8_t stadium;
};
constexpr StartMatchDescription kDefaultMatch{8, 6, 8, 6, 6};
constexpr StartMatchDescription kSetUpPassMatch{4, 4, 4, 4, 7};
constexpr std::uint16_t kStartMatchMinutes = 4;

void SetStartMatchDescription(const StartMatchDescription& d) {
  MatchSettings& s = FrontEndMatch.FrontEndMatchSettings;
  s.HomeTeamRecord = d.home_record;
  s.AwayTeamRecord = d.away_record;
  s.HomeKit = static_cast<std::int16_t>(d.home_kit);
  s.AwayKit = static_cast<std::int16_t>(d.away_kit);
  s.Stadium = d.stadium;
  s.FromFrontEnd = 0;
  s.Weather = 0;
  s.MatchLength = kStartMatchMinutes;
  FrontEndMatch.MatchSettingsPtr = &s;
}

void SetDetailDefaults() {
  DetailSettings.PlayerDetailOption = 0;
  DetailSettings.LightPlayersOption = 1;
  DetailSettings.LightStadiumOption = 1;
  DetailSettings.VideoScreensOption = 1;
  DetailSettings.PlayerShadowsOption = 1;
  DetailSettings.FogOption = 1;
}

// Every relative path of the game starts in the program's folder.
void EnterProgramFolder() { win32::SetCurrentDirectoryA(fs::ProgramFolder().c_str()); }

// The first CD-ROM drive, A to Z, at which the marker opens becomes the data
// path's drive. None: the box asks to retry; false when it is cancelled.
bool FindCdDrive() {
  for (;;) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      const char root[4] = {letter, ':', '/', '\0'};
      if (win32::GetDriveTypeA(root) != win32::DRIVE_CDROM) continue;
      ExDataFiles.DataPath[0] = letter;
      if (std::FILE* marker = crt::fopen(kCdMarkerFile, "rb")) {
        std::fclose(marker);
        return true;
      }
    }
    const int answer = win32::MessageBoxA(ExWindow.ExWindowHandle, "Error Finding CD",
                                          "Tobrant Disk Error",
                                          win32::MB_RETRYCANCEL | win32::MB_ICONHAND);
    if (answer != win32::IDRETRY) return false;
  }
}

void SetStartMode() {
  DisplayMode* mode = nullptr;
  for (std::int32_t depth : kStartModeDepths)
    if ((mode = ExFindModeAtLeast(kFrontEndWidth, kFrontEndHeight, depth))) break;
  if (!mode) ExFatalError("Error", "Unable to set initial screen mode\n");
  ExSetFullScreenMode(mode);
}

std::int32_t CallMovie(movie::Object* film, int slot) {
  return movie::SlotOf<movie::MovieOperation>(film, slot)(film);
}

// Plays until it ends or a key is waiting; the key is left for later.
void PlayIntroMovie() {
  movie::Object* film = ExOpenMovie(kIntroMovie, 0, 0, 0, 0, 0);
  if (!film) return;
  CallMovie(film, movie::kMoviePlay);
  while (!ExKeyWaiting() && !CallMovie(film, movie::kMovieFinished)) {
    ExPumpMessages();
    win32::Sleep(kStartUpWaitStepMs);
  }
  CallMovie(film, movie::kMovieRelease);
}

void AllocateScreenBuffers() {
  FrontEndStateBlock& s = FrontEndState;
  s.FrontEndBufferA.assign(kFrontEndPixels, 0);
  s.FrontEndBufferB.assign(kFrontEndPixels, 0);
  s.FrontEndShowBuffer = s.FrontEndBufferA.data();
  s.FrontEndDrawBuffer = s.FrontEndBufferB.data();
}

// (The load/save screen's selected slot and the knockout bracket's page
// start at none and 0 when their screens come.)
void SetFrontEndPresets() {
  for (int i = 0; i < 2; ++i) {
    FrontEndState.PanelPositions[i] = kMainMenuPanels[i];
    FrontEndState.PanelTargets[i] = kMainMenuPanels[i];
  }
  SavedGames.SaveSlotIndex = kNoSaveSlot;
  AllocateScreenBuffers();
}

bool AnyPowerVr(const RendererDescriptor* descriptors, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i)
    if (descriptors[i].driver == kPowerVrDriverRow) return true;
  return false;
}

// The front end draws with the first renderer the machine has; the game
// cannot go on without it.
void OpenFrontEndRenderer() {
  RendererDescriptor* renderers = nullptr;
  std::int32_t count = 0;
  if (!EnumerateRenderers(&renderers, &count) || count <= 0)
    ExFatalError("Error", "Failed to detect renderer");
  GameMainState.PowerVrPresent = AnyPowerVr(renderers, count) ? 1 : 0;
  if (!SelectRenderer(&renderers[0])) ExFatalError("Error", "Failed to bind to renderer");
  if (!Renderer.hwfpInitialise()) ExFatalError("Error", "hwfpInitialise failed");
  if (!Renderer.hwfpOpen(kFrontEndWidth, kFrontEndHeight, kModeDepth))
    ExFatalError("Error", "hwfpOpen failed");
}

void LoadTeams() {
  InitialiseDatabase();
  LoadDatabase();
  InitialiseMatchGlobals();
}

// The "-KVNX" match: the first two teams, computer against computer, with
// the front end's graphics for its pre-match and result screens.
void PlayKvnxMatch() {
  FrontEndTeams.HomeTeam = kFirstTeam;
  FrontEndTeams.AwayTeam = kSecondTeam;
  LoadFrontEndGraphics();
  LoadTeams();
  SelectTeamLineUp(kFirstTeam);
  SelectTeamLineUp(kSecondTeam);
  LoadMotionCapture();
  PlayFrontEndMatch();
  std::printf("%s\n", MatchResultLine().c_str());
  std::fflush(stdout);
}

// The match code's set-up pass, so that a loaded match always exists for
// the next match to free.
void RunStartUpSetupPass() {
  SetStartMatchDescription(kSetUpPassMatch);
  FrontEndMatch.FrontEndMatchSettings.MatchFlags = MATCH_FULL;
  FrontEndTeams.HomeTeam = kFirstTeam;
  FrontEndTeams.AwayTeam = kSecondTeam;
  // The squads are built from the two teams' line-ups, which the league
  // tables' set-up chooses only later.
  SelectTeamLineUp(kFirstTeam);
  SelectTeamLineUp(kSecondTeam);
  LoadMotionCapture();
  SetUpMatchTeams(kFirstTeam, kSecondTeam);
  FrontEndTeams.HomeTeam = kNoTeam;
  FrontEndTeams.AwayTeam = kNoTeam;
  MatchSetup.MatchSetupPass = kStartUpSetupPass;
  PlayMatch();
  MatchSetup.MatchSetupPass = kRealMatch;
}

void ShowStartUpPictures() {
  if (GameMainState.PowerVrPresent) ShowPowerVrPicture();
  FrontEndState.SplashIndex = 0;
  while (FrontEndState.SplashIndex < 2) {
    LoadSplashPicture();
    ShowSplashPicture();
  }
}

void StartFrontEndSound() {
  GameMainState.SoundOutput =
      ExInitialiseSound(kSoundRate, kSoundBits, kSoundChannels, kDefaultSoundDevice);
  ExSetReverbEnvironment(0);
  LoadFrontEndSounds();
  StartFrontEndMusic(FrontEndMusic.MusicMode);
  SetFrontEndMusicVolume(SoundLevelAttenuation(SettingsLevels.MusicVolume));
}

void UseBackBuffer(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  SetBlitTarget(FrontEndDrawing.BackBufferPixels, FrontEndDrawing.BackBufferDesc.lPitch, x0, y0,
                x1, y1);
}

// The whole backdrop at once, the frame and the title over it, the main
// menu on top; presented.
void DrawFirstFrame() {
  if (LockFrontEndFrame()) {
    DrawFrontEndPitch();
    DrawFrontEndStadium();
    DarkenMenuPanel();
    SetBlitTarget(FrontEndState.FrontEndDrawBuffer, kFrontEndBufferPitch, 0, 0, kFrontEndWidth,
                  kFrontEndHeight);
    DrawFrontEndFrame();
    DrawScreenTitle();
    UseBackBuffer(kPanelClipX0, kPanelClipY0, kPanelClipX1, kPanelClipY1);
    std::swap(FrontEndState.FrontEndDrawBuffer, FrontEndState.FrontEndShowBuffer);
    CopyFrontEndBuffer(FrontEndState.FrontEndShowBuffer);
    UpdateFrontEndScreen();
  }
  // (An online start's "WIREPLAY - WAITING" comes with network play.)
  if (ExSurfaces.back_locked) ExUnlockBackBuffer();
  FrontEndDrawing.BackBufferPixels = nullptr;
  PumpFrontEndMessages();
}

void WidenTenPixelPages() {
  if (!FrontEndFonts.FrontEndFont) return;
  for (std::int32_t page : kTenPixelPages)
    FrontEndFonts.FrontEndFont->ExtraAdvances[page] = kTenPixelPageAdvance;
}

// Rows 0..n-1 of the picture into the last n rows of the back buffer.
void ShowPictureTop(const std::vector<std::uint16_t>& picture, std::int32_t n) {
  if (!LockFrontEndBackBuffer()) return;
  const ddraw::DDSURFACEDESC& desc = FrontEndDrawing.BackBufferDesc;
  auto* target = reinterpret_cast<std::uint8_t*>(FrontEndDrawing.BackBufferPixels);
  const std::int32_t height = static_cast<std::int32_t>(desc.dwHeight);
  const std::size_t width = desc.dwWidth < kFrontEndWidth ? desc.dwWidth : kFrontEndWidth;
  for (std::int32_t r = 0; r < n; ++r) {
    const std::int32_t row = kFrontEndHeight - n + r;
    if (row < 0 || row >= height) continue;
    std::memcpy(target + static_cast<std::ptrdiff_t>(row) * desc.lPitch,
                picture.data() + static_cast<std::size_t>(r) * kFrontEndWidth,
                width * sizeof(std::uint16_t));
  }
  ExUnlockBackBuffer();
  FrontEndDrawing.BackBufferPixels = nullptr;
  PumpFrontEndMessages();
}

}  // namespace

void GamePreInitialise() {
  if (!ExFindModeAtLeast(&ExDisplay.start_mode, kFrontEndWidth, kFrontEndHeight, kModeDepth))
    ExFatalError("GamePreInitialise", "Unable to get initial screen mode");
  GameMainState.SoftwareFullScreen = 1;
  ExWindow.ExCursorHidden = 1;
  ExDisplay.ExFullScreen = 0;
  for (int i = 2; i < 256; ++i)
    ExWindow.ExPalette[i] =
        PaletteEntry{0, static_cast<std::uint8_t>(255 - i), 0, PC_NOCOLLAPSE};
  ExWindow.ExPalette[0] = PaletteEntry{0, 0, 0, PC_NOCOLLAPSE};
  ExWindow.ExPalette[1] = PaletteEntry{255, 255, 255, PC_NOCOLLAPSE};
}

void GameMain() {
  if (StartUpGame()) {
    RunFrontEnd();
    FrontEndExitHook();
    FreeSpriteTable();
  }
  CloseMadArchives();
}

bool StartUpGame() {
  SetDetailDefaults();
  EnterProgramFolder();
  ReadInstallInfo();
  if (!FirstWordHasSwitch(kNoMovieSwitch) && !FindCdDrive()) return false;
  if (FirstWordHasSwitch(kVersionSwitch)) ExFatalError("Current Version Num", BuildStamp());
  SetStartMode();
  // "-wireplay" only skips the movie until network play comes.
  if (!FirstWordHasSwitch(kOnlineSwitch) && !FirstWordHasSwitch(kNoMovieSwitch)) PlayIntroMovie();
  ExSetWindowedMode(ExFindModeAtLeast(kFrontEndWidth, kFrontEndHeight, kModeDepth));
  OpenMadArchives();
  SetFrontEndPresets();
  LoadSaveData();
  SettingsLevels.RendererModeIndex = 0;
  SelectDefaultInputDevices();
  ReadSettings();
  ListRendererModes();
  OpenFrontEndRenderer();
  CheckFrontEndMode();
  SetStartMatchDescription(kDefaultMatch);
  if (IsKvnxStart()) {
    PlayKvnxMatch();
    return false;
  }
  LoadFrontEndGraphics();
  // (The pitch's lighting kind and the competitions' picked-team count get
  // their start values with the weather and the custom competitions.)
  LoadTeams();
  RunStartUpSetupPass();
  FrontEndBackdrop.BackdropStadium = static_cast<std::int32_t>(FrontEndMatch.MatchStadium);
  ShowStartUpPictures();
  CollectDisplayModes();
  PrepareWeekFixtures();
  SetUpCompetitionTables();
  BuildMatchPalette();
  StartFrontEndSound();
  DrawFirstFrame();
  // The online start itself comes with network play.
  GameMainState.OnlineStart = ReadOnlineStartWords();
  WidenTenPixelPages();
  return true;
}

void CheckFrontEndMode() {
  DisplayMode* mode = ExFindModeAtLeast(kFrontEndWidth, kFrontEndHeight, kModeDepth);
  const std::int32_t desktop = ExDisplay.ExDesktopBpp;
  // A window shows the 16-bit front end on a 16-bit desktop only.
  if (desktop == 8 || desktop == 24 || desktop == 32) ExDisplay.ExFullScreen = 1;
  ExWindow.ExSystemMemoryBackBuffer = 1;
  if (ExDisplay.ExFullScreen) {
    if (ExSetFullScreenMode(mode) != 0 && ExSetWindowedMode(mode) != 0)
      ExFatalError("error", "cannot handle mode");
  } else if (desktop != 8) {
    if (ExSetWindowedMode(mode) != 0 && ExSetFullScreenMode(mode) != 0)
      ExFatalError("error", "cannot handle mode");
  }
  ddraw::DDSURFACEDESC desc;
  if (ExLockBackBuffer(&desc)) ExUnlockBackBuffer();
  GameMainState.FrontEndPixelFormat = desc.ddpfPixelFormat;
  const ddraw::DDPIXELFORMAT& f = desc.ddpfPixelFormat;
  FrontEndState.FrontEndPixel565 =
      f.dwRBitMask == 0xF800 && f.dwGBitMask == 0x07E0 && f.dwBBitMask == 0x001F ? 1 : 0;
}

void LoadSplashPicture() {
  const std::int32_t index = FrontEndState.SplashIndex;
  GameMainState.StartUpPicture.clear();
  if (index < 0 || index >= 2) return;
  GameMainState.StartUpPicture = LoadFrontEndPicture(kSplashPictures[index]);
}

void ShowSplashPicture() {
  if (!GameMainState.StartUpPicture.empty() && LockFrontEndBackBuffer()) {
    CopyFrontEndBuffer(GameMainState.StartUpPicture.data());
    ExUnlockBackBuffer();
    FrontEndDrawing.BackBufferPixels = nullptr;
    PumpFrontEndMessages();
    WaitForKeyOrTime(kSplashWaitMs);
  }
  ++FrontEndState.SplashIndex;
}

void ShowPowerVrPicture() {
  GameMainState.StartUpPicture = LoadFrontEndPicture(kPowerVrPicture);
  if (GameMainState.StartUpPicture.empty()) return;
  for (std::int32_t n = 0; n <= kFrontEndHeight; n += kPowerVrRowStep)
    ShowPictureTop(GameMainState.StartUpPicture, n);
  WaitForKeyOrTime(kPowerVrWaitMs);
}

void WaitForKeyOrTime(std::uint32_t ms) {
  const std::uint32_t start = UpdateGameClock();
  for (;;) {
    ExPumpMessages();
    // Unsigned: a wait across the clock's wrap lasts as long as any other.
    if (ExKeyWaiting() || UpdateGameClock() - start >= ms) return;
    win32::Sleep(kStartUpWaitStepMs);
  }
}

void FreeSpriteTable() {
  FrontEndGraphicsBlock& g = FrontEndGraphics;
  if (g.SpriteTable.capacity() == 0) return;
  std::vector<SpriteRecord>().swap(g.SpriteTable);
  // The banks pointed into the table.
  for (const SpriteBankEntry& entry : kSpriteBanks) g.*entry.bank = SpriteBank{};
}

void FrontEndExitHook() {}
