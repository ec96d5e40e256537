#include "model/noise.h"

#include <algorithm>

#include "model/random.h"

namespace halvern {

void addNoise(platform::MessageSink& /*w*/, int16_t sigma, int16_t /*amplitude*/, SeriesHeader& record,
              uint16_t& state) {
    const size_t size = std::min<size_t>(record.dwSeriesSize, record.lpPureData.size());
    for (size_t i = 0; i < size; ++i) {
        const auto deviate = static_cast<uint16_t>(getGaussRandom(state, 0, sigma));
        // The sum wraps at 16 bits, as the samples are stored.
        record.lpNoisyData[i] = static_cast<int16_t>(static_cast<uint16_t>(record.lpPureData[i]) + deviate);
    }
    record.wNoiseLevel = static_cast<uint16_t>(sigma);
}

} // namespace halvern
