/*
 * Formats a ChainsHeader record as text and shows it in a message box with an OK button, returning
 * whatever messageBox returns. The text has the five counters, one per line, then one line per
 * chain: its number counted from 1, its distance, and for each pulse its position, its pulsesList
 * entry in parentheses and its cut range in brackets.
 */
#include <algorithm>
#include <string>

#include "processing/chains_header.h"

namespace halvern {

namespace {

// Appends prefix, the number and suffix: one piece of the dump.
void append(std::string& text, const char* prefix, long long value, const char* suffix = "") {
    text += prefix;
    text += std::to_string(value);
    text += suffix;
}

void appendChain(std::string& text, const ChainsHeader& record, std::size_t i) {
    append(text, " ", static_cast<long long>(i + 1), ".");
    append(text, " ", record.distance[i]);
    // A negative length prints no pulses, and the count is capped by the chain's positions: a
    // length of 5 with 3 positions prints 3 pulses.
    std::size_t pulses = static_cast<std::size_t>(std::max(record.lengths[i], 0));
    pulses = std::min<std::size_t>(pulses, record.positions[i].size());
    for (std::size_t k = 0; k < pulses; ++k) {
        append(text, " ", record.positions[i][k]);
        append(text, " (", record.pulsesList[i][k], ")");
        append(text, " [", record.cutFrom[i][k]);
        append(text, " ", record.cutTo[i][k], "]");
    }
    text += "\n";
}

} // namespace

int aboutChainsHeader(platform::MessageSink& window, const ChainsHeader& record) {
    std::string text = "ChainsHeader:\n";
    append(text, "wMaxSize: ", record.wMaxSize, "\n");
    append(text, "wPretenders: ", record.wPretenders, "\n");
    append(text, "wMaxPulses: ", record.wMaxPulses, "\n");
    append(text, "wQuanPulses: ", record.wQuanPulses, "\n");
    append(text, "wSeekingPulsesQuantity: ", record.wSeekingPulsesQuantity, "\n");
    // Stops at whichever is smaller, wPretenders or the number of stored distances.
    for (std::size_t i = 0; i < record.wPretenders && i < record.distance.size(); ++i) appendChain(text, record, i);
    return window.messageBox(text, "aboutChainsHeader Info", platform::MbOk);
}

} // namespace halvern
