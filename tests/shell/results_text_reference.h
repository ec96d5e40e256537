/*
 * Builds the expected strings of the results view's text block from a chains record and a series
 * record. append formats one printf piece into a 64-byte buffer and adds it to a string.
 * ReferenceRun holds references to both records, and its predicates decide which optional parts
 * appear: etalon letters, names, cut ranges, tuple grouping and a chain-letter column. foundList,
 * restoringError, header, chainRow and trueRow build the lines from those predicates.
 */
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "model/series_header.h"
#include "processing/chains_header.h"

namespace halvern::testing {

// The texts of the results view's text block written out from the records
// literally, one pass each, as their formats read: the reference the view is
// checked against after real runs.

inline void append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Each piece is formatted into 64 bytes, so any output past 63 characters is cut off; every piece
// formatted here is short.
inline void append(std::string& text, const char* format, ...) {
    char piece[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(piece, sizeof piece, format, args);
    va_end(args);
    text += piece;
}

// Holds references only, so both records must outlive the run object.
struct ReferenceRun {
    const ChainsHeader& c;
    const SeriesHeader& s;

    bool labelled() const { return c.wKind > 1; }
    bool letters() const {
        // A labelled run shows letters unless its mode is 1; an unlabelled run shows them when the
        // first found etalon is nonzero.
        if (labelled()) return c.wProcessingMode != 1;
        return !s.lpFoundEtalons.empty() && s.lpFoundEtalons[0] != 0;
    }
    // Series types 2 and 8 add each pulse's kept sample range in brackets.
    bool cutOff() const { return c.wSeriesType == 2 || c.wSeriesType == 8; }
    bool tupleRun() const {
        const int m = c.wProcessingMode, t = c.wSeriesType;
        return (m == 36 || m == 40) && (t == 36 || t == 40);
    }
    // Before labelling, names follow the letter rule; after labelling they appear only for mode 4.
    // chainLetter adds a column only for mode 2 after labelling.
    bool names() const { return (labelled() && c.wProcessingMode == 4) || (!labelled() && letters()); }
    bool chainLetter() const { return labelled() && c.wProcessingMode == 2; }

    // Example: one found pulse out of 3 gives "Detected 1 (3) pulse: ", because the plural s is
    // dropped for a count of 1.
    std::string foundList() const {
        const int F = s.wFoundQuantity;
        std::string t;
        append(t, "Detected %d", F);
        if (F != s.wImpulseQuantity) append(t, " (%d)", s.wImpulseQuantity);
        t += " pulses";
        if (F == 1) t.pop_back();
        t += ": ";
        if (tupleRun()) {
            for (int g = 0; g < s.wTupleGroups; ++g) {
                // Group bounds count from 1 and are inclusive; a group starting past index 18 ends
                // the list with an ellipsis.
                const int first = s.lpGroupFirst[g] - 1;
                if (first > 18) {
                    t += " ... ";
                    break;
                }
                t += " {";
                for (int k = first; k <= s.lpGroupLast[g] - 1; ++k) {
                    append(t, "%d", s.lpFoundPositions[k]);
                    if (letters()) append(t, "%c", 96 + s.lpFoundEtalons[k]);
                    t += " ";
                }
                // The trailing space after the group's last member becomes the closing brace.
                t.back() = '}';
                t += " ";
            }
            return t;
        }
        for (int k = 0; k < F; ++k) {
            // At most nine positions are listed before the ellipsis.
            if (k > 8) {
                t += " ... ";
                break;
            }
            append(t, " %d", s.lpFoundPositions[k]);
            // 96 + n turns etalon 1 into 'a', 2 into 'b', and so on.
            if (letters()) append(t, "%c", 96 + s.lpFoundEtalons[k]);
            if (cutOff()) append(t, "[%d..%d]", s.lpFoundCutFrom[k], s.lpFoundCutTo[k]);
        }
        return t;
    }

    // The restoring error, from the series rebuilt by placing chain 0's kept
    // samples at their starts (the runs give ordered pulses at least L apart).
    std::string restoringError() const {
        // Chain 0's pulses are written into an all-zero series at position plus sample index;
        // etalon numbers index the pulse list from 1.
        std::vector<long long> rebuilt(s.dwSeriesSize, 0);
        for (int k = 0; k < c.wSeekingPulsesQuantity; ++k) {
            const PulseHeader& e = *s.lpPulsesList[c.pulsesList[0][k] - 1];
            for (int j = c.cutFrom[0][k]; j <= c.cutTo[0][k]; ++j) rebuilt[c.positions[0][k] + j] = e.lpData[j];
        }
        long long sum = 0;
        // The sum of squared differences is cut to its low 32 bits and printed as a signed int.
        for (std::uint32_t i = 0; i < s.dwSeriesSize; ++i) sum += (s.lpPureData[i] - rebuilt[i]) * (s.lpPureData[i] - rebuilt[i]);
        std::string t;
        append(t, "Restore Error %d. ", static_cast<int>(static_cast<std::uint32_t>(sum)));
        return t;
    }

    std::vector<std::string> header() const {
        return {std::string(" n ") + (chainLetter() ? "et " : "") + " measure ",
                std::string("  positions") + (names() ? " and names" : "") + " of etalons in series"};
    }

    std::string placement(const int16_t* pos, const int16_t* et, const int16_t* from, const int16_t* to, int n) const {
        std::string t;
        for (int k = 0; k < n; ++k) {
            // At most nineteen placements are printed before the ellipsis.
            if (k > 18) {
                t += " ... ";
                break;
            }
            append(t, "  %d", pos[k]);
            if (names()) append(t, "%c", 96 + et[k]);
            if (cutOff()) append(t, " [%d..%d] ", from[k], to[k]);
        }
        return t;
    }

    std::vector<std::string> chainRow(int i) const {
        std::string left;
        // Rows are numbered from 1 in width 2, and the distance is right-aligned in width 7.
        append(left, "%2d. ", i + 1);
        if (chainLetter()) append(left, " %c ", 96 + c.pulsesList[i][0]);
        append(left, "  %7d", c.distance[i]);
        return {left, placement(c.positions[i].data(), c.pulsesList[i].data(), c.cutFrom[i].data(),
                                c.cutTo[i].data(), c.lengths[i])};
    }

    std::vector<std::string> trueRow() const {
        // The true row is numbered 0. Its measure is the sum of e * (e - 2 * noisy) over each
        // pulse's kept samples, cut to 32 bits as in the restoring error.
        long long cost = 0;
        for (int k = 0; k < s.wImpulseQuantity; ++k) {
            const PulseHeader& e = *s.lpPulsesList[s.lpEtalonNumbers[k] - 1];
            for (int j = s.lpCutFrom[k]; j <= s.lpCutTo[k]; ++j)
                cost += e.lpData[j] * (e.lpData[j] - 2LL * s.lpNoisyData[s.lpPositions[k] + j]);
        }
        std::string left;
        append(left, "%2d. ", 0);
        if (chainLetter()) append(left, " %c ", 96 + s.lpEtalonNumbers[0]);
        append(left, "  %7d", static_cast<int>(static_cast<std::uint32_t>(cost)));
        return {left, placement(s.lpPositions.data(), s.lpEtalonNumbers.data(), s.lpCutFrom.data(), s.lpCutTo.data(),
                                s.wImpulseQuantity)};
    }
};

} // namespace halvern::testing
