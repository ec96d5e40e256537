/*
 * Formats a ChainsHeader as text and shows it in a message box, returning the box's result. The
 * five counters come first, then one line for each chain slot that lies below both wPretenders and
 * the size of distance.
 */
#include <algorithm>
#include <string>

#include "processing/programmes/text_append.h"
#include "processing/records/chains_header.h"

namespace halvern {

namespace {

void appendChain(std::string& text, const ChainsHeader& record, std::size_t i) {
    // Slots print 1-based, so slot 0 reads " 1.".
    appendPiece(text, " ", static_cast<long long>(i + 1), ".");
    appendPiece(text, " ", record.distance[i]);
    // A negative length prints no pulses, and a length beyond the positions row is cut to that
    // row's size; remake gives all four rows of a slot that same size.
    std::size_t pulses = static_cast<std::size_t>(std::max(record.lengths[i], 0));
    pulses = std::min<std::size_t>(pulses, record.positions[i].size());
    for (std::size_t k = 0; k < pulses; ++k) {
        appendPiece(text, " ", record.positions[i][k]);
        appendPiece(text, " (", record.pulsesList[i][k], ")");
        appendPiece(text, " [", record.cutFrom[i][k]);
        appendPiece(text, " ", record.cutTo[i][k], "]");
    }
    text += "\n";
}

} // namespace

int aboutChainsHeader(platform::MessageSink& window, const ChainsHeader& record) {
    std::string text = "ChainsHeader:\n";
    appendPiece(text, "wMaxSize: ", record.wMaxSize, "\n");
    appendPiece(text, "wPretenders: ", record.wPretenders, "\n");
    appendPiece(text, "wMaxPulses: ", record.wMaxPulses, "\n");
    appendPiece(text, "wQuanPulses: ", record.wQuanPulses, "\n");
    appendPiece(text, "wSeekingPulsesQuantity: ", record.wSeekingPulsesQuantity, "\n");
    for (std::size_t i = 0; i < record.wPretenders && i < record.distance.size(); ++i) appendChain(text, record, i);
    return window.messageBox(text, "aboutChainsHeader Info", platform::MbOk);
}

} // namespace halvern
