// The TIM writer's 16-bit mode, as the front end reads its font pictures:
// no colour table, the pixels from byte 20, 256 of them a row.
#include "tools/data_builder/tim_writer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace data_builder {
namespace {

template <class T>
T At(const Bytes& bytes, std::size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TEST(TimWriter, SixteenBitPicturesHaveNoColourTableAndPixelsFromByte20) {
  TimDescription tim;
  tim.bits = 16;
  tim.width = 256;
  tim.height = 3;
  tim.direct = {0x7FFF, 0x0421, 0x1234};  // the rest is left 0
  const Bytes image = TimImage(tim);
  ASSERT_EQ(image.size(), 20u + 2 * 256 * 3);
  EXPECT_EQ(At<std::uint32_t>(image, 0), 0x10u);
  EXPECT_EQ(At<std::uint32_t>(image, 4), kTimMode16Bit);
  EXPECT_EQ(At<std::uint32_t>(image, 8), 12u + 2 * 256 * 3);
  EXPECT_EQ(At<std::uint16_t>(image, 16), 256);
  EXPECT_EQ(At<std::uint16_t>(image, 18), 3);
  EXPECT_EQ(At<std::uint16_t>(image, kTim16PixelOffset), 0x7FFF);
  EXPECT_EQ(At<std::uint16_t>(image, kTim16PixelOffset + 4), 0x1234);
  EXPECT_EQ(At<std::uint16_t>(image, image.size() - 2), 0);
}

}  // namespace
}  // namespace data_builder
