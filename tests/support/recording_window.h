#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/api/message_box.h"

namespace halvern::testing {

// A message sink that records every message box in order and answers each from a
// queue of results (IdOk once the queue is empty).
class RecordingWindow : public platform::MessageSink {
public:
    struct Box {
        std::string text;
        std::string caption;
        unsigned style = 0;
    };

    int messageBox(std::string_view text, std::string_view caption, unsigned style) override {
        boxes.push_back({std::string(text), std::string(caption), style});
        if (answers.empty()) return platform::IdOk;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Box> boxes;
    std::deque<int> answers;
};

} // namespace halvern::testing
