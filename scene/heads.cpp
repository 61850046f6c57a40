#include "scene/heads.h"

const PartAttachOffset PartAttachOffsets[4] = {
    {0, 0, 0, 0}, {0, 0, -30, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};

// Least forms until the heads are built.
void LoadMatchHeads() {}
void ScaleHeadModels(void*, std::uint32_t, const HeadScale&) {}
void ScaleModelVertices(SceneVertex*, std::uint32_t, float, float) {}
void OffsetModelVertices(SceneVertex*, std::uint32_t, const PartAttachOffset&, float, float) {}
void AddVertexOffset(SceneVertex*, std::uint32_t, const std::int16_t*) {}
void FreeMatchHeads() {}
