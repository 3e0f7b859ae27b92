// The settings that scan events and filters share. The numbers are stored in files.
//
// In a filter `Any` matches everything; in a scan event it means "not known" and passes every
// filter. Neither its number nor the order of `On` and `Off` is the same in all settings.
#pragma once

#include "vexmoor/platform/cxx20.h"

#include <cstdint>

namespace Vexmoor {

enum class SFPolarity : std::int32_t { Negative, Positive, Any };
enum class SFScanData : std::int32_t { Centroid, Profile, Any };
enum class SFScanType : std::int32_t { Full, Zoom, SIM, SRM, CRM, Any, Q1MS, Q3MS };
enum class SFMassAnalyzer : std::int32_t { ITMS, TQMS, SQMS, TOFMS, FTMS, Sector, Any };
enum class SFSectorScan : std::int32_t { BScan, EScan, Any };
enum class SFFreeRegion : std::int32_t { First, Second, Any };
enum class SFIonizationMode : std::int32_t { EI, CI, FAB, ESI, APCI, NSI, TSP, FD, MALDI, GD, Any };

/// Every positive n is MSn, named or not.
enum class SFMSOrder : std::int32_t {
  NeutralGain = -3,
  NeutralLoss,
  Parent,
  Any,
  MS1,
  MS2,
  MS3,
  MS4,
  MS5,
  MS6,
  MS7,
  MS8,
  MS9,
  MS10,
};

/// The highest order that a filter can ask for.
inline constexpr int kMaxMSOrder = 100;

constexpr bool CanBeMultiplexed(int msOrder) { return msOrder >= 0 && msOrder <= 2; }

/// The precursors that a filter string of the order may name as bare masses. Each named with an
/// activation or an energy is allowed besides, and after "msx" or "!msx" up to 100 are.
constexpr int PrecursorsOfOrder(int msOrder) {
  return msOrder < 0 ? 1 : msOrder > 1 ? msOrder - 1 : 0;
}

/// Accurate mass in a filter: `On` stands for either kind of calibration.
enum class SFAccurateMass : std::int32_t { Off, On, Internal, External, Any };
/// Accurate mass in a scan event.
enum class SEAccurateMass : std::int32_t { Internal, External, Off };

enum class SFCorona : std::int32_t { On, Off, Any };
enum class SFPhotoIonization : std::int32_t { On, Off, Any };
enum class SFTurboScan : std::int32_t { On, Off, Any };
enum class SFEnhanced : std::int32_t { On, Off, Any };
enum class SFUltra : std::int32_t { On, Off, Any };
enum class SFLock : std::int32_t { On, Off, Any };
enum class SFSourceCID : std::int32_t { On, Off, Any };
enum class SFCompensationVoltage : std::int32_t { On, Off, Any };
enum class SFPulsedQDissociation : std::int32_t { On, Off, Any };
enum class SFElectronTransferDissociation : std::int32_t { On, Off, Any };
enum class SFHigherenergyCiD : std::int32_t { On, Off, Any };

enum class SFDep : std::int32_t { Off, On, Any };
enum class SFWideband : std::int32_t { Off, On, Any };
enum class SFSupplementalActivation : std::int32_t { Off, On, Any };
enum class SFMultiStateActivation : std::int32_t { Off, On, Any };
enum class SFMultiplex : std::int32_t { Off, On, Any };
enum class SFParam_A : std::int32_t { Off, On, Any };
enum class SFParam_B : std::int32_t { Off, On, Any };
enum class SFParam_F : std::int32_t { Off, On, Any };
enum class SFParam_K : std::int32_t { Off, On, Any };
enum class SFParam_R : std::int32_t { Off, On, Any };
enum class SFParam_V : std::int32_t { Off, On, Any };

// While one of these is on, a value goes with it.
enum class SFDetector : std::int32_t { On, Any, Off };
enum class SFMultiPhotonDissociation : std::int32_t { On, Any, Off };
enum class SFElectronCaptureDissociation : std::int32_t { On, Any, Off };

/// How many values describe source fragmentation: none, one, the two ends of a ramp, or one for
/// each scan mass range.
enum class SFSourceCIDType : std::int32_t { NoValue, Single, Ramp, PerRange, Any };
using SFCompensationVoltageType = SFSourceCIDType;

constexpr int ValueCount(SFSourceCIDType type, int ranges) {
  switch (type) {
    case SFSourceCIDType::Single: return 1;
    case SFSourceCIDType::Ramp: return 2;
    case SFSourceCIDType::PerRange: return ranges;
    default: return 0;
  }
}

/// What an entry of a filter's shared list of values is.
enum class SFSourceCIDValid : std::int32_t { SourceFragmentation, NotSet, CompensationVoltage };

enum class SFPrecursorEnergy : std::int32_t { Given, Any };
/// The library stores this mark of a precursor mass range and never interprets it.
enum class SFPrecursorRange : std::uint32_t { NotSet, Set };

enum class SFActivation : std::int32_t { CID, MPD, ECD, PQD, ETD, HCD, Any, SA, PTR, NETD, NPTR };
using RActivation = SFActivation;

// The bits of an activation word. Reactions and filters give bit 0 opposite meanings, and files
// hold both.
inline constexpr std::uint32_t kReactionEnergyValid = 0x1;
inline constexpr std::uint32_t kFilterAnyEnergy = 0x1;
/// The entry is a further activation of the precursor before it.
inline constexpr std::uint32_t kMultipleActivation = 0x1000;
/// What is kept of a word when its energy bit is rewritten.
inline constexpr std::uint32_t kActivationWithoutEnergyBit = 0xFFFE;
/// The bits of a word that hold its `SFActivation`.
inline constexpr std::uint32_t kActivationCode = 0xFF << 1;

constexpr SFActivation ActivationOf(std::uint32_t word) {
  return static_cast<SFActivation>((word & kActivationCode) >> 1);
}
constexpr std::uint32_t ActivationBits(SFActivation activation) {
  return static_cast<std::uint32_t>(activation) << 1;
}

// The bits of a filter's `MetaFilters`: each selects the MSn scans that use that activation.
inline constexpr std::uint32_t kHcdMetaFilter = 1;
inline constexpr std::uint32_t kEtdMetaFilter = 2;
inline constexpr std::uint32_t kCidMetaFilter = 4;

/// A scan event that is in no list; in a filter, any segment and event.
inline constexpr int kNoScanTypeIndex = -1;

/// Packs the low 16 bits of a segment and an event number into a `ScanTypeIndex`.
constexpr int PackScanTypeIndex(int segment, int event) { return segment << 16 | (event & 0xFFFF); }
constexpr int SegmentOf(int scanTypeIndex) { return (scanTypeIndex >> 16) & 0xFFFF; }
constexpr int EventOf(int scanTypeIndex) { return scanTypeIndex & 0xFFFF; }

}  // namespace Vexmoor
