/*
 * Turns one model bank into the goals and the objects around the pitch. CreateGoalsAndNets parses
 * the bank, hands each parsed model to the scene's stores through BuildGoalModel, then stands
 * instances of them through Place, so the models must exist before the first placement.
 * CreateGoalShadowBoxes comes after it, since it reads the bounds and matrices of the placed
 * objects. Both leave their pointers in GoalObjects, and Pitch and MatchAssets.net_first must be
 * set before the first call.
 */
#include "scene/goals.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "host/crt/crt.h"
#include "match/pitch_dimensions.h"
#include "platform/errors.h"
#include "scene/goal_nets.h"
#include "scene/match_assets.h"
#include "scene/model_bank.h"
#include "scene/scene_maths.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kGoalBank = "GAMEDATA\\MODELS\\NEWNET.MAD";

// The bank's entries.
constexpr int kFirstPanelModel = 0;
constexpr int kFirstObjectModel = 4;
constexpr int kGoalLineModel = 8;
constexpr int kFlagPostModel = 9;
constexpr int kPropModel = 10;
constexpr int kPitchSideModel = 11;
constexpr int kObjectsPerGoal = 4;

// The goals' models stand this far behind their goal lines.
constexpr float kGoalOffset = 539.0f;

// One model of the bank into the pool, on the net textures. The goals are
// rigid: every normal turns with matrix 0.
Model* BuildGoalModel(ParsedModel& p) {
  for (NormalRecord& n : p.normals) n.matrix = 0.0f;
  const auto count = static_cast<std::uint32_t>(p.vertices.size());
  SceneVertex* vertices = AddPoolVertices(p.vertices.data(), count, kGoalBank);
  PrimitiveBlock* block = StorePrimitiveBlock(std::move(p.primitives));
  Model* model =
      CreateModel(vertices, block, static_cast<std::uint32_t>(MatchAssets.net_first), count);
  // The count is read before the next line moves the normals out of p.
  model->normal_count = static_cast<std::uint32_t>(p.normals.size());
  model->normals = StoreNormals(std::move(p.normals));
  return model;
}

// Everything stands at height 0. The angle b turns a model in the ground plane, in radians: pi / 2
// carries its x axis to +z, pi carries it to -x.
Instance* Place(int model, float x, float z, float a, float b) {
  return CreateInstance(GoalObjects.models[model], x, 0.0f, z, a, b, 0);
}

void PlaceGoals(float length, float cz) {
  GoalObjectsBlock& g = GoalObjects;
  // A point at x = -539 in an object's model lands on the goal line at both ends: goal A turns it
  // by pi, giving 539 - 539 = 0, and goal B leaves it unturned, giving -539 + length + 539 =
  // length.
  const float a_x = -kGoalOffset, b_x = length + kGoalOffset;
  for (int i = 0; i < kObjectsPerGoal; ++i) {
    g.panels[i] = Place(kFirstPanelModel + i, a_x, cz, 0.0f, kPi / 2);
    // Slots i and i + 4 share one model, so a change to its vertices shows at both ends.
    g.panels[kObjectsPerGoal + i] = Place(kFirstPanelModel + i, b_x, cz, 0.0f, -kPi / 2);
  }
  for (int i = 0; i < kObjectsPerGoal; ++i) {
    g.objects[i] = Place(kFirstObjectModel + i, a_x, cz, 0.0f, kPi);
    g.objects[kObjectsPerGoal + i] = Place(kFirstObjectModel + i, b_x, cz, 0.0f, 0.0f);
  }
}

// The corner flags and the two at the halfway line, each flying into the
// pitch.
void PlaceFlagPosts(float length, float width, float cx) {
  struct Post {
    float x, z, b;
  };
  // Even entries stand at z = 0 and turn towards +z, odd ones at z = width and turn back towards
  // -z.
  const Post posts[6] = {{0, 0, kPi / 2},      {0, width, -kPi / 2}, {length, 0, kPi / 2},
                         {length, width, -kPi / 2}, {cx, 0, kPi / 2},     {cx, width, -kPi / 2}};
  for (int i = 0; i < 6; ++i)
    GoalObjects.flag_posts[i] = Place(kFlagPostModel, posts[i].x, posts[i].z, 0.0f, posts[i].b);
}

// Six small objects at random places just behind the near touchline. They
// only dress the scene, so they take the presentation's generator. rand()
// can be 0, which would leave the facing angle pi / r undefined: r is kept
// above 0.
void PlacePitchSideObjects(float length) {
  // Scaled once, before the loop, because all six instances share this model. 1224 / 4096 is about
  // 0.3.
  ScaleModel(*GoalObjects.models[kPitchSideModel], 1224, 1224, 1224);
  for (int i = 0; i < 6; ++i) {
    // r runs from 1 / 32768 up to 1, and r2 from 0 to 1, which puts z between -56 and -312. The
    // order of the two draws decides the layout for a given seed.
    const float r = static_cast<float>(crt::rand() + 1) / 32768.0f;
    const float r2 = static_cast<float>(crt::rand()) / 32767.0f;
    const float facing = kPi / r;
    const float angles[6][2] = {{0, kPi / 2}, {0, -facing},     {kPi / 2, facing},
                                {0, facing},  {kPi / 2, facing}, {0, facing}};
    GoalObjects.pitch_side[i] =
        Place(kPitchSideModel, length * r, -56.0f - 256.0f * r2, angles[i][0], angles[i][1]);
  }
}

Model* NewBoxModel() {
  try {
    return &SceneStore.models.emplace_back();
  } catch (const std::bad_alloc&) {
    ExFatalError("CreateGoalShadowBoxes", "Error allocating model structure");
  }
}

}  // namespace

void CreateGoalsAndNets(const void* bank, std::size_t size) {
  GoalObjects = {};
  std::vector<ParsedModel> parsed = ReadModelBank(bank, size, BankVertices::Short, kGoalBank);
  // A larger bank passes and its extra models are ignored; a smaller one would make the loop below
  // read past the end of parsed.
  if (parsed.size() < static_cast<std::size_t>(kGoalModels)) {
    const std::string code = std::string(kGoalBank) + ": " + std::to_string(parsed.size()) +
                             " models where " + std::to_string(kGoalModels) + " belong";
    ExFatalError("Damaged model bank", code.c_str());
  }
  for (int i = 0; i < kGoalModels; ++i) GoalObjects.models[i] = BuildGoalModel(parsed[i]);
  const float length = Pitch.PitchLength, width = Pitch.PitchWidth;
  const float cx = Pitch.PitchCentreX, cz = Pitch.PitchCentreZ;
  PlaceGoals(length, cz);
  GoalObjects.goal_line[0] = Place(kGoalLineModel, 0.0f, cz, 0.0f, kPi);
  GoalObjects.goal_line[1] = Place(kGoalLineModel, length, cz, 0.0f, kPi);
  PlaceFlagPosts(length, width, cx);
  GoalObjects.prop = Place(kPropModel, 0.0f, 0.0f, 0.0f, 0.0f);
  PlacePitchSideObjects(length);
  ResetGoalNetMotion();
}

void CreateGoalShadowBoxes() {
  for (int goal = 0; goal < 2; ++goal) {
    Instance* const* objects = GoalObjects.objects + goal * kObjectsPerGoal;
    // Bounds corner 0 holds the lowest x, y and z, and the last corner the highest. The four
    // objects of a goal share one position and turn, so their bounds can be joined in model space.
    SceneVertex low = objects[0]->model->bounds[0];
    SceneVertex high = objects[0]->model->bounds[kBoxCorners - 1];
    for (int i = 1; i < kObjectsPerGoal; ++i) {
      const SceneVertex& l = objects[i]->model->bounds[0];
      const SceneVertex& h = objects[i]->model->bounds[kBoxCorners - 1];
      low = {std::min(low.x, l.x), std::min(low.y, l.y), std::min(low.z, l.z), 0.0f};
      high = {std::max(high.x, h.x), std::max(high.y, h.y), std::max(high.z, h.z), 0.0f};
    }
    Model* box = NewBoxModel();
    box->primitives = StorePrimitiveBlock(PrimitiveBlock{});
    box->primitives->prepared = true;
    for (int c = 0; c < kBoxCorners; ++c) {
      // The bits of c pick the corner: 4 is x, 2 is y, 1 is z, so c = 5 is high x, low y, high z.
      // Truncation goes towards zero: -160.7 becomes -160.
      box->bounds[c] = {std::trunc((c & 4) ? high.x : low.x), std::trunc((c & 2) ? high.y : low.y),
                        std::trunc((c & 1) ? high.z : low.z), 0.0f};
    }
    Instance* shadow = CreateInstance(box, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    // The box was joined in model space, so it needs the goal's own matrix in place of the one
    // made at the origin.
    shadow->matrix = objects[0]->matrix;
    GoalObjects.shadow_box_models[goal] = box;
    GoalObjects.shadow_boxes[goal] = shadow;
  }
}
