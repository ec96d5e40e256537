#include <algorithm>
#include <string>

#include "processing/chains_header.h"

namespace halvern {

namespace {

void appendField(std::string& text, const char* name, unsigned value) {
    text += name;
    text += ": " + std::to_string(value) + "\n";
}

void appendChain(std::string& text, const ChainsHeader& record, std::size_t i) {
    text += " " + std::to_string(i + 1) + ".";
    text += " " + std::to_string(record.distance[i]);
    std::size_t pulses = static_cast<std::size_t>(std::max(record.lengths[i], 0));
    pulses = std::min<std::size_t>(pulses, record.positions[i].size());
    for (std::size_t k = 0; k < pulses; ++k) {
        text += " " + std::to_string(record.positions[i][k]) + " (" + std::to_string(record.pulsesList[i][k]) + ") [" +
                std::to_string(record.cutFrom[i][k]) + " " + std::to_string(record.cutTo[i][k]) + "]";
    }
    text += "\n";
}

} // namespace

int aboutChainsHeader(platform::MessageSink& window, const ChainsHeader& record) {
    std::string text = "ChainsHeader:\n";
    appendField(text, "wMaxSize", record.wMaxSize);
    appendField(text, "wPretenders", record.wPretenders);
    appendField(text, "wMaxPulses", record.wMaxPulses);
    appendField(text, "wQuanPulses", record.wQuanPulses);
    appendField(text, "wSeekingPulsesQuantity", record.wSeekingPulsesQuantity);
    for (std::size_t i = 0; i < record.wPretenders && i < record.distance.size(); ++i) appendChain(text, record, i);
    return window.messageBox(text, "aboutChainsHeader Info", platform::MbOk);
}

} // namespace halvern
