#include "host/dplay/dplay.h"

#include <algorithm>

namespace dplay {

struct Session {};

namespace {

struct Registry {
  std::vector<std::unique_ptr<DirectPlay>> objects;
};

Registry& Objects() {
  static Registry registry;
  return registry;
}

}  // namespace

DirectPlay::DirectPlay() : session_(std::make_unique<Session>()) {}
DirectPlay::~DirectPlay() = default;

DWORD DirectPlay::AddRef() { return ++references_; }

DWORD DirectPlay::Release() {
  DWORD left = --references_;
  if (left == 0) {
    auto& objects = Objects().objects;
    auto it = std::find_if(objects.begin(), objects.end(),
                           [this](const auto& o) { return o.get() == this; });
    if (it != objects.end()) objects.erase(it);
  }
  return left;
}

HRESULT DirectPlay::EnumConnections(const GUID*, EnumConnectionsCallback, void*, DWORD) {
  return DPERR_UNAVAILABLE;
}
HRESULT DirectPlay::InitializeConnection(void*, DWORD) { return DPERR_UNAVAILABLE; }
HRESULT DirectPlay::EnumSessions(DPSESSIONDESC2*, DWORD, EnumSessionsCallback, void*,
                                 DWORD) {
  return DPERR_UNINITIALIZED;
}
HRESULT DirectPlay::Open(DPSESSIONDESC2*, DWORD) { return DPERR_UNINITIALIZED; }
HRESULT DirectPlay::Close() { return DPERR_INVALIDOBJECT; }
HRESULT DirectPlay::CreatePlayer(DPID*, DPNAME*, void*, void*, DWORD, DWORD) {
  return DPERR_INVALIDOBJECT;
}
HRESULT DirectPlay::DestroyPlayer(DPID) { return DPERR_INVALIDOBJECT; }
HRESULT DirectPlay::GetPlayerFlags(DPID, DWORD*) { return DPERR_INVALIDOBJECT; }
HRESULT DirectPlay::EnumPlayers(GUID*, EnumPlayersCallback, void*, DWORD) {
  return DPERR_INVALIDOBJECT;
}
HRESULT DirectPlay::Send(DPID, DPID, DWORD, const void*, DWORD) { return DPERR_INVALIDOBJECT; }
HRESULT DirectPlay::Receive(DPID*, DPID*, DWORD, void*, DWORD*) { return DPERR_NOMESSAGES; }
HRESULT DirectPlay::GetMessageCount(DPID, DWORD*) { return DPERR_INVALIDOBJECT; }
HRESULT DirectPlay::GetSessionDesc(void*, DWORD*) { return DPERR_INVALIDOBJECT; }

HRESULT CreateObject(DirectPlay** out) {
  if (!out) return DPERR_INVALIDPARAMS;
  auto& objects = Objects().objects;
  objects.push_back(std::make_unique<DirectPlay>());
  *out = objects.back().get();
  return DP_OK;
}

namespace testing {
void FailNext(Operation, HRESULT) {}
void AddFakeConnection(const GUID&, const std::string&) {}
void SetFaults(const Faults&) {}
void SetFaultsOnGuaranteed(bool) {}
void SetTimeoutMs(std::uint32_t) {}
Drops DropCounts() { return {}; }
std::uint64_t FaultLosses() { return 0; }
std::uint16_t BoundPort(DirectPlay*) { return 0; }
GUID SessionInstance(DirectPlay*) { return {}; }
std::uint64_t SenderKey(DirectPlay*) { return 0; }
int LiveObjects() { return static_cast<int>(Objects().objects.size()); }
void Reset() {}
}  // namespace testing

}  // namespace dplay
