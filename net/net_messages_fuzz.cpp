// Every message reader on any bytes: the first byte picks the reader (and
// the player count of the readers that take one), the rest is the message.
// What a reader accepts, its builder writes back as bytes the reader reads
// to the same fields, and building those fields again gives the same bytes.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/net_messages.h"

namespace {

// Compares raw bytes, padding and unused fields included, so a reader has to leave the same bytes
// in the gaps on each read.
template <typename Fields>
bool Same(const Fields& a, const Fields& b) {
  return std::memcmp(&a, &b, sizeof(Fields)) == 0;
}

// The frame has padding between its words: compare what it holds.
bool Same(const NetServiceFrame& a, const NetServiceFrame& b) {
  // The whole inputs array is compared, entries past the player count too, so the reader must fill
  // those the same way each time.
  return a.frame == b.frame && a.players == b.players &&
         std::memcmp(a.inputs.data(), b.inputs.data(), sizeof a.inputs) == 0;
}

template <typename Container>
std::vector<std::uint8_t> Vec(const Container& c) {
  return {c.begin(), c.end()};
}

// read: bytes -> NetRead; build: fields -> bytes.
template <typename Read, typename Build>
void RoundTrip(NetBytes bytes, Read read, Build build) {
  const auto first = read(bytes);
  // A refusal is a valid outcome for arbitrary bytes; only an accepted message has to survive the
  // trip.
  if (!first) return;
  const std::vector<std::uint8_t> written = Vec(build(first.fields));
  const auto second = read(NetBytes(written));
  // An abort is what the fuzzer reports as a crash, and it keeps the input that led here.
  if (!second || !Same(first.fields, second.fields)) std::abort();
  if (Vec(build(second.fields)) != written) std::abort();
  // Only the length is held against the input, not the content: a join name reads as zero after
  // its terminator, so stray bytes there are not written back.
  if (written.size() != bytes.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t pick = data[0];
  const NetBytes bytes(data + 1, size - 1);
  // The top three bits give the players and the low five the reader: 0x53 is 3 players and case
  // 19.
  const std::int32_t players = (pick >> 5) + 1;  // 1..8
  switch (pick & 31) {
    case 0: RoundTrip(bytes, ReadNetHello, [](const NetHelloImage& f) { return BuildNetHello(f.slot); }); break;
    case 1: RoundTrip(bytes, ReadNetHostSettings, BuildNetHostSettings); break;
    case 2:
      RoundTrip(bytes, ReadNetPlayerIds, [](const NetPlayerIdsImage& f) { return BuildNetPlayerIds(f.slot_ids); });
      break;
    case 3: RoundTrip(bytes, ReadNetStartSettings, BuildNetStartSettings); break;
    case 4:
      RoundTrip(bytes, ReadNetPlayerCount, [](const NetPlayerCountImage& f) { return BuildNetPlayerCount(f.players); });
      break;
    case 5:
      // Two message forms start with the byte 5, so both readers get the same input and each may
      // refuse it.
      RoundTrip(bytes, ReadNetOnlineControl, BuildNetOnlineControl);
      RoundTrip(bytes, ReadNetPlayerOrder, BuildNetPlayerOrder);
      break;
    case 6:
      RoundTrip(bytes, ReadNetFrame, [](const NetFrameImage& f) {
        // The image holds a kind while the builder takes a number of inputs. That kind comes from
        // the message's own first byte, not from pick.
        return BuildNetFrame(NetFrameInputs(f.kind), f.sequence, f.inputs);
      });
      break;
    case 7:
      RoundTrip(bytes, ReadNetControlOptions, [&bytes](const NetControlOptionsImage& f) {
        // The message has two lengths and its fields do not say which was read, so the input's
        // size picks the form to write back.
        return BuildNetControlOptions(f.option_word, bytes.size() == kNetControlOptionsOnlineBytes);
      });
      break;
    case 8:
      RoundTrip(bytes, ReadNetClientInput, [](const NetClientInputImage& f) { return BuildNetClientInput(f.input); });
      break;
    case 9:
      RoundTrip(bytes, ReadNetAllControlOptions, [](const NetAllControlOptionsImage& f) {
        return BuildNetAllControlOptions(f.option_words);
      });
      break;
    case 10:
      RoundTrip(bytes, ReadNetSlotMessage,
                [](const NetSlotMessageImage& f) { return BuildNetSlotMessage(f.kind, f.slot); });
      break;
    case 13:
      RoundTrip(bytes, ReadNetResend, [](const NetResendImage& f) { return BuildNetResend(f.first_frame, f.slot); });
      break;
    case 14:
      RoundTrip(bytes, ReadNetOnlineJoin, [](const NetOnlineJoinImage& f) {
        // One byte more than the name field, zeroed, so that a name filling the whole field still
        // ends in a terminator for the builder.
        char name[kOnlineNameBytes + 1] = {};
        std::memcpy(name, f.name, kOnlineNameBytes);
        return BuildNetOnlineJoin(f.lobby_number, f.service_id, name);
      });
      break;
    case 15: {
      // Folds 1..8 players into the range a roster can hold, so that no pick is spent on a count
      // refusal: with four entries, 6 players become 2.
      const std::int32_t roster_players = (players - 1) % kOnlineRosterPlayers + 1;
      RoundTrip(
          bytes, [roster_players](NetBytes b) { return ReadNetOnlineRoster(b, roster_players); },
          [roster_players](const NetOnlineRosterImage& f) { return BuildNetOnlineRoster(f.kind, roster_players, f); });
      break;
    }
    case 16: RoundTrip(bytes, ReadNetOnlineStart, BuildNetOnlineStart); break;
    case 17: RoundTrip(bytes, ReadNetOutOfSync, [](const NetOutOfSyncImage&) { return BuildNetOutOfSync(); }); break;
    case 18:
      RoundTrip(bytes, ReadNetOnlineAnnounce, [](const NetOnlineAnnounceImage&) { return BuildNetOnlineAnnounce(); });
      break;
    case 19:
    case 20: {
      // Both frames carry the same player entries and differ in the header length, which reader
      // and builder must be given alike.
      const int header = (pick & 31) == 19 ? kResentFrameHeader : kServiceFrameHeader;
      RoundTrip(
          bytes, [header, players](NetBytes b) { return ReadNetServiceFrame(b, header, players); },
          [header](const NetServiceFrame& f) { return BuildNetServiceFrame(header, f); });
      break;
    }
    case 21:
      RoundTrip(bytes, ReadNetSettings, [](const NetSettingsImage& f) { return BuildNetSettings(f.settings); });
      break;
    case 22:
      RoundTrip(bytes, ReadNetServiceInput, [](const NetServiceInputImage& f) {
        ControlInput input;
        // The image keeps unsigned words and ControlInput signed ones; the cast keeps the bits, so
        // 0xFFFF becomes -1 and is written as 0xFFFF again.
        input.AxisX = static_cast<std::int16_t>(f.axis_x);
        input.AxisZ = static_cast<std::int16_t>(f.axis_z);
        input.HeadingCos = static_cast<std::int16_t>(f.heading_cos);
        input.HeadingSin = static_cast<std::int16_t>(f.heading_sin);
        input.Held = f.held;
        return BuildNetServiceInput(f.frame, input);
      });
      break;
    // Picks 11, 12 and 23 to 31 have no reader and do nothing.
    default: break;
  }
  return 0;
}
