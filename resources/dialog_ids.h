#pragma once

// The control ids of the dialog templates, one namespace per template (an id
// means something only within its dialog: 1015 is a count in one and a radio
// button in another). The templates, the shell's dialog procedures and the
// tests all name the controls from here. OK and Cancel are the platform's
// kIdOkButton and kIdCancelButton in every dialog.
namespace halvern::dialog_ids {

// Dialog 105 "Create Series": series length, distance bounds, etalon number,
// saved-energy levels.
namespace create_params {
constexpr int kIdSeriesSize = 1000;
constexpr int kIdTmin = 1001;
constexpr int kIdTmax = 1003;
constexpr int kIdEtalonNumber = 1004;
constexpr int kIdSavedEnergyCreate = 1005;
constexpr int kIdSavedEnergyProc = 1006;
} // namespace create_params

// Dialog 106 "Create Series": pulse count, etalon sequence, noise level; the
// two captions show the bounds.
namespace series_structure {
constexpr int kIdPulsesNumber = 1007;
constexpr int kIdPulsesCaption = 1008;
constexpr int kIdSequenceCaption = 1009;
constexpr int kIdSequence = 1010;
constexpr int kIdNoiseLevel = 1011;
} // namespace series_structure

// Dialog 107 "List of Required Etalons".
namespace required_etalons {
constexpr int kIdListCaption = 1012;
constexpr int kIdRequiredList = 1013;
constexpr int kIdRequiredCount = 1014;
} // namespace required_etalons

// Dialog 110 " Location Parameters": pulse counts, noise levels, repeats.
namespace location_params {
constexpr int kIdFrom = 1015;
constexpr int kIdTo = 1016;
constexpr int kIdIncrement = 1017;
constexpr int kIdNoiseSteps = 1018;
constexpr int kIdNoiseInitial = 1019;
constexpr int kIdNoiseIncrement = 1020;
constexpr int kIdRepeats = 1021;
} // namespace location_params

// Dialogs 113 and 114, what the statistics view plots; the recognition radio
// and "bounds incl." are in 114 only.
namespace show_stat {
constexpr int kIdRestoring = 1028;
constexpr int kIdDetection = 1029;
constexpr int kIdComponentwise = 1030;
constexpr int kIdSummary = 1031;
constexpr int kIdFixedBound = 1032;
constexpr int kIdUpperBound = 1033;
constexpr int kIdRecognition = 1034;
constexpr int kIdBoundsIncl = 1042;
} // namespace show_stat

// Dialog 111 "Subset settings". The employment radios for the employments 1
// to 5 stand in a row of ids from kIdEmploymentFirst to kIdEmploymentLast.
namespace subset_settings {
constexpr int kIdEmploymentSingleRandom = 1015;
constexpr int kIdEmploymentSingleFixed = 1016;
constexpr int kIdEmploymentMultipleRandom = 1017;
constexpr int kIdEmploymentComplete = 1018;
constexpr int kIdEmploymentShiftedComplete = 1019;
constexpr int kIdEmploymentFirst = kIdEmploymentSingleRandom;
constexpr int kIdEmploymentLast = kIdEmploymentShiftedComplete;
constexpr int kIdInitPosition = 1020;
constexpr int kIdProceedingComplete = 1021;
constexpr int kIdProceedingShifted = 1022;
} // namespace subset_settings

// Dialog 112 "Drawing settings".
namespace drawing_settings {
constexpr int kIdHighlightDetected = 1023;
constexpr int kIdShadedOriginal = 1024;
constexpr int kIdTuplesDotted = 1025;
constexpr int kIdTuplesColoured = 1026;
constexpr int kIdTuplesNone = 1027;
constexpr int kIdSpecialGraphSize = 1043;
constexpr int kIdFrameGraphFields = 1044;
} // namespace drawing_settings

} // namespace halvern::dialog_ids
