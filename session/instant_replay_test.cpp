// Instant replays and the highlights' browser in a drawn match, through the
// passes the session runs while a replay plays: the match goes on as if no
// replay had been watched, and the highlights after the whistle step back
// and forth round the table and leave the teams as the whistle found them.
#include "session/highlights.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "database/match_teams.h"
#include "host/testkit/testkit.h"
#include "match/match_checksum.h"
#include "match/match_random.h"
#include "match/match_state.h"
#include "match/session_words.h"
#include "match/substitutions.h"
#include "scene/goal_nets.h"
#include "scene/goals.h"
#include "session/match_frame.h"
#include "session/drawn_match_test_support.h"
#include "session/match_globals.h"
#include "session/match_menus.h"
#include "session/match_overlays.h"
#include "session/match_session.h"
#include "session/replay_frames.h"
#include "session/replayed_events.h"

namespace {

constexpr int kTicksBefore = 1500;  // well into the first half's open play
constexpr int kTicksCompared = 400;
constexpr int kPassLimit = 3000;

// The passes the session runs while a replay has plays left: the menus,
// then the replay's pass, which ends the replay once no play is left.
void ReplayPass() {
  DriveMatchMenus();
  PlayReplayFrame();
}

// What a person does with the replay's controls of each kind, pass by
// pass; 1 once he leaves through the exit button.
struct ReplayKind {
  const char* name;
  std::int32_t mode;
  std::int32_t plays;
  // A pass's action: the steps of the paused mode, the exit after a while;
  // the automatic replay ends by itself.
  void (*act)(int pass);
};

void ExitAfterAWhile(int pass) {
  if (pass == 150) MatchMenus.MatchMenuCloseRequest = 1;
}

void StepThenExit(int pass) {
  if (pass % 10 == 5) (pass / 10) % 3 == 2 ? RequestReplayStepBack() : RequestReplayStepForward();
  ExitAfterAWhile(pass);
}

void NoAction(int) {}

const ReplayKind kKinds[] = {
    {"normal", kReplayNormal, 1, ExitAfterAWhile},
    {"paused with steps", kReplayPaused, 1, StepThenExit},
    {"automatic", kReplayAutomatic, 2, NoAction},
    {"slow motion", kReplaySlow, 1, ExitAfterAWhile},
};

std::vector<MatchChecksum> TickOn(DrawnMatch& match, int ticks) {
  std::vector<MatchChecksum> sums;
  for (int t = 0; t < ticks; ++t) {
    match.Play(1);
    sums.push_back(ComputeMatchChecksum());
  }
  return sums;
}

bool Same(const MatchChecksum& a, const MatchChecksum& b) { return FirstDifferingGroup(a, b) == nullptr; }

// The newest frames of the ring as the engine reads them back. The ball's
// random turn is left out: it comes from the presentation's generator,
// which a replay's cameras draw from too.
std::vector<std::uint8_t> RingBytes() {
  std::vector<std::uint8_t> bytes;
  for (int k = 0; k > -40; --k) {
    const ReplayFrameWords* kept = GetReplayFrame(k);
    if (!kept) break;
    ReplayFrameWords f = *kept;
    f.BallYaw = 0;
    const auto* b = reinterpret_cast<const std::uint8_t*>(&f);
    bytes.insert(bytes.end(), b, b + sizeof f);
  }
  return bytes;
}

// The same seeded match ticked twice: once straight on, once with a replay
// of each kind watched to its end through the real passes after the same
// tick. The match, its random numbers and the ring the engine reads back
// come out the same at every later tick.
TEST(InstantReplayTest, TheMatchGoesOnAsIfNoReplayHadBeenWatched) {
  std::vector<MatchChecksum> straight;
  std::vector<std::uint8_t> straight_ring;
  {
    DrawnMatch match(testkit::GameDir());
    ASSERT_TRUE(match.opened());
    match.Play(kTicksBefore);
    straight = TickOn(match, kTicksCompared);
    straight_ring = RingBytes();
  }
  for (const ReplayKind& kind : kKinds) {
    DrawnMatch match(testkit::GameDir());
    ASSERT_TRUE(match.opened());
    match.Play(kTicksBefore);
    const MatchRandomBlock random = MatchRandom;
    const MatchChecksum before = ComputeMatchChecksum();
    ReplayState.ReplayMode = kind.mode;
    ReplayState.PlaysLeft = kind.plays;
    StartInstantReplay();
    ASSERT_TRUE(ReplayPlayPending()) << kind.name;
    int pass = 0;
    for (; pass < kPassLimit && ReplayPlayPending(); ++pass) {
      kind.act(pass);
      ReplayPass();
    }
    ASSERT_LT(pass, kPassLimit) << kind.name << ": the replay ends";
    EXPECT_GT(pass, 20) << kind.name << ": the replay played";
    EXPECT_EQ(std::memcmp(&random, &MatchRandom, sizeof random), 0)
        << kind.name << ": no random number drawn";
    EXPECT_TRUE(Same(before, ComputeMatchChecksum()))
        << kind.name << ": " << FirstDifferingGroup(before, ComputeMatchChecksum());
    const std::vector<MatchChecksum> replayed = TickOn(match, kTicksCompared);
    for (int t = 0; t < kTicksCompared; ++t) {
      ASSERT_TRUE(Same(straight[t], replayed[t]))
          << kind.name << ": tick " << t << " after, " << FirstDifferingGroup(straight[t], replayed[t]);
    }
    const std::vector<std::uint8_t> ring = RingBytes();
    EXPECT_EQ(ring.size(), straight_ring.size()) << kind.name;
    for (std::size_t i = 0; i < std::min(ring.size(), straight_ring.size()); ++i)
      if (ring[i] != straight_ring[i]) {
        ADD_FAILURE() << kind.name << ": the ring differs at frame " << i / sizeof(ReplayFrameWords)
                      << " byte " << i % sizeof(ReplayFrameWords);
        break;
      }
  }
}

// What the frame shows of the live match beside the match state: the nets
// as they swing, every record's head and clip words, the ball's drawing and
// the swinging object.
struct LiveScene {
  std::vector<std::uint8_t> bytes;
  bool operator==(const LiveScene&) const = default;
};

template <typename T>
void Append(std::vector<std::uint8_t>& bytes, const T& value) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(&value);
  bytes.insert(bytes.end(), b, b + sizeof value);
}

LiveScene LiveSceneNow() {
  LiveScene s;
  Append(s.bytes, GoalNets);
  for (int panel = 0; panel < kNetPanelCount; ++panel)
    if (const Model* model = GoalObjects.models[panel])
      for (int v = 0; v < kNetMeshVertices; ++v) Append(s.bytes, model->vertices[v]);
  for (const PlayerRecord& r : Match.MatchPlayers) {
    Append(s.bytes, r.head_turn);
    Append(s.bytes, r.clip_clock);
  }
  Append(s.bytes, BallDraw);
  Append(s.bytes, MatchFrame.SwingingObjectAngle);
  return s;
}

// A replay shows the nets as they were then and turns every head with its
// body; at its end the nets swing on from where they were, their flags as
// they were live (not the replay's first frame's), and the heads, clips
// and ball are drawn as before.
TEST(InstantReplayTest, TheNetsHeadsAndBallAreDrawnOnAsBeforeTheReplay) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  match.Play(kTicksBefore);
  ASSERT_NE(GoalObjects.models[kNetBack], nullptr);
  PushNet(128, 3, 400, kNetBack, kNetPushZ, GoalNets.records[kNetBack]);
  GoalNets.NetMotionFlags[kNetBack] = 1;
  match.Play(3);
  ASSERT_EQ(GoalNets.NetMotionFlags[kNetBack], 1) << "the net still swings";
  const LiveScene before = LiveSceneNow();
  for (const ReplayKind& kind : {kKinds[0], kKinds[2]}) {
    ReplayState.ReplayMode = kind.mode;
    ReplayState.PlaysLeft = kind.plays;
    StartInstantReplay();
    int pass = 0;
    for (; pass < kPassLimit && ReplayPlayPending(); ++pass) {
      kind.act(pass);
      ReplayPass();
    }
    ASSERT_LT(pass, kPassLimit) << kind.name;
    EXPECT_TRUE(LiveSceneNow() == before) << kind.name;
    EXPECT_EQ(GoalNets.NetMotionFlags[kNetBack], 1) << kind.name;
  }
}

// The squads and statistics rows, as the highlights change them.
std::vector<std::string> SquadsNow() {
  std::vector<std::string> entries;
  for (const MatchSquadEntry& e : MatchTeams.MatchSquads)
    entries.push_back(std::string(e.name ? e.name : "") + "#" + std::to_string(e.shirt));
  return entries;
}

// What the browser showed, seen from the page's own pass.
struct BrowserWatch {
  int pass = 0;
  std::vector<std::int32_t> shown;  // the highlight at each scripted pass
  std::vector<std::vector<std::string>> squads;
};
BrowserWatch Watch;

// The page's step buttons ask for the previous and next highlights (back
// from the first, next, next, back), then its exit button.
void ScriptedReplayPage() {
  UpdateMatchMenuPages();
  const int p = Watch.pass++;
  if (p % 8 == 4) {
    Watch.shown.push_back(Highlights.NextHighlight);
    Watch.squads.push_back(SquadsNow());
  }
  switch (p) {
    case 0:
    case 24: RequestReplayStepBack(); break;
    case 8:
    case 16: RequestReplayStepForward(); break;
    case 32: MatchMenus.MatchMenuCloseRequest = 1; break;
    default: break;
  }
}

TEST(InstantReplayTest, TheHighlightsWrapBothWaysAndLeaveTheTeamsAsAtTheWhistle) {
  DrawnMatch match(testkit::GameDir());
  ASSERT_TRUE(match.opened());
  CurrentFrontEndSettings().HomeSide = 1;
  match.Play(kTicksBefore);
  const std::vector<std::string> first_squads = SquadsNow();
  KeepHighlight();
  match.Play(50);
  ASSERT_TRUE(StartSubstitution(0, 3, 0));
  match.Play(50);
  KeepHighlight();
  match.Play(50);
  KeepHighlight();
  ASSERT_EQ(MatchGlobalWords.HighlightCount, 3);
  const std::vector<std::string> whistle = SquadsNow();
  ASSERT_NE(whistle, first_squads);
  std::uint16_t active[kMatchRecordCount];
  for (int i = 0; i < kMatchRecordCount; ++i) active[i] = Match.MatchPlayers[i].active;
  Match.MatchPlayers[5].active = 0;  // a player sent off takes part all the same
  active[5] = 0;

  Watch = BrowserWatch{};
  MatchSessionHooks.UpdateMenuPages = ScriptedReplayPage;
  BrowseHighlights();
  MatchSessionHooks.UpdateMenuPages = MatchSessionHooksBlock{}.UpdateMenuPages;

  // Shown at passes 4, 12, 20, 28: back from 0 wraps to the last, next
  // from the last wraps to the first, then on and back.
  const std::vector<std::int32_t> expected = {2, 0, 1, 0};
  ASSERT_GE(Watch.shown.size(), expected.size());
  EXPECT_EQ(std::vector<std::int32_t>(Watch.shown.begin(), Watch.shown.begin() + 4), expected);
  EXPECT_EQ(Watch.squads[0], whistle) << "the last highlight was kept after the substitution";
  EXPECT_EQ(Watch.squads[1], first_squads) << "the first before it";
  EXPECT_EQ(Watch.squads[2], whistle);
  EXPECT_EQ(SquadsNow(), whistle) << "the teams as at the whistle afterwards";
  for (int i = 0; i < kMatchRecordCount; ++i) EXPECT_EQ(Match.MatchPlayers[i].active, active[i]) << i;
  EXPECT_EQ(Highlights.HighlightsState, 3);
  EXPECT_EQ(MatchSession.BrowsingHighlights, 0);
  EXPECT_EQ(ReplayState.PlaysLeft, 0);
  EXPECT_EQ(Highlights.HighlightPlaying, 0);
  EXPECT_EQ(MatchLoop.MatchMenuOpen, 0) << "the page closed";
}

}  // namespace
