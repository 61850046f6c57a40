/*
 * Turns message images into the bytes that travel and back, and moves match options between the
 * option list, the messages and the MatchSettings image. A Build function sets the kind and zeroes
 * what is unused; its Read function checks size, kind and then field ranges, and gives either a
 * refusal or the fields. Most fixed-size readers pass the received bytes through the builder
 * again, so both directions agree on one form. Fill functions write option words into a message by
 * a table of offsets, and the Apply functions carry a received message's words into the image.
 * Nothing is kept between calls.
 */
#include "net/net_messages.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies the object as it lies in memory, so the image type's layout is the message's layout and
// its words travel in the machine's byte order. Moving or widening a field changes what the other
// side reads.
template <typename Image>
std::array<std::uint8_t, sizeof(Image)> ImageBytes(const Image& image) {
  std::array<std::uint8_t, sizeof(Image)> bytes;
  std::memcpy(bytes.data(), &image, sizeof(Image));
  return bytes;
}

// Reads sizeof(Image) bytes without looking at a length, so the caller must have checked it. The
// copy also spares the buffer from having the image's alignment.
template <typename Image>
Image ImageOf(const std::uint8_t* bytes) {
  Image image;
  std::memcpy(&image, bytes, sizeof(Image));
  return image;
}

// The size and kind checks every fixed-size reader starts with.
NetRefusal CheckSizeAndKind(NetBytes bytes, std::size_t size, std::uint8_t kind) {
  // Size comes first: an empty or short message is refused here before its first byte is read.
  if (bytes.size() != size) return NetRefusal::kSize;
  if (bytes[0] != kind) return NetRefusal::kKind;
  return NetRefusal::kNone;
}

// Only the refusal is set; no received byte reaches the fields of a refused message.
template <typename Image>
NetRead<Image> Refused(NetRefusal refusal) {
  NetRead<Image> read;
  read.refusal = refusal;
  return read;
}

// A fixed-size image read: the checks, then the builder over the bytes so
// the kind's high byte and the unused bytes come back as 0.
template <typename Image, typename Rebuild>
NetRead<Image> ReadFixed(NetBytes bytes, std::uint8_t kind, Rebuild rebuild) {
  if (const NetRefusal refusal = CheckSizeAndKind(bytes, sizeof(Image), kind);
      refusal != NetRefusal::kNone)
    return Refused<Image>(refusal);
  NetRead<Image> read;
  // Only what the rebuild passes on survives. Where a reader's lambda hands over single fields, a
  // field added to the image but not to that call reads back as 0.
  const auto clean = rebuild(ImageOf<Image>(bytes.data()));
  read.fields = ImageOf<Image>(clean.data());
  return read;
}

// The no-team value lies outside the ordinary range test, so it is let through by name.
bool TeamIdOk(std::uint16_t team) { return team < kNetTeamIdLimit || team == kNetNoTeam; }

// Keeps the low 16 bits: -1 becomes 65535 and 65537 becomes 1.
std::uint16_t LowWord(std::int32_t value) { return static_cast<std::uint16_t>(value); }
// An option's byte, sign-extended into the word.
std::int16_t SignedByteWord(std::int32_t value) {
  // The first cast drops all but the low byte, the second reads that byte as signed: 255 gives -1,
  // 200 gives -56 and 256 gives 0.
  return static_cast<std::int16_t>(static_cast<std::int8_t>(static_cast<std::uint8_t>(value)));
}

std::uint16_t MinutesOf(std::int32_t length_option) {
  // A choice outside the table gives 0 minutes instead of an index beyond its end.
  if (length_option < 0 || length_option >= kNetMatchLengthChoices) return 0;
  return kNetMatchMinutes[static_cast<std::size_t>(length_option)];
}

// Byte copy instead of a word pointer, so the offset may be odd and the base may be of any type.
// The caller keeps offset + 2 within the object.
std::uint16_t WordAt(const void* base, int offset) {
  std::uint16_t word;
  std::memcpy(&word, static_cast<const std::uint8_t*>(base) + offset, 2);
  return word;
}

void PutWord(void* base, int offset, std::uint16_t word) {
  std::memcpy(static_cast<std::uint8_t*>(base) + offset, &word, 2);
}

// The message side is a whole word in each store; only the image side has a width. With width 1
// the high byte is lost, so 0x0102 stores 2, and the image's next byte stays as it was. Any other
// width writes two bytes.
void StoreIntoImage(const NetImageStore& store, std::uint16_t word, MatchSettings& image) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(&image);
  if (store.width == 1)
    bytes[store.image] = static_cast<std::uint8_t>(word);
  else
    PutWord(bytes, store.image, word);
}

// Fills a message's option words from the stores' table; the signed ones
// (i16 fields) carry the option's byte sign-extended.
template <std::size_t N>
void FillStores(void* message, const std::array<NetImageStore, N>& stores,
                const NetMatchOptions& options, const MatchSettings* image,
                std::span<const std::uint8_t> signed_offsets) {
  // Each store in the table gets its word written, 0 when no source applies, so nothing the caller
  // left at those offsets survives.
  for (const NetImageStore& store : stores) {
    std::uint16_t word = 0;
    if (store.option >= 0) {
      const std::int32_t value = options[static_cast<std::size_t>(store.option)];
      // The list holds offsets within the message, not option numbers, so it must follow the
      // message's layout when fields move.
      const bool is_signed = std::find(signed_offsets.begin(), signed_offsets.end(), store.message) !=
                             signed_offsets.end();
      // An option of 255 goes out as 65535, which an i16 field reads as -1, at a signed offset,
      // and as plain 255 elsewhere.
      word = is_signed ? static_cast<std::uint16_t>(SignedByteWord(value)) : LowWord(value);
    } else if (store.option == kStoreMatchMinutes) {
      // The minutes are no option of their own: they are looked up from the length choice.
      word = MinutesOf(options[MATCH_OPTION_LENGTH]);
    } else if (store.option == kStoreImageWord && image) {
      // With no image given, as for both start messages, such a store falls through and sends 0.
      word = WordAt(image, store.image);
    }
    PutWord(message, store.message, word);
  }
}

template <std::size_t N>
void ApplyStores(const void* message, const std::array<NetImageStore, N>& stores,
                 MatchSettings& image) {
  // Goes through the whole table whatever a store's source was, so minutes and image words reach
  // the receiver's image as well as options.
  for (const NetImageStore& store : stores) StoreIntoImage(store, WordAt(message, store.message), image);
}

// The offsets of each message's i16 option fields.
constexpr std::uint8_t kStartSignedWords[] = {8, 12, 14, 18, 20, 22};
// The first six offsets are those of the start settings; the last three are this message's own.
constexpr std::uint8_t kOnlineStartSignedWords[] = {8, 12, 14, 18, 20, 22, 30, 32, 34};
// One byte per offset is enough: the longest message filled by these tables is 228 bytes.
constexpr std::uint8_t kHostSignedWords[] = {210};

}  // namespace

// --- lobby --------------------------------------------------------------------

std::array<std::uint8_t, 4> BuildNetHello(std::uint8_t slot) {
  // Starting from a zeroed image leaves the bytes not named here at 0. The slot is sent as given;
  // its range is checked on the reading side.
  NetHelloImage image{};
  image.kind = NET_HELLO;
  image.slot = slot;
  return ImageBytes(image);
}

NetRead<NetHelloImage> ReadNetHello(NetBytes bytes) {
  auto read = ReadFixed<NetHelloImage>(bytes, NET_HELLO,
                                       [](const NetHelloImage& i) { return BuildNetHello(i.slot); });
  // The range is looked at only after a good read, so an earlier size or kind refusal is kept and
  // not replaced by kSlot.
  if (read && read.fields.slot >= kNetSlots) return Refused<NetHelloImage>(NetRefusal::kSlot);
  return read;
}

// Works on a copy of the caller's fields and overwrites the kind and the unused bytes, so the
// caller need not set them and leftover memory is not sent. The reader uses this same function as
// its rebuild, which is why it must leave the real fields untouched.
std::array<std::uint8_t, 228> BuildNetHostSettings(const NetHostSettingsImage& fields) {
  NetHostSettingsImage image = fields;
  image.kind = NET_HOST_SETTINGS;
  image.kind_high = 0;
  std::memset(image.unused_29, 0, sizeof(image.unused_29));
  image.unused_204 = 0;
  std::memset(image.unused_226, 0, sizeof(image.unused_226));
  return ImageBytes(image);
}

NetRead<NetHostSettingsImage> ReadNetHostSettings(NetBytes bytes) {
  auto read = ReadFixed<NetHostSettingsImage>(bytes, NET_HOST_SETTINGS, BuildNetHostSettings);
  if (!read) return read;
  const NetHostSettingsImage& f = read.fields;
  // One side out of range refuses the whole message. Sides, teams and length are tested in that
  // order, so a message wrong in several ways reports the first.
  for (const std::uint32_t side : f.slot_sides)
    if (side >= kNetSlotSideCount) return Refused<NetHostSettingsImage>(NetRefusal::kSide);
  if (!TeamIdOk(f.home_team) || !TeamIdOk(f.away_team))
    return Refused<NetHostSettingsImage>(NetRefusal::kTeam);
  if (f.option12 >= kNetMatchLengthChoices) return Refused<NetHostSettingsImage>(NetRefusal::kOption);
  return read;
}

// The array reference fixes the length at compile time: a caller must hand over an id for each of
// the kNetSlots slots, used or not. The rest of the 228 bytes stay 0.
std::array<std::uint8_t, 228> BuildNetPlayerIds(const std::uint32_t (&slot_ids)[kNetSlots]) {
  NetPlayerIdsImage image{};
  image.kind = NET_PLAYER_IDS;
  std::copy(std::begin(slot_ids), std::end(slot_ids), image.slot_ids);
  return ImageBytes(image);
}

// The ids have no range to test, so whatever values arrive in a message of the right size and kind
// are returned.
NetRead<NetPlayerIdsImage> ReadNetPlayerIds(NetBytes bytes) {
  return ReadFixed<NetPlayerIdsImage>(bytes, NET_PLAYER_IDS, [](const NetPlayerIdsImage& i) {
    return BuildNetPlayerIds(i.slot_ids);
  });
}

// Same pattern as the host settings: the caller's fields are kept, while the kind and the unused
// bytes are forced.
std::array<std::uint8_t, 36> BuildNetStartSettings(const NetStartSettingsImage& fields) {
  NetStartSettingsImage image = fields;
  image.kind = NET_START_SETTINGS;
  image.kind_high = 0;
  image.unused_10 = 0;
  std::memset(image.unused_30, 0, sizeof(image.unused_30));
  return ImageBytes(image);
}

NetRead<NetStartSettingsImage> ReadNetStartSettings(NetBytes bytes) {
  auto read = ReadFixed<NetStartSettingsImage>(bytes, NET_START_SETTINGS, BuildNetStartSettings);
  if (!read) return read;
  if (!TeamIdOk(read.fields.home_team) || !TeamIdOk(read.fields.away_team))
    return Refused<NetStartSettingsImage>(NetRefusal::kTeam);
  // The length travels as an index into the table of minutes, so an index equal to
  // kNetMatchLengthChoices is already one too far.
  if (read.fields.option12 >= kNetMatchLengthChoices)
    return Refused<NetStartSettingsImage>(NetRefusal::kOption);
  return read;
}

std::array<std::uint8_t, 36> BuildNetOnlineStart(const NetOnlineStartImage& fields) {
  NetOnlineStartImage image = fields;
  image.kind = NET_ONLINE_START;
  image.kind_high = 0;
  image.unused_10 = 0;
  return ImageBytes(image);
}

NetRead<NetOnlineStartImage> ReadNetOnlineStart(NetBytes bytes) {
  auto read = ReadFixed<NetOnlineStartImage>(bytes, NET_ONLINE_START, BuildNetOnlineStart);
  // The team ids are the only fields checked here; the option words are returned as they came.
  if (read && (!TeamIdOk(read.fields.home_team) || !TeamIdOk(read.fields.away_team)))
    return Refused<NetOnlineStartImage>(NetRefusal::kTeam);
  return read;
}

std::array<std::uint8_t, 8> BuildNetPlayerCount(std::int32_t players) {
  NetPlayerCountImage image{};
  image.kind = NET_PLAYER_COUNT;
  image.players = players;
  return ImageBytes(image);
}

NetRead<NetPlayerCountImage> ReadNetPlayerCount(NetBytes bytes) {
  auto read = ReadFixed<NetPlayerCountImage>(
      bytes, NET_PLAYER_COUNT, [](const NetPlayerCountImage& i) { return BuildNetPlayerCount(i.players); });
  const std::int32_t players = read.fields.players;
  // Takes -1 as well as 1 to kNetSlots; 0 and the other negative counts are refused.
  if (read && players != -1 && (players < 1 || players > kNetSlots))
    return Refused<NetPlayerCountImage>(NetRefusal::kCount);
  return read;
}

// The kind is the whole content: the other bytes of the 36 are 0, and the reader drops whatever
// arrives in them.
std::array<std::uint8_t, 36> BuildNetOutOfSync() {
  NetOutOfSyncImage image{};
  image.kind = NET_OUT_OF_SYNC;
  return ImageBytes(image);
}

NetRead<NetOutOfSyncImage> ReadNetOutOfSync(NetBytes bytes) {
  return ReadFixed<NetOutOfSyncImage>(bytes, NET_OUT_OF_SYNC,
                                      [](const NetOutOfSyncImage&) { return BuildNetOutOfSync(); });
}

// --- match --------------------------------------------------------------------

std::uint8_t NetFrameKindForSlots(std::int32_t session_slots) {
  // Picks the smallest frame that holds the session: 3 slots travel in a NET_FRAME4. Counts of 2
  // or less, even 0 or below, take the two-input frame, and anything above 4 takes the largest.
  if (session_slots <= 2) return NET_FRAME2;
  if (session_slots <= 4) return NET_FRAME4;
  return NET_FRAME8;
}

std::int32_t NetFrameInputs(std::uint8_t kind) {
  switch (kind) {
    case NET_FRAME2: return 2;
    case NET_FRAME4: return 4;
    case NET_FRAME8: return 8;
    // 0 tells ReadNetFrame that the byte is no frame kind at all.
    default: return 0;
  }
}

std::vector<std::uint8_t> BuildNetFrame(std::int32_t session_slots, std::uint32_t sequence,
                                        const ControlInput (&inputs)[kNetSlots]) {
  NetFrameImage image{};
  image.kind = NetFrameKindForSlots(session_slots);
  image.sequence = sequence;
  // Keeps the loop inside both input arrays for any slot count. With 3 slots, three inputs are
  // copied and the frame's fourth stays zero.
  const std::int32_t carried = std::clamp(session_slots, 0, kNetSlots);
  for (std::int32_t i = 0; i < carried; ++i) image.inputs[i] = inputs[i];
  const auto bytes = ImageBytes(image);
  // The 8 bytes ahead of the inputs plus 16 for each input the kind holds: 40, 72 or 136 bytes.
  // The size follows the kind, not the slot count, because the reader works it out from the kind
  // alone.
  const std::size_t size = 8 + 16 * static_cast<std::size_t>(NetFrameInputs(image.kind));
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)};
}

NetRead<NetFrameImage> ReadNetFrame(NetBytes bytes) {
  // The length depends on the kind, so the first byte is needed before the full size can be
  // tested; an empty message has to be turned away first.
  if (bytes.empty()) return Refused<NetFrameImage>(NetRefusal::kSize);
  const std::int32_t inputs = NetFrameInputs(bytes[0]);
  if (inputs == 0) return Refused<NetFrameImage>(NetRefusal::kKind);
  if (bytes.size() != 8 + 16 * static_cast<std::size_t>(inputs)) return Refused<NetFrameImage>(NetRefusal::kSize);
  NetRead<NetFrameImage> read;
  read.fields.kind = bytes[0];
  // The sequence starts at byte 4 and the inputs at byte 8, the layout BuildNetFrame sends. Bytes
  // 1 to 3 are not taken over, and inputs beyond those the kind carries are not written.
  std::memcpy(&read.fields.sequence, bytes.data() + 4, 4);
  std::memcpy(read.fields.inputs, bytes.data() + 8, 16 * static_cast<std::size_t>(inputs));
  return read;
}

std::vector<std::uint8_t> BuildNetControlOptions(std::uint16_t option_word, bool online) {
  NetControlOptionsImage image{};
  image.kind = NET_CONTROL_OPTIONS;
  image.option_word = option_word;
  const auto bytes = ImageBytes(image);
  // One message with two lengths: the image is built whole and cut to the length for the online
  // service or for the session. The option word must lie within the shorter one.
  const int size = online ? kNetControlOptionsOnlineBytes : kNetControlOptionsSessionBytes;
  return {bytes.begin(), bytes.begin() + size};
}

NetRead<NetControlOptionsImage> ReadNetControlOptions(NetBytes bytes) {
  // Either length is accepted whichever way the message came, and the result does not tell which
  // it was. Only the word at offset 2 is read; later bytes are ignored.
  if (bytes.size() != kNetControlOptionsSessionBytes && bytes.size() != kNetControlOptionsOnlineBytes)
    return Refused<NetControlOptionsImage>(NetRefusal::kSize);
  if (bytes[0] != NET_CONTROL_OPTIONS) return Refused<NetControlOptionsImage>(NetRefusal::kKind);
  NetRead<NetControlOptionsImage> read;
  read.fields.kind = NET_CONTROL_OPTIONS;
  read.fields.option_word = WordAt(bytes.data(), 2);
  return read;
}

std::array<std::uint8_t, 20> BuildNetClientInput(const ControlInput& input) {
  NetClientInputImage image{};
  image.kind = NET_CLIENT_INPUT;
  image.input = input;
  return ImageBytes(image);
}

// The input's values are not range checked; they come back as sent.
NetRead<NetClientInputImage> ReadNetClientInput(NetBytes bytes) {
  return ReadFixed<NetClientInputImage>(
      bytes, NET_CLIENT_INPUT, [](const NetClientInputImage& i) { return BuildNetClientInput(i.input); });
}

// Words are placed by slot, and the array's fixed size makes the caller supply one for each slot,
// including empty ones.
std::array<std::uint8_t, 18> BuildNetAllControlOptions(const std::uint16_t (&words)[kNetSlots]) {
  NetAllControlOptionsImage image{};
  image.kind = NET_ALL_CONTROL_OPTIONS;
  std::copy(std::begin(words), std::end(words), image.option_words);
  return ImageBytes(image);
}

NetRead<NetAllControlOptionsImage> ReadNetAllControlOptions(NetBytes bytes) {
  return ReadFixed<NetAllControlOptionsImage>(bytes, NET_ALL_CONTROL_OPTIONS,
                                              [](const NetAllControlOptionsImage& i) {
                                                std::uint16_t words[kNetSlots];
                                                std::copy(std::begin(i.option_words),
                                                          std::end(i.option_words), words);
                                                return BuildNetAllControlOptions(words);
                                              });
}

// These five kinds share one layout, so one builder and one reader serve them all. A new kind of
// that shape must be added here, or the reader refuses it.
bool IsNetSlotMessageKind(std::uint8_t kind) {
  return kind == NET_PLAYER_LEFT || kind == NET_PAUSE || kind == NET_UNPAUSE ||
         kind == NET_PAUSE_REQUEST || kind == NET_UNPAUSE_REQUEST;
}

// The kind is sent unchecked; one outside IsNetSlotMessageKind would be refused by the reader.
std::array<std::uint8_t, 8> BuildNetSlotMessage(std::uint8_t kind, std::uint32_t slot) {
  NetSlotMessageImage image{};
  image.kind = kind;
  image.slot = slot;
  return ImageBytes(image);
}

NetRead<NetSlotMessageImage> ReadNetSlotMessage(NetBytes bytes) {
  if (bytes.size() != sizeof(NetSlotMessageImage)) return Refused<NetSlotMessageImage>(NetRefusal::kSize);
  if (!IsNetSlotMessageKind(bytes[0])) return Refused<NetSlotMessageImage>(NetRefusal::kKind);
  // The size and kind were tested above and the message's own first byte is passed as the expected
  // kind, so this read cannot be refused. That is why the slot below is tested without asking
  // first whether the read succeeded.
  auto read = ReadFixed<NetSlotMessageImage>(bytes, bytes[0], [](const NetSlotMessageImage& i) {
    return BuildNetSlotMessage(i.kind, i.slot);
  });
  if (read.fields.slot >= kNetSlots) return Refused<NetSlotMessageImage>(NetRefusal::kSlot);
  return read;
}

std::array<std::uint8_t, 12> BuildNetResend(std::uint32_t first_frame, std::uint32_t slot) {
  NetResendImage image{};
  image.kind = NET_RESEND;
  image.first_frame = first_frame;
  image.slot = slot;
  return ImageBytes(image);
}

NetRead<NetResendImage> ReadNetResend(NetBytes bytes) {
  auto read = ReadFixed<NetResendImage>(bytes, NET_RESEND, [](const NetResendImage& i) {
    return BuildNetResend(i.first_frame, i.slot);
  });
  // Only the slot has a known range. The first frame is returned as sent, so whoever answers the
  // request has to see whether it still has that frame.
  if (read && read.fields.slot >= kNetSlots) return Refused<NetResendImage>(NetRefusal::kSlot);
  return read;
}

std::array<std::uint8_t, 176> BuildNetSettings(const MatchSettings& settings) {
  NetSettingsImage image{};
  image.kind = NET_SETTINGS;
  image.settings = settings;
  return ImageBytes(image);
}

// The settings are returned with no range checks on their fields. ApplyNetSettings then limits
// which of them reach the local image.
NetRead<NetSettingsImage> ReadNetSettings(NetBytes bytes) {
  return ReadFixed<NetSettingsImage>(
      bytes, NET_SETTINGS, [](const NetSettingsImage& i) { return BuildNetSettings(i.settings); });
}

// --- online lobby -------------------------------------------------------------

std::array<std::uint8_t, 44> BuildNetOnlineJoin(std::uint32_t lobby_number, std::uint32_t service_id,
                                                const char* name) {
  // A null name leaves the zeroed field as it is, so it reads back as an empty text.
  NetOnlineJoinImage image{};
  image.kind = NET_ONLINE_JOIN;
  image.lobby_number = lobby_number;
  image.service_id = service_id;
  // The 16 bytes as the name has them; a name of 16 characters fills the
  // field without a terminator, as the field always travelled.
  if (name) std::memcpy(image.name, name, strnlen(name, kOnlineNameBytes));
  return ImageBytes(image);
}

NetRead<NetOnlineJoinImage> ReadNetOnlineJoin(NetBytes bytes) {
  return ReadFixed<NetOnlineJoinImage>(bytes, NET_ONLINE_JOIN, [](const NetOnlineJoinImage& i) {
    // Bytes after the name's terminator would survive a plain copy. Here a field holding A, B, 0,
    // C comes back as A, B and zeros, so equal names give equal bytes.
    NetOnlineJoinImage clean{};
    clean.kind = NET_ONLINE_JOIN;
    clean.lobby_number = i.lobby_number;
    clean.service_id = i.service_id;
    // The name is a text: what follows its terminator is not read.
    std::memcpy(clean.name, i.name, strnlen(i.name, kOnlineNameBytes));
    return ImageBytes(clean);
  });
}

// Carries nothing but its kind; the reader likewise returns zeros for the rest of the 156 bytes.
std::array<std::uint8_t, 156> BuildNetOnlineAnnounce() {
  NetOnlineAnnounceImage image{};
  image.kind = NET_ONLINE_ANNOUNCE;
  return ImageBytes(image);
}

NetRead<NetOnlineAnnounceImage> ReadNetOnlineAnnounce(NetBytes bytes) {
  return ReadFixed<NetOnlineAnnounceImage>(
      bytes, NET_ONLINE_ANNOUNCE, [](const NetOnlineAnnounceImage&) { return BuildNetOnlineAnnounce(); });
}

namespace {

// Copies the first entries only and leaves the others zero, so stale players are neither sent nor
// returned. The loop trusts the count, so both callers test it against kOnlineRosterPlayers first.
// Names are copied at full width, including bytes after a terminator, unlike the join message's.
NetOnlineRosterImage CleanRoster(std::uint8_t kind, std::int32_t players, const NetOnlineRosterImage& fields) {
  NetOnlineRosterImage image{};
  image.kind = kind;
  for (std::int32_t i = 0; i < players; ++i) {
    image.service_ids[i] = fields.service_ids[i];
    image.lobby_numbers[i] = fields.lobby_numbers[i];
    std::memcpy(image.names[i].name, fields.names[i].name, kOnlineNameBytes);
  }
  return image;
}

bool RosterKind(std::uint8_t kind) { return kind == NET_ONLINE_ROSTER || kind == NET_ONLINE_WELCOME; }

}  // namespace

std::vector<std::uint8_t> BuildNetOnlineRoster(std::uint8_t kind, std::int32_t players,
                                               const NetOnlineRosterImage& fields) {
  // An empty vector is the failure answer, for a wrong kind as for a wrong count; callers must
  // test for it before sending.
  if (!RosterKind(kind) || players < 1 || players > kOnlineRosterPlayers) return {};
  const auto bytes = ImageBytes(CleanRoster(kind, players, fields));
  return {bytes.begin(), bytes.end()};
}

// The message is always full size and does not carry its player count, so the caller has to know
// it from elsewhere. Entries past that count are returned as zeros even if the bytes held
// something.
NetRead<NetOnlineRosterImage> ReadNetOnlineRoster(NetBytes bytes, std::int32_t players) {
  if (bytes.size() != sizeof(NetOnlineRosterImage)) return Refused<NetOnlineRosterImage>(NetRefusal::kSize);
  if (!RosterKind(bytes[0])) return Refused<NetOnlineRosterImage>(NetRefusal::kKind);
  if (players < 1 || players > kOnlineRosterPlayers) return Refused<NetOnlineRosterImage>(NetRefusal::kCount);
  NetRead<NetOnlineRosterImage> read;
  read.fields = CleanRoster(bytes[0], players, ImageOf<NetOnlineRosterImage>(bytes.data()));
  return read;
}

// --- online match -------------------------------------------------------------

std::array<std::uint8_t, 12> BuildNetServiceInput(std::uint8_t frame, const ControlInput& input) {
  // The axes and the heading are cut to 16 bits and the held buttons to 8. Negative values keep
  // their bit pattern, so -1 travels as 65535; anything wider loses its upper bits.
  NetServiceInputImage image{};
  image.frame = frame;
  image.type = kServiceFreshInput;
  image.axis_x = static_cast<std::uint16_t>(input.AxisX);
  image.axis_z = static_cast<std::uint16_t>(input.AxisZ);
  image.heading_cos = static_cast<std::uint16_t>(input.HeadingCos);
  image.heading_sin = static_cast<std::uint16_t>(input.HeadingSin);
  image.held = static_cast<std::uint8_t>(input.Held);
  return ImageBytes(image);
}

NetRead<NetServiceInputImage> ReadNetServiceInput(NetBytes bytes) {
  if (bytes.size() != sizeof(NetServiceInputImage)) return Refused<NetServiceInputImage>(NetRefusal::kSize);
  // The type sits in the second byte, after the frame number, so the shared size and kind check
  // cannot be used here.
  if (bytes[1] != kServiceFreshInput) return Refused<NetServiceInputImage>(NetRefusal::kKind);
  NetRead<NetServiceInputImage> read;
  read.fields = ImageOf<NetServiceInputImage>(bytes.data());
  // The builder sends this byte as 0, so the reader drops whatever came in it.
  read.fields.unused_11 = 0;
  return read;
}

namespace {

// Serves twice: with the player count it is the length of the whole frame, and with a player's
// index it is the offset where that player's input starts. Index 0 gives the header's length.
std::size_t ServiceFrameBytes(int header, std::int32_t players) {
  return static_cast<std::size_t>(header) + kServiceInputBytes * static_cast<std::size_t>(players);
}

bool FrameHeaderOk(int header) { return header == kServiceFrameHeader || header == kResentFrameHeader; }

}  // namespace

std::vector<std::uint8_t> BuildNetServiceFrame(int header, const NetServiceFrame& frame) {
  // The header length also picks the form of the frame, so any other value is refused with an
  // empty result, like a player count out of range.
  if (!FrameHeaderOk(header) || frame.players < 1 || frame.players > kServiceFramePlayers) return {};
  std::vector<std::uint8_t> bytes(ServiceFrameBytes(header, frame.players), 0);
  if (header == kResentFrameHeader) bytes[0] = NET_SERVICE_FRAME;
  // In both forms the frame number is the header's last byte; only the resent form also has a kind
  // at the front.
  bytes[static_cast<std::size_t>(header) - 1] = frame.frame;
  for (std::int32_t i = 0; i < frame.players; ++i) {
    // A copy, because the frame is const and the unused byte must go out as 0.
    NetServicePlayerInput input = frame.inputs[static_cast<std::size_t>(i)];
    input.unused_10 = 0;
    std::memcpy(bytes.data() + ServiceFrameBytes(header, i), &input, kServiceInputBytes);
  }
  return bytes;
}

// The frame names neither its form nor its player count, so both come from the caller and the size
// must fit them exactly. A wrong header length is reported as kCount, together with a wrong player
// count.
NetRead<NetServiceFrame> ReadNetServiceFrame(NetBytes bytes, int header, std::int32_t players) {
  if (!FrameHeaderOk(header) || players < 1 || players > kServiceFramePlayers)
    return Refused<NetServiceFrame>(NetRefusal::kCount);
  if (bytes.size() != ServiceFrameBytes(header, players)) return Refused<NetServiceFrame>(NetRefusal::kSize);
  // An ordinary frame has no kind byte to test; for it the size is the only check on the bytes.
  if (header == kResentFrameHeader && bytes[0] != NET_SERVICE_FRAME)
    return Refused<NetServiceFrame>(NetRefusal::kKind);
  NetRead<NetServiceFrame> read;
  read.fields.frame = bytes[static_cast<std::size_t>(header) - 1];
  read.fields.players = players;
  for (std::int32_t i = 0; i < players; ++i) {
    NetServicePlayerInput& input = read.fields.inputs[static_cast<std::size_t>(i)];
    std::memcpy(&input, bytes.data() + ServiceFrameBytes(header, i), kServiceInputBytes);
    input.unused_10 = 0;
  }
  return read;
}

std::vector<std::uint8_t> BuildNetOnlineControl(const NetOnlineControl& control) {
  switch (control.code) {
    case kOnlineControlResumed:
    case kOnlineControlGap:
    // The bare two-byte form. The list of ids under the same code is built by BuildNetPlayerOrder.
    case kOnlineControlPlayerOrder: return {NET_PING, control.code};
    // The only code with a third byte: the last frame goes with it.
    case kOnlineControlResendFrom: return {NET_PING, control.code, control.last_frame};
    default: return {};
  }
}

NetRead<NetOnlineControl> ReadNetOnlineControl(NetBytes bytes) {
  // The rough bounds come first so that both leading bytes can be read; the exact length depends
  // on the code and is tested once that is known.
  if (bytes.size() < 2 || bytes.size() > 3) return Refused<NetOnlineControl>(NetRefusal::kSize);
  if (bytes[0] != NET_PING) return Refused<NetOnlineControl>(NetRefusal::kKind);
  NetRead<NetOnlineControl> read;
  read.fields.code = bytes[1];
  const bool with_frame = read.fields.code == kOnlineControlResendFrom;
  const bool known = with_frame || read.fields.code == kOnlineControlResumed ||
                     read.fields.code == kOnlineControlGap || read.fields.code == kOnlineControlPlayerOrder;
  if (!known) return Refused<NetOnlineControl>(NetRefusal::kKind);
  // A resend request without its frame, or another code with a byte too many, is refused as kSize.
  if (bytes.size() != (with_frame ? 3u : 2u)) return Refused<NetOnlineControl>(NetRefusal::kSize);
  if (with_frame) read.fields.last_frame = bytes[2];
  return read;
}

// The count is not written: the reader gets it from the length. Each id goes low byte first, so
// 0x1234 is sent as 0x34, 0x12.
std::vector<std::uint8_t> BuildNetPlayerOrder(const NetPlayerOrder& order) {
  if (order.players < 1 || order.players > kServiceFramePlayers) return {};
  std::vector<std::uint8_t> bytes = {NET_PING, kOnlineControlPlayerOrder};
  for (std::int32_t i = 0; i < order.players; ++i) {
    const std::uint16_t id = order.service_ids[static_cast<std::size_t>(i)];
    bytes.push_back(static_cast<std::uint8_t>(id));
    bytes.push_back(static_cast<std::uint8_t>(id >> 8));
  }
  return bytes;
}

NetRead<NetPlayerOrder> ReadNetPlayerOrder(NetBytes bytes) {
  // Two leading bytes and at least one id make 4 the smallest size, and whole ids keep it even.
  // The bare player-order control has 2 bytes, so length alone separates the two messages.
  if (bytes.size() < 4 || bytes.size() % 2 != 0 || bytes.size() > 2 + 2u * kServiceFramePlayers)
    return Refused<NetPlayerOrder>(NetRefusal::kSize);
  if (bytes[0] != NET_PING || bytes[1] != kOnlineControlPlayerOrder)
    return Refused<NetPlayerOrder>(NetRefusal::kKind);
  NetRead<NetPlayerOrder> read;
  // A message of 8 bytes holds (8 - 2) / 2 = 3 players. The size check above keeps this between 1
  // and kServiceFramePlayers, so the loop stays inside the id array.
  read.fields.players = static_cast<std::int32_t>((bytes.size() - 2) / 2);
  for (std::int32_t i = 0; i < read.fields.players; ++i)
    read.fields.service_ids[static_cast<std::size_t>(i)] = WordAt(bytes.data(), 2 + 2 * i);
  return read;
}

// --- options and the image ---------------------------------------------------

void FillHostSettingsOptions(NetHostSettingsImage& message, const NetMatchOptions& options,
                             const MatchSettings& image) {
  // The host's image is passed along because some words may come from it and not from an option.
  FillStores(&message, kHostSettingsStores, options, &image, kHostSignedWords);
  // The length choice itself, which ReadNetHostSettings checks against the number of choices.
  message.option12 = LowWord(options[MATCH_OPTION_LENGTH]);
}

// Fills a scratch message first and copies from it, so the host's image gets the same truncated or
// sign-extended values that a receiver gets from the message. Stores with no option behind them
// are skipped, leaving those image fields alone.
void StoreHostOptionsInImage(MatchSettings& image, const NetMatchOptions& options) {
  NetHostSettingsImage message{};
  FillHostSettingsOptions(message, options, image);
  for (const NetImageStore& store : kHostSettingsStores)
    if (store.option >= 0) StoreIntoImage(store, WordAt(&message, store.message), image);
}

void ApplyHostSettings(const NetHostSettingsImage& message, MatchSettings& image, bool online) {
  ApplyStores(&message, kHostSettingsStores, image);
  // This one byte is outside the table because it applies to session play only; in an online match
  // the image keeps its own value.
  if (!online)
    reinterpret_cast<std::uint8_t*>(&image)[kHostSettingsSessionOnlyImage] =
        static_cast<std::uint8_t>(message.option7);
}

void FillStartSettings(NetStartSettingsImage& message, const NetMatchOptions& options,
                       std::uint16_t home_team, std::uint16_t away_team) {
  // No image is at hand here, so a store that asks for an image word sends 0. The named fields are
  // set afterwards and so win over anything the table wrote.
  FillStores(&message, kStartSettingsStores, options, nullptr, kStartSignedWords);
  message.kind = NET_START_SETTINGS;
  message.home_team = home_team;
  message.away_team = away_team;
  message.option12 = LowWord(options[MATCH_OPTION_LENGTH]);
}

// Changes only what the table lists; the rest of the image stays. Range checks belong to
// ReadNetStartSettings, so the message should have passed through it.
void ApplyStartSettings(const NetStartSettingsImage& message, MatchSettings& image) {
  ApplyStores(&message, kStartSettingsStores, image);
}

void FillOnlineStart(NetOnlineStartImage& message, const NetMatchOptions& options,
                     std::uint16_t home_team, std::uint16_t away_team) {
  // Has its own table and signed offsets; the start settings' ones do not fit this layout.
  FillStores(&message, kOnlineStartStores, options, nullptr, kOnlineStartSignedWords);
  message.kind = NET_ONLINE_START;
  message.home_team = home_team;
  message.away_team = away_team;
}

void ApplyOnlineStart(const NetOnlineStartImage& message, MatchSettings& image) {
  ApplyStores(&message, kOnlineStartStores, image);
}

// Takes over only the listed fields, so the rest of this machine's settings survive a received
// image. Comparing first means that a field already equal is not written; the resulting values are
// those of a plain copy.
void ApplyNetSettings(const MatchSettings& received, MatchSettings& own) {
  const auto* from = reinterpret_cast<const std::uint8_t*>(&received);
  auto* to = reinterpret_cast<std::uint8_t*>(&own);
  for (const NetImageField& field : kNetSettingsApplied)
    if (std::memcmp(to + field.offset, from + field.offset, field.width) != 0)
      std::memcpy(to + field.offset, from + field.offset, field.width);
}

// --- result text and stamps ---------------------------------------------------

namespace {

// Two characters whatever the value, so later fields keep their places: 7 gives 07, 120 gives 99
// and -3 gives 00. No terminator is written.
void PutTwoDigits(char* at, std::int32_t value) {
  const std::int32_t clamped = std::clamp(value, 0, 99);
  at[0] = static_cast<char>('0' + clamped / 10);
  at[1] = static_cast<char>('0' + clamped % 10);
}

}  // namespace

void BuildOnlineResultText(const OnlineResult& result, char (&text)[kOnlineResultChars + 1]) {
  // Any local team other than 0 counts as the second, which keeps the index within the two-entry
  // arrays.
  const int ours = result.local_team == 0 ? 0 : 1;
  // Summed in 64 bits so that two large 32-bit counts cannot overflow. Shoot-out goals decide the
  // outcome digit only and are left out of the scores below.
  const std::int64_t mine = std::int64_t{result.goals[ours]} + result.shoot_out_goals[ours];
  const std::int64_t theirs = std::int64_t{result.goals[1 - ours]} + result.shoot_out_goals[1 - ours];
  // The outcome is seen from the local team, but the scores stay in team order. For local team 1
  // at 2-2 with a shoot-out of 3-4, 6 against 5 gives 2 for a win, and the text begins 2010202.
  text[0] = mine < theirs ? '0' : mine == theirs ? '1' : '2';
  text[1] = '0';
  text[2] = ours == 0 ? '0' : '1';
  PutTwoDigits(text + 3, result.goals[0]);
  PutTwoDigits(text + 5, result.goals[1]);
  PutTwoDigits(text + 7, result.local_goals);
  PutTwoDigits(text + 9, result.local_own_goals);
  PutTwoDigits(text + 11, result.image_word16);
  PutTwoDigits(text + 13, result.image_word18);
  text[kOnlineResultChars] = 0;
}

// The answer is turned round from memcmp: 1 means the stamps agree, 0 that they differ. Both
// pointers must reach kBuildStampCompared bytes; anything after those is not compared.
int CompareBuildStamps(const std::uint8_t* ours, const std::uint8_t* theirs) {
  return std::memcmp(ours, theirs, kBuildStampCompared) == 0 ? 1 : 0;
}
