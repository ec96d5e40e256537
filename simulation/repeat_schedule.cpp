#include "simulation/repeat_schedule.h"

#include <algorithm>

#include "model/series_codes.h"

namespace halvern {

namespace {

// B of a cell; the divisions are the 32-bit ones, truncating toward zero.
// Mode 4's shift by M mod 32 divides by 2^M only for M < 32. Formed in 64
// bits so that no product or later sum E += B can overflow.
std::int64_t stepOf(std::uint16_t mode, std::uint16_t u, std::uint16_t M, std::size_t n, std::int32_t nT) {
    switch (mode) {
    case kTaskDetection:
    case kModeTupleDetection: return 0;
    case kTaskRecognition: return (std::int64_t(n) + 2 * std::int64_t{u}) / (2 * std::int64_t(n));
    case kModeTupleRecognition: return (std::int64_t{nT} + 2 * std::int64_t{u}) / (2 * std::int64_t{nT});
    default: return (std::int64_t{u} * M) >> (M % 32);
    }
}

} // namespace

RepeatSchedule::RepeatSchedule(std::uint16_t processingMode, std::span<const std::uint16_t> required, std::int32_t nT,
                               std::size_t Mmax)
    : mode_(processingMode), required_(required), nT_(nT), digits_(Mmax, 1), sequence_(Mmax, 1) {}

void RepeatSchedule::startCell(std::uint16_t u, std::uint16_t M) {
    M_ = M;
    B_ = stepOf(mode_, u, M, required_.size(), nT_);
    E_ = B_;
    std::fill_n(digits_.begin(), M, 1);
    std::fill_n(sequence_.begin(), M, required_[0]);
    e_ = 1;
}

bool RepeatSchedule::beforeRepeat(std::uint16_t l) {
    switch (mode_) {
    case kTaskRecognition:
        if (l < E_) return false;
        advanceAllDigits();
        setSequenceFromDigits();
        E_ += B_;
        return false;
    case kTaskJointDetection:
        if (std::int64_t{l} * M_ < E_) return false;
        E_ += B_;
        advanceOdometer();
        setSequenceFromDigits();
        return false;
    case kModeTupleRecognition:
        if (l < E_) return false;
        e_ = e_ % nT_ + 1;
        E_ += B_;
        return true;
    default: return false;
    }
}

// Every digit one on, from n back to 1.
void RepeatSchedule::advanceAllDigits() {
    const auto n = static_cast<std::int32_t>(required_.size());
    for (std::size_t m = 0; m < M_; ++m) digits_[m] = digits_[m] >= n ? 1 : digits_[m] + 1;
}

// Digit 0 one on; a digit that passes n becomes 1 and carries into the
// next, the carry out of the last digit dropped.
void RepeatSchedule::advanceOdometer() {
    const auto n = static_cast<std::int32_t>(required_.size());
    for (std::size_t m = 0; m < M_; ++m) {
        if (digits_[m] < n) {
            ++digits_[m];
            return;
        }
        digits_[m] = 1;
    }
}

void RepeatSchedule::setSequenceFromDigits() {
    for (std::size_t m = 0; m < M_; ++m) sequence_[m] = required_[digits_[m] - 1];
}

} // namespace halvern
