#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/procmethod/detection/detection_settings.h"
#include "vexmoor/scan/trace_types.h"

namespace Vexmoor {

// The values of these are the clients'.
enum class peak_percent : std::int32_t {};
enum class limit_peaks : std::int32_t {};

/// The numbers of a `CPeakDetection`, as they are stored.
struct PeakDetectionInfo {
  std::int32_t enableDetection = 0;
  std::int32_t massRequired = 1;
  double percentMassesFound = 0.0;
  double minPeakSeparation = 0.3;
  double percentLargestPeak = 10.0;
  double percentComponentPeak = 10.0;
  peak_percent peakPercent{};
  std::int32_t smoothingPoints = 15;
  std::int32_t valleyDetection = 0;
  std::int32_t padding52 = 0;
  double bkgUpdateRate = 5.0;
  std::int32_t bkgWidth = 5;
  std::int32_t windowSize = 5;
  std::int32_t filterWidth = 3;
  std::int32_t padding76 = 0;
  double snThreshold = 2.0;
  std::int32_t constrainPeak = 0;
  std::int32_t padding92 = 0;
  double peakHeightPercentage = 5.0;
  double tailingFactor = 1.0;
  double valleyThreshold = 1.1;
  double valleyDepth = 2.0;
  double peakSNRCutoff = 0.005;
  double expectedPeakWidth = 0.0;
  double displayWindowWidth = 45.0;
  double baseSNR = 0.5;
  double traceDelay = 0.0;
  ChroTraceTypes trace1Type = ChroTraceTypes::TIC;
  ChroTraceTypes trace2Type = ChroTraceTypes::TIC;
  ChroTraceOperator traceOperator = ChroTraceOperator::None;
  VirtualDeviceType detectorType = VirtualDeviceType::MS;
  std::int32_t limitPeakEnabled = 0;
  limit_peaks limitPeakMethod{};
  double peaksNumber = 10.0;
  std::int32_t relPeakEnabled = 0;
  std::int32_t padding204 = 0;
  double rtStart = 0.0;
  double rtEnd = 999.0;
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
  double trixPeakHeightPercentage = 5.0;
  double trixTailingFactor = 1.0;
  std::int32_t massPrecision = 0;
  std::int32_t padding284 = 0;
  double massTolerance = 0.0;
  ToleranceUnit massToleranceUnits{};
  std::int32_t massInclRefAndExceptionPeaks = 0;
  std::int32_t manualRegionDetection = 0;
  std::int32_t padding308 = 0;
  double noiseLoRange = 0.0;
  double noiseHiRange = 100.0;
  std::int32_t rmsDetection = 0;
  std::int32_t padding332 = 0;
  double noiseLoIntensityRange = 0.0;
  double noiseHiIntensityRange = 100.0;
};
static_assert(sizeof(PeakDetectionInfo) == 352);
static_assert(offsetof(PeakDetectionInfo, traceDelay) == 160);
static_assert(offsetof(PeakDetectionInfo, peakDetectionAlgorithm) == 224);
static_assert(offsetof(PeakDetectionInfo, massPrecision) == 280);

}  // namespace Vexmoor
