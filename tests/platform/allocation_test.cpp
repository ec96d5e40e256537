#include "platform/api/allocation.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "tests/support/failing_allocation.h"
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

// The recording sink stands for the screen: a box the program shows while an
// allocation failure is armed is kept, and the failure stays for the program.
TEST(AllocateOrReport, TheRecordingSinkKeepsEveryBoxWhileAFailureIsArmed) {
    testing::RecordingWindow w;
    std::vector<int> list;
    testing::failAllocation(1);
    w.messageBox("refused", " caption ", MbIconWarning);
    EXPECT_THROW(list.resize(8), std::bad_alloc);
    EXPECT_TRUE(testing::allocationFailed());
    // From a failed allocation on, every allocation fails: its report is kept too.
    testing::failAllocationsFrom(1);
    EXPECT_FALSE(allocateOrReport(w, "lack", " caption ", MbOk, [&] { list.resize(8); }));
    EXPECT_THROW(list.resize(16), std::bad_alloc);
    EXPECT_TRUE(testing::allocationFailed());
    ASSERT_EQ(w.boxes.size(), 2u);
    EXPECT_EQ(w.boxes[0].text, "refused");
    EXPECT_EQ(w.boxes[1].text, "lack");
}

} // namespace
} // namespace halvern::platform
