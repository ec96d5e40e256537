#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/api/message_box.h"
#include "tests/support/allocations_allowed.h"

namespace halvern::testing {

// A message sink that records every message box in order and answers each from a
// queue of results (IdOk once the queue is empty). It stands for the screen,
// so it records outside any allocation failure a test or fuzzer injects into
// the program: a box the program shows is always kept.
class RecordingWindow : public platform::MessageSink {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned style = 0;
        bool operator==(const Box&) const = default;
    };

    int messageBox(std::string_view text, std::string_view caption, unsigned style) override {
        AllocationsAllowed screen;
        boxes.push_back({std::string(text), std::string(caption), style});
        if (answers.empty()) return platform::IdOk;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // True when one of the boxes was a warning.
    bool warned() const {
        for (const Box& b : boxes)
            if ((b.style & platform::kMbIconMask) == platform::MbIconWarning) return true;
        return false;
    }

    std::vector<Box> boxes;
    std::deque<int> answers;
};

} // namespace halvern::testing
