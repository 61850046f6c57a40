// The player figures' set-up: the skeleton corrections of the program's run
// and, at each match, every figure's body models, kit textures and shirt
// backs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/mad_files.h"
#include "scene/figures.h"
#include "scene/models.h"

// Adds the skeleton corrections row by row to both skeleton tables; the
// session calls it once per program run, before the first match.
void ApplySkeletonOffsets();

// What a figure is, by its number.
enum class FigureKind { Player, Official, Substitute };
FigureKind KindOfFigure(std::int32_t figure);
// 0 or 1, or 2 for the officials.
std::int32_t TeamOfFigure(std::int32_t figure);
// The figure's MatchSquads entry: players their own, the officials 22..24,
// the substitutes 25..34.
std::int32_t SquadEntryOfFigure(std::int32_t figure);
// The figure a substitute record draws (its index names its squad entry),
// -1 for an index outside the bench.
std::int32_t FigureOfSubstitute(std::int32_t squad_entry);

// The first TIM numbers a figure's textures come from.
struct FigureTimBases {
  std::int32_t kit = 0, keeper_kit = 0, common = 0, shirt_back = 0;
};
// The bases of a figure's set (0 normal, 1 alternate).
FigureTimBases FigureBasesOf(std::int32_t figure, std::int32_t set);
// The real TIM of local TIM `local` in the figure's model of `set`.
std::int32_t MapFigureTim(std::int32_t local, const FigureTimBases& bases, std::int32_t figure,
                          std::int32_t set);

// The figures' body models, after the shirt numbers are drawn.
void LoadPlayerModels();
// The four detail models of one set (0 normal, 1 alternate) of a figure.
void BuildFigureModels(std::int32_t figure, std::int32_t set);
// A body model of one level: its TIMs mapped, the shirt-back records noted
// for the model's key the first time it is seen, colours converted, bounds.
Model* SetPlayerModel(SceneVertex* vertices, PrimitiveBlock* primitives,
                      const FigureTimBases& bases, std::uint32_t vertex_count,
                      std::int32_t figure, std::int32_t level, std::int32_t set);
// One level's vertices into the pool: times 0.6, the fourth float the
// body part. A part word outside 0..11 would index past the part matrices:
// fatal, naming the file.
SceneVertex* AddBodyVertices(const std::uint8_t* image, std::size_t size,
                             const ModelBankEntry& entry, const char* name);
// A copy of the whole file, its size the last directory entry's end.
std::vector<std::uint8_t> CopyOfMad(const void* mad, std::uint32_t size, const char* name);
// Exchanges the figure's bodies with its other set when `want_alternate`
// is not the set in use.
void SetFigureAltModels(std::int32_t figure, std::int32_t want_alternate);
// Copies the plain back of the figure's team and set into its shirt back.
void ApplyFigureKit(std::int32_t figure);
// Points the shirt-back primitives of the figure's four bodies of the set
// in use at TIM `tim`.
void SetFigureBackTim(std::int32_t figure, std::int32_t tim);
// The shirt-back TIM a figure wears.
std::int32_t FigureShirtBackTim(std::int32_t figure);
