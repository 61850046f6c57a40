// The writer of model banks: each model's vertices (float or int16
// records), its normals with their matrix numbers and its primitive block of
// eight groups.
#pragma once

#include <vector>

#include "records/model_files.h"
#include "tools/data_builder/mad_writer.h"

namespace data_builder {

struct ModelDescription {
  std::vector<VertexImage> vertices;  // written as int16 in a short bank
  std::vector<NormalImage> normals;
  std::vector<PrimF3Image> f3;
  std::vector<PrimF4Image> f4;
  std::vector<PrimFT3Image> ft3;
  std::vector<PrimFT4Image> ft4;
  std::vector<PrimFST3Image> fst3;
  std::vector<PrimFST4Image> fst4;
  std::vector<PrimG3Image> g3;
  std::vector<PrimG4Image> g4;
};

Bytes PrimitiveBlockImage(const ModelDescription& model);
// One ModelBankEntry per model; `short_vertices` writes 8-byte int16
// records (coordinates rounded to whole units, the fourth word w, which is
// a figure body's part and 0 for other models).
Bytes ModelBankImage(const std::vector<ModelDescription>& models, bool short_vertices = false);

}  // namespace data_builder
