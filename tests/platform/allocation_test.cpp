#include "platform/api/allocation.h"

#include <gtest/gtest.h>

#include <new>

#include "tests/support/recording_window.h"

namespace halvern::platform {
namespace {

TEST(AllocateOrReport, ReportsALackOfMemoryInTheGivenBox) {
    testing::RecordingWindow w;
    EXPECT_TRUE(allocateOrReport(w, "text", " caption ", MbOk, [] {}));
    EXPECT_TRUE(w.boxes.empty());
    EXPECT_FALSE(allocateOrReport(w, "Нет памяти для newList!", " getRequiredList ", MbIconWarning,
                                  [] { throw std::bad_alloc(); }));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].text, "Нет памяти для newList!");
    EXPECT_EQ(w.boxes[0].caption, " getRequiredList ");
    EXPECT_EQ(w.boxes[0].style, MbIconWarning);
}

TEST(AllocateOrReport, JoinsATextOfPartsOnlyInTheBox) {
    testing::RecordingWindow w;
    EXPECT_FALSE(allocateOrReport(w, {"Нет памяти для ", "newChainsHeader->distance", "!"}, " getChainsHeader ", MbOk,
                                  [] { throw std::bad_alloc(); }));
    ASSERT_EQ(w.boxes.size(), 1u);
    EXPECT_EQ(w.boxes[0].text, "Нет памяти для newChainsHeader->distance!");
}

// A sink that cannot show its box for want of memory either.
class ExhaustedSink : public MessageSink {
public:
    int messageBox(std::string_view, std::string_view, unsigned) override {
        ++tries;
        throw std::bad_alloc();
    }
    int tries = 0;
};

TEST(AllocateOrReport, GivesUpABoxThatCannotBeShown) {
    ExhaustedSink w;
    bool reported = true;
    EXPECT_NO_THROW(reported = allocateOrReport(w, "text", "", MbOk, [] { throw std::bad_alloc(); }));
    EXPECT_FALSE(reported);
    EXPECT_EQ(w.tries, 1);
}

} // namespace
} // namespace halvern::platform
