/*
 * Checks that gtest prints Rect, Point, Size and colours as their fields, so that a failed
 * comparison shows readable values.
 */
#include <gtest/gtest.h>

#include "platform/api/color.h"
#include "platform/api/geometry.h"

namespace halvern::platform {
namespace {

TEST(GeometryPrinting, AFailedComparisonShowsTheFields) {
    EXPECT_EQ(::testing::PrintToString(Rect{1, -2, 30, 40}), "Rect{1, -2, 30, 40}");
    EXPECT_EQ(::testing::PrintToString(Point{5, 6}), "Point{5, 6}");
    EXPECT_EQ(::testing::PrintToString(Size{7, 8}), "Size{7, 8}");
    EXPECT_EQ(::testing::PrintToString(rgb(255, 0, 9)), "rgb(255, 0, 9)");
}

} // namespace
} // namespace halvern::platform
