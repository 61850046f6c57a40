/*
 * Loads the files of a match into the shared MatchAssets block, registers their textures and
 * builds the scene's instances from their models. The stages depend on each other in order:
 * LoadMatchAssets fills the file buffers, AddMatchTextures turns the texture banks into first TIM
 * numbers, and CreateMatchScene hands those numbers to the models it creates. The pitch dimensions
 * must be set before the first stage, and the archives must be open. Stadium and skin numbers and
 * the model counts of the instance banks are checked before they index or fill an array, and a bad
 * one is fatal. FreeMatchAssetFiles then releases whatever buffers the block still holds.
 */
#include "scene/match_assets.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numbers>
#include <string>

#include "database/match_teams.h"
#include "match/match_state.h"
#include "match/pitch_dimensions.h"
#include "platform/data_files.h"
#include "platform/errors.h"
#include "records/detail_settings.h"
#include "records/match_settings.h"
#include "records/network_game.h"
#include "records/team_ids.h"
#include "render/render_globals.h"
#include "render/renderer_drivers.h"
#include "scene/figures.h"
#include "scene/goals.h"
#include "scene/heads.h"
#include "scene/mad_archives.h"
#include "scene/pitch.h"
#include "scene/scene_maths.h"
#include "scene/stadium.h"
#include "scene/stadium_table.h"
#include "scene/tim_list.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Loose files outside the twelve archives, read whole through LoadMatchFile.
constexpr const char* kBacksFile = "GAMEDATA\\TEAMS\\BACKS.MAD";
constexpr const char* kGoalModelsFile = "GAMEDATA\\MODELS\\NEWNET.MAD";
constexpr const char* kNetTimsFile = "GAMEDATA\\MODELS\\NETTIMS.MAD";
constexpr const char* kCardTimsFile = "GAMEDATA\\MODELS\\CARDTIMS.MAD";
constexpr const char* kMiscTimsFile = "GAMEDATA\\MISCTIMS.MAD";
constexpr const char* kHeadsFile = "GAMEDATA\\HEADS\\HEADS.MAD";
constexpr const char* kIconsFile = "gamedata\\models\\icons.mad";
constexpr const char* kCardsFile = "gamedata\\models\\cards.mad";

// A custom team's kits lie in a folder numbered from 1, made from its file
// index alone.
constexpr int kCustomFolderBase = kFirstCustomFileIndex - 1;
constexpr std::int16_t kCustomHomeKit = -1;  // 0xffff; any other negative word: away

constexpr std::int32_t kLastStadiumVariant = kStadiumVariants - 1;
constexpr int kSkyLayerLimit = 2;
constexpr int kHandRow = 3;  // PartAttachOffsets' hand row
constexpr std::uint32_t kCloudLayerFstFlags = 3;

// The detail switches the set-up lights with: the players' for the heads,
// the ball and objects' for the goals.
constexpr int kPlayersLitSwitch = 2;
constexpr int kObjectsLitSwitch = 4;

// The current match's settings when there is one, otherwise the front end's. The reference is
// writable on purpose: LoadStadium and GetSkyIndex store corrected values in it for later readers.
MatchSettings& SettingsInForce() {
  return Match.CurrentMatchSettings ? *Match.CurrentMatchSettings : CurrentFrontEndSettings();
}

// The settings come from the front end, a saved game or a peer: a stadium
// past the table is refused before it indexes anything.
std::int32_t CheckedStadium(const MatchSettings& settings) {
  if (settings.Stadium >= kStadiumCount) {
    char code[64];
    std::snprintf(code, sizeof code, "Stadium %d is not one of 0..%d", settings.Stadium,
                  kStadiumCount - 1);
    ExFatalError("LoadMatchAssets", code);
  }
  return settings.Stadium;
}

// Every file the block holds, for the freeing.
std::array<LoadedFile*, 34> AllFiles(MatchAssetsBlock& a) {
  // Pointers into the block itself, so that FreeMatchFile can clear an entry in place. A new
  // LoadedFile in the block must be listed here and the array's length raised with it. A length
  // larger than the list would leave null pointers at the end, which the freeing loops would
  // dereference.
  return {&a.stadium_models,   &a.stadium_tims,     &a.kits[0],         &a.kits[1],
          &a.keeper_kits[0],   &a.keeper_kits[1],   &a.backs[0],        &a.backs[1],
          &a.common,           &a.skins[0],         &a.skins[1],        &a.skins[2],
          &a.skins[3],         &a.referee_kit,      &a.goal_models,     &a.net_tims,
          &a.card_tims,        &a.ball_models,      &a.ball_tims,       &a.sky_tims,
          &a.sky_models,       &a.misc_tims,        &a.heads,           &a.menu_pictures,
          &a.small_flags[0],   &a.small_flags[1],   &a.flags[0],        &a.flags[1],
          &a.touchline_tims,   &a.touchline_models, &a.swing_tims,      &a.swing_models,
          &a.numbers[0],       &a.numbers[1]};
}

// High player detail keeps the nearer levels farther out.
void SetFigureDetailDepths() {
  constexpr float kNormalDetail[3] = {2048, 4096, 7000};
  constexpr float kHighDetail[3] = {5120, 7000, 9000};
  // Option 1 alone selects the high set; any other value gets the normal one. The first level then
  // reaches to 5120 instead of 2048.
  const float* depths = DetailSettings.PlayerDetailOption == 1 ? kHighDetail : kNormalDetail;
  std::copy(depths, depths + 3, Figures.FigureDetailDepths);
}

// The day variant, or the floodlit one in the evening and night weathers;
// a stadium named on the command line overrides both. A keyword past the
// variants would load a member that does not exist and index the stadium
// table past its end: it counts as no keyword.
void LoadStadium(MatchSettings& settings) {
  MatchAssetsBlock& a = MatchAssets;
  const std::int32_t keyword = a.KeywordStadium;
  std::int32_t v;
  if (keyword >= 0 && keyword <= kLastStadiumVariant) {
    // The keyword is a variant number, not a stadium number: 7 is stadium 3 with its floodlit
    // variant. The stadium is written back to the settings because the start spot, the sky and the
    // pitch shading read it from there afterwards. The weather stays as it was.
    v = keyword;
    settings.Stadium = static_cast<std::uint8_t>(v / 2);
  } else {
    // Each stadium has two variants, the even one for day. Stadium 3 in weather 6 becomes 2 * 3 +
    // 1 = 7.
    v = 2 * CheckedStadium(settings);
    if (settings.Weather >= 5 && settings.Weather <= 9) ++v;
  }
  a.StadiumVariant = v;
  // A variant owns two neighbouring members, models first and textures second: variant 7 reads
  // members 14 and 15.
  a.stadium_models = LoadMatchMember(MAD_STADIA, 2 * v);
  a.stadium_tims = LoadMatchMember(MAD_STADIA, 2 * v + 1);
}

// The pair of one axis: the offset and 512 beyond the last quarter line,
// the offset and -512 before the first, nothing in between.
void SetQuarterPair(std::int16_t pair[2], std::int32_t at, std::int32_t first, std::int32_t last,
                    std::int16_t offset) {
  // A position exactly on a quarter line counts as in between and keeps both zeros.
  pair[0] = pair[1] = 0;
  if (at > last) {
    pair[0] = offset;
    pair[1] = 512;
  } else if (at < first) {
    pair[0] = offset;
    pair[1] = -512;
  }
}

// The match engine's spot for the start: the far touchline at the halfway
// line, and the pairs of the quarters it lies in, halved in a corner.
void SetStartSpot(const MatchSettings& settings) {
  // The quarter lines come from whole-number division: a length of 8000 puts them at 2000 and
  // 6000. A spot at the middle of that length gets the pair {0, 0}, while one at x = 1500 gets
  // {-200, -512}.
  const std::int32_t length = Pitch.PitchLength, width = Pitch.PitchWidth;
  const std::int32_t first_x = length / 4, last_x = 3 * length / 4;
  const std::int32_t first_z = width / 4, last_z = 3 * width / 4;
  std::int32_t x = Pitch.PitchCentreX;
  if (settings.Stadium == 1) x -= 2048;
  // Twice the centre is the touchline away from z = 0. With the centre at half the width this is
  // the width itself, past the last quarter line, so the z pair is {200, 512}.
  const std::int32_t z = 2 * Pitch.PitchCentreZ;
  Match.RestartSpot.x = static_cast<std::int16_t>(x);
  Match.RestartSpot.z = static_cast<std::int16_t>(z);
  std::int16_t(&pairs)[2][2] = Match.RestartSpotPairs;
  SetQuarterPair(pairs[0], x, first_x, last_x, -200);
  SetQuarterPair(pairs[1], z, first_z, last_z, 200);
  // The second value of a pair is nonzero exactly when the spot lies in an outer quarter, so two
  // nonzero values mean a corner. {-200, -512} and {200, 512} then become {-200, -256} and {200,
  // 256}; the offsets are not halved.
  if (pairs[0][1] != 0 && pairs[1][1] != 0) {
    pairs[0][1] = static_cast<std::int16_t>(pairs[0][1] / 2);
    pairs[1][1] = static_cast<std::int16_t>(pairs[1][1] / 2);
  }
}

// Kit 2 is used by both keepers or by neither: 0 and 2 become 2 and 2. The results are member
// numbers in the keeper kit archive, so this has to run before the kits are loaded.
void SetKeeperKitNumbers(const MatchSettings& settings) {
  std::int32_t* numbers = Figures.KeeperKitNumbers;
  numbers[0] = settings.HomeKeeperKit;
  numbers[1] = settings.AwayKeeperKit;
  if (numbers[0] == 2 || numbers[1] == 2) numbers[0] = numbers[1] = 2;
}

LoadedFile LoadKit(const MatchSettings& settings, int team) {
  const std::int16_t kit = TeamKitNumber(settings, team);
  const std::uint16_t index = TeamRecordOf(settings, team);
  // Both conditions are needed. A custom team with a kit number of 0 or more wears an ordinary kit
  // from the archive, and a negative number on an ordinary team falls through to the archive,
  // where it is fatal as a member that does not exist.
  if (index >= kFirstCustomFileIndex && kit < 0) {
    char name[64];
    // The first custom file index gives folder CTEAM001. Kit -1 reads HOME and -2 reads AWAY.
    std::snprintf(name, sizeof name, "GAMEDATA\\TEAMS\\CUSTOM\\CTEAM%03d\\%s\\TIMS.MAD",
                  index - kCustomFolderBase, kit == kCustomHomeKit ? "HOME" : "AWAY");
    return LoadMatchFile(name, DISK_EVERY_KIND);
  }
  return LoadMatchMember(MAD_KITS, kit);
}

// A skin number indexes the four skin banks: one from outside them (a
// damaged squad or a peer's) is refused.
void LoadSkins() {
  MatchAssetsBlock& a = MatchAssets;
  // The flags are cleared first because a previous match may have left some set. AddMatchTextures
  // trusts them to tell which banks have data.
  for (bool& loaded : a.skin_loaded) loaded = false;
  for (int figure = 0; figure < kMatchSquadEntries; ++figure) {
    // Compared as unsigned, a negative number would turn into a huge one, so the single upper
    // bound covers both ends.
    const std::uint32_t skin = MatchTeams.MatchSquads[figure].skin;
    if (skin >= static_cast<std::uint32_t>(kSkinBanks)) {
      char code[64];
      std::snprintf(code, sizeof code, "Skin %u of figure %d is not one of 0..%d", skin, figure,
                    kSkinBanks - 1);
      ExFatalError("LoadMatchAssets", code);
    }
    // Many figures share a skin. Loading its bank again would overwrite the pointer and leak the
    // first buffer.
    if (a.skin_loaded[skin]) continue;
    // Member 0 of this archive is the common figure textures, so skins 0 to 3 are members 1 to 4.
    a.skins[skin] = LoadMatchMember(MAD_COMMON, static_cast<std::int32_t>(skin) + 1);
    a.skin_loaded[skin] = true;
  }
}

void LoadFlagsAndObjects(const MatchSettings& settings) {
  MatchAssetsBlock& a = MatchAssets;
  // One flag number selects the member in both flag archives, so the two must list the flags in
  // the same order.
  for (int team = 0; team < 2; ++team)
    a.small_flags[team] = LoadMatchMember(MAD_SMLFLAGS, TeamFlag(settings, team));
  for (int team = 0; team < 2; ++team) a.flags[team] = LoadMatchMember(MAD_FLAGS, TeamFlag(settings, team));
  a.touchline_tims = LoadMatchMember(MAD_OBJECTS, 2);
  a.touchline_models = LoadMatchMember(MAD_OBJECTS, 3);
  // Kept in the block because the texture and instance stages must make the same choice as this
  // one. Without the practice flag the two swinging files are not read, and both stages skip them.
  a.swinging_loaded = (settings.MatchFlags & MATCH_PRACTICE_FREE_KICKS) != 0;
  if (a.swinging_loaded) {
    a.swing_tims = LoadMatchMember(MAD_OBJECTS, 0);
    a.swing_models = LoadMatchMember(MAD_OBJECTS, 1);
  }
}

// A file's name for a report, with what the match takes it for.
std::string Named(const LoadedFile& file, const char* role) {
  return file.name + " (" + role + ")";
}

// Returns the TIM number given to the bank's first texture. The temporary name lives until the
// call has returned, which is as long as its c_str() may be used.
std::int32_t Register(LoadedFile& file, const char* role) {
  return RegisterTimBank(file.data, file.size, Named(file, role).c_str());
}

// The models a float bank holds, from its directory; fatal, naming the
// bank, unless there are `least` to `room` of them.
void CheckModelCount(const LoadedFile& file, const char* name, int least, int room) {
  // The first word is the offset of the first model, and the directory fills the space before it.
  // Dividing by the size of an entry therefore gives the number of entries. A null or too short
  // file leaves 0, which passes only where `least` is 0.
  std::uint32_t first = 0;
  if (file.data && file.size >= sizeof first) std::memcpy(&first, file.data, sizeof first);
  const std::uint32_t count = first / sizeof(ModelBankEntry);
  if (count >= static_cast<std::uint32_t>(least) && count <= static_cast<std::uint32_t>(room))
    return;
  char code[160];
  if (least == room)
    std::snprintf(code, sizeof code, "%s: %u models where %d belong", name, count, least);
  else
    std::snprintf(code, sizeof code, "%s: %u models where %d to %d belong", name, count, least,
                  room);
  ExFatalError("Damaged model bank", code);
}

std::int32_t MakeInstances(std::uint32_t first_tim, const LoadedFile& file, const char* role,
                           Instance** out, int least, int room, float x, float z, float b) {
  // Held in a variable because both calls below use its characters.
  const std::string name = Named(file, role);
  // The check has to come first: CreateMadInstances is given `out` without its length, so `room`
  // is what keeps a bank with too many models from running past the caller's array.
  CheckModelCount(file, name.c_str(), least, room);
  return CreateMadInstances(first_tim, file.data, file.size, name.c_str(), out, x, 0.0f, z, 0.0f,
                            b);
}

void CreateBall() {
  MatchAssetsBlock& a = MatchAssets;
  // The bank must hold exactly one model. It goes through a one-element array because the
  // instances are returned in an array of pointers.
  Instance* ball[1] = {};
  MakeInstances(static_cast<std::uint32_t>(a.ball_first), a.ball_models, "the ball's models",
                ball, 1, 1, 0.0f, 0.0f, kPi);
  a.ball = ball[0];
  ScaleModel(*a.ball->model, 1250, 1250, 1250);
}

void CreateSky() {
  MatchAssetsBlock& a = MatchAssets;
  // Skies 0 to 2 must bring a second model, the cloud layer. The others pass the check with one
  // model or two.
  const bool two_layers = a.SkyIndex < 3;
  // Cleared beforehand so that a sky of one model does not keep the pointer of an earlier match's
  // cloud layer.
  a.sky[1] = nullptr;
  MakeInstances(static_cast<std::uint32_t>(a.sky_first), a.sky_models, "the sky's models", a.sky,
                two_layers ? 2 : 1, kSkyLayerLimit, Pitch.PitchCentreX, Pitch.PitchCentreZ, kPi);
  ScaleModel(*a.sky[0]->model, 100000, 130000, 100000);
  if (!two_layers) return;
  ScaleModel(*a.sky[1]->model, 100000, 130000, 100000);
  SetModelFstFlags(*a.sky[1]->model, kCloudLayerFstFlags);
  a.sky_layer_base = a.sky[1]->matrix;
}

// The referee's cards and the assistants' flag, built into the hand's
// space of figure 22, the referee.
void CreateCards() {
  MatchAssetsBlock& a = MatchAssets;
  // This file stays in a local variable and never enters the block, so FreeMatchAssetFiles knows
  // nothing of it and it is freed here.
  LoadedFile file = LoadMatchFile(kCardsFile, DISK_UNLESS_COMPACT);
  MakeInstances(static_cast<std::uint32_t>(a.card_first), file, "the referee's cards", a.cards,
                kCardModels,
                kCardModels, 0.0f, 0.0f, 0.0f);
  std::free(file.data);  // the models are parsed out of it
  // The sizes of the referee's figure must be set by now, as the hand's offset is scaled by them
  // into the vertices once.
  const float w = Figures.FigureWidthScale[kRefereeEntry];
  const float h = Figures.FigureHeightScale[kRefereeEntry];
  for (int card = 0; card < kCardModels; ++card) {
    Model& m = *a.cards[card]->model;
    // The first two models are the cards, and only they are scaled and turned. This comes before
    // the shift to the hand: the turns work about the origin, and a later one would swing the
    // models away from the hand. The three turns do not commute either, so their order is part of
    // the result.
    if (card < 2) {
      ScaleModel(m, 1024, 1024, 1024);
      RotateModelVertices(m, 1, kPi / 2);
      RotateModelVertices(m, 2, kPi / 2);
      RotateModelVertices(m, 1, kPi / 8);
    }
    OffsetModelVertices(m.vertices, m.vertex_count, PartAttachOffsets[kHandRow], w, h);
    TranslateModel(m, card < 2 ? 25 : 10, 60, 0);
  }
}

void CreateSceneObjects() {
  MatchAssetsBlock& a = MatchAssets;
  // An empty bank is accepted here, since the least count is 0. The returned count tells how many
  // entries of the array are in use.
  a.touchline_count = MakeInstances(static_cast<std::uint32_t>(a.touchline_first),
                                    a.touchline_models, "the touchline objects", a.touchline, 0,
                                    kSceneObjectLimit, 0.0f, 0.0f, 0.0f);
  // Set before the early return, so that a match without the swinging object does not keep the
  // count of an earlier one.
  a.swing_count = 0;
  if (!a.swinging_loaded) return;
  a.swing_count = MakeInstances(static_cast<std::uint32_t>(a.swing_first), a.swing_models,
                                "the swinging object", a.swing, 0, kSceneObjectLimit, 0.0f, 0.0f,
                                0.0f);
}

}  // namespace

// The order carries dependencies. LoadStadium may replace the stadium in the settings, so it runs
// before SetStartSpot and GetSkyIndex read it, and the keeper kit numbers must be settled before
// the loop uses them. Nothing is freed first: buffers still held from an earlier match have to be
// released before this is called.
void LoadMatchAssets() {
  MatchAssetsBlock& a = MatchAssets;
  MatchSettings& settings = SettingsInForce();
  SetFigureDetailDepths();
  LoadStadium(settings);
  SetStartSpot(settings);
  SetKeeperKitNumbers(settings);
  for (int team = 0; team < 2; ++team) {
    a.kits[team] = LoadKit(settings, team);
    a.keeper_kits[team] = LoadMatchMember(MAD_KEEPRKIT, Figures.KeeperKitNumbers[team]);
  }
  // The same file is read twice, so each side has its own buffer.
  a.backs[0] = LoadMatchFile(kBacksFile, DISK_UNLESS_COMPACT);
  a.backs[1] = LoadMatchFile(kBacksFile, DISK_UNLESS_COMPACT);
  a.common = LoadMatchMember(MAD_COMMON, 0);
  a.referee_kit = LoadMatchMember(MAD_REFKIT, settings.RefereeKit);
  LoadSkins();
  a.goal_models = LoadMatchFile(kGoalModelsFile, DISK_UNLESS_COMPACT);
  a.net_tims = LoadMatchFile(kNetTimsFile, DISK_UNLESS_COMPACT);
  a.card_tims = LoadMatchFile(kCardTimsFile, DISK_UNLESS_COMPACT);
  // The index is stored and used for both loads because GetBallIndex may draw at random. A second
  // call could pair one ball's models with another's textures.
  a.BallIndex = GetBallIndex();
  a.ball_models = LoadMatchMember(MAD_BALLS, 2 * a.BallIndex);
  a.ball_tims = LoadMatchMember(MAD_BALLS, 2 * a.BallIndex + 1);
  a.SkyIndex = GetSkyIndex();
  // Here the textures are the even member and the models the odd one, the opposite of the balls
  // and the stadia. Sky 6 reads its textures from member 12 and its models from member 13.
  a.sky_tims = LoadMatchMember(MAD_SKIES, 2 * a.SkyIndex);
  a.sky_models = LoadMatchMember(MAD_SKIES, 2 * a.SkyIndex + 1);
  a.misc_tims = LoadMatchFile(kMiscTimsFile, DISK_UNLESS_COMPACT);
  a.heads = LoadMatchFile(kHeadsFile, DISK_UNLESS_COMPACT);
  LoadMatchHeads();
  // Without a file name the entry is empty, and its null data tells AddMatchTextures to register
  // nothing.
  a.menu_pictures =
      a.MenuPicturesFile ? LoadMatchFile(a.MenuPicturesFile, DISK_MAXIMUM_ONLY) : LoadedFile{};
  LoadFlagsAndObjects(settings);
}

// The order fixes every TIM number of the match: the figure models, the
// decals and the overlays count on it.
void AddMatchTextures() {
  MatchAssetsBlock& a = MatchAssets;
  a.common_first = Register(a.common, "the common figure textures");
  // A bank that was not loaded takes no TIM numbers and its skin_first is left alone. The numbers
  // after it therefore shift with the skins in play, and must be taken from the stored first
  // numbers, not from constants.
  for (int s = 0; s < kSkinBanks; ++s) {
    if (a.skin_loaded[s]) a.skin_first[s] = Register(a.skins[s], "a skin bank");
  }
  a.kit_first[0] = Register(a.kits[0], "the home kit");
  a.kit_first[1] = Register(a.kits[1], "the away kit");
  a.keeper_first[0] = Register(a.keeper_kits[0], "the home keeper kit");
  a.keeper_first[1] = Register(a.keeper_kits[1], "the away keeper kit");
  a.net_first = Register(a.net_tims, "the net textures");
  a.card_first = Register(a.card_tims, "the card textures");
  a.stadium_first = RegisterStadiumTimBank(a.stadium_tims.data, a.stadium_tims.size,
                                           Named(a.stadium_tims, "the stadium textures").c_str());
  a.referee_first = Register(a.referee_kit, "the referee kit");
  a.ball_first = Register(a.ball_tims, "the ball textures");
  a.sky_first = Register(a.sky_tims, "the sky textures");
  a.MiscTimBase = Register(a.misc_tims, "the match's other textures");
  a.touchline_first = Register(a.touchline_tims, "the touchline objects' textures");
  a.swing_first = 0;
  if (a.swinging_loaded)
    a.swing_first = Register(a.swing_tims, "the swinging object's textures");
  // Without a file named by the session (a test of the scene alone) there
  // are no menu pictures to register.
  a.MatchMenuTextureBase = a.menu_pictures.data
                               ? Register(a.menu_pictures, "the in-match menu pictures")
                               : TimLists.TimCount;
  // Taken before the four flags are added, so it is the number of the first. They follow in this
  // order: home small flag, away small flag, home flag, away flag. Adding anything between them
  // would break counting from this base.
  a.MatchFlagTims = TimLists.TimCount;
  AddSingleTim(a.small_flags[0].data, a.small_flags[0].size,
               Named(a.small_flags[0], "the home small flag").c_str());
  AddSingleTim(a.small_flags[1].data, a.small_flags[1].size,
               Named(a.small_flags[1], "the away small flag").c_str());
  AddSingleTim(a.flags[0].data, a.flags[0].size, Named(a.flags[0], "the home flag").c_str());
  AddSingleTim(a.flags[1].data, a.flags[1].size, Named(a.flags[1], "the away flag").c_str());
}

// Needs the first TIM numbers from AddMatchTextures. It reads the stadium's models and the other
// model buffers, so FreeMatchAssetFiles must not have run yet.
void CreateMatchScene() {
  MatchAssetsBlock& a = MatchAssets;
  CreateBall();
  InitialiseStadiumMatrix();
  addnewstadium(static_cast<std::uint32_t>(a.stadium_first), a.stadium_models.data,
                a.stadium_models.size, Pitch.PitchCentreX, 0.0f, Pitch.PitchCentreZ, 0.0f, kPi);
  BuildPitchShadeGrid(CheckedStadium(SettingsInForce()), 1);
  LoadIcons();
  CreateSky();
  CreateMatchObjects();
}

void CreateMatchObjects() {
  MatchAssetsBlock& a = MatchAssets;
  // The lighting mode is a global, so it is set before the models it applies to are prepared. It
  // is switched again below for the goals and keeps that second value afterwards.
  RenderGlobals.LightingMode = RenderSwitches.frame.words[kPlayersLitSwitch];
  for (std::int32_t h = 0; h < kHeadCount; ++h) {
    if (Heads.HeadUsed[h]) PrepareHeadModels(h, static_cast<std::uint32_t>(Heads.HeadFirstTims[h]));
  }
  // The heads' file is released as soon as the models in use are prepared. FreeMatchFile also
  // clears the block's entry, so the later freeing of all files does not free it a second time.
  FreeMatchFile(a.heads.data);
  SetupHeads();
  RenderGlobals.LightingMode = RenderSwitches.frame.words[kObjectsLitSwitch];
  CreateGoalsAndNets(a.goal_models.data, a.goal_models.size);
  CreateGoalShadowBoxes();
  CreateCards();
  CreateSceneObjects();
}

void LoadIcons() {
  // The count must be exactly kIconModels, since the loop below dereferences every entry of the
  // array.
  LoadedFile file = LoadMatchFile(kIconsFile, DISK_UNLESS_COMPACT);
  MakeInstances(0, file, "the match icons", MatchAssets.icons, kIconModels, kIconModels, 0.0f, 0.0f,
                0.0f);
  std::free(file.data);  // the models are parsed out of it
  for (Instance* icon : MatchAssets.icons) ScaleModel(*icon->model, 3072, 4096, 3072);
}

std::int32_t GetSkyIndex() {
  MatchSettings& settings = SettingsInForce();
  const std::int32_t base = kStadiumTable[CheckedStadium(settings)].sky;
  // The weather picks a group of skies and the stadium's own number a place in it, the groups
  // lying four apart. A stadium with base 2 has sky 2 in weather 0, 10 in weather 3 and 6 in
  // weather 7.
  switch (settings.Weather) {
    case 0:
      return base;
    case 1:
    case 2:
      return base + 16;
    case 3:
      return base + 8;
    case 4:
      return base + 12;
    case 5:
      return base + 20;
    case 6:
    case 7:
    case 8:
    case 9:
      return base + 4;
    default:
      // An unknown weather is stored as 0, so code that reads the settings later agrees with the
      // sky chosen here.
      settings.Weather = 0;
      return base;
  }
}

// Peers of a network game must load the same ball without a draw of their
// own.
std::int32_t GetBallIndex() {
  const std::int32_t weather = SettingsInForce().Weather;
  // These two weathers fix the ball before the network test. Nothing is drawn, so peers with the
  // same weather still agree.
  if (weather == 3 || weather == 8) return 5;
  if (NetGame.NetworkGame) return 2;
  // The size of the draw depends on the weather too: 3 in weather 0 and 4 in the others that get
  // this far.
  return SceneRandom(weather != 0 ? 4 : 3);
}

// The value replaces the old flags and is not merged with them. Only these two kinds of primitive
// are changed, and through a pointer, so another model using the same primitives would change as
// well.
void SetModelFstFlags(Model& model, std::uint32_t value) {
  for (PrimFST3& p : model.primitives->fst3) p.flags = value;
  for (PrimFST4& p : model.primitives->fst4) p.flags = value;
}

// Clears each entry that holds the pointer, its size and name included, so a later pass over the
// block finds nothing to free. A pointer that is not in the block is simply freed. Null returns at
// once.
void FreeMatchFile(void* data) {
  if (!data) return;
  std::free(data);
  for (LoadedFile* file : AllFiles(MatchAssets)) {
    if (file->data == data) *file = {};
  }
}

// Calling it twice does no harm, as the entries are null the second time. skin_loaded and
// swinging_loaded are not reset, so AddMatchTextures must not run again before the next load.
void FreeMatchAssetFiles() {
  for (LoadedFile* file : AllFiles(MatchAssets)) FreeMatchFile(file->data);
}

LoadedFile LoadMatchFile(const char* name, std::uint32_t disk_mask) {
  // The size is a global of the file reader, so it is picked up right after this read, before
  // another one can replace it.
  void* data = LoadWholeFile(name, disk_mask);
  return {data, ExDataFiles.LoadedFileSize, name};
}

LoadedFile LoadMatchMember(std::int32_t archive, std::int32_t member) {
  // This lookup comes first because it ends the program on a wrong archive or member number, or on
  // closed archives. The indexing of the archive table below relies on that.
  const std::uint32_t size = MadArchiveMember(archive, member).size;
  // The longest base path, ".MAD" and the terminator need at most 260 + 4 + 1 = 265 of the 268
  // bytes. The finished name reads like "GAMEDATA/MODELS/BALLS.MAD member 3".
  char path[kMadBasePathLength + 8] = {};
  std::snprintf(path, sizeof path, "%.*s.MAD", kMadBasePathLength,
                MadArchives.archives[archive].base_path);
  return {LoadMadArchiveEntry(archive, member), size,
          std::string(path) + " member " + std::to_string(member)};
}
