// The loop of the one-pass fragment costs (leastFragmentCosts): no include
// guard, since correlation.cpp includes it once per register width with
// HALVERN_FRAGMENT_LOOP (the loop's name), HALVERN_FRAGMENT_LANES (its
// vector type) and HALVERN_FRAGMENT_TARGET (its instruction set) defined,
// after FragmentRows, termStep and BlockCosts. With `negatedToo`, the same
// pass gives the costs of the negated etalon as well (FragmentRows::negated),
// whose row i is 2 PE[i] - G[i] and whose head rows go to negatedHeads.

template <bool fused, std::size_t kVecs, bool negatedToo = false>
HALVERN_FRAGMENT_TARGET inline void HALVERN_FRAGMENT_LOOP(const FragmentRows& r, HALVERN_FRAGMENT_LANES* heads,
                                                          HALVERN_FRAGMENT_LANES* negatedHeads, std::size_t n) {
    using V = HALVERN_FRAGMENT_LANES;
    // Each block covers kRowStarts starts as kVecs vectors of kWidth 32-bit lanes: 256-bit vectors
    // with kVecs = 2 give 8 lanes each, so 16 starts per block.
    constexpr std::size_t kWidth = sizeof(V) / sizeof(std::int32_t), kRowStarts = kWidth * kVecs;
    static_assert(kRowStarts <= BlockCosts::kMostStarts);
    const std::size_t L = r.L, headRows = r.headRows, firstTail = r.firstTail;
    // Rows below headOnly only record heads, because no fragment is costed before row firstTail.
    const std::size_t headOnly = std::min(headRows, firstTail);
    // Every block restarts its accumulators. Lane w of vector v is start j0 + kWidth v + w.
    for (std::size_t j0 = 0; j0 < n; j0 += kRowStarts) {
        const std::int32_t* xo = r.xo + j0;
        V acc[kVecs], most[kVecs], least[kVecs], negMost[kVecs], negLeast[kVecs];
        for (std::size_t v = 0; v < kVecs; ++v) {
            acc[v] = V{};
            // most starts at the least int32 and least at the greatest, so the first comparisons
            // take the lanes' own values.
            most[v] = V{} + std::numeric_limits<std::int32_t>::min();
            least[v] = V{} + std::numeric_limits<std::int32_t>::max();
            // Head row 0 is the empty prefix, zero in every lane.
            heads[v] = acc[v];
            if constexpr (negatedToo) {
                negMost[v] = most[v];
                negLeast[v] = least[v];
                negatedHeads[v] = acc[v];
            }
        }
        std::size_t i = 1;
        // Row i adds tap i - 1.
        for (; i < headOnly; ++i) {
            // The tap is broadcast to all lanes, while each lane loads its own sample shifted by
            // its start; memcpy allows an unaligned load.
            const V t = V{} + r.taps[i - 1];
            for (std::size_t v = 0; v < kVecs; ++v) {
                V x;
                std::memcpy(&x, xo + kWidth * v + i - 1, sizeof x);
                acc[v] = termStep<fused>(acc[v], x, t);
            }
            for (std::size_t v = 0; v < kVecs; ++v) heads[i * kVecs + v] = acc[v];
            // The negated etalon's prefix at row i is 2 PE[i] minus the etalon's, so its heads
            // cost one subtraction each.
            if constexpr (negatedToo)
                for (std::size_t v = 0; v < kVecs; ++v) negatedHeads[i * kVecs + v] = (V{} + r.twicePE[i]) - acc[v];
        }
        if (r.pairs > 0) {
            // Each pair consumes two rows with one pair tap over r.xp, advancing i by 2.
            // pairedEnergy is added once after all pairs.
            for (std::size_t k = 0; k < r.pairs; ++k, i += 2) {
                const V t = V{} + r.pairTaps[k];
                for (std::size_t v = 0; v < kVecs; ++v) {
                    V x;
                    std::memcpy(&x, r.xp + j0 + kWidth * v + i - 1, sizeof x);
                    acc[v] = termStep<fused>(acc[v], x, t);
                }
            }
            for (std::size_t v = 0; v < kVecs; ++v) acc[v] += r.pairedEnergy;
        }
        for (; i < firstTail; ++i) {
            const V t = V{} + r.taps[i - 1];
            for (std::size_t v = 0; v < kVecs; ++v) {
                V x;
                std::memcpy(&x, xo + kWidth * v + i - 1, sizeof x);
                acc[v] = termStep<fused>(acc[v], x, t);
            }
        }
        // Heads join the running maximum in index order, and the loop stops at the first head
        // whose firstEnd is not yet below i.
        std::size_t taken = 0; // head rows in the running maximum
        for (; i <= L; ++i) {
            const V t = V{} + r.taps[i - 1];
            for (std::size_t v = 0; v < kVecs; ++v) {
                V x;
                std::memcpy(&x, xo + kWidth * v + i - 1, sizeof x);
                acc[v] = termStep<fused>(acc[v], x, t);
            }
            if (i < headRows) {
                for (std::size_t v = 0; v < kVecs; ++v) heads[i * kVecs + v] = acc[v];
                if constexpr (negatedToo)
                    for (std::size_t v = 0; v < kVecs; ++v) negatedHeads[i * kVecs + v] = (V{} + r.twicePE[i]) - acc[v];
            }
            // Row i ends the fragments cut to l = i - 1.
            for (; taken < headRows && static_cast<std::size_t>(r.firstEnd[taken]) < i; ++taken)
                for (std::size_t v = 0; v < kVecs; ++v) {
                    const V h = heads[taken * kVecs + v];
                    most[v] = most[v] > h ? most[v] : h;
                    if constexpr (negatedToo) {
                        const V g = negatedHeads[taken * kVecs + v];
                        negMost[v] = negMost[v] > g ? negMost[v] : g;
                    }
                }
            // A fragment from head h to row i costs acc_i minus acc_h, so subtracting the largest
            // joined head gives the cheapest fragment ending at row i.
            for (std::size_t v = 0; v < kVecs; ++v) {
                const V c = acc[v] - most[v];
                least[v] = least[v] < c ? least[v] : c;
                if constexpr (negatedToo) {
                    const V d = (V{} + r.twicePE[i]) - acc[v] - negMost[v];
                    negLeast[v] = negLeast[v] < d ? negLeast[v] : d;
                }
            }
        }
        BlockCosts costs(r.out, j0, n, kRowStarts);
        // After row L, acc holds the whole pulse's cost, which competes here with the cheapest
        // fragment of each lane.
        for (std::size_t v = 0; v < kVecs; ++v) costs.put(kWidth * v, least[v] < acc[v] ? least[v] : acc[v]);
        costs.finish();
        if constexpr (negatedToo) {
            BlockCosts negatedCosts(r.negated, j0, n, kRowStarts);
            for (std::size_t v = 0; v < kVecs; ++v) {
                // The negated whole pulse costs 2 PE[L] minus acc, following the same relation as
                // its heads.
                const V whole = (V{} + r.twicePE[L]) - acc[v];
                negatedCosts.put(kWidth * v, negLeast[v] < whole ? negLeast[v] : whole);
            }
            negatedCosts.finish();
        }
    }
}
