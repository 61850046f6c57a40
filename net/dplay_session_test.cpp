#include "net/dplay_session.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/errors.h"

namespace {

class DPlayWrapper : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    dplay_session::testing::FailAllocationsAfter(-1);
    DPlayRelease();
    DPlayFreeConnections();
    DPlayFreeSessions();
    DPlayFreePlayers();
    ExFreeSessionName();
    DPlayWrapperState = DPlayWrapperBlock{};
  }
  static void ExFreeSessionName() {
    ExFree(DPlayWrapperState.SessionDesc.lpszSessionNameA);
    DPlayWrapperState.SessionDesc.lpszSessionNameA = nullptr;
  }
};

dplay::DPSESSIONDESC2 Session(const char* name, std::uint8_t instance, const dplay::GUID& application) {
  dplay::DPSESSIONDESC2 session{};
  session.dwSize = dplay::kSessionDescSize;
  session.guidInstance.Data1 = instance;
  session.guidApplication = application;
  session.dwMaxPlayers = 8;
  session.dwCurrentPlayers = instance;
  session.lpszSessionNameA = const_cast<char*>(name);
  return session;
}

void AddConnection(const char* name) {
  dplay::DPNAME record{};
  record.lpszShortNameA = const_cast<char*>(name);
  const std::uint8_t blob[5] = {1, 2, 3, 4, 5};
  EXPECT_EQ(DPlayConnectionCallback(&dplay::DPSPGUID_TCPIP, const_cast<std::uint8_t*>(blob), sizeof blob,
                                    &record, 0, nullptr),
            1);
}

TEST_F(DPlayWrapper, LookupsGiveNullForNegativeIndexesIndexesAtThePastTheCountAndEmptyLists) {
  struct Case {
    int connections;
    int index;
    bool found;
  };
  const Case cases[] = {{0, 0, false}, {0, -1, false}, {2, -1, false}, {2, 0, true},
                        {2, 1, true},  {2, 2, false},  {2, 3, false},  {1, -2147483647 - 1, false}};
  for (const Case& c : cases) {
    Clear();
    for (int i = 0; i < c.connections; ++i) AddConnection("TCP/IP");
    for (int i = 0; i < c.connections; ++i) {
      const auto s = Session("A", static_cast<std::uint8_t>(i + 1), kGameApplicationGuid);
      DPlaySessionCallback(&s, nullptr, 0, nullptr);
    }
    EXPECT_EQ(DPlayGetConnection(c.index) != nullptr, c.found) << c.connections << " " << c.index;
    EXPECT_EQ(DPlayGetSession(c.index) != nullptr, c.found) << c.connections << " " << c.index;
  }
}

TEST_F(DPlayWrapper, ListedNodesHoldTheirOwnBoundedCopies) {
  const std::string long_name(100, 'N');
  const auto ours = Session(long_name.c_str(), 1, kGameApplicationGuid);
  const auto theirs = Session("OTHER GAME", 2, dplay::DPSPGUID_TCPIP);
  EXPECT_EQ(DPlaySessionCallback(&ours, nullptr, 0, nullptr), 1);
  EXPECT_EQ(DPlaySessionCallback(&theirs, nullptr, 0, nullptr), 1);
  EXPECT_EQ(DPlaySessionCallback(nullptr, nullptr, dplay::DPESC_TIMEDOUT, nullptr), 0);
  ASSERT_EQ(DPlayWrapperState.SessionCount, 2);
  const DPlaySessionNode* first = DPlayGetSession(0);
  EXPECT_EQ(std::strlen(first->Name), kDPlayPeerTextLimit);
  EXPECT_EQ(first->SameApplication, 1u);
  EXPECT_EQ(first->Stage, 2u);
  EXPECT_EQ(first->Instance->Data1, 1u);
  const DPlaySessionNode* second = DPlayGetSession(1);
  EXPECT_STREQ(second->Name, "OTHER GAME");
  EXPECT_EQ(second->SameApplication, 0u);  // listed all the same
  EXPECT_EQ(second->CurrentPlayers, 2u);

  dplay::DPNAME name{};
  name.lpszShortNameA = const_cast<char*>(long_name.c_str());
  name.lpszLongNameA = nullptr;
  EXPECT_EQ(DPlayPlayerCallback(77, dplay::DPPLAYERTYPE_PLAYER, &name, dplay::DPPLAYER_LOCAL, nullptr), 1);
  const DPlayPlayerNode* player = DPlayFindPlayer(77);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(std::strlen(player->Name->lpszShortNameA), kDPlayPeerTextLimit);
  EXPECT_STREQ(player->Name->lpszLongNameA, "");
  EXPECT_EQ(player->Flags, dplay::DPPLAYER_LOCAL);
  EXPECT_EQ(player->Stage, 3u);
  EXPECT_EQ(DPlayFindPlayer(78), nullptr);
}

// Each callback makes the node and then its copies, one allocation a step;
// whichever fails, the list is as it was and nothing is left allocated (the
// sanitizer build sees a leak).
TEST_F(DPlayWrapper, ANodeWhoseCopyFailsPartWayLeavesItsListAsItWas) {
  struct Kind {
    const char* name;
    int allocations;
    void (*add)();
    std::int32_t* count;
    const void* (*head)();
  };
  const Kind kinds[] = {
      {"connection", 5, [] { AddConnection("TCP/IP"); }, &DPlayWrapperState.ConnectionCount,
       [] { return static_cast<const void*>(DPlayWrapperState.Connections); }},
      {"session", 3,
       [] {
         const auto s = Session("S", 9, kGameApplicationGuid);
         DPlaySessionCallback(&s, nullptr, 0, nullptr);
       },
       &DPlayWrapperState.SessionCount, [] { return static_cast<const void*>(DPlayWrapperState.Sessions); }},
      {"player", 4,
       [] {
         dplay::DPNAME n{};
         n.lpszShortNameA = const_cast<char*>("SHORT");
         n.lpszLongNameA = const_cast<char*>("LONG");
         DPlayPlayerCallback(5, dplay::DPPLAYERTYPE_PLAYER, &n, 0, nullptr);
       },
       &DPlayWrapperState.PlayerCount, [] { return static_cast<const void*>(DPlayWrapperState.Players); }},
  };
  for (const Kind& kind : kinds) {
    Clear();
    kind.add();  // one complete node first
    ASSERT_EQ(*kind.count, 1) << kind.name;
    const void* head = kind.head();
    for (int successes = 0; successes < kind.allocations; ++successes) {
      dplay_session::testing::FailAllocationsAfter(successes);
      kind.add();
      dplay_session::testing::FailAllocationsAfter(-1);
      EXPECT_EQ(*kind.count, 1) << kind.name << " " << successes;
      EXPECT_EQ(kind.head(), head) << kind.name << " " << successes;
    }
    dplay_session::testing::FailAllocationsAfter(kind.allocations);
    kind.add();
    dplay_session::testing::FailAllocationsAfter(-1);
    EXPECT_EQ(*kind.count, 2) << kind.name << ": every copy made";
  }
  dplay_session::testing::FailAllocationsAfter(2);
  EXPECT_EQ(DPlayMakePlayerName("A", "B"), nullptr);
  dplay_session::testing::FailAllocationsAfter(-1);
  DPlayPlayerNode* made = DPlayMakePlayerName("A", nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Id, 0u);
  EXPECT_STREQ(made->Name->lpszShortNameA, "A");
  DPlayFreePlayerNode(made);
}

TEST_F(DPlayWrapper, WithoutAnObjectEveryCallFailsQuietlyAndReleaseDoesNothing) {
  EXPECT_EQ(DPlayRelease(), 1);
  EXPECT_EQ(DPlayEnumConnections(), 0);
  EXPECT_EQ(DPlayRefreshSessions(0, 0), 0);
  EXPECT_EQ(DPlayEnumPlayers(nullptr), 0);
  EXPECT_EQ(DPlayInitializeConnection(nullptr), 0);
  EXPECT_EQ(DPlayCreateSession("X"), 0);
  EXPECT_EQ(DPlayJoinSession(nullptr), 0);
  EXPECT_EQ(DPlayCloseSession(), 0);
  EXPECT_EQ(DPlaySend(1, "text", 0, 0, 0), 0);
  EXPECT_EQ(DPlayReceive(0, 0, nullptr), -1);
  EXPECT_EQ(DPlayGetMessageCount(0), 0u);
  EXPECT_EQ(DPlayFindCurrentSession(), nullptr);
  EXPECT_EQ(DPlayDestroyLocalPlayers(), 1);
}

TEST_F(DPlayWrapper, CreateMakesTheObjectInStateOneAndReleaseEndsItWhateverItsReferences) {
  ASSERT_EQ(DPlayCreate(), 1);
  EXPECT_EQ(DPlayWrapperState.WrapperState, DPLAY_OBJECT_CREATED);
  ASSERT_NE(DPlayWrapperState.Object, nullptr);
  EXPECT_EQ(dplay::testing::LiveObjects(), 1);
  DPlayWrapperState.Object->AddRef();
  DPlayWrapperState.Object->AddRef();
  EXPECT_EQ(DPlayRelease(), 1);
  EXPECT_EQ(DPlayWrapperState.Object, nullptr);
  EXPECT_EQ(dplay::testing::LiveObjects(), 0);
  EXPECT_EQ(DPlayRelease(), 1);  // nothing left to release
  DPlayWrapperState.WrapperState = DPLAY_IN_SESSION;  // release leaves the word; create sets it again
  ASSERT_EQ(DPlayCreate(), 1);
  EXPECT_EQ(DPlayWrapperState.WrapperState, DPLAY_OBJECT_CREATED);
}

TEST_F(DPlayWrapper, ASizeZeroSendOfNoTextIsRefused) {
  ASSERT_EQ(DPlayCreate(), 1);
  EXPECT_EQ(DPlaySend(1, nullptr, 0, 0, 0), 0);
}

TEST(DPlayWrapperGuids, AreEqualOnlyWhenAllSixteenBytesAre) {
  for (int byte = 0; byte < 16; ++byte) {
    dplay::GUID other = kGameApplicationGuid;
    reinterpret_cast<std::uint8_t*>(&other)[byte] ^= 1;
    EXPECT_EQ(DPlayGuidEqual(kGameApplicationGuid, other), 0) << byte;
  }
  EXPECT_EQ(DPlayGuidEqual(kGameApplicationGuid, kGameApplicationGuid), 1);
}

}  // namespace
