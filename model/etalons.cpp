/*
 * Fills the first count alphabet entries with etalons of n samples. reserveSamples gives each
 * entry a block and commits the new blocks only after all of them were made. fillShape then writes
 * the entries in ascending order: even entries below 10 get analytic shapes, each odd one the
 * negation of the entry before it, and entries from 10 on get clamped Gaussian samples drawn from
 * seeds.wSeedEtalons.
 */
#include "model/etalons.h"

#include <vector>

#include "model/memory_texts.h"
#include "model/pulse_shapes.h"
#include "platform/api/allocation.h"

namespace halvern {
namespace {

const char* const kCaption = " makeEtalons ";

// Also true when lpData is shorter than n even though wReservedSize says otherwise, so a filled
// entry always has n samples to write.
bool needsBlock(const PulseHeader& entry, std::uint16_t n) {
    return entry.lpData.empty() || entry.wReservedSize < n || entry.lpData.size() < n;
}

// Gives every entry a block of at least n samples. New blocks are made
// first and committed only when all of them could be made.
bool reserveSamples(platform::MessageSink& w, std::uint16_t n, std::span<PulseHeader> entries) {
    // Warns only when entry 0 already holds a block smaller than n, which the commit below
    // replaces.
    if (!entries.empty() && !entries[0].lpData.empty() && entries[0].wReservedSize < n)
        w.messageBox("Предварительное освобождение памяти!", "Отладка", platform::MbIconWarning);
    std::vector<std::vector<std::int16_t>> blocks(entries.size());
    // Blocks are made into locals, not into the entries; on bad_alloc the box is shown and the
    // entries stay untouched.
    bool allocated = allocateOrReport(w, kNoMemoryForEtalons, "", platform::MbIconWarning, [&] {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (needsBlock(entries[i], n)) blocks[i].assign(n, 0);
    });
    if (!allocated) return false;
    // needsBlock answers as it did in the lambda, since nothing has changed the entries, so
    // exactly the blocks made are moved in. wSize becomes n even where a larger block is kept.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (needsBlock(entries[i], n)) {
            entries[i].lpData = std::move(blocks[i]);
            entries[i].wReservedSize = n;
        }
        entries[i].wSize = n;
        entries[i].wNumber = static_cast<std::uint16_t>(i + 1);
    }
    return true;
}

void fillRandomShape(ModelSeeds& seeds, std::int16_t a, std::span<std::int16_t> out) {
    for (std::int16_t& sample : out) {
        std::int32_t d =
            static_cast<std::int16_t>(getGaussRandom(seeds.wSeedEtalons, 0, static_cast<std::int16_t>(a / 2)));
        if (d > a - 1) d = a - 1;
        if (d < -a) d = -a;
        sample = static_cast<std::int16_t>(d);
    }
}

void fillShape(ModelSeeds& seeds, std::int16_t a, std::span<PulseHeader> etalons, std::size_t j) {
    const std::int32_t n = etalons[j].wSize;
    std::span<std::int16_t> out(etalons[j].lpData.data(), static_cast<std::size_t>(n));
    if (j >= 10) return fillRandomShape(seeds, a, out);
    // Same length as the previous entry, so resampling copies it sample for sample before
    // negating; entry j - 1 must already be filled.
    if (j % 2 == 1) {
        std::span<const std::int16_t> previous(etalons[j - 1].lpData.data(), static_cast<std::size_t>(n));
        resampleNegated(previous, out);
        return;
    }
    switch (j) {
    case 0:
        for (std::int16_t& sample : out) sample = static_cast<std::int16_t>(wRectLevel);
        break;
    case 2: makeHalfSine(static_cast<std::int16_t>((a * 2) / 3 - 1), out); break;
    // Amplitude 60 * 1414 / 1000 = 84, whatever a is.
    case 4: makeSinePeriod(static_cast<std::int16_t>(wRectLevel * 1414 / 1000), out); break;
    case 6:
        makeDampedOscillation(static_cast<std::int16_t>((a * 6) / 5 + 2), static_cast<std::int16_t>((2 * n + 4) / 8), 4,
                              out);
        break;
    default: // entry 8
        makeExpPulse(static_cast<std::int16_t>((a * 7 + 4) / 8 + 6), static_cast<std::int16_t>((2 * n + 4) / 8 - 1), 4,
                     out);
        break;
    }
}

} // namespace

bool makeEtalons(platform::MessageSink& w, ModelSeeds& seeds, std::int16_t a, std::uint16_t count, std::uint16_t n,
                 std::span<PulseHeader> etalons) {
    if (count > etalons.size()) {
        w.messageBox("The alphabet has fewer entries than the etalon count.", kCaption, platform::MbIconWarning);
        return false;
    }
    if (n == 0 || n > 32767) {
        w.messageBox("The etalon length must be 1..32767.", kCaption, platform::MbIconWarning);
        return false;
    }
    std::span<PulseHeader> entries = etalons.first(count);
    if (!reserveSamples(w, n, entries)) return false;
    for (std::size_t j = 0; j < entries.size(); ++j) fillShape(seeds, a, entries, j);
    return true;
}

} // namespace halvern
