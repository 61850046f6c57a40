/*
 * Turns a table of formations into the tactics files and writes them below a folder. Shapes()
 * holds each formation as lines of roles; Build() puts the goalkeeper in front and spreads each
 * line across the pitch, while Player() picks the shifts with the ball by depth. DefaultTactics()
 * does this for every shape in table order, EncodeTactics() lays the entries out as bytes, and
 * WriteTactics() checks a file's player count before it writes that file.
 */
#include "tools/data_builder/tactics.h"
#include "tools/data_builder/file_output.h"

#include <filesystem>

namespace data_builder {
namespace {

// The full length or width of the pitch in the files' scale: the middle, 0.5, is 2048.
constexpr std::int16_t kFull = 4096;

// Roles the match engine tells apart. The engine knows the goalkeeper by
// role 1, so no outfield player may have it; the holding midfielder covers
// like a central midfielder and shares his role.
constexpr std::int16_t kGoalkeeper = 1;
constexpr std::int16_t kHoldingMidfield = 10;
constexpr std::int16_t kCentreBack = 2;
constexpr std::int16_t kFullBack = 3;
constexpr std::int16_t kStopper = 4;
constexpr std::int16_t kLineKeeper = 5;  // holds the offside line
constexpr std::int16_t kManMarker = 6;
constexpr std::int16_t kShuttler = 7;  // moves across with the ball
constexpr std::int16_t kWideMidfield = 8;
constexpr std::int16_t kSecondForward = 9;
constexpr std::int16_t kCentralMidfield = 10;
constexpr std::int16_t kWinger = 11;
// Every formation below has exactly one player with this role, and the test for DefaultTactics()
// insists on it.
constexpr std::int16_t kStriker = 13;
constexpr std::int16_t kAttackingMidfield = 14;

struct Line {
  double x;                         // depth of the line, fraction of the length
  std::vector<std::int16_t> roles;  // left (low z) to right
  // A line that names no width gets this one, as the four-man back lines do. It has no effect on a
  // line of one player, who stands in the middle.
  double width = 0.70;              // how much of the pitch's width the line covers
};

struct Shape {
  const char* path;
  // The roles of all lines together must number ten, since Build() adds the goalkeeper as the
  // eleventh entry.
  std::vector<Line> lines;  // from the own goal outwards
};

// Cuts off towards zero instead of rounding: 0.17 * 4096 = 696.32 gives 696. The fraction must
// stay below 8 to fit 16 signed bits.
std::int16_t Fraction(double f) { return static_cast<std::int16_t>(f * kFull); }

// How far a player shifts with the ball depends on how far forward he plays.
TacticsEntry Player(double x, double z, std::int16_t role) {
  TacticsEntry e{};
  e.home_x = Fraction(x);
  e.home_z = Fraction(z);
  e.role = role;
  if (x < 0.25) {  // defenders: push up with play, drop back a little
    e.shift_x_attack = Fraction(0.16);
    e.shift_x_own = Fraction(0.07);
    // Both sides get the same value, so a player shifts as far for a ball on one side as on the
    // other.
    e.shift_z_high = e.shift_z_low = Fraction(0.12);
  } else if (x < 0.50) {  // midfield: the most movement both ways
    e.shift_x_attack = Fraction(0.18);
    e.shift_x_own = Fraction(0.16);
    e.shift_z_high = e.shift_z_low = Fraction(0.16);
  } else {  // forwards: stay high, come back to help
    // A depth of exactly 0.50 lands here, because the test above is strict: the ajax attacking
    // midfielder and the four players at 0.50 in 514 shift like forwards.
    e.shift_x_attack = Fraction(0.12);
    e.shift_x_own = Fraction(0.20);
    e.shift_z_high = e.shift_z_low = Fraction(0.10);
  }
  return e;
}

std::vector<TacticsEntry> Build(const Shape& shape) {
  std::vector<TacticsEntry> entries;
  // The goalkeeper is built by hand because Player() would give his depth of 0.03 a defender's
  // shifts. His two x shifts are 0, and sideways he gets 0.04, stored as 163.
  TacticsEntry keeper{Fraction(0.03), Fraction(0.5), kGoalkeeper, 0, 0,
                      Fraction(0.04), Fraction(0.04)};
  entries.push_back(keeper);
  for (const Line& line : shape.lines) {
    const double n = static_cast<double>(line.roles.size());
    for (std::size_t i = 0; i < line.roles.size(); ++i) {
      // Spaces the line evenly about the middle, both end players on its edges. Four players over
      // 0.70 stand at 0.15, 0.383, 0.617 and 0.85. One player is a case apart, since n - 1 would
      // be 0 and the division 0 / 0.
      double z =
          n == 1 ? 0.5 : 0.5 - line.width / 2 + line.width * static_cast<double>(i) / (n - 1);
      // The whole line shares one x, which is how the test tells the lines apart again.
      entries.push_back(Player(line.x, z, line.roles[i]));
    }
  }
  return entries;
}

const std::vector<Shape>& Shapes() {
  // The position in this list is the formation index, so inserting or moving a shape renumbers the
  // ones after it. The match's formation texts refer to the same indices: text 28 names formation
  // 10, the ajax shape.
  static const std::vector<Shape> shapes = {
      {"GAMEDATA/TACTICS/4411.TAC",
       {{0.17, {kFullBack, kCentreBack, kLineKeeper, kFullBack}},
        {0.35, {kWideMidfield, kCentralMidfield, kHoldingMidfield, kWideMidfield}},
        {0.52, {kSecondForward}},
        {0.62, {kStriker}}}},
      {"GAMEDATA/TACTICS/442.TAC",
       {{0.17, {kFullBack, kCentreBack, kLineKeeper, kFullBack}},
        {0.37, {kWideMidfield, kCentralMidfield, kHoldingMidfield, kWideMidfield}},
        {0.60, {kSecondForward, kStriker}, 0.25}}},
      {"GAMEDATA/TACTICS/433.TAC",
       {{0.17, {kFullBack, kCentreBack, kLineKeeper, kFullBack}},
        {0.36, {kCentralMidfield, kHoldingMidfield, kCentralMidfield}, 0.45},
        {0.60, {kWinger, kStriker, kWinger}, 0.65}}},
      {"GAMEDATA/TACTICS/451.TAC",
       {{0.17, {kFullBack, kCentreBack, kLineKeeper, kFullBack}},
        {0.38,
         {kWideMidfield, kCentralMidfield, kHoldingMidfield, kAttackingMidfield, kWideMidfield},
         0.80},
        {0.62, {kStriker}}}},
      {"GAMEDATA/TACTICS/532.TAC",
       {{0.16, {kFullBack, kCentreBack, kLineKeeper, kStopper, kFullBack}, 0.80},
        {0.37, {kCentralMidfield, kHoldingMidfield, kCentralMidfield}, 0.45},
        {0.60, {kSecondForward, kStriker}, 0.25}}},
      {"GAMEDATA/TACTICS/352.TAC",
       {{0.16, {kCentreBack, kLineKeeper, kStopper}, 0.45},
        {0.37, {kShuttler, kCentralMidfield, kHoldingMidfield, kCentralMidfield, kShuttler}, 0.85},
        {0.60, {kSecondForward, kStriker}, 0.25}}},
      {"GAMEDATA/TACTICS/523.TAC",
       {{0.16, {kFullBack, kCentreBack, kLineKeeper, kManMarker, kFullBack}, 0.80},
        {0.36, {kCentralMidfield, kHoldingMidfield}, 0.30},
        {0.60, {kWinger, kStriker, kWinger}, 0.65}}},
      {"GAMEDATA/TACTICS/541.TAC",
       {{0.15, {kFullBack, kCentreBack, kLineKeeper, kManMarker, kFullBack}, 0.80},
        {0.35, {kWideMidfield, kCentralMidfield, kHoldingMidfield, kWideMidfield}},
        {0.60, {kStriker}}}},
      {"GAMEDATA/TACTICS/514.TAC",
       {{0.15, {kFullBack, kCentreBack, kLineKeeper, kManMarker, kFullBack}, 0.80},
        {0.32, {kHoldingMidfield}},
        {0.50, {kWinger, kStriker, kAttackingMidfield, kWinger}}}},
      {"GAMEDATA/TACTICS/343.TAC",
       {{0.17, {kCentreBack, kLineKeeper, kStopper}, 0.50},
        {0.37, {kShuttler, kCentralMidfield, kHoldingMidfield, kShuttler}, 0.80},
        {0.60, {kWinger, kStriker, kWinger}, 0.65}}},
      // Three at the back, a midfield diamond and three forwards.
      {"GAMEDATA/TACTICS/ajax.TAC",
       {{0.17, {kCentreBack, kLineKeeper, kStopper}, 0.50},
        {0.30, {kHoldingMidfield}},
        {0.40, {kShuttler, kShuttler}, 0.60},
        {0.50, {kAttackingMidfield}},
        {0.62, {kWinger, kStriker, kWinger}, 0.75}}},
      {"GAMEDATA/TACTICS/424.TAC",
       {{0.17, {kFullBack, kCentreBack, kLineKeeper, kFullBack}},
        {0.38, {kCentralMidfield, kHoldingMidfield}, 0.30},
        {0.60, {kWinger, kSecondForward, kStriker, kWinger}, 0.75}}},
  };
  return shapes;
}

void Put16(std::string& out, std::int16_t value) {
  // Made unsigned first, so that the shift below brings in zeros for negative values too: -2
  // becomes 0xFFFE and is written as FE FF.
  auto v = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::vector<TacticsFile> DefaultTactics() {
  std::vector<TacticsFile> files;
  // Only the path's pointer is copied; it points to a string literal, so it stays valid after the
  // call.
  for (const Shape& shape : Shapes()) files.push_back(TacticsFile{shape.path, Build(shape)});
  return files;
}

std::string EncodeTactics(const std::vector<TacticsEntry>& entries) {
  std::string out;
  for (const TacticsEntry& e : entries) {
    // The order of these seven calls is the file's layout. No header or count goes before the
    // entries, so eleven players make 11 * 14 = 154 bytes.
    Put16(out, e.home_x);
    Put16(out, e.home_z);
    Put16(out, e.role);
    Put16(out, e.shift_x_attack);
    Put16(out, e.shift_x_own);
    Put16(out, e.shift_z_high);
    Put16(out, e.shift_z_low);
  }
  return out;
}

bool WriteTactics(const std::string& folder, std::string& error) {
  for (const TacticsFile& file : DefaultTactics()) {
    // Checked before the write because EncodeTactics() takes any number of entries and would
    // produce a file of the wrong length.
    if (file.entries.size() != kTacticsPlayers) {
      error = std::string("tactics ") + file.path + " does not hold one entry per player";
      return false;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / file.path;
    // The first failure ends the loop; files written earlier in it are not taken back.
    if (!WriteFileReplacing(path, EncodeTactics(file.entries), error)) return false;
  }
  return true;
}

}  // namespace data_builder
