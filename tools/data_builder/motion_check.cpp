#include "tools/data_builder/motion_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>

#include "match/animation_clips.h"
#include "match/clip_table.h"
#include "match/keeper_save_choice.h"
#include "match/motion_capture.h"
#include "match/motion_frame.h"
#include "records/mad_files.h"
#include "tools/data_builder/motion_synthesis.h"

namespace data_builder {
namespace {

// How near the ball must sit to the point of the body that holds it.
constexpr double kBallReach = 75;
// A ball held overhead touches both hands: each hand's end lies no farther
// than this beyond the ball's surface.
constexpr double kHandGrip = 25;
// How far below the ground a body may reach (its surface is approximate),
// and how high off it a pose that should stand may float.
constexpr double kGroundSink = 3;
constexpr double kGroundFloat = 30;

class Faults {
 public:
  explicit Faults(std::vector<std::string>& out) : out_(out) {}
  // A fault is the rare path: its line is formatted out of the checks' way,
  // which keeps them small (and quick to compile under the sanitizers).
  template <typename... T>
  [[gnu::cold]] void Add(int clip, T&&... parts) {
    std::ostringstream line;
    line << "clip " << clip << ": ";
    (line << ... << parts);
    out_.push_back(line.str());
  }

 private:
  std::vector<std::string>& out_;
};

// The ball point's distance from the root as the game measures it: the
// height word with the game's lift, never below the root.
double GameBallDistance(const MotionFrame& f) {
  const double by = std::min<double>(f.ball_y + kBallLift, 0);
  return std::sqrt(static_cast<double>(f.ball_x) * f.ball_x + by * by +
                   static_cast<double>(f.ball_z) * f.ball_z);
}

// The ball's centre in figure space (y down).
Point BallCentre(const MotionFrame& f) {
  return {static_cast<double>(f.ball_x), -BallCentreHeight(f.ball_y),
          static_cast<double>(f.ball_z)};
}

BodyPoints Body(const MotionFrame& f, bool with_root) {
  return with_root ? SolveBody(f.parts, f.root_x, f.root_height, f.root_z)
                   : SolveBody(f.parts, 0, 0, 0);
}

// How far the body's points move from one frame to another, the root's own
// movement taken out.
double PoseChange(const MotionFrame& a, const MotionFrame& b) {
  const BodyPoints p = Body(a, false), q = Body(b, false);
  double most = 0;
  for (int i = 0; i < kMotionBodyParts; ++i) most = std::max(most, Distance(p.joints[i], q.joints[i]));
  for (int s = 0; s < 2; ++s) {
    most = std::max({most, Distance(p.hand[s], q.hand[s]), Distance(p.toe[s], q.toe[s])});
  }
  return std::max(most, Distance(p.head, q.head));
}

void CheckAngles(Faults& faults, int clip, int k, const MotionFrame& f) {
  for (int i = 0; i < kMotionBodyParts; ++i) {
    for (float a : f.parts[i].rotation) {
      if (!std::isfinite(a) || std::fabs(a) > 4 * kPi) {
        faults.Add(clip, "frame ", k, " part ", i, " has the angle ", a);
        return;
      }
    }
    if (!(f.parts[i].scale > 0.5f && f.parts[i].scale < 2.0f)) {
      faults.Add(clip, "frame ", k, " part ", i, " has the scale ", f.parts[i].scale);
      return;
    }
  }
}

void CheckRoot(Faults& faults, int clip, const AnimationClip& record) {
  const ClipStatics& statics = kClipStatics[clip];
  const MotionFrame* f = record.frames;
  const int n = record.frame_count;
  if (!(statics.flags & CLIP_ROOT_MOTION)) {
    for (int k = 0; k < n; ++k) {
      if (f[k].root_x != 0 || f[k].root_z != 0) {
        faults.Add(clip, "plays in place but frame ", k, " moves the root to ", f[k].root_x, ", ",
                   f[k].root_z);
        return;
      }
    }
    return;
  }
  if (f[0].root_x != 0 || f[0].root_z != 0) faults.Add(clip, "does not start at its origin");
  const double covered = std::hypot(f[n - 1].root_x, f[n - 1].root_z);
  if (std::fabs(covered - statics.run_distance) > 1.0) {
    faults.Add(clip, "covers ", covered, " where its run distance is ", statics.run_distance);
  }
  if (n < 2 || covered == 0) return;
  const double ux = f[n - 1].root_x / covered, uz = f[n - 1].root_z / covered;
  const double mean = covered / (n - 1);
  double progress = 0;
  for (int k = 1; k < n; ++k) {
    const double along = f[k].root_x * ux + f[k].root_z * uz;
    const double sideways = std::fabs(-f[k].root_x * uz + f[k].root_z * ux);
    const double stride = std::hypot(f[k].root_x - f[k - 1].root_x, f[k].root_z - f[k - 1].root_z);
    if (along + 1 < progress) faults.Add(clip, "goes back at frame ", k);
    if (sideways > 1.5) faults.Add(clip, "leaves its line at frame ", k);
    if (stride > 2.5 * mean + 2) {
      faults.Add(clip, "jumps ", stride, " at frame ", k, " (", mean, " a frame on average)");
    }
    progress = std::max(progress, along);
  }
}

// The game cuts a smother root word beyond its limit when it loads the
// bank; the bank never gives it one, so what is drawn is what is played.
void CheckSmotherReach(Faults& faults, int clip, const AnimationClip& record) {
  constexpr int kSmother = 2;
  if (clip != kSmother) return;
  for (int k = 0; k < record.frame_count; ++k) {
    const MotionFrame& f = record.frames[k];
    if (std::abs(f.root_x) > kSmotherRootLimit || std::abs(f.root_z) > kSmotherRootLimit) {
      faults.Add(clip, "frame ", k, " carries the root to ", f.root_x, ", ", f.root_z,
                 " beyond the smother's ", kSmotherRootLimit);
      return;
    }
  }
}

// A thrower holds the ball between his hands, not above them.
void CheckOverheadGrip(Faults& faults, int clip, int k, const MotionFrame& f, const Point& centre) {
  const BodyPoints body = Body(f, true);
  for (const Point& hand : body.hand) {
    if (Distance(hand, centre) > kBallRadius + kHandGrip) {
      faults.Add(clip, "frame ", k, " holds the ball overhead ", Distance(hand, centre) - kBallRadius,
                 " clear of a hand");
      return;
    }
  }
}

void CheckBall(Faults& faults, int clip, const AnimationClip& record) {
  const MotionFrame* f = record.frames;
  const int g = ContactFrameOf(clip);
  for (int k = 0; k < record.frame_count; ++k) {
    const FrameBall expected = BallOfFrame(clip, k);
    const double reach = GameBallDistance(f[k]);
    if (expected.carries != (reach <= kNoBallDistance)) {
      faults.Add(clip, "frame ", k, expected.carries ? " should carry" : " should not carry",
                 " the ball (its point lies ", reach, " from the root)");
      continue;
    }
    if (!expected.carries) continue;
    const int at_frame = expected.at_contact ? g : k;
    const Point wanted = BallPointFor(expected.at, Body(f[at_frame], true));
    const Point centre = BallCentre(f[k]);
    // The ball rests on the ground when the body point is lower than that.
    const Point resting{wanted.x, std::min(wanted.y, -kBallRadius), wanted.z};
    if (Distance(centre, resting) > kBallReach) {
      faults.Add(clip, "frame ", k, " has the ball ", Distance(centre, resting),
                 " away from where the body holds it");
    }
    if (expected.at == BallAt::Overhead) CheckOverheadGrip(faults, clip, k, f[k], centre);
  }
  if (g < 0) return;
  // Contacts happen in front of the player: the intercept plan stands him
  // behind the ball by this offset.
  if (f[g].ball_x <= 0) faults.Add(clip, "meets the ball behind itself (", f[g].ball_x, ")");
  // The loader's copy of the contact frame's ball point and its frame.
  const std::int32_t step = record.clock_step;
  if (record.contact_frame != (step != 0 ? record.contact_time / step : 0) ||
      (record.frame_count * record.contact_time) >> 12 != g) {
    faults.Add(clip, "links its contact to frame ", record.contact_frame, " where ", g,
               " was made for it");
  }
  if (record.contact_ball_x != static_cast<std::int16_t>(f[g].ball_x) ||
      record.contact_ball_y != static_cast<std::int16_t>(f[g].ball_y) ||
      record.contact_ball_z != static_cast<std::int16_t>(f[g].ball_z)) {
    faults.Add(clip, "contact offsets were not taken from its contact frame");
  }
}

// The save choice sets the foot flag for the side of the crossing, which
// sends an unmirrored dive towards +z, and flips it for the dives made for
// the other foot: those must go towards -z, the others towards +z, root and
// hands alike.
void CheckDiveSide(Faults& faults, int clip, const AnimationClip& record) {
  const ClipPlan plan = PlanForClip(clip);
  if (!plan.across || !IsDiveFamily(plan.family)) return;
  const double side = IsOtherFootDive(clip) ? -1 : 1;
  const char* wanted = side < 0 ? "-z (the foot flag is flipped for it)" : "+z";
  const MotionFrame& last = record.frames[record.frame_count - 1];
  if (last.root_z * side <= 0) {
    faults.Add(clip, "dives to ", last.root_z, " across where the save choice needs ", wanted);
  }
  const int g = ContactFrameOf(clip);
  if (g >= 0 && record.frames[g].ball_z * side <= 0) {
    faults.Add(clip, "reaches with its hands to ", record.frames[g].ball_z,
               " across where the save choice needs ", wanted);
  }
}

void CheckPoses(Faults& faults, int clip, const AnimationClip& record) {
  const ClipPlan plan = PlanInUse(clip);
  const MotionFrame* f = record.frames;
  const int n = record.frame_count;
  double steps = 0;
  for (int k = 0; k < n; ++k) {
    CheckAngles(faults, clip, k, f[k]);
    const BodyPoints body = Body(f[k], true);
    if (body.lowest > kGroundSink) {
      faults.Add(clip, "frame ", k, " sinks ", body.lowest, " into the ground");
    }
    if (!plan.airborne && body.lowest < -kGroundFloat) {
      faults.Add(clip, "frame ", k, " floats ", -body.lowest, " above the ground");
    }
    if (k > 0) steps += PoseChange(f[k - 1], f[k]);
  }
  // A loop's way back from its last frame to its first is a step like the
  // others, not a jump.
  if (plan.looping && n > 1) {
    const double mean = steps / (n - 1);
    const double closing = PoseChange(f[n - 1], f[0]);
    if (closing > 2.5 * mean + 5) {
      faults.Add(clip, "loops but its last frame is ", closing, " from its first (steps of ",
                 mean, " on average)");
    }
  }
}

}  // namespace

std::vector<std::string> CheckMotionBank(const std::vector<std::uint8_t>& bytes,
                                         MotionBankFigures* figures) {
  std::vector<std::string> out;
  Faults faults(out);
  std::int64_t expected_frames = 0;
  for (const ClipStatics& c : kClipStatics) expected_frames += c.frame_count;
  const std::int64_t expected_bytes =
      static_cast<std::int64_t>(kClipCount * sizeof(MadEntry)) + expected_frames * 224;
  if (static_cast<std::int64_t>(bytes.size()) != expected_bytes) {
    out.push_back("the bank holds " + std::to_string(bytes.size()) + " bytes where " +
                  std::to_string(expected_bytes) + " are wanted");
  }
  // The loader links in place and keeps pointers into the bank: give it its
  // own copy, and put the clip records back when done.
  std::vector<std::uint8_t> loaded(bytes);
  Clips = StaticAnimationClips();
  MotionCapture = MotionCaptureBlock{};
  if (!LinkMotionCapture(loaded.data(), static_cast<std::uint32_t>(loaded.size()))) {
    out.push_back("the game's loader refuses the bank");
    Clips = StaticAnimationClips();
    return out;
  }
  for (int clip : {138, 139, 140}) AdjustClipHeight(clip, -kLyingClipLowering);
  if (MotionCapture.MotionClipCount != kClipCount) {
    out.push_back("the loader linked " + std::to_string(MotionCapture.MotionClipCount) + " clips");
  }
  std::int64_t frames = 0;
  const MotionFrame* next = Clips.AnimationClips[0].frames;
  for (int clip = 0; clip < kClipCount; ++clip) {
    const AnimationClip& record = Clips.AnimationClips[clip];
    if (record.frames != next || record.frame_count != kClipStatics[clip].frame_count) {
      faults.Add(clip, "is not linked to its own ", kClipStatics[clip].frame_count, " frames");
      continue;
    }
    next += record.frame_count;
    frames += record.frame_count;
    CheckRoot(faults, clip, record);
    CheckSmotherReach(faults, clip, record);
    CheckBall(faults, clip, record);
    CheckDiveSide(faults, clip, record);
    CheckPoses(faults, clip, record);
  }
  if (frames != expected_frames) {
    out.push_back("the bank links " + std::to_string(frames) + " frames where the clip table has " +
                  std::to_string(expected_frames));
  }
  if (figures) *figures = {frames, static_cast<std::int64_t>(bytes.size())};
  Clips = StaticAnimationClips();
  MotionCapture = MotionCaptureBlock{};
  return out;
}

bool CheckMotionBankFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    error = "cannot read back " + path.string();
    return false;
  }
  const std::vector<std::string> faults = CheckMotionBank(bytes);
  if (faults.empty()) return true;
  std::ostringstream text;
  text << path.string() << " breaks " << faults.size() << " rules of the clip table:";
  for (std::size_t i = 0; i < faults.size() && i < 40; ++i) text << "\n  " << faults[i];
  if (faults.size() > 40) text << "\n  ...";
  error = text.str();
  return false;
}

}  // namespace data_builder
