// The headless backend's sound recording: the mixed sound as a 16-bit PCM
// WAV file. It is written to NAME.tmp and replaces NAME only when the
// recording ends, so the old NAME stays whole until then. The header's sizes
// are brought up to date at every flush: a run that is killed leaves a whole
// WAV of what was flushed in NAME.tmp. A write that fails (a full disk) is
// said once on the error stream and the recording is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace host {

class WavRecorder {
 public:
  WavRecorder() = default;
  ~WavRecorder() { Finish(); }
  WavRecorder(const WavRecorder&) = delete;
  WavRecorder& operator=(const WavRecorder&) = delete;
  // A recorder taken over ends its own recording first.
  WavRecorder(WavRecorder&& other) noexcept { *this = std::move(other); }
  WavRecorder& operator=(WavRecorder&& other) noexcept;

  // Starts a recording to `path`; false (and said) when it cannot be made. A
  // recording under way starts anew: a WAV file holds one format.
  bool Start(const std::string& path, int rate, int channels);
  // Adds mixed samples; written at the next flush.
  void Add(const std::int16_t* samples, std::size_t bytes);
  // Writes what is pending and brings the header up to date.
  void Flush();
  // Ends the recording: the file takes its name. Nothing when not recording.
  void Finish();
  bool Recording() const { return fd_ >= 0; }

 private:
  bool WriteAt(const void* bytes, std::size_t count, std::uint64_t at);
  bool WriteHeader();
  void Drop(const char* why);

  std::string path_;
  std::string temporary_;
  int fd_ = -1;
  int rate_ = 0;
  int channels_ = 0;
  bool full_ = false;
  std::vector<std::uint8_t> pending_;
  std::uint32_t data_bytes_ = 0;  // written and counted in the header
};

}  // namespace host
