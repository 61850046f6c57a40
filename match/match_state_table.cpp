/*
 * Lists the blocks of global match state in one constant table and gives each block three things:
 * a reset for the match set-up, a fresh-game reset, and a list of named fields to hash. Each field
 * entry is a plain function made from member pointers at compile time, so hashing reads named
 * values and not raw memory, addresses or padding. Player records have a field list of their own,
 * shared by the players and the substitutes. The set-up resets read the pitch, the player counts
 * and the match settings, so those must be stored before ResetMatchStateBlocks runs. A new word in
 * a block needs a thought for both its reset and its field list.
 */
#include "match/match_state_table.h"

#include <functional>
#include <iterator>
#include <type_traits>

#include "match/animation_clips.h"
#include "match/ball.h"
#include "match/ball_stage.h"
#include "match/camera_words.h"
#include "match/contact_tuning.h"
#include "match/control_switching.h"
#include "match/controls/controllers.h"
#include "match/goals.h"
#include "match/human_control.h"
#include "match/keeper_decisions.h"
#include "match/keeper_saves.h"
#include "match/kick_meters.h"
#include "match/kicks.h"
#include "match/match_clock.h"
#include "match/match_random.h"
#include "match/match_setup.h"
#include "match/match_tick.h"
#include "match/motion_capture.h"
#include "match/officials.h"
#include "match/open_play.h"
#include "match/pitch_dimensions.h"
#include "match/player_movement.h"
#include "match/restart_positions.h"
#include "match/restarts.h"
#include "match/session_words.h"
#include "match/set_piece_takers.h"
#include "match/shoot_out.h"
#include "match/stadium_points.h"
#include "match/tackles.h"

namespace {

// ---- How a value is hashed ----

template <class T, std::size_t N>
void HashValue(MatchStateHash& h, const T (&values)[N]);

// Takes integers of any width, and bool. An enum, a floating value or an unlisted pointer does not
// match this overload, so a field of such a type needs an overload of its own before it can be
// listed.
template <class T>
  requires std::is_integral_v<T>
void HashValue(MatchStateHash& h, T value) {
  // Widening to 64 bits makes the value count and not its storage: a 16-bit 5 and a 32-bit 5 feed
  // the same number. The sign is kept too, so a signed 16-bit -1 goes in as -1 while an unsigned
  // 65535 goes in as 65535.
  h.Add(static_cast<std::int64_t>(value));
}

// The point is handed over whole to the hash's own Add for Point3. Being a plain overload here
// lets the field templates below treat a point like any other value.
void HashValue(MatchStateHash& h, const Point3& p) { h.Add(p); }

// A player record by its index, so that the hash never holds an address.
void HashValue(MatchStateHash& h, const PlayerRecord* player) { h.Add(player ? player->index : -1); }

// A clip record by its place in the clip table: -1 none, -2 a record of
// some other table.
void HashValue(MatchStateHash& h, const AnimationClip* clip) {
  // The bounds are taken from the live table on each call, so the place is worked out against
  // wherever the table lies in this process. Two processes may hold it at different addresses and
  // still get the same number for the same clip.
  const AnimationClip* first = std::begin(Clips.AnimationClips);
  const AnimationClip* end = std::end(Clips.AnimationClips);
  // The pointer may belong to some other table, and the built-in less-than gives no dependable
  // answer for pointers into different arrays. std::less promises one consistent order over all of
  // them, which makes the range test below meaningful.
  const std::less<const AnimationClip*> before;
  if (!clip) {
    // Null is settled before the range test. The markers are negative because a place in the table
    // starts at 0, so neither marker can be mistaken for a real clip.
    h.Add(-1);
  } else if (!before(clip, first) && before(clip, end)) {
    // Pointer subtraction counts records and not bytes, so the first record gives 0 and the third
    // gives 2. It is defined only inside one array, which the test above has just established.
    h.Add(clip - first);
  } else {
    h.Add(-2);
  }
}

// The records nested inside the blocks' fields.
void HashValue(MatchStateHash& h, const ControlInput& input) {
  // The fields go in one by one, so any padding between them stays out of the hash. A member added
  // to ControlInput is not picked up by itself: it needs its own line here, or two differing
  // inputs could hash alike.
  h.Add(input.AxisX);
  h.Add(input.AxisZ);
  h.Add(input.HeadingCos);
  h.Add(input.HeadingSin);
  h.Add(input.Held);
  h.Add(input.Released);
}

// One entry of the history kept under PlayerMovement's NearestHistory. The array overload below
// walks the history and calls this for each entry, so the order of the entries counts as well as
// their contents.
void HashValue(MatchStateHash& h, const NearestHistoryEntry& entry) {
  // The player is held here as an index already, so no pointer has to be translated as for
  // PlayerRecord.
  h.Add(entry.index);
  h.Add(entry.distance);
}

// Nested arrays work by recursion: for a table of 12 rows of 3, the outer call sees 12 arrays,
// each inner call sees 3 numbers, and 36 values go in row by row. The length itself is not added.
template <class T, std::size_t N>
void HashValue(MatchStateHash& h, const T (&values)[N]) {
  // Overloads for the element types must be declared above this template. They live in an unnamed
  // namespace, where argument-dependent lookup on outside types does not find them, so one added
  // further down would not be seen when this call is resolved. The same holds for the calls in Of,
  // Each and Field.
  for (const T& value : values) HashValue(h, value);
}

// ---- Which value ----

// A field of a block, or of a record inside it: Of<Ball, &BallBlock::BallState,
// &BallStateRecord::position>.
template <auto& Block, auto... Path>
void Of(MatchStateHash& h) {
  // The fold applies the member pointers from left to right. With BallState and position as the
  // path it becomes (Ball.*BallState).*position. Block and path are template arguments, so every
  // field gets its own function with no captured state, and its address can sit in a constexpr
  // table.
  HashValue(h, (Block .* ... .* Path));
}

// One field of every record of an array in a block.
template <auto& Block, auto Array, auto... Path>
void Each(MatchStateHash& h) {
  // Goes down one column of the array: this field of record 0, then of record 1, and so on to the
  // end of the array. Unused or stale records count as well, since nothing here looks at a cursor
  // or a count. Listing each column as a separate entry lets a field be named on its own.
  for (const auto& record : Block.*Array) HashValue(h, (record .* ... .* Path));
}

// Unlike Of and Each, this takes the records as an argument instead of naming a block. One list of
// player fields can therefore serve both the players on the pitch and the substitutes, and a field
// added to that list is covered for both.
template <auto Member>
void Field(MatchStateHash& h, std::span<const PlayerRecord> records) {
  // The member is read from all the records in the span, in order. Links to other players and to
  // clips go through the overloads above and become indexes, so records that point at each other
  // cause no endless walk.
  for (const PlayerRecord& record : records) HashValue(h, record.*Member);
}

// Gives a view of the live records and copies nothing, so the hash sees the state at the moment it
// runs. The span covers the array as a whole and is not cut at PlayerCount, so whatever lies in
// unused slots has to agree between peers too.
std::span<const PlayerRecord> MatchPlayers() { return Match.MatchPlayers; }
// The counterpart for the bench. These two functions fill the third place of their entries in
// kMatchFields, where the hash function is null because the fields come from the player record
// list instead.
std::span<const PlayerRecord> SubstituteRecords() { return Match.SubstituteRecords; }

// ---- Resets ----

template <auto& Block>
void ResetToFirstState() {
  // Assigns a newly made value, so initial values declared in the block's type apply and the words
  // are not simply zeroed. The block keeps its address, and references to it stay good. This wipes
  // every member, so a block with words that must outlive the set-up needs a narrower reset, as
  // Ball and MatchClockWords have.
  Block = std::remove_cvref_t<decltype(Block)>{};
}

// Starting values only: ResetRestartWords copies them into Match.RestartCameraPath, and it is that
// copy which is hashed. Changing a number here changes the match hash, so all peers need the same
// table. Entries are 16-bit, which caps a value at 32767; the largest now is 24000.
constexpr std::int16_t kRestartCameraPaths[12][3] = {
    {24000, 4096, 18000}, {0, 2048, 12000},     {5500, 1024, 6000},   {11000, 512, 9000},
    {0, 0, 0},            {24000, 0, 4000},     {24000, 0, 24000},    {24000, 128, 12000},
    {16000, 512, 9000},   {11500, 2048, 14000}, {13500, 2048, 14000}, {16000, 512, 7000},
};
// Measured from the centre to one post, so the mouth is twice this, 1868 units wide. With a
// PitchCentreZ of 5000 the posts would stand at 4066 and 5934.
constexpr std::int16_t kHalfGoalWidth = 934;

// One of the four parts of ResetMatchWords. The words here need nothing from the pitch or the
// settings, so they take fixed values.
void ClearMatchWords() {
  Match.ShootOutScore[0] = Match.ShootOutScore[1] = 0;
  Match.InjuryKind = 0;
  Match.SubstitutionState[0] = Match.SubstitutionState[1] = 0;
  // The tick count starts again from 0 with each match. It is hashed, so peers have to pass
  // through this reset at the same point relative to their first tick.
  Match.MatchTickCounter = 0;
  Match.OffsidePending = 0;
  Match.SceneCameraChoice = 0;
  Match.KickOffPanelTimer = 0;
  // There is no earlier restart yet, which the named code says. The current one, RestartCode, is
  // set separately in ResetRestartWords to the match start.
  Match.PreviousRestartCode = RESTART_NONE;
}

// Reads TeamBStart and PlayerCount without setting them, and asks for the current settings, so the
// teams and the settings must be in place before this runs.
void ResetRestartWords() {
  // The path is copied element by element into Match, which holds a writable copy. Writing it
  // again at each set-up means that no change made during one match carries into the next.
  for (int row = 0; row < 12; ++row)
    for (int w = 0; w < 3; ++w) Match.RestartCameraPath[row][w] = kRestartCameraPaths[row][w];
  // Each side starts with the last index of its range: the one just below TeamBStart, and the one
  // just below PlayerCount. With TeamBStart 11 and PlayerCount 22 this gives 10 and 21. The
  // subtraction is done in int, hence the cast back to 16 bits. A count still at 0 would give -1.
  Match.ShootOutTaker[0] = static_cast<std::int16_t>(Match.TeamBStart - 1);
  Match.ShootOutTaker[1] = static_cast<std::int16_t>(Match.PlayerCount - 1);
  // The three links are cleared because they point at player records that the next match fills
  // again. A link left over would name a player from the earlier match, and its index would go
  // into the hash.
  Match.PlayerToReplace = nullptr;
  Match.FoulingPlayer = nullptr;
  Match.ForcedCardPlayer = nullptr;
  Match.TicksSinceRestart = 0;
  Match.PenaltyTimer = 0;
  // Both loops bind by reference; without that the zeros would go into copies and the bench would
  // still look used from the match before.
  for (auto& team : Match.BenchUsed)
    for (std::uint16_t& used : team) used = 0;
  Match.RestartDelay = 0;
  // The match opens in its own starting restart and not in open play, so this is the one restart
  // word that does not begin at zero or null.
  Match.RestartCode = kMatchStartRestart;
  Match.IncidentState = 0;
  Match.SetPieceCamera = 0;
  Match.RestartCameraShot = 0;
  Match.StoppageTimer = 0;
  Match.PossessionTeam = 0;
  Match.CornerIndex = 0;
  // Width and depth are fixed numbers and are not derived from PitchLength or PitchWidth, so this
  // reset gives the same area on a pitch of any size.
  Match.PenaltyAreaWidth = 10291;
  Match.PenaltyAreaDepth = 4224;
  // Both scores are zeroed first, so a match without the second-leg flag starts at 0-0 whatever
  // the last one left behind. The branch below then overwrites both.
  Match.TeamScore[0] = Match.TeamScore[1] = 0;
  const MatchSettings& settings = CurrentSettings();
  // In a second leg the score carries on from the first: with 2 and 1 stored as the first leg's
  // home and away goals, TeamScore starts as 2 and 1. Code that reads TeamScore therefore sees the
  // total over both legs and not the goals of this match alone.
  if (settings.MatchFlags & MATCH_SECOND_LEG) {
    Match.TeamScore[0] = settings.FirstLegHomeGoals;
    Match.TeamScore[1] = settings.FirstLegAwayGoals;
  }
}

// The goals, and every ball, pass and holder word.
void ResetGoalAndHolderWords() {
  // Element 0 of each row is where the goal line lies along the pitch: team 0's entry at the far
  // end, PitchLength, and team 1's at 0. The pitch must have its dimensions by now, since its own
  // row in the table has no reset and is not filled here.
  Match.GoalPosts[0][0] = Pitch.PitchLength;
  Match.GoalPosts[1][0] = 0;
  // Elements 1 and 2 are the two posts, low side first. Both goals share the same centre, so the
  // rows differ only in element 0. The sums are done in int and cast back to 16 bits.
  for (int team = 0; team < 2; ++team) {
    Match.GoalPosts[team][1] = static_cast<std::int16_t>(Pitch.PitchCentreZ - kHalfGoalWidth);
    Match.GoalPosts[team][2] = static_cast<std::int16_t>(Pitch.PitchCentreZ + kHalfGoalWidth);
  }
  Match.BallPlaced = 0;
  // From here on every player link is cleared along with the words that describe possession and
  // passing. They are hashed as player indexes, so a leftover holder would show up as an index
  // where a peer with none has -1.
  Match.BallHolder = nullptr;
  Match.LastKicker = nullptr;
  Match.PreviousBallHolder = nullptr;
  Match.GoalScorer = nullptr;
  Match.PassReceiver = nullptr;
  Match.AlternateReceiver = nullptr;
  Match.RestartTaker = nullptr;
  // The loop variable is a reference to the pointer itself. Without it only a local copy would
  // become null and the array would keep its old links.
  for (PlayerRecord*& member : Match.RestartPlayers) member = nullptr;
  Match.BallChasers[0] = Match.BallChasers[1] = nullptr;
  Match.OffsideLinePlayer[0] = Match.OffsideLinePlayer[1] = nullptr;
  Match.ForwardmostPlayer[0] = Match.ForwardmostPlayer[1] = nullptr;
  Match.OffsidePlayer = nullptr;
  Match.OffsidePosition = {};
  Match.LastScoringSide = 0;
  Match.PossessionTicks = 0;
  Match.KickFlag = 0;
  Match.KickOffPartnerIndex = 0;
  Match.TeamCorners[0] = Match.TeamCorners[1] = 0;
  Match.TeamThrowIns[0] = Match.TeamThrowIns[1] = 0;
}

// Replaces whole rows with newly made ones, so a counter added to PlayerMatchStatsRow is cleared
// without a change here. It still needs its own entries in kMatchFields, once for the players and
// once for the bench.
void ClearStatistics() {
  for (PlayerMatchStatsRow& row : Match.PlayerMatchStats) row = PlayerMatchStatsRow{};
  for (PlayerMatchStatsRow& row : Match.BenchMatchStats) row = PlayerMatchStatsRow{};
  // The team counters are a plain two-level array, not rows of a struct, so they are zeroed one by
  // one through references.
  for (auto& team : Match.TeamMatchStats)
    for (std::int32_t& counter : team) counter = 0;
}

// Match's own words as the set-up gives them. The player records are the
// session's, filled from the squads before the set-up lines them up.
void ResetMatchWords() {
  // The four parts write separate words, so none undoes another. They are used in place of
  // ResetToFirstState because that would wipe the whole block, including the player records,
  // TeamBStart and PlayerCount, which ResetRestartWords reads.
  ClearMatchWords();
  ResetRestartWords();
  ResetGoalAndHolderWords();
  ClearStatistics();
}

// The ball's constants and its motion from rest. The wind is drawn after
// the reset; the prediction ring, the state the prediction saves and the
// lift constant are left as they were.
void ResetBallWords() {
  BallBlock& b = Ball;
  // A new block is made only to take its BallState from. Assigning all of it would also overwrite
  // the wind, the prediction ring and the saved state, which this reset leaves alone.
  const BallBlock fresh{};
  b.BallState = fresh.BallState;
  b.roll_rate = b.roll_impulse = b.roll_angle = 0;
  for (int i = 0; i < 3; ++i) b.spin[i] = b.friction_impulse[i] = 0;
  b.ball_speed = 0;
  // Has a named value for no aftertouch instead of 0, while the match's tick counter itself
  // restarts from 0.
  b.aftertouch_tick = kNoAftertouch;
  b.LastStriker = nullptr;
  b.bend_sign = 0;
  b.last_steer_x = b.last_steer_z = 0;
  b.steer_count = 0;
  b.curl = 0;
  // These ten constants are written again at each set-up, so a value altered during a match does
  // not last into the next. They are hashed with the rest of the ball, and peers with a different
  // constant would differ at once. Lift, set here, is a separate member from BallLiftConstant,
  // which is not touched.
  b.BallRadius = 10;
  b.SpinTransfer = 2048;
  b.AirDrag = 120;
  b.GroundDrag = 210;
  b.Lift = 64;
  b.Gravity = 2048;
  b.Restitution = 2580;
  b.BounceFriction = 4000;
  b.RestHeight = 32;
  b.RestVerticalSpeed = 100;
  for (std::int16_t& c : b.touch_counters) c = 0;
  b.touch_flag = 0;
}

// No print lives on; the ball was only just kicked.
void ResetMatchTickWords() {
  // Clearing the lives is enough to retire the prints; their places and headings stay in memory
  // and stay in the hash.
  for (std::int16_t& life : MatchTick.FootprintLife) life = 0;
  MatchTick.TicksSinceKick = 0;
}

// Sets this one word and leaves the rest of Clips as it is, since the clip records are tables
// built for the whole program run. The stamp begins at 500 and not at 0, so code comparing stamps
// should not take 0 as the start.
void ResetClipStamp() { Clips.ClipStampTick = 500; }
// The first state of this block comes from a function that supplies the clip tables, so the usual
// newly made value would not do: it would leave the block without them.
void FreshClips() { Clips = StaticAnimationClips(); }

void ResetKickMeterWords() {
  // The general reset comes first and the step after it, so the step is 200 in the end whatever
  // ResetKickMeters does to that word.
  ResetKickMeters();
  KickMeters.MeterStep = 200;
}

// Who kicks off which half starts afresh; the clock's step comes with its
// marks (the period's set-up, before this one).
void ResetClockWords() {
  // The words are set singly because ResetToFirstState would also wipe MatchClockStep, which the
  // period's set-up has already stored by this point.
  MatchClockWords.TeamTacticsChanged[0] = MatchClockWords.TeamTacticsChanged[1] = 0;
  MatchClockWords.KickOffToggle = 0;
}

// The restart camera's clock, and every view's fine adjustment.
void ResetCameraWords() {
  // The restart camera's clock is hashed, and the engine reads it, so it must start alike on every
  // peer. The view adjustments below belong to this machine's display and are reset for the look
  // of the new match; they are not in kCameraFields.
  MatchCamera.RestartCameraTime = 0;
  for (CameraViewSettings& entry : MatchCamera.CameraModeSettings) entry = kNeutralViewSettings;
  MatchCamera.LiveViewSettings = kNeutralViewSettings;
  for (std::int16_t& word : MatchCamera.FollowPoint) word = 0;
}

// Touches one word only. Resetting the whole block would lose MatchTickRate, which the session
// owns and which the clock's marks depend on.
void ResetSessionWords() { MatchSession.PlayerStatsPanelPlayer = 12; }

// ---- The fields ----

// Every field of a player record; the links to other records by their
// indexes, the clip record by its place in the clip table.
constexpr RecordField kPlayerRecordFields[] = {
    {"position", Field<&PlayerRecord::position>},
    {"position_spare", Field<&PlayerRecord::position_spare>},
    {"target", Field<&PlayerRecord::target>},
    {"target_spare", Field<&PlayerRecord::target_spare>},
    {"index", Field<&PlayerRecord::index>},
    {"shirt_slot", Field<&PlayerRecord::shirt_slot>},
    {"active", Field<&PlayerRecord::active>},
    {"preferred_foot", Field<&PlayerRecord::preferred_foot>},
    {"control", Field<&PlayerRecord::control>},
    {"control_base", Field<&PlayerRecord::control_base>},
    {"heading", Field<&PlayerRecord::heading>},
    {"heading_base", Field<&PlayerRecord::heading_base>},
    {"tackling", Field<&PlayerRecord::tackling>},
    {"tackling_base", Field<&PlayerRecord::tackling_base>},
    {"shooting", Field<&PlayerRecord::shooting>},
    {"shooting_base", Field<&PlayerRecord::shooting_base>},
    {"passing", Field<&PlayerRecord::passing>},
    {"passing_base", Field<&PlayerRecord::passing_base>},
    {"pace", Field<&PlayerRecord::pace>},
    {"pace_base", Field<&PlayerRecord::pace_base>},
    {"energy", Field<&PlayerRecord::energy>},
    {"height_scale", Field<&PlayerRecord::height_scale>},
    {"build_scale", Field<&PlayerRecord::build_scale>},
    {"clip_clock", Field<&PlayerRecord::clip_clock>},
    {"clock_step", Field<&PlayerRecord::clock_step>},
    {"contact_done", Field<&PlayerRecord::contact_done>},
    {"clip", Field<&PlayerRecord::clip>},
    {"previous_clip", Field<&PlayerRecord::previous_clip>},
    {"queued_clip", Field<&PlayerRecord::queued_clip>},
    {"mirrored", Field<&PlayerRecord::mirrored>},
    {"clip_record", Field<&PlayerRecord::clip_record>},
    {"zone_z_low", Field<&PlayerRecord::zone_z_low>},
    {"zone_z_high", Field<&PlayerRecord::zone_z_high>},
    {"zone_x_high", Field<&PlayerRecord::zone_x_high>},
    {"zone_x_low", Field<&PlayerRecord::zone_x_low>},
    {"home", Field<&PlayerRecord::home>},
    {"spread_phase_x", Field<&PlayerRecord::spread_phase_x>},
    {"formation", Field<&PlayerRecord::formation>},
    {"spread_phase_z", Field<&PlayerRecord::spread_phase_z>},
    {"role", Field<&PlayerRecord::role>},
    {"traits", Field<&PlayerRecord::traits>},
    {"facing_cos", Field<&PlayerRecord::facing_cos>},
    {"facing_sin", Field<&PlayerRecord::facing_sin>},
    {"head_turn", Field<&PlayerRecord::head_turn>},
    {"ball_distance", Field<&PlayerRecord::ball_distance>},
    {"heading_angle", Field<&PlayerRecord::heading_angle>},
    {"origin", Field<&PlayerRecord::origin>},
    {"kick_off", Field<&PlayerRecord::kick_off>},
    {"velocity", Field<&PlayerRecord::velocity>},
    {"speed", Field<&PlayerRecord::speed>},
    {"countdown", Field<&PlayerRecord::countdown>},
    {"marks", Field<&PlayerRecord::marks>},
    {"marked_by", Field<&PlayerRecord::marked_by>},
    {"assigned_mark", Field<&PlayerRecord::assigned_mark>},
    {"assigned_marker", Field<&PlayerRecord::assigned_marker>},
    {"team", Field<&PlayerRecord::team>},
    {"nearest_team0", Field<&PlayerRecord::nearest_team0>},
    {"nearest_team0_distance", Field<&PlayerRecord::nearest_team0_distance>},
    {"nearest_team1", Field<&PlayerRecord::nearest_team1>},
    {"nearest_team1_distance", Field<&PlayerRecord::nearest_team1_distance>},
    {"partner", Field<&PlayerRecord::partner>},
    {"action_class", Field<&PlayerRecord::action_class>},
    {"previous_action_class", Field<&PlayerRecord::previous_action_class>},
    {"nearest_done", Field<&PlayerRecord::nearest_done>},
    {"action_held", Field<&PlayerRecord::action_held>},
    {"clip_start_tick", Field<&PlayerRecord::clip_start_tick>},
    {"human", Field<&PlayerRecord::human>},
    {"ticks_left", Field<&PlayerRecord::ticks_left>},
    {"plan_stepped", Field<&PlayerRecord::plan_stepped>},
    {"plan_run_ticks", Field<&PlayerRecord::plan_run_ticks>},
    {"plan_wait_ticks", Field<&PlayerRecord::plan_wait_ticks>},
    {"plan_clip", Field<&PlayerRecord::plan_clip>},
    {"plan_skip_frames", Field<&PlayerRecord::plan_skip_frames>},
    {"plan_facing_cos", Field<&PlayerRecord::plan_facing_cos>},
    {"plan_facing_sin", Field<&PlayerRecord::plan_facing_sin>},
    {"plan_point_x", Field<&PlayerRecord::plan_point_x>},
    {"plan_point_z", Field<&PlayerRecord::plan_point_z>},
    {"steering_value", Field<&PlayerRecord::steering_value>},
    {"kick_buttons", Field<&PlayerRecord::kick_buttons>},
};

// The state goes in beside the seed, so two games that began on the same seed are still told apart
// once their generators have moved on differently. That makes this a good early sign of peers
// drifting apart.
constexpr StateField kRandomFields[] = {
    {"MatchRandomState", Of<MatchRandom, &MatchRandomBlock::MatchRandomState>},
    {"MatchRandomSeed", Of<MatchRandom, &MatchRandomBlock::MatchRandomSeed>},
};

// Every field: the prediction ring is hashed as it lies, with its head.
constexpr StateField kBallFields[] = {
    {"BallState.position", Of<Ball, &BallBlock::BallState, &BallStateRecord::position>},
    {"BallState.position_pad", Of<Ball, &BallBlock::BallState, &BallStateRecord::position_pad>},
    {"BallState.velocity_x", Of<Ball, &BallBlock::BallState, &BallStateRecord::velocity_x>},
    {"BallState.velocity_y", Of<Ball, &BallBlock::BallState, &BallStateRecord::velocity_y>},
    {"BallState.velocity_z", Of<Ball, &BallBlock::BallState, &BallStateRecord::velocity_z>},
    {"BallState.fourth_word", Of<Ball, &BallBlock::BallState, &BallStateRecord::fourth_word>},
    {"BallState.previous_position",
     Of<Ball, &BallBlock::BallState, &BallStateRecord::previous_position>},
    {"BallState.previous_pad", Of<Ball, &BallBlock::BallState, &BallStateRecord::previous_pad>},
    {"roll_rate", Of<Ball, &BallBlock::roll_rate>},
    {"roll_impulse", Of<Ball, &BallBlock::roll_impulse>},
    {"roll_angle", Of<Ball, &BallBlock::roll_angle>},
    {"spin", Of<Ball, &BallBlock::spin>},
    {"friction_impulse", Of<Ball, &BallBlock::friction_impulse>},
    {"ball_speed", Of<Ball, &BallBlock::ball_speed>},
    {"aftertouch_tick", Of<Ball, &BallBlock::aftertouch_tick>},
    {"LastStriker", Of<Ball, &BallBlock::LastStriker>},
    {"bend_sign", Of<Ball, &BallBlock::bend_sign>},
    {"last_steer_x", Of<Ball, &BallBlock::last_steer_x>},
    {"last_steer_z", Of<Ball, &BallBlock::last_steer_z>},
    {"steer_count", Of<Ball, &BallBlock::steer_count>},
    {"curl", Of<Ball, &BallBlock::curl>},
    {"BallRadius", Of<Ball, &BallBlock::BallRadius>},
    {"SpinTransfer", Of<Ball, &BallBlock::SpinTransfer>},
    {"AirDrag", Of<Ball, &BallBlock::AirDrag>},
    {"GroundDrag", Of<Ball, &BallBlock::GroundDrag>},
    {"Lift", Of<Ball, &BallBlock::Lift>},
    {"Gravity", Of<Ball, &BallBlock::Gravity>},
    {"Restitution", Of<Ball, &BallBlock::Restitution>},
    {"BounceFriction", Of<Ball, &BallBlock::BounceFriction>},
    {"RestHeight", Of<Ball, &BallBlock::RestHeight>},
    {"RestVerticalSpeed", Of<Ball, &BallBlock::RestVerticalSpeed>},
    {"BallLiftConstant", Of<Ball, &BallBlock::BallLiftConstant>},
    {"Wind", Of<Ball, &BallBlock::Wind>},
    {"touch_counters", Of<Ball, &BallBlock::touch_counters>},
    {"touch_flag", Of<Ball, &BallBlock::touch_flag>},
    {"BallPrediction.position",
     Each<Ball, &BallBlock::BallPrediction, &BallPredictionEntry::position>},
    {"BallPrediction.pad", Each<Ball, &BallBlock::BallPrediction, &BallPredictionEntry::pad>},
    {"BallPrediction.unused", Each<Ball, &BallBlock::BallPrediction, &BallPredictionEntry::unused>},
    {"BallPrediction.velocity_x",
     Each<Ball, &BallBlock::BallPrediction, &BallPredictionEntry::velocity_x>},
    {"BallPrediction.velocity_y",
     Each<Ball, &BallBlock::BallPrediction, &BallPredictionEntry::velocity_y>},
    {"BallPrediction.velocity_z",
     Each<Ball, &BallBlock::BallPrediction, &BallPredictionEntry::velocity_z>},
    {"BallPrediction.fourth_word",
     Each<Ball, &BallBlock::BallPrediction, &BallPredictionEntry::fourth_word>},
    {"prediction_head", Of<Ball, &BallBlock::prediction_head>},
    {"prediction_mode", Of<Ball, &BallBlock::prediction_mode>},
    {"saved.KickFlag", Of<Ball, &BallBlock::saved, &SavedBallState::KickFlag>},
    {"saved.BallHolder", Of<Ball, &BallBlock::saved, &SavedBallState::BallHolder>},
    {"saved.position", Of<Ball, &BallBlock::saved, &SavedBallState::position>},
    {"saved.position_pad", Of<Ball, &BallBlock::saved, &SavedBallState::position_pad>},
    {"saved.velocity", Of<Ball, &BallBlock::saved, &SavedBallState::velocity>},
    {"saved.spin", Of<Ball, &BallBlock::saved, &SavedBallState::spin>},
    {"saved.friction_impulse", Of<Ball, &BallBlock::saved, &SavedBallState::friction_impulse>},
    {"saved.roll_impulse", Of<Ball, &BallBlock::saved, &SavedBallState::roll_impulse>},
    {"saved.roll_rate", Of<Ball, &BallBlock::saved, &SavedBallState::roll_rate>},
    {"saved.roll_angle", Of<Ball, &BallBlock::saved, &SavedBallState::roll_angle>},
    {"saved.aftertouch_tick", Of<Ball, &BallBlock::saved, &SavedBallState::aftertouch_tick>},
};

// Every word but three: CurrentMatchSettings is the address of the
// session's record (its contents are the match's input, handed to every
// peer before the start); SubstitutionCameraHold keeps what this machine's
// camera page held when a substitution put the hold aside; and
// RestartSpotPairs is written by the scene's asset loading, which a start
// without a display leaves out, and read by nothing of the match.
constexpr StateField kMatchFields[] = {
    {"MatchPlayers", nullptr, MatchPlayers},
    {"SubstituteRecords", nullptr, SubstituteRecords},
    {"TeamBStart", Of<Match, &MatchGlobalsBlock::TeamBStart>},
    {"PlayerCount", Of<Match, &MatchGlobalsBlock::PlayerCount>},
    {"TeamPlayerCount", Of<Match, &MatchGlobalsBlock::TeamPlayerCount>},
    {"TeamMatchStats", Of<Match, &MatchGlobalsBlock::TeamMatchStats>},
    {"TeamScore", Of<Match, &MatchGlobalsBlock::TeamScore>},
    {"MatchTickCounter", Of<Match, &MatchGlobalsBlock::MatchTickCounter>},
    {"BallHolder", Of<Match, &MatchGlobalsBlock::BallHolder>},
    {"PreviousBallHolder", Of<Match, &MatchGlobalsBlock::PreviousBallHolder>},
    {"PossessionTicks", Of<Match, &MatchGlobalsBlock::PossessionTicks>},
    {"PossessionTeam", Of<Match, &MatchGlobalsBlock::PossessionTeam>},
    {"LastKicker", Of<Match, &MatchGlobalsBlock::LastKicker>},
    {"BallChasers", Of<Match, &MatchGlobalsBlock::BallChasers>},
    {"GoalScorer", Of<Match, &MatchGlobalsBlock::GoalScorer>},
    {"LastScoringSide", Of<Match, &MatchGlobalsBlock::LastScoringSide>},
    {"StoppageTimer", Of<Match, &MatchGlobalsBlock::StoppageTimer>},
    {"SetPieceCamera", Of<Match, &MatchGlobalsBlock::SetPieceCamera>},
    {"PlayerToReplace", Of<Match, &MatchGlobalsBlock::PlayerToReplace>},
    {"InjuryAllowance", Of<Match, &MatchGlobalsBlock::InjuryAllowance>},
    {"EndSceneTimer", Of<Match, &MatchGlobalsBlock::EndSceneTimer>},
    {"RestartCode", Of<Match, &MatchGlobalsBlock::RestartCode>},
    {"GivenRestartCode", Of<Match, &MatchGlobalsBlock::GivenRestartCode>},
    {"KickOffPartnerIndex", Of<Match, &MatchGlobalsBlock::KickOffPartnerIndex>},
    {"KickFlag", Of<Match, &MatchGlobalsBlock::KickFlag>},
    {"PassReceiver", Of<Match, &MatchGlobalsBlock::PassReceiver>},
    {"RestartTaker", Of<Match, &MatchGlobalsBlock::RestartTaker>},
    {"RestartSpot", Of<Match, &MatchGlobalsBlock::RestartSpot>},
    {"RestartDelay", Of<Match, &MatchGlobalsBlock::RestartDelay>},
    {"BallPlaced", Of<Match, &MatchGlobalsBlock::BallPlaced>},
    {"RestartCameraShot", Of<Match, &MatchGlobalsBlock::RestartCameraShot>},
    {"PenaltyTimer", Of<Match, &MatchGlobalsBlock::PenaltyTimer>},
    {"PeriodCode", Of<Match, &MatchGlobalsBlock::PeriodCode>},
    {"MatchClock", Of<Match, &MatchGlobalsBlock::MatchClock>},
    {"TicksSinceRestart", Of<Match, &MatchGlobalsBlock::TicksSinceRestart>},
    {"IncidentState", Of<Match, &MatchGlobalsBlock::IncidentState>},
    {"FoulingPlayer", Of<Match, &MatchGlobalsBlock::FoulingPlayer>},
    {"ForcedCardPlayer", Of<Match, &MatchGlobalsBlock::ForcedCardPlayer>},
    {"OffsidePending", Of<Match, &MatchGlobalsBlock::OffsidePending>},
    {"OffsidePlayer", Of<Match, &MatchGlobalsBlock::OffsidePlayer>},
    {"OffsideLinePlayer", Of<Match, &MatchGlobalsBlock::OffsideLinePlayer>},
    {"ForwardmostPlayer", Of<Match, &MatchGlobalsBlock::ForwardmostPlayer>},
    {"ScoringTeam", Of<Match, &MatchGlobalsBlock::ScoringTeam>},
    {"PreviousRestartCode", Of<Match, &MatchGlobalsBlock::PreviousRestartCode>},
    {"RestartPlayers", Of<Match, &MatchGlobalsBlock::RestartPlayers>},
    {"AlternateReceiver", Of<Match, &MatchGlobalsBlock::AlternateReceiver>},
    {"OffsidePosition", Of<Match, &MatchGlobalsBlock::OffsidePosition>},
    {"CardKind", Of<Match, &MatchGlobalsBlock::CardKind>},
    {"OfficialsActive", Of<Match, &MatchGlobalsBlock::OfficialsActive>},
    {"PendingPeriodCode", Of<Match, &MatchGlobalsBlock::PendingPeriodCode>},
    {"StoppageTime", Of<Match, &MatchGlobalsBlock::StoppageTime>},
    {"AddedTimeBoardTimer", Of<Match, &MatchGlobalsBlock::AddedTimeBoardTimer>},
    {"KickOffPanelTimer", Of<Match, &MatchGlobalsBlock::KickOffPanelTimer>},
    {"ClockStopped", Of<Match, &MatchGlobalsBlock::ClockStopped>},
    {"ClockMarks", Of<Match, &MatchGlobalsBlock::ClockMarks>},
    {"ShootOutWaiting", Of<Match, &MatchGlobalsBlock::ShootOutWaiting>},
    {"ShootOutScore", Of<Match, &MatchGlobalsBlock::ShootOutScore>},
    {"BallAtFoot", Of<Match, &MatchGlobalsBlock::BallAtFoot>},
    {"SubstitutionState", Of<Match, &MatchGlobalsBlock::SubstitutionState>},
    {"BenchUsed", Of<Match, &MatchGlobalsBlock::BenchUsed>},
    {"LeavingPlayerIndex", Of<Match, &MatchGlobalsBlock::LeavingPlayerIndex>},
    {"InjuryKind", Of<Match, &MatchGlobalsBlock::InjuryKind>},
    {"ShootOutTaker", Of<Match, &MatchGlobalsBlock::ShootOutTaker>},
    {"PenaltyAreaWidth", Of<Match, &MatchGlobalsBlock::PenaltyAreaWidth>},
    {"PenaltyAreaDepth", Of<Match, &MatchGlobalsBlock::PenaltyAreaDepth>},
    {"WallReady", Of<Match, &MatchGlobalsBlock::WallReady>},
    {"SceneCameraChoice", Of<Match, &MatchGlobalsBlock::SceneCameraChoice>},
    {"CornerIndex", Of<Match, &MatchGlobalsBlock::CornerIndex>},
    {"TeamCorners", Of<Match, &MatchGlobalsBlock::TeamCorners>},
    {"TeamThrowIns", Of<Match, &MatchGlobalsBlock::TeamThrowIns>},
    {"GoalPosts", Of<Match, &MatchGlobalsBlock::GoalPosts>},
    {"RestartCameraPath", Of<Match, &MatchGlobalsBlock::RestartCameraPath>},
    {"PlayerMatchStats.challenges_won",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::challenges_won>},
    {"PlayerMatchStats.tackles",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::tackles>},
    {"PlayerMatchStats.fouls",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::fouls>},
    {"PlayerMatchStats.passes_completed",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::passes_completed>},
    {"PlayerMatchStats.passes_leading_to_shot", Each<Match, &MatchGlobalsBlock::PlayerMatchStats,
                                                     &PlayerMatchStatsRow::passes_leading_to_shot>},
    {"PlayerMatchStats.spare",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::spare>},
    {"PlayerMatchStats.passes",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::passes>},
    {"PlayerMatchStats.shots",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::shots>},
    {"PlayerMatchStats.shots_on_target",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::shots_on_target>},
    {"PlayerMatchStats.goals",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::goals>},
    {"PlayerMatchStats.own_goals",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::own_goals>},
    {"PlayerMatchStats.yellow_cards",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::yellow_cards>},
    {"PlayerMatchStats.red_card",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::red_card>},
    {"PlayerMatchStats.injury_mark",
     Each<Match, &MatchGlobalsBlock::PlayerMatchStats, &PlayerMatchStatsRow::injury_mark>},
    {"BenchMatchStats.challenges_won",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::challenges_won>},
    {"BenchMatchStats.tackles",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::tackles>},
    {"BenchMatchStats.fouls",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::fouls>},
    {"BenchMatchStats.passes_completed",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::passes_completed>},
    {"BenchMatchStats.passes_leading_to_shot", Each<Match, &MatchGlobalsBlock::BenchMatchStats,
                                                    &PlayerMatchStatsRow::passes_leading_to_shot>},
    {"BenchMatchStats.spare",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::spare>},
    {"BenchMatchStats.passes",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::passes>},
    {"BenchMatchStats.shots",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::shots>},
    {"BenchMatchStats.shots_on_target",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::shots_on_target>},
    {"BenchMatchStats.goals",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::goals>},
    {"BenchMatchStats.own_goals",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::own_goals>},
    {"BenchMatchStats.yellow_cards",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::yellow_cards>},
    {"BenchMatchStats.red_card",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::red_card>},
    {"BenchMatchStats.injury_mark",
     Each<Match, &MatchGlobalsBlock::BenchMatchStats, &PlayerMatchStatsRow::injury_mark>},
    {"GoalLog.minute", Each<Match, &MatchGlobalsBlock::GoalLog, &GoalLogEntry::minute>},
    {"GoalLog.controller", Each<Match, &MatchGlobalsBlock::GoalLog, &GoalLogEntry::controller>},
    {"ControllerGoals.for_own_team",
     Each<Match, &MatchGlobalsBlock::ControllerGoals, &ControllerGoalCounts::for_own_team>},
    {"ControllerGoals.into_own_net",
     Each<Match, &MatchGlobalsBlock::ControllerGoals, &ControllerGoalCounts::into_own_net>},
};

// Every field: the prints' places are kept even once they have faded, and
// the set-up clears only their lives.
constexpr StateField kMatchTickFields[] = {
    {"Footprints.x", Each<MatchTick, &MatchTickBlock::Footprints, &Footprint::x>},
    {"Footprints.heading", Each<MatchTick, &MatchTickBlock::Footprints, &Footprint::heading>},
    {"Footprints.z", Each<MatchTick, &MatchTickBlock::Footprints, &Footprint::z>},
    {"FootprintLife", Of<MatchTick, &MatchTickBlock::FootprintLife>},
    {"FootprintCursor", Of<MatchTick, &MatchTickBlock::FootprintCursor>},
    {"TicksSinceKick", Of<MatchTick, &MatchTickBlock::TicksSinceKick>},
    {"PenaltyKickTicks", Of<MatchTick, &MatchTickBlock::PenaltyKickTicks>},
    {"SetPieceCameraTimer", Of<MatchTick, &MatchTickBlock::SetPieceCameraTimer>},
    {"PreviousSetPieceCamera", Of<MatchTick, &MatchTickBlock::PreviousSetPieceCamera>},
    {"KickFlagSnapshot", Of<MatchTick, &MatchTickBlock::KickFlagSnapshot>},
    {"HolderController", Of<MatchTick, &MatchTickBlock::HolderController>},
    {"HolderFeints", Of<MatchTick, &MatchTickBlock::HolderFeints>},
    {"GoalCommentPending", Of<MatchTick, &MatchTickBlock::GoalCommentPending>},
};

// The records, the contact times and the moving flags are the program
// run's tables, built at its first set-up from the game's constants and
// linked to the loaded frames (by address); no tick changes them. The stamp
// every clip start copies is the match's.
constexpr StateField kClipFields[] = {
    {"ClipStampTick", Of<Clips, &AnimationClipsBlock::ClipStampTick>},
};

// What steers the players. Left out: the machine's own devices (the slots'
// bindings and readers, the key and button maps, the joysticks' states, the
// keyboard's last state, the detection read and the menu button), which
// differ between peers.
constexpr StateField kControllerFields[] = {
    {"ControllerCount", Of<ControllerSlots, &ControllersBlock::ControllerCount>},
    {"Controllers.Player",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::Player>},
    {"Controllers.PreviousPlayer",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::PreviousPlayer>},
    {"Controllers.AutoSwitch",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::AutoSwitch>},
    {"Controllers.RingIndex",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::RingIndex>},
    {"Controllers.ForceSwitch",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::ForceSwitch>},
    {"Controllers.Inputs",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::Inputs>},
    {"Controllers.AerialRequest",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::AerialRequest>},
    {"Controllers.LatchedButtons",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::LatchedButtons>},
    {"Controllers.AimPoint",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::AimPoint>},
    {"Controllers.AimFlags",
     Each<ControllerSlots, &ControllersBlock::Controllers, &ControllerRecord::AimFlags>},
    {"TeamControllerCounts", Of<ControllerSlots, &ControllersBlock::TeamControllerCounts>},
    {"TeamControllerSlots", Of<ControllerSlots, &ControllersBlock::TeamControllerSlots>},
    {"SwitchRotation", Of<ControllerSlots, &ControllersBlock::SwitchRotation>},
    {"InputSkipTicks", Of<ControllerSlots, &ControllersBlock::InputSkipTicks>},
};

// The meters and the aim directions are listed together because both feed a kick. The row's reset
// ends with MeterStep at 200, so that word is not expected to start at zero.
constexpr StateField kKickMeterFields[] = {
    {"PowerMeter", Of<KickMeters, &KickMetersBlock::PowerMeter>},
    {"ChipMeter", Of<KickMeters, &KickMetersBlock::ChipMeter>},
    {"LoftMeter", Of<KickMeters, &KickMetersBlock::LoftMeter>},
    {"PassMeter", Of<KickMeters, &KickMetersBlock::PassMeter>},
    {"MeterStep", Of<KickMeters, &KickMetersBlock::MeterStep>},
    {"KickAimCos", Of<KickMeters, &KickMetersBlock::KickAimCos>},
    {"KickAimSin", Of<KickMeters, &KickMetersBlock::KickAimSin>},
    {"PowerAimCos", Of<KickMeters, &KickMetersBlock::PowerAimCos>},
    {"PowerAimSin", Of<KickMeters, &KickMetersBlock::PowerAimSin>},
};

// This block has its own row in the controls group, apart from the BallChasers kept in Match. The
// two are separate words with separate resets, so a change to one does not carry over to the
// other.
constexpr StateField kControlSwitchingFields[] = {
    {"TeamBallChaser", Of<ControlSwitching, &ControlSwitchingBlock::TeamBallChaser>},
};

// These are direct members of a flat record, so each path has a single step. The row has no reset:
// a value from an earlier contact stays, and is hashed, until the next contact test writes over
// it.
constexpr StateField kKeeperContactFields[] = {
    {"x", Of<KeeperContactPoint, &KeeperContactRecord::x>},
    {"offset_x", Of<KeeperContactPoint, &KeeperContactRecord::offset_x>},
    {"z", Of<KeeperContactPoint, &KeeperContactRecord::z>},
    {"offset_z", Of<KeeperContactPoint, &KeeperContactRecord::offset_z>},
};

// Every field: the early looks and the facings' headings last only within a
// tick or spare work, but every peer works them out alike.
constexpr StateField kPlayerMovementFields[] = {
    {"ChaseExcluded", Of<PlayerMovement, &PlayerMovementBlock::ChaseExcluded>},
    {"TeamTackling", Of<PlayerMovement, &PlayerMovementBlock::TeamTackling>},
    {"NearestHistory", Of<PlayerMovement, &PlayerMovementBlock::NearestHistory>},
    {"MarkedPassTarget", Of<PlayerMovement, &PlayerMovementBlock::MarkedPassTarget>},
    {"EarlyHeadLooks.pending",
     Each<PlayerMovement, &PlayerMovementBlock::EarlyHeadLooks, &EarlyHeadLook::pending>},
    {"EarlyHeadLooks.mirrored",
     Each<PlayerMovement, &PlayerMovementBlock::EarlyHeadLooks, &EarlyHeadLook::mirrored>},
    {"EarlyHeadLooks.heading",
     Each<PlayerMovement, &PlayerMovementBlock::EarlyHeadLooks, &EarlyHeadLook::heading>},
    {"EarlyHeadLooks.dx",
     Each<PlayerMovement, &PlayerMovementBlock::EarlyHeadLooks, &EarlyHeadLook::dx>},
    {"EarlyHeadLooks.dz",
     Each<PlayerMovement, &PlayerMovementBlock::EarlyHeadLooks, &EarlyHeadLook::dz>},
    {"FacingHeadings.facing_cos",
     Each<PlayerMovement, &PlayerMovementBlock::FacingHeadings, &FacingHeading::facing_cos>},
    {"FacingHeadings.facing_sin",
     Each<PlayerMovement, &PlayerMovementBlock::FacingHeadings, &FacingHeading::facing_sin>},
    {"FacingHeadings.heading",
     Each<PlayerMovement, &PlayerMovementBlock::FacingHeadings, &FacingHeading::heading>},
};

// The duel's words last over several ticks, so they are state and not scratch values. Their row
// clears the whole block at set-up, which keeps a duel from one match out of the next.
constexpr StateField kOpenPlayFields[] = {
    {"DuelDefender", Of<OpenPlay, &OpenPlayBlock::DuelDefender>},
    {"DuelSideStep", Of<OpenPlay, &OpenPlayBlock::DuelSideStep>},
    {"DuelSideStepPoint", Of<OpenPlay, &OpenPlayBlock::DuelSideStepPoint>},
    {"DuelTicks", Of<OpenPlay, &OpenPlayBlock::DuelTicks>},
    {"DuelLastHeading", Of<OpenPlay, &OpenPlayBlock::DuelLastHeading>},
};

// HumanControl is the block here. The field of the same name in kContactTuningFields is a
// different word, belonging to ContactTuning.
constexpr StateField kHumanControlFields[] = {
    {"OverrideVelocity", Of<HumanControl, &HumanControlBlock::OverrideVelocity>},
};

// The wall's record is nested, so its fields take a two-step path. The entry names carry the dot
// themselves: with the block's name in front, the third entry reads
// RestartPositions.WallGeometry.centre_y.
constexpr StateField kRestartPositionFields[] = {
    {"WallSize", Of<RestartPositions, &RestartPositionsBlock::WallSize>},
    {"WallGeometry.centre_x",
     Of<RestartPositions, &RestartPositionsBlock::WallGeometry, &WallGeometryRecord::centre_x>},
    {"WallGeometry.centre_y",
     Of<RestartPositions, &RestartPositionsBlock::WallGeometry, &WallGeometryRecord::centre_y>},
    {"WallGeometry.centre_z",
     Of<RestartPositions, &RestartPositionsBlock::WallGeometry, &WallGeometryRecord::centre_z>},
    {"WallGeometry.offset_x",
     Of<RestartPositions, &RestartPositionsBlock::WallGeometry, &WallGeometryRecord::offset_x>},
    {"WallGeometry.offset_z",
     Of<RestartPositions, &RestartPositionsBlock::WallGeometry, &WallGeometryRecord::offset_z>},
    {"WallGeometry.step_x",
     Of<RestartPositions, &RestartPositionsBlock::WallGeometry, &WallGeometryRecord::step_x>},
    {"WallGeometry.step_z",
     Of<RestartPositions, &RestartPositionsBlock::WallGeometry, &WallGeometryRecord::step_z>},
};

// The row clears these at set-up by making the block anew. The position of the goal frame is not
// here: it is Match.GoalPosts, worked out from the pitch by ResetGoalAndHolderWords.
constexpr StateField kGoalFields[] = {
    {"GoalMouthState", Of<Goals, &GoalsBlock::GoalMouthState>},
    {"PostHit", Of<Goals, &GoalsBlock::PostHit>},
    {"CrossbarHit", Of<Goals, &GoalsBlock::CrossbarHit>},
};

// Holds the foul's details only. The restart that follows and the player at fault are words of
// Match, with resets in ResetRestartWords, so a foul in progress is spread over two rows of the
// table.
constexpr StateField kFoulFields[] = {
    {"FoulKind", Of<FoulState, &FoulStateBlock::FoulKind>},
    {"FoulPlacePlayer", Of<FoulState, &FoulStateBlock::FoulPlacePlayer>},
    {"AdvantageTimer", Of<FoulState, &FoulStateBlock::AdvantageTimer>},
};

// Hashed although the row has no reset. The values stay as they were until something places the
// target, so they must be equal on all peers even in a match that does not use it.
constexpr StateField kPracticeTargetFields[] = {
    {"centre_x", Of<PracticeTarget, &PracticeTargetBlock::centre_x>},
    {"centre_z", Of<PracticeTarget, &PracticeTargetBlock::centre_z>},
    {"facing_x", Of<PracticeTarget, &PracticeTargetBlock::facing_x>},
    {"facing_z", Of<PracticeTarget, &PracticeTargetBlock::facing_z>},
};

// LastKick here and LastKicker in Match are different words in different blocks. This one is
// cleared with its whole block, the other by ResetGoalAndHolderWords.
constexpr StateField kKickFields[] = {
    {"PassTarget", Of<Kicks, &KicksBlock::PassTarget>},
    {"PassToPoint", Of<Kicks, &KicksBlock::PassToPoint>},
    {"ReturnPassPlayer", Of<Kicks, &KicksBlock::ReturnPassPlayer>},
    {"OneTwoPending", Of<Kicks, &KicksBlock::OneTwoPending>},
    {"LastKick", Of<Kicks, &KicksBlock::LastKick>},
};

// The ring is hashed in storage order together with its cursor and count. Two peers holding the
// same marks in different slots would therefore differ, which is right, because the next mark
// would overwrite a different one.
constexpr StateField kSlideMarkFields[] = {
    {"SlideMarks.x", Each<SlideMarkRing, &SlideMarksBlock::SlideMarks, &SlideMark::x>},
    {"SlideMarks.heading", Each<SlideMarkRing, &SlideMarksBlock::SlideMarks, &SlideMark::heading>},
    {"SlideMarks.z", Each<SlideMarkRing, &SlideMarksBlock::SlideMarks, &SlideMark::z>},
    {"SlideMarks.spare", Each<SlideMarkRing, &SlideMarksBlock::SlideMarks, &SlideMark::spare>},
    {"SlideMarkCursor", Of<SlideMarkRing, &SlideMarksBlock::SlideMarkCursor>},
    {"SlideMarkCount", Of<SlideMarkRing, &SlideMarksBlock::SlideMarkCount>},
    {"SlideMarkSnow", Of<SlideMarkRing, &SlideMarksBlock::SlideMarkSnow>},
    {"LastSlider", Of<SlideMarkRing, &SlideMarksBlock::LastSlider>},
};

// Clearing the block at set-up drops both player links with the stage, so a card scene cannot
// carry on into a new match with players of the old one.
constexpr StateField kCardSceneFields[] = {
    {"Offender", Of<CardScene, &CardSceneBlock::Offender>},
    {"Other", Of<CardScene, &CardSceneBlock::Other>},
    {"IncidentStage", Of<CardScene, &CardSceneBlock::IncidentStage>},
    {"FirstRedCardTime", Of<CardScene, &CardSceneBlock::FirstRedCardTime>},
    {"ScoreAtLastSendingOff", Of<CardScene, &CardSceneBlock::ScoreAtLastSendingOff>},
};

constexpr StateField kOfficialsFields[] = {
    {"RefereeSlope", Of<Officials, &OfficialsBlock::RefereeSlope>},
    {"RefereeMoves", Of<Officials, &OfficialsBlock::RefereeMoves>},
    {"AssistantsMove", Of<Officials, &OfficialsBlock::AssistantsMove>},
};

// Only part of the shoot-out lives in this block. The score, the takers and the waiting word are
// in Match, where ResetMatchWords zeroes the score and picks the first takers, so a change to the
// shoot-out has to keep both rows in step.
constexpr StateField kShootOutFields[] = {
    {"ShootOutKicks", Of<ShootOut, &ShootOutBlock::ShootOutKicks>},
    {"ShootOutBallInNet", Of<ShootOut, &ShootOutBlock::ShootOutBallInNet>},
    {"ShootOutMarks", Of<ShootOut, &ShootOutBlock::ShootOutMarks>},
    {"ShootOutFirstKick", Of<ShootOut, &ShootOutBlock::ShootOutFirstKick>},
};

// The row's reset is SetContactTuning and not the general one, so the starting values are whatever
// that function stores. They are hashed because peers with different reaches or speeds would judge
// the same challenge differently.
constexpr StateField kContactTuningFields[] = {
    {"ChallengeReach", Of<ContactTuning, &ContactTuningBlock::ChallengeReach>},
    {"TackleKickSpeed", Of<ContactTuning, &ContactTuningBlock::TackleKickSpeed>},
    {"HumanControl", Of<ContactTuning, &ContactTuningBlock::HumanControl>},
};

// These add to the restart words in Match, such as RestartCode and RestartDelay. Both rows are
// reset in the same pass, this one by making the block anew.
constexpr StateField kRestartFields[] = {
    {"RestartAim", Of<Restarts, &RestartsBlock::RestartAim>},
    {"RestartWait", Of<Restarts, &RestartsBlock::RestartWait>},
    {"RestartCount", Of<Restarts, &RestartsBlock::RestartCount>},
};

// Cleared as a whole at set-up, so no kick counts as started when the match begins.
constexpr StateField kSetPieceTakerFields[] = {
    {"SetPieceKickKind", Of<SetPieceTakers, &SetPieceTakersBlock::SetPieceKickKind>},
    {"SetPieceKickStarted", Of<SetPieceTakers, &SetPieceTakersBlock::SetPieceKickStarted>},
    {"LongThrow", Of<SetPieceTakers, &SetPieceTakersBlock::LongThrow>},
};

// MatchClockStep is hashed but is not touched by ResetClockWords, since the period's set-up owns
// it. The running clock and its marks are words of Match.
constexpr StateField kClockFields[] = {
    {"MatchClockStep", Of<MatchClockWords, &MatchClockBlock::MatchClockStep>},
    {"KickOffToggle", Of<MatchClockWords, &MatchClockBlock::KickOffToggle>},
    {"TeamTacticsChanged", Of<MatchClockWords, &MatchClockBlock::TeamTacticsChanged>},
};

// Plans and hold times reach over several ticks and decide what a keeper does next, so they are
// hashed and not treated as scratch. The whole block is cleared at set-up.
constexpr StateField kKeeperDecisionFields[] = {
    {"KeeperCommitted", Of<KeeperDecisions, &KeeperDecisionsBlock::KeeperCommitted>},
    {"KeeperHoldTicks", Of<KeeperDecisions, &KeeperDecisionsBlock::KeeperHoldTicks>},
    {"ParryRegistered", Of<KeeperDecisions, &KeeperDecisionsBlock::ParryRegistered>},
    {"KeeperVelocityOverride", Of<KeeperDecisions, &KeeperDecisionsBlock::KeeperVelocityOverride>},
    {"KeeperSavePoint", Of<KeeperDecisions, &KeeperDecisionsBlock::KeeperSavePoint>},
    {"KeeperSavePlans", Of<KeeperDecisions, &KeeperDecisionsBlock::KeeperSavePlans>},
    {"KeeperLateralGap", Of<KeeperDecisions, &KeeperDecisionsBlock::KeeperLateralGap>},
    {"BallGoalDistance", Of<KeeperDecisions, &KeeperDecisionsBlock::BallGoalDistance>},
};

// The words the engine and the camera share that every peer's engine
// writes alike: the restart camera's clock (the engine's tick advances it
// and reads it) and the fly-by the kick-off shots fly. Left out, the
// machine's own camera: its modes, lens, views, smoothing, shots and
// close-ups, the fly-by variant (which advances with every match of the
// program run), the hold of the camera page (which one machine may hold
// while another does not; the engine only reads it after the page has let
// it go), and the clock of the camera's own moves.
constexpr StateField kCameraFields[] = {
    {"FlyByActive", Of<MatchCamera, &MatchCameraBlock::FlyByActive>},
    {"RestartCameraTime", Of<MatchCamera, &MatchCameraBlock::RestartCameraTime>},
};

// The tick rate, which the clock's marks and the keepers' timing follow.
// Left out: the session's sine table (which the engine never reads) and its
// address, the statistics panel's player and the panels' notices (consumed
// by this machine's frames, which fall between ticks as its speed allows),
// the first-match flag of this program run, this machine's end code and
// its browsing of the highlights.
constexpr StateField kSessionFields[] = {
    {"MatchTickRate", Of<MatchSession, &MatchSessionBlock::MatchTickRate>},
};

constexpr StateField kPitchFields[] = {
    {"PitchLength", Of<Pitch, &PitchDimensionsBlock::PitchLength>},
    {"PitchWidth", Of<Pitch, &PitchDimensionsBlock::PitchWidth>},
    {"PitchCentreX", Of<Pitch, &PitchDimensionsBlock::PitchCentreX>},
    {"PitchCentreZ", Of<Pitch, &PitchDimensionsBlock::PitchCentreZ>},
    {"FiveASideMatch", Of<Pitch, &PitchDimensionsBlock::FiveASideMatch>},
};

// Like the pitch, these are only checked here and not reset. Peers need the same stadium values
// before the first tick, or their hashes differ from the start.
constexpr StateField kStadiumFields[] = {
    {"TunnelPoint", Of<Stadium, &StadiumPointsBlock::TunnelPoint>},
    {"TunnelStep", Of<Stadium, &StadiumPointsBlock::TunnelStep>},
    {"TunnelSideOffset", Of<Stadium, &StadiumPointsBlock::TunnelSideOffset>},
};

using G = ChecksumGroup;

// A row whose fresh game has the block as it is first made.
template <auto& Block>
constexpr MatchStateRow Row(const char* name, ChecksumGroup group, void (*reset)(),
                            std::span<const StateField> fields,
                            void (*fresh)() = ResetToFirstState<Block>) {
  // The members stand in the order reset, fresh, fields, while the parameters end with fresh so
  // that it can have a default. The two functions have the same type, so the compiler would accept
  // them swapped. Block is used only for that default: the name and the field list are separate
  // arguments and must be matched to the block by hand.
  return {name, group, reset, fresh, fields};
}

// Resets left null: the generator is seeded by the session's match start
// (every match draws the same numbers from its start); the practice target
// is placed by whoever sets up practice shooting, and nothing does yet; the
// keepers' contact point is written by the contact tests and was never the
// set-up's to clear; the motion bank is loaded once at program start; the
// pitch and the stadium are the scene's and the session's, stored by their
// set-up before the match's.
constexpr MatchStateRow kMatchStateTable[] = {
    Row<MatchRandom>("MatchRandom", G::kRandom, nullptr, kRandomFields),
    Row<Ball>("Ball", G::kBall, ResetBallWords, kBallFields),
    Row<Match>("Match", G::kWords, ResetMatchWords, kMatchFields),
    Row<PlayerMovement>("PlayerMovement", G::kPlayers, ResetToFirstState<PlayerMovement>,
                        kPlayerMovementFields),
    Row<MatchTick>("MatchTick", G::kWords, ResetMatchTickWords, kMatchTickFields),
    Row<Clips>("Clips", G::kWords, ResetClipStamp, kClipFields, FreshClips),
    // The bank's address and size, loaded once at program start.
    Row<MotionCapture>("MotionCapture", G::kWords, nullptr, {}, FreeMotionCapture),
    Row<Goals>("Goals", G::kWords, ResetToFirstState<Goals>, kGoalFields),
    Row<FoulState>("FoulState", G::kWords, ResetToFirstState<FoulState>, kFoulFields),
    Row<PracticeTarget>("PracticeTarget", G::kWords, nullptr, kPracticeTargetFields),
    Row<Kicks>("Kicks", G::kWords, ResetToFirstState<Kicks>, kKickFields),
    Row<SlideMarkRing>("SlideMarkRing", G::kWords, ResetToFirstState<SlideMarkRing>,
                       kSlideMarkFields),
    Row<CardScene>("CardScene", G::kWords, ResetToFirstState<CardScene>, kCardSceneFields),
    Row<Officials>("Officials", G::kWords, ResetToFirstState<Officials>, kOfficialsFields),
    Row<ShootOut>("ShootOut", G::kWords, ResetToFirstState<ShootOut>, kShootOutFields),
    Row<ContactTuning>("ContactTuning", G::kWords, SetContactTuning, kContactTuningFields),
    Row<Restarts>("Restarts", G::kWords, ResetToFirstState<Restarts>, kRestartFields),
    Row<RestartPositions>("RestartPositions", G::kWords, ResetToFirstState<RestartPositions>,
                          kRestartPositionFields),
    Row<SetPieceTakers>("SetPieceTakers", G::kWords, ResetToFirstState<SetPieceTakers>,
                        kSetPieceTakerFields),
    Row<MatchClockWords>("MatchClockWords", G::kWords, ResetClockWords, kClockFields),
    Row<KeeperDecisions>("KeeperDecisions", G::kWords, ResetToFirstState<KeeperDecisions>,
                         kKeeperDecisionFields),
    Row<KeeperContactPoint>("KeeperContactPoint", G::kWords, nullptr, kKeeperContactFields),
    Row<MatchCamera>("MatchCamera", G::kWords, ResetCameraWords, kCameraFields),
    Row<MatchSession>("MatchSession", G::kWords, ResetSessionWords, kSessionFields),
    Row<Pitch>("Pitch", G::kWords, nullptr, kPitchFields),
    Row<Stadium>("Stadium", G::kWords, nullptr, kStadiumFields),
    Row<ControllerSlots>("ControllerSlots", G::kControls, ClearControllerSlots, kControllerFields),
    Row<KickMeters>("KickMeters", G::kControls, ResetKickMeterWords, kKickMeterFields),
    Row<OpenPlay>("OpenPlay", G::kControls, ResetToFirstState<OpenPlay>, kOpenPlayFields),
    Row<HumanControl>("HumanControl", G::kControls, ResetToFirstState<HumanControl>,
                      kHumanControlFields),
    Row<ControlSwitching>("ControlSwitching", G::kControls, ResetToFirstState<ControlSwitching>,
                          kControlSwitchingFields),
};

}  // namespace

// Returns a view of a table with static storage, so callers may keep it and its field lists for as
// long as the program runs.
std::span<const MatchStateRow> MatchStateTable() { return kMatchStateTable; }
// The companion list for the two entries of kMatchFields that give records in place of a hash
// function. Each of its functions expects the span that such an entry returns.
std::span<const RecordField> PlayerRecordFields() { return kPlayerRecordFields; }

void ResetMatchStateBlocks() {
  // Runs in table order and skips rows without a reset, whose blocks keep what they hold. The
  // pitch is one of them, and Match's reset reads it, so the scene and session set-up must come
  // first. What the set-up draws afterwards, such as the wind, must come after this.
  for (const MatchStateRow& row : kMatchStateTable)
    if (row.reset) row.reset();
}

void ResetMatchStateToFreshGame() {
  // Unlike the pass above, this reaches every row, including the generator, the pitch and the
  // stadium, so those must be set up again before the next match. There is no null test because
  // Row supplies a default; passing null for fresh would crash here. MotionCapture passes
  // FreeMotionCapture, since making its block anew would only overwrite the address and size it
  // holds.
  for (const MatchStateRow& row : kMatchStateTable) row.fresh();
}

// Builds a dotted name for one hashed value, with row and field both required. A plain field gives
// Match.TeamScore. A value inside the player records also has a part, which gives
// Match.MatchPlayers.position.
std::string HashedField::Name() const {
  std::string name = std::string(row->block) + "." + field->name;
  // The part is null for fields that are hashed directly, and the name then ends with the field.
  // The name tells which block and field it is, but not which player's record.
  if (part) name += std::string(".") + part->name;
  return name;
}
