#include "host/backend/wav_recorder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
  fd_ = -1;
  ::unlink(temporary_.c_str());
  pending_.clear();
}

}  // namespace host
