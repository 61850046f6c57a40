// The input script's sync: later events wait until this process's network
// session lists enough players, and then count from that moment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/headless.h"
#include "host/backend/input_script.h"
#include "host/com/com.h"
#include "host/dplay/dplay.h"
#include "host/testkit/testkit.h"

namespace host {
namespace {

// Hosts a session for up to 9 players in this process, over the first connection offered; this is
// the session whose players the sync counts. The caller must Release the returned object.
dplay::DirectPlay* OpenHub() {
  void* out = nullptr;
  com::CoCreateInstance(dplay::CLSID_DirectPlay, nullptr, com::CLSCTX_INPROC_SERVER,
                        dplay::IID_IDirectPlay3A, &out);
  auto* o = static_cast<dplay::DirectPlay*>(out);
  std::vector<std::uint8_t> blob;
  o->EnumConnections(
      nullptr,
      [](const dplay::GUID*, void* c, dplay::DWORD size, const dplay::DPNAME*, dplay::DWORD,
         void* ctx) -> dplay::BOOL {
        auto* p = static_cast<std::uint8_t*>(c);
        static_cast<std::vector<std::uint8_t>*>(ctx)->assign(p, p + size);
        // FALSE ends the enumeration, so blob keeps the first connection and no later one
        // overwrites it.
        return 0;
      },
      &blob, 0);
  o->InitializeConnection(blob.data(), 0);
  dplay::DPSESSIONDESC2 d;
  d.dwSize = dplay::kSessionDescSize;
  d.dwMaxPlayers = 9;
  o->Open(&d, dplay::DPOPEN_CREATE);
  return o;
}

void AddPlayer(dplay::DirectPlay* o) {
  dplay::DPID id = 0;
  o->CreatePlayer(&id, nullptr, nullptr, nullptr, 0, 0);
}

TEST(InputScriptSync, ParsesSyncsBetweenTheEventsAndRefusesBadOnes) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(ParseInputScript("0 close\n100 sync net-players 2\n150 close\n", script, error))
      << error;
  // One close stands before the sync, so the first event to wait has index 1; the sync takes no
  // place among the events, which number 2.
  ASSERT_EQ(script.syncs.size(), 1u);
  EXPECT_EQ(script.syncs[0].before, 1u);
  EXPECT_EQ(script.syncs[0].time, 100u);
  EXPECT_EQ(script.syncs[0].players, 2);
  EXPECT_EQ(script.events.size(), 2u);
  // Counts just outside 1..9, a wrong word, a missing count, and a sync timed earlier than the
  // event above it.
  for (const char* bad : {"0 sync net-players 0\n", "0 sync net-players 10\n",
                          "0 sync players 2\n", "0 sync net-players\n",
                          "200 close\n100 sync net-players 2\n"}) {
    EXPECT_FALSE(ParseInputScript(bad, script, error)) << bad;
  }
}

TEST(InputScriptSync, LaterEventsWaitForThePlayersAndCountFromThen) {
  ::setenv("VELTO3_NET_PORT", "0", 1);
  testkit::TempDir dir;
  ASSERT_TRUE(testkit::WriteFile(dir / "script", "0 key A down\n100 sync net-players 2\n150 key A up\n"));
  ::setenv("VELTO3_INPUT", (dir / "script").c_str(), 1);
  clock::Reset();
  const Backend& backend = HeadlessBackend();
  ASSERT_TRUE(backend.start());
  Event e;
  ASSERT_TRUE(backend.poll_event(e));
  EXPECT_EQ(e.kind, EventKind::KeyDown);
  // Far past the key's 150 ms, so only the sync can be holding it back.
  clock::Sleep(1000);
  EXPECT_FALSE(backend.poll_event(e));  // no session: held
  dplay::DirectPlay* hub = OpenHub();
  AddPlayer(hub);
  clock::Sleep(20);
  EXPECT_FALSE(backend.poll_event(e));  // one player: held
  AddPlayer(hub);
  // No sleep comes between this reading and the next poll, so met is the time at which that poll
  // first finds two players; the key is due 150 - 100 = 50 ms later.
  const std::uint32_t met = clock::Now();
  EXPECT_FALSE(backend.poll_event(e));  // met now: 50 ms to go
  clock::Sleep(49);
  EXPECT_FALSE(backend.poll_event(e));
  clock::Sleep(1);
  ASSERT_TRUE(backend.poll_event(e));
  EXPECT_EQ(e.kind, EventKind::KeyUp);
  // The event carries its shifted time, not the script's 150.
  EXPECT_EQ(e.time, met + 50);
  hub->Release();
  backend.stop();
  ::unsetenv("VELTO3_INPUT");
  clock::Reset();
}

}  // namespace
}  // namespace host
