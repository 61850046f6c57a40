// The people of a match: the four body model files of the player figures
// (player.mad, playerf.mad, keeper0.mad, keeper1.mad), and the surface
// builder that bodies and heads share.
//
// Bodies are built in the figure's own frame, the frame the motion clips
// are solved in: x along the facing, y down, z across, in drawn units; each
// part in the frame of the skeleton part it hangs from. The files keep them
// divided by the 0.6 the game multiplies them by.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "scene/figure_tims.h"
#include "scene/skeleton.h"
#include "scene/transform.h"
#include "tools/data_builder/mad_writer.h"
#include "tools/data_builder/model_writer.h"

namespace data_builder {

enum class FigureBody { Player, Slim, Keeper0, Keeper1 };
inline constexpr int kFigureBodies = 4;
inline constexpr int kFigureLevels = kFigureModelLevels;
inline constexpr int kFigureParts = kBodyParts;
// The game draws body vertices at 0.6 times their file coordinates.
inline constexpr double kBodyFileScale = kFigureVertexScaleTenths / 10.0;

// The part matrix the skinned transform takes for a vertex's fourth word
// (in an unmirrored figure); it swaps the arms, and is its own inverse, so
// a surface on skeleton part s is written with the word kWordOfPart[s].
inline constexpr int kWordOfPart[kFigureParts] = {0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 10, 11};

// Where the game's body-flag skeleton differs from the first one (offsets
// from the parent, corrections added): the head part 38 lower and the
// shoulders narrower.
struct SlimSkeletonPart {
  int part;
  double x, y, z;
};
constexpr SlimSkeletonPart SlimPart(int part) {
  const SkeletonRow& row = kInitialSkeletonTable[1][part];
  const ::SkeletonOffset& fix = kSkeletonOffsets[part];
  return {part, static_cast<double>(row.x + fix.x), static_cast<double>(row.y + fix.y),
          static_cast<double>(row.z + fix.z)};
}
inline constexpr SlimSkeletonPart kSlimSkeletonOffsets[3] = {SlimPart(1), SlimPart(2),
                                                             SlimPart(4)};
constexpr bool SlimDiffersOnlyThere() {
  for (int p = 0; p < kSkeletonParts; ++p) {
    const SkeletonRow& a = kInitialSkeletonTable[0][p];
    const SkeletonRow& b = kInitialSkeletonTable[1][p];
    const bool same = a.parent == b.parent && a.x == b.x && a.y == b.y && a.z == b.z;
    if (!same && p != 1 && p != 2 && p != 4) return false;
  }
  return true;
}
static_assert(SlimDiffersOnlyThere());

// The texels the bodies read of each TIM: the shirt's front and back
// (256-colour TIMs, the back 48 wide) up to (47, 31), every other TIM of
// the kit, keeper, common and skin banks up to (15, 15).
inline constexpr int kLargeTimWidth = 48, kLargeTimHeight = 32;
inline constexpr int kSmallTimSize = 16;

struct FigureBodyFile {
  FigureBody body;
  const char* path;  // below the program folder
};
inline constexpr FigureBodyFile kFigureBodyFiles[kFigureBodies] = {
    {FigureBody::Player, "GAMEDATA/MODELS/player.mad"},
    {FigureBody::Slim, "GAMEDATA/MODELS/playerf.mad"},
    {FigureBody::Keeper0, "GAMEDATA/MODELS/keeper0.mad"},
    {FigureBody::Keeper1, "GAMEDATA/MODELS/keeper1.mad"},
};

// The four detail levels of a body, level 0 the nearest; in each, vertices
// 0..3 are the neck ring on the torso, where the head's neck joins.
std::vector<ModelDescription> FigureBodyLevels(FigureBody body);
// The model file: the four levels' model bank (12 sections) with int16
// vertices whose fourth word is the body part.
Bytes FigureBodyFileImage(FigureBody body);

// The surface builder. A surface is a tube of elliptic rings (stations)
// along its y, closed by optional caps; the band from a station to the next
// takes that station's material, and a painter turns a band's faces into
// TIMs and texels.
struct Station {
  float y, cx, cz, rx, rz;
  int material;         // of the band below it (of the cap itself for caps)
  std::uint8_t levels;  // bit k: kept at detail level k
};
inline constexpr std::uint8_t kAllLevels = 0xf;

struct Surface {
  int part;                           // the skeleton part; written as kWordOfPart[part]
  bool head;                          // a head's surface: words and normal matrices 0
  std::span<const Station> stations;  // in order along the tube
  Station top, bottom;                // caps: their centres (levels 0: none)
  int sides[kFigureLevels];           // ring vertices at each level
  // The tube's axis leans by these per unit of y (a limb towards its next
  // joint); station centres are offsets from it.
  double lean_x = 0, lean_z = 0;
  int first_ring_sides = 0;  // non-zero: the first ring has this many, from angle 0
  bool upward = false;       // the stations run upwards (y falling)
  bool mirrored = false;     // z turned over: the other side's limb
};

// One face's corners as the painter sees them: the ring angle (unwrapped,
// counted on from the band's start, so that a band runs round once) and y.
struct FaceCorner {
  double angle;
  double y;
};
struct FaceBand {
  double y_first, y_last;  // the band's two ends
  double start;            // the angle its corners count from
};
struct FacePaint {
  std::uint32_t tim;
  std::uint8_t texels[8];
};
using Painter =
    std::function<FacePaint(int material, const FaceBand& band, std::span<const FaceCorner>)>;

struct Mesh {
  struct Vertex {
    double x, y, z;
    int word, matrix;
  };
  struct Face {
    int corners;
    std::uint16_t vertex[4];
    FacePaint paint;
  };
  std::vector<Vertex> vertices;
  std::vector<Face> faces;
};

void AddSurface(Mesh& mesh, const Surface& surface, int level, const Painter& paint);
// The mesh as a model: file coordinates (position - origin) / scale, a
// normal per vertex (its light index) from the faces round it, lit
// textured FST3 and FST4 records.
ModelDescription MeshModel(const Mesh& mesh, double scale, double origin_y = 0);

// Texel helpers for painters: `t` from 0 to 1 across `size` texels.
std::uint8_t Texel(double t, int size);
// The angle of a corner measured from the middle of the side it is on: the
// face's middle brought into -pi .. pi (front) or 0 .. 2 pi (back) and the
// corner moved with it.
double AngleNear(double corner, double middle, double centre);

}  // namespace data_builder
