#include "processing/programmes/programme_guard.h"

#include <memory>
#include <utility>
#include <vector>

#include "processing/workspace.h"

namespace halvern {

// The calling thread's slots; `depth` of them are held by guards running now.
struct SlotStack {
    std::vector<std::unique_ptr<SavedRecords::Slot>> slots;
    std::size_t depth = 0;
};

namespace {

SlotStack& threadSlots() { return threadWorkspace().savedRecords.get(); }

} // namespace

SavedRecords::SavedRecords(SeriesHeader& series, ChainsHeader* chains) : series_(series), chains_(chains) {
    SlotStack& stack = threadSlots();
    if (stack.depth == stack.slots.size()) stack.slots.push_back(std::make_unique<Slot>());
    Slot& slot = *stack.slots[stack.depth];
    // The samples are moved aside while the rest is copied, and moved back
    // whether or not the copy succeeds.
    std::vector<std::int16_t> pure = std::move(series.lpPureData);
    std::vector<std::int16_t> noisy = std::move(series.lpNoisyData);
    try {
        slot.series = series;
        if (chains) slot.chains = *chains;
    } catch (...) {
        series.lpPureData = std::move(pure);
        series.lpNoisyData = std::move(noisy);
        throw;
    }
    series.lpPureData = std::move(pure);
    series.lpNoisyData = std::move(noisy);
    slot_ = &slot;
    ++stack.depth;
}

SavedRecords::~SavedRecords() { --threadSlots().depth; }

void SavedRecords::restore() noexcept {
    slot_->series.lpPureData = std::move(series_.lpPureData);
    slot_->series.lpNoisyData = std::move(series_.lpNoisyData);
    series_ = std::move(slot_->series);
    if (chains_) *chains_ = std::move(slot_->chains);
}

} // namespace halvern
