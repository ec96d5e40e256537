#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/etalons.h"
#include "platform/api/message_box.h"

namespace halvern::fuzz {

// Values a hostile user reaches for: the edges of each integer width.
template <class Int>
Int hostile(FuzzedDataProvider& in, Int usualLow, Int usualHigh) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: return static_cast<Int>(0);
    case 1: return in.ConsumeIntegral<Int>();
    case 2: return static_cast<Int>(usualHigh + 1);
    default: return in.ConsumeIntegralInRange<Int>(usualLow, usualHigh);
    }
}

template <class Int>
std::vector<Int> hostileList(FuzzedDataProvider& in, std::size_t most, Int usualLow, Int usualHigh) {
    std::vector<Int> list(in.ConsumeIntegralInRange<std::size_t>(0, most));
    for (Int& v : list) v = hostile<Int>(in, usualLow, usualHigh);
    return list;
}

// A message sink that keeps every box, as the scripted host would.
class Boxes : public platform::MessageSink {
public:
    struct Box {
        std::string text, caption;
        unsigned style;
        bool operator==(const Box&) const = default;
    };
    int messageBox(std::string_view text, std::string_view caption, unsigned style) override {
        boxes.push_back({std::string(text), std::string(caption), style});
        return platform::IdOk;
    }
    bool warned() const {
        for (const Box& b : boxes)
            if ((b.style & platform::kMbIconMask) == platform::MbIconWarning) return true;
        return false;
    }
    std::vector<Box> boxes;
};

// The alphabet of the start-up settings, built once (amplitude 128, 20 samples).
inline const Alphabet& alphabet() {
    static const Alphabet etalons = [] {
        Alphabet a;
        Boxes w;
        ModelSeeds seeds;
        makeEtalons(w, seeds, 128, kEtalonsNumber, 20, a);
        return a;
    }();
    return etalons;
}

// Stops the run with a finding that no sanitizer would report.
[[noreturn]] inline void found(const char* what) {
    std::fprintf(stderr, "FUZZ FINDING: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) found(what);
}

} // namespace halvern::fuzz
