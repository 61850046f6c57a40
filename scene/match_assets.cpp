#include "scene/match_assets.h"

#include <cstdlib>

// Least forms until the match's assets are loaded.
void LoadMatchAssets() {}
void AddMatchTextures() {}
void CreateMatchScene() {}
void CreateMatchObjects() {}
void LoadIcons() {}
std::int32_t GetSkyIndex() { return 0; }
std::int32_t GetBallIndex() { return 0; }
void SetModelFstFlags(Model&, std::uint32_t) {}
void FreeMatchFile(void* data) { std::free(data); }
void FreeMatchAssetFiles() {}
LoadedFile LoadMatchFile(const char*, std::uint32_t) { return {}; }
LoadedFile LoadMatchMember(std::int32_t, std::int32_t) { return {}; }
