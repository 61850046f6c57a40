/*
 * Passes backend events to a fixed table of listeners and tracks which keys are held, all in one
 * static state. PumpEvents drains the backend through Deliver, which updates the keys before
 * calling listeners, so IsKeyDown already reflects the event a listener is handling. WaitForEvents
 * blocks first, then pumps.
 */
#include "host/backend/event_hub.h"

#include <array>

#include "host/backend/clock.h"
#include "host/backend/key_codes.h"
#include "host/backend/session_end.h"

namespace host {
namespace {

struct HubState {
  std::array<EventListener, 8> listeners{};
  std::array<bool, kKeyCount> keys{};
};

HubState& State() {
  static HubState state;
  return state;
}

void Deliver(const Event& event) {
  HubState& s = State();
  // A code outside the table changes no key, yet the event still reaches the listeners.
  if (event.kind == EventKind::KeyDown || event.kind == EventKind::KeyUp)
    if (event.a >= 0 && event.a < kKeyCount)
      s.keys[static_cast<std::size_t>(event.a)] = event.kind == EventKind::KeyDown;
  // A key released after deactivation may send no KeyUp here, and would otherwise stay held.
  if (event.kind == EventKind::Deactivate) s.keys.fill(false);
  for (EventListener listener : s.listeners)
    if (listener) listener(event);
}

}  // namespace

void AddEventListener(EventListener listener) {
  HubState& s = State();
  for (EventListener l : s.listeners)
    if (l == listener) return;
  // Takes the first free slot, so call order follows slots rather than the order of adding; with
  // all eight taken, nothing is added.
  for (EventListener& l : s.listeners)
    if (!l) {
      l = listener;
      return;
    }
}

void RemoveEventListener(EventListener listener) {
  // Empties the slot without shifting others, so a delivery under way skips no remaining listener.
  for (EventListener& l : State().listeners)
    if (l == listener) l = nullptr;
}

void PumpEvents() {
  const Backend& backend = ActiveBackend();
  // The end goes before whatever else waits: nothing after it matters.
  if (TakeEnd()) Deliver(Event{EventKind::EndSession, clock::Now()});
  Event event;
  while (backend.poll_event(event)) Deliver(event);
}

void WaitForEvents() {
  ActiveBackend().wait_event();
  PumpEvents();
}

bool IsKeyDown(int code) {
  return code >= 0 && code < kKeyCount && State().keys[static_cast<std::size_t>(code)];
}

void ResetEventHub() { State() = HubState{}; }

}  // namespace host
