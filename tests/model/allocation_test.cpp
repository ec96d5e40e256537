/*
 * Checks that allocateOrReport returns true and shows no box when the action succeeds. When the
 * action throws std::bad_alloc, it returns false after exactly one message box with the given
 * text, caption and style.
 */
#include "model/allocation.h"

#include <gtest/gtest.h>

#include <new>

#include "tests/support/recording_window.h"

namespace halvern {
namespace {

TEST(AllocateOrReport, ReportsALackOfMemoryInTheGivenBox) {
    testing::RecordingWindow w;
    EXPECT_TRUE(allocateOrReport(w, "text", " caption ", platform::MbOk, [] {}));
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_FALSE(allocateOrReport(w, "Нет памяти для newList!", " getRequiredList ", platform::MbIconWarning,
                                  [] { throw std::bad_alloc(); }));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].text, "Нет памяти для newList!");
    EXPECT_EQ(w.boxes[0].caption, " getRequiredList ");
    EXPECT_EQ(w.boxes[0].style, platform::MbIconWarning);
}

} // namespace
} // namespace halvern
