#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/procmethod/calibration/curve_types.h"
#include "vexmoor/procmethod/detection/detection_settings.h"
#include "vexmoor/scan/trace_types.h"

namespace Vexmoor {

enum class component_type : std::int32_t {
  /// Only for selecting components.
  All = -1,
  Target = 0,
  InternalStandard = 1,
  Undefined = 2,
  RTReference = 3,
  /// Treated as a target, and read back from a file as one.
  Surrogate = 4,
};

/// How a component's peak is chosen among those in its window.
enum class peak_det_index : std::int32_t { SpectralFit = 0, HighestPeak = 1, NearestRT = 2 };

// The values of these are the clients'.
enum class ion_ratio_method : std::int32_t {};
enum class ion_ratio_window : std::int32_t {};

/// These make `text` the value's label, empty for a value that has none, and return it.
CString& TranslateComponentTypeToString(component_type type, CString& text);
CString& TranslatePeakDetIndexToString(peak_det_index index, CString& text);

/// The numbers of a `CComponentIO`, as they are stored.
struct component_info {
  double userEnteredRT = 1.0;
  double rtSearchWindow = 30.0;
  double snThreshold = 3.0;
  double fitThreshold = 75.0;
  std::int32_t adjustExpectedRT = 0;
  std::int32_t useAsRTReference = 0;
  peak_det_index peakDetectionIndex = peak_det_index::HighestPeak;
  std::int32_t smoothingPoints = 1;
  component_type typeIndex = component_type::Target;
  std::int32_t valleyDetection = 0;
  std::int32_t constrainPeak = 0;
  std::int32_t padding60 = 0;
  double peakHeightPercentage = 5.0;
  double tailingFactor = 1.0;
  double valleyThreshold = 1.1;
  double valleyDepth = 2.0;
  double peakSNRCutoff = 0.005;
  double baseSNR = 0.5;
  double expectedPeakWidth = 0.0;
  double displayWindowWidth = 0.75;
  double istdBaseAmount = 1.0;
  curve_index curveIndex = curve_index::Linear;
  origin_index originIndex = origin_index::Ignore;
  weighting_index weightingIndex = weighting_index::Equal;
  response_index responseIndex = response_index::Area;
  double percentISTDInTarget = 0.0;
  double percentTargetInISTD = 0.0;
  ChroTraceTypes trace1Type = ChroTraceTypes::TIC;
  ChroTraceTypes trace2Type = ChroTraceTypes::TIC;
  ChroTraceOperator traceOperator = ChroTraceOperator::None;
  std::int32_t padding180 = 0;
  double areaFlagThreshold = 0.0;
  double heightFlagThreshold = 0.0;
  double areaFlagPercentThreshold = 0.0;
  double heightFlagPercentThreshold = 0.0;
  std::int32_t forwardThreshold = 0;
  std::int32_t reverseThreshold = 0;
  std::int32_t matchThreshold = 0;
  std::int32_t ionRatioConfirmation = 0;
  std::int32_t standard = 1;
  ion_ratio_method ionRatioMethod{3};
  ion_ratio_window ionRatioWndType{};
  std::int32_t padding244 = 0;
  double qualifierionCoelution = 0.025;
  VirtualDeviceType detectorType = VirtualDeviceType::MS;
  std::int32_t padding260 = 0;
  double detectorDelay = 0.0;
  double rSquared = 0.995;
  double limitDetection = 0.0;
  double limitQuantitation = 0.0;
  double linearityLimit = 1e20;
  double carryOverLimit = 1e20;
  double spikeAmount = 0.001;
  double spikeUpperRecovery = 0.0;
  double spikeLowerRecovery = 0.0;
  double resThreshold = 90.0;
  double symmetryTake = 50.0;
  double symmetryThreshold = 90.0;
  double minPeakWidth = 1.8;
  double maxPeakWidth = 3.6;
  double detectWidth = 50.0;
  double tailingMeasured = 10.0;
  double tailingFailureThreshold = 2.0;
  double columnMeasure = 50.0;
  double columnFailureThreshold = 1.5;
  double baselineClipping = 1.0;
  double detectSinalToNoise = 3.0;
  std::int32_t resolutionChecksEnabled = 0;
  std::int32_t symmetryChecksEnabled = 0;
  std::int32_t peakClassificationChecksEnabled = 0;
  ePeakDetectionAlgorithm peakDetectionAlgorithm = ePeakDetectionAlgorithm::TRIX;
  eTRIXNoiseType noiseType{};
  std::int32_t trixMinPeakWidth = 3;
  std::int32_t peakNoiseFactor = 10;
  std::int32_t baselineWindow = 40;
  std::int32_t multipletResolution = 10;
  std::int32_t areaTailExtension = 5;
  std::int32_t areaNoiseFactor = 5;
  std::int32_t areaScanWindow = 0;
  std::int32_t trixConstrainPeak = 0;
  std::int32_t padding484 = 0;
  double trixPeakHeightPercentage = 5.0;
  double trixTailingFactor = 1.0;
  std::int32_t enableDetection = 0;
  std::int32_t scanThreshold = 50;
  double desiredPeakCoverage = 95.0;
  std::int32_t limitWaveRange = 0;
  std::int32_t padding524 = 0;
  double waveRangeLow = 190.0;
  double waveRangeHigh = 800.0;
  std::int32_t massPrecision = 0;
  std::int32_t padding548 = 0;
  double massTolerance = 0.0;
  ToleranceUnit massToleranceUnits{};
  std::int32_t massInclRefAndExceptionPeaks = 0;
  std::int32_t manualRegionDetection = 0;
  std::int32_t padding572 = 0;
  double noiseLoRange = 0.0;
  double noiseHiRange = 0.0;
  std::int32_t rmsDetection = 0;
  std::int32_t padding596 = 0;
};
static_assert(sizeof(component_info) == 600);
static_assert(offsetof(component_info, trace1Type) == 168);
static_assert(offsetof(component_info, detectorType) == 256);
static_assert(offsetof(component_info, peakDetectionAlgorithm) == 444);
static_assert(offsetof(component_info, massPrecision) == 544);

}  // namespace Vexmoor
