/*
 * Changes the global match state one field at a time and checks that the checksum and the digest
 * both notice it, in the right group and under the right name. A test takes a checksum or a
 * digest, writes to the globals, takes another and compares the two, so the first has to be taken
 * before the write. Further tests cover what must leave the checksum unchanged, how pointers are
 * hashed, and that a digest folds to the same checksum as the live state. The last one walks the
 * field table itself and changes no match state.
 */
#include "match/match_checksum.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/camera_words.h"
#include "match/controls/controllers.h"
#include "match/goals.h"
#include "match/keeper_decisions.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/match_random.h"
#include "match/match_tick.h"
#include "match/officials.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"
#include "match/session_words.h"
#include "match/shoot_out.h"
#include "match/stadium_points.h"
#include "match/tackles.h"

namespace {

class MatchChecksumTest : public ::testing::Test, public MatchFixture {
 protected:
  // Gives each record its own index, because a record pointer is hashed through the index of the
  // record it points at. If the indexes were all equal, moving a pointer from one record to
  // another would leave the hash as it was.
  MatchChecksumTest() {
    for (int k = 0; k < kMatchRecordCount; ++k) {
      Match.MatchPlayers[k].index = static_cast<std::int16_t>(k);
    }
  }
};

// Adds up five comparisons, each worth 0 or 1, so the result runs from 0 to 5. FirstDifferingGroup
// names the first difference alone; this count shows whether a later group changed as well.
int GroupsChanged(const MatchChecksum& a, const MatchChecksum& b) {
  return (a.random != b.random) + (a.ball != b.ball) + (a.players != b.players) +
         (a.words != b.words) + (a.controls != b.controls);
}

TEST_F(MatchChecksumTest, TheSameStateGivesTheSameChecksumAndDigest) {
  Match.MatchPlayers[4].position = {700, 0, 900};
  const MatchChecksum a = ComputeMatchChecksum();
  const MatchChecksum b = ComputeMatchChecksum();
  EXPECT_EQ(FirstDifferingGroup(a, b), nullptr);
  EXPECT_EQ(GroupsChanged(a, b), 0);
  EXPECT_EQ(FirstDifferingField(TakeMatchStateDigest(), TakeMatchStateDigest()), "");
}

// A change of one field of a listed block changes the checksum in that
// block's group alone, and the digest names the field.
TEST_F(MatchChecksumTest, AChangedFieldShowsInItsGroupAndTheDigestNamesIt) {
  struct Case {
    std::function<void()> change;
    const char* group;
    const char* field;
  };
  // The changes pile up: nothing is put back between cases, so a new case has to write a value
  // that its field does not hold yet. The rows take in plain numbers, array elements, nested
  // members and record pointers. An element is reported under its field's name without the index,
  // as BallPrediction[7].position.x shows as Ball.BallPrediction.position.
  const Case cases[] = {
      {[] { NextRandom(); }, "random generator", "MatchRandom.MatchRandomState"},
      {[] { Ball.BallState.velocity_y = 512; }, "ball", "Ball.BallState.velocity_y"},
      {[] { Ball.BallPrediction[7].position.x = 40; }, "ball", "Ball.BallPrediction.position"},
      {[] { Ball.LastStriker = &Match.MatchPlayers[9]; }, "ball", "Ball.LastStriker"},
      {[] { Match.MatchPlayers[21].clip = 41; }, "player records", "Match.MatchPlayers.clip"},
      {[] { Match.MatchPlayers[2].marks = &Match.MatchPlayers[13]; }, "player records",
       "Match.MatchPlayers.marks"},
      {[] { Match.MatchPlayers[5].clip_record = &Clips.AnimationClips[41]; }, "player records",
       "Match.MatchPlayers.clip_record"},
      {[] { Match.MatchPlayers[8].head_turn[1] = -300; }, "player records",
       "Match.MatchPlayers.head_turn"},
      {[] { Match.SubstituteRecords[1].energy = 9; }, "player records",
       "Match.SubstituteRecords.energy"},
      {[] { PlayerMovement.ChaseExcluded = &Match.MatchPlayers[6]; }, "player records",
       "PlayerMovement.ChaseExcluded"},
      {[] { PlayerMovement.FacingHeadings[3].heading = 77; }, "player records",
       "PlayerMovement.FacingHeadings.heading"},
      {[] { Match.RestartCode = 4; }, "match words", "Match.RestartCode"},
      {[] { Match.BallHolder = &Match.MatchPlayers[3]; }, "match words", "Match.BallHolder"},
      {[] { Match.RestartPlayers[3] = &Match.MatchPlayers[14]; }, "match words",
       "Match.RestartPlayers"},
      {[] { ++Match.TeamMatchStats[1][9]; }, "match words", "Match.TeamMatchStats"},
      {[] { Match.PlayerMatchStats[5].yellow_cards = 1; }, "match words",
       "Match.PlayerMatchStats.yellow_cards"},
      {[] { MatchTick.FootprintLife[40] = 45; }, "match words", "MatchTick.FootprintLife"},
      {[] { Goals.GoalMouthState = -1; }, "match words", "Goals.GoalMouthState"},
      {[] { FoulState.FoulPlacePlayer = &Match.MatchPlayers[17]; }, "match words",
       "FoulState.FoulPlacePlayer"},
      {[] { SlideMarkRing.SlideMarks[31].z = 77; }, "match words", "SlideMarkRing.SlideMarks.z"},
      {[] { Kicks.PassTarget.z = 5000; }, "match words", "Kicks.PassTarget"},
      {[] { ShootOut.ShootOutMarks[5][1] = SHOOT_OUT_MARK_MISSED; }, "match words",
       "ShootOut.ShootOutMarks"},
      {[] { Officials.RefereeSlope = 100; }, "match words", "Officials.RefereeSlope"},
      {[] { KeeperDecisions.KeeperHoldTicks = 3; }, "match words",
       "KeeperDecisions.KeeperHoldTicks"},
      {[] { MatchCamera.RestartCameraTime = 1024; }, "match words",
       "MatchCamera.RestartCameraTime"},
      {[] { MatchSession.MatchTickRate = 50; }, "match words", "MatchSession.MatchTickRate"},
      {[] { Pitch.PitchWidth = 12000; }, "match words", "Pitch.PitchWidth"},
      {[] { Stadium.TunnelStep[1] = 90; }, "match words", "Stadium.TunnelStep"},
      {[] { ControllerSlots.Controllers[6].Inputs[9].Released = CONTROL_PASS; }, "controls",
       "ControllerSlots.Controllers.Inputs"},
      {[] { ControllerSlots.Controllers[1].Player = &Match.MatchPlayers[3]; }, "controls",
       "ControllerSlots.Controllers.Player"},
      {[] { KickMeters.LoftMeter = 1099; }, "controls", "KickMeters.LoftMeter"},
      {[] { OpenPlay.DuelTicks = 3; }, "controls", "OpenPlay.DuelTicks"},
  };
  for (const Case& c : cases) {
    const MatchChecksum before = ComputeMatchChecksum();
    const MatchStateDigest digest_before = TakeMatchStateDigest();
    c.change();
    const MatchChecksum after = ComputeMatchChecksum();
    const char* group = FirstDifferingGroup(before, after);
    // A null group must end the test here, since building a std::string from a null pointer is
    // undefined.
    ASSERT_NE(group, nullptr) << c.field;
    EXPECT_EQ(std::string(group), c.group) << c.field;
    EXPECT_EQ(GroupsChanged(before, after), 1) << c.field;
    EXPECT_EQ(FirstDifferingField(digest_before, TakeMatchStateDigest()), c.field);
  }
}

// What only this machine holds never reaches the checksum: its camera's
// view and hold, its devices, its panels.
TEST_F(MatchChecksumTest, AMachinesOwnCameraDevicesAndPanelsAreNotHashed) {
  const MatchChecksum before = ComputeMatchChecksum();
  // These writes are all made before a single comparison, so a failure says that at least one of
  // them is hashed but does not name the field.
  MatchCamera.UserCameraMode = 3;
  MatchCamera.CameraLens = 5000;
  MatchCamera.RestartHeld = 1;
  MatchCamera.FlyByVariant = 2;
  ControllerSlots.KeyMap1[4] = 30;
  ControllerSlots.JoystickLastAxes[1][0] = 0.5f;
  MatchSession.PanelNoticeBits = 4;
  MatchSession.FirstMatchOfRun = 0;
  Match.SubstitutionCameraHold = 1;
  EXPECT_EQ(FirstDifferingGroup(before, ComputeMatchChecksum()), nullptr);
}

// A pointer is hashed as the index of the record it points at, so two
// machines whose records lie at other addresses agree.
TEST_F(MatchChecksumTest, APointerIsHashedAsItsRecordsIndexNotItsAddress) {
  Match.BallHolder = &Match.MatchPlayers[3];
  const MatchStateDigest in_place = TakeMatchStateDigest();
  // The copy carries index 3 with it but lies outside Match.MatchPlayers, so the address differs
  // while the hash must not.
  PlayerRecord elsewhere = Match.MatchPlayers[3];
  Match.BallHolder = &elsewhere;
  EXPECT_EQ(FirstDifferingField(in_place, TakeMatchStateDigest()), "");
  // Null must hash differently from a pointer to record 3. Clearing the pointer also keeps the
  // global from pointing at the local copy once the test returns.
  Match.BallHolder = nullptr;
  EXPECT_EQ(FirstDifferingField(in_place, TakeMatchStateDigest()), "Match.BallHolder");
}

TEST_F(MatchChecksumTest, TheGeneratorIsNamedBeforeTheFieldsItDrivesAfterIt) {
  const MatchChecksum before = ComputeMatchChecksum();
  const MatchStateDigest digest_before = TakeMatchStateDigest();
  // The draw moves the generator, and the ball and a player record are written after it. Several
  // groups can differ then, and the generator still has to be the one named.
  Ball.BallState.position.x = static_cast<std::int16_t>(NextRandom());
  Match.MatchPlayers[0].clip = 2;
  EXPECT_EQ(std::string(FirstDifferingGroup(before, ComputeMatchChecksum())), "random generator");
  EXPECT_EQ(FirstDifferingField(digest_before, TakeMatchStateDigest()),
            "MatchRandom.MatchRandomState");
}

// The generator, the ball and a player record get values first, so the two ways of computing are
// compared on a state that is not all defaults.
TEST_F(MatchChecksumTest, ADigestGivesTheChecksumOfItsState) {
  Ball.BallState.position = {100, 20, 300};
  Match.MatchPlayers[12].velocity = {5, 0, -5};
  NextRandom();
  const MatchChecksum direct = ComputeMatchChecksum();
  const MatchChecksum of_digest = ChecksumOf(TakeMatchStateDigest());
  EXPECT_EQ(FirstDifferingGroup(direct, of_digest), nullptr);
  EXPECT_EQ(GroupsChanged(direct, of_digest), 0);
}

// A diff names one field: no two hashed fields share a name.
TEST(MatchStateTable, EveryHashedFieldHasItsOwnName) {
  std::set<std::string> names;
  std::size_t fields = 0;
  // insert reports false in second when the name is already in the set, so a duplicate fails with
  // its own name printed. The size of the digest is held to the same count, which ties one hash to
  // each field the table walks.
  ForEachHashedField([&](const HashedField& field) {
    ++fields;
    EXPECT_TRUE(names.insert(field.Name()).second) << field.Name();
  });
  EXPECT_EQ(names.size(), fields);
  EXPECT_EQ(TakeMatchStateDigest().fields.size(), fields);
}

}  // namespace
