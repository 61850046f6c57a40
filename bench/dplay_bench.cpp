// The network session's costs on loopback: a message's round trip between a
// joiner and the hub, messages per second through a hub with 8 players, and a
// call on a socket with nothing arriving (what every tick of a network match
// pays for each call it makes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/com/com.h"
#include "host/dplay/dplay.h"

namespace {

using namespace dplay;

constexpr GUID kBenchGame = {0x5EC0F7A1, 0x2B1D, 0x4E2A, {9, 9, 9, 9, 9, 9, 9, 9}};

DirectPlay* Connected() {
  void* out = nullptr;
  com::CoCreateInstance(CLSID_DirectPlay, nullptr, com::CLSCTX_INPROC_SERVER, IID_IDirectPlay3A,
                        &out);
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
  o->InitializeConnection(blob.data(), 0);
  return o;
}

DPID MakePlayer(DirectPlay* o) {
  std::string name = "P";
  DPNAME n;
  n.lpszShortNameA = name.data();
  n.lpszLongNameA = name.data();
  DPID id = 0;
  o->CreatePlayer(&id, &n, nullptr, nullptr, 0, 0);
  return id;
}

// A hub with its server player and `joiners` joiners of one player each.
struct Session {
  explicit Session(int joiners) {
    ::setenv("VELTO3_NET_PORT", "0", 1);
    ::unsetenv("VELTO3_NET_PEERS");
    hub = Connected();
    DPSESSIONDESC2 d;
    d.dwSize = kSessionDescSize;
    d.guidApplication = kBenchGame;
    d.dwMaxPlayers = 9;
    hub->Open(&d, DPOPEN_CREATE);
    ids.push_back(MakePlayer(hub));
    objects.push_back(hub);
    std::string peers = "127.0.0.1:" + std::to_string(testing::BoundPort(hub));
    ::setenv("VELTO3_NET_PEERS", peers.c_str(), 1);
    for (int i = 0; i < joiners; ++i) {
      DirectPlay* j = Connected();
      GUID instance;
      j->EnumSessions(
          &d, 0,
          [](const DPSESSIONDESC2* s, DWORD*, DWORD f, void* ctx) -> BOOL {
            if (!(f & DPESC_TIMEDOUT)) *static_cast<GUID*>(ctx) = s->guidInstance;
            return 0;
          },
          &instance, DPENUMSESSIONS_AVAILABLE);
      DPSESSIONDESC2 join;
      join.dwSize = kSessionDescSize;
      join.guidInstance = instance;
      j->Open(&join, DPOPEN_JOIN);
      ids.push_back(MakePlayer(j));
      objects.push_back(j);
    }
    Drain();
  }
  ~Session() {
    for (DirectPlay* o : objects) o->Release();
  }
  // Empties every queue (the system messages of the set-up).
  void Drain() {
    for (int round = 0; round < 50; ++round) {
      for (std::size_t i = 0; i < objects.size(); ++i) {
        while (Take(i)) {
        }
      }
    }
  }
  bool Take(std::size_t i) {
    DPID from = 0, to = ids[i];
    DWORD size = sizeof(buffer);
    return objects[i]->Receive(&from, &to, DPRECEIVE_TOPLAYER, buffer, &size) == DP_OK;
  }
  // Waits (a bounded number of calls) for a message at player i.
  bool Await(std::size_t i) {
    for (int tries = 0; tries < 1000000; ++tries) {
      if (Take(i)) return true;
    }
    return false;
  }

  DirectPlay* hub = nullptr;
  std::vector<DirectPlay*> objects;
  std::vector<DPID> ids;
  std::uint8_t buffer[kMaxMessageSize];
};

void BM_DPlayRoundTripOnLoopback(benchmark::State& state) {
  Session s(1);
  std::uint8_t message[20] = {6};
  for (auto _ : state) {
    s.objects[1]->Send(s.ids[1], s.ids[0], 0, message, sizeof(message));
    if (!s.Await(0)) state.SkipWithError("no message at the hub");
    s.objects[0]->Send(s.ids[0], s.ids[1], 0, message, sizeof(message));
    if (!s.Await(1)) state.SkipWithError("no answer at the joiner");
  }
}
BENCHMARK(BM_DPlayRoundTripOnLoopback)->Unit(benchmark::kMicrosecond);

// Each of the 8 players sends one frame-sized message to all the others;
// every one arrives at the 7 others through the hub.
void BM_DPlayHubWithEightPlayers(benchmark::State& state) {
  Session s(7);
  std::uint8_t message[136] = {6};
  std::int64_t delivered = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < s.objects.size(); ++i) {
      s.objects[i]->Send(s.ids[i], DPID_ALLPLAYERS, 0, message, sizeof(message));
    }
    for (std::size_t i = 0; i < s.objects.size(); ++i) {
      for (std::size_t n = 0; n + 1 < s.objects.size(); ++n) {
        if (!s.Await(i)) {
          state.SkipWithError("a message did not arrive");
          return;
        }
        ++delivered;
      }
    }
  }
  state.SetItemsProcessed(delivered);
}
BENCHMARK(BM_DPlayHubWithEightPlayers)->Unit(benchmark::kMicrosecond);

void BM_DPlayCallOnAnIdleSocket(benchmark::State& state) {
  Session s(1);
  DWORD count = 0;
  for (auto _ : state) {
    s.objects[1]->GetMessageCount(s.ids[1], &count);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_DPlayCallOnAnIdleSocket)->Unit(benchmark::kNanosecond);

}  // namespace
