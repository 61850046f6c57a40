// The headless backend's sound recording: the mixed sound as a 16-bit PCM
// WAV file. It is written to NAME.tmp and replaces NAME only when the
// recording ends, so the old NAME stays whole until then. The header's sizes
// are brought up to date at every flush: a run that is killed leaves a whole
// WAV of what was flushed in NAME.tmp. A write that fails (a full disk) is
// said once on the error stream and the recording is dropped.
//
// A run makes one recording (ClockRecording): 44100 Hz stereo from the
// clock's 0 on, a frame for every 1/44100 s of the clock, so that a sound
// heard at a time of the clock lies at that time in the file. Each opening
// of the sound output is converted from its own format; while none is open
// the recording is silent.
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

// The run's recording, following the clock.
class ClockRecording {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // Starts the file; the recording is silent up to `now_ms`.
  bool Start(const std::string& path, std::uint64_t now_ms);
  bool Recording() const { return file_.Recording(); }
  // A sound output of its own format opens at `now_ms`; its mix comes in
  // through AddSource from then on, `rate` x elapsed milliseconds / 1000
  // frames in all.
  void OpenSource(int rate, int channels, std::uint64_t now_ms);
  void CloseSource(std::uint64_t now_ms);
  void AddSource(const std::int16_t* interleaved, std::size_t frames);
  // The recording reaches `now_ms` of the clock.
  void AdvanceTo(std::uint64_t now_ms);
  void Flush() { file_.Flush(); }
  // Brings it to `now_ms` and ends it: the file takes its name.
  void Finish(std::uint64_t now_ms);
  // Frames recorded so far.
  std::uint64_t Frames() const { return written_; }

  // The source kept two frames behind what has been mixed: the frames on
  // both sides of every point taken are there when it is taken.
  static constexpr std::int64_t kSourceLag = 2;

 private:
  // The source frame (left, right) at `index` of the opening, the last one
  // mixed standing in for any not mixed yet.
  std::int32_t SourceAt(std::int64_t index, int channel) const;
  void Produce(std::uint64_t frames_until);

  WavRecorder file_;
  std::uint64_t written_ = 0;  // frames of the recording, from the clock's 0
  bool source_open_ = false;
  std::int64_t source_rate_ = 0;
  int channels_ = 2;
  std::uint64_t source_start_ = 0;  // the recording's frame the opening began at
  std::uint64_t source_base_ = 0;   // the opening's frame source_[0] holds
  std::vector<std::int16_t> source_;  // stereo frames of the opening not yet used
  std::vector<std::int16_t> out_;     // one step of the recording
};

}  // namespace host
