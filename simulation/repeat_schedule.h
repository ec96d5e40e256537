#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace halvern {

// What the repeats of one cell synthesise: the etalon sequence handed to
// synthesis and, in mode 40, the stored tuple in force. Mode 2 gives every
// pulse the same required etalon and steps through the required list every
// B repeats; mode 4 counts the pulses' etalons up like an odometer over the
// required list; mode 40 cycles through the nT stored tuples; every other
// mode keeps the sequence as synthesis leaves it.
class RepeatSchedule {
public:
    // The digits and the sequence hold Mmax entries, all 1 at first
    // (may throw std::bad_alloc).
    RepeatSchedule(std::uint16_t processingMode, std::span<const std::uint16_t> required, std::int32_t nT,
                   std::size_t Mmax);

    // Starts a cell of u repeats of M pulses (M <= Mmax): the step B, E = B,
    // the first M digits 1 and sequence entries the first required etalon,
    // tuple 1.
    void startCell(std::uint16_t u, std::uint16_t M);

    // Before repeat l: applies the mode's change when it is due. Returns
    // true when another tuple became the one in force.
    bool beforeRepeat(std::uint16_t l);

    // The sequence synthesis reads and writes back; later repeats start from
    // what it wrote.
    std::span<std::uint16_t> sequence() { return sequence_; }

    std::int32_t tuple() const { return e_; }
    std::int64_t step() const { return B_; }

private:
    void advanceAllDigits();
    void advanceOdometer();
    void setSequenceFromDigits();

    std::uint16_t mode_;
    std::span<const std::uint16_t> required_;
    std::int32_t nT_;
    std::vector<std::int32_t> digits_;    // 1-based indexes into the required list
    std::vector<std::uint16_t> sequence_; // etalon of each pulse
    std::uint16_t M_ = 0;
    std::int64_t B_ = 0;
    std::int64_t E_ = 0;
    std::int32_t e_ = 1;
};

} // namespace halvern
