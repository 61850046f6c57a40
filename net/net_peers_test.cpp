// Peers of a session as separate processes on 127.0.0.1: this program started
// again as each peer (the disabled test below, picked by VELTO3_PEER_ROLE).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/com/com.h"
#include "host/dplay/dplay.h"
#include "net/net_peers_test_support.h"

namespace {

using namespace dplay;

// The hub opens its session under this id and the joiner enumerates and joins with the same one,
// so both roles must share the value.
constexpr GUID kGame = {0x5EC0F7A1, 0x2B1D, 0x4E2A, {1, 2, 3, 4, 5, 6, 7, 8}};
// Caps the message loop of each role, so a peer that never sees its ending message fails instead
// of lingering. It is longer than the waits for output in the tests below.
constexpr std::uint64_t kPeerLifeMs = 30000;

// The parent polls the file this output goes to. Output to a file is held in a buffer, so without
// the flush a line would reach the parent late, or be lost when the peer is killed.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Gives an initialized object, or null when any step fails. The callback copies the first
// connection's data into the blob, since it is used after the enumeration has returned, and its 0
// stops the enumeration there.
DirectPlay* Connect() {
  void* out = nullptr;
  if (com::CoCreateInstance(CLSID_DirectPlay, nullptr, com::CLSCTX_INPROC_SERVER,
                            IID_IDirectPlay3A, &out) != DP_OK) {
    return nullptr;
  }
  auto* o = static_cast<DirectPlay*>(out);
  std::vector<std::uint8_t> blob;
  o->EnumConnections(
      nullptr,
      [](const GUID*, void* c, DWORD size, const DPNAME*, DWORD, void* ctx) -> BOOL {
        auto* p = static_cast<std::uint8_t*>(c);
        static_cast<std::vector<std::uint8_t>*>(ctx)->assign(p, p + size);
        return 0;
      },
      &blob, 0);
  return o->InitializeConnection(blob.data(), 0) == DP_OK ? o : nullptr;
}

// Gives 0 when the player could not be created, which callers take as failure. The name is copied
// because DPNAME holds non-const pointers, and the copy lives until CreatePlayer has returned.
DPID MakePlayer(DirectPlay* o, const char* name) {
  std::string text = name;
  DPNAME n;
  n.lpszShortNameA = text.data();
  n.lpszLongNameA = text.data();
  DPID id = 0;
  return o->CreatePlayer(&id, &n, nullptr, nullptr, 0, 0) == DP_OK ? id : 0;
}

// Copies the four bytes out, so the offset needs no alignment. A message too short for the read
// gives 0: offset 8 needs at least 12 bytes.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v = 0;
  if (b.size() >= at + 4) std::memcpy(&v, b.data() + at, 4);
  return v;
}

// The next message for `to`, its sender in `from` (false when none).
bool Next(DirectPlay* o, DPID to, DPID& from, std::vector<std::uint8_t>& bytes) {
  // The buffer starts at full size, Receive puts the real length in the size, and the resize cuts
  // the rest off. On false the bytes are still the zero-filled buffer, so callers must not read
  // them as a message.
  bytes.assign(kMaxMessageSize, 0);
  DWORD size = kMaxMessageSize;
  DPID got_to = to;
  from = 0;
  if (o->Receive(&from, &got_to, DPRECEIVE_TOPLAYER, bytes.data(), &size) != DP_OK) return false;
  bytes.resize(size);
  return true;
}

// Prints the lines the parent waits for: "open", "joined", "pong" and "lost". A failed assertion
// only leaves this function, but the test has then failed and the process exits with a non-zero
// code.
void RunHub() {
  DirectPlay* o = Connect();
  ASSERT_NE(o, nullptr);
  DPSESSIONDESC2 d;
  d.dwSize = kSessionDescSize;
  // In DirectPlay this flag asks the session to notice players that vanish without leaving, which
  // is how a killed joiner ends.
  d.dwFlags = DPSESSION_KEEPALIVE;
  d.guidApplication = kGame;
  d.dwMaxPlayers = 9;
  std::string name = "CUP";
  d.lpszSessionNameA = name.data();
  ASSERT_EQ(o->Open(&d, DPOPEN_CREATE), DP_OK);
  DPID server = MakePlayer(o, "KQ3");
  ASSERT_NE(server, 0u);
  // Said only once the server player exists, because the parent starts the joiner on this line and
  // the ping is sent from that player.
  Say("open");
  DPID joiner = 0;
  std::uint64_t end = netpeers::NowMs() + kPeerLifeMs;
  while (netpeers::NowMs() < end) {
    DPID from;
    std::vector<std::uint8_t> bytes;
    if (!Next(o, server, from, bytes)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    if (from == DPID_SYSMSG && U32(bytes, 0) == DPSYS_CREATEPLAYERORGROUP) {
      // The message type is at offset 0 and the player's id at offset 8, in both the create and
      // the destroy message.
      joiner = U32(bytes, 8);
      Say("joined " + std::to_string(joiner));
      // Five bytes, so the closing zero travels too. The comparisons build their strings with
      // length 5 for the same reason; a plain "PONG" of four characters would never match.
      o->Send(server, joiner, 0, "PING", 5);
    } else if (from == DPID_SYSMSG && U32(bytes, 0) == DPSYS_DESTROYPLAYERORGROUP) {
      Say("lost " + std::to_string(U32(bytes, 8)));
      // The loss of the joiner is the hub's normal end: returning here lets the test pass, so the
      // process exits with 0.
      o->Release();
      return;
    } else if (from == joiner && std::string(bytes.begin(), bytes.end()) == std::string("PONG", 5)) {
      Say("pong");
    }
  }
  FAIL() << "the hub's time is up";
}

void RunJoiner() {
  DirectPlay* o = Connect();
  ASSERT_NE(o, nullptr);
  DPSESSIONDESC2 d;
  d.dwSize = kSessionDescSize;
  d.guidApplication = kGame;
  GUID instance;
  int found = 0;
  // Keeps the first session and stops. The time-out flag is tested first, because that call brings
  // no session to read, and 0 then ends the enumeration instead of extending it.
  auto seen = [](const DPSESSIONDESC2* s, DWORD*, DWORD f, void* ctx) -> BOOL {
    if (f & DPESC_TIMEDOUT) return 0;
    *static_cast<GUID*>(ctx) = s->guidInstance;
    return 0;
  };
  // One enumeration may end before the hub has answered, so up to five are made. The id is cleared
  // before each, so a changed value shows that the callback saw a session.
  for (int i = 0; i < 5 && !found; ++i) {
    instance = {};
    ASSERT_EQ(o->EnumSessions(&d, 0, seen, &instance, DPENUMSESSIONS_AVAILABLE), DP_OK);
    found = !(instance == GUID{});
  }
  ASSERT_TRUE(found);
  // The descriptor used for the search now names the one session found, which is what the join
  // goes by.
  d.guidInstance = instance;
  ASSERT_EQ(o->Open(&d, DPOPEN_JOIN), DP_OK);
  DPID me = MakePlayer(o, "BEN");
  ASSERT_NE(me, 0u);
  Say("player " + std::to_string(me));
  std::uint64_t end = netpeers::NowMs() + kPeerLifeMs;
  while (netpeers::NowMs() < end) {
    DPID from;
    std::vector<std::uint8_t> bytes;
    if (!Next(o, me, from, bytes)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    if (from == DPID_SYSMSG && U32(bytes, 0) == DPSYS_SESSIONLOST) {
      Say("session lost");
      o->Release();
      return;
    }
    if (from != DPID_SYSMSG && std::string(bytes.begin(), bytes.end()) == std::string("PING", 5)) {
      // Answers whoever sent the ping. The "ponged" line after it shows only that the send was
      // made; the hub's "pong" shows that it arrived.
      o->Send(me, from, 0, "PONG", 5);
      Say("ponged");
    }
  }
  FAIL() << "the joiner's time is up";
}

// Runs only as a peer started by the tests below.
TEST(NetPeersChild, DISABLED_Peer) {
  // Any role other than "hub" runs the joiner; a missing one fails.
  const char* role = std::getenv("VELTO3_PEER_ROLE");
  ASSERT_NE(role, nullptr);
  if (std::string(role) == "hub") {
    RunHub();
  } else {
    RunJoiner();
  }
}

// The filter alone would pick the test but not run it, as its name marks it disabled.
std::vector<std::string> PeerArgs() {
  return {netpeers::SelfPath(), "--gtest_also_run_disabled_tests",
          "--gtest_filter=NetPeersChild.DISABLED_Peer"};
}

// A hub and a joiner, the ping answered; the time-out short so a kill shows soon.
void StartPair(netpeers::Peers& peers) {
  netpeers::Env env = {{"VELTO3_NET_TIMEOUT_MS", "1500"}};
  netpeers::Env hub = env, joiner = env;
  hub.emplace_back("VELTO3_PEER_ROLE", "hub");
  joiner.emplace_back("VELTO3_PEER_ROLE", "joiner");
  // Started first, so the hub is peer 0 and the joiner peer 1, the indexes the tests use.
  peers.Start(PeerArgs(), hub);
  // The port must be read before the joiner starts, because Start puts it into the joiner's
  // environment.
  ASSERT_NE(peers.WaitForPort(), 0) << peers.Report();
  ASSERT_TRUE(peers.WaitForOutput(0, "open")) << peers.Report();
  peers.Start(PeerArgs(), joiner);
  ASSERT_TRUE(peers.WaitForOutput(0, "pong")) << peers.Report();
  ASSERT_TRUE(peers.WaitForOutput(1, "ponged")) << peers.Report();
}

TEST(NetPeers, TwoProcessesJoinExchangeAndTheHubSeesAKilledJoinerGo) {
  netpeers::Peers peers;
  StartPair(peers);
  // An assertion that fails inside StartPair returns only from StartPair, so the test has to stop
  // itself.
  if (HasFatalFailure()) return;
  std::uint64_t killed = netpeers::NowMs();
  peers.Kill(1);
  ASSERT_TRUE(peers.WaitForOutput(0, "lost ", 6000)) << peers.Report();
  // The wait allows 6000 ms but the limit is 4000, so a slow detection is told apart from none.
  // With the time-out at 1500 ms, about 2500 ms are left for delays.
  EXPECT_LT(netpeers::NowMs() - killed, 4000u);
  EXPECT_EQ(peers.WaitForExit(0), 0) << peers.Report();
  EXPECT_NE(peers[0].Output().find("joined "), std::string::npos);
}

TEST(NetPeers, AJoinerSeesAKilledHubAsTheSessionLost) {
  netpeers::Peers peers;
  StartPair(peers);
  if (HasFatalFailure()) return;
  peers.Kill(0);
  ASSERT_TRUE(peers.WaitForOutput(1, "session lost", 6000)) << peers.Report();
  EXPECT_EQ(peers.WaitForExit(1), 0) << peers.Report();
}

// The same across two network namespaces joined by a veth pair, where this
// machine lets a user make them (unshare -rn): the hub in the first at
// 10.46.0.1, the joiner in a second made inside it at 10.46.0.2. The
// namespaces are fresh, so the hub's port is free whatever it is.
constexpr const char* kTwoNamespaces = R"sh(set -e
ip link set lo up
ip link add va type veth peer name vb
ip addr add 10.46.0.1/24 dev va
ip link set va up
unshare -n /bin/sh -c 'echo $$ > "$DIR/joiner-pid"
  while [ ! -e "$DIR/moved" ]; do sleep 0.01; done
  ip link set lo up; ip addr add 10.46.0.2/24 dev vb; ip link set vb up
  VELTO3_PEER_ROLE=joiner VELTO3_NET_PEERS=10.46.0.1:29000 exec "$SELF" \
    --gtest_also_run_disabled_tests --gtest_filter=NetPeersChild.DISABLED_Peer \
    >"$DIR/joiner-out" 2>"$DIR/joiner-err"' &
while [ ! -s "$DIR/joiner-pid" ]; do sleep 0.01; done
ip link set vb netns "$(cat "$DIR/joiner-pid")"
touch "$DIR/moved"
VELTO3_PEER_ROLE=hub VELTO3_NET_PORT=29000 exec "$SELF" \
  --gtest_also_run_disabled_tests --gtest_filter=NetPeersChild.DISABLED_Peer \
  >"$DIR/hub-out" 2>"$DIR/hub-err"
)sh";

std::string ReadText(const std::string& path) {
  std::string text;
  testkit::ReadFile(path, text);
  return text;
}

// Watches only the file, not the process, so a peer that died early costs the whole wait.
bool WaitForText(const std::string& path, const std::string& text, std::uint64_t ms) {
  std::uint64_t end = netpeers::NowMs() + ms;
  while (netpeers::NowMs() < end) {
    if (ReadText(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST(NetPeers, TwoNamespacesOverAVethPairJoinExchangeAndSeeAKill) {
  const char* unshare = "/usr/bin/unshare";
  if (!testkit::FileExists(unshare)) GTEST_SKIP() << "no " << unshare << " on this machine";
  // Tries the first things the script needs. A machine that refuses them skips the test rather
  // than failing it.
  testkit::RunResult probe = testkit::Run(
      {unshare, "-rn", "/bin/sh", "-c", "ip link add va type veth peer name vb"}, {}, "", 20);
  if (probe.exit_code != 0) {
    GTEST_SKIP() << "this machine does not let a user make a network namespace with a veth pair "
                    "(unshare -rn, ip link add ... type veth): "
                 << probe.output;
  }
  testkit::TempDir dir;
  testkit::MakeFolders(dir / "run");
  netpeers::Env env = {{"DIR", dir.path()},
                       {"SELF", netpeers::SelfPath()},
                       {"VELTO3_NET_TIMEOUT_MS", "1500"},
                       {"XDG_RUNTIME_DIR", dir / "run"}};
  // The script ends by replacing its shell with the hub, so this process id becomes the hub's and
  // waiting on it gives the hub's exit code.
  int outer = testkit::Start({unshare, "-rn", "/bin/sh", "-c", kTwoNamespaces}, env, dir.path());
  auto report = [&] {
    return "hub:\n" + ReadText(dir / "hub-out") + ReadText(dir / "hub-err") + "\njoiner:\n" +
           ReadText(dir / "joiner-out") + ReadText(dir / "joiner-err");
  };
  bool exchanged = WaitForText(dir / "hub-out", "pong", 15000) &&
                   WaitForText(dir / "joiner-out", "ponged", 5000);
  // Ended before the assertion, which would leave the function with the hub still running.
  if (!exchanged) testkit::Kill(outer);
  ASSERT_TRUE(exchanged) << report();
  // The inner shell wrote its own id and then became the joiner by exec, so the number is the
  // joiner's. Only the network and user namespaces are new, so it is valid here too.
  int joiner = std::stoi(ReadText(dir / "joiner-pid"));
  // Signal 9 gives the joiner no chance to leave the session. It is a child of the script, not of
  // this process, so it is signalled here but not waited for.
  testkit::SendSignal(joiner, 9);
  EXPECT_TRUE(WaitForText(dir / "hub-out", "lost ", 6000)) << report();
  EXPECT_EQ(testkit::Wait(outer, 20), 0) << report();
}

}  // namespace
