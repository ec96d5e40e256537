#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/series_header.h"
#include "simulation/restore_error_header.h"

namespace halvern {

// The nine heading lines of the statistics view: the run's task and series
// type, the series parameters, the noise levels, the picture's title and the
// repeats. The lines the series record gives are absent without one.
using StatisticsHeading = std::array<std::optional<std::string>, 9>;
StatisticsHeading statisticsHeading(const RestoreErrorHeader& errors, const SeriesHeader* series,
                                    std::int16_t amplitude, std::uint32_t picture);

// Where the first heading line, its blanks made single, may end early: after
// "statistical simulation" and after the task's name, before the series type.
std::vector<std::size_t> headingClauseEnds(std::string_view line);

// The title of a picture code (empty for a code that has none).
std::string pictureTitle(std::uint32_t picture);

// The formula of the error a picture shows, in the letters the "Symbol" face
// shows as Greek ones; empty for the recognition pictures.
std::string pictureFormula(std::uint32_t picture);

// A time as the standard library's ctime writes it, without the newline, in
// local time and English names whatever the locale; empty for a time that
// cannot be converted.
std::string ctimeText(std::time_t t);

// "elapsed time h:mm:ss"; a negative time shows as 0:00:00.
std::string elapsedText(std::time_t seconds);

} // namespace halvern
