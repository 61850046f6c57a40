// The software mixer: every playing secondary buffer of the device that has
// the output, resampled to the output's rate, panned and summed, with a send
// to the reverberator when the listener's reverb is set; and the backend's
// sound output it feeds.
#include "host/dsound/dsound_internal.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "host/backend/audio_log.h"
#include "host/backend/backend.h"
#include "host/backend/clock.h"

namespace dsound {

void Reverberator::Prepare(int output_rate, const EAX_REVERBPROPERTIES& p) {
  static const float kCombSeconds[4] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
  static const float kPassSeconds[2] = {0.0050f, 0.0017f};
  if (rate != output_rate) {
    rate = output_rate;
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 4; ++i) {
        // Slightly different lengths per channel spread the sound.
        std::size_t n = static_cast<std::size_t>(kCombSeconds[i] * rate) + 23u * c + 1;
        // The extra 1 keeps a line from ever being empty, which the modulo in Process depends on.
        // At 22050 Hz the first comb is 0.0297 * 22050 = 654 whole samples, so it gets 655 for
        // channel 0 and 678 for channel 1.
        combs[c][i] = Line{std::vector<float>(n, 0.0f)};
      }
      for (int i = 0; i < 2; ++i) {
        std::size_t n = static_cast<std::size_t>(kPassSeconds[i] * rate) + 1;
        passes[c][i] = Line{std::vector<float>(n, 0.0f)};
      }
    }
  }
  // The lower bound keeps the division below away from zero, and the upper one keeps the feedback
  // under 1, so the echoes die out.
  float decay = std::clamp(p.fDecayTime_sec, 0.1f, 20.0f);
  // Each gain makes the comb's echo fall by 60 dB in the decay time. With a decay of 1 s the first
  // comb gets 10^(-3 * 0.0297), about 0.815, and the 34 or so trips round the line in that second
  // bring it down to about a thousandth.
  for (int i = 0; i < 4; ++i)
    feedback[i] = static_cast<float>(std::pow(10.0, -3.0 * kCombSeconds[i] / decay));
  damp = std::clamp(p.fDamping * 0.4f, 0.0f, 0.9f);
}

// Takes one sample of one channel through four combs side by side, then two all-pass lines in a
// row. Prepare must have run first, since the lines have no length before it. The state moves on
// with each call, so each channel needs exactly one call per output frame.
float Reverberator::Process(int channel, float in) {
  float out = 0;
  for (int i = 0; i < 4; ++i) {
    Line& l = combs[channel][i];
    float delayed = l.data[l.at];
    // A one-pole low-pass inside the loop: the higher the damping, the faster the treble fades
    // from one echo to the next. Its two weights sum to 1, so it adds no gain to the loop.
    l.filter = delayed * (1.0f - damp) + l.filter * damp;
    l.data[l.at] = in + l.filter * feedback[i];
    l.at = (l.at + 1) % l.data.size();
    out += delayed;
  }
  out *= 0.25f;
  for (int i = 0; i < 2; ++i) {
    Line& l = passes[channel][i];
    float delayed = l.data[l.at];
    float v = out + delayed * 0.5f;
    l.data[l.at] = v;
    l.at = (l.at + 1) % l.data.size();
    // With the same 0.5 fed forward and back, the line smears the echoes in time but leaves the
    // level of each frequency as it was.
    out = delayed - v * 0.5f;
  }
  return out;
}

namespace {

float SampleAt(const IDirectSoundBuffer::Impl& b, std::uint64_t frame, int channel) {
  const WAVEFORMATEX& f = b.data->format;
  // A channel the format lacks falls back to its last one, so a mono buffer gives the same sample
  // for left and right.
  int ch = channel < f.nChannels ? channel : f.nChannels - 1;
  std::size_t at = static_cast<std::size_t>(frame) * f.nBlockAlign;
  if (f.wBitsPerSample == 8) {
    // 8-bit samples are unsigned with silence at 128. They are scaled to the 16-bit range: 0
    // becomes -32768 and 255 becomes 32512.
    return static_cast<float>(static_cast<int>(b.data->bytes[at + ch]) - 128) * 256.0f;
  }
  std::size_t i = at + 2u * static_cast<std::size_t>(ch);
  auto v = static_cast<std::int16_t>(b.data->bytes[i] | (b.data->bytes[i + 1] << 8));
  return static_cast<float>(v);
}

float DecibelGain(LONG hundredths) {
  // The bottom of the scale is true silence, not merely a very small gain. Above it, -600 (6 dB
  // down) gives 10^-0.3, about 0.5.
  if (hundredths <= DSBVOLUME_MIN) return 0.0f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(hundredths) / 2000.0));
}

// Adds one buffer to the block, so out and wet must be zeroed before the first buffer. A null wet
// means no reverb. When given, wet holds two floats per frame even for mono output.
void MixBuffer(IDirectSoundBuffer::Impl& b, float* out, float* wet, int frames, int channels,
               int rate, std::uint32_t now) {
  std::uint64_t total = TotalFrames(b);
  const WAVEFORMATEX& f = b.data->format;
  if (!total || (f.wBitsPerSample != 8 && f.wBitsPerSample != 16) || f.nChannels == 0) return;
  // Source frames per output frame: a buffer at 11025 Hz played at 22050 Hz moves 0.5 of a frame
  // each time.
  double step = static_cast<double>(b.frequency) / rate;
  double target_end = ExactFrame(b, now);
  double start = b.mix_frame;
  // Follow the clock's cursor; small differences (the sound device's own
  // pace) are kept so the sound stays continuous.
  double tolerance = 0.3 * b.frequency;
  // The block should end where the clock says the cursor is now. Beyond 0.3 s of drift, which is
  // 6615 frames at 22050 Hz, the start jumps so that the end lands exactly there. Such a start can
  // be negative, and the loop then leaves those output frames silent.
  if (std::fabs(start + frames * step - target_end) > tolerance) start = target_end - frames * step;
  float gain = DecibelGain(b.volume);
  // Panning only turns down the far side: a pan of 600 halves the left and leaves the right at the
  // buffer's own gain.
  float left = gain * (b.pan > 0 ? DecibelGain(-b.pan) : 1.0f);
  float right = gain * (b.pan < 0 ? DecibelGain(b.pan) : 1.0f);
  float send = b.reverb_mix;
  for (int i = 0; i < frames; ++i) {
    double pos = start + i * step;
    if (pos < 0) continue;
    auto whole = static_cast<std::uint64_t>(pos);
    float t = static_cast<float>(pos - static_cast<double>(whole));
    std::uint64_t a, c;
    // The position itself is never wrapped here. A looping buffer wraps at the lookup, which also
    // blends its last frame into its first.
    if (b.looping) {
      a = whole % total;
      c = (a + 1) % total;
    } else {
      if (whole >= total) break;
      a = whole;
      c = whole + 1;
    }
    float sample[2];
    for (int ch = 0; ch < 2; ++ch) {
      float x = SampleAt(b, a, ch);
      // A one-shot buffer has no frame after its last, so it is blended towards silence.
      float y = c < total ? SampleAt(b, c, ch) : 0.0f;
      sample[ch] = t == 0.0f ? x : x + (y - x) * t;
    }
    if (channels == 1) {
      float m = f.nChannels == 1 ? sample[0] : (sample[0] + sample[1]) * 0.5f;
      out[i] += m * gain;
      if (wet) wet[i * 2] += m * gain * send;
    } else {
      out[i * 2] += sample[0] * left;
      out[i * 2 + 1] += sample[1] * right;
      if (wet) {
        wet[i * 2] += sample[0] * left * send;
        wet[i * 2 + 1] += sample[1] * right * send;
      }
    }
  }
  // The next block starts here, even when a one-shot buffer ended partway through this one.
  b.mix_frame = start + frames * step;
}

// Sums in floating point and converts once at the end, so loud buffers can overshoot while they
// are being added. The caller holds the state's lock.
void MixLocked(std::int16_t* out, int frames, int channels, int rate) {
  State& s = S();
  std::size_t n = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
  s.mix.assign(n, 0.0f);
  IDirectSound::Impl* device = s.output_device;
  bool reverb = device && device->reverb_set && device->reverb.fVolume > 0.0f && !s.no_reverb;
  if (reverb) s.wet.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
  std::uint32_t now = host::clock::Now();
  // Stamped even when no buffer is playing: IsMixed uses it to tell whether the output is still
  // asking for sound.
  s.mixed = true;
  s.last_mix = now;
  for (IDirectSoundBuffer::Impl* b : s.buffers) {
    if (b->primary || !b->playing || b->lost || b->device != device || !b->data) continue;
    MixBuffer(*b, s.mix.data(), reverb ? s.wet.data() : nullptr, frames, channels, rate, now);
    Settle(*b, now);
  }
  if (reverb) {
    device->reverberator.Prepare(rate, device->reverb);
    // This runs over the whole block even when no buffer sent anything, so the echoes of sounds
    // that have ended still ring out.
    for (int i = 0; i < frames; ++i) {
      float l = device->reverberator.Process(0, s.wet[static_cast<std::size_t>(i) * 2]);
      float r = device->reverberator.Process(1, s.wet[static_cast<std::size_t>(i) * 2 + 1]);
      if (channels == 1) {
        s.mix[static_cast<std::size_t>(i)] += (l + r) * 0.5f * device->reverb.fVolume;
      } else {
        s.mix[static_cast<std::size_t>(i) * 2] += l * device->reverb.fVolume;
        s.mix[static_cast<std::size_t>(i) * 2 + 1] += r * device->reverb.fVolume;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    // Clipping comes before the narrowing: a sum of 40000 becomes 32767, where a plain conversion
    // would wrap to a negative sample.
    float v = std::clamp(s.mix[i], -32768.0f, 32767.0f);
    out[i] = static_cast<std::int16_t>(std::lrintf(v));
  }
}

void MixCallback(std::int16_t* out, int frames, void*) {
  State& s = S();
  std::lock_guard<std::mutex> g(s.lock);
  IDirectSound::Impl* device = s.output_device;
  int channels = device ? device->out_channels : 2;
  int rate = device ? device->out_rate : 22050;
  MixLocked(out, frames, channels, rate);
}

}  // namespace

// A sound output that has stopped asking for sound does not hold the
// cursors back.
constexpr std::uint32_t kOutputStalledMs = 200;

bool IsMixed(const IDirectSoundBuffer::Impl& b) {
  const State& s = S();
  // The subtraction is unsigned, so the age stays right when the millisecond count wraps past
  // zero.
  return s.output_open && s.mixed && host::clock::Now() - s.last_mix <= kOutputStalledMs &&
         b.device && b.device == s.output_device && b.playing && !b.lost && !b.primary;
}

// The first device to open the output keeps it until CloseOutput. A second call by the same device
// closes and reopens it, which is how a new rate or channel count takes effect. The backend is
// called without the lock, because MixCallback takes that lock and a backend that waits for its
// callback would otherwise deadlock.
void OpenOutput(IDirectSound::Impl* device) {
  State& s = S();
  int rate, channels;
  {
    std::lock_guard<std::mutex> g(s.lock);
    if (s.output_device && s.output_device != device) return;  // another device has it
    rate = device->out_rate;
    channels = device->out_channels;
  }
  const host::Backend& backend = host::ActiveBackend();
  bool was_open;
  {
    std::lock_guard<std::mutex> g(s.lock);
    was_open = s.output_open;
    s.output_open = false;
  }
  if (was_open) {
    backend.close_audio();
    host::audio_log::Line("output closed");
  }
  bool opened = backend.open_audio(rate, channels, MixCallback, nullptr);
  if (opened) host::audio_log::Line("output rate=%d channels=%d", rate, channels);
  std::lock_guard<std::mutex> g(s.lock);
  // The device holds its claim even when the backend could not open, and IsMixed then stays false
  // for its buffers.
  s.output_device = device;
  s.output_open = opened;
}

void CloseOutput(IDirectSound::Impl* device) {
  State& s = S();
  bool close;
  {
    std::lock_guard<std::mutex> g(s.lock);
    close = s.output_device == device && s.output_open;
    // The device is detached before the backend closes, so a callback that still arrives mixes
    // none of its buffers.
    if (s.output_device == device) {
      s.output_device = nullptr;
      s.output_open = false;
    }
  }
  if (close) {
    host::ActiveBackend().close_audio();
    host::audio_log::Line("output closed");
  }
  std::lock_guard<std::mutex> g(s.lock);
  // Cleared after the close, since a callback that ran in the meantime will have set it again.
  s.mixed = false;
}

// Gives a block in the caller's own format without the backend. It moves the buffers' mix
// positions and the mix time just as a callback does.
void MixInto(std::int16_t* out, int frames, int channels, int rate) {
  std::lock_guard<std::mutex> g(S().lock);
  MixLocked(out, frames, channels, rate);
}

}  // namespace dsound
