// The match's panels. Each fills its buttons and icons in its constructor
// from rows of layout (the menu pictures' TIMs must be placed by then) and
// takes no menu input: every update is the animation step and the tick.
#pragma once

#include <cstdint>

#include "records/match_menu_pictures.h"

#include "session/menupage/menu_page.h"

// The panels' names of the menu pictures (records/match_menu_pictures.h says
// which is which).
inline constexpr std::uint32_t kPictureClockPlate = menu_pictures::kClockPlate;
inline constexpr std::uint32_t kPictureSubstitutionBoard = menu_pictures::kSubstitutionBoard;
inline constexpr std::uint32_t kPictureGaugeWell = menu_pictures::kGaugeWell;
inline constexpr std::uint32_t kPictureGaugeFill = menu_pictures::kGaugeFill;
inline constexpr std::uint32_t kPictureGaugeNeedle = menu_pictures::kGaugeNeedle;
inline constexpr std::uint32_t kPictureYellowCard = menu_pictures::kYellowCard;
inline constexpr std::uint32_t kPictureRedCard = menu_pictures::kRedCard;
inline constexpr std::uint32_t kPictureInjuryCross = menu_pictures::kInjuryCross;
inline constexpr std::uint32_t kPictureAddedTimeBoard = menu_pictures::kAddedTimeBoard;
inline constexpr std::uint32_t kPictureGaugeFillFull = menu_pictures::kGaugeFillFull;
// A shoot-out kick's mark: this + its result (1 scored, 2 missed).
inline constexpr std::uint32_t kPictureShootOutMarkBase = menu_pictures::kShootOutMarkBase;

// A panel: the animation step and the tick, no menu input.
class MatchPanel : public MENUPAGE {
 public:
  void Update() override;
};

// Period, clock, both scores and the substitution boards at the top left,
// and a banner below them that names each restart. It reads the engine's
// notices every tick and turns them into panel events.
class MatchClockPanel : public MatchPanel {
 public:
  enum Button : std::int32_t {
    kPlate, kPeriod, kClock, kHomeScore, kAwayScore, kBanner, kButtons
  };
  enum Icon : std::int32_t { kHomeBoard, kAwayBoard };
  // The banner opens over 21 ticks, names the restart for 25 and closes
  // over 21.
  static constexpr std::int32_t kBannerOpenTicks = 21;
  static constexpr std::int32_t kBannerShowTicks = 25;

  MatchClockPanel();
  void Update() override;
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;

  // The banner for restart `code` (the notice's restart code); a code whose
  // low four bits name no restart 1..8 starts none, nor does any code while
  // a banner runs.
  void StartBanner(std::int32_t code);

  std::int32_t Cycle = 0;             // 0..19: the boards blink with it
  std::int32_t ShownScores[2] = {-1, -1};
  std::int32_t BannerRestart = 0;     // 1..8 while a banner runs
  std::int32_t BannerTicks = 0;       // since it started
  std::int32_t AddedTimeWas = 0;      // the engine's timers at the last tick
  std::int32_t ScoreTimerWas = 0;

 private:
  void ReadNotices();
  void UpdateClock();
  void UpdateScores();
  void UpdateBanner();
  void FollowTimers();
};

// Two gauges of the kick's power: 4096 fills the first, 8192 the second.
class PowerMeterPanel : public MatchPanel {
 public:
  enum Button : std::int32_t {
    kWell, kFirstFill, kFirstNeedle, kSecondFill, kSecondNeedle, kButtons
  };
  PowerMeterPanel();
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;
};

// The frame's panels: a name line, a second line, a number at the right
// and a picture; most show for a while and then close their frame.
class FramedPanel : public MatchPanel {
 public:
  enum Button : std::int32_t { kFirstLine, kSecondLine, kNumber, kPicture, kButtons };
  FramedPanel();
  void HandleEvent(std::int32_t button, std::uint32_t event) override;

  std::int32_t DisplayTicks = 0;  // left; 0 shows for as long as it is open
  std::int32_t CloseEvent = -1;   // sent when the display time runs out

 protected:
  // "in.wav", the frame's title, and the display time.
  void Open(std::int32_t title, std::int32_t ticks, std::int32_t close_event);
  void SetPicture(std::uint32_t picture);
};

class SubstitutionPanel : public FramedPanel {
 public:
  void OnShow() override;
};

class BookingPanel : public FramedPanel {
 public:
  void OnShow() override;
};

// The close-up player's figures: three texts and their values below them.
class PlayerStatsPanel : public FramedPanel {
 public:
  static constexpr std::int32_t kFigures = 3;
  static constexpr std::int32_t kFigureTexts = kButtons;
  static constexpr std::int32_t kFigureValues = kButtons + kFigures;
  PlayerStatsPanel();
  void OnShow() override;
};

class PlayerIncidentPanel : public FramedPanel {
 public:
  void OnShow() override;
};

class ScorePanel : public FramedPanel {
 public:
  void OnShow() override;
};

class MessagePanel : public FramedPanel {
 public:
  void OnShow() override;
};

// The penalty shoot-out: the kicks' numbers and five marks and the score of
// each team.
class ShootoutPanel : public MatchPanel {
 public:
  static constexpr std::int32_t kMarks = 5;
  // The backing, both scores, and above the marks the kicks' numbers and
  // "SD" for sudden death.
  enum Button : std::int32_t {
    kBacking, kHomeScore, kAwayScore, kFirstNumber, kSuddenDeath = kFirstNumber + kMarks, kButtons
  };
  ShootoutPanel();
  void HandleEvent(std::int32_t button, std::uint32_t event) override;
  void OnShow() override;
};

// The board of the time added to a half.
class AddedTimePanel : public MatchPanel {
 public:
  enum Button : std::int32_t { kBoard, kButtons };
  AddedTimePanel();
  void OnShow() override;
};

// The text of the incident panel for an injury's recovery clip and kind,
// or 0 for a clip that is no recovery.
std::int32_t InjuryTextOf(std::int32_t clip, std::int32_t kind);
// The injured player's figures record the kind of his injury (his recovery
// clip - 138), once his recovery is noticed.
void RecordIncidentInjury();
