#pragma once

#include <cstdint>

// The codes that steer processing and simulation: series types, tasks and
// processing modes, with the rules that classify them.
namespace halvern {

// Series types.
constexpr std::uint16_t kSeriesFixedWhole = 1;
constexpr std::uint16_t kSeriesFixedCutOff = 2;
constexpr std::uint16_t kSeriesUnfixedWhole = 4;
constexpr std::uint16_t kSeriesUnfixedCutOff = 8;
constexpr std::uint16_t kSeriesCreatedFixed = 16;   // " Create series... " from type 1
constexpr std::uint16_t kSeriesCreatedUnfixed = 32; // " Create series... " from type 4
constexpr std::uint16_t kSeriesFixedTuples = 36;
constexpr std::uint16_t kSeriesUnfixedTuples = 40;

// Tasks chosen in the menu.
constexpr std::uint16_t kTaskDetection = 1;
constexpr std::uint16_t kTaskRecognition = 2;
constexpr std::uint16_t kTaskJointDetection = 4;
constexpr std::uint16_t kTaskSeriesProcessing = 64;

// Processing modes beyond the tasks themselves.
constexpr std::uint16_t kModeTupleDetection = 36;
constexpr std::uint16_t kModeTupleRecognition = 40;

// Processing modes that no menu task sets. The error record still prints a
// name for each, and a simulation runs no programme for joint estimation.
constexpr std::uint16_t kModeJointEstimation = 8;         // "joint detection and estimation"
constexpr std::uint16_t kModeJointEstimationVariant = 16; // printed as mode 8 is
constexpr std::uint16_t kModeBlindDetection = 32;         // "blind detection" in the error record

// Classes of series types.
bool isRandomCountType(std::uint16_t seriesType);        // the builder draws the count: 4, 8, 40
bool isUnknownCountSingleType(std::uint16_t seriesType); // single-etalon programmes: 4, 8
bool isUnknownCountTupleType(std::uint16_t seriesType);  // tuple programmes: 4, 8, 40
bool isCutOffType(std::uint16_t seriesType);             // lost-data panel shown: 2, 8
bool isTupleType(std::uint16_t seriesType);              // 36, 40

// The task as run: the task, except that with a tuple series detection runs
// as 36 and recognition as 40.
std::uint16_t processingModeFor(std::uint16_t taskType, std::uint16_t seriesType);

} // namespace halvern
