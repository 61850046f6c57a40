// Every message network play exchanges, as byte images: over the session
// service in the lobby and the match, and through the online game service.
// All integers are little-endian; byte 0 of a game message is its kind and
// receivers read only that byte of the kind. Each message has one image, one
// builder (which writes 0 into every unused byte) and one reader (which
// checks the kind against the size and every value that indexes a table,
// and gives back the image with its unused bytes cleared, or a refusal).
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "match/controls/controllers.h"
#include "records/match_settings.h"
#include "records/option_tables.h"

static_assert(std::endian::native == std::endian::little,
              "the message images are read in place on a little-endian machine");

enum NetMessageKind : std::uint8_t {
  NET_HELLO = 0,
  NET_HOST_SETTINGS = 1,
  NET_PLAYER_IDS = 2,
  NET_START_SETTINGS = 3,
  NET_PLAYER_COUNT = 4,
  NET_PING = 5,  // the online control messages
  NET_FRAME8 = 6,
  NET_CONTROL_OPTIONS = 7,
  NET_CLIENT_INPUT = 8,
  NET_ALL_CONTROL_OPTIONS = 9,
  NET_PLAYER_LEFT = 10,
  NET_FRAME2 = 11,
  NET_FRAME4 = 12,
  NET_RESEND = 13,
  NET_PAUSE = 14,
  NET_ONLINE_JOIN = 14,  // the same kind in the online lobby
  NET_UNPAUSE = 15,
  NET_ONLINE_ROSTER = 15,
  NET_ONLINE_START = 16,
  NET_OUT_OF_SYNC = 17,
  NET_ONLINE_ANNOUNCE = 18,
  NET_SERVICE_FRAME = 19,
  NET_ONLINE_WELCOME = 19,
  NET_SETTINGS = 21,
  NET_PAUSE_REQUEST = 22,
  NET_UNPAUSE_REQUEST = 23,
};

inline constexpr int kNetSlots = 8;
inline constexpr int kNetDataFileChecksums = 15;
inline constexpr int kBuildStampBytes = 27;      // the 25-character text and two zeros
inline constexpr int kBuildStampCompared = 26;   // the last zero is never compared
inline constexpr std::uint32_t kNetTeamIdLimit = 672;
inline constexpr std::uint16_t kNetNoTeam = 0xFFFF;
inline constexpr int kNetSlotSideCount = 3;      // 0 first team, 1 undecided, 2 second team
inline constexpr int kNetMatchLengthChoices = 5;  // match option 12
inline constexpr int kOnlineRosterPlayers = 4;    // what the roster's layout holds
inline constexpr int kOnlineNameBytes = 16;
inline constexpr int kServiceInputBytes = 11;     // a player's type byte and input in a frame
inline constexpr std::uint8_t kServiceFreshInput = 8;

// The online service's three tags and the sender of its merged frames.
inline constexpr std::int16_t kOnlineTagToPlayers = 0;
inline constexpr std::int16_t kOnlineTagControl = -1;
inline constexpr std::int16_t kOnlineTagServiceInput = -3;
inline constexpr std::int16_t kOnlineSenderService = -3;

// Why a reader refused a message.
enum class NetRefusal : std::uint8_t {
  kNone,
  kSize,    // the size is not the kind's
  kKind,    // byte 0 is another kind
  kSlot,    // a slot number of 8 or more
  kSide,    // a slot side past 2
  kTeam,    // a team id of 672 or more, other than 0xFFFF
  kOption,  // match option 12 past 4
  kCount,   // a player count other than -1 or 1..8, or a roster of more than four
};

template <typename Fields>
struct NetRead {
  NetRefusal refusal = NetRefusal::kNone;
  Fields fields = {};
  explicit operator bool() const { return refusal == NetRefusal::kNone; }
};

using NetBytes = std::span<const std::uint8_t>;

// Every image but a merged frame's player entry lies at its natural
// alignment, so the sizes asserted below show there is no padding and a
// field can be reached by reference.
struct NetHelloImage {
  std::uint8_t kind;         // +0 0 (a 16-bit word)
  std::uint8_t kind_high;    // +1
  std::uint8_t slot;         // +2 the slot the host gave the new player
  std::uint8_t unused_3;     // +3
};
static_assert(sizeof(NetHelloImage) == 4);

struct NetHostSettingsImage {
  std::uint8_t kind;                               // +0 1 (a 16-bit word)
  std::uint8_t kind_high;                          // +1
  std::uint8_t build_stamp[kBuildStampBytes];      // +2
  std::uint8_t unused_29[11];                      // +29
  std::uint32_t slot_ids[kNetSlots];               // +40 the match id table
  std::uint32_t first_team_ids[4];                 // +72
  std::uint32_t second_team_ids[4];                // +88
  std::uint32_t checksums[kNetDataFileChecksums];  // +104
  std::uint32_t slot_sides[kNetSlots];             // +164
  std::uint16_t home_team;                         // +196
  std::uint16_t away_team;                         // +198
  std::uint16_t option0;                           // +200
  std::uint16_t option1;                           // +202
  std::uint16_t unused_204;                        // +204
  std::uint16_t option3;                           // +206
  std::uint16_t option5;                           // +208
  std::int16_t option7;                            // +210 sign-extended from its byte
  std::uint16_t option8;                           // +212
  std::uint16_t option9;                           // +214
  std::uint16_t option6;                           // +216
  std::uint16_t option12;                          // +218 the match length index
  std::uint16_t image_word58;                      // +220
  std::uint16_t image_word60;                      // +222
  std::uint16_t match_flags;                       // +224
  std::uint8_t unused_226[2];                      // +226
};
static_assert(sizeof(NetHostSettingsImage) == 228);
static_assert(offsetof(NetHostSettingsImage, slot_ids) == 40);
static_assert(offsetof(NetHostSettingsImage, checksums) == 104);
static_assert(offsetof(NetHostSettingsImage, slot_sides) == 164);
static_assert(offsetof(NetHostSettingsImage, home_team) == 196);
static_assert(offsetof(NetHostSettingsImage, option7) == 210);
static_assert(offsetof(NetHostSettingsImage, match_flags) == 224);

struct NetPlayerIdsImage {
  std::uint8_t kind;                  // +0 2 (a 16-bit word)
  std::uint8_t kind_high;             // +1
  std::uint8_t unused_2[38];          // +2
  std::uint32_t slot_ids[kNetSlots];  // +40
  std::uint8_t unused_72[156];        // +72
};
static_assert(sizeof(NetPlayerIdsImage) == 228);
static_assert(offsetof(NetPlayerIdsImage, slot_ids) == 40);

// The session host's start (kind 3) and the online master's (kind 16)
// share the first words; the online one carries more options behind them.
struct NetStartSettingsImage {
  std::uint8_t kind;            // +0 3 (a 16-bit word)
  std::uint8_t kind_high;       // +1
  std::uint16_t home_team;      // +2 not read
  std::uint16_t away_team;      // +4 not read
  std::uint16_t match_minutes;  // +6 3, 5, 10, 15 or 20
  std::int16_t option1;         // +8
  std::uint16_t unused_10;      // +10
  std::int16_t option3;         // +12
  std::int16_t option5;         // +14
  std::uint16_t option15;       // +16 the option's low word
  std::int16_t option8;         // +18
  std::int16_t option9;         // +20
  std::int16_t option10;        // +22
  std::uint16_t option12;       // +24 not read
  std::uint16_t image_word58;   // +26 0
  std::uint16_t image_word60;   // +28 0
  std::uint8_t unused_30[4];    // +30
  std::uint16_t radar;          // +34 option 10 again
};
static_assert(sizeof(NetStartSettingsImage) == 36);
static_assert(offsetof(NetStartSettingsImage, option12) == 24);
static_assert(offsetof(NetStartSettingsImage, radar) == 34);

struct NetOnlineStartImage {
  std::uint8_t kind;            // +0 16 (a 16-bit word)
  std::uint8_t kind_high;       // +1
  std::uint16_t home_team;      // +2 not read
  std::uint16_t away_team;      // +4 not read
  std::uint16_t match_minutes;  // +6
  std::int16_t option1;         // +8
  std::uint16_t unused_10;      // +10
  std::int16_t option3;         // +12
  std::int16_t option5;         // +14
  std::uint16_t option15;       // +16
  std::int16_t option14;        // +18
  std::int16_t option13;        // +20
  std::int16_t option6;         // +22
  std::uint16_t option7;        // +24
  std::uint16_t image_word58;   // +26 0
  std::uint16_t image_word60;   // +28 0
  std::int16_t option16;        // +30
  std::int16_t option4;         // +32
  std::int16_t option10;        // +34
};
static_assert(sizeof(NetOnlineStartImage) == 36);
static_assert(offsetof(NetOnlineStartImage, option7) == 24);
static_assert(offsetof(NetOnlineStartImage, option10) == 34);

struct NetPlayerCountImage {
  std::uint8_t kind;          // +0 4 (a 16-bit word)
  std::uint8_t kind_high;     // +1
  std::uint8_t unused_2[2];   // +2
  std::int32_t players;       // +4 -1 asks the host for it
};
static_assert(sizeof(NetPlayerCountImage) == 8);

struct NetOutOfSyncImage {
  std::uint8_t kind;          // +0 17 (a 16-bit word)
  std::uint8_t kind_high;     // +1
  std::uint8_t unused_2[34];  // +2
};
static_assert(sizeof(NetOutOfSyncImage) == 36);

// The host's per-tick frame: 2, 4 or 8 inputs by the session's slots.
struct NetFrameImage {
  std::uint8_t kind;           // +0 11, 12 or 6
  std::uint8_t unused_1[3];    // +1
  std::uint32_t sequence;      // +4
  ControlInput inputs[kNetSlots];  // +8 as many as the kind carries
};
static_assert(sizeof(ControlInput) == 16);
static_assert(offsetof(NetFrameImage, inputs) == 8);
inline constexpr int kNetFrame2Bytes = 40;
inline constexpr int kNetFrame4Bytes = 72;
inline constexpr int kNetFrame8Bytes = 136;
static_assert(sizeof(NetFrameImage) == kNetFrame8Bytes);
static_assert(alignof(NetFrameImage) == alignof(ControlInput), "its inputs are reached by reference");

struct NetControlOptionsImage {
  std::uint8_t kind;             // +0 7
  std::uint8_t unused_1;         // +1
  std::uint16_t option_word;     // +2 the sender's control option word
  std::uint8_t unused_4[16];     // +4 sent over the session service only
};
static_assert(sizeof(NetControlOptionsImage) == 20);
inline constexpr int kNetControlOptionsSessionBytes = 20;
inline constexpr int kNetControlOptionsOnlineBytes = 4;

struct NetClientInputImage {
  std::uint8_t kind;          // +0 8
  std::uint8_t unused_1[3];   // +1
  ControlInput input;         // +4
};
static_assert(sizeof(NetClientInputImage) == 20);

struct NetAllControlOptionsImage {
  std::uint8_t kind;                     // +0 9
  std::uint8_t unused_1;                 // +1
  std::uint16_t option_words[kNetSlots];  // +2 in slot order
};
static_assert(sizeof(NetAllControlOptionsImage) == 18);

// Player left, pause, unpause and the two pause requests.
struct NetSlotMessageImage {
  std::uint8_t kind;          // +0
  std::uint8_t unused_1[3];   // +1
  std::uint32_t slot;         // +4
};
static_assert(sizeof(NetSlotMessageImage) == 8);

struct NetResendImage {
  std::uint8_t kind;          // +0 13
  std::uint8_t unused_1[3];   // +1
  std::uint32_t first_frame;  // +4 the sequence number of the first frame wanted
  std::uint32_t slot;         // +8 the requester's
};
static_assert(sizeof(NetResendImage) == 12);

struct NetSettingsImage {
  std::uint8_t kind;          // +0 21
  std::uint8_t unused_1[3];   // +1
  MatchSettings settings;     // +4 image byte n at message byte n + 4
};
static_assert(sizeof(NetSettingsImage) == 176);
static_assert(offsetof(NetSettingsImage, settings) == 4);

struct NetOnlineJoinImage {
  std::uint8_t kind;                    // +0 14 (a 16-bit word)
  std::uint8_t kind_high;               // +1
  std::uint8_t unused_2[2];             // +2
  std::uint32_t lobby_number;           // +4
  std::uint32_t service_id;             // +8
  char name[kOnlineNameBytes];          // +12 from the command line
  std::uint8_t unused_28[16];           // +28
};
static_assert(sizeof(NetOnlineJoinImage) == 44);

struct NetOnlineAnnounceImage {
  std::uint8_t kind;           // +0 18 (a 16-bit word)
  std::uint8_t kind_high;      // +1
  std::uint8_t unused_2[154];  // +2
};
static_assert(sizeof(NetOnlineAnnounceImage) == 156);

struct NetOnlineNameField {
  char name[kOnlineNameBytes];
  std::uint8_t unused[14];
};
static_assert(sizeof(NetOnlineNameField) == 30);

// The roster (kind 15) and the welcome (kind 19): player i in join order,
// the master first.
struct NetOnlineRosterImage {
  std::uint8_t kind;                                       // +0 15 or 19 (a 16-bit word)
  std::uint8_t kind_high;                                  // +1
  std::uint8_t unused_2[2];                                // +2
  std::uint32_t service_ids[kOnlineRosterPlayers];         // +4
  std::uint32_t lobby_numbers[kOnlineRosterPlayers];       // +20
  NetOnlineNameField names[kOnlineRosterPlayers];          // +36
};
static_assert(sizeof(NetOnlineRosterImage) == 156);
static_assert(offsetof(NetOnlineRosterImage, names) == 36);

// One machine's input for the service's frame merger (tag -3).
struct NetServiceInputImage {
  std::uint8_t frame;          // +0 the local frame plus the input delay, modulo 256
  std::uint8_t type;           // +1 8, fresh input
  std::uint16_t axis_x;        // +2
  std::uint16_t axis_z;        // +4
  std::uint16_t heading_cos;   // +6
  std::uint16_t heading_sin;   // +8
  std::uint8_t held;           // +10 the low 8 bits of the buttons held
  std::uint8_t unused_11;      // +11
};
static_assert(sizeof(NetServiceInputImage) == 12);

// A player's entry of a merged frame: the type byte and NetServiceInput's
// bytes 2..11 (packed: its words lie at odd offsets).
#pragma pack(push, 1)
struct NetServicePlayerInput {
  std::uint8_t type;           // +0 8 fresh input, anything else none
  std::uint16_t axis_x;        // +1
  std::uint16_t axis_z;        // +3
  std::uint16_t heading_cos;   // +5
  std::uint16_t heading_sin;   // +7
  std::uint8_t held;           // +9
  std::uint8_t unused_10;      // +10
};
static_assert(sizeof(NetServicePlayerInput) == kServiceInputBytes);

#pragma pack(pop)

// A merged frame of the service (header 1: the frame number) or a frame a
// peer resends (kind 19, header 2: the kind and the frame number).
inline constexpr int kServiceFrameHeader = 1;
inline constexpr int kResentFrameHeader = 2;
inline constexpr int kServiceFramePlayers = 8;
struct NetServiceFrame {
  std::uint8_t frame = 0;
  std::int32_t players = 0;
  std::array<NetServicePlayerInput, kServiceFramePlayers> inputs = {};
};

// The online control messages (tag -1): {5, 1}, {5, 0}, {5, 2, n}, {5, 136},
// and the service's answer to {5, 136}: the player order of its merged frames.
inline constexpr std::uint8_t kOnlineControlResumed = 1;
inline constexpr std::uint8_t kOnlineControlGap = 0;
inline constexpr std::uint8_t kOnlineControlResendFrom = 2;
inline constexpr std::uint8_t kOnlineControlPlayerOrder = 136;
struct NetOnlineControl {
  std::uint8_t code = 0;
  std::uint8_t last_frame = 0;  // {5, 2, n} only
};
struct NetPlayerOrder {
  std::int32_t players = 0;
  std::array<std::uint16_t, kServiceFramePlayers> service_ids = {};
};

// The size of each kind on the session service's path (kind 5 has none there).
inline constexpr std::array<std::int16_t, 24> kNetSessionMessageBytes = {
    4, 228, 228, 36, 8, -1, 136, 20, 20, 18, 8, 40, 72, 12, 8, 8, 36, 36, -1, -1, -1, 176, 8, 8};

// --- builders (unused bytes 0) and readers -----------------------------------

std::array<std::uint8_t, 4> BuildNetHello(std::uint8_t slot);
NetRead<NetHelloImage> ReadNetHello(NetBytes bytes);

// The fields come from the image given; kind, byte 1 and unused bytes are set here.
std::array<std::uint8_t, 228> BuildNetHostSettings(const NetHostSettingsImage& fields);
NetRead<NetHostSettingsImage> ReadNetHostSettings(NetBytes bytes);

std::array<std::uint8_t, 228> BuildNetPlayerIds(const std::uint32_t (&slot_ids)[kNetSlots]);
NetRead<NetPlayerIdsImage> ReadNetPlayerIds(NetBytes bytes);

std::array<std::uint8_t, 36> BuildNetStartSettings(const NetStartSettingsImage& fields);
NetRead<NetStartSettingsImage> ReadNetStartSettings(NetBytes bytes);

std::array<std::uint8_t, 36> BuildNetOnlineStart(const NetOnlineStartImage& fields);
NetRead<NetOnlineStartImage> ReadNetOnlineStart(NetBytes bytes);

std::array<std::uint8_t, 8> BuildNetPlayerCount(std::int32_t players);
NetRead<NetPlayerCountImage> ReadNetPlayerCount(NetBytes bytes);

std::array<std::uint8_t, 36> BuildNetOutOfSync();
NetRead<NetOutOfSyncImage> ReadNetOutOfSync(NetBytes bytes);

// The frame kind and size follow the session's slots (1..8); inputs at or
// past the slot count go out as zero.
std::vector<std::uint8_t> BuildNetFrame(std::int32_t session_slots, std::uint32_t sequence,
                                        const ControlInput (&inputs)[kNetSlots]);
// Any of the three kinds; the inputs the kind does not carry read as zero.
NetRead<NetFrameImage> ReadNetFrame(NetBytes bytes);
std::int32_t NetFrameInputs(std::uint8_t kind);  // 2, 4, 8; 0 for another kind
std::uint8_t NetFrameKindForSlots(std::int32_t session_slots);

// 20 bytes over the session service, 4 through the online service.
std::vector<std::uint8_t> BuildNetControlOptions(std::uint16_t option_word, bool online);
NetRead<NetControlOptionsImage> ReadNetControlOptions(NetBytes bytes);

std::array<std::uint8_t, 20> BuildNetClientInput(const ControlInput& input);
NetRead<NetClientInputImage> ReadNetClientInput(NetBytes bytes);

std::array<std::uint8_t, 18> BuildNetAllControlOptions(const std::uint16_t (&words)[kNetSlots]);
NetRead<NetAllControlOptionsImage> ReadNetAllControlOptions(NetBytes bytes);

// kind: player left, pause, unpause, pause request or unpause request.
bool IsNetSlotMessageKind(std::uint8_t kind);
std::array<std::uint8_t, 8> BuildNetSlotMessage(std::uint8_t kind, std::uint32_t slot);
NetRead<NetSlotMessageImage> ReadNetSlotMessage(NetBytes bytes);

std::array<std::uint8_t, 12> BuildNetResend(std::uint32_t first_frame, std::uint32_t slot);
NetRead<NetResendImage> ReadNetResend(NetBytes bytes);

std::array<std::uint8_t, 176> BuildNetSettings(const MatchSettings& settings);
NetRead<NetSettingsImage> ReadNetSettings(NetBytes bytes);

std::array<std::uint8_t, 44> BuildNetOnlineJoin(std::uint32_t lobby_number, std::uint32_t service_id,
                                                const char* name);
NetRead<NetOnlineJoinImage> ReadNetOnlineJoin(NetBytes bytes);

std::array<std::uint8_t, 156> BuildNetOnlineAnnounce();
NetRead<NetOnlineAnnounceImage> ReadNetOnlineAnnounce(NetBytes bytes);

// kind 15 (roster) or 19 (welcome); players 1..4 in join order, the entries
// behind them 0. More than four players: an empty vector.
std::vector<std::uint8_t> BuildNetOnlineRoster(std::uint8_t kind, std::int32_t players,
                                               const NetOnlineRosterImage& fields);
// players: how many the session has; more than four refused.
NetRead<NetOnlineRosterImage> ReadNetOnlineRoster(NetBytes bytes, std::int32_t players);

std::array<std::uint8_t, 12> BuildNetServiceInput(std::uint8_t frame, const ControlInput& input);
NetRead<NetServiceInputImage> ReadNetServiceInput(NetBytes bytes);

// header 1: the service's merged frame; header 2: a peer's resent frame
// (kind 19). The length must be header + 11 x players, players 1..8.
std::vector<std::uint8_t> BuildNetServiceFrame(int header, const NetServiceFrame& frame);
NetRead<NetServiceFrame> ReadNetServiceFrame(NetBytes bytes, int header, std::int32_t players);

std::vector<std::uint8_t> BuildNetOnlineControl(const NetOnlineControl& control);
NetRead<NetOnlineControl> ReadNetOnlineControl(NetBytes bytes);
std::vector<std::uint8_t> BuildNetPlayerOrder(const NetPlayerOrder& order);
NetRead<NetPlayerOrder> ReadNetPlayerOrder(NetBytes bytes);

// --- the option fields and the MatchSettings image ---------------------------

// How a message field lands in the MatchSettings image: from the message's
// bytes at `message` (a 16-bit word: its low byte or the whole word) into
// the image at `image` (width 1 or 2); the sender fills the word from match
// option `option`, or as the kStore codes below say.
struct NetImageStore {
  std::uint8_t message;  // offset in the message
  std::int8_t option;    // the match option the sender puts there; -1 an image word
  std::uint8_t image;    // offset in the MatchSettings image
  std::uint8_t width;    // of the image field: 1 or 2
};
inline constexpr std::int8_t kStoreImageWord = -1;     // copied from the image
inline constexpr std::int8_t kStoreMatchMinutes = -2;  // minutes of match option 12
inline constexpr std::int8_t kStoreZero = -3;          // always 0

// Host settings: what every receiver stores (the session path also puts
// option 7 into image byte 124).
inline constexpr std::array<NetImageStore, 11> kHostSettingsStores = {{
    {200, 0, 56, 2}, {202, 1, 118, 1}, {206, 3, 120, 1}, {208, 5, 122, 1}, {210, 7, 110, 1},
    {212, 8, 126, 1}, {214, 9, 128, 1}, {216, 6, 129, 1}, {220, kStoreImageWord, 58, 2},
    {222, kStoreImageWord, 60, 2}, {224, kStoreImageWord, 54, 2},
}};
inline constexpr std::uint8_t kHostSettingsSessionOnlyImage = 124;  // option 7 again

inline constexpr std::array<NetImageStore, 12> kStartSettingsStores = {{
    {6, -2, 56, 2}, {8, 1, 118, 1}, {12, 3, 120, 1}, {14, 5, 122, 1}, {16, 15, 110, 1},
    {16, 15, 124, 1}, {18, 8, 126, 1}, {20, 9, 128, 1}, {22, 10, 129, 1}, {34, 10, 117, 1},
    {26, -3, 58, 2}, {28, -3, 60, 2},
}};

inline constexpr std::array<NetImageStore, 15> kOnlineStartStores = {{
    {6, -2, 56, 2}, {8, 1, 118, 1}, {12, 3, 120, 1}, {14, 5, 122, 1}, {16, 15, 110, 1},
    {16, 15, 124, 1}, {18, 14, 126, 1}, {20, 13, 128, 1}, {22, 6, 129, 1}, {24, 7, 168, 1},
    {26, -3, 58, 2}, {28, -3, 60, 2}, {30, 16, 125, 1}, {32, 4, 121, 1}, {34, 10, 117, 1},
}};

// The image fields NET_SETTINGS' receiver takes over: offset and width.
struct NetImageField {
  std::uint8_t offset;
  std::uint8_t width;
};
inline constexpr std::array<NetImageField, 26> kNetSettingsApplied = {{
    {38, 2}, {40, 2}, {42, 2}, {44, 2}, {46, 2}, {48, 2}, {50, 2}, {52, 2}, {54, 2},
    {56, 2}, {58, 2}, {60, 2}, {104, 4}, {112, 4}, {110, 1}, {118, 1}, {119, 1}, {120, 1},
    {121, 1}, {122, 1}, {124, 1}, {125, 1}, {126, 1}, {128, 1}, {129, 1}, {131, 1},
}};

// Match length in minutes for match option 12 = 0..4.
inline constexpr std::array<std::uint16_t, kNetMatchLengthChoices> kNetMatchMinutes = {3, 5, 10, 15, 20};

using NetMatchOptions = std::array<std::int32_t, kMatchOptionCount>;

// The host's option words, words 58 and 60 and the flags from its options
// and image; and what it stores into its own image before sending (not
// image byte 124).
void FillHostSettingsOptions(NetHostSettingsImage& message, const NetMatchOptions& options,
                             const MatchSettings& image);
void StoreHostOptionsInImage(MatchSettings& image, const NetMatchOptions& options);
// A receiver's stores; online ones skip image byte 124.
void ApplyHostSettings(const NetHostSettingsImage& message, MatchSettings& image, bool online);

void FillStartSettings(NetStartSettingsImage& message, const NetMatchOptions& options,
                       std::uint16_t home_team, std::uint16_t away_team);
void ApplyStartSettings(const NetStartSettingsImage& message, MatchSettings& image);
void FillOnlineStart(NetOnlineStartImage& message, const NetMatchOptions& options,
                     std::uint16_t home_team, std::uint16_t away_team);
void ApplyOnlineStart(const NetOnlineStartImage& message, MatchSettings& image);
// The received image's applied fields, each where it differs from ours.
void ApplyNetSettings(const MatchSettings& received, MatchSettings& own);

// --- the online result text and the build stamps ----------------------------

struct OnlineResult {
  std::int32_t local_team = 0;  // 0 the first team, 1 the second
  std::int32_t goals[2] = {};
  std::int32_t shoot_out_goals[2] = {};
  std::int32_t local_goals = 0;       // scored by the local controller
  std::int32_t local_own_goals = 0;
  std::int32_t image_word16 = 0;
  std::int32_t image_word18 = 0;
};
inline constexpr int kOnlineResultChars = 15;
// Writes the 15 characters and their terminating zero; each two-digit field
// is clamped to 0..99, so the text never grows past 15 characters.
void BuildOnlineResultText(const OnlineResult& result, char (&text)[kOnlineResultChars + 1]);

// 1 when the first 26 bytes of the two stamps agree.
int CompareBuildStamps(const std::uint8_t* ours, const std::uint8_t* theirs);
