// Windows, window classes and the message queue.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/event_hub.h"
#include "host/backend/key_codes.h"
#include "host/win32/win32.h"

namespace win32 {

struct WindowRecord {
  std::string class_name;
  std::string title;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  RECT rect;               // window rectangle in screen coordinates
  bool visible = false;
  bool needs_paint = false;
  bool on_backend = false;  // shown through the backend's window
  bool foreign = false;     // stands for a window of another process
};

namespace {

struct ClassRecord {
  WNDCLASSA wc;
  std::string name;
};

// The title registry shared by this user's processes: one locked file per
// class and title. A process takes a title's lock when it first looks for
// another process's window of that name and finds none, or when it first
// makes such a window, and holds it to its end: between its start window and
// its game window there is no moment in which a second start could slip in.
struct TitleLock {
  int fd = -1;
};

struct WindowState {
  std::vector<ClassRecord> classes;
  std::vector<std::unique_ptr<WindowRecord>> windows;
  std::deque<MSG> queue;
  bool quit_posted = false;
  int quit_code = 0;
  bool app_active = false;
  HWND foreground = nullptr;
  POINT cursor;
  int desktop_width = 1024;
  int desktop_height = 768;
  std::map<std::string, TitleLock> title_locks;
  bool unguarded_said = false;  // a lock that could not be taken was reported
  bool listening = false;
  bool alt_down = false;
  bool shift_down = false;
  std::uint8_t key_state[256] = {};  // by virtual key: 0x80 down, 0x01 toggled
  HWND full_screen_window = nullptr;
  HWND update_locked = nullptr;
  // The cursor SetCursor set last: the class's arrow until the window
  // procedure answers WM_SETCURSOR.
  HCURSOR cursor_shape = LoadCursorA(nullptr, IDC_ARROW);
};

WindowState& State() {
  static WindowState state;
  return state;
}

WindowRecord* ForeignWindow() {
  static WindowRecord foreign = [] {
    WindowRecord w;
    w.foreign = true;
    return w;
  }();
  return &foreign;
}

bool SameText(const std::string& a, const char* b) {
  if (!b) return false;
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

ClassRecord* FindClass(const char* name) {
  for (ClassRecord& c : State().classes)
    if (SameText(c.name, name)) return &c;
  return nullptr;
}

bool IsOwnWindow(HWND window) {
  for (auto& w : State().windows)
    if (w.get() == window) return true;
  return false;
}

// The cursor the window's class names (an own window's).
HCURSOR ClassCursor(HWND window) {
  const ClassRecord* c = FindClass(window->class_name.c_str());
  return c ? c->wc.hCursor : nullptr;
}

std::string TitleRegistryFolder() {
  std::string base = host::GetSetting("XDG_RUNTIME_DIR");
  if (base.empty()) base = "/tmp/velto3-" + std::to_string(::getuid());
  else base += "/velto3";
  return base;
}

// Makes the registry's folder; false with the reason when it cannot be made
// or is no folder of this user's alone (one made by someone else in a shared
// /tmp could hold the lock for ever, or lead it elsewhere).
bool MakeRegistryFolder(const std::string& folder, std::string& why) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    why = std::strerror(errno);
    return false;
  }
  struct stat info;
  if (::lstat(folder.c_str(), &info) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 0022) != 0) {
    why = "it is not a folder of this user's own";
    return false;
  }
  return true;
}

std::string TitleKey(const std::string& class_name, const std::string& title) {
  // FNV-1a over the lower-cased class and title: a short file name.
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&](const std::string& s) {
    for (char c : s) {
      hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
      hash *= 1099511628211ull;
    }
    hash ^= 0xFF;
    hash *= 1099511628211ull;
  };
  add(class_name);
  add(title);
  char name[32];
  std::snprintf(name, sizeof name, "window-%016llx", static_cast<unsigned long long>(hash));
  return name;
}

enum class Claim : std::uint8_t {
  Ours,          // this process holds the title (now, or from before)
  HeldElsewhere, // another process holds it
  Unguarded,     // the lock cannot be taken at all: said once on stderr
};

// Takes a title's lock if no process holds it: the test and the taking are
// one step (a lock tried without waiting), so of two starts at one moment
// exactly one gets it.
Claim ClaimTitle(const std::string& class_name, const std::string& title) {
  WindowState& s = State();
  const std::string folder = TitleRegistryFolder();
  const std::string key = folder + "/" + TitleKey(class_name, title);
  auto held = s.title_locks.find(key);
  if (held != s.title_locks.end()) return Claim::Ours;
  std::string why;
  if (MakeRegistryFolder(folder, why)) {
    int fd = ::open(key.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      why = std::strerror(errno);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      s.title_locks[key] = TitleLock{fd};
      return Claim::Ours;
    } else {
      const int reason = errno;
      ::close(fd);
      if (reason == EWOULDBLOCK) return Claim::HeldElsewhere;
      why = std::strerror(reason);
    }
  }
  // A start that cannot be guarded runs on, as the person who started it
  // expects, but never in silence.
  if (!s.unguarded_said) {
    s.unguarded_said = true;
    std::fprintf(stderr,
                 "velto3: the single-instance lock %s cannot be taken (%s); this game runs "
                 "without it and does not stop a second start\n",
                 key.c_str(), why.c_str());
  }
  return Claim::Unguarded;
}

void HoldTitle(const WindowRecord& w) { ClaimTitle(w.class_name, w.title); }

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

bool HasFrame(const WindowRecord& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

RECT ClientRectOnScreen(const WindowRecord& w) {
  RECT r = w.rect;
  if (HasFrame(w)) {
    r.left += GetSystemMetrics(SM_CXFRAME);
    r.right -= GetSystemMetrics(SM_CXFRAME);
    r.top += GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    r.bottom -= GetSystemMetrics(SM_CYFRAME);
  }
  return r;
}

// A window reaches the backend while it is visible, has a size and lies at
// least partly on the desktop.
void SyncBackendWindow(WindowRecord& w) {
  RECT client = ClientRectOnScreen(w);
  WindowState& s = State();
  if (s.update_locked == &w) return;
  bool full_screen = s.full_screen_window == &w;
  bool wanted = w.visible && Width(client) > 0 && Height(client) > 0 &&
                client.right > 0 && client.bottom > 0 && client.left < s.desktop_width &&
                client.top < s.desktop_height;
  const host::Backend& backend = host::ActiveBackend();
  if (wanted) {
    backend.open_window(w.title.c_str(), Width(client), Height(client), full_screen);
    w.on_backend = true;
  } else if (w.on_backend) {
    backend.close_window();
    w.on_backend = false;
  }
}

HWND TargetWindow() {
  WindowState& s = State();
  if (s.foreground && IsOwnWindow(s.foreground)) return s.foreground;
  for (auto& w : s.windows)
    if (w->visible) return w.get();
  return s.windows.empty() ? nullptr : s.windows.front().get();
}

void PostToAll(UINT message, WPARAM wparam, LPARAM lparam) {
  for (auto& w : State().windows) PostMessageA(w.get(), message, wparam, lparam);
}

void SetAppActive(bool active) {
  WindowState& s = State();
  if (s.app_active == active) return;
  s.app_active = active;
  PostToAll(WM_ACTIVATEAPP, active ? 1 : 0, 0);
}

LPARAM KeyLParam(int code, bool up) {
  LPARAM l = 1 | (static_cast<LPARAM>(code & 0x7F) << 16);
  if (code & 0x80) l |= LPARAM{1} << 24;
  if (State().alt_down) l |= LPARAM{1} << 29;
  if (up) l |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  return l;
}

void SetKeyState(int virtual_key, bool down) {
  if (virtual_key <= 0 || virtual_key > 255) return;
  std::uint8_t& k = State().key_state[virtual_key];
  if (down && !(k & 0x80)) k ^= 0x01;
  k = static_cast<std::uint8_t>(down ? (k | 0x80) : (k & 0x7F));
}

// The run ends unasked: as when a window is closed and nobody is there to
// answer, each window gets WM_CLOSE, whose default destroys it (the game's
// procedure shuts the game down there and ends the process with 0); should
// that return, the process ends here, as the system ends a program that
// did not close.
[[noreturn]] void EndUnasked() {
  std::vector<HWND> windows;
  for (auto& w : State().windows) windows.push_back(w.get());
  for (HWND window : windows)
    if (IsOwnWindow(window)) SendMessageA(window, WM_CLOSE, 0, 0);
  ExitProcess(0);
}

// Turns a backend event into the window message Windows would have queued.
void OnBackendEvent(const host::Event& e) {
  WindowState& s = State();
  HWND target = TargetWindow();
  switch (e.kind) {
    case host::EventKind::Close:
      if (target) PostMessageA(target, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case host::EventKind::Activate:
      SetAppActive(true);
      if (target) PostMessageA(target, WM_SETFOCUS, 0, 0);
      break;
    case host::EventKind::Deactivate:
      if (target) PostMessageA(target, WM_KILLFOCUS, 0, 0);
      SetAppActive(false);
      s.alt_down = s.shift_down = false;
      for (std::uint8_t& k : s.key_state) k &= 0x7F;
      break;
    case host::EventKind::KeyDown:
    case host::EventKind::KeyUp: {
      bool down = e.kind == host::EventKind::KeyDown;
      if (e.a == host::key::LMENU || e.a == host::key::RMENU) s.alt_down = down;
      if (e.a == host::key::LSHIFT || e.a == host::key::RSHIFT) s.shift_down = down;
      SetKeyState(host::VirtualKeyOf(e.a), down);
      if (!target) break;
      bool system = s.alt_down || e.a == host::key::LMENU || e.a == host::key::RMENU ||
                    e.a == host::key::F10;
      UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
      PostMessageA(target, message, static_cast<WPARAM>(host::VirtualKeyOf(e.a)),
                   KeyLParam(e.a, !down));
      break;
    }
    case host::EventKind::MouseMove:
      if (target) {
        RECT client = ClientRectOnScreen(*target);
        s.cursor.x = client.left + e.a;
        s.cursor.y = client.top + e.b;
        // As Windows asks for the cursor's shape over the client area before
        // it reports the move.
        PostMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MakeLParam(static_cast<LONG>(HTCLIENT), static_cast<LONG>(WM_MOUSEMOVE)));
        PostMessageA(target, WM_MOUSEMOVE, 0, MakeLParam(e.a, e.b));
      }
      break;
    case host::EventKind::MouseButtonDown:
    case host::EventKind::MouseButtonUp: {
      if (!target) break;
      static const UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
      static const UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
      if (e.a < 0 || e.a > 2) break;
      static const int kVirtualKey[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
      SetKeyState(kVirtualKey[e.a], e.kind == host::EventKind::MouseButtonDown);
      RECT client = ClientRectOnScreen(*target);
      UINT message = e.kind == host::EventKind::MouseButtonDown ? kDown[e.a] : kUp[e.a];
      PostMessageA(target, message, 0, MakeLParam(s.cursor.x - client.left, s.cursor.y - client.top));
      break;
    }
    case host::EventKind::EndSession:
      EndUnasked();
    default:
      break;
  }
}

void Listen() {
  WindowState& s = State();
  if (s.listening) return;
  s.listening = true;
  host::AddEventListener(OnBackendEvent);
}

bool InRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

// Finds the next message for the filter; paint messages come only when
// nothing else waits, as on Windows.
bool TakeMessage(MSG* msg, HWND window, UINT first, UINT last, bool remove) {
  WindowState& s = State();
  Listen();
  host::PumpEvents();
  for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
    if ((window && it->hwnd != window) || !InRange(it->message, first, last)) continue;
    *msg = *it;
    if (remove) s.queue.erase(it);
    return true;
  }
  if (s.quit_posted && InRange(WM_QUIT, first, last)) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quit_code), 0, GetTickCount(), s.cursor};
    if (remove) s.quit_posted = false;
    return true;
  }
  for (auto& w : s.windows) {
    if (!w->needs_paint || (window && w.get() != window) || !InRange(WM_PAINT, first, last))
      continue;
    *msg = MSG{w.get(), WM_PAINT, 0, 0, GetTickCount(), s.cursor};
    return true;
  }
  return false;
}

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || FindClass(wc->lpszClassName)) return 0;
  ClassRecord record{*wc, wc->lpszClassName};
  record.wc.lpszClassName = nullptr;
  State().classes.push_back(record);
  return static_cast<ATOM>(0xC000 + State().classes.size());
}

BOOL UnregisterClassA(const char* class_name, HINSTANCE) {
  auto& classes = State().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it)
    if (SameText(it->name, class_name)) {
      classes.erase(it);
      return 1;
    }
  return 0;
}

HWND CreateWindowExA(DWORD, const char* class_name, const char* title, DWORD style, int x,
                     int y, int width, int height, HWND, void*, HINSTANCE, void*) {
  ClassRecord* c = FindClass(class_name);
  if (!c) return nullptr;
  Listen();
  auto w = std::make_unique<WindowRecord>();
  w->class_name = c->name;
  w->title = title ? title : "";
  w->procedure = c->wc.lpfnWndProc;
  w->style = style;
  w->rect = RECT{x, y, x + width, y + height};
  HWND window = w.get();
  State().windows.push_back(std::move(w));
  HoldTitle(*window);
  SendMessageA(window, WM_CREATE, 0, 0);
  if (style & WS_VISIBLE) ShowWindow(window, SW_SHOW);
  return window;
}

BOOL DestroyWindow(HWND window) {
  WindowState& s = State();
  if (!IsOwnWindow(window)) return 0;
  if (window->on_backend) {
    host::ActiveBackend().close_window();
    window->on_backend = false;
  }
  window->visible = false;
  SendMessageA(window, WM_DESTROY, 0, 0);
  // The procedure may have ended the process; if not, forget the window (its
  // title stays this process's to the end).
  std::erase_if(s.queue, [&](const MSG& m) { return m.hwnd == window; });
  if (s.foreground == window) s.foreground = nullptr;
  if (s.full_screen_window == window) s.full_screen_window = nullptr;
  if (s.update_locked == window) s.update_locked = nullptr;
  std::erase_if(s.windows, [&](const std::unique_ptr<WindowRecord>& w) { return w.get() == window; });
  bool any_visible = std::any_of(s.windows.begin(), s.windows.end(),
                                 [](const std::unique_ptr<WindowRecord>& w) { return w->visible; });
  if (!any_visible) s.app_active = false;
  return 1;
}

BOOL IsWindow(HWND window) { return window == ForeignWindow() || IsOwnWindow(window); }

BOOL ShowWindow(HWND window, int command) {
  if (!IsOwnWindow(window)) return 0;
  BOOL was_visible = window->visible;
  bool show = command != SW_HIDE;
  window->visible = show;
  if (show) window->needs_paint = true;
  SyncBackendWindow(*window);
  bool activates = show && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
                   command != SW_SHOWMINIMIZED && command != SW_MINIMIZE;
  if (activates) {
    State().foreground = window;
    if (!State().app_active) {
      State().app_active = true;
      SendMessageA(window, WM_ACTIVATEAPP, 1, 0);
    }
  }
  return was_visible;
}

BOOL UpdateWindow(HWND window) {
  if (!IsOwnWindow(window)) return 0;
  if (window->needs_paint) SendMessageA(window, WM_PAINT, 0, 0);
  return 1;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL) {
  if (!IsOwnWindow(window)) return 0;
  window->needs_paint = true;
  return 1;
}

BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
  if (!IsOwnWindow(window)) return 0;
  RECT& r = window->rect;
  LONG w = Width(r), h = Height(r);
  if (!(flags & SWP_NOMOVE)) {
    r.left = x;
    r.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    w = width;
    h = height;
  }
  r.right = r.left + w;
  r.bottom = r.top + h;
  if (flags & SWP_SHOWWINDOW) window->visible = true;
  if (!(flags & SWP_NOMOVE)) SendMessageA(window, WM_MOVE, 0, MakeLParam(r.left, r.top));
  if (!(flags & SWP_NOSIZE)) SendMessageA(window, WM_SIZE, SIZE_RESTORED, MakeLParam(w, h));
  SyncBackendWindow(*window);
  return 1;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}

void SetFullScreenWindow(HWND window) {
  WindowState& s = State();
  if (window && !IsOwnWindow(window)) window = nullptr;
  if (s.full_screen_window == window) return;
  s.full_screen_window = window;
  host::ActiveBackend().set_full_screen(window != nullptr);
  if (window) SyncBackendWindow(*window);
}

BOOL LockWindowUpdate(HWND window) {
  WindowState& s = State();
  if (window && !IsOwnWindow(window)) return 0;
  if (window && s.update_locked) return 0;
  HWND previous = s.update_locked;
  s.update_locked = window;
  if (previous && !window) SyncBackendWindow(*previous);
  return 1;
}

BOOL SystemParametersInfoA(UINT action, UINT, void* value, UINT) {
  if (action != SPI_GETWORKAREA || !value) return 0;
  *static_cast<RECT*>(value) = RECT{0, 0, State().desktop_width, State().desktop_height};
  return 1;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!IsOwnWindow(window) || !rect) return 0;
  *rect = window->rect;
  return 1;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  if (!IsOwnWindow(window) || !rect) return 0;
  RECT client = ClientRectOnScreen(*window);
  *rect = RECT{0, 0, std::max<LONG>(0, Width(client)), std::max<LONG>(0, Height(client))};
  return 1;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  if (!IsOwnWindow(window) || !point) return 0;
  RECT client = ClientRectOnScreen(*window);
  point->x += client.left;
  point->y += client.top;
  return 1;
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD) {
  if (!rect) return 0;
  if ((style & WS_CAPTION) == WS_CAPTION) {
    rect->left -= GetSystemMetrics(SM_CXFRAME);
    rect->right += GetSystemMetrics(SM_CXFRAME);
    rect->top -= GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    rect->bottom += GetSystemMetrics(SM_CYFRAME);
  }
  return 1;
}

DWORD GetWindowStyle(HWND window) { return IsOwnWindow(window) ? window->style : 0; }

LONG SetWindowStyle(HWND window, DWORD style) {
  if (!IsOwnWindow(window)) return 0;
  DWORD old = window->style;
  window->style = style;
  return static_cast<LONG>(old);
}

BOOL BringWindowToTop(HWND window) { return IsOwnWindow(window) ? 1 : 0; }

BOOL SetForegroundWindow(HWND window) {
  if (!IsOwnWindow(window)) return 0;
  State().foreground = window;
  return 1;
}

HWND GetForegroundWindow() { return State().foreground; }

BOOL SetWindowTextA(HWND window, const char* text) {
  if (!IsOwnWindow(window)) return 0;
  window->title = text ? text : "";
  HoldTitle(*window);
  if (window->on_backend) host::ActiveBackend().set_title(window->title.c_str());
  return 1;
}

HWND FindWindowA(const char* class_name, const char* title) {
  for (auto& w : State().windows)
    if ((!class_name || SameText(w->class_name, class_name)) && (!title || w->title == title))
      return w.get();
  // None here: the title becomes this process's unless another one has it.
  if (class_name && title && ClaimTitle(class_name, title) == Claim::HeldElsewhere)
    return ForeignWindow();
  return nullptr;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN: return State().desktop_width;
    case SM_CYSCREEN: return State().desktop_height;
    case SM_CXFRAME: return 4;
    case SM_CYFRAME: return 4;
    case SM_CYCAPTION: return 19;
    default: return 0;
  }
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove) {
  return TakeMessage(msg, window, first, last, (remove & PM_REMOVE) != 0) ? 1 : 0;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT first, UINT last) {
  while (!TakeMessage(msg, window, first, last, true)) host::WaitForEvents();
  return msg->message == WM_QUIT ? 0 : 1;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return 0;
  int code = static_cast<int>((msg->lParam >> 16) & 0x7F) | ((msg->lParam >> 24) & 1 ? 0x80 : 0);
  char c = host::CharacterOf(code, State().shift_down);
  if (!c) return 0;
  PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
               static_cast<WPARAM>(static_cast<unsigned char>(c)), msg->lParam);
  return 1;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg || !IsOwnWindow(msg->hwnd)) return 0;
  return msg->hwnd->procedure(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage() {
  MSG msg;
  while (!TakeMessage(&msg, nullptr, 0, 0, false)) host::WaitForEvents();
  return 1;
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (window && !IsOwnWindow(window)) return 0;
  State().queue.push_back(MSG{window, message, wparam, lparam, GetTickCount(), State().cursor});
  return 1;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!IsOwnWindow(window)) return 0;
  return window->procedure(window, message, wparam, lparam);
}

void PostQuitMessage(int exit_code) {
  State().quit_posted = true;
  State().quit_code = exit_code;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) == SC_CLOSE) SendMessageA(window, WM_CLOSE, 0, 0);
      return 0;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_PAINT:
      if (IsOwnWindow(window)) window->needs_paint = false;
      return 0;
    case WM_SYSKEYDOWN:
      if (wparam == 0x73 && (lparam & (LPARAM{1} << 29)))
        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_SETCURSOR:
      // Over the client area the class's cursor.
      if (IsOwnWindow(window) && (lparam & 0xFFFF) == HTCLIENT) SetCursor(ClassCursor(window));
      return 0;
    default:
      return 0;
  }
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return 0;
  *point = State().cursor;
  return 1;
}

SHORT GetKeyState(int virtual_key) {
  if (virtual_key <= 0 || virtual_key > 255) return 0;
  Listen();
  host::PumpEvents();
  // The byte widened with its sign, as Windows reports it.
  return static_cast<SHORT>(static_cast<std::int8_t>(State().key_state[virtual_key]));
}

BOOL SetCursorPos(int x, int y) {
  State().cursor = POINT{x, y};
  return 1;
}

int CursorDisplayCount();

// Windows draws the cursor while its display count is not negative and a
// shape is set: a null shape (the game's over its window) draws none.
void ShowSystemCursor() {
  host::ActiveBackend().show_cursor(State().cursor_shape != nullptr && CursorDisplayCount() >= 0);
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = State().cursor_shape;
  State().cursor_shape = cursor;
  ShowSystemCursor();
  return previous;
}

HCURSOR LoadCursorA(HINSTANCE, const char* name) {
  return reinterpret_cast<HCURSOR>(const_cast<char*>(name));
}

HICON LoadIconA(HINSTANCE, const char* name) {
  return name ? reinterpret_cast<HICON>(const_cast<char*>(name)) : nullptr;
}

void* GetStockObject(int object) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x80000000u + object));
}

// A box nobody answers (headless) takes its default button; a Retry/Cancel
// box takes Cancel, so that a wait that asks again cannot go round for ever.
int MessageBoxA(HWND, const char* text, const char* caption, UINT type) {
  int buttons = host::BUTTONS_OK;
  int answer = IDOK;
  switch (type & 0xF) {
    case MB_YESNO:
      buttons = host::BUTTONS_YES_NO;
      answer = (type & MB_DEFBUTTON2) ? IDNO : IDYES;
      break;
    case MB_OKCANCEL:
      buttons = host::BUTTONS_OK_CANCEL;
      answer = (type & MB_DEFBUTTON2) ? IDCANCEL : IDOK;
      break;
    case MB_RETRYCANCEL:
      buttons = host::BUTTONS_RETRY_CANCEL;
      answer = IDCANCEL;
      break;
    default:
      break;
  }
  return host::ActiveBackend().message_box(caption ? caption : "", text ? text : "", buttons,
                                           answer);
}

namespace testing {

void SetDesktopSize(int width, int height) {
  State().desktop_width = width;
  State().desktop_height = height;
}

void ResetWindows() {
  WindowState& s = State();
  for (auto& lock : s.title_locks)
    if (lock.second.fd >= 0) ::close(lock.second.fd);
  if (s.listening) host::RemoveEventListener(OnBackendEvent);
  s = WindowState{};
}

int WindowCount() { return static_cast<int>(State().windows.size()); }

}  // namespace testing

}  // namespace win32
