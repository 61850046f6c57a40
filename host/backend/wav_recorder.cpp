/*
 * Turns the sound a run plays into one WAV file in step with a clock. ClockRecording takes samples
 * in the output's own format, resamples them up to the time it is given and hands the result to
 * WavRecorder, which gathers bytes and writes them to a temporary file in batches. An open
 * descriptor marks a recording as under way; once a failure closes it, later samples are ignored.
 * Samples for a stretch of time must be added before the clock is advanced over it, or the last
 * one held, or silence, stands in for them.
 */
#include "host/backend/wav_recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <new>

#include "host/fs/paths.h"

namespace host {
namespace {

constexpr std::size_t kFlushBytes = 64 * 1024;
constexpr std::size_t kHeaderBytes = 44;
// The most sound bytes a RIFF file's 32-bit sizes can count.
constexpr std::uint32_t kDataLimit = 0xFFFFFFFFu - 36;

}  // namespace

WavRecorder& WavRecorder::operator=(WavRecorder&& other) noexcept {
  if (this == &other) return *this;
  Finish();
  path_ = std::move(other.path_);
  temporary_ = std::move(other.temporary_);
  // The other recorder is left without a descriptor, so the Finish in its destructor returns at
  // once and neither closes nor renames the file now held here.
  fd_ = std::exchange(other.fd_, -1);
  rate_ = other.rate_;
  channels_ = other.channels_;
  full_ = other.full_;
  pending_ = std::move(other.pending_);
  data_bytes_ = other.data_bytes_;
  return *this;
}

bool WavRecorder::Start(const std::string& path, int rate, int channels) {
  if (Recording()) ::close(fd_);  // what it held is dropped; the file starts anew
  fd_ = -1;
  path_ = path;
  temporary_ = path + ".tmp";
  rate_ = rate;
  channels_ = channels;
  full_ = false;
  data_bytes_ = 0;
  pending_.clear();
  fd_ = fs::MakeFreshFile(temporary_.c_str());
  if (fd_ < 0) {
    std::fprintf(stderr, "headless: cannot write %s: %s\n", temporary_.c_str(),
                 std::strerror(errno));
    return false;
  }
  try {
    // Fewer than 64 KB stay pending between calls, so an Add of up to 16 KB fits without growing
    // the buffer.
    pending_.reserve(kFlushBytes + 16 * 1024);
  } catch (const std::bad_alloc&) {
    Drop("no memory for it");
    return false;
  }
  if (!WriteHeader()) Drop(std::strerror(errno));
  return Recording();
}

void WavRecorder::Add(const std::int16_t* samples, std::size_t bytes) {
  if (!Recording() || full_) return;
  // Written and pending bytes together never pass the limit, so this subtraction cannot wrap. A
  // block that does not fit is left out whole, and full_ turns away later ones until the next
  // Start; what was taken before is still written.
  if (bytes > kDataLimit - data_bytes_ - pending_.size()) {
    full_ = true;
    std::fprintf(stderr, "headless: the recording %s ends at the 4 GB a WAV file holds\n",
                 path_.c_str());
    return;
  }
  const auto* p = reinterpret_cast<const std::uint8_t*>(samples);
  try {
    pending_.insert(pending_.end(), p, p + bytes);
  } catch (const std::bad_alloc&) {
    Drop("no memory for it");
    return;
  }
  if (pending_.size() >= kFlushBytes) Flush();
}

void WavRecorder::Flush() {
  if (!Recording() || pending_.empty()) return;
  // The sound first, then the sizes that count it: the header never counts
  // bytes the file does not hold.
  if (!WriteAt(pending_.data(), pending_.size(), kHeaderBytes + std::uint64_t{data_bytes_})) {
    Drop(std::strerror(errno));
    return;
  }
  data_bytes_ += static_cast<std::uint32_t>(pending_.size());
  pending_.clear();
  if (!WriteHeader()) Drop(std::strerror(errno));
}

void WavRecorder::Finish() {
  if (!Recording()) return;
  Flush();
  // The flush may have failed and dropped the recording, and then there is nothing to close or
  // rename.
  if (!Recording()) return;
  if (::close(fd_) != 0) {
    fd_ = -1;
    ::unlink(temporary_.c_str());
    std::fprintf(stderr, "headless: cannot write the sound to %s: %s; the recording is dropped\n",
                 temporary_.c_str(), std::strerror(errno));
    return;
  }
  fd_ = -1;
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    std::fprintf(stderr, "headless: cannot write %s: %s; the recording stays in %s\n",
                 path_.c_str(), std::strerror(errno), temporary_.c_str());
  }
}

// Writes at an absolute offset, so the header at 0 and the sound at the end can take turns without
// seeking. A short write goes on from where it stopped, an interrupted one is tried again, and a
// write of nothing is reported as a full disk rather than repeated for ever.
bool WavRecorder::WriteAt(const void* bytes, std::size_t count, std::uint64_t at) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  while (count > 0) {
    ssize_t done = ::pwrite(fd_, p, count, static_cast<off_t>(at));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      if (done == 0) errno = ENOSPC;
      return false;
    }
    p += done;
    at += static_cast<std::uint64_t>(done);
    count -= static_cast<std::size_t>(done);
  }
  return true;
}

bool WavRecorder::WriteHeader() {
  std::uint8_t h[kHeaderBytes] = {'R', 'I', 'F', 'F', 0,   0,   0,   0,   'W', 'A', 'V',
                                  'E', 'f', 'm', 't', ' ', 16,  0,   0,   0,   1,   0};
  auto put16 = [&](int at, std::uint32_t v) {
    h[at] = static_cast<std::uint8_t>(v);
    h[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  auto put32 = [&](int at, std::uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  const auto rate = static_cast<std::uint32_t>(rate_);
  const auto channels = static_cast<std::uint32_t>(channels_);
  // The RIFF size leaves out the file's first 8 bytes: 44 - 8 + data. One second of 44100 Hz
  // stereo is 176400 bytes of sound, so 176436 goes here.
  put32(4, 36 + data_bytes_);
  put16(22, channels);
  put32(24, rate);
  put32(28, rate * channels * 2);
  put16(32, channels * 2);
  put16(34, 16);
  h[36] = 'd';
  h[37] = 'a';
  h[38] = 't';
  h[39] = 'a';
  put32(40, data_bytes_);
  return WriteAt(h, sizeof h, 0);
}

void WavRecorder::Drop(const char* why) {
  std::fprintf(stderr, "headless: cannot write the sound to %s: %s; the recording is dropped\n",
               temporary_.c_str(), why);
  ::close(fd_);
  // Recording() is false from here on, so later calls return early and the failure is not reported
  // again.
  fd_ = -1;
  ::unlink(temporary_.c_str());
  pending_.clear();
}

// ---- ClockRecording ----

namespace {

// The recording's frames at `ms` of the clock.
std::uint64_t FramesAt(std::uint64_t ms) {
  // Counted from the clock's 0 and not step by step, so rounding does not add up: 1 ms gives 44
  // frames, but 10 ms give 441, not 440.
  return ms * static_cast<std::uint64_t>(ClockRecording::kRate) / 1000;
}

constexpr std::size_t kProduceFrames = 4096;
// Used source frames are let go in steps of this many.
constexpr std::size_t kDropFrames = 8192;

}  // namespace

bool ClockRecording::Start(const std::string& path, std::uint64_t now_ms) {
  written_ = 0;
  source_open_ = false;
  source_.clear();
  if (!file_.Start(path, kRate, kChannels)) return false;
  AdvanceTo(now_ms);
  return Recording();
}

void ClockRecording::OpenSource(int rate, int channels, std::uint64_t now_ms) {
  // The time before this opening is produced first, while the earlier source, or silence, is still
  // in place.
  AdvanceTo(now_ms);
  source_open_ = rate > 0 && (channels == 1 || channels == 2);
  source_rate_ = rate;
  source_start_ = written_;
  source_base_ = 0;
  source_.clear();
  channels_ = channels;
}

void ClockRecording::CloseSource(std::uint64_t now_ms) {
  AdvanceTo(now_ms);
  source_open_ = false;
  source_.clear();
}

void ClockRecording::AddSource(const std::int16_t* interleaved, std::size_t frames) {
  if (!Recording() || !source_open_) return;
  try {
    if (channels_ == 2) {
      source_.insert(source_.end(), interleaved, interleaved + 2 * frames);
    } else {
      for (std::size_t i = 0; i < frames; ++i) {
        source_.push_back(interleaved[i]);
        source_.push_back(interleaved[i]);
      }
    }
  } catch (const std::bad_alloc&) {
    source_.clear();
  }
}

std::int32_t ClockRecording::SourceAt(std::int64_t index, int channel) const {
  const std::size_t held = source_.size() / 2;
  if (held == 0 || index < static_cast<std::int64_t>(source_base_)) return 0;
  std::size_t at = static_cast<std::size_t>(index - static_cast<std::int64_t>(source_base_));
  if (at >= held) at = held - 1;
  return source_[2 * at + static_cast<std::size_t>(channel)];
}

// Frame g of the recording takes the opening's frame at (g - start) x rate /
// 44100, less the lag, between its two neighbours.
void ClockRecording::Produce(std::uint64_t frames_until) {
  const std::int64_t kOut = kRate;
  while (written_ < frames_until) {
    const std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(frames_until - written_, kProduceFrames));
    out_.assign(2 * n, 0);
    if (source_open_) {
      for (std::size_t k = 0; k < n; ++k) {
        const auto j = static_cast<std::int64_t>(written_ + k - source_start_);
        // A source position in units of 1/44100 frame, which keeps the fraction exact. At 22050
        // Hz, j = 5 gives 110250 - 88200 = 22050: whole 0, part 22050, halfway between source
        // frames 0 and 1. For j below 4 it is negative, and the output stays at the zeros assigned
        // above.
        const std::int64_t at = j * source_rate_ - kSourceLag * kOut;
        if (at < 0) continue;
        const std::int64_t whole = at / kOut, part = at % kOut;
        for (int c = 0; c < 2; ++c) {
          const std::int64_t a = SourceAt(whole, c);
          const std::int64_t b = part ? SourceAt(whole + 1, c) : a;
          out_[2 * k + static_cast<std::size_t>(c)] =
              static_cast<std::int16_t>((a * (kOut - part) + b * part) / kOut);
        }
      }
    }
    file_.Add(out_.data(), out_.size() * sizeof(std::int16_t));
    written_ += n;
  }
  if (!source_open_) return;
  // The frames before the next one taken are not wanted again.
  const auto j = static_cast<std::int64_t>(written_ - source_start_);
  const std::int64_t next = (j * source_rate_ - kSourceLag * kOut) / kOut;
  // Erasing from the front moves the samples that remain, so it waits until more than kDropFrames
  // are used up. source_base_ rises by the same count, which keeps indexes into the opening valid.
  if (next > static_cast<std::int64_t>(source_base_ + kDropFrames)) {
    const std::size_t drop = std::min(static_cast<std::size_t>(next) - source_base_, source_.size() / 2);
    source_.erase(source_.begin(), source_.begin() + static_cast<std::ptrdiff_t>(2 * drop));
    source_base_ += drop;
  }
}

// A time already reached adds nothing, because Produce only runs while written_ is behind it.
void ClockRecording::AdvanceTo(std::uint64_t now_ms) {
  if (!Recording()) return;
  Produce(FramesAt(now_ms));
}

void ClockRecording::Finish(std::uint64_t now_ms) {
  // The source must still be open here, or the last stretch would be recorded as silence.
  AdvanceTo(now_ms);
  source_open_ = false;
  source_.clear();
  file_.Finish();
}

}  // namespace host
