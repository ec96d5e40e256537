#pragma once

#include <cstdint>

#include "model/series_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// Rebuilds the observed series as pure + the low 16 bits of one Gaussian
// deviate (mean 0, sigma) per sample, wrapping at 16 bits, and sets
// wNoiseLevel = sigma. Draws exactly dwSeriesSize deviates from `state`
// (the caller's noise word, e.g. ModelSeeds::wSeedNoise). The amplitude has
// no effect.
void addNoise(platform::MessageSink& w, int16_t sigma, int16_t amplitude, SeriesHeader& record, uint16_t& state);

} // namespace halvern
