/*
 * Holds the game messages to fixed bytes and checks what their readers refuse. A list of sample
 * messages is built, compared with a table of hex strings by name, and read back to the fields it
 * came from; the same list is then tried a byte short and a byte long. Further tests put single
 * bad values into good messages, and check the sizes, frames, rosters, build stamps, result text
 * and the copying of options into match settings. The samples are fixed, so changing one means
 * changing its hex and the checks that quote its values.
 */
#include "net/net_messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes any byte container because some builders return a vector and others a type of their own.
template <typename Container>
std::string Hex(const Container& bytes) {
  std::string text;
  char pair[3];
  for (const std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof(pair), "%02x", b);
    text += pair;
  }
  return text;
}

// Turns two digits at a time into a byte; a single digit left at the end is dropped.
Bytes FromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

template <typename Container>
Bytes ToBytes(const Container& c) {
  return Bytes(c.begin(), c.end());
}

// Fills each field from the seed in a different way, so that swapped fields or slots show in the
// bytes. Seed 1 gives AxisX 0x0101, AxisZ -1, HeadingCos 0x7F01, HeadingSin 1, Held 0x80000101 and
// Released 0x10, on the wire 0101 ffff 017f 0100 01010080 10000000.
ControlInput Input(int seed) {
  ControlInput input;
  input.AxisX = static_cast<std::int16_t>(0x100 * seed + 1);
  input.AxisZ = static_cast<std::int16_t>(-seed);
  input.HeadingCos = static_cast<std::int16_t>(0x7F00 + seed);
  input.HeadingSin = static_cast<std::int16_t>(seed);
  input.Held = 0x80000100u + static_cast<std::uint32_t>(seed);
  input.Released = static_cast<std::uint32_t>(seed) << 4;
  return input;
}

// Compares Released and the high bits of Held too, which the shorter service input does not carry
// in full.
bool SameInput(const ControlInput& a, const ControlInput& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Options with values that tell their slots apart as far as the readers' ranges allow. The hex of
// the host, start and online start messages, and the option test at the end, depend on these
// numbers.
NetMatchOptions SampleOptions() {
  NetMatchOptions options{};
  // Gives 0, 1, 2, 0, 1, 2 and so on; the three lines below replace the slots that need a special
  // value.
  for (int i = 0; i < kMatchOptionCount; ++i) options[static_cast<std::size_t>(i)] = i % 3;
  options[MATCH_OPTION_EQUAL_PLAYERS] = 0xFF;  // its byte is sign-extended
  // This is option 12, which readers accept up to 4; the loop left it 0, and 2 stands for 10 match
  // minutes in a start message.
  options[MATCH_OPTION_LENGTH] = 2;
  // Two different bytes, so a test can see which of them lands in a byte field: the low one, 0x34.
  options[MATCH_OPTION_TRANSFERS] = 0x1234;
  return options;
}

// Each byte holds its own offset, 0x00 to 0xab, so a byte copied to the wrong place shows where it
// came from.
MatchSettings SampleImage() {
  MatchSettings image{};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&image);
  for (int i = 0; i < kMatchSettingsBytes; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return image;
}

const char kStamp[] = "01234 28/12/2026 13:45:00";

// A host settings image that its reader accepts, with a different number range in each array so
// that a shifted field cannot pass for its neighbour. The refusal tests overwrite single values in
// it by byte offset.
NetHostSettingsImage SampleHostSettings() {
  NetHostSettingsImage f{};
  std::memcpy(f.build_stamp, kStamp, sizeof(kStamp));  // the text, its zero and one more
  for (int i = 0; i < kNetSlots; ++i) f.slot_ids[i] = 0x101u + static_cast<std::uint32_t>(i);
  for (int i = 0; i < 4; ++i) {
    f.first_team_ids[i] = 11u + static_cast<std::uint32_t>(i);
    f.second_team_ids[i] = 21u + static_cast<std::uint32_t>(i);
  }
  for (int i = 0; i < kNetDataFileChecksums; ++i) f.checksums[i] = 0xC0DE0000u + static_cast<std::uint32_t>(i);
  // Uses each side a reader accepts, 0 to 2; a 3 is refused.
  const std::uint32_t sides[kNetSlots] = {0, 2, 1, 0, 2, 1, 0, 2};
  std::copy(std::begin(sides), std::end(sides), f.slot_sides);
  f.home_team = 5;
  // The highest team number accepted, as 672 is refused.
  f.away_team = 671;
  // Only these three values come from an image; the rest of the host's option fields come from the
  // options array.
  MatchSettings image{};
  image.RefereeFoulRate = 7;
  image.RefereeStrictness = 9;
  image.MatchFlags = MATCH_FRIENDLY | MATCH_FULL;
  FillHostSettingsOptions(f, SampleOptions(), image);
  f.unused_29[3] = 0xEE;  // the builder clears what no receiver reads
  return f;
}

// Two players filled in and the other entries zero, as the reader leaves entries past its player
// count. The builder sets the kind, so it stays unset here.
NetOnlineRosterImage SampleRoster() {
  NetOnlineRosterImage f{};
  const char* names[] = {"MASTER", "SECOND"};
  for (int i = 0; i < 2; ++i) {
    f.service_ids[i] = 0x500u + static_cast<std::uint32_t>(i);
    f.lobby_numbers[i] = 40u + static_cast<std::uint32_t>(i);
    // Copies no terminator; the zeroed image already supplies it.
    std::memcpy(f.names[i].name, names[i], std::strlen(names[i]));
  }
  return f;
}

// A frame for the given number of players, each with its own axis value: 0x1111, 0x2222, 0x3333.
// The frame number 0xFE is the first byte of a merged frame, which has no kind byte.
NetServiceFrame SampleServiceFrame(int players) {
  NetServiceFrame frame;
  frame.frame = 0xFE;
  frame.players = players;
  for (int i = 0; i < players; ++i) {
    NetServicePlayerInput& in = frame.inputs[static_cast<std::size_t>(i)];
    // The second player has no fresh input, which a frame may carry, while a single service input
    // of that type is refused.
    in.type = i == 1 ? 0 : kServiceFreshInput;
    in.axis_x = static_cast<std::uint16_t>(0x1111 * (i + 1));
    in.axis_z = 0xFFFF;
    in.heading_cos = 0x7F00;
    in.heading_sin = static_cast<std::uint16_t>(i);
    in.held = static_cast<std::uint8_t>(0x81 + i);
  }
  return frame;
}

// Reads a golden message back: true when the reader accepts it and its
// fields are those it was built from.
using ReadBack = std::function<bool(NetBytes)>;

// One message with its checks. The name is the key into the hex table, so it must be spelled the
// same in both.
struct GoldenCase {
  const char* name;
  Bytes built;
  ReadBack read_back;
};

// Compares unused bytes and the kind as well, so the expected image must match what the builder
// writes in those places.
template <typename Image>
bool SameImage(const Image& a, const Image& b) {
  return std::memcmp(&a, &b, sizeof(Image)) == 0;
}

// Builds the whole list anew on each call. The checks outlive this function, so they capture their
// samples by copy; a reference would point to locals that are gone.
std::vector<GoldenCase> GoldenCases() {
  ControlInput inputs[kNetSlots];
  for (int i = 0; i < kNetSlots; ++i) inputs[i] = Input(i + 1);
  const std::uint32_t ids[kNetSlots] = {9, 8, 7, 6, 5, 4, 3, 0xFFFFFFFF};
  const std::uint16_t words[kNetSlots] = {0x811, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  NetStartSettingsImage start{};
  // The away team is the no-team value, 0xFFFF on the wire, which readers accept although it is
  // above 671.
  FillStartSettings(start, SampleOptions(), 17, kNetNoTeam);
  NetOnlineStartImage online_start{};
  FillOnlineStart(online_start, SampleOptions(), 300, 12);
  const NetHostSettingsImage host = SampleHostSettings();
  const MatchSettings image = SampleImage();
  const NetOnlineRosterImage roster = SampleRoster();

  std::vector<GoldenCase> cases = {
      {"hello", ToBytes(BuildNetHello(3)),
       [](NetBytes b) { auto r = ReadNetHello(b); return r && r.fields.slot == 3; }},
      {"host settings", ToBytes(BuildNetHostSettings(host)),
       [host](NetBytes b) {
         auto r = ReadNetHostSettings(b);
         // The builder writes the kind and clears the unused bytes, so the expected image is the
         // sample with those two changes.
         NetHostSettingsImage clean = host;
         clean.kind = NET_HOST_SETTINGS;
         clean.unused_29[3] = 0;
         return r && SameImage(r.fields, clean);
       }},
      {"player ids", ToBytes(BuildNetPlayerIds(ids)),
       [ids](NetBytes b) {
         auto r = ReadNetPlayerIds(b);
         return r && std::memcmp(r.fields.slot_ids, ids, sizeof ids) == 0;
       }},
      {"start settings", ToBytes(BuildNetStartSettings(start)),
       [start](NetBytes b) { auto r = ReadNetStartSettings(b); return r && SameImage(r.fields, start); }},
      {"player count", ToBytes(BuildNetPlayerCount(-1)),
       [](NetBytes b) { auto r = ReadNetPlayerCount(b); return r && r.fields.players == -1; }},
      {"frame2", BuildNetFrame(2, 0x01020304, inputs),
       [inputs](NetBytes b) {
         auto r = ReadNetFrame(b);
         // A frame2 holds two inputs, so the third reads as zero although the array given to the
         // builder had a value there.
         return r && r.fields.kind == NET_FRAME2 && r.fields.sequence == 0x01020304 &&
                SameInput(r.fields.inputs[1], inputs[1]) && SameInput(r.fields.inputs[2], ControlInput{});
       }},
      {"frame4", BuildNetFrame(3, 77, inputs),
       [inputs](NetBytes b) {
         // Three slots go into a frame for four: the third input is carried and the fourth reads
         // as zero.
         auto r = ReadNetFrame(b);
         return r && r.fields.kind == NET_FRAME4 && SameInput(r.fields.inputs[2], inputs[2]) &&
                SameInput(r.fields.inputs[3], ControlInput{});
       }},
      {"frame8", BuildNetFrame(8, 0xFFFFFFFF, inputs),
       [inputs](NetBytes b) {
         auto r = ReadNetFrame(b);
         // The highest sequence number has to come back whole and is no special value to the
         // reader.
         return r && r.fields.kind == NET_FRAME8 && r.fields.sequence == 0xFFFFFFFF &&
                SameInput(r.fields.inputs[7], inputs[7]);
       }},
      {"control options", BuildNetControlOptions(0x0ABC, false),
       [](NetBytes b) { auto r = ReadNetControlOptions(b); return r && r.fields.option_word == 0x0ABC; }},
      {"control options online", BuildNetControlOptions(0x0ABC, true),
       [](NetBytes b) { auto r = ReadNetControlOptions(b); return r && r.fields.option_word == 0x0ABC; }},
      {"client input", ToBytes(BuildNetClientInput(inputs[4])),
       [inputs](NetBytes b) { auto r = ReadNetClientInput(b); return r && SameInput(r.fields.input, inputs[4]); }},
      {"all control options", ToBytes(BuildNetAllControlOptions(words)),
       [words](NetBytes b) {
         auto r = ReadNetAllControlOptions(b);
         return r && std::memcmp(r.fields.option_words, words, sizeof words) == 0;
       }},
      {"resend", ToBytes(BuildNetResend(0xABCDEF01, 7)),
       [](NetBytes b) { auto r = ReadNetResend(b); return r && r.fields.first_frame == 0xABCDEF01 && r.fields.slot == 7; }},
      {"out of sync", ToBytes(BuildNetOutOfSync()), [](NetBytes b) { return bool(ReadNetOutOfSync(b)); }},
      {"settings", ToBytes(BuildNetSettings(image)),
       [image](NetBytes b) { auto r = ReadNetSettings(b); return r && SameImage(r.fields.settings, image); }},
      {"online join", ToBytes(BuildNetOnlineJoin(41, 0x501, "SIXTEEN CHARS OK")),
       [](NetBytes b) {
         // The name is compared over its 16 characters without a terminator.
         auto r = ReadNetOnlineJoin(b);
         return r && r.fields.lobby_number == 41 && r.fields.service_id == 0x501 &&
                std::memcmp(r.fields.name, "SIXTEEN CHARS OK", 16) == 0;
       }},
      {"online announce", ToBytes(BuildNetOnlineAnnounce()),
       [](NetBytes b) { return bool(ReadNetOnlineAnnounce(b)); }},
      {"online roster", BuildNetOnlineRoster(NET_ONLINE_ROSTER, 2, roster),
       [roster](NetBytes b) {
         auto r = ReadNetOnlineRoster(b, 2);
         // The sample has no kind; the builder puts it in, so the expected image needs it too.
         NetOnlineRosterImage clean = roster;
         clean.kind = NET_ONLINE_ROSTER;
         return r && SameImage(r.fields, clean);
       }},
      {"online welcome", BuildNetOnlineRoster(NET_ONLINE_WELCOME, 2, roster),
       [](NetBytes b) { auto r = ReadNetOnlineRoster(b, 2); return r && r.fields.kind == NET_ONLINE_WELCOME; }},
      {"online start", ToBytes(BuildNetOnlineStart(online_start)),
       [online_start](NetBytes b) {
         auto r = ReadNetOnlineStart(b);
         return r && SameImage(r.fields, online_start);
       }},
      {"service input", ToBytes(BuildNetServiceInput(200, inputs[0])),
       [inputs](NetBytes b) {
         auto r = ReadNetServiceInput(b);
         // The words keep their bits, but Held is cut to its low byte: 0x80000101 arrives as 0x01.
         return r && r.fields.frame == 200 && r.fields.axis_x == static_cast<std::uint16_t>(inputs[0].AxisX) &&
                r.fields.held == static_cast<std::uint8_t>(inputs[0].Held);
       }},
      {"merged frame", BuildNetServiceFrame(kServiceFrameHeader, SampleServiceFrame(3)),
       [](NetBytes b) {
         auto r = ReadNetServiceFrame(b, kServiceFrameHeader, 3);
         const NetServiceFrame want = SampleServiceFrame(3);
         // The whole array is compared, so entries past the third player must read as zero, as in
         // a new frame.
         return r && r.fields.frame == want.frame &&
                std::memcmp(r.fields.inputs.data(), want.inputs.data(), sizeof want.inputs) == 0;
       }},
      {"resent frame", BuildNetServiceFrame(kResentFrameHeader, SampleServiceFrame(2)),
       [](NetBytes b) {
         auto r = ReadNetServiceFrame(b, kResentFrameHeader, 2);
         // The frame number comes from the second byte here, because a resent frame starts with
         // its kind, 19.
         return r && r.fields.frame == 0xFE && r.fields.inputs[1].type == 0;
       }},
      {"control resumed", BuildNetOnlineControl({kOnlineControlResumed, 0}),
       [](NetBytes b) { auto r = ReadNetOnlineControl(b); return r && r.fields.code == kOnlineControlResumed; }},
      {"control gap", BuildNetOnlineControl({kOnlineControlGap, 0}),
       [](NetBytes b) { auto r = ReadNetOnlineControl(b); return r && r.fields.code == kOnlineControlGap; }},
      {"control resend from", BuildNetOnlineControl({kOnlineControlResendFrom, 0x7F}),
       [](NetBytes b) { auto r = ReadNetOnlineControl(b); return r && r.fields.last_frame == 0x7F; }},
      {"control player order", BuildNetOnlineControl({kOnlineControlPlayerOrder, 0}),
       [](NetBytes b) { auto r = ReadNetOnlineControl(b); return r && r.fields.code == kOnlineControlPlayerOrder; }},
      {"player order answer", BuildNetPlayerOrder({3, {0x501, 0x500, 0xFFFF}}),
       [](NetBytes b) {
         auto r = ReadNetPlayerOrder(b);
         // The ids travel as 16-bit words, low byte first: 0x501 is 0105, and 0xFFFF is carried
         // like any other id.
         return r && r.fields.players == 3 && r.fields.service_ids[0] == 0x501 && r.fields.service_ids[2] == 0xFFFF;
       }},
  };
  // These five kinds share one layout of 8 bytes, the kind and a slot, so a loop builds them.
  // Names and kinds pair up by position.
  const std::uint8_t slot_kinds[] = {NET_PLAYER_LEFT, NET_PAUSE, NET_UNPAUSE, NET_PAUSE_REQUEST, NET_UNPAUSE_REQUEST};
  static const char* const slot_names[] = {"player left", "pause", "unpause", "pause request", "unpause request"};
  for (int i = 0; i < 5; ++i) {
    const std::uint8_t kind = slot_kinds[i];
    // The slot is the loop index, giving each message another slot, and both values are copied
    // because they change on the next pass.
    cases.push_back({slot_names[i], ToBytes(BuildNetSlotMessage(kind, static_cast<std::uint32_t>(i))),
                     [kind, i](NetBytes b) {
                       auto r = ReadNetSlotMessage(b);
                       return r && r.fields.kind == kind && r.fields.slot == static_cast<std::uint32_t>(i);
                     }});
  }
  return cases;
}

// The fixed bytes of one message, found by name; the order of the table does not matter.
struct GoldenHex {
  const char* name;
  const char* hex;
};
// Adjacent strings join into one message, broken after 44 bytes a row. Numbers are stored low byte
// first, so the sequence 0x01020304 reads 04030201. The first byte is the kind, except in the
// service input and the merged frame, which start with their frame number (c8 is 200). A changed
// entry means that builds with the old and the new bytes no longer agree on that message.
const GoldenHex kGoldenHex[] = {
    {"hello",
     "00000300"},
    {"host settings",
     "010030313233342032382f31322f323032362031333a34353a30300000000000000000000000000001010000"
     "020100000301000004010000050100000601000007010000080100000b0000000c0000000d0000000e000000"
     "150000001600000017000000180000000000dec00100dec00200dec00300dec00400dec00500dec00600dec0"
     "0700dec00800dec00900dec00a00dec00b00dec00c00dec00d00dec00e00dec0000000000200000001000000"
     "000000000200000001000000000000000200000005009f0200000100000000000200ffff0200000000000200"
     "0700090001100000"},
    {"player ids",
     "0200000000000000000000000000000000000000000000000000000000000000000000000000000009000000"
     "080000000700000006000000050000000400000003000000ffffffff00000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000"},
    {"start settings",
     "03001100ffff0a0001000000000002003412020000000100020000000000000000000100"},
    {"player count",
     "04000000ffffffff"},
    {"frame2",
     "0b000000040302010101ffff017f010001010080100000000102feff027f02000201008020000000"},
    {"frame4",
     "0c0000004d0000000101ffff017f010001010080100000000102feff027f020002010080200000000103fdff"
     "037f0300030100803000000000000000000000000000000000000000"},
    {"frame8",
     "06000000ffffffff0101ffff017f010001010080100000000102feff027f020002010080200000000103fdff"
     "037f030003010080300000000104fcff047f040004010080400000000105fbff057f05000501008050000000"
     "0106faff067f060006010080600000000107f9ff077f070007010080700000000108f8ff087f080008010080"
     "80000000"},
    {"control options",
     "0700bc0a00000000000000000000000000000000"},
    {"control options online",
     "0700bc0a"},
    {"client input",
     "080000000105fbff057f05000501008050000000"},
    {"all control options",
     "090011082200330044005500660077008800"},
    {"resend",
     "0d00000001efcdab07000000"},
    {"out of sync",
     "110000000000000000000000000000000000000000000000000000000000000000000000"},
    {"settings",
     "15000000000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f2021222324252627"
     "28292a2b2c2d2e2f303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d4e4f50515253"
     "5455565758595a5b5c5d5e5f606162636465666768696a6b6c6d6e6f707172737475767778797a7b7c7d7e7f"
     "808182838485868788898a8b8c8d8e8f909192939495969798999a9b9c9d9e9fa0a1a2a3a4a5a6a7a8a9aaab"},
    {"online join",
     "0e00000029000000010500005349585445454e204348415253204f4b00000000000000000000000000000000"},
    {"online announce",
     "1200000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000"},
    {"online roster",
     "0f00000000050000010500000000000000000000280000002900000000000000000000004d41535445520000"
     "000000000000000000000000000000000000000000005345434f4e4400000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000"},
    {"online welcome",
     "1300000000050000010500000000000000000000280000002900000000000000000000004d41535445520000"
     "000000000000000000000000000000000000000000005345434f4e4400000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000"},
    {"online start",
     "10002c010c000a0001000000000002003412020001000000ff0000000000010001000100"},
    {"service input",
     "c8080101ffff017f01000100"},
    {"merged frame",
     "fe081111ffff007f00008100002222ffff007f01008200083333ffff007f02008300"},
    {"resent frame",
     "13fe081111ffff007f00008100002222ffff007f01008200"},
    {"control resumed",
     "0501"},
    {"control gap",
     "0500"},
    {"control resend from",
     "05027f"},
    {"control player order",
     "0588"},
    {"player order answer",
     "058801050005ffff"},
    {"player left",
     "0a00000000000000"},
    {"pause",
     "0e00000001000000"},
    {"unpause",
     "0f00000002000000"},
    {"pause request",
     "1600000003000000"},
    {"unpause request",
     "1700000004000000"},
};

// Searches from the top and takes the first match, so a second entry of the same name would never
// be used.
const char* GoldenHexOf(const std::string& name) {
  for (const GoldenHex& g : kGoldenHex)
    if (name == g.name) return g.hex;
  return "";
}

TEST(NetMessages, EveryKindIsBuiltAsItsCheckedInBytesAndReadBackToItsFields) {
  for (const GoldenCase& c : GoldenCases()) {
    const std::string hex = GoldenHexOf(c.name);
    // Compared as text, so a failure prints both messages in full.
    EXPECT_EQ(Hex(c.built), hex) << c.name;
    // Reads the table's bytes rather than the built ones, so the reader is held to the fixed form
    // even when the builder goes wrong.
    EXPECT_TRUE(c.read_back(FromHex(hex))) << c.name;
  }
}

// Lengths must match exactly. A message with more than one valid length passes this too, as no two
// of its lengths are a byte apart: control options have 4 or 20 bytes, frames 40, 72 or 136.
TEST(NetMessages, EveryKindIsRefusedAByteShortAndAByteLong) {
  for (const GoldenCase& c : GoldenCases()) {
    Bytes shorter = c.built;
    shorter.pop_back();
    Bytes longer = c.built;
    longer.push_back(0);
    // The check is false when the reader refuses, since each one tests the read result first.
    EXPECT_FALSE(c.read_back(shorter)) << c.name;
    EXPECT_FALSE(c.read_back(longer)) << c.name;
  }
}

// Takes the bytes by value, so a temporary message can be passed in and stays alive until the
// reader returns.
template <typename Reader>
NetRefusal RefusalOf(Reader reader, Bytes bytes) {
  return reader(NetBytes(bytes)).refusal;
}

// The type of the value sets how many bytes are overwritten, so callers spell it out, as in
// std::uint16_t{672}. The offset is not checked against the size.
template <typename T>
void PutAt(Bytes& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// Starts from messages that read well and changes one value at a time, so the refusal can be
// traced to that value.
TEST(NetMessages, ReadersRefuseValuesThatWouldIndexPastTheirTables) {
  const Bytes host = ToBytes(BuildNetHostSettings(SampleHostSettings()));
  NetStartSettingsImage start_fields{};
  FillStartSettings(start_fields, SampleOptions(), 1, 2);
  const Bytes start = ToBytes(BuildNetStartSettings(start_fields));
  NetOnlineStartImage online_fields{};
  FillOnlineStart(online_fields, SampleOptions(), 1, 2);
  const Bytes online = ToBytes(BuildNetOnlineStart(online_fields));
  // Each helper works on its own copy, so the cases do not disturb each other.
  const auto host_with = [&](std::size_t offset, auto value) { Bytes b = host; PutAt(b, offset, value); return b; };
  const auto start_with = [&](std::size_t offset, auto value) { Bytes b = start; PutAt(b, offset, value); return b; };
  const auto online_with = [&](std::size_t offset, auto value) { Bytes b = online; PutAt(b, offset, value); return b; };

  // The result is worked out while the table is filled; the loop below only compares.
  struct Case {
    const char* name;
    NetRefusal refusal;
    NetRefusal got;
  };
  // Limits are tested on both sides where it matters: slot 7 passes and 8 does not, option 12
  // passes at 4 and not at 5, and counts run from 1 to 8. In the host message the sides start at
  // byte 164, so 164 + 4 * 7 is the last slot's side; the teams are at 196 and 198 and option 12
  // at 218. A start message has its home team at 2 and option 12 at 24. The 72 bytes are a
  // frame4's length under a frame2's kind, refused for size.
  const Case cases[] = {
      {"hello slot 8", NetRefusal::kSlot, RefusalOf(ReadNetHello, ToBytes(BuildNetHello(8)))},
      {"hello slot 7", NetRefusal::kNone, RefusalOf(ReadNetHello, ToBytes(BuildNetHello(7)))},
      {"hello another kind", NetRefusal::kKind, RefusalOf(ReadNetHello, Bytes{1, 0, 0, 0})},
      {"player left slot 8", NetRefusal::kSlot,
       RefusalOf(ReadNetSlotMessage, ToBytes(BuildNetSlotMessage(NET_PLAYER_LEFT, 8)))},
      {"pause request slot 0xFFFFFFFF", NetRefusal::kSlot,
       RefusalOf(ReadNetSlotMessage, ToBytes(BuildNetSlotMessage(NET_PAUSE_REQUEST, 0xFFFFFFFF)))},
      {"slot message of kind 11", NetRefusal::kKind,
       RefusalOf(ReadNetSlotMessage, ToBytes(BuildNetSlotMessage(NET_FRAME2, 0)))},
      {"resend slot 8", NetRefusal::kSlot, RefusalOf(ReadNetResend, ToBytes(BuildNetResend(5, 8)))},
      {"host side 3", NetRefusal::kSide, RefusalOf(ReadNetHostSettings, host_with(164 + 4 * 7, std::uint32_t{3}))},
      {"host home team 672", NetRefusal::kTeam, RefusalOf(ReadNetHostSettings, host_with(196, std::uint16_t{672}))},
      {"host away team 672", NetRefusal::kTeam, RefusalOf(ReadNetHostSettings, host_with(198, std::uint16_t{672}))},
      {"host away team 0xFFFF", NetRefusal::kNone,
       RefusalOf(ReadNetHostSettings, host_with(198, std::uint16_t{0xFFFF}))},
      {"host option 12 = 5", NetRefusal::kOption, RefusalOf(ReadNetHostSettings, host_with(218, std::uint16_t{5}))},
      {"host option 12 = 4", NetRefusal::kNone, RefusalOf(ReadNetHostSettings, host_with(218, std::uint16_t{4}))},
      {"host of kind 2", NetRefusal::kKind, RefusalOf(ReadNetHostSettings, host_with(0, std::uint8_t{2}))},
      {"start home team 672", NetRefusal::kTeam, RefusalOf(ReadNetStartSettings, start_with(2, std::uint16_t{672}))},
      {"start option 12 = 5", NetRefusal::kOption, RefusalOf(ReadNetStartSettings, start_with(24, std::uint16_t{5}))},
      {"online start away team 672", NetRefusal::kTeam,
       RefusalOf(ReadNetOnlineStart, online_with(4, std::uint16_t{672}))},
      {"player count 0", NetRefusal::kCount, RefusalOf(ReadNetPlayerCount, ToBytes(BuildNetPlayerCount(0)))},
      {"player count 9", NetRefusal::kCount, RefusalOf(ReadNetPlayerCount, ToBytes(BuildNetPlayerCount(9)))},
      {"player count -2", NetRefusal::kCount, RefusalOf(ReadNetPlayerCount, ToBytes(BuildNetPlayerCount(-2)))},
      {"player count 8", NetRefusal::kNone, RefusalOf(ReadNetPlayerCount, ToBytes(BuildNetPlayerCount(8)))},
      {"player count 1", NetRefusal::kNone, RefusalOf(ReadNetPlayerCount, ToBytes(BuildNetPlayerCount(1)))},
      {"frame of kind 7", NetRefusal::kKind, RefusalOf(ReadNetFrame, Bytes(40, 7))},
      {"frame2 of 72 bytes", NetRefusal::kSize, RefusalOf(ReadNetFrame, [] { Bytes b(72, 0); b[0] = NET_FRAME2; return b; }())},
      {"empty frame", NetRefusal::kSize, RefusalOf(ReadNetFrame, Bytes{})},
      {"control 5, 3", NetRefusal::kKind, RefusalOf(ReadNetOnlineControl, Bytes{5, 3})},
      {"control 5, 2 without its frame", NetRefusal::kSize, RefusalOf(ReadNetOnlineControl, Bytes{5, 2})},
      {"service input not fresh", NetRefusal::kKind, RefusalOf(ReadNetServiceInput, Bytes(12, 0))},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.refusal) << c.name;
}

// The table of sizes by kind is kept apart from the builders, so a layout changed on one side only
// is caught here.
TEST(NetMessages, TheSessionPathsSizeTableAgreesWithTheBuilders) {
  // Zeros will do, as only the lengths are looked at.
  const ControlInput inputs[kNetSlots] = {};
  const std::uint32_t ids[kNetSlots] = {};
  const std::uint16_t words[kNetSlots] = {};
  // Control options are built in their session form of 20 bytes, not the online one of 4.
  const std::pair<std::uint8_t, std::size_t> built[] = {
      {NET_HELLO, BuildNetHello(0).size()},
      {NET_HOST_SETTINGS, BuildNetHostSettings({}).size()},
      {NET_PLAYER_IDS, BuildNetPlayerIds(ids).size()},
      {NET_START_SETTINGS, BuildNetStartSettings({}).size()},
      {NET_PLAYER_COUNT, BuildNetPlayerCount(1).size()},
      {NET_FRAME8, BuildNetFrame(8, 0, inputs).size()},
      {NET_CONTROL_OPTIONS, BuildNetControlOptions(0, false).size()},
      {NET_CLIENT_INPUT, BuildNetClientInput({}).size()},
      {NET_ALL_CONTROL_OPTIONS, BuildNetAllControlOptions(words).size()},
      {NET_FRAME2, BuildNetFrame(2, 0, inputs).size()},
      {NET_FRAME4, BuildNetFrame(4, 0, inputs).size()},
      {NET_RESEND, BuildNetResend(0, 0).size()},
      {NET_ONLINE_START, BuildNetOnlineStart({}).size()},
      {NET_OUT_OF_SYNC, BuildNetOutOfSync().size()},
      {NET_SETTINGS, BuildNetSettings({}).size()},
  };
  // The table holds signed 16-bit sizes, hence the cast; the kind is printed as a number because a
  // uint8_t would print as a character.
  for (const auto& [kind, size] : built) EXPECT_EQ(kNetSessionMessageBytes[kind], static_cast<std::int16_t>(size)) << int{kind};
  // Checked against a plain 8. Kinds 14 and 15 also start the online join and roster, of 44 and
  // 156 bytes, but the table speaks for the session path.
  for (const std::uint8_t kind : {NET_PLAYER_LEFT, NET_PAUSE, NET_UNPAUSE, NET_PAUSE_REQUEST, NET_UNPAUSE_REQUEST})
    EXPECT_EQ(kNetSessionMessageBytes[kind], 8) << int{kind};
}

TEST(NetMessages, AJoinNameIsATextAndWhatFollowsItsTerminatorReadsAsZero) {
  Bytes join = ToBytes(BuildNetOnlineJoin(1, 2, "AB"));
  // The name starts at byte 12: A, B and the terminator fill 12 to 14, and byte 15 is the first
  // one after the text.
  join[12 + 3] = 'Z';
  const auto read = ReadNetOnlineJoin(join);
  ASSERT_TRUE(read);
  // The rest of the array is zero, so this also checks that the Z was dropped.
  const char want[kOnlineNameBytes] = {'A', 'B'};
  EXPECT_EQ(std::memcmp(read.fields.name, want, sizeof want), 0);
  // Building from what was read gives the bytes of a join that never had the stray character.
  EXPECT_EQ(ToBytes(BuildNetOnlineJoin(1, 2, read.fields.name)), ToBytes(BuildNetOnlineJoin(1, 2, "AB")));
}

TEST(NetMessages, TheRosterHoldsFourPlayersAndItsBuilderAndReaderRefuseMore) {
  const NetOnlineRosterImage roster = SampleRoster();
  // A builder that returns a vector reports a bad count by an empty one, so a caller has to check
  // before sending.
  EXPECT_TRUE(BuildNetOnlineRoster(NET_ONLINE_ROSTER, 5, roster).empty());
  EXPECT_TRUE(BuildNetOnlineRoster(NET_ONLINE_ROSTER, 0, roster).empty());
  const Bytes four = BuildNetOnlineRoster(NET_ONLINE_ROSTER, 4, roster);
  // A roster is 156 bytes long whatever the count, so the length cannot tell how many players it
  // holds; the reader must be told.
  ASSERT_EQ(four.size(), 156u);
  EXPECT_TRUE(ReadNetOnlineRoster(four, 4));
  // The same bytes pass or fail by the count alone, which is judged apart from their length.
  EXPECT_EQ(ReadNetOnlineRoster(four, 5).refusal, NetRefusal::kCount);
  EXPECT_EQ(ReadNetOnlineRoster(four, 0).refusal, NetRefusal::kCount);
  // Entries past the players read as empty, whatever the bytes there.
  Bytes stray = BuildNetOnlineRoster(NET_ONLINE_ROSTER, 1, roster);
  // The service ids start at byte 4 and take 4 bytes each, so byte 8 belongs to the second player,
  // one past the single player read.
  stray[8] = 0x77;
  const auto read = ReadNetOnlineRoster(stray, 1);
  ASSERT_TRUE(read);
  EXPECT_EQ(read.fields.service_ids[1], 0u);
}

// The length is the header plus 11 bytes a player, and the reader needs the player count from its
// caller because the frame does not carry it.
TEST(NetMessages, AServiceFrameIsItsHeaderAndElevenBytesAPlayerOrRefused) {
  const Bytes merged = BuildNetServiceFrame(kServiceFrameHeader, SampleServiceFrame(3));
  // 1 + 3 * 11; the resent form has one header byte more, 35 in all.
  EXPECT_EQ(merged.size(), 34u);
  EXPECT_EQ(BuildNetServiceFrame(kResentFrameHeader, SampleServiceFrame(3)).size(), 35u);
  // Whatever its frame number, a length that disagrees with the players is refused.
  EXPECT_EQ(ReadNetServiceFrame(merged, kServiceFrameHeader, 2).refusal, NetRefusal::kSize);
  // Two players would need 23 bytes and four 45, and the message has 34.
  EXPECT_EQ(ReadNetServiceFrame(merged, kServiceFrameHeader, 4).refusal, NetRefusal::kSize);
  // Read with the longer header, three players need 35 bytes, so the missing one is refused as a
  // size before the kind is looked at.
  EXPECT_EQ(ReadNetServiceFrame(merged, kResentFrameHeader, 3).refusal, NetRefusal::kSize);
  // A count outside 1 to 8 is refused as a count, ahead of any size worked out from it.
  EXPECT_EQ(ReadNetServiceFrame(merged, kServiceFrameHeader, 0).refusal, NetRefusal::kCount);
  EXPECT_EQ(ReadNetServiceFrame(merged, kServiceFrameHeader, 9).refusal, NetRefusal::kCount);
  Bytes resent = BuildNetServiceFrame(kResentFrameHeader, SampleServiceFrame(1));
  // Only the resent form can fail on its kind: the first byte of a merged frame is a frame number,
  // and any value is valid there.
  resent[0] = NET_SETTINGS;
  EXPECT_EQ(ReadNetServiceFrame(resent, kResentFrameHeader, 1).refusal, NetRefusal::kKind);
}

// Frames come in three sizes only, so a session of six slots uses the eight-input one and the two
// spare inputs must not carry what the caller's array holds.
TEST(NetMessages, AFrameOfASixSlotSessionIsAnEightInputFrameWithInputsSixAndSevenZero) {
  ControlInput inputs[kNetSlots];
  // All eight inputs are set on purpose, so zeros in the last two can only come from the builder.
  for (int i = 0; i < kNetSlots; ++i) inputs[i] = Input(i + 1);
  const Bytes frame = BuildNetFrame(6, 42, inputs);
  ASSERT_EQ(frame.size(), 136u);
  EXPECT_EQ(frame[0], NET_FRAME8);
  // After an 8-byte header and six inputs of 16 bytes, the rest runs from byte 104 to 135.
  for (std::size_t i = 8 + 16 * 6; i < 136; ++i) EXPECT_EQ(frame[i], 0) << i;
  const auto read = ReadNetFrame(frame);
  ASSERT_TRUE(read);
  EXPECT_TRUE(SameInput(read.fields.inputs[5], inputs[5]));
  EXPECT_TRUE(SameInput(read.fields.inputs[6], ControlInput{}));
  struct Slots { int slots; std::size_t size; };
  // The slots round up to 2, 4 or 8 inputs: 8 + 2 * 16 = 40, 8 + 4 * 16 = 72 and 8 + 8 * 16 = 136
  // bytes.
  for (const Slots s : {Slots{1, 40}, Slots{2, 40}, Slots{3, 72}, Slots{4, 72}, Slots{5, 136}, Slots{8, 136}})
    EXPECT_EQ(BuildNetFrame(s.slots, 0, inputs).size(), s.size) << s.slots;
}

// Changes one byte of the stamp at a time and sends it through builder and reader, so the
// comparison works on a stamp as it would arrive.
TEST(NetMessages, BuildStampsAgreeOverTheirFirstTwentySixBytesOnly) {
  NetHostSettingsImage ours = SampleHostSettings();
  for (int byte = 0; byte < kBuildStampBytes; ++byte) {
    NetHostSettingsImage theirs = ours;
    // An exclusive or with a value other than zero changes the byte whatever it held.
    theirs.build_stamp[byte] ^= 0x5A;
    const auto read = ReadNetHostSettings(ToBytes(BuildNetHostSettings(theirs)));
    // The reader takes a stamp that differs; telling the builds apart is left to
    // CompareBuildStamps.
    ASSERT_TRUE(read) << byte;
    // The result is 1 for equal stamps. Only a change in byte 26, the last of the 27, goes
    // unnoticed.
    EXPECT_EQ(CompareBuildStamps(ours.build_stamp, read.fields.build_stamp), byte == 26 ? 1 : 0) << byte;
  }
  EXPECT_EQ(CompareBuildStamps(ours.build_stamp, ours.build_stamp), 1);
}

// The text is one digit for the outcome, 2 for a win, 1 for a draw and 0 for a loss, then seven
// numbers of two digits each, 15 characters in all.
TEST(NetMessages, TheResultTextIsFifteenCharactersWithEachFieldClamped) {
  struct Case {
    const char* name;
    OnlineResult result;
    const char* text;
  };
  // The outcome is seen from the side in the first field: side 1 with goals 1 and 3 has won, so
  // the text starts 2, then 01, the goals 01 and 03, then 02, 00, 14 and 15. Level goals fall to
  // the shoot-out: 3 against 4 loses for side 0. Numbers are held to 0..99, so 120 becomes 99 and
  // -3 becomes 00, which keeps the length fixed.
  const Case cases[] = {
      {"second team wins 3-1", {1, {1, 3}, {0, 0}, 2, 0, 14, 15}, "201010302001415"},
      {"first team loses on the shoot-out", {0, {2, 2}, {3, 4}, 1, 1, 0, 0}, "000020201010000"},
      {"a draw", {0, {0, 0}, {0, 0}, 0, 0, 99, 100}, "100000000009999"},
      {"120 goals and record 547", {0, {120, 0}, {0, 0}, 120, -3, 547, 523}, "200990099009999"},
  };
  for (const Case& c : cases) {
    char text[kOnlineResultChars + 1];
    // Filled with x so that a terminator the builder failed to write would not be there by chance.
    std::memset(text, 'x', sizeof text);
    BuildOnlineResultText(c.result, text);
    EXPECT_EQ(std::strlen(text), 15u) << c.name;
    EXPECT_STREQ(text, c.text) << c.name;
  }
}

// Follows the sample options through the three messages that carry them. The same setting can come
// from different options by message: Weather is fed by option 7 from the host settings and by
// option 15 from a start message.
TEST(NetMessages, OptionsLandInTheImageFieldsTheirTablesName) {
  const NetMatchOptions options = SampleOptions();
  NetHostSettingsImage host = SampleHostSettings();
  EXPECT_EQ(host.option7, -1);  // option 7's byte 0xFF, sign-extended
  EXPECT_EQ(host.option12, 2);
  MatchSettings session{};
  MatchSettings online{};
  ApplyHostSettings(host, session, false);
  // The last argument marks an online receiver; the same message is applied both ways to show the
  // one difference checked below.
  ApplyHostSettings(host, online, true);
  EXPECT_EQ(session.MatchLength, options[0]);
  EXPECT_EQ(session.MatchOption0, options[1]);
  // The sign-extended -1 is cut to a byte again on arrival.
  EXPECT_EQ(session.Weather, 0xFF);
  EXPECT_EQ(session.WeatherChoice, 0xFF);
  EXPECT_EQ(online.WeatherChoice, 0);  // online receivers leave byte 124
  EXPECT_EQ(session.NetShootout, options[6]);
  // Taken from the image behind the sample host settings, not from the options.
  EXPECT_EQ(session.RefereeFoulRate, 7);
  EXPECT_EQ(session.MatchFlags, MATCH_FRIENDLY | MATCH_FULL);

  MatchSettings host_image{};
  // The host fills its own image by this function rather than from its message, so the two paths
  // must agree on the fields they share.
  StoreHostOptionsInImage(host_image, options);
  EXPECT_EQ(host_image.Weather, 0xFF);
  EXPECT_EQ(host_image.WeatherChoice, 0);  // the host does not write byte 124

  NetStartSettingsImage start{};
  FillStartSettings(start, options, 1, 2);
  // The message carries the minutes as well as the option, and the receiver takes its match length
  // from the minutes.
  EXPECT_EQ(start.match_minutes, 10);  // option 12 = 2
  MatchSettings started{};
  // Set to 5 first, so the 0 checked below proves that applying a start message overwrites it.
  started.RefereeFoulRate = 5;
  ApplyStartSettings(start, started);
  EXPECT_EQ(started.MatchLength, 10);
  EXPECT_EQ(started.Weather, 0x34);  // option 15's low word, low byte
  EXPECT_EQ(started.WeatherChoice, 0x34);
  EXPECT_EQ(started.MatchOption10, options[10]);
  EXPECT_EQ(started.RefereeFoulRate, 0);

  NetOnlineStartImage online_start{};
  FillOnlineStart(online_start, options, 1, 2);
  MatchSettings online_started{};
  ApplyOnlineStart(online_start, online_started);
  // Here option 7 goes to NetEqualPlayers, where the host settings put it into Weather.
  EXPECT_EQ(online_started.NetEqualPlayers, 0xFF);
  EXPECT_EQ(online_started.MatchOption16, options[16]);
  EXPECT_EQ(online_started.OptionSubstitutions, options[4]);
  EXPECT_EQ(online_started.Referee, options[14]);
}

// The received image has its offsets as values and the own image starts as zeros, so each byte
// afterwards shows whether it was copied and from where.
TEST(NetMessages, SettingsApplyOnlyTheirListedFieldsAndKeepTheControlWords) {
  const MatchSettings received = SampleImage();
  MatchSettings own{};
  ApplyNetSettings(received, own);
  const auto* from = reinterpret_cast<const std::uint8_t*>(&received);
  const auto* to = reinterpret_cast<const std::uint8_t*>(&own);
  // Marks the bytes the table lists, field by field, by offset and width.
  bool applied[kMatchSettingsBytes] = {};
  for (const NetImageField f : kNetSettingsApplied)
    for (int i = 0; i < f.width; ++i) applied[f.offset + i] = true;
  // Checks both directions: a listed byte must have arrived, and one not listed must still be
  // zero.
  for (int i = 0; i < kMatchSettingsBytes; ++i) EXPECT_EQ(to[i], applied[i] ? from[i] : 0) << i;
  // The two sides are checked apart from the table, because the loop above accepts whatever the
  // table lists. They belong to the receiver and must not change.
  EXPECT_EQ(own.HomeSide, 0);
  EXPECT_EQ(own.AwaySide, 0);
}

}  // namespace
