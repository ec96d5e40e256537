#pragma once

#include <cstdint>
#include <span>

#include "model/series_header.h"
#include "platform/api/canvas.h"
#include "platform/api/message_box.h"
#include "simulation/restore_error_header.h"
#include "state/workbench_state.h"

namespace halvern {

// The statistics view in the graph area of the last layout: the outcome of
// the last simulation as error curves over the noise levels (with the bound
// curves for the recognition pictures with bounds), framed by the run's parameters, the
// required etalons, the reference energies, the run's time stamps, the
// tuples of a tuple series run and the formula of the error shown. The
// series fields, the list and the amplitude are those given (the shell gives
// the copy its run took of them); without a series record the view draws
// what the error record alone gives. The axis font is the height its labels
// can be read at, fA at most and never below the readable floor, where the
// labels are thinned instead; every other text stands where the layout puts
// it, in a smaller font (never below the floor) where that place would meet
// another text or a frame, and a curve's end label moves to the nearest free
// place beside its curve's end instead. Where a text of the left column
// could not stand beside the plot even at the floor, the plot narrows to give
// it the room. Writes
// tSimulationElapsed, the pattern-tuple rows it drew and their count, and
// holds each font it makes in hFont while that font is selected, leaving the
// stock font there on return. Returns 1, or 0 after reporting that the
// normalisers could not be had (nothing drawn).
int DrawDetectionArrayZ(platform::MessageSink& window, platform::Canvas& canvas, WorkbenchState& state,
                        std::int16_t amplitude, std::uint32_t picture, std::uint16_t count,
                        std::span<const std::uint16_t> list, const RestoreErrorHeader& errors,
                        const SeriesHeader* series);

} // namespace halvern
