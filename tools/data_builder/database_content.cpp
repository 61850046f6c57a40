// Making the database: clubs of 19 national leagues and two leagues of
// further clubs, the 96 national teams, their players, a pool of free
// players and the national squads.
#include "tools/data_builder/database_content.h"
#include "tools/data_builder/file_output.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "records/league_tables.h"
#include "tools/data_builder/database_kits.h"
#include "tools/data_builder/database_nations.h"
#include "tools/data_builder/database_people.h"
#include "tools/data_builder/database_random.h"

namespace data_builder {
namespace {

// How strong each league's clubs are, 0 (weak) .. 1 (strong), by league.
constexpr double kLeagueQuality[kLeagueCount] = {
    0.74, 0.72, 0.46, 0.73, 0.75, 0.62, 0.30, 0.60, 0.55, 0.50, 0.42, 0.48, 0.45, 0.52,
    0.50, 0.45, 0.68, 0.63, 0.45, 0.0,  0.0,  0.0,  0.0,  0.0,  0.0,  0.42, 0.40};

// The six skills' usual team averages run between these (the match preview's
// strength bars span the same ranges).
constexpr int kSkillLow[6] = {40, 35, 30, 30, 105, 70};
// Index for index with kSkillLow: MakePlayer takes a quality of 0 as the low end and 1 as the high
// end. Quality can fall outside 0 to 1, so these are not hard limits.
constexpr int kSkillHigh[6] = {220, 215, 205, 205, 215, 220};

// The values matter: Build counts groups from 0 to 3, casts those numbers back to Group and uses
// them to index kNationalNeeds.
enum Group { KEEPER = 0, DEFENCE = 1, MIDFIELD = 2, ATTACK = 3 };

// The heads of each skin tone among heads 0..63.
constexpr std::uint8_t kHeadsTone0[] = {0,  1,  2,  3,  5,  6,  7,  8,  14, 20, 21, 22, 23, 24, 25,
                                        26, 27, 28, 32, 33, 34, 35, 36, 37, 38, 41, 42, 43, 44, 52,
                                        53, 54, 55, 58, 59, 60, 62};
// The four head tables together hold each of the heads 0 to 63 exactly once. HeadFor takes sizeof
// as the number of entries, which holds only while the elements are single bytes.
constexpr std::uint8_t kHeadsTone1[] = {13, 19, 50, 51};
constexpr std::uint8_t kHeadsTone2[] = {4, 9, 12, 17, 18, 30, 31, 45, 48, 49, 56};
constexpr std::uint8_t kHeadsTone3[] = {10, 11, 15, 16, 29, 39, 40, 46, 47, 57, 61, 63};

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Fills the database it is given by reference. One random stream with a fixed seed feeds names,
// skills, teams and squads alike, so adding, removing or moving a single draw changes what is
// generated after it.
class Builder {
 public:
  explicit Builder(GeneratedDatabase& db) : db_(db), random_(0x5EA50197u) {}

  bool Build(std::string& error);

 private:
  int MakePlayer(int nation, double quality, Group group);
  // Build turns these position codes back into groups (0, up to 5, up to 10, the rest), so the
  // ranges here and the tests there must change together. A keeper uses up no draw.
  std::uint8_t PositionOf(Group group) {
    switch (group) {
      case KEEPER: return 0;
      case DEFENCE: return static_cast<std::uint8_t>(random_.Between(1, 5));
      case MIDFIELD: return static_cast<std::uint8_t>(random_.Between(6, 10));
      case ATTACK: return static_cast<std::uint8_t>(random_.Between(11, 12));
    }
    return 0;
  }
  std::uint8_t HeadFor(NameStyle style);
  std::uint32_t SpeechFor(const std::string& display);
  int SkillTotal(int id) const {
    int sum = 0;
    for (std::uint8_t s : db_.players[static_cast<std::size_t>(id)].skills) sum += s;
    return sum;
  }
  void FillTeamRecord(int record, double quality, bool national);
  void SetSquad(int record, const std::vector<int>& ids);
  // In 85 of 100 cases the player comes from the club's own nation. The other draw runs over all
  // nations, the home one included, so slightly more than 85 percent end up as home players.
  int ForeignOrHome(int home_nation) {
    return random_.Below(100) < 85 ? home_nation : static_cast<int>(random_.Below(kNations));
  }
  // The result lies between -width and +width. Draws of 0.9, 0.8 and 0.7 average 0.8, which gives
  // 0.6 of the width, or 0.108 for a width of 0.18.
  double Noise(double width) {
    // The sum of three draws: most players near the middle, a few far out.
    double sum = 0;
    for (int i = 0; i < 3; ++i) sum += random_.Below(10001) / 10000.0;
    return (sum / 3.0 - 0.5) * 2.0 * width;
  }

  GeneratedDatabase& db_;
  Random random_;
  // Keyed by the full surname, before MakePlayer cuts it to fit the record, so players who share a
  // surname share one speech number.
  std::map<std::string, std::uint32_t> speech_;
};

// Starts from the name style's own skin tone and, for the style's percentage of players, draws
// again among all four tones. The second draw may land on the same tone.
std::uint8_t Builder::HeadFor(NameStyle style) {
  int tone = StyleSkinTone(style);
  if (static_cast<int>(random_.Below(100)) < StyleMixedTonePercent(style)) tone = random_.Between(0, 3);
  switch (tone) {
    case 1: return kHeadsTone1[random_.Below(sizeof kHeadsTone1)];
    case 2: return kHeadsTone2[random_.Below(sizeof kHeadsTone2)];
    case 3: return kHeadsTone3[random_.Below(sizeof kHeadsTone3)];
    default: return kHeadsTone0[random_.Below(sizeof kHeadsTone0)];
  }
}

std::uint32_t Builder::SpeechFor(const std::string& display) {
  auto found = speech_.find(display);
  if (found != speech_.end()) return found->second;
  // Numbers start at 1 and have no gaps: with three names known, the next gets 4. Build relies on
  // this when it takes the map's size as the highest number given out.
  const auto id = static_cast<std::uint32_t>(speech_.size() + 1);
  speech_.emplace(display, id);
  return id;
}

// Appends one player and returns the index in db_.players, which serves as the player's id. Ids
// stay good because Build only appends after its first clear; a removal or a sort would break
// squads already written.
int Builder::MakePlayer(int nation, double quality, Group group) {
  const NameStyle style = kNationStyles[nation];
  PlayerFileRecord record{};
  const PersonName name = MakePersonName(random_, style);
  const std::string full = name.first + " " + name.surname;
  // strncpy adds no terminator when it cuts a long name; whatever part of the field lies past the
  // copied characters keeps its zeros from record{}.
  std::strncpy(record.name, full.c_str(), 19);
  std::strncpy(record.display_name, name.surname.c_str(), 16);
  record.position = PositionOf(group);
  // Stored counting from 1; Build takes the 1 off again when it sorts players by nation.
  record.nationality = static_cast<std::uint8_t>(1 + nation);
  const double player_quality = quality + Noise(0.18);
  for (int k = 0; k < 6; ++k) {
    const int span = kSkillHigh[k] - kSkillLow[k];
    // For the first skill the span is 180, so a player quality of 0.5 gives 40 + 90 = 130, before
    // up to 22 points either way.
    const int value = kSkillLow[k] + static_cast<int>(player_quality * span) + random_.Between(-22, 22);
    // The clamp must come before the cast to a byte: 260 would otherwise wrap round to 4.
    record.skills[k] = static_cast<std::uint8_t>(Clamp(value, 5, 250));
  }
  int height;
  switch (group) {
    case KEEPER: height = random_.Between(182, 197); break;
    case DEFENCE: height = random_.Between(175, 195); break;
    case MIDFIELD: height = random_.Between(166, 187); break;
    default: height = random_.Between(168, 193); break;
  }
  record.height = static_cast<std::uint8_t>(Clamp(height, 160, 200));
  // Build follows height in whole numbers: 190 gives 55 + 21 = 76 before the random part. For
  // short players the lower limit can bite: 166 gives 59, and a draw of -5 is lifted from 54 to
  // 55.
  record.build = static_cast<std::uint8_t>(Clamp(55 + (height - 160) * 7 / 10 + random_.Between(-5, 9), 55, 100));
  const std::uint32_t discipline_roll = random_.Below(100);
  // Levels 0 to 3 come up in 55, 30, 12 and 3 of 100 cases.
  const int discipline = discipline_roll < 55 ? 0 : discipline_roll < 85 ? 1 : discipline_roll < 97 ? 2 : 3;
  // The level fills bits 2 and 3 (level 3 is 0x0C), clear of the two flags set below. Those are
  // drawn separately, so a player can have both.
  record.traits = static_cast<std::uint8_t>(discipline << 2);
  if (random_.Below(100) < 8) record.traits |= 0x10;
  if (random_.Below(100) < 8) record.traits |= 0x20;
  record.head = HeadFor(style);
  record.extra = 0;
  record.speech = EncodeReference(SpeechFor(name.surname));
  db_.players.push_back(record);
  return static_cast<int>(db_.players.size() - 1);
}

// Sets the team's fields other than its squad, which SetSquad writes. Quality affects only the
// budget, and national teams keep a budget of 0.
void Builder::FillTeamRecord(int record, double quality, bool national) {
  TeamFileRecord& team = db_.teams[static_cast<std::size_t>(record)];
  // Moving the upper draws up by one leaves out 10 without a second draw: 9 stays 9, 10 becomes 11
  // and 28 becomes 29.
  const int stadium = random_.Between(0, 28);
  team.stadium = static_cast<std::uint8_t>(stadium >= 10 ? stadium + 1 : stadium);  // 10 is the practice pitch
  // Repeats act as weights: formation 1 fills 4 of the 18 entries, formations 0, 2 and 5 two each,
  // the rest one.
  static constexpr std::uint8_t kFormations[] = {1, 1, 1, 1, 0, 0, 2, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10, 11};
  team.formation = kFormations[random_.Below(sizeof kFormations)];
  team.tactic_switch = random_.Below(100) < 25 ? 1 : 0;
  team.marking = random_.Below(100) < 40 ? 1 : 0;
  const std::uint32_t choice = random_.Below(100);
  team.tactic_choice = choice < 60 ? 0 : choice < 80 ? 1 : 2;
  team.flag = kTeamNation[record];
  team.home_kit_style = static_cast<std::uint8_t>(random_.Below(100));
  team.away_kit_style = static_cast<std::uint8_t>(random_.Below(100));
  int budget = 0;
  if (!national) {
    // Squaring widens the gap between rich and poor clubs: quality 0.5 gives 150 + 1750 = 1900
    // before the random part.
    budget = 150 + static_cast<int>(quality * quality * 7000) + random_.Between(-100, 400);
    if (random_.Below(100) < 4) budget = -random_.Between(50, 600);  // clubs in debt
  }
  // Rounds down for debts too, so the low part stays within 0 to 99. A budget of -250 gives -3 and
  // 50, where plain division would give -2 and -50.
  const int high = budget >= 0 ? budget / 100 : -((-budget + 99) / 100);
  team.budget_high = static_cast<std::uint8_t>(static_cast<std::int8_t>(high));
  team.budget_low = static_cast<std::uint8_t>(budget - high * 100);
}

// Does not check the length: the callers pass 19 to 25 club players or 22 national ones. The order
// of ids is kept, so keepers come first.
void Builder::SetSquad(int record, const std::vector<int>& ids) {
  TeamFileRecord& team = db_.teams[static_cast<std::size_t>(record)];
  team.squad_count = static_cast<std::uint8_t>(ids.size());
  for (std::size_t s = 0; s < ids.size(); ++s)
    team.squad[s] = EncodeReference(static_cast<std::uint32_t>(ids[s]));
}

// Clubs must come first, because national squads pick from their players; the free players follow.
// The limits are checked only at the end, so a false return leaves the database filled.
bool Builder::Build(std::string& error) {
  db_.players.clear();
  db_.players.reserve(kDatabasePlayerLimit);
  int record = 0;
  for (int league = 0; league < kLeagueCount; ++league) {
    const int count = LeagueTeamCounts[static_cast<std::size_t>(league)];
    // The record number runs on through all leagues and also advances past national rows, so it
    // stays in step with db_.teams and kTeamNation.
    for (int row = 0; row < count; ++row, ++record) {
      const bool national = record >= kFirstNationalRecord && record < kFirstNationalRecord + kNations;
      if (national) continue;  // national squads are picked once every club has players
      // Top rows are the stronger clubs; the spread makes strong and weak teams.
      const double quality =
          kLeagueQuality[league] + 0.22 * (0.5 - static_cast<double>(row) / (count - 1)) + Noise(0.06);
      // In a league of quality 0.74, the first row starts from 0.85 and the last from 0.63, before
      // the noise of up to 0.06.
      FillTeamRecord(record, quality, false);
      const int nation = kTeamNation[record];
      const int size = random_.Between(19, 25);
      const int keepers = size >= 22 ? 3 : 2;
      const int attack = (size + 2) / 5;
      // Defence gets the odd player and midfield the remainder, so the four parts add up to size:
      // 22 splits into 3 keepers, 8 defenders, 7 midfielders and 4 attackers.
      const int defence = (size - keepers - attack + 1) / 2;
      const int midfield = size - keepers - attack - defence;
      std::vector<int> squad;
      for (int i = 0; i < keepers; ++i) squad.push_back(MakePlayer(ForeignOrHome(nation), quality, KEEPER));
      for (int i = 0; i < defence; ++i) squad.push_back(MakePlayer(ForeignOrHome(nation), quality, DEFENCE));
      for (int i = 0; i < midfield; ++i) squad.push_back(MakePlayer(ForeignOrHome(nation), quality, MIDFIELD));
      for (int i = 0; i < attack; ++i) squad.push_back(MakePlayer(ForeignOrHome(nation), quality, ATTACK));
      SetSquad(record, squad);
    }
  }

  // National teams: the best players of the nation by position, made up to
  // a full squad with players no club holds; further players of the nation
  // go into its list of reserves.
  const int club_players = static_cast<int>(db_.players.size());
  std::vector<std::vector<int>> by_nation(kNations);
  // Stops at the club players, so those made below to fill up national squads never enter a pool.
  for (int id = 0; id < club_players; ++id)
    by_nation[static_cast<std::size_t>(db_.players[static_cast<std::size_t>(id)].nationality - 1)].push_back(id);
  static constexpr int kNationalNeeds[4] = {3, 7, 7, 5};
  for (int nation = 0; nation < kNations; ++nation) {
    const int team_record = kFirstNationalRecord + nation;
    // Falls from 0.75 to 0.30 over 48 nations, then starts again at 0.75 for nation 48. It shapes
    // only the players made to fill gaps.
    const double quality = 0.30 + 0.45 * (1.0 - static_cast<double>(nation % 48) / 47.0) + Noise(0.08);
    FillTeamRecord(team_record, quality, true);
    std::vector<int>& pool = by_nation[static_cast<std::size_t>(nation)];
    // A stable sort leaves equal totals in id order, so ties come out the same with every standard
    // library.
    std::stable_sort(pool.begin(), pool.end(), [&](int a, int b) { return SkillTotal(a) > SkillTotal(b); });
    std::vector<int> squad;
    std::vector<bool> taken(pool.size(), false);
    for (int group = 0; group < 4; ++group) {
      int have = 0;
      for (std::size_t i = 0; i < pool.size() && have < kNationalNeeds[group]; ++i) {
        // This reference must not be held across a MakePlayer call, whose push_back may move the
        // players.
        const PlayerFileRecord& p = db_.players[static_cast<std::size_t>(pool[i])];
        const int g = p.position == 0 ? 0 : p.position <= 5 ? 1 : p.position <= 10 ? 2 : 3;
        if (!taken[i] && g == group) {
          taken[i] = true;
          squad.push_back(pool[i]);
          ++have;
        }
      }
      // Carries on from the count already picked: a nation with one club keeper gets two new ones.
      for (; have < kNationalNeeds[group]; ++have)
        squad.push_back(MakePlayer(nation, quality, static_cast<Group>(group)));
    }
    SetSquad(team_record, squad);
    // Nations sit in blocks of 16, each block starting kLeagueRows entries after the last: nation
    // 37 is entry 5 of block 2.
    FileReference* reserves = db_.other.national[nation / 16 * kLeagueRows + nation % 16];
    int reserve_count = 0;
    // The pool is still sorted, so the strongest players left over come first. Slot 0 is kept for
    // the count, and players beyond the capacity are left out.
    for (std::size_t i = 0; i < pool.size() && reserve_count < kNationalSquadCapacity; ++i)
      if (!taken[i]) reserves[1 + reserve_count++] = EncodeReference(static_cast<std::uint32_t>(pool[i]));
    reserves[0] = EncodeReference(static_cast<std::uint32_t>(reserve_count));
  }

  // Unattached players looking for a club.
  constexpr int kFreePlayers = 240;
  db_.other.free_pool[0] = EncodeReference(kFreePlayers);
  for (int i = 0; i < kFreePlayers; ++i) {
    // Every tenth player is a keeper, 24 in all; the others take turns by i % 3, so 11 is an
    // attacker and 12 a defender.
    const Group group = static_cast<Group>(i % 10 == 0 ? 0 : 1 + i % 3);
    // One draw a statement: the order of a call's arguments is the compiler's
    // choice, and the data must come out the same from every compiler.
    const double quality = 0.15 + random_.Below(30) / 100.0;
    const int nation = static_cast<int>(random_.Below(kNations));
    const int id = MakePlayer(nation, quality, group);
    db_.other.free_pool[1 + i] = EncodeReference(static_cast<std::uint32_t>(id));
  }

  if (db_.players.size() > static_cast<std::size_t>(kDatabasePlayerLimit)) {
    error = "the database holds " + std::to_string(db_.players.size()) + " players, more than " +
            std::to_string(kDatabasePlayerLimit);
    return false;
  }
  if (speech_.size() > kMaxReferenceValue) {
    error = "too many spoken names for a file reference";
    return false;
  }
  return true;
}

bool WriteBinary(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
  return WriteFileReplacing(path, BytesOf(bytes), error);
}

// Copies the value's bytes as they lie in memory, so T must be trivially copyable, and its layout,
// padding and byte order become the file's.
template <typename T>
void Append(std::vector<std::uint8_t>& out, const T& value) {
  const std::size_t at = out.size();
  out.resize(at + sizeof value);
  std::memcpy(out.data() + at, &value, sizeof value);
}

}  // namespace

// Clears whatever the caller passed in before building, so nothing carries over from an earlier
// run.
bool BuildDatabase(GeneratedDatabase& database, std::string& error) {
  database = GeneratedDatabase{};
  Builder builder(database);
  return builder.Build(error);
}

std::vector<std::uint8_t> PlayerCountFileBytes(const GeneratedDatabase& database) {
  std::vector<std::uint8_t> out;
  Append(out, PlayerCountFile{static_cast<std::uint32_t>(database.players.size())});
  return out;
}

// Records go out in id order, so a player's place in the file is the index that squads, reserves
// and the free pool refer to.
std::vector<std::uint8_t> PlayerFileBytes(const GeneratedDatabase& database) {
  std::vector<std::uint8_t> out;
  for (const PlayerFileRecord& record : database.players) Append(out, record);
  return out;
}

std::vector<std::uint8_t> TeamFileBytes(const GeneratedDatabase& database) {
  std::vector<std::uint8_t> out;
  for (const TeamFileRecord& record : database.teams) Append(out, record);
  return out;
}

std::vector<std::uint8_t> OtherPlayersFileBytes(const GeneratedDatabase& database) {
  std::vector<std::uint8_t> out;
  Append(out, database.other);
  return out;
}

// Needs no generated database: the colours follow from the kit number alone, one record for each
// kit in order.
std::vector<std::uint8_t> ClashFileBytes() {
  std::vector<std::uint8_t> out;
  for (int kit = 0; kit < kKitColourRecords; ++kit) Append(out, KitColoursOf(KitDesignOf(kit)));
  return out;
}

// Nothing is written if the build fails. The writes stop at the first failure, and files already
// written stay in place.
bool WriteDatabaseFiles(const std::string& folder, std::string& error) {
  GeneratedDatabase database;
  if (!BuildDatabase(database, error)) return false;
  const std::filesystem::path root(folder);
  const std::filesystem::path base = root / kDatabaseFolder;
  return WriteBinary(base / kPlayerCountFileName, PlayerCountFileBytes(database), error) &&
         WriteBinary(base / kPlayerFileName, PlayerFileBytes(database), error) &&
         WriteBinary(base / kTeamFileName, TeamFileBytes(database), error) &&
         WriteBinary(base / kOtherPlayersFileName, OtherPlayersFileBytes(database), error) &&
         WriteBinary(root / "GAMEDATA" / "TEAMS" / "CLASH.BIN", ClashFileBytes(), error);
}

}  // namespace data_builder
