/*
 * Checks that a kick's velocity carries the expected angle and speed, and that team-mates are
 * rated and chosen as expected. The kick tests place a kicker at the ball, set his control, kick,
 * and then either work the angle back out of the ball's velocity or compare that velocity with one
 * computed here. The choice tests place records around a kicker and read back a rating, or his
 * partner and the pass target. Everything goes through the shared match, ball, pitch and kick
 * globals, so positions and fields must be set before the call under test.
 */
#include "match/kick_direction.h"

#include <gtest/gtest.h>

#include <optional>

#include "match/contact_tuning.h"
#include "match/geometry.h"
#include "match/kicks.h"
#include "match/match_fixture_test_support.h"
#include "match/pitch_dimensions.h"
#include "match/random_draws_test_support.h"

namespace {
// The ball velocity a kick at `angle` with `speed` gives.
std::int32_t VelocityX(std::int32_t angle, std::int32_t speed) {
  // Multiplies before dividing, as the kick does, so that truncation falls the same way and
  // velocities can be compared exactly. The speeds used here keep the product well within 32 bits.
  return CosOf(angle, 4096.0) * speed / 24;
}
std::int32_t VelocityZ(std::int32_t angle, std::int32_t speed) {
  return SinOf(angle, 4096.0) * speed / 24;
}

// The angle that, with a speed from the given range, gives the ball's
// velocity.
std::optional<std::int32_t> KickAngle(std::int32_t speed_lo, std::int32_t speed_hi) {
  // Truncation in the velocity can shift this angle slightly, so it only centres the search for an
  // exact match.
  const std::int32_t near =
      AngleOf(Ball.BallState.velocity_x, Ball.BallState.velocity_z);
  for (std::int32_t speed = speed_lo; speed <= speed_hi; ++speed)
    for (std::int32_t a = near - 4; a <= near + 4; ++a)
      if (VelocityX(a, speed) == Ball.BallState.velocity_x &&
          VelocityZ(a, speed) == Ball.BallState.velocity_z)
        return a;
  return std::nullopt;
}

class KickDirectionTest : public ::testing::Test, public MatchFixture {
 protected:
  KickDirectionTest() {
    Kicks = KicksBlock{};
    Pitch = PitchDimensionsBlock{};
    SetContactTuning();
    // With 11 players the search covers ten records a side, starting after the side's first.
    Match.TeamPlayerCount[0] = Match.TeamPlayerCount[1] = 11;
  }
  // A kicker stands at the ball, so the velocity update that follows his
  // kick leaves his facing as it is.
  PlayerRecord& PutKicker(int index, Point3 at, std::int16_t cos = 4096, std::int16_t sin = 0) {
    // The kick updates the player's velocity before it reads his facing, so a turn made there
    // would show up in the measured angle.
    Ball.BallState.position = at;
    return Put(index, at, cos, sin);
  }
  PlayerRecord& Put(int index, Point3 at, std::int16_t cos = 4096, std::int16_t sin = 0) {
    PlayerRecord& p = PlaceRecord(index, at, cos, sin);
    return p;
  }
};

// ---- Kicking along the facing ---------------------------------------------

TEST_F(KickDirectionTest, AtFullControlAHumanSpreadsTwiceAsWideWithOneDraw) {
  struct Case {
    std::uint16_t human;
    int draws;
    std::int32_t speed_lo, speed_hi;  // the computer's extra speed is drawn
    std::int32_t half_width;
  };
  // At control 255 a human's spread is 384 - 255 = 129, so the scaled draw runs 0..128 and, less
  // 64, gives -64..64. The computer's is 65, giving -32..32. Its speed varies by s = 160 - 127 =
  // 33, which adds 0..16 to the base of 224.
  for (const Case c : {Case{1, 1, 256, 256, 64}, Case{0, 2, 224, 240, 32}}) {
    std::int32_t lo = 1000;
    std::int32_t hi = -1000;
    // Both extreme angles must turn up for the exact checks below. With even draws each end comes
    // about once in 129 human kicks, so 3000 leave practically no chance of missing one.
    for (int n = 0; n < 3000; ++n) {
      PlayerRecord& p = PutKicker(4, {14000, 0, 9216});
      p.human = c.human;
      p.control = 255;
      const MatchRandomBlock before = MatchRandom;
      KickInDirection(p, 0, 0, 0, 0);
      ASSERT_EQ(DrawsSince(before), c.draws);
      const auto a = KickAngle(c.speed_lo, c.speed_hi);
      ASSERT_TRUE(a.has_value()) << n;
      lo = std::min(lo, *a);
      hi = std::max(hi, *a);
    }
    EXPECT_EQ(lo, -c.half_width) << c.human;
    EXPECT_EQ(hi, c.half_width) << c.human;
  }
}

TEST_F(KickDirectionTest, NearATouchlineAComputerKickerCurlsTwiceAsMuch) {
  // Full control beyond the scale (320 for the computer, 384 for a human)
  // takes the spread away, so the angle shows the curl alone. The kicker
  // faces +z, with |sin| 4096.
  struct Case {
    std::uint16_t human;
    std::int16_t z;
    std::int32_t aim_left, aim_right, curl_extra;
    std::int32_t offset;
  };
  // With |sin| 4096 the curl is 4096 >> 4 = 256, or 4096 >> 3 = 512 for a computer kicker near a
  // touchline. The comparison is strict: z 2559 is inside the band, while 2560 and 15872 are
  // outside. The extra 128 is added after the shift, giving 384, and aiming both ways cancels out.
  const Case cases[] = {
      {0, 1000, 0, 1, 0, 512},   {0, 2559, 0, 1, 0, 512},  {0, 2560, 0, 1, 0, 256},
      {0, 9000, 0, 1, 0, 256},   {0, 17000, 1, 0, 0, -512}, {0, 15872, 1, 0, 0, -256},
      {0, 9000, 0, 1, 128, 384}, {0, 1000, 1, 1, 0, 0},     {0, 1000, 0, 0, 0, 0},
      {1, 1000, 0, 1, 0, 256},   {1, 9000, 1, 0, 128, -384},
  };
  const std::int32_t heading = AngleOf(0, 4096);
  for (const Case& c : cases) {
    PlayerRecord& p = PutKicker(4, {14000, 0, c.z}, 0, -4096);
    p.human = c.human;
    p.control = c.human ? 384 : 320;
    KickInDirection(p, c.aim_left, c.aim_right, 1000, c.curl_extra);
    // The computer's drawn speed vanishes too, as 160 - (320 >> 1) is 0. That leaves 31 + 224 =
    // 255 against the human's 31 + 256 = 287.
    const std::int32_t speed = c.human ? 1000 / 32 + 256 : (1000 >> 5) + 224;
    EXPECT_EQ(Ball.BallState.velocity_x, VelocityX(heading + c.offset, speed)) << c.z << c.human;
    EXPECT_EQ(Ball.BallState.velocity_z, VelocityZ(heading + c.offset, speed)) << c.z << c.human;
  }
}

TEST_F(KickDirectionTest, AKickLeavesTheKickerARecoveryAndTheBallItsHeight) {
  PlayerRecord& p = PutKicker(4, {14000, 0, 9216});
  p.human = 1;
  p.control = 384;
  Ball.BallState.velocity_y = 999;
  KickInDirection(p, 0, 0, 4096, 0);
  EXPECT_EQ(p.countdown, 10);
  EXPECT_EQ(Ball.BallState.velocity_y, 999);
  EXPECT_EQ(Ball.BallState.velocity_x, VelocityX(0, 4096 / 32 + 256));
  EXPECT_EQ(Ball.BallState.velocity_z, 0);
}

// ---- Choosing the mate ----------------------------------------------------

TEST_F(KickDirectionTest, RatingsByMode) {
  // The kicker faces +x with his right foot (mirrored 0): in a band a mate
  // must stand on his low-z side. Mates 2000 along and 2000 across stand
  // 3000 away (octagonal) with forward 2896.
  struct Case {
    const char* name;
    std::uint16_t mirrored;
    Point3 mate;
    std::int32_t a1, a2, max_d, mode, min_d;
    std::int32_t rating;
  };
  // The any-distance mode returns before the range check, so a mate 2000 away with a limit of 1000
  // rates -250 instead of 0. Band limits are exclusive, hence 0 when forward equals 2896. Behind
  // the kicker the mode is ignored: mode 3 still gives (2896 * 3000) >> 12 = 2121.
  const Case cases[] = {
      {"any distance", 0, {12000, 0, 9000}, -2047, 2048, 1000, 8, 1536, (1000 - 2000) >> 2},
      {"too near", 0, {11000, 0, 9000}, 2048, 2048, 11520, 1, 1536, 0},
      {"too far", 0, {12000, 0, 7000}, 2048, 2048, 2999, 1, 1536, 0},
      {"band nearest", 0, {12000, 0, 7000}, -1060, 3547, 11520, 1, 1536, 11520 - 3000},
      {"band farthest", 0, {12000, 0, 7000}, -1060, 3547, 11520, 2, 1536, 3000},
      {"band other mode", 0, {12000, 0, 7000}, -1060, 3547, 11520, 3, 1536, 0},
      {"band wrong foot", 1, {12000, 0, 7000}, -1060, 3547, 11520, 1, 1536, 0},
      {"band left foot", 1, {12000, 0, 11000}, -1060, 3547, 11520, 1, 1536, 11520 - 3000},
      {"band right foot far side", 0, {12000, 0, 11000}, -1060, 3547, 11520, 1, 1536, 0},
      {"band edge", 0, {12000, 0, 7000}, -1060, 2896, 11520, 1, 1536, 0},
      {"behind", 0, {8000, 0, 7000}, -1060, -1060, 11520, 3, 1536, (2896 * 3000) >> 12},
      {"behind but ahead", 0, {12000, 0, 7000}, -1060, -1060, 11520, 1, 1536, 0},
      {"ahead nearest", 0, {12000, 0, 7000}, 2048, 2048, 11520, 1, 1536, (8520 * 2896) >> 12},
      {"ahead farthest", 0, {12000, 0, 7000}, 2048, 2048, 11520, 2, 1536, (8520 * 2896) >> 12},
      {"ahead other mode", 0, {12000, 0, 7000}, 2048, 2048, 11520, 3, 1536, 0},
      {"ahead too square", 0, {12000, 0, 7000}, 3547, 3547, 11520, 1, 1536, 0},
  };
  for (const Case& c : cases) {
    PlayerRecord& kicker = Put(4, {10000, 0, 9000});
    kicker.mirrored = c.mirrored;
    PlayerRecord& mate = Put(6, c.mate);
    EXPECT_EQ(RateTarget(kicker, mate, c.a1, c.a2, c.max_d, c.mode, c.min_d), c.rating) << c.name;
  }
}

TEST_F(KickDirectionTest, EqualBestMatesGoToTheLowerRecord) {
  // Both mates are 2500 away and equally far ahead, so their ratings tie. Only a strictly higher
  // rating replaces the best, which keeps the earlier record. Swapping the sides shows that record
  // order decides, not position.
  for (bool swapped : {false, true}) {
    PlayerRecord& kicker = Put(3, {10000, 0, 9000});
    PlayerRecord& five = Put(5, {12000, 0, static_cast<std::int16_t>(swapped ? 10000 : 8000)});
    Put(7, {12000, 0, static_cast<std::int16_t>(swapped ? 8000 : 10000)});
    Put(8, {9000, 0, 9000});  // behind: rated 0
    FindBestTarget(kicker, 2048, 2048, 11520, 1, 1536);
    EXPECT_EQ(kicker.partner, &five) << swapped;
    EXPECT_EQ(Kicks.PassTarget.z, five.position.z) << swapped;
    EXPECT_EQ(Kicks.PassTarget.x, 12000) << swapped;
  }
}

TEST_F(KickDirectionTest, TheBestMateWinsAndTheKeeperIsNeverAsked) {
  // Team 1: its keeper (record 11) stands best placed of all.
  PlayerRecord& kicker = Put(14, {10000, 0, 9000});
  Put(11, {12500, 0, 9000});
  Put(12, {13000, 0, 11000});
  // At 2600 away he rates about 11520 - 2600 = 8920. Record 11, at 2500, would rate about 9020 and
  // win if the search did not start at record 12.
  PlayerRecord& best = Put(20, {12600, 0, 9000});
  Put(21, {12600, 0, 9100}).active = 0;
  FindBestTarget(kicker, 2048, 2048, 11520, 1, 1536);
  EXPECT_EQ(kicker.partner, &best);
}

TEST_F(KickDirectionTest, WithNobodyToFindThePassTargetStays) {
  PlayerRecord& kicker = Put(14, {10000, 0, 9000});
  PlayerRecord old_partner;
  // Starting from a partner that is set shows that the search clears it even when it finds nobody.
  kicker.partner = &old_partner;
  // Were he active, he would rate about 9520 and be chosen.
  Put(15, {12000, 0, 9000}).active = 0;
  Put(16, {9000, 0, 9000});  // behind
  // The target is written only once a mate is found; three different values would reveal a change
  // to any one coordinate.
  Kicks.PassTarget = {1, 2, 3};
  FindBestTarget(kicker, 2048, 2048, 11520, 1, 1536);
  EXPECT_EQ(kicker.partner, nullptr);
  EXPECT_EQ(Kicks.PassTarget.x, 1);
  EXPECT_EQ(Kicks.PassTarget.y, 2);
  EXPECT_EQ(Kicks.PassTarget.z, 3);
}

}  // namespace
