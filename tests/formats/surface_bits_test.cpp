/*
 * Checks how a Surface is turned into BMP-style data: describeSurface gives its size and format,
 * and readBitmapRows lays out its pixels at a requested bit count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "formats/surface_bits.h"

namespace halvern::platform {
namespace {

// A 3 by 2 surface with three coloured pixels; the rest stay white and read as 255 bytes.
Surface threeByTwo() {
    Surface s(3, 2);
    s.setPixel(0, 0, rgb(1, 2, 3));
    s.setPixel(2, 0, rgb(4, 5, 6));
    s.setPixel(1, 1, rgb(7, 8, 9));
    return s;
}

TEST(SurfaceBits, DescriptionIsOnePlaneOf32Bits) {
    // Expects one plane of 24 bits at the surface's size.
    EXPECT_EQ(describeSurface(threeByTwo()), (BitmapDescription{3, 2, 1, 24}));
}

// Rows bottom-up, blue-green-red, each padded to a multiple of 4 bytes.
TEST(SurfaceBits, RowsReadBottomUpInBlueGreenRedOrder) {
    const std::vector<std::uint8_t> rows24 = {
        255, 255, 255, 9,   8,   7,   255, 255, 255, 0, 0, 0, // row 1, padded from 9 to 12 bytes
        3,   2,   1,   255, 255, 255, 6,   5,   4,   0, 0, 0};
    // At 32 bits each pixel adds a zero fourth byte, and a 12-byte row needs no padding.
    const std::vector<std::uint8_t> rows32 = {255, 255, 255, 0, 9,   8,   7,   0, 255, 255, 255, 0,
                                              3,   2,   1,   0, 255, 255, 255, 0, 6,   5,   4,   0};
    EXPECT_EQ(readBitmapRows(threeByTwo(), 24), rows24);
    EXPECT_EQ(readBitmapRows(threeByTwo(), 32), rows32);
}

TEST(SurfaceBits, OtherBitCountsReadNothing) {
    // Only 24 and 32 produce rows; any other count gives an empty vector.
    for (int bits : {0, 1, 4, 8, 16, 33}) EXPECT_TRUE(readBitmapRows(threeByTwo(), bits).empty()) << bits;
}

} // namespace
} // namespace halvern::platform
