/*
 * Reads a folder of scene files back and lists every limit of the game they are found to break.
 * The archives are read first, since the ball and stadium checks work on the loaded images and are
 * skipped when their archive could not be read. Each check adds its text to one shared fault list
 * and the run carries on, so a single pass reports unrelated faults together. The vertex counts of
 * the balls and the goal bank come back as numbers, because their sum has a limit of its own.
 */
#include "tools/data_builder/scene_check.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "records/mad_files.h"
#include "scene/mad_archives.h"
#include "scene/model_bank.h"
#include "scene/models.h"
#include "tools/data_builder/ball_models.h"
#include "tools/data_builder/figure_check.h"
#include "tools/data_builder/head_check.h"
#include "tools/data_builder/installed_files.h"
#include "tools/data_builder/pitch_data.h"
#include "tools/data_builder/stadium_check.h"

namespace data_builder {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kGoalBank = "GAMEDATA/MODELS/NEWNET.MAD";
constexpr std::size_t kGoalModels = 12;
// The net panels are the first models of the goal bank, so CheckNetPanels looks at indexes 0 to 3
// only.
constexpr std::size_t kNetPanelModels = 4;
constexpr std::size_t kNetPanelVertices = 81;

std::string BasePath(int archive) { return kInitialMadArchives.archives[archive].base_path; }

using ArchiveFiles = InstalledArchive;

// All twelve indexes (their records together within the shared table) and
// every member inside its .MAD.
std::vector<ArchiveFiles> CheckArchives(const std::filesystem::path& folder,
                                        std::vector<std::string>& faults) {
  // There is a slot for each id, read or not, so callers can index by archive id; they must test
  // `read` before using the contents.
  std::vector<ArchiveFiles> archives(kMadArchiveCount);
  std::size_t records = 0;
  for (int id = 0; id < kMadArchiveCount; ++id) {
    ArchiveFiles& a = archives[id];
    const std::string base = BasePath(id);
    a = ReadInstalledArchive(folder, id);
    if (!a.read) {
      faults.push_back(base + ".OFF/.MAD: cannot be read; the game opens all twelve archives");
      continue;
    }
    records += a.members();
    for (std::size_t k = 0; k < a.members(); ++k) {
      const MadEntry e = a.entry(k);
      // The sum is taken in 64 bits so that it cannot wrap at 32 and pass as small. A member may
      // end exactly at the end of the file: offset 100 and size 50 fit 150 bytes, but not 149.
      if (static_cast<std::uint64_t>(e.offset) + e.size > a.mad.size())
        faults.push_back(base + ".MAD member " + std::to_string(k) + ": lies past the end of the " +
                         std::to_string(a.mad.size()) + "-byte file");
    }
  }
  // The table is shared, so the archives' records are added up; exactly kMadIndexRecords still
  // fits. Archives that could not be read add nothing.
  if (records > static_cast<std::size_t>(kMadIndexRecords))
    faults.push_back("the twelve .OFF indexes: " + std::to_string(records) +
                     " records, more than the " + std::to_string(kMadIndexRecords) +
                     " of the game's shared index table");
  return archives;
}

// The vertices a match takes from a bank into its pool, or -1 when the
// game's parser refuses the bank (the fault is added).
std::int64_t BankVerticesOrFault(const std::uint8_t* image, std::size_t size, BankVertices kind,
                                 const std::string& what, std::size_t* model_count,
                                 std::vector<std::string>& faults) {
  std::vector<ParsedModel> models;
  std::string error;
  if (!ParseModelBank(image, size, kind, models, error)) {
    faults.push_back(what + ": " + error + " (the game refuses the bank)");
    // -1 keeps a refused bank apart from a sound one without vertices, which gives 0.
    // `model_count` is left untouched in this case.
    return -1;
  }
  if (model_count) *model_count = models.size();
  std::int64_t vertices = 0;
  for (const ParsedModel& m : models) vertices += static_cast<std::int64_t>(m.vertices.size());
  return vertices;
}

// The largest of the ball banks, each parsed as the game parses it.
std::int64_t LargestBallBank(const ArchiveFiles& balls, std::vector<std::string>& faults) {
  const std::string name = BasePath(MAD_BALLS) + ".MAD";
  // Too few members is a fault, but those present are still parsed below.
  if (balls.members() < 2u * kBallPairs)
    faults.push_back(BasePath(MAD_BALLS) + ".OFF: " + std::to_string(balls.members()) +
                     " members; the game picks from " + std::to_string(kBallPairs) +
                     " pairs of a model bank and its TIMs");
  std::int64_t largest = 0;
  // Members come in pairs, the model bank at the even index and its TIMs at the odd one, so the
  // step of 2 visits the model banks only.
  for (std::size_t k = 0; k < balls.members(); k += 2) {
    const MadEntry e = balls.entry(k);
    // CheckArchives has already listed this member; parsing it would read beyond the loaded bytes.
    if (static_cast<std::uint64_t>(e.offset) + e.size > balls.mad.size()) continue;  // reported
    const std::int64_t v =
        BankVerticesOrFault(balls.mad.data() + e.offset, e.size, BankVertices::Float,
                            name + " member " + std::to_string(k), nullptr, faults);
    // A refused bank's -1 never passes this test, as `largest` starts at 0.
    if (v > largest) largest = v;
  }
  return largest;
}

// The net deformation works on 9 x 9 meshes: entries 0 to 3 of NEWNET.MAD.
void CheckNetPanels(const Bytes& bank, std::vector<std::string>& faults) {
  std::vector<ParsedModel> models;
  std::string error;
  // The bank is parsed again because BankVerticesOrFault hands back only totals, not the count of
  // each model. A refusal returns quietly, since the caller's own parse has reported it.
  if (!ParseModelBank(bank.data(), bank.size(), BankVertices::Short, models, error)) return;
  for (std::size_t k = 0; k < kNetPanelModels && k < models.size(); ++k) {
    if (models[k].vertices.size() != kNetPanelVertices)
      faults.push_back(std::string(kGoalBank) + " model " + std::to_string(k) + ": " +
                       std::to_string(models[k].vertices.size()) + " vertices; a net panel is " +
                       std::to_string(kNetPanelVertices) + " (9 x 9)");
  }
}

std::int64_t GoalBankVertices(const std::filesystem::path& folder,
                              std::vector<std::string>& faults) {
  Bytes bank;
  if (!ReadWholeFile(folder / kGoalBank, bank)) {
    faults.push_back(std::string(kGoalBank) + ": cannot be read");
    return 0;
  }
  std::size_t models = 0;
  const std::int64_t v =
      BankVerticesOrFault(bank.data(), bank.size(), BankVertices::Short, kGoalBank, &models, faults);
  // The count is judged only after a good parse; for a refused bank `models` is still 0 and would
  // add a second, misleading fault.
  if (v >= 0 && models != kGoalModels)
    faults.push_back(std::string(kGoalBank) + ": " + std::to_string(models) +
                     " models; the goals, nets and pitch-side objects are " +
                     std::to_string(kGoalModels));
  if (v >= 0) CheckNetPanels(bank, faults);
  // The -1 must not reach the pool sum, where it would take one vertex off the ball's count.
  return v < 0 ? 0 : v;
}

}  // namespace

// An empty result means that no check found a fault; InstallSceneFiles goes on only in that case.
std::vector<std::string> CheckSceneLimits(const std::filesystem::path& folder) {
  std::vector<std::string> faults;
  const std::vector<ArchiveFiles> archives = CheckArchives(folder, faults);
  const std::int64_t ball = archives[MAD_BALLS].read ? LargestBallBank(archives[MAD_BALLS], faults)
                                                     : 0;
  const std::int64_t goals = GoalBankVertices(folder, faults);
  CheckPitchData(folder, faults);
  if (archives[MAD_STADIA].read) CheckStadiumBanks(archives[MAD_STADIA], faults);
  CheckHeadBank(folder, faults);
  CheckFigureModels(folder, faults);
  // Only the largest ball bank is counted, beside the whole goal bank. A sum equal to
  // kVertexPoolSize still fits. A bank that could not be read or parsed counts as 0 here and has
  // its own fault in the list.
  if (ball + goals > kVertexPoolSize)
    faults.push_back("a match's vertex pool: " + std::to_string(ball) + " vertices of the largest " +
                     BasePath(MAD_BALLS) + ".MAD bank and " + std::to_string(goals) + " of " +
                     kGoalBank + " make " + std::to_string(ball + goals) + ", more than " +
                     std::to_string(kVertexPoolSize));
  return faults;
}

}  // namespace data_builder
