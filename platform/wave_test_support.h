// Test fixtures: RIFF WAVE images built in memory, byte by byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wave_fixture {

struct Format {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  std::uint32_t bytes_per_second = 0;  // 0: computed
  std::vector<std::uint8_t> extra;     // non-PCM extra bytes (count written before them)
  std::uint32_t fmt_size = 0;          // 0: 16 (+ 2 + extra for non-PCM)
};

inline void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A whole image: "RIFF" size form-type, "fmt ", then "data". `data_size`
// overrides the data chunk's stated size (a truncated file states more).
inline std::string Image(const Format& f, const std::vector<std::uint8_t>& data,
                         const char* form = "WAVE", std::int64_t data_size = -1) {
  std::string fmt;
  std::uint16_t align = static_cast<std::uint16_t>(f.channels * f.bits / 8);
  Put16(fmt, f.tag);
  Put16(fmt, f.channels);
  Put32(fmt, f.rate);
  Put32(fmt, f.bytes_per_second ? f.bytes_per_second : f.rate * align);
  Put16(fmt, align);
  Put16(fmt, f.bits);
  if (f.tag != 1) {
    Put16(fmt, static_cast<std::uint32_t>(f.extra.size()));
    fmt.append(f.extra.begin(), f.extra.end());
  }
  if (f.fmt_size) fmt.resize(f.fmt_size);
  std::string body = form;
  body += "fmt ";
  Put32(body, static_cast<std::uint32_t>(fmt.size()));
  body += fmt;
  if (fmt.size() & 1) body.push_back('\0');
  body += "data";
  Put32(body, data_size >= 0 ? static_cast<std::uint32_t>(data_size)
                             : static_cast<std::uint32_t>(data.size()));
  body.append(data.begin(), data.end());
  std::string out = "RIFF";
  Put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

inline std::vector<std::uint8_t> Pattern(std::size_t bytes, std::uint32_t seed = 7) {
  std::vector<std::uint8_t> v(bytes);
  for (std::size_t i = 0; i < bytes; ++i)
    v[i] = static_cast<std::uint8_t>((i * 131 + seed * 17 + (i >> 8)) & 0xFF);
  return v;
}

}  // namespace wave_fixture
