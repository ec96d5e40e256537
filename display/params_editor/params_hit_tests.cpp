#include "display/params_editor/params_hit_tests.h"

#include "state/layout.h"
#include "state/params_arithmetic.h"

namespace halvern {
namespace {

// The drawing shows the lines only inside the plot frame, so only there can
// a point be near one.
bool isNearLine(int x, int y, platform::Point from, platform::Point to, std::int32_t tolerance, const ParamsHeader& r) {
    if (!r.ifScaleDrawn || !hitsInclusive(r.rcPlotFrame, x, y)) return false;
    const WideInt dx = WideInt{to.x} - from.x;
    const WideInt dy = WideInt{from.y} - to.y;
    const WideInt u = WideInt{x} - from.x;
    if (u < 0 || u > dx || dx == 0) return false;
    // The line's offset below its end point at column x, rounded.
    const WideInt yl = (dx + 2 * (dx - u) * dy) / (2 * dx);
    const WideInt v = WideInt{y} - to.y;
    return yl - tolerance <= v && v <= yl + tolerance;
}

// (den + 2 num) / (2 den) for den > 0, the rounded num / den; 0 otherwise and
// for quotients beyond the 32-bit range, which no check admits.
std::int32_t roundedOrZero(WideInt num, WideInt den) {
    if (den <= 0) return 0;
    const WideInt q = (den + 2 * num) / (2 * den);
    return q == clampedToInt32(q) ? static_cast<std::int32_t>(q) : 0;
}

struct ScalePoint {
    WideInt sW, sH, u, v;
};

ScalePoint onScale(int x, int y, const ParamsHeader& r) {
    const platform::Rect& S = r.rcScale;
    return {WideInt{S.right} - S.left + 1, WideInt{S.bottom} - S.top + 1, WideInt{x} - S.left, WideInt{y} - S.top};
}

// The fewest pulses from a+ to b- with gaps of at most Tmax, Tmax > 0.
WideInt fewestPulses(const ParamsHeader& r, WideInt Tmax) {
    const WideInt span = WideInt{r.dwBMinus} - r.dwAPlus;
    return span <= 0 ? 1 : (span + Tmax - 1) / Tmax + 1;
}

// Whether n lies from lo to the most pulses between a and b with gaps of at
// least Tmin, Tmin > 0.
bool countFits(const ParamsHeader& r, WideInt lo, WideInt Tmin) {
    const WideInt hi = (WideInt{r.dwB} - r.dwA) / Tmin + 1;
    return lo <= r.dwPulses && r.dwPulses <= hi;
}

} // namespace

bool isNearTmaxLine(int x, int y, const ParamsHeader& r) {
    return isNearLine(x, y, r.ptTmaxFrom, r.ptTmaxTo, r.dwTmaxTolerance, r);
}

bool isNearTminLine(int x, int y, const ParamsHeader& r) {
    return isNearLine(x, y, r.ptTminFrom, r.ptTminTo, r.dwTminTolerance, r);
}

std::int32_t getTmaxFromPoint(int x, int y, const ParamsHeader& r) {
    if (!r.ifHoverTmax || !r.ifScaleDrawn) return 0;
    const ScalePoint p = onScale(x, y, r);
    const WideInt a = r.dwA;
    const WideInt num = ((WideInt{r.dwB} - a) * (p.sH - p.v) - (WideInt{r.dwAPlus} - a) * p.sH) * p.sW;
    const WideInt den = p.u * (WideInt{r.dwMaxPulses} - 1) * p.sH;
    return roundedOrZero(num, den);
}

std::int32_t getTminFromPoint(int x, int y, const ParamsHeader& r) {
    if (!r.ifHoverTmin || !r.ifScaleDrawn) return 0;
    const ScalePoint p = onScale(x, y, r);
    const WideInt num = (WideInt{r.dwB} - r.dwA) * p.v * p.sW;
    const WideInt den = ((WideInt{r.dwPulses} - 1) * p.sW - p.u * (WideInt{r.dwMaxPulses} - 1)) * p.sH;
    return roundedOrZero(num, den);
}

bool isTminAllowed(std::int32_t T, const ParamsHeader& r) {
    if (r.dwTmax <= 0 || T <= 0 || T < r.dwImpulseSize || T > r.dwTmax) return false;
    return countFits(r, fewestPulses(r, r.dwTmax), T);
}

bool isTmaxAllowed(std::int32_t T, const ParamsHeader& r) {
    if (r.dwTmin <= 0 || T > r.dwBMinus || T <= r.dwTmin) return false;
    return countFits(r, fewestPulses(r, T), r.dwTmin);
}

bool isPulsesAllowed(std::int32_t c, const ParamsHeader& r) { return r.dwMinPulses <= c && c <= r.dwMaxPulses; }

bool isAlwaysAllowed() { return true; }

} // namespace halvern
