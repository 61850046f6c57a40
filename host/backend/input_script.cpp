/*
 * Turns a path into script text, and script text into timed events, sync points and message-box
 * answers. These are two separate calls, so text from anywhere can be parsed: ReadInputScriptFile
 * checks the kind and size of what it opened before ReadToEnd collects the bytes, and
 * ParseInputScript goes through the text line by line. ParseEvent reads the words of one line and
 * itself stores answers and the joystick count, while ParseInputScript checks the order of times
 * and stores events and syncs. Both calls stop at the first fault with a reason, and their output
 * then holds what was gathered up to it.
 */
#include "host/backend/input_script.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>

#include "host/backend/key_codes.h"

namespace host {
namespace {

// Closes a descriptor when its scope ends.
struct Descriptor {
  // Negative means nothing is open, as after a failed open. Keep one owner for each descriptor,
  // since a copy would close the same number a second time.
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string TooLong() {
  return "it is longer than the " + std::to_string(kInputScriptMaxBytes) +
         " bytes a script may hold";
}

// Reads `fd` to its end, never more than a script may hold; a stream (a
// pipe, a device) only while its deadline lasts.
bool ReadToEnd(int fd, bool stream, std::string& text, std::string& why) {
  using Clock = std::chrono::steady_clock;
  // Set once for the whole read, so a writer that trickles bytes cannot extend it.
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kInputScriptPipeSeconds);
  char chunk[1 << 16];
  for (;;) {
    if (stream) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      // Also keeps the wait given to poll above zero: a negative one would wait for ever.
      if (left <= 0) {
        why = "it did not come whole within " + std::to_string(kInputScriptPipeSeconds) +
              " seconds (a pipe that nothing writes to, or one that never ends)";
        return false;
      }
      // Waiting must come before reading: a named pipe that nobody has open for writing reads as 0
      // bytes at once, which would pass for the end of an empty script.
      pollfd wait{fd, POLLIN, 0};
      const int ready = ::poll(&wait, 1, static_cast<int>(left));
      // A timeout or a signal goes back to the deadline check, which alone decides when to give
      // up.
      if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
      if (ready < 0) {
        why = std::strerror(errno);
        return false;
      }
    }
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      why = std::strerror(errno);
      return false;
    }
    // Checked while reading too, as a stream has no size to ask for and a file may grow. text
    // never exceeds the limit, so the subtraction cannot wrap; a script of exactly 16777216 bytes
    // passes, and one more byte fails.
    if (static_cast<std::size_t>(got) > kInputScriptMaxBytes - text.size()) {
      why = TooLong();
      return false;
    }
    try {
      text.append(chunk, static_cast<std::size_t>(got));
    } catch (const std::bad_alloc&) {
      why = "there is no memory to read it";
      return false;
    }
  }
}

// The latest time an event may have: the game's clock is 32-bit, and a
// time stays clear of its wrap.
constexpr long kLatestTime = 0x7FFFFFFF;

// Whether the word is a whole number (of any size) as ToInt reads one.
bool IsNumber(const std::string& word) {
  if (word.empty()) return false;
  char* end = nullptr;
  // Overflow is ignored here, so that a caller can tell a number out of range from a word that is
  // no number.
  std::strtol(word.c_str(), &end, 0);
  return end != word.c_str() && *end == '\0';
}

// Base 0 takes decimal, 0x10 as 16 and 010 as 8. A word without digits fails too, as strtol then
// leaves end at its first character. out changes only on success, and low and high must fit an
// int.
bool ToInt(const std::string& word, long low, long high, int& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(word.c_str(), &end, 0);
  if (*end != '\0' || errno == ERANGE || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

int AxisIndex(const std::string& word) {
  static const char* const kAxes[] = {"x", "y", "z", "r", "u", "v"};
  for (int i = 0; i < 6; ++i)
    if (word == kAxes[i]) return i;
  return -1;
}

int ButtonIndex(const std::string& word) {
  if (word == "left") return 0;
  if (word == "right") return 1;
  if (word == "middle") return 2;
  return -1;
}

// Leaves out alone when the word is neither.
bool UpDown(const std::string& word, EventKind down, EventKind up, EventKind& out) {
  if (word == "down") out = down;
  else if (word == "up") out = up;
  else return false;
  return true;
}

// Parses the words after the time; false with a reason on a fault.
bool ParseEvent(const std::vector<std::string>& w, Event& e, InputScript& script,
                bool& is_event, std::string& why) {
  is_event = true;
  const std::string& verb = w[1];
  // n counts the time and the verb as well, while the message leaves out the time: a key line
  // needs n = 4 and is told "expected 3 words".
  auto need = [&](std::size_t n) {
    if (w.size() == n) return true;
    why = "expected " + std::to_string(n - 1) + " words";
    return false;
  };
  if (verb == "close" || verb == "activate" || verb == "deactivate") {
    if (!need(2)) return false;
    e.kind = verb == "close" ? EventKind::Close
           : verb == "activate" ? EventKind::Activate : EventKind::Deactivate;
    return true;
  }
  if (verb == "sync") {
    if (!need(4)) return false;
    int players = 0;
    if (w[2] != "net-players" || !IsNumber(w[3]) || !ToInt(w[3], 1, 9, players)) {
      why = "expected sync net-players 1..9";
      return false;
    }
    is_event = false;
    // The event only carries the count back to ParseInputScript, which alone knows the sync's time
    // and place.
    e.a = players;
    e.b = 1;  // marks the sync for the caller
    return true;
  }
  if (verb == "answer") {
    if (!need(3)) return false;
    is_event = false;
    const std::string& a = w[2];
    int answer = a == "ok" ? ANSWER_OK : a == "cancel" ? ANSWER_CANCEL
               : a == "yes" ? ANSWER_YES : a == "no" ? ANSWER_NO
               : a == "retry" ? ANSWER_RETRY : 0;
    if (!answer) { why = "unknown answer '" + a + "'"; return false; }
    // Stored here, before any check of time order; 0 stands for an unknown word above, so no
    // answer code may be 0.
    script.box_answers.push_back(answer);
    return true;
  }
  if (verb == "key") {
    if (!need(4)) return false;
    e.a = KeyCodeFromName(w[2]);
    if (e.a < 0) { why = "unknown key '" + w[2] + "'"; return false; }
    if (!UpDown(w[3], EventKind::KeyDown, EventKind::KeyUp, e.kind)) {
      why = "expected down or up"; return false;
    }
    return true;
  }
  if (verb == "mouse") {
    // The size is tested first because a bare "mouse" has no third word; it falls through to the
    // count check below.
    if (w.size() >= 3 && w[2] == "move") {
      if (!need(5)) return false;
      e.kind = EventKind::MouseMove;
      if (!ToInt(w[3], -100000, 100000, e.a) || !ToInt(w[4], -100000, 100000, e.b)) {
        why = "bad coordinates"; return false;
      }
      return true;
    }
    if (w.size() >= 3 && w[2] == "wheel") {
      if (!need(4)) return false;
      e.kind = EventKind::MouseWheel;
      if (!ToInt(w[3], -100000, 100000, e.a)) { why = "bad wheel delta"; return false; }
      return true;
    }
    if (!need(4)) return false;
    e.a = ButtonIndex(w[2]);
    if (e.a < 0) { why = "unknown mouse button '" + w[2] + "'"; return false; }
    if (!UpDown(w[3], EventKind::MouseButtonDown, EventKind::MouseButtonUp, e.kind)) {
      why = "expected down or up"; return false;
    }
    return true;
  }
  if (verb == "joy") {
    if (w.size() < 4 || !ToInt(w[2], 0, 15, e.a)) { why = "expected a joystick 0..15"; return false; }
    // Any joystick line raises the count, even "removed": joy 2 makes it 3.
    if (e.a + 1 > script.joystick_count) script.joystick_count = e.a + 1;
    const std::string& what = w[3];
    if (what == "added" || what == "removed") {
      if (!need(4)) return false;
      e.kind = what == "added" ? EventKind::JoyAdded : EventKind::JoyRemoved;
      return true;
    }
    // Axis, button and hat lines all have six words, the time included.
    if (!need(6)) return false;
    if (what == "axis") {
      e.kind = EventKind::JoyAxis;
      e.b = AxisIndex(w[4]);
      if (e.b < 0) { why = "unknown axis '" + w[4] + "'"; return false; }
      if (!ToInt(w[5], -32768, 32767, e.c)) { why = "axis value out of range"; return false; }
      return true;
    }
    if (what == "button") {
      if (!ToInt(w[4], 0, 31, e.b)) { why = "button out of range"; return false; }
      if (!UpDown(w[5], EventKind::JoyButtonDown, EventKind::JoyButtonUp, e.kind)) {
        why = "expected down or up"; return false;
      }
      return true;
    }
    if (what == "hat") {
      e.kind = EventKind::JoyHat;
      // 35999 is the last hundredth before a full circle, which would be 0 again.
      if (!ToInt(w[4], 0, 3, e.b) || !ToInt(w[5], -1, 35999, e.c)) { why = "bad hat"; return false; }
      return true;
    }
    why = "unknown joystick event '" + what + "'";
    return false;
  }
  why = "unknown event '" + verb + "'";
  return false;
}

}  // namespace

bool ReadInputScriptFile(const std::string& path, std::string& text, std::string& why) {
  text.clear();
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    why = std::strerror(errno);
    return false;
  }
  // Read as a file, a folder would give an empty script.
  if (S_ISDIR(info.st_mode)) {
    why = "it is a folder, not a file";
    return false;
  }
  // The open never waits: a named pipe's would, until something opens it to
  // write, perhaps never.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  // Asked again of the open descriptor, because the path may name something else by now; the
  // checks below hold for what will really be read.
  if (file.fd < 0 || ::fstat(file.fd, &info) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    why = "it is a folder, not a file";
    return false;
  }
  // Anything but a regular file may make its reader wait, so it is read against the deadline.
  const bool stream = !S_ISREG(info.st_mode);
  if (!stream && static_cast<std::uint64_t>(info.st_size) > kInputScriptMaxBytes) {
    why = TooLong();
    return false;
  }
  return ReadToEnd(file.fd, stream, text, why);
}

bool ParseInputScript(const std::string& text, InputScript& out, std::string& error) {
  out = InputScript{};
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  long last_time = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::size_t hash = line.find('#');
    // Cut before splitting, so a line of comment alone has no words and is skipped, yet still
    // counts in the line number.
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words_in(line);
    std::vector<std::string> words;
    for (std::string w; words_in >> w;) words.push_back(w);
    if (words.empty()) continue;
    std::string why;
    Event event;
    int time = 0;
    bool is_event = true;
    // Only events happen in time: an answer waits for the next box,
    // whenever it comes, so its time is held against nothing.
    if (words.size() < 2 || !IsNumber(words[0])) {
      why = "expected a time and an event";
    } else if (!ToInt(words[0], 0, kLatestTime, time)) {
      // A number of any size gets this far, so 3000000000 is called out of range rather than no
      // time at all.
      why = "time out of range";
    } else if (ParseEvent(words, event, out, is_event, why)) {
      bool sync = !is_event && event.b == 1;
      // An answer is already stored, and last_time stays as it was, so "0 answer no" may follow
      // "9000 close".
      if (!is_event && !sync) continue;
      // Events and syncs share one order, and equal times are allowed.
      if (time < last_time) {
        why = "time goes backwards";
      } else if (sync) {
        last_time = time;
        // The number of events so far is the index of the next one. With no event after the sync
        // it equals the final count, so check it before indexing.
        out.syncs.push_back({out.events.size(), static_cast<std::uint32_t>(time), event.a});
        continue;
      } else {
        last_time = time;
        event.time = static_cast<std::uint32_t>(time);
        out.events.push_back(event);
        continue;
      }
    }
    // Each fault above leaves its reason in why and ends here; lines that were accepted have
    // already continued.
    error = "input script line " + std::to_string(number) + ": " + why;
    return false;
  }
  return true;
}

}  // namespace host
