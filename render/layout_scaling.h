// Layout scaling: the menus and the in-match texts are laid out on a
// 640x480 grid and mapped to the screen through two tables.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kLayoutWidth = 640;
inline constexpr int kLayoutHeight = 480;

template <int N>
constexpr std::array<float, N> IdentityLayoutTable() {
  std::array<float, N> table{};
  for (int i = 0; i < N; ++i) table[static_cast<std::size_t>(i)] = static_cast<float>(i);
  return table;
}

struct LayoutScalingBlock {
  // Entry x: x on a screen ScreenWidth wide; entry y likewise. They map the
  // grid onto itself until they are built for the screen.
  std::array<float, kLayoutWidth> LayoutScaleX = IdentityLayoutTable<kLayoutWidth>();
  std::array<float, kLayoutHeight> LayoutScaleY = IdentityLayoutTable<kLayoutHeight>();
};
inline LayoutScalingBlock LayoutScaling;

// Builds both tables for the opened screen.
void BuildLayoutScaleTables();
// From the tables inside the grid; outside it x x width / 640 (or
// y x height / 480) in integers, truncated toward zero.
float ScaleLayoutX(std::int32_t x);
float ScaleLayoutY(std::int32_t y);
// A pair in place; 0xFFFF (-1) stays.
void ScaleLayoutPoint16(std::int16_t* x, std::int16_t* y);
// The same on 32-bit values (-1 stays), each truncated to an integer.
void ScaleLayoutPoint(std::int32_t* x, std::int32_t* y);
// The same on floats (-1.0 stays): each is truncated to an integer, scaled
// and kept as a float.
void ScaleLayoutPointF(float* x, float* y);
