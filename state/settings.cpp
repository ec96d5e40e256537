/*
 * Moves series settings between the chosen, typed and in-force copies of SeriesChoice. copyFields
 * copies whole member groups selected by bit. setLostLevel keeps both saved-energy levels derived
 * from the lost-data level. chooseLength records a length as chosen while putting its pulse-count
 * bounds straight into force and asking for their midpoint.
 */
#include "state/settings.h"

#include "state/pulse_count_rule.h"

namespace halvern {

void copyFields(SeriesChoice& to, const SeriesChoice& from, SeriesFields fields) {
    if (fields & kFieldLength) to.dwSeriesSize = from.dwSeriesSize;
    if (fields & kFieldNoise) to.wNoiseLevel = from.wNoiseLevel;
    if (fields & kFieldLostLevel) to.wLostLevel = from.wLostLevel;
    if (fields & kFieldSavedEnergy) {
        to.wSavedEnergyCreate = from.wSavedEnergyCreate;
        to.wSavedEnergyProc = from.wSavedEnergyProc;
    }
    if (fields & kFieldDistances) {
        to.wTmin = from.wTmin;
        to.wTmax = from.wTmax;
    }
    if (fields & kFieldPulseBounds) {
        to.wMinPulses = from.wMinPulses;
        to.wMaxPulses = from.wMaxPulses;
    }
    if (fields & kFieldPulsesNumber) to.wPulsesNumber = from.wPulsesNumber;
}

// Example: a lost-data level of 15 leaves a saved-energy level of 85.
std::uint16_t savedEnergyOf(std::int16_t lostLevel) { return static_cast<std::uint16_t>(100 - lostLevel); }

void setLostLevel(SeriesChoice& choice, std::int16_t lostLevel) {
    choice.wLostLevel = lostLevel;
    choice.wSavedEnergyCreate = savedEnergyOf(lostLevel);
    // Making and processing start from the same level.
    choice.wSavedEnergyProc = choice.wSavedEnergyCreate;
}

void setPulseBounds(SeriesChoice& choice, const PulseCountBounds& bounds) {
    choice.wMinPulses = bounds.wMinPulses;
    choice.wMaxPulses = bounds.wMaxPulses;
}

PulseCountBounds boundsOfLength(std::uint32_t N, const SeriesChoice& distances, std::uint16_t L, bool raiseToOne) {
    return getPulseCountBounds(N, L, distances.wTmin, distances.wTmax, raiseToOne);
}

// Only the listed groups move; every other in-force member keeps its value.
void putInForce(Settings& settings, SeriesFields fields) { copyFields(settings.inForce, settings.chosen, fields); }

void chooseLength(Settings& settings, std::uint32_t N, const PulseCountBounds& bounds) {
    settings.chosen.dwSeriesSize = N;
    // The bounds go into force at once, while the length waits until a command puts it in force.
    setPulseBounds(settings.inForce, bounds);
    // With bounds 5 and 24 the count asked for is 14.
    settings.chosen.wPulsesNumber = pulseCountMidpoint(bounds.wMinPulses, bounds.wMaxPulses);
}

} // namespace halvern
