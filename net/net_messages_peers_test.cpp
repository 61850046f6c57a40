// Every kind of game message between two processes on 127.0.0.1, through the
// session wrapper: the hub sends one of each as its builder writes it, the
// joiner reads each with its reader and prints the bytes it got.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "net/dplay_session.h"
#include "net/net_messages.h"
#include "net/net_peers_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Limits the message loop of each role, so a child whose partner never shows up ends by itself
// with a failed test.
constexpr std::uint64_t kPeerLifeMs = 20000;

template <typename Container>
Bytes ToBytes(const Container& c) {
  return Bytes(c.begin(), c.end());
}

std::string Hex(const Bytes& bytes) {
  std::string text;
  // Two digits and the terminator snprintf writes.
  char pair[3];
  for (const std::uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", b);
    text += pair;
  }
  return text;
}

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  // The parent waits for these lines while the child still runs; unflushed, they could sit in the
  // output buffer until it exits.
  std::fflush(stdout);
}

// One message of every kind the session path carries, and the online
// images (which travel the same way in these tests).
std::vector<Bytes> EveryKind() {
  // The hub sends this list, the joiner counts it and the parent prints it as the expected text,
  // each in its own process. So it must give the same bytes on each call: fixed values only, no
  // clock or random data.
  ControlInput inputs[kNetSlots];
  // A different value in each slot makes swapped inputs visible in the bytes.
  for (int i = 0; i < kNetSlots; ++i) inputs[i].AxisX = static_cast<std::int16_t>(i + 1);
  const std::uint32_t ids[kNetSlots] = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::uint16_t words[kNetSlots] = {9, 8, 7, 6, 5, 4, 3, 2};
  NetHostSettingsImage host{};
  // 25 characters and their terminator.
  std::memcpy(host.build_stamp, "01234 28/12/2026 13:45:00", 26);
  host.home_team = 3;
  host.away_team = kNetNoTeam;
  NetStartSettingsImage start{};
  NetOnlineStartImage online_start{};
  NetMatchOptions options{};
  options[MATCH_OPTION_LENGTH] = 1;
  FillStartSettings(start, options, 1, 2);
  FillOnlineStart(online_start, options, 1, 2);
  MatchSettings settings{};
  settings.MatchLength = 5;
  NetOnlineRosterImage roster{};
  roster.service_ids[0] = 77;
  NetServiceFrame frame;
  frame.frame = 4;
  // ReaderAccepts reads the service frame with this same count; change both together.
  frame.players = 3;
  return {
      ToBytes(BuildNetHello(2)),
      ToBytes(BuildNetHostSettings(host)),
      ToBytes(BuildNetPlayerIds(ids)),
      ToBytes(BuildNetStartSettings(start)),
      ToBytes(BuildNetPlayerCount(-1)),
      BuildNetFrame(6, 100, inputs),
      BuildNetControlOptions(0x123, false),
      ToBytes(BuildNetClientInput(inputs[3])),
      ToBytes(BuildNetAllControlOptions(words)),
      ToBytes(BuildNetSlotMessage(NET_PLAYER_LEFT, 1)),
      BuildNetFrame(2, 101, inputs),
      BuildNetFrame(4, 102, inputs),
      ToBytes(BuildNetResend(99, 1)),
      ToBytes(BuildNetSlotMessage(NET_PAUSE, 1)),
      ToBytes(BuildNetSlotMessage(NET_UNPAUSE, 1)),
      ToBytes(BuildNetOutOfSync()),
      ToBytes(BuildNetSettings(settings)),
      ToBytes(BuildNetSlotMessage(NET_PAUSE_REQUEST, 1)),
      ToBytes(BuildNetSlotMessage(NET_UNPAUSE_REQUEST, 1)),
      ToBytes(BuildNetOnlineJoin(4, 77, "BEN")),
      ToBytes(BuildNetOnlineAnnounce()),
      BuildNetOnlineRoster(NET_ONLINE_ROSTER, 1, roster),
      ToBytes(BuildNetOnlineStart(online_start)),
      BuildNetServiceFrame(kResentFrameHeader, frame),
  };
}

// The reader of the kind (by its first byte and size) accepts the message.
bool ReaderAccepts(const Bytes& b) {
  // The switch below needs a first byte.
  if (b.empty()) return false;
  switch (b[0]) {
    case NET_HELLO: return bool(ReadNetHello(b));
    case NET_HOST_SETTINGS: return bool(ReadNetHostSettings(b));
    case NET_PLAYER_IDS: return bool(ReadNetPlayerIds(b));
    case NET_START_SETTINGS: return bool(ReadNetStartSettings(b));
    case NET_PLAYER_COUNT: return bool(ReadNetPlayerCount(b));
    case NET_FRAME2:
    case NET_FRAME4:
    case NET_FRAME8: return bool(ReadNetFrame(b));
    case NET_CONTROL_OPTIONS: return bool(ReadNetControlOptions(b));
    case NET_CLIENT_INPUT: return bool(ReadNetClientInput(b));
    case NET_ALL_CONTROL_OPTIONS: return bool(ReadNetAllControlOptions(b));
    case NET_RESEND: return bool(ReadNetResend(b));
    case NET_OUT_OF_SYNC: return bool(ReadNetOutOfSync(b));
    case NET_SETTINGS: return bool(ReadNetSettings(b));
    case NET_ONLINE_START: return bool(ReadNetOnlineStart(b));
    case NET_ONLINE_ANNOUNCE: return bool(ReadNetOnlineAnnounce(b));
    // The 3 is the player count set in EveryKind. An online welcome starts with the same byte 19
    // and would land here too, but EveryKind holds none.
    case NET_SERVICE_FRAME: return bool(ReadNetServiceFrame(b, kResentFrameHeader, 3));
    // The first byte 14 is both a pause of 8 bytes and an online join of 44, so the size decides.
    case NET_ONLINE_JOIN: return b.size() == 44 ? bool(ReadNetOnlineJoin(b)) : bool(ReadNetSlotMessage(b));
    // The same holds for 15: an unpause has 8 bytes, a roster 156.
    case NET_ONLINE_ROSTER: return b.size() == 156 ? bool(ReadNetOnlineRoster(b, 1)) : bool(ReadNetSlotMessage(b));
    // The slot message reader checks the kind itself, so an unknown first byte ends as a refusal.
    default: return bool(ReadNetSlotMessage(b));
  }
}

bool Connect() {
  // The order matters: a connection can be picked only after the enumeration, and the first step
  // that does not return 1 stops the rest.
  return DPlayCreate() == 1 && DPlayEnumConnections() == 1 && DPlayInitializeConnection(DPlayGetConnection(0)) == 1;
}

// Returns 0 when the node or the player could not be made, which both roles check for.
dplay::DPID MakePlayer(const char* name) {
  DPlayPlayerNode* node = DPlayMakePlayerName(name, name);
  if (!node) return 0;
  // The id is taken out before the node is freed, and the node is freed whether or not the player
  // was created.
  const dplay::DPID id = DPlayCreatePlayer(node) ? node->Id : 0;
  DPlayFreePlayerNode(node);
  return id;
}

// Copies the word because a byte buffer promises no alignment for a direct read.
std::uint32_t WordAt(const std::uint8_t* b, int at) {
  std::uint32_t v;
  std::memcpy(&v, b + at, 4);
  return v;
}

// The roles are void functions because a failed ASSERT leaves by a plain return.
void RunHub() {
  ASSERT_TRUE(Connect());
  DPlayWrapperState.SessionDesc.guidApplication = kGameApplicationGuid;
  DPlayWrapperState.SessionDesc.dwMaxPlayers = 8;
  DPlayWrapperState.SessionDesc.dwFlags = dplay::DPSESSION_KEEPALIVE;
  ASSERT_EQ(DPlayCreateSession("CUP"), 1);
  const dplay::DPID me = MakePlayer("HUB");
  ASSERT_NE(me, 0u);
  // The parent starts the joiner on this word, so it may be printed only once the session and the
  // hub's player exist.
  Say("open");
  const std::uint64_t end = netpeers::NowMs() + kPeerLifeMs;
  while (netpeers::NowMs() < end) {
    std::uint32_t size = 0;
    const std::int64_t from = DPlayReceive(0, me, &size);
    if (from < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    // Sender 0 is the session's own system message; the hub has no use for messages from players.
    if (from != 0) continue;
    const std::uint32_t type = WordAt(DPlayReceiveBuffer, 0);
    if (type == dplay::DPSYS_CREATEPLAYERORGROUP) {
      // In a create or destroy message the type is at byte 0, the player type at 4 and the
      // player's id at 8.
      const dplay::DPID joiner = WordAt(DPlayReceiveBuffer, 8);
      // Sent to the new player alone and guaranteed, since one lost message would leave the joiner
      // short of its count.
      for (const Bytes& message : EveryKind())
        DPlaySend(me, message.data(), static_cast<std::uint32_t>(message.size()), joiner, dplay::DPSEND_GUARANTEED);
      Say("sent");
    } else if (type == dplay::DPSYS_DESTROYPLAYERORGROUP) {
      Say("left");
      DPlayRelease();
      return;
    }
  }
  // Reached only when no player left in time; the good path returns above.
  FAIL() << "the hub's time is up";
}

void RunJoiner() {
  ASSERT_TRUE(Connect());
  // Has to be the hub's application id, by which its session is found.
  DPlayWrapperState.SessionDesc.guidApplication = kGameApplicationGuid;
  // The hub may not answer the first search, so up to five are made, ending at the first session
  // found.
  for (int i = 0; i < 5 && DPlayWrapperState.SessionCount == 0; ++i) DPlayRefreshSessions(0, 0);
  ASSERT_GT(DPlayWrapperState.SessionCount, 0);
  ASSERT_EQ(DPlayJoinSession(DPlayGetSession(0)), 1);
  const dplay::DPID me = MakePlayer("BEN");
  ASSERT_NE(me, 0u);
  const std::size_t wanted = EveryKind().size();
  std::size_t got = 0;
  const std::uint64_t end = netpeers::NowMs() + kPeerLifeMs;
  while (got < wanted && netpeers::NowMs() < end) {
    std::uint32_t size = 0;
    const std::int64_t from = DPlayReceive(0, me, &size);
    if (from < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    // System messages are not part of the list and would spoil the count.
    if (from == 0) continue;
    const Bytes message(DPlayReceiveBuffer, DPlayReceiveBuffer + size);
    // A refused message is counted and printed as well, so the parent's output shows which one
    // failed instead of a timeout.
    Say(std::string(ReaderAccepts(message) ? "read " : "refused ") + Hex(message));
    ++got;
  }
  ASSERT_EQ(got, wanted);
  DPlayRelease();  // its player destroyed for everyone: the hub sees it leave
}

// The disabled name keeps this body out of ordinary runs; the test below starts it in child
// processes, with the role in the environment.
TEST(NetMessagesPeersChild, DISABLED_Peer) {
  const char* role = std::getenv("VELTO3_PEER_ROLE");
  ASSERT_NE(role, nullptr);
  if (std::string(role) == "hub") {
    RunHub();
  } else {
    RunJoiner();
  }
}

TEST(NetMessagesPeers, EveryKindCrossesBetweenTwoProcessesAsItsBuilderWroteItAndItsReaderTakesIt) {
  // The children are this same executable, filtered down to the one disabled test.
  const std::vector<std::string> args = {netpeers::SelfPath(), "--gtest_also_run_disabled_tests",
                                         "--gtest_filter=NetMessagesPeersChild.DISABLED_Peer"};
  netpeers::Peers peers;
  peers.Start(args, {{"VELTO3_PEER_ROLE", "hub"}});
  ASSERT_NE(peers.WaitForPort(), 0) << peers.Report();
  ASSERT_TRUE(peers.WaitForOutput(0, "open")) << peers.Report();
  peers.Start(args, {{"VELTO3_PEER_ROLE", "joiner"}});
  // The joiner, started second, is awaited first: its leaving is what makes the hub print its last
  // line and exit.
  EXPECT_EQ(peers.WaitForExit(1), 0) << peers.Report();
  ASSERT_TRUE(peers.WaitForOutput(0, "left", 6000)) << peers.Report();
  EXPECT_EQ(peers.WaitForExit(0), 0) << peers.Report();
  std::string expected;
  // One unbroken block, so a message that is missing, out of order, changed or refused fails the
  // search, while the test framework's own lines around it do no harm.
  for (const Bytes& message : EveryKind()) expected += "read " + Hex(message) + "\n";
  const std::string output = peers[1].Output();
  EXPECT_NE(output.find(expected), std::string::npos) << output;
}

}  // namespace
