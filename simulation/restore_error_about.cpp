/*
 * Builds a text dump of an error record (its counts, both axes, and the restoring and detection
 * tables) and shows it in one OK box.
 */
#include <string>

#include "processing/programmes/text_append.h"
#include "simulation/restore_error_header.h"

namespace halvern {

namespace {

void appendLine(std::string& text, const char* name, long long value) {
    text += name;
    appendPiece(text, ": ", value, "\n");
}

void appendAxis(std::string& text, const char* name, const std::vector<std::int16_t>& axis, std::size_t count) {
    text += name;
    text += ": ";
    // Prints only the first count entries, the in-use part of an axis whose reserved length may be
    // longer.
    for (std::size_t k = 0; k < count; ++k) appendPiece(text, " ", axis[k]);
    text += "\n";
}

// One line per pulse value: its number, its value and its cell at every level.
void appendTable(std::string& text, const char* title, const RestoreErrorHeader& record, const ErrorTable& table) {
    text += title;
    for (std::size_t j = 0; j < record.wVariousPulses; ++j) {
        appendPiece(text, " ", static_cast<long long>(j) + 1);
        appendPiece(text, " [", record.wPulseValues[j], "]: ");
        // Tables are indexed level first and pulse value second, so each printed row walks
        // table[i][j] across the levels for one pulse value j. The row's label numbers j from 1.
        for (std::size_t i = 0; i < record.wNoiseLevels; ++i) appendPiece(text, " ", table[i][j]);
        text += "\n";
    }
    text += "\n";
}

} // namespace

std::string restErrHeaderText(const RestoreErrorHeader& record) {
    std::string text = "lpRestErrorHeader:\n";
    appendLine(text, "wReservedPulses", record.wReservedPulses);
    appendLine(text, "wVariousPulses", record.wVariousPulses);
    appendLine(text, "wReservedLevels", record.wReservedLevels);
    appendLine(text, "wNoiseLevels", record.wNoiseLevels);
    appendLine(text, "repeats", record.repeats);
    appendLine(text, "ifComplete", record.ifComplete);
    appendAxis(text, "lpNoiseLevels", record.lpNoiseLevels, record.wNoiseLevels);
    appendAxis(text, "wPulseValues", record.wPulseValues, record.wVariousPulses);
    // Only these two tables are printed; the other four stay out of the dump.
    appendTable(text, "Restoring Errors: \n", record, record.lpErrors);
    appendTable(text, "Detection Errors: \n", record, record.lpDetectionErrors);
    return text;
}

void aboutRestErrHeader(platform::MessageSink& w, const RestoreErrorHeader& record) {
    w.messageBox(restErrHeaderText(record), "aboutRestErrHeader Info", platform::MbOk);
}

} // namespace halvern
