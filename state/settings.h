#pragma once

#include <cstdint>

#include "model/pulse_count_bounds.h"

namespace halvern {

// One value of every series setting that a selector panel or a dialog
// edits. The settings hold it three times: as chosen, as typed in a dialog
// and in force. Some quantities lack one of the three (the distances have no
// chosen value, the lost-data level and the pulse-count bounds no typed one):
// those members stay unused there.
struct SeriesChoice {
    std::uint32_t dwSeriesSize = 0;       // series length N, samples
    std::int16_t wNoiseLevel = 0;         // standard deviation, sample units
    std::int16_t wLostLevel = 0;          // lost-data level, percent
    std::uint16_t wSavedEnergyCreate = 0; // saved-energy level for making the series, percent
    std::uint16_t wSavedEnergyProc = 0;   // saved-energy level for processing, percent
    std::uint16_t wTmin = 0;              // least distance of pulse starts, samples
    std::uint16_t wTmax = 0;              // largest distance of pulse starts, samples
    std::uint16_t wMinPulses = 0;         // smallest pulse count
    std::uint16_t wMaxPulses = 0;         // largest pulse count
    // The pulse count: asked for (chosen), typed in dialog 106, and in force
    // the count given to the series builder.
    std::uint16_t wPulsesNumber = 0;

    bool operator==(const SeriesChoice&) const = default;
};

// Groups of SeriesChoice members that always move together, as bits.
using SeriesFields = unsigned;
inline constexpr SeriesFields kFieldLength = 1u << 0;       // dwSeriesSize
inline constexpr SeriesFields kFieldNoise = 1u << 1;        // wNoiseLevel
inline constexpr SeriesFields kFieldLostLevel = 1u << 2;    // wLostLevel
inline constexpr SeriesFields kFieldSavedEnergy = 1u << 3;  // wSavedEnergyCreate and wSavedEnergyProc
inline constexpr SeriesFields kFieldDistances = 1u << 4;    // wTmin and wTmax
inline constexpr SeriesFields kFieldPulseBounds = 1u << 5;  // wMinPulses and wMaxPulses
inline constexpr SeriesFields kFieldPulsesNumber = 1u << 6; // wPulsesNumber

// The members of `fields` copied from `from` into `to`; the others stay.
void copyFields(SeriesChoice& to, const SeriesChoice& from, SeriesFields fields);

// The saved-energy level that a lost-data level leaves: 100 minus it.
std::uint16_t savedEnergyOf(std::int16_t lostLevel);

// A lost-data level with the two saved-energy levels it leaves.
void setLostLevel(SeriesChoice& choice, std::int16_t lostLevel);

// The pulse-count bounds as the two bound members.
void setPulseBounds(SeriesChoice& choice, const PulseCountBounds& bounds);

// The series settings: as chosen (in a selector panel or by a command), as
// typed in a dialog and read by the command that opened it, and in force,
// the values the current series was built and processed with. A chosen or
// typed value reaches the series only once a command puts it in force.
struct Settings {
    SeriesChoice chosen;
    SeriesChoice typed;
    SeriesChoice inForce{.wTmin = 40, .wTmax = 181};

    bool operator==(const Settings&) const = default;
};

// Puts the chosen members of `fields` in force.
void putInForce(Settings& settings, SeriesFields fields);

// Length N chosen, with its pulse-count bounds in force and their midpoint
// the count asked for.
void chooseLength(Settings& settings, std::uint32_t N, const PulseCountBounds& bounds);

// The pulse-count bounds of series length N with the distances of
// `distances` (wTmin, wTmax) and etalons of L samples; see getPulseCountBounds.
PulseCountBounds boundsOfLength(std::uint32_t N, const SeriesChoice& distances, std::uint16_t L, bool raiseToOne);

} // namespace halvern
