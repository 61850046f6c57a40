/*
 * Turns backend events into what a game reads from keyboard, mouse and joystick devices. One
 * shared state, reached through State(), holds keys, buttons, cursor, joysticks and the list of
 * live devices. OnEvent updates that state and also adds motion and queued changes to the acquired
 * devices concerned. Acquire, Poll, GetDeviceState and GetDeviceData pump the backend before they
 * look at the device, so focus loss and unplugging are noticed first. A device needs a data format
 * before Acquire, and its queue length must be set while it is not acquired. Most entry points
 * first ask TakeFailure whether a test wants this call to fail.
 */
#include "host/dinput/dinput.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "host/backend/event_hub.h"
#include "host/backend/key_codes.h"

namespace dinput {

const GUID GUID_SysKeyboard = {0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0, 0}};
const GUID GUID_SysMouse = {0x6F1D2B60, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0, 0}};
const GUID IID_IDirectInputDevice = {0x5944E680, 0xC92E, 0x11CF,
                                     {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0, 0}};
const GUID IID_IDirectInputDevice2 = {0x5944E682, 0xC92E, 0x11CF,
                                      {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0, 0}};

// The fourth value is the size GetDeviceState insists on, and the last one is matched against the
// device's kind in SetDataFormat. The object counts follow the records: the mouse has 3 axes and 4
// button bytes, 7 in all; the joystick has 8 axis fields, 4 hats and 32 buttons, 44 in all.
const DIDATAFORMAT c_dfDIKeyboard = {24, 16, 0, 256, 256, DIDEVTYPE_KEYBOARD};
const DIDATAFORMAT c_dfDIMouse = {24, 16, 2, sizeof(DIMOUSESTATE), 7, DIDEVTYPE_MOUSE};
const DIDATAFORMAT c_dfDIJoystick = {24, 16, 1, sizeof(DIJOYSTATE), 44, DIDEVTYPE_JOYSTICK};

namespace {

constexpr std::uint32_t kJoystickGuidBase = 0x7E1A0000;
// Also the length of the joystick state array, so an index must be checked against it before use.
constexpr int kMostJoysticks = 64;       // backend indices beyond this are ignored
constexpr int kJoystickAxes = 6;         // x y z r u v
constexpr int kJoystickButtons = 32;
constexpr int kJoystickHats = 4;
// Where each of the six joystick axes lies in the joystick state record.
constexpr DWORD kAxisOffset[kJoystickAxes] = {0, 4, 8, 20, 24, 28};
// Byte offsets into DIMOUSESTATE and DIJOYSTATE, which buffered changes report as dwOfs. They must
// move with those records: three 4-byte axes put the mouse buttons at 12, and four 4-byte hats
// starting at 32 put the joystick buttons at 48.
constexpr DWORD kMouseButtonOffset = 12;
constexpr DWORD kJoystickHatOffset = 32;
constexpr DWORD kJoystickButtonOffset = 48;

// Last known values of one joystick in backend units; scaling happens when they are recorded or
// read. Hats rest at -1, because 0 is a real direction.
struct JoystickState {
  bool removed = false;  // a removal was seen and no addition since
  std::int32_t axes[kJoystickAxes] = {};
  bool buttons[kJoystickButtons] = {};
  std::int32_t hats[kJoystickHats] = {-1, -1, -1, -1};
};

// A planned run of failures for one operation: `after` calls pass first, then `count` calls return
// `result`.
struct Failure {
  HRESULT result = DI_OK;
  int count = 0;
  int after = 0;
};

struct DinputState {
  bool listening = false;
  bool foreground = true;
  std::array<bool, 256> keys{};
  // False until the first mouse move, which has no earlier position to measure a distance from.
  bool have_cursor = false;
  std::int32_t cursor_x = 0;
  std::int32_t cursor_y = 0;
  std::array<bool, 3> mouse_buttons{};
  std::array<JoystickState, kMostJoysticks> joysticks{};
  // When set, even to an empty list, it replaces the backend's joysticks.
  std::optional<std::vector<host::JoystickInfo>> joystick_list;  // tests
  // Not owning: CreateDevice adds the pointer and ~Device takes it out before freeing it.
  std::vector<Device::Impl*> devices;
  // Shared by all devices, so changes read from different queues can be put in order.
  DWORD sequence = 0;
  // Indexed by testing::Operation, so it needs one slot for each of that enum's values.
  std::array<Failure, 10> failures{};
  int live_systems = 0;
};

DinputState& State() {
  static DinputState state;
  return state;
}

// Uses up one step of the operation's plan and says whether this call must fail. With count 1 and
// after 2, two calls pass while `after` falls to 0, the third returns the planned result, and the
// fourth passes again. `result` is written only when the answer is true.
bool TakeFailure(testing::Operation operation, HRESULT& result) {
  Failure& f = State().failures[static_cast<std::size_t>(operation)];
  if (f.count <= 0) return false;
  if (f.after > 0) {
    --f.after;
    return false;
  }
  --f.count;
  result = f.result;
  return true;
}

// A removed joystick may still be counted here, since removal is a flag on its slot;
// JoystickInfoOf tells whether it is attached.
int JoystickCount() {
  DinputState& s = State();
  int count = s.joystick_list ? static_cast<int>(s.joystick_list->size())
                              : host::ActiveBackend().joystick_count();
  return std::min(count, kMostJoysticks);
}

// The joystick's description, when it is attached now.
bool JoystickInfoOf(int index, host::JoystickInfo& out) {
  DinputState& s = State();
  if (index < 0 || index >= JoystickCount()) return false;
  // Removal is known from events, so this also hides a joystick that the test list still contains.
  if (s.joysticks[static_cast<std::size_t>(index)].removed) return false;
  if (s.joystick_list) {
    out = (*s.joystick_list)[static_cast<std::size_t>(index)];
    return true;
  }
  return host::ActiveBackend().joystick_info(index, out);
}

void OnEvent(const host::Event& e);

// Registers the listener once per process. The key table is filled from the backend first, so a
// key already held at this moment reads as down although its key-down event was never seen here.
void Listen() {
  DinputState& s = State();
  if (s.listening) return;
  s.listening = true;
  for (int code = 0; code < 256; ++code) s.keys[static_cast<std::size_t>(code)] = host::IsKeyDown(code);
  host::AddEventListener(OnEvent);
}

// Takes the backend's new events, so a read sees everything up to now.
void Sync() {
  Listen();
  host::PumpEvents();
}

}  // namespace

struct Device::Impl {
  DWORD references = 1;
  DWORD kind = 0;
  int joystick = -1;
  const DIDATAFORMAT* format = nullptr;
  DWORD cooperation = 0;
  bool acquired = false;
  // Set when focus or the joystick went away while acquired, and cleared once that has been
  // reported, or by Acquire or Unacquire.
  bool lost = false;
  // The most changes the queue holds; 0 means the device is not buffered.
  DWORD buffer_size = 0;
  std::deque<DIDEVICEOBJECTDATA> queue;
  bool overflow = false;
  // Mouse movement gathered since the last immediate read. It is kept per device, so one device's
  // read does not take movement from another.
  LONG dx = 0, dy = 0, dz = 0;

  // Queues a change for an acquired, buffered device. A full queue keeps its oldest entries and
  // drops the new one: with a size of 2, a third change sets `overflow` and is gone. Dropped
  // changes use up no sequence number.
  void Record(DWORD offset, DWORD data, DWORD time) {
    if (!acquired || buffer_size == 0) return;
    if (queue.size() >= buffer_size) {
      overflow = true;
      return;
    }
    queue.push_back(DIDEVICEOBJECTDATA{offset, data, time, ++State().sequence});
  }

  // Does nothing on a device that is not acquired, so a game that let go of the device itself is
  // not told of a loss.
  void Lose() {
    if (!acquired) return;
    acquired = false;
    lost = true;
  }

  // The answer of a read on a device that is not acquired, or DI_OK.
  HRESULT ReadyToRead() {
    // A loss is reported once: the first read after it gets DIERR_INPUTLOST, later ones
    // DIERR_NOTACQUIRED until Acquire succeeds.
    if (lost) {
      lost = false;
      return DIERR_INPUTLOST;
    }
    return acquired ? DI_OK : DIERR_NOTACQUIRED;
  }
};

// The two halves are scaled separately because they differ in length. -32768 becomes -32767 and
// lands on 0, 32767 becomes 32768 and lands on 65535, and 0 stays at 32767. Values outside the
// backend's range are clamped first.
LONG ScaleAxis(std::int32_t v) {
  v = std::clamp(v, -32768, 32767);
  if (v < 0) return kAxisCentre + static_cast<LONG>((static_cast<std::int64_t>(v) * 32767) / 32768);
  return kAxisCentre + static_cast<LONG>((static_cast<std::int64_t>(v) * 32768) / 32767);
}

namespace {

DWORD HatValue(std::int32_t hat) { return hat < 0 ? kHatCentred : static_cast<DWORD>(hat); }

// Calls f for the devices of one kind; `joystick` matters for joysticks alone, so other callers
// pass -1. It walks the live list directly, so f must not create or free a device.
template <typename F>
void ForEach(DWORD kind, int joystick, F f) {
  for (Device::Impl* d : State().devices)
    if (d->kind == kind && (kind != DIDEVTYPE_JOYSTICK || d->joystick == joystick)) f(*d);
}

// Shared state changes whether or not a device is acquired, so a later immediate read is right
// from the start. Queues and mouse movement change just for acquired devices. Numbers from the
// backend are range-checked before they index an array.
void OnEvent(const host::Event& e) {
  DinputState& s = State();
  using host::EventKind;
  switch (e.kind) {
    case EventKind::Activate:
      s.foreground = true;
      break;
    case EventKind::Deactivate:
      s.foreground = false;
      // Keys and buttons let go while another application has the focus may never be reported
      // here, so they are taken as up rather than left stuck down.
      s.keys.fill(false);
      s.mouse_buttons.fill(false);
      // Devices without the foreground flag stay acquired, including one whose cooperative level
      // was never set.
      for (Device::Impl* d : s.devices)
        if (d->cooperation & DISCL_FOREGROUND) d->Lose();
      break;
    case EventKind::KeyDown:
    case EventKind::KeyUp: {
      if (e.a < 0 || e.a > 255) break;
      bool down = e.kind == EventKind::KeyDown;
      s.keys[static_cast<std::size_t>(e.a)] = down;
      ForEach(DIDEVTYPE_KEYBOARD, -1, [&](Device::Impl& d) {
        d.Record(static_cast<DWORD>(e.a), down ? 0x80 : 0, e.time);
      });
      break;
    }
    case EventKind::MouseMove: {
      // The backend gives positions, the device reports distances. Moving from x 100 to 97 gives
      // -3; the first move gives 0 and just sets the starting point.
      LONG dx = s.have_cursor ? e.a - s.cursor_x : 0;
      LONG dy = s.have_cursor ? e.b - s.cursor_y : 0;
      s.have_cursor = true;
      s.cursor_x = e.a;
      s.cursor_y = e.b;
      ForEach(DIDEVTYPE_MOUSE, -1, [&](Device::Impl& d) {
        if (!d.acquired) return;
        d.dx += dx;
        d.dy += dy;
        // An axis that did not move adds no change. Negative distances are stored as their
        // unsigned bit pattern, so -3 becomes 0xFFFFFFFD and the reader must cast back to LONG.
        if (dx) d.Record(0, static_cast<DWORD>(dx), e.time);
        if (dy) d.Record(4, static_cast<DWORD>(dy), e.time);
      });
      break;
    }
    case EventKind::MouseWheel:
      ForEach(DIDEVTYPE_MOUSE, -1, [&](Device::Impl& d) {
        if (!d.acquired) return;
        d.dz += e.a;
        d.Record(8, static_cast<DWORD>(e.a), e.time);
      });
      break;
    case EventKind::MouseButtonDown:
    case EventKind::MouseButtonUp: {
      if (e.a < 0 || e.a > 2) break;
      bool down = e.kind == EventKind::MouseButtonDown;
      s.mouse_buttons[static_cast<std::size_t>(e.a)] = down;
      ForEach(DIDEVTYPE_MOUSE, -1, [&](Device::Impl& d) {
        d.Record(kMouseButtonOffset + static_cast<DWORD>(e.a), down ? 0x80 : 0, e.time);
      });
      break;
    }
    case EventKind::JoyAxis:
    case EventKind::JoyButtonDown:
    case EventKind::JoyButtonUp:
    case EventKind::JoyHat:
    case EventKind::JoyAdded:
    case EventKind::JoyRemoved: {
      if (e.a < 0 || e.a >= kMostJoysticks) break;
      JoystickState& j = s.joysticks[static_cast<std::size_t>(e.a)];
      if (e.kind == EventKind::JoyAdded) {
        // A fresh record clears the removed flag along with old axis, button and hat values.
        // Devices lost by the removal still need a new Acquire.
        j = JoystickState{};
      } else if (e.kind == EventKind::JoyRemoved) {
        j = JoystickState{};
        j.removed = true;
        ForEach(DIDEVTYPE_JOYSTICK, e.a, [](Device::Impl& d) { d.Lose(); });
      } else if (e.kind == EventKind::JoyAxis) {
        if (e.b < 0 || e.b >= kJoystickAxes) break;
        j.axes[e.b] = std::clamp(e.c, -32768, 32767);
        // The queue carries the scaled value, so buffered and immediate reads agree on the range.
        DWORD value = static_cast<DWORD>(ScaleAxis(j.axes[e.b]));
        ForEach(DIDEVTYPE_JOYSTICK, e.a, [&](Device::Impl& d) {
          d.Record(kAxisOffset[e.b], value, e.time);
        });
      } else if (e.kind == EventKind::JoyHat) {
        if (e.b < 0 || e.b >= kJoystickHats) break;
        j.hats[e.b] = e.c < 0 ? -1 : e.c;
        ForEach(DIDEVTYPE_JOYSTICK, e.a, [&](Device::Impl& d) {
          d.Record(kJoystickHatOffset + 4 * static_cast<DWORD>(e.b), HatValue(j.hats[e.b]), e.time);
        });
      } else {
        if (e.b < 0 || e.b >= kJoystickButtons) break;
        bool down = e.kind == EventKind::JoyButtonDown;
        j.buttons[e.b] = down;
        ForEach(DIDEVTYPE_JOYSTICK, e.a, [&](Device::Impl& d) {
          d.Record(kJoystickButtonOffset + static_cast<DWORD>(e.b), down ? 0x80 : 0, e.time);
        });
      }
      break;
    }
    default:
      break;
  }
}

// The joystick's own counts, capped at what the state record holds.
void JoystickCounts(int index, DWORD& axes, DWORD& buttons, DWORD& hats) {
  host::JoystickInfo info;
  axes = buttons = hats = 0;
  if (!JoystickInfoOf(index, info)) return;
  axes = static_cast<DWORD>(std::clamp(info.axes, 0, kJoystickAxes));
  buttons = static_cast<DWORD>(std::clamp(info.buttons, 0, kJoystickButtons));
  hats = static_cast<DWORD>(std::clamp(info.hats, 0, kJoystickHats));
}

// `index` must already be a valid slot, which CreateDevice ensures. Controls the joystick does not
// have keep the record's 0.
void FillJoystickState(int index, DIJOYSTATE& out) {
  out = DIJOYSTATE{};
  DWORD axes, buttons, hats;
  JoystickCounts(index, axes, buttons, hats);
  const JoystickState& j = State().joysticks[static_cast<std::size_t>(index)];
  // Must keep the same order as kAxisOffset, or immediate and buffered reads would put an axis in
  // different places. The fourth axis goes to lRz and the last two to the sliders; lRx and lRy are
  // not filled.
  LONG* fields[kJoystickAxes] = {&out.lX, &out.lY, &out.lZ, &out.lRz, &out.rglSlider[0],
                                 &out.rglSlider[1]};
  for (DWORD i = 0; i < axes; ++i) *fields[i] = ScaleAxis(j.axes[i]);
  // Absent hats are written too, since the 0 left by the reset would read as a direction.
  for (DWORD i = 0; i < kJoystickHats; ++i)
    out.rgdwPOV[i] = i < hats ? HatValue(j.hats[i]) : kHatCentred;
  for (DWORD i = 0; i < buttons; ++i) out.rgbButtons[i] = j.buttons[i] ? 0x80 : 0;
}

}  // namespace

// --- Device ---------------------------------------------------------------

Device::~Device() {
  // The pointer must leave the list before the memory is freed, because OnEvent follows every
  // pointer in it.
  auto& list = State().devices;
  list.erase(std::remove(list.begin(), list.end(), impl), list.end());
  delete impl;
}

DWORD Device::AddRef() { return ++impl->references; }

DWORD Device::Release() {
  // The count is copied out first, as no member may be touched after `delete this`.
  DWORD left = --impl->references;
  if (left == 0) delete this;
  return left;
}

HRESULT Device::QueryInterface(const GUID& iid, void** out) {
  if (!out) return DIERR_INVALIDPARAM;
  if (iid == IID_IDirectInputDevice || iid == IID_IDirectInputDevice2) {
    // The caller gets a reference of its own and must Release it.
    AddRef();
    *out = this;
    return DI_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

HRESULT Device::SetDataFormat(const DIDATAFORMAT* format) {
  HRESULT failure;
  if (TakeFailure(testing::Operation::SetDataFormat, failure)) return failure;
  if (!format || format->kind != impl->kind) return DIERR_INVALIDPARAM;
  if (impl->acquired) return DIERR_ACQUIRED;
  // Just the pointer is kept, so the format must outlive its use by the device; the three standard
  // formats are globals.
  impl->format = format;
  return DI_OK;
}

// Exactly one flag of each pair is required: 5, 6, 9 and 10 pass, while 4 alone or 7 fails. The
// window is not used, and of the stored flags the code here acts on DISCL_FOREGROUND.
HRESULT Device::SetCooperativeLevel(HWND, DWORD flags) {
  HRESULT failure;
  if (TakeFailure(testing::Operation::SetCooperativeLevel, failure)) return failure;
  DWORD share = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
  DWORD when = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
  if (share == 0 || share == (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE) || when == 0 ||
      when == (DISCL_FOREGROUND | DISCL_BACKGROUND))
    return DIERR_INVALIDPARAM;
  impl->cooperation = flags;
  return DI_OK;
}

HRESULT Device::SetProperty(Property property, const DIPROPHEADER* header) {
  HRESULT failure;
  if (TakeFailure(testing::Operation::SetProperty, failure)) return failure;
  if (property != Property::BufferSize || !header || header->dwSize != sizeof(DIPROPDWORD) ||
      header->dwHeaderSize != sizeof(DIPROPHEADER) || header->dwHow != DIPH_DEVICE)
    return DIERR_INVALIDPARAM;
  if (impl->acquired) return DIERR_ACQUIRED;
  // The header is the first member of DIPROPDWORD, and the dwSize check above makes sure the
  // caller passed the whole structure. A new length empties the queue; 0 turns buffering off.
  impl->buffer_size = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
  impl->queue.clear();
  impl->overflow = false;
  return DI_OK;
}

HRESULT Device::GetCapabilities(DIDEVCAPS* caps) {
  HRESULT failure;
  if (TakeFailure(testing::Operation::GetCapabilities, failure)) return failure;
  // The caller must fill in dwSize beforehand; the reset below puts the same size back.
  if (!caps || caps->dwSize != sizeof(DIDEVCAPS)) return DIERR_INVALIDPARAM;
  *caps = DIDEVCAPS{};
  caps->dwDevType = impl->kind;
  caps->dwFlags = DIDC_ATTACHED;
  if (impl->kind == DIDEVTYPE_KEYBOARD) {
    caps->dwButtons = 256;
  } else if (impl->kind == DIDEVTYPE_MOUSE) {
    caps->dwAxes = 3;
    caps->dwButtons = 3;
  } else {
    host::JoystickInfo info;
    // An unplugged joystick is still a successful answer, with no attached flag and all counts 0.
    if (!JoystickInfoOf(impl->joystick, info)) caps->dwFlags = 0;
    JoystickCounts(impl->joystick, caps->dwAxes, caps->dwButtons, caps->dwPOVs);
  }
  return DI_OK;
}

HRESULT Device::Acquire() {
  HRESULT failure;
  if (TakeFailure(testing::Operation::Acquire, failure)) return failure;
  if (!impl->format) return DIERR_INVALIDPARAM;
  // Pumping comes before the checks so that focus and attachment are current. It also comes before
  // `acquired` is set, so input that was waiting from earlier is not recorded as new.
  Sync();
  // Acquiring twice leaves the queue and gathered movement alone.
  if (impl->acquired) return DI_NOEFFECT;
  if ((impl->cooperation & DISCL_FOREGROUND) && !State().foreground) return DIERR_OTHERAPPHASPRIO;
  host::JoystickInfo info;
  if (impl->kind == DIDEVTYPE_JOYSTICK && !JoystickInfoOf(impl->joystick, info))
    return DIERR_UNPLUGGED;
  impl->acquired = true;
  impl->lost = false;
  // Each acquisition starts empty; whatever was unread from the previous one is discarded.
  impl->queue.clear();
  impl->overflow = false;
  impl->dx = impl->dy = impl->dz = 0;
  return DI_OK;
}

HRESULT Device::Unacquire() {
  // Letting go on purpose also drops a loss not yet reported, so the next read says not acquired.
  impl->lost = false;
  if (!impl->acquired) return DI_NOEFFECT;
  impl->acquired = false;
  return DI_OK;
}

HRESULT Device::Poll() {
  HRESULT failure;
  if (TakeFailure(testing::Operation::Poll, failure)) return failure;
  Sync();
  HRESULT ready = impl->ReadyToRead();
  if (ready != DI_OK) return ready;
  // Only joysticks need polling; the keyboard and mouse report by themselves.
  return impl->kind == DIDEVTYPE_JOYSTICK ? DI_OK : DI_NOEFFECT;
}

HRESULT Device::GetDeviceState(DWORD size, void* data) {
  HRESULT failure;
  if (TakeFailure(testing::Operation::GetDeviceState, failure)) return failure;
  if (!data || !impl->format) return DIERR_INVALIDPARAM;
  Sync();
  // Comes after Sync, which may itself have just lost the device. A pending loss is reported, and
  // used up, before the size is checked.
  HRESULT ready = impl->ReadyToRead();
  if (ready != DI_OK) return ready;
  if (size != impl->format->dwDataSize) return DIERR_INVALIDPARAM;
  DinputState& s = State();
  if (impl->kind == DIDEVTYPE_KEYBOARD) {
    auto* keys = static_cast<std::uint8_t*>(data);
    for (std::size_t i = 0; i < 256; ++i) keys[i] = s.keys[i] ? 0x80 : 0;
  } else if (impl->kind == DIDEVTYPE_MOUSE) {
    DIMOUSESTATE state;
    // Movement is per device and starts over with this read, while the buttons come from the
    // shared state. Buffered changes stay queued, and GetDeviceData in turn leaves this movement
    // alone.
    state.lX = impl->dx;
    state.lY = impl->dy;
    state.lZ = impl->dz;
    for (std::size_t i = 0; i < 3; ++i) state.rgbButtons[i] = s.mouse_buttons[i] ? 0x80 : 0;
    impl->dx = impl->dy = impl->dz = 0;
    std::memcpy(data, &state, sizeof state);
  } else {
    DIJOYSTATE state;
    FillJoystickState(impl->joystick, state);
    std::memcpy(data, &state, sizeof state);
  }
  return DI_OK;
}

HRESULT Device::GetDeviceData(DWORD object_size, DIDEVICEOBJECTDATA* data, DWORD* count,
                              DWORD flags) {
  HRESULT failure;
  if (TakeFailure(testing::Operation::GetDeviceData, failure)) return failure;
  if (!count || object_size != sizeof(DIDEVICEOBJECTDATA)) return DIERR_INVALIDPARAM;
  if (!impl->format) return DIERR_INVALIDPARAM;
  if (impl->buffer_size == 0) return DIERR_NOTBUFFERED;
  Sync();
  HRESULT ready = impl->ReadyToRead();
  if (ready != DI_OK) return ready;
  // *count is the room on entry and the number taken on return. With 5 changes waiting and *count
  // 3, the oldest 3 are handed out and 2 remain.
  std::size_t n = std::min<std::size_t>(*count, impl->queue.size());
  // Null data is allowed: the changes are then counted and, unless peeking, thrown away, which is
  // a way to flush the queue.
  if (data) std::copy_n(impl->queue.begin(), n, data);
  // DI_BUFFEROVERFLOW is positive, so Failed() is false and the changes handed out are valid. A
  // peek leaves both the changes and the overflow mark for the next call.
  HRESULT result = impl->overflow ? DI_BUFFEROVERFLOW : DI_OK;
  if (!(flags & DIGDD_PEEK)) {
    impl->queue.erase(impl->queue.begin(), impl->queue.begin() + static_cast<std::ptrdiff_t>(n));
    impl->overflow = false;
  }
  *count = static_cast<DWORD>(n);
  return result;
}

// --- DirectInput ----------------------------------------------------------

GUID JoystickInstance(int index) {
  return GUID{kJoystickGuidBase + static_cast<std::uint32_t>(index), 0x4C2B, 0x11D1,
              {0x80, 0x00, 'V', 'E', 'L', 'T', 'O', '3'}};
}

HRESULT DirectInputCreateA(void*, DWORD version, DirectInput** out, void*) {
  HRESULT failure;
  // Cleared before anything can fail, so the caller never keeps an old pointer after an error.
  if (out) *out = nullptr;
  if (TakeFailure(testing::Operation::Create, failure)) return failure;
  if (!out) return DIERR_INVALIDPARAM;
  if (version == 0 || version > DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
  // Listening starts with the first system object, so events pumped before any device exists
  // already update the shared state.
  Listen();
  *out = new DirectInput;
  ++State().live_systems;
  return DI_OK;
}

DWORD DirectInput::AddRef() { return ++references_; }

// Devices created from this object are not released with it; they have their own counts.
DWORD DirectInput::Release() {
  DWORD left = --references_;
  if (left == 0) {
    --State().live_systems;
    delete this;
  }
  return left;
}

HRESULT DirectInput::CreateDevice(const GUID& instance, Device** out, void*) {
  HRESULT failure;
  if (out) *out = nullptr;
  if (TakeFailure(testing::Operation::CreateDevice, failure)) return failure;
  if (!out) return DIERR_INVALIDPARAM;
  DWORD kind = 0;
  int joystick = -1;
  if (instance == GUID_SysKeyboard) {
    kind = DIDEVTYPE_KEYBOARD;
  } else if (instance == GUID_SysMouse) {
    kind = DIDEVTYPE_MOUSE;
  } else {
    // The subtraction is unsigned and may wrap: an id one below the base becomes -1 and is
    // refused. Rebuilding the whole id from the index then rejects one that matches in the first
    // field alone.
    int index = static_cast<int>(instance.data1 - kJoystickGuidBase);
    host::JoystickInfo info;
    if (index < 0 || index >= kMostJoysticks || !(JoystickInstance(index) == instance) ||
        !JoystickInfoOf(index, info))
      return DIERR_DEVICENOTREG;
    kind = DIDEVTYPE_JOYSTICK;
    joystick = index;
  }
  Device* device = new Device;
  // Starts with one reference, which belongs to the caller.
  device->impl = new Device::Impl;
  device->impl->kind = kind;
  device->impl->joystick = joystick;
  State().devices.push_back(device->impl);
  *out = device;
  return DI_OK;
}

// Offers the keyboard, the mouse and then the joysticks; type 0 means all of them. A callback that
// stops the listing still gives DI_OK. The record passed to it lives just for that call, so
// anything needed later must be copied.
HRESULT DirectInput::EnumDevices(DWORD type, EnumDevicesCallback callback, void* ref, DWORD flags) {
  if (!callback) return DIERR_INVALIDPARAM;
  Sync();
  auto offer = [&](const GUID& guid, DWORD kind, const std::string& name) {
    DIDEVICEINSTANCEA instance;
    instance.guidInstance = guid;
    instance.guidProduct = guid;
    instance.dwDevType = kind;
    // Names are cut to 259 characters plus the ending zero.
    std::snprintf(instance.tszInstanceName, sizeof instance.tszInstanceName, "%s", name.c_str());
    std::snprintf(instance.tszProductName, sizeof instance.tszProductName, "%s", name.c_str());
    return callback(&instance, ref) != DIENUM_STOP;
  };
  if ((type == 0 || type == DIDEVTYPE_KEYBOARD) && !offer(GUID_SysKeyboard, DIDEVTYPE_KEYBOARD, "Keyboard"))
    return DI_OK;
  if ((type == 0 || type == DIDEVTYPE_MOUSE) && !offer(GUID_SysMouse, DIDEVTYPE_MOUSE, "Mouse"))
    return DI_OK;
  if (type == 0 || type == DIDEVTYPE_JOYSTICK) {
    for (int i = 0; i < JoystickCount(); ++i) {
      host::JoystickInfo info;
      bool attached = JoystickInfoOf(i, info);
      // A removed joystick is still listed when the caller did not ask for attached ones alone,
      // under a plain name because its own description is not available.
      if (!attached && (flags & DIEDFL_ATTACHEDONLY)) continue;
      if (!offer(JoystickInstance(i), DIDEVTYPE_JOYSTICK, attached ? info.name : "Joystick"))
        return DI_OK;
    }
  }
  return DI_OK;
}

namespace testing {

void FailNext(Operation operation, HRESULT result, int count, int after) {
  // Replaces whatever was still planned for this operation; a count of 0 cancels it.
  State().failures[static_cast<std::size_t>(operation)] = Failure{result, count, after};
}

void UseJoysticks(const std::vector<host::JoystickInfo>& joysticks) {
  // Removal flags from earlier events stay, so a slot marked removed remains hidden until it is
  // added again or Reset runs.
  State().joystick_list = joysticks;
}

int LiveDevices() { return static_cast<int>(State().devices.size()); }
int LiveSystems() { return State().live_systems; }

// Live devices, the count of systems and the sequence number are kept. So is `listening`, as the
// listener is still registered and a second registration must not follow; the key table is
// therefore cleared, not read from the backend again.
void Reset() {
  DinputState& s = State();
  s.failures = {};
  s.joystick_list.reset();
  s.joysticks = {};
  s.keys.fill(false);
  s.mouse_buttons.fill(false);
  s.have_cursor = false;
  s.foreground = true;
}

}  // namespace testing

}  // namespace dinput
