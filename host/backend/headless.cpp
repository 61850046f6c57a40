// The headless backend: no window system. Frames stay in memory (and can be
// written as TGA files), input comes from a script, sound is mixed as the
// virtual clock moves and can be written to a WAV file, and message boxes
// print to the error stream.
#include "host/backend/headless.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "host/backend/audio_log.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"
#include "host/backend/input_script.h"
#include "host/backend/session_end.h"
#include "host/backend/settings.h"
#include "host/backend/wav_recorder.h"
#include "host/dplay/dplay.h"

namespace host::headless {
namespace {

struct AudioOut {
  MixFunction mix = nullptr;
  void* user = nullptr;
  int rate = 0;
  int channels = 0;
  std::uint64_t carry = 0;  // rate x milliseconds not yet mixed, in 1/1000 frames
  std::vector<std::int16_t> buffer;  // one mixing step, made when the sound opens
  ClockRecording recording;  // the run's one recording, whatever opens
};

constexpr int kMixFrames = 1024;

// The picture on the screen, kept only while a frame may still be written
// from it: as its TGA file's bytes once converted (it was written), else as
// the frame's own pixels, converted when a frame that shows it is written.
struct HeldPicture {
  enum class Form : std::uint8_t { None, Encoded, Pixels };
  Form form = Form::None;
  std::vector<std::uint8_t> tga;
  std::vector<std::uint8_t> pixels;  // rows packed
  std::uint8_t palette[256][4] = {};
  FrameImage frame;                  // the kept pixels as a frame
};

// Guards the sound output against a mixer thread of the sound layer.
std::recursive_mutex& AudioLock() {
  static std::recursive_mutex lock;
  return lock;
}

struct HeadlessState {
  InputScript script;
  std::size_t next_event = 0;
  std::size_t next_sync = 0;
  std::size_t next_answer = 0;
  std::deque<Event> injected;
  bool quit_pending = false;
  std::uint64_t quit_after = 0;  // on the clock's 64-bit time
  // The window was closed once for want of input: a game still waiting is
  // left to the run's end deadline, when it has one.
  bool closed_for_no_input = false;
  std::string frames_dir;
  std::string audio_out;
  // 64 bits wide both: a step is never cut to a smaller, perhaps zero, one.
  std::uint64_t frame_every = 1;
  std::uint64_t frames_presented = 0;
  // The frames written are the screen's, one each 20 ms of the clock from
  // the first present: the number the next one takes, and when it began.
  bool shown_any = false;
  std::uint64_t first_shown_ms = 0;
  std::uint64_t next_shown = 0;
  HeldPicture held;
  RgbFrame last_frame;  // what LastFrame last read of the held picture
  bool window_open = false;
  bool cursor_shown = true;
  std::string title;
  bool full_screen = false;
  AudioOut audio;
};

HeadlessState& State() {
  static HeadlessState state;
  return state;
}

// Tests keep the last picture for LastFrame; it outlives a start.
bool keep_last_frame = false;

// Mixes the stretch of virtual time the clock just moved over; the
// recording follows the clock, silent while no sound is open.
void MixElapsed(std::uint32_t from, std::uint32_t to) {
  AudioOut& a = State().audio;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (a.mix) {
    a.carry += static_cast<std::uint64_t>(to - from) * static_cast<std::uint64_t>(a.rate);
    int frames = static_cast<int>(a.carry / 1000);
    a.carry %= 1000;
    while (frames > 0) {
      int n = frames < kMixFrames ? frames : kMixFrames;
      a.mix(a.buffer.data(), n, a.user);
      a.recording.AddSource(a.buffer.data(), static_cast<std::size_t>(n));
      frames -= n;
    }
  }
  a.recording.AdvanceTo(clock::Elapsed());
}

bool Start() {
  const Settings settings = SettingsOrExit();
  HeadlessState& s = State();
  s = HeadlessState{};
  clock::SetVirtual(true);
  const std::string& script_path = settings.input;
  if (!script_path.empty()) {
    std::string text, error;
    if (!ReadInputScriptFile(script_path, text, error)) {
      std::fprintf(stderr, "headless: cannot read the input script %s: %s\n",
                   script_path.c_str(), error.c_str());
      return false;
    }
    if (!ParseInputScript(text, s.script, error)) {
      std::fprintf(stderr, "headless: %s: %s\n", script_path.c_str(), error.c_str());
      return false;
    }
  }
  s.quit_pending = settings.quit_after_set;
  s.quit_after = settings.quit_after;
  SetEndDeadline(settings.quit_after_set ? QuitAfterDeadline(settings.quit_after) : kNoEndDeadline);
  s.frame_every = settings.frame_every;
  s.frames_dir = settings.frames;
  s.audio_out = settings.audio_out;
  audio_log::Open(settings.audio_log);
  if (!s.audio_out.empty()) {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    s.audio.recording.Start(s.audio_out, clock::Elapsed());
  }
  clock::SetAdvanceListener(MixElapsed);
  return true;
}

void CloseAudio();
std::uint64_t CurrentShownFrame();
void ShowLastPictureUntil(std::uint64_t end);

void Stop() {
  // The picture on the screen at the end stayed there until now.
  if (State().shown_any) ShowLastPictureUntil(CurrentShownFrame());
  CloseAudio();
  {
    std::lock_guard<std::recursive_mutex> guard(AudioLock());
    State().audio.recording.Finish(clock::Elapsed());
  }
  audio_log::Close();
  clock::SetAdvanceListener(nullptr);
}

bool OpenWindow(const char* title, int, int, bool full_screen) {
  HeadlessState& s = State();
  s.window_open = true;
  s.title = title ? title : "";
  s.full_screen = full_screen;
  return true;
}

void CloseWindow() { State().window_open = false; }
void ShowCursor(bool shown) { State().cursor_shown = shown; }
void SetFullScreen(bool on) { State().full_screen = on; }
void SetTitle(const char* title) { State().title = title ? title : ""; }

// The frame converted once into the file's bytes.
void HoldEncoded(const FrameImage& frame) {
  HeldPicture& held = State().held;
  if (!EncodeTga(frame, held.tga)) ReportOutOfMemory();
  held.form = HeldPicture::Form::Encoded;
}

// The frame's pixels as they are, its palette with them.
void HoldPixels(const FrameImage& frame) {
  HeldPicture& held = State().held;
  const bool empty = !frame.pixels || frame.width <= 0 || frame.height <= 0;
  const std::size_t row =
      empty ? 0 : static_cast<std::size_t>(frame.width) * BytesPerPixel(frame.layout);
  try {
    held.pixels.resize(empty ? 0 : row * static_cast<std::size_t>(frame.height));
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
  for (int y = 0; y < (empty ? 0 : frame.height); ++y)
    std::memcpy(held.pixels.data() + row * static_cast<std::size_t>(y),
                static_cast<const std::uint8_t*>(frame.pixels) +
                    static_cast<std::ptrdiff_t>(y) * frame.pitch,
                row);
  held.frame = frame;
  held.frame.pixels = empty ? nullptr : held.pixels.data();
  held.frame.pitch = static_cast<int>(row);
  if (frame.palette) {
    std::memcpy(held.palette, frame.palette, sizeof held.palette);
    held.frame.palette = held.palette;
  }
  held.form = HeldPicture::Form::Pixels;
}

// The held picture as its file's bytes, converted the first time a frame
// that shows it is written.
const std::vector<std::uint8_t>& HeldTga() {
  HeldPicture& held = State().held;
  if (held.form == HeldPicture::Form::Pixels) HoldEncoded(held.frame);
  return held.tga;
}

void WriteShownFrame(std::uint64_t index) {
  HeadlessState& s = State();
  char name[40];
  std::snprintf(name, sizeof name, "/frame-%06llu.tga", static_cast<unsigned long long>(index));
  if (!WriteFileBytes(s.frames_dir + name, HeldTga()))
    std::fprintf(stderr, "headless: cannot write %s%s\n", s.frames_dir.c_str(), name);
}

// The screen's frame the clock has reached: the 20 ms steps since the first
// present, and never one already shown.
std::uint64_t CurrentShownFrame() {
  const HeadlessState& s = State();
  const std::uint64_t step = (clock::Elapsed() - s.first_shown_ms) / clock::kVirtualFrameMs;
  return step > s.next_shown ? step : s.next_shown;
}

// The last picture stayed on the screen up to frame `end`: the kept ones
// among those frames show it (a splash, or the result, that the game shows
// once and then waits on, is in the frames as a recording would have it).
void ShowLastPictureUntil(std::uint64_t end) {
  HeadlessState& s = State();
  std::uint64_t index = s.next_shown;
  s.next_shown = end;
  if (s.frames_dir.empty() || index >= end) return;
  const std::uint64_t past = index % s.frame_every;
  if (past != 0) {
    if (s.frame_every - past >= end - index) return;
    index += s.frame_every - past;
  }
  for (;;) {
    WriteShownFrame(index);
    if (end - index <= s.frame_every) return;
    index += s.frame_every;
  }
}

void Present(const FrameImage& frame) {
  HeadlessState& s = State();
  if (!s.shown_any) s.first_shown_ms = clock::Elapsed();
  const std::uint64_t index = CurrentShownFrame();
  if (s.shown_any) ShowLastPictureUntil(index);
  // A frame is converted only when it is written; the picture is kept only
  // while a later frame may show it. Without frames to write, presenting
  // is the clock's step alone.
  if (!s.frames_dir.empty() && index % s.frame_every == 0) {
    HoldEncoded(frame);
    WriteShownFrame(index);
  } else if (!s.frames_dir.empty() || keep_last_frame) {
    HoldPixels(frame);
  } else {
    s.held.form = HeldPicture::Form::None;
  }
  s.shown_any = true;
  s.next_shown = index + 1;
  ++s.frames_presented;
  clock::AdvanceTo(clock::Now() + clock::kVirtualFrameMs);
}

// Times compare on the clock's 64-bit time, which never wraps round.
bool Due(std::uint64_t time) { return clock::Elapsed() >= time; }

// Moves the virtual clock on towards `time`, at most as far as one step of
// the 32-bit clock reaches; the caller waits again for the rest.
void AdvanceToward(std::uint64_t time) {
  std::uint64_t now = clock::Elapsed();
  if (time <= now) return;
  std::uint64_t step = time - now < 0x7FFFFFFFu ? time - now : 0x7FFFFFFFu;
  clock::AdvanceTo(clock::Now() + static_cast<std::uint32_t>(step));
}

// The script's next sync, when the next event waits for it.
const ScriptSync* PendingSync(HeadlessState& s) {
  const auto& syncs = s.script.syncs;
  if (s.next_sync >= syncs.size() || syncs[s.next_sync].before != s.next_event) return nullptr;
  return &syncs[s.next_sync];
}

// Whether the next events still wait for a sync; a sync met shifts the rest
// of the script on by how long after its time it was met.
bool HeldBySync(HeadlessState& s) {
  while (const ScriptSync* y = PendingSync(s)) {
    if (!Due(y->time) || dplay::SessionPlayerCount() < y->players) return true;
    const std::uint64_t shift = clock::Elapsed() - y->time;
    auto& events = s.script.events;
    for (std::size_t i = y->before; i < events.size(); ++i) {
      events[i].time += static_cast<std::uint32_t>(shift);
    }
    auto& syncs = s.script.syncs;
    for (std::size_t i = s.next_sync + 1; i < syncs.size(); ++i) {
      syncs[i].time += static_cast<std::uint32_t>(shift);
    }
    ++s.next_sync;
  }
  return false;
}

bool PollEvent(Event& out) {
  HeadlessState& s = State();
  if (!s.injected.empty()) {
    out = s.injected.front();
    s.injected.pop_front();
    return true;
  }
  if (!HeldBySync(s) && s.next_event < s.script.events.size() &&
      Due(s.script.events[s.next_event].time)) {
    out = s.script.events[s.next_event++];
    return true;
  }
  if (s.quit_pending && Due(s.quit_after)) {
    s.quit_pending = false;
    out = Event{EventKind::Close, clock::Now()};
    return true;
  }
  return false;
}

void WaitEvent() {
  HeadlessState& s = State();
  if (!s.injected.empty()) return;
  bool have_event = s.next_event < s.script.events.size();
  std::uint64_t next = have_event ? s.script.events[s.next_event].time : 0;
  if (HeldBySync(s)) {
    // Its time first, then a frame at a time while the session fills.
    const ScriptSync* y = PendingSync(s);
    have_event = true;
    next = Due(y->time) ? clock::Elapsed() + clock::kVirtualFrameMs : y->time;
  }
  if (s.quit_pending && (!have_event || s.quit_after < next)) {
    next = s.quit_after;
    have_event = true;
  }
  // The run's end deadline is one more moment to wake at; once the window
  // was closed for want of input, the only one left.
  const std::uint64_t deadline = EndDeadline();
  const bool deadline_ahead = deadline != kNoEndDeadline && deadline > clock::Elapsed();
  if (deadline_ahead && (!have_event ? s.closed_for_no_input : deadline < next)) {
    next = deadline;
    have_event = true;
  }
  if (have_event) {
    AdvanceToward(next);
    return;
  }
  // Nothing will ever arrive: a person would come back and close the window.
  s.closed_for_no_input = true;
  std::fprintf(stderr, "headless: waiting with no input left; closing the window\n");
  s.injected.push_back(Event{EventKind::Activate, clock::Now()});
  s.injected.push_back(Event{EventKind::Close, clock::Now()});
}

int MessageBox(const char* caption, const char* text, int, int default_answer) {
  HeadlessState& s = State();
  std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
  if (s.next_answer < s.script.box_answers.size()) return s.script.box_answers[s.next_answer++];
  return default_answer;
}

bool OpenAudio(int rate, int channels, MixFunction mix, void* user) {
  AudioOut& a = State().audio;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  if (a.mix || rate <= 0 || channels <= 0) return false;
  a.mix = mix;
  a.user = user;
  a.rate = rate;
  a.channels = channels;
  a.carry = 0;
  try {
    a.buffer.assign(kMixFrames * static_cast<std::size_t>(channels), 0);
  } catch (const std::bad_alloc&) {
    ReportOutOfMemory();
  }
  a.recording.OpenSource(rate, channels, clock::Elapsed());
  return true;
}

void CloseAudio() {
  AudioOut& a = State().audio;
  std::lock_guard<std::recursive_mutex> guard(AudioLock());
  // The file is finished when the backend stops: the sound may open again,
  // and until then the recording goes on in silence.
  if (a.mix) a.recording.CloseSource(clock::Elapsed());
  a.recording.Flush();
  a.mix = nullptr;
}

void LockAudio() { AudioLock().lock(); }
void UnlockAudio() { AudioLock().unlock(); }

int JoystickCount() { return State().script.joystick_count; }

bool JoystickInfoOf(int index, JoystickInfo& out) {
  if (index < 0 || index >= JoystickCount()) return false;
  out.name = "Scripted joystick " + std::to_string(index + 1);
  out.axes = 6;
  out.buttons = 32;
  out.hats = 1;
  return true;
}

}  // namespace

const RgbFrame& LastFrame() {
  HeadlessState& s = State();
  HeldPicture& held = s.held;
  RgbFrame& out = s.last_frame;
  if (held.form == HeldPicture::Form::Pixels) {
    if (!ConvertFrame(held.frame, out)) ReportOutOfMemory();
  } else if (held.form == HeldPicture::Form::Encoded) {
    // The file's rows back into pixels: blue, green, red after the header.
    const std::uint8_t* header = held.tga.data();
    out.width = header[12] | (header[13] << 8);
    out.height = header[14] | (header[15] << 8);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    const std::uint8_t* p = header + kTgaHeaderBytes;
    for (std::uint32_t& pixel : out.pixels) {
      pixel = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
      p += 3;
    }
  } else {
    out = RgbFrame{};
  }
  return out;
}

void KeepLastFrame(bool on) { keep_last_frame = on; }
std::uint32_t PresentedFrameCount() {
  return static_cast<std::uint32_t>(State().frames_presented);
}
bool WindowOpen() { return State().window_open; }
bool CursorShown() { return State().cursor_shown; }
const char* WindowTitle() { return State().title.c_str(); }
bool WindowFullScreen() { return State().full_screen; }
void InjectEvent(const Event& event) { State().injected.push_back(event); }

void InjectEventAt(const Event& event) {
  HeadlessState& s = State();
  std::vector<Event>& events = s.script.events;
  auto at = events.begin() + static_cast<std::ptrdiff_t>(std::min(s.next_event, events.size()));
  while (at != events.end() && at->time <= event.time) ++at;
  const std::size_t index = static_cast<std::size_t>(at - events.begin());
  for (ScriptSync& y : s.script.syncs) {
    if (y.before > index || (y.before == index && event.time < y.time)) ++y.before;
  }
  events.insert(at, event);
}

}  // namespace host::headless

namespace host {

const Backend& HeadlessBackend() {
  using namespace headless;
  static const Backend backend = {
      .name = "headless",
      .start = Start,
      .stop = Stop,
      .open_window = OpenWindow,
      .close_window = CloseWindow,
      .set_full_screen = SetFullScreen,
      .set_title = SetTitle,
      .present = Present,
      .show_cursor = ShowCursor,
      .poll_event = PollEvent,
      .wait_event = WaitEvent,
      .message_box = MessageBox,
      .open_audio = OpenAudio,
      .close_audio = CloseAudio,
      .lock_audio = LockAudio,
      .unlock_audio = UnlockAudio,
      .joystick_count = JoystickCount,
      .joystick_info = JoystickInfoOf,
  };
  return backend;
}

}  // namespace host
