/*
 * Gives the texts of the string table their numbers, for use with `LoadString` and
 * `SafeLoadString`. Callers name an enumerator, which converts to the `int` that those functions
 * take, and the surrounding namespace keeps the short names apart. The values are written out
 * rather than counted up, so a line can be inserted without shifting the ids behind it. Numbering
 * is by groups with gaps between some of them, and related labels can lie in separate groups, so
 * an id is best taken by name. The compiler accepts two enumerators with one value, so a new
 * number has to be checked against the list by hand.
 */
#pragma once

#include "vexmoor/platform/cxx20.h"

/// The ids of the string table. Clients load texts by number, so an id never changes.
namespace Vexmoor::StringId {

// Left unscoped so that an id passes to an `int` parameter without a cast. A scoped enumeration
// would need one at every such call.
enum Id : int {
  // Truth values
  kBoolFalse = 5281,
  // Both pairs put the negative text first, so a truth value of 0 or 1 can be added to the first
  // id of a pair: 5281 + 1 is `kBoolTrue`, and 5283 + 1 is `kBoolYes`.
  kBoolTrue = 5282,
  kBoolNo = 5283,
  kBoolYes = 5284,

  // General
  kNotOurFormat = 13100,
  kLibraryName = 13101,
  kUserIdInvalid = 13102,
  kOperator = 13103,
  kNew = 13104,

  // Error messages: where an error came from
  kSourceApplication = 13105,
  kSourceConvert = 13106,
  kSourceExplore = 13107,
  kSourceExperimentMethod = 13108,
  kSourceProcessingMethod = 13109,
  kSourceRework = 13110,
  kSourceSampleList = 13111,
  kSourceNavigator = 13112,
  kSourceKelvara = 13113,
  // This fallback sits inside the run of sources, 13105 to 13123, and not at its end, so it cannot
  // serve as an upper bound for them.
  kSourceUnknown = 13114,
  kSourceSystem = 13115,
  kSourceWindows = 13116,
  kSourceStorage = 13117,
  kSourceRPC = 13118,
  kSourceWin32 = 13119,
  kSourceControl = 13120,
  kSourceNull = 13121,
  kSourceITF = 13122,
  kSourceDispatch = 13123,

  // Error messages: severity and detail
  kSeveritySuccess = 13124,
  kSeverityInformational = 13125,
  kSeverityWarning = 13126,
  kSeverityFatalError = 13127,
  kNoErrorValue = 13128,
  kErrorDetail = 13129,

  // Axis labels
  kAxisMass = 13130,
  kAxisRelativeAbundance = 13131,
  kAxisScan = 13132,
  kAxisTime = 13133,

  // Error messages
  kFileCorrupted = 13134,

  // Peak edges
  kEdgeBaseline = 13135,
  kEdgeValley = 13136,
  kEdgeManual = 13137,
  kEdgePeakConstraint = 13138,
  kEdgeTailingFactor = 13139,
  // The next number, 13141, has no id, so the peak edges and the detection methods are not one
  // unbroken run.
  kEdgeError = 13140,

  // Peak detection methods
  kDetectionSpectralFit = 13142,
  kDetectionHighestPeak = 13143,
  kDetectionNearestPeak = 13144,
  kDetectionSpectralPurity = 13145,
  kDetectionGeneric = 13146,
  kDetectionUserDefined = 13147,

  // Component types
  kComponentAllTypes = 13148,
  kComponentTargetComponent = 13149,
  kComponentInternalStandard = 13150,
  kComponentRTReference = 13151,
  kComponentUndefined = 13152,

  // Peak identification methods
  kIdentificationSpectralFit = 13153,
  // The identification labels have their own ids even where a detection method has the same name:
  // `kDetectionHighestPeak` is 13143 and this is 13154. The two cannot stand in for each other.
  kIdentificationHighestPeak = 13154,
  kIdentificationNearestRT = 13155,

  // Calibration curves
  kCurveLinear = 13156,
  kCurveQuadratic = 13157,
  kCurveLinearLogLog = 13158,
  kCurveQuadraticLogLog = 13159,
  kCurveAverageRF = 13160,
  kCurvePointToPoint = 13161,
  kCurveCubicSpline = 13162,
  kCurveLocallyWeighted = 13163,

  // The origin in a calibration
  kOriginIgnore = 13164,
  kOriginForce = 13165,
  kOriginInclude = 13166,

  // Weightings
  kWeightingEqual = 13167,
  kWeightingOneOverX = 13168,
  kWeightingOneOverX2 = 13169,
  kWeightingOneOverY = 13170,
  kWeightingOneOverY2 = 13171,
  kWeightingOneOverS2 = 13172,

  // Responses
  kResponseArea = 13173,
  kResponseHeight = 13174,

  // MS and analog traces
  kTraceMassRange = 13175,
  // Trace labels lie in three runs: 13175 to 13182, 13409 to 13414 and 13421 to 13425. Adding a
  // trace's position to a single base therefore gives wrong ids beyond the first run.
  kTraceTIC = 13176,
  kTraceBasePeak = 13177,
  kTraceNeutralFragment = 13178,
  kTraceAnalog1 = 13179,
  kTraceAnalog2 = 13180,
  kTraceAnalog3 = 13181,
  kTraceAnalog4 = 13182,

  // Sample types
  kSampleUnknown = 13183,
  kSampleBlank = 13184,
  kSampleQC = 13185,
  kSampleStdClear = 13186,
  kSampleStdUpdate = 13187,
  kSampleStdBracket = 13188,
  kSampleStartBracket = 13189,
  kSampleEndBracket = 13190,
  kSampleProgram = 13191,

  // Peak types
  kPeakMethodSettings = 13192,
  kPeakUserSettings = 13193,
  kPeakManualIntegration = 13194,

  // Further kinds of component and sample
  kRoleSurrogate = 13195,
  // These kinds are numbered apart from the component types, 13148 to 13152, and from the sample
  // types, 13183 to 13191. A mapping that adds to the first id of either group does not reach
  // them.
  kRoleMatrixSpike = 13196,
  kRoleMatrixSpikeDuplicate = 13197,
  kRoleInitialCalibrationStandard = 13198,
  // Numbering jumps from here to 13300.
  kRoleContinuingCalibrationStandard = 13199,

  // Peak status
  kStatusNotFound = 13300,
  kStatusFound = 13301,
  kStatusQCFailed = 13302,
  kStatusQCPassed = 13303,
  kStatusResponseHigh = 13304,
  kStatusResponseLow = 13305,
  // 13307 has no id, so the statuses end here and the algorithms start at 13308.
  kStatusExcluded = 13306,

  // Peak detection algorithms
  kAlgorithmOrigo = 13308,
  kAlgorithmTRIX = 13309,
  kAlgorithmPelkor = 13310,

  // Results types
  kResultsStandard = 13400,
  kResultsQC = 13401,
  kResultsBlank = 13402,
  // Has an id apart from `kSampleUnknown`, 13183, so the two labels can be worded differently.
  kResultsUnknown = 13403,
  // The results types end here; 13405 to 13408 have no ids.
  kResultsAll = 13404,

  // PDA and channel traces
  kTraceWavelengthRange = 13409,
  kTraceTotalScan = 13410,
  kTraceChannelA = 13411,
  kTraceChannelB = 13412,
  kTraceChannelC = 13413,
  kTraceChannelD = 13414,

  // Device types
  kDeviceNone = 13415,
  kDeviceMS = 13416,
  kDeviceAnalog = 13417,
  kDevicePDA = 13418,
  kDeviceUV = 13419,
  kDeviceADCard = 13420,

  // Further traces
  kTraceADCardCh1 = 13421,
  kTraceADCardCh2 = 13422,
  kTraceADCardCh3 = 13423,
  kTraceADCardCh4 = 13424,
  kTraceSpectrumMaximum = 13425,

  // Why a document does not open
  kLaterRevision = 13426,
  kDevelopmentRevision = 13427,
  kDoesNotExist = 13428,

  // Instrument states
  kStateNotConnected = 13429,
  kStateNotReady = 13430,
  kStateReady = 13431,
  kStateRunning = 13432,
  kStateConnected = 13433,
  kStateOff = 13434,
  kStateOn = 13435,
  kStateBadState = 13436,
  kStateStandby = 13437,
  kStateIdle = 13438,
  kStateWaitForInlet = 13439,
  kStateAcquiring = 13440,
  kStateStopPending = 13441,
  kStatePending = 13442,
  kStatePause = 13443,
  kStateLoad = 13444,
  kStateInject = 13445,
  kStateError = 13446,
  kStateWaitingForInjection = 13447,
  kStateInLocal = 13448,
  kStateInitializing = 13449,
  kStateHasInjected = 13450,
  kStateStopPin = 13451,
  kStateStopped = 13452,
  kStateSearching = 13453,
  kStateCleaningWithSolvent = 13454,
  kStateCleaningWithSample = 13455,
  kStateInjectingSample = 13456,

  // Scan modes and polarities
  kScanProfile = 13457,
  kScanCentroid = 13458,
  kScanPositive = 13459,
  kScanNegative = 13460,

  // Ionisation modes
  kIonizationEI = 13461,
  kIonizationCI = 13462,
  kIonizationESI = 13463,
  kIonizationAPCI = 13464,
  kIonizationLD = 13465,
  kIonizationFAB = 13466,
  kIonizationPB = 13467,
  kIonizationTMS = 13468,

  // Storage errors
  kRootStorageNotOpen = 13469,
  kSubstorageNotOpened = 13470,

  // Integrator events, timed and initial
  kEventStartThreshold = 13471,
  kEventEndThreshold = 13472,
  kEventAreaThreshold = 13473,
  kEventPPThreshold = 13474,
  kEventNegativePeaks = 13475,
  kEventBunchFactor = 13476,
  kEventTension = 13477,
  kEventTangentSkim = 13478,
  kEventStartTimeWindow = 13479,
  kEventEndTimeWindow = 13480,
  // Off comes before on for the integrator, while the shoulder and cluster events below put on
  // first. Adding an on/off flag to the first id of a pair thus gives opposite results in the two
  // cases.
  kEventIntegratorOff = 13481,
  kEventIntegratorOn = 13482,
  // Up to `kInitialTension`, an initial setting's id is that of the timed event plus 12: 13471 +
  // 12 = 13483 for the start threshold.
  kInitialStartThreshold = 13483,
  kInitialEndThreshold = 13484,
  kInitialAreaThreshold = 13485,
  kInitialPPThreshold = 13486,
  kInitialNegativePeaks = 13487,
  kInitialBunchFactor = 13488,
  kInitialTension = 13489,
  // From here the distance to the timed event is 11 and no longer 12, because tangent skim has no
  // initial counterpart: 13479 + 11 = 13490.
  kInitialStartTimeWindow = 13490,
  kInitialEndTimeWindow = 13491,
  kEventShouldersOn = 13492,
  kEventShouldersOff = 13493,
  kEventForceClusterOn = 13494,
  kEventForceClusterOff = 13495,
  kEventDisableClusterOn = 13496,
  kEventDisableClusterOff = 13497,

  // Checksum and filter errors
  kChecksumFailed = 13498,
  // The highest id in the list, so 13500 is the first number above them all.
  kBadScanFilter = 13499,
};

}  // namespace Vexmoor::StringId
