// The loaded files of one match, the order their TIM banks are registered
// in (which fixes every TIM number of the match), and the scene built from
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "scene/models.h"

// One loaded file or archive member: std::malloc'd, its size in bytes.
struct LoadedFile {
  void* data = nullptr;
  std::uint32_t size = 0;
  // The file as the game names it ("GAMEDATA\\MISCTIMS.MAD", or an
  // archive's .MAD and the member), for the reports on a damaged one.
  std::string name;
};

inline constexpr int kSkinBanks = 4;
inline constexpr int kIconModels = 5;
inline constexpr int kCardModels = 3;
inline constexpr int kSceneObjectLimit = 16;  // touchline or swinging objects of a bank

struct MatchAssetsBlock {
  LoadedFile stadium_models, stadium_tims;
  LoadedFile kits[2], keeper_kits[2], backs[2];
  LoadedFile common, skins[kSkinBanks], referee_kit;
  LoadedFile goal_models, net_tims, card_tims;
  LoadedFile ball_models, ball_tims, sky_tims, sky_models, misc_tims;
  LoadedFile heads, menu_pictures;
  LoadedFile small_flags[2], flags[2];
  LoadedFile touchline_tims, touchline_models, swing_tims, swing_models;
  LoadedFile numbers[2];  // the shirt-number glyphs, kept by the session
  // First TIM numbers of the registered banks.
  std::int32_t stadium_first = 0, kit_first[2] = {}, keeper_first[2] = {}, backs_first[2] = {};
  std::int32_t common_first = 0, skin_first[kSkinBanks] = {}, referee_first = 0;
  std::int32_t net_first = 0, card_first = 0, ball_first = 0, sky_first = 0;
  std::int32_t MiscTimBase = 0, touchline_first = 0, swing_first = 0;
  std::int32_t MatchMenuTextureBase = 0;
  std::int32_t MatchFlagTims = 0;  // the four flags: home small, away small, home, away
  bool skin_loaded[kSkinBanks] = {};
  bool swinging_loaded = false;
  std::int32_t StadiumVariant = 0, SkyIndex = 0, BallIndex = 0;
  // The scene made from them.
  Instance* ball = nullptr;
  Instance* icons[kIconModels] = {};
  Instance* sky[2] = {};
  Matrix34 sky_layer_base = kIdentityMatrix34;  // the rotating layer's base
  Instance* cards[kCardModels] = {};
  Instance* touchline[kSceneObjectLimit] = {};
  std::int32_t touchline_count = 0;
  Instance* swing[kSceneObjectLimit] = {};
  std::int32_t swing_count = 0;
  // The TIM the stadium's big screen shows, -1 for none.
  std::int32_t BigScreenTim = -1;
  // The stadium variant named on the command line, -1 for none.
  std::int32_t KeywordStadium = -1;
  // The in-match menu pictures' file, which the session names for the
  // screen its menus are drawn on before every load; null loads none.
  const char* MenuPicturesFile = nullptr;
};
inline MatchAssetsBlock MatchAssets;

void LoadMatchAssets();
void AddMatchTextures();
void CreateMatchScene();
void CreateMatchObjects();
void LoadIcons();
std::int32_t GetSkyIndex();
std::int32_t GetBallIndex();
void SetModelFstFlags(Model& model, std::uint32_t value);
// Frees one of the match's files and forgets it wherever MatchAssets keeps
// it (the packing frees the registered banks).
void FreeMatchFile(void* data);
// Frees every file of MatchAssets and clears the block's files.
void FreeMatchAssetFiles();
// A loose file or an archive member, into a LoadedFile.
LoadedFile LoadMatchFile(const char* name, std::uint32_t disk_mask);
LoadedFile LoadMatchMember(std::int32_t archive, std::int32_t member);
