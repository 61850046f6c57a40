// Kit choice and the colour clash test.
#include "database/kit_clash.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "database/database.h"
#include "database/team_names.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/custom_teams.h"
#include "records/match_settings.h"
#include "records/option_tables.h"

const std::int16_t AlternativeKits[kAlternativeKitCount] = {66, 808, 65, 680, 229, 861};

// Indexed by a custom team's design, 0 to 39. The entry names the colour record the design is
// scored by, not the kit number: design 3 is scored by record 89, while the kit number stays
// kCustomHomeKit or kCustomAwayKit.
const std::int16_t CustomKitColours[40] = {
    6,   86,  214, 89,  13,  208, 9,   266, 311,  87,   1050, 744, 807, 375,
    217, 290, 308, 66,  72,  259, 155, 2,   4,    348,  470,  158, 166, 271,
    303, 350, 390, 989, 803, 21,  1059, 1049, 670, 1018, 874, 860};

// Laid out like the team records so that KitContrastScore can take them as they are: main hue,
// saturation, value and area, then the same for the second colour, here with no area.
const KitColours RefereeKitColours[kRefereeKitCount] = {
    {0, 0, 0, 255, 0, 0, 0, 0},
    {140, 196, 106, 255, 0, 0, 0, 0},
    {39, 195, 139, 255, 0, 0, 0, 0},
};

// Reached through KeeperKitForStyle. The pattern of pairs 0, 1, 2 is broken at entries 20 to 23,
// which hold 2, 2, 1, 1, so the table cannot be replaced by a plain formula on the index.
const std::uint8_t KeeperKitTable[kKeeperKitTableSize] = {
    0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 2, 2, 1, 1, 0,
    0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0};

namespace {

// With so little saturation or brightness the hue says nothing, so such colours are compared by
// value and saturation instead.
bool GreyOrDark(int saturation, int value) { return saturation < 100 || value < 25; }

int AbsDiff(int a, int b) { return a > b ? a - b : b - a; }

// Hues lie on a circle of 256 steps, so the shorter way round counts: 0 and 250 differ by 250,
// which becomes 6.
int HueDistance(int hue1, int hue2) {
  int d = AbsDiff(hue1, hue2);
  if (d > 128) d = 256 - d;
  return d;
}

}  // namespace

// Rates how well two colours can be told apart, from 0 for a clash to 4 for clearly different.
// Which measure is used depends on whether neither, one or both of them are grey or dark.
int CompareKitColours(int hue1, int saturation1, int value1, int hue2, int saturation2,
                      int value2) {
  const bool grey1 = GreyOrDark(saturation1, value1);
  const bool grey2 = GreyOrDark(saturation2, value2);
  if (!grey1 && !grey2) {
    const int d = HueDistance(hue1, hue2);
    const int m = value1 > value2 ? value1 : value2;
    const int dv = AbsDiff(value1, value2);
    // Values from 25 to 49 are not dark enough for GreyOrDark, yet if neither colour reaches 50
    // the pair is still a clash, however far apart the hues are.
    if (d < 24 || m < 50) return 0;
    // Hues 24 to 39 apart need more light than distant ones: with both values at 90 this band
    // gives 1, while hues 64 apart give 3.
    if (d < 40) {
      if (m < 100) return 1;
      if (m > 150 || dv > 120) return 4;
      return 3;
    }
    if (m < 80) return 1;
    if (m > 120 || dv > 80) return 4;
    return 3;
  }
  if (grey1 != grey2) {
    // Takes the largest of both values and the saturation difference. Two values of 60 with
    // saturations 0 and 200 give t = 200 and so 4, although the brightness is equal.
    int t = value1 > value2 ? value1 : value2;
    const int ds = AbsDiff(saturation1, saturation2);
    if (ds > t) t = ds;
    return t > 160 ? 4 : t > 125 ? 3 : t > 90 ? 2 : t > 60 ? 1 : 0;
  }
  // Two greys differ in brightness alone: 245 against 20 is 225 apart and gives 4, 200 against 110
  // is 90 apart and gives 0.
  const int dv = AbsDiff(value1, value2);
  return dv > 160 ? 4 : dv > 140 ? 3 : dv > 120 ? 2 : dv > 90 ? 1 : 0;
}

// Scales the product of two areas to about a percentage: 255 * 255 / 655 = 99 and 100 * 100 / 655
// = 15, rounded down.
int KitAreaOverlap(int area1, int area2) { return area1 * area2 / 655; }

namespace {

// The first digit is the colour of kit x, the second that of kit y, with 1 for main and 2 for
// second.
struct ColourPairs {
  int c11, c12, c21, c22;
};

ColourPairs ComparePairs(const KitColours& x, const KitColours& y) {
  return ColourPairs{
      CompareKitColours(x.main_hue, x.main_saturation, x.main_value, y.main_hue,
                        y.main_saturation, y.main_value),
      CompareKitColours(x.main_hue, x.main_saturation, x.main_value, y.second_hue,
                        y.second_saturation, y.second_value),
      CompareKitColours(x.second_hue, x.second_saturation, x.second_value, y.main_hue,
                        y.main_saturation, y.main_value),
      CompareKitColours(x.second_hue, x.second_saturation, x.second_value, y.second_hue,
                        y.second_saturation, y.second_value)};
}

}  // namespace

// Scores a pairing of two kits; 0 means they clash, and callers ask for more than
// KitContrastLimit. The main colours must reach 3, and the other comparisons then add to the score
// according to the areas they cover.
int KitContrastScore(const KitColours& x, const KitColours& y) {
  ColourPairs c = ComparePairs(x, y);
  if (c.c11 < 3) return 0;
  // Two kits that are nearly all main colour weigh it threefold. The second colours count in full
  // here even when their area is 0, so they still affect the score of plain kits.
  if (x.main_area >= 200 && y.main_area >= 200) return 3 * c.c11 + c.c12 + c.c21 + c.c22;
  // A poor match between two parts that are both sizeable spoils the pairing even if the main
  // colours differ. Two second colours must be larger, over 100, before they can do so.
  if (c.c12 <= 1 && x.main_area > 64 && y.second_area > 64) return 0;
  if (c.c21 <= 1 && x.second_area > 64 && y.main_area > 64) return 0;
  if (c.c22 <= 1 && x.second_area > 100 && y.second_area > 100) return 0;
  // Comparisons between parts that hardly overlap count half, rounded down, so 3 becomes 1 and 1
  // becomes 0. An overlap of exactly 10 halves c12 but not c21 or c22, so the order of the two
  // kits can matter.
  if (KitAreaOverlap(x.main_area, y.second_area) <= 10) c.c12 /= 2;
  if (KitAreaOverlap(x.second_area, y.main_area) < 10) c.c21 /= 2;
  if (KitAreaOverlap(x.second_area, y.second_area) < 10) c.c22 /= 2;
  return 2 * c.c11 + c.c12 + c.c21 + c.c22;
}

// Works from overlaps throughout: main colours rated 2 can still pass here, but only while their
// overlap stays below 50; from there on they need 3.
int KitContrastScoreStrict(const KitColours& x, const KitColours& y) {
  ColourPairs c = ComparePairs(x, y);
  if (c.c11 < 2) return 0;
  const int o11 = KitAreaOverlap(x.main_area, y.main_area);
  const int o12 = KitAreaOverlap(x.main_area, y.second_area);
  const int o21 = KitAreaOverlap(x.second_area, y.main_area);
  const int o22 = KitAreaOverlap(x.second_area, y.second_area);
  if (o11 >= 50) return c.c11 >= 3 ? 3 * c.c11 + c.c12 + c.c21 + c.c22 : 0;
  if (o12 <= 20) {
    c.c12 /= 2;
  } else if (o21 > 20 && c.c12 == 0 && c.c21 == 0) {
    return 0;
  }
  if (o21 <= 20) c.c21 /= 2;
  return o22 >= 20 ? c.c11 + c.c12 + c.c21 + c.c22 : c.c11 + c.c12 + c.c21 + c.c22 / 2;
}

// A yes or no test with its own limits: pale colours are alike when their values differ by less
// than 100, strong ones when their hues are less than 12 steps apart. A pale and a strong colour
// are never alike.
int AreKitColoursSimilar(int hue1, int saturation1, int value1, int hue2, int saturation2,
                         int value2) {
  if (saturation1 <= 100 && saturation2 <= 100) return AbsDiff(value1, value2) < 100 ? 1 : 0;
  if (saturation1 > 100 && saturation2 > 100) return HueDistance(hue1, hue2) < 12 ? 1 : 0;
  return 0;
}

int BestRefereeKit(const int totals[kRefereeKitCount]) {
  int best = 0;
  for (int i = 1; i < kRefereeKitCount; ++i)
    if (totals[i] > totals[best]) best = i;
  return best;
}

int KeeperKitForStyle(int style) {
  // Styles from 50 up share a table entry in groups of ten: 73 gives (73 - 50) / 10 = 2, and 299
  // gives 24.
  const int index = style < 50 ? style : (style - 50) / 10;
  // Worn styles stay below 300, so the index stays inside the table; should
  // a style ever lie beyond it, the first entry is taken rather than memory
  // past the table.
  if (index < 0 || index >= kKeeperKitTableSize) return KeeperKitTable[0];
  return KeeperKitTable[index];
}

namespace {

// The loaded file is released with free, so the unique_ptr must not use its default delete.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};

// One kit a team can wear: the number the scene loads, the colour record it
// is scored by, and the style word that goes with it.
struct TeamKit {
  int number;
  int record;
  int style;
};

[[noreturn]] void RubbishKits(int home, int away) {
  // A team may have no name; building a std::string from a null pointer is undefined, so an empty
  // text takes its place.
  const char* home_name = TeamNames.TeamLongNames[home] ? TeamNames.TeamLongNames[home] : "";
  const char* away_name = TeamNames.TeamLongNames[away] ? TeamNames.TeamLongNames[away] : "";
  const std::string names = std::string(home_name) + " and " + away_name;
  ExFatalError("Error-Rubbish Kits", names.c_str());
}

bool RecordValid(int record) { return record >= 0 && record < kKitColourRecords; }

// The home (away = false) or away kit of a team; false when a custom team's
// style or design names nothing.
bool TeamKitOf(int team, std::uint16_t file_index, bool away, TeamKit& kit) {
  const DatabaseTeam& record = Database.DatabaseTeams[team];
  // A database team's kit number is its file record, plus kAwayKitOffset for the away kit, and
  // that number also finds its colours. Later cases apply to custom teams, whose style word
  // decides where the kit comes from.
  if (file_index < kFirstCustomFileIndex) {
    const int home = static_cast<int>(TeamSlotMap[static_cast<std::size_t>(team)]);
    kit.number = away ? home + kAwayKitOffset : home;
    kit.record = kit.number;
    kit.style = away ? record.away_kit_style : record.home_kit_style;
    return true;
  }
  const int w = away ? record.away_kit_style : record.home_kit_style;
  if (w < kCopyHomeKitStyle) {
    const int custom = team - kFirstCustomTeam;
    if (custom < 0 || custom >= kCustomTeamCount) return false;
    const int design = CustomTeams.CustomKitDesigns[custom][away ? 1 : 0];
    // Must come before the lookup, since CustomKitColours has just 40 entries.
    if (design >= 40) return false;
    kit.number = away ? kCustomAwayKit : kCustomHomeKit;
    kit.record = CustomKitColours[design];
    kit.style = w;
    return true;
  }
  const bool copies_away = w >= kCopyAwayKitStyle;
  // Style 302 copies the home kit of team 2 and 950 its away kit. The away range is tested first
  // because its words also lie above kCopyHomeKitStyle.
  const int t = w - (copies_away ? kCopyAwayKitStyle : kCopyHomeKitStyle);
  if (t >= kDatabaseTeamIds) return false;
  const int home = static_cast<int>(TeamSlotMap[static_cast<std::size_t>(t)]);
  kit.number = copies_away ? home + kAwayKitOffset : home;
  kit.record = kit.number;
  const DatabaseTeam& copied = Database.DatabaseTeams[t];
  kit.style = copies_away ? copied.away_kit_style : copied.home_kit_style;
  return true;
}

// The style word of an alternative kit: the kit number read as a team id
// (the home style of team k up to 600, else the away style of team k - 600).
int AlternativeKitStyle(int k) {
  if (k <= kAwayKitOffset) return Database.DatabaseTeams[k].home_kit_style;
  return Database.DatabaseTeams[k - kAwayKitOffset].away_kit_style;
}

}  // namespace

// Expects both team records in the match settings to be set already, since they tell database
// teams from custom ones. All four kits must be valid even if just two get worn, and the settings
// are written after the checks have passed.
void ChooseMatchKits(int home, int away) {
  MatchSettings& settings = CurrentFrontEndSettings();
  std::unique_ptr<std::uint8_t, FreeDeleter> clash(
      static_cast<std::uint8_t*>(LoadWholeFile(kClashFileName, DISK_ALWAYS)));
  // The file is exactly its records.
  if (ExDataFiles.LoadedFileSize != kClashFileBytes)
    ExFatalError("Damaged kit colour file",
                 "GAMEDATA\\TEAMS\\CLASH.BIN: not the 8,992 bytes of 1,124 kit records");
  KitColours records[kKitColourRecords];
  // The size check above guarantees that the buffer holds a full table; the copy lets it be
  // released before any of the fatal exits below.
  std::memcpy(records, clash.get(), sizeof records);
  clash.reset();

  const int teams[2] = {home, away};
  TeamKit kits[2][2];  // [side][home 0 / away 1]
  for (int side = 0; side < 2; ++side)
    for (int which = 0; which < 2; ++which)
      if (!TeamKitOf(teams[side], TeamRecordOf(settings, side), which == 1, kits[side][which]) ||
          !RecordValid(kits[side][which].record))
        RubbishKits(home, away);

  auto score = [&](const TeamKit& x, const TeamKit& y) {
    return KitContrastScore(records[x.record], records[y.record]);
  };
  const int s1 = score(kits[0][0], kits[1][0]);
  const int s2 = score(kits[0][0], kits[1][1]);
  const int s3 = score(kits[0][1], kits[1][0]);
  const int s4 = score(kits[0][1], kits[1][1]);

  TeamKit chosen[2];
  if (s1 != 0 || s2 != 0 || s3 != 0 || s4 > KitContrastLimit) {
    // Home kits are preferred, then the visitors change, and the home side changes last. That last
    // arm has no limit test: it takes the better of s3 and s4, and both away kits on a tie.
    if (s1 > KitContrastLimit) {
      chosen[0] = kits[0][0];
      chosen[1] = kits[1][0];
    } else if (s2 > KitContrastLimit) {
      chosen[0] = kits[0][0];
      chosen[1] = kits[1][1];
    } else {
      chosen[0] = kits[0][1];
      chosen[1] = s3 > s4 ? kits[1][0] : kits[1][1];
    }
  } else if (s4 > 0) {
    // The other three pairings clash outright, so two away kits with a score of 1 to 6 are still
    // the best on offer.
    chosen[0] = kits[0][1];
    chosen[1] = kits[1][1];
  } else {
    // All four pairings score 0. The home side keeps its home kit and the visitors get the first
    // alternative that stands out; if none does, both home kits remain.
    chosen[0] = kits[0][0];
    chosen[1] = kits[1][0];
    const int home_record = static_cast<int>(TeamSlotMap[static_cast<std::size_t>(home)]);
    for (const std::int16_t k : AlternativeKits) {
      if (KitContrastScore(records[home_record], records[k]) > KitContrastLimit) {
        chosen[1] = TeamKit{k, k, AlternativeKitStyle(k)};
        break;
      }
    }
  }

  int totals[kRefereeKitCount];
  for (int i = 0; i < kRefereeKitCount; ++i)
    totals[i] = KitContrastScore(records[chosen[0].record], RefereeKitColours[i]) +
                KitContrastScore(records[chosen[1].record], RefereeKitColours[i]);
  const int referee_kit = BestRefereeKit(totals);

  for (int side = 0; side < 2; ++side) {
    // Negative numbers stand for a custom team's own designs, so they are accepted for custom
    // teams and refused for database teams.
    const bool database_team = TeamRecordOf(settings, side) < kFirstCustomFileIndex;
    if (chosen[side].number >= kKitColourRecords || (database_team && chosen[side].number < 0))
      RubbishKits(home, away);
  }
  for (int side = 0; side < 2; ++side) {
    TeamKitNumber(settings, side) = static_cast<std::int16_t>(chosen[side].number);
    TeamKitDesign(settings, side) = static_cast<std::uint16_t>(chosen[side].style);
  }
  settings.RefereeKit = static_cast<std::uint16_t>(referee_kit);
  settings.MatchOption8 = static_cast<std::uint8_t>(MatchOptionValue(MATCH_OPTION_PLAYER_MARKER));

  // Reads the kit styles stored just above, so it must follow that loop. If either side comes out
  // as keeper kit 2, both get 2: 0 and 2 become 2 and 2, while 0 and 1 stay as they are.
  int keeper[2] = {KeeperKitForStyle(settings.HomeKitDesign), KeeperKitForStyle(settings.AwayKitDesign)};
  if (keeper[1] == 2) {
    keeper[0] = 2;
  } else if (keeper[0] == 2) {
    keeper[1] = 2;
  }
  settings.HomeKeeperKit = static_cast<std::uint16_t>(keeper[0]);
  settings.AwayKeeperKit = static_cast<std::uint16_t>(keeper[1]);
}
