/*
 * Fixes the byte layout of a scan event's settings, 136 bytes in all. Enumerations take one byte
 * through `ByteEnum`, and named padding puts each double on a multiple of 8. Fields are grouped by
 * the revision that brought them, with later groups at the end, so earlier offsets stay put as the
 * record grows. The assertions at the end guard that layout.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/scanevent/scan_enums.h"

namespace Vexmoor {

/// An enumeration stored in one signed byte. It starts as `Any`.
template <class Enum>
class ByteEnum {
 public:
  // The cast keeps only the low eight bits, so an enumerator must lie between -128 and 127; 200
  // would come back as -56. Both conversions are implicit, which lets accessors pass plain
  // enumerations in and out.
  constexpr ByteEnum(Enum value = Enum::Any) : m_value(static_cast<std::int8_t>(value)) {}
  constexpr operator Enum() const { return static_cast<Enum>(m_value); }

 private:
  std::int8_t m_value;
};

/// The fixed part of a stored scan event.
struct scaneventinfo {
  std::int8_t isValid = 0;
  std::int8_t isCustom = 0;
  ByteEnum<SFCorona> corona;
  ByteEnum<SFDetector> detector;
  ByteEnum<SFPolarity> polarity;
  ByteEnum<SFScanData> dataType;
  ByteEnum<SFMSOrder> msOrder;
  ByteEnum<SFScanType> scanType;
  ByteEnum<SFSourceCID> sourceFragmentation;
  ByteEnum<SFTurboScan> turboScanMode;
  ByteEnum<SFDep> depDataFlag;
  ByteEnum<SFIonizationMode> ionizationMode;
  // Twelve one-byte fields come before this, so four bytes bring `detectorValue` to offset 16.
  // Named, zeroed padding also gives these bytes a defined content.
  std::uint8_t padding1[4] = {};
  double detectorValue = 0.0;
  // from revision 31
  ByteEnum<SFSourceCIDType> sourceFragmentationType;
  std::uint8_t padding2[3] = {};
  // With this default, a filter's test accepts the event whatever index the filter asks for.
  std::int32_t scanTypeIndex = kNoScanTypeIndex;
  // from revision 48
  ByteEnum<SFWideband> wideband;
  std::uint8_t padding3[3] = {};
  // Stored at the enumeration's full width and not as a `ByteEnum`, and it starts as `Off`, not
  // `Any`.
  SEAccurateMass accurateMass = SEAccurateMass::Off;
  // from revision 54
  ByteEnum<SFMassAnalyzer> massAnalyzer;
  ByteEnum<SFSectorScan> sectorScan;
  ByteEnum<SFLock> lock;
  ByteEnum<SFFreeRegion> freeRegion;
  ByteEnum<SFUltra> ultra;
  ByteEnum<SFEnhanced> enhanced;
  ByteEnum<SFMultiPhotonDissociation> multiPhotonDissociation;
  std::uint8_t padding4[1] = {};
  double multiPhotonDissociationValue = 0.0;
  ByteEnum<SFElectronCaptureDissociation> electronCaptureDissociation;
  std::uint8_t padding5[7] = {};
  double electronCaptureDissociationValue = 0.0;
  ByteEnum<SFPhotoIonization> photoIonization;
  // from revision 62
  ByteEnum<SFPulsedQDissociation> pulsedQDissociation;
  // Six bytes and not seven: `photoIonization` at 72 and `pulsedQDissociation` at 73 share the
  // eight bytes before the value at 80.
  std::uint8_t padding6[6] = {};
  double pulsedQDissociationValue = 0.0;
  ByteEnum<SFElectronTransferDissociation> electronTransferDissociation;
  std::uint8_t padding7[7] = {};
  double electronTransferDissociationValue = 0.0;
  ByteEnum<SFHigherenergyCiD> higherenergyCiD;
  std::uint8_t padding8[7] = {};
  double higherenergyCiDValue = 0.0;
  // from revision 63
  ByteEnum<SFSupplementalActivation> supplementalActivation;
  ByteEnum<SFMultiStateActivation> multiStateActivation;
  ByteEnum<SFCompensationVoltage> compensationVoltage;
  ByteEnum<SFCompensationVoltageType> compensationVoltageType;
  // from revision 65
  ByteEnum<SFMultiplex> multiplex;
  ByteEnum<SFParam_A> paramA;
  ByteEnum<SFParam_B> paramB;
  ByteEnum<SFParam_F> paramF;
  ByteEnum<SFParam_K> paramK;
  ByteEnum<SFParam_R> paramR;
  ByteEnum<SFParam_V> paramV;
  std::uint8_t padding9[5] = {};
};
// The size alone would miss two fields that changed places, so three offsets are pinned too. The
// first is 24 + 1 + 3 = 28.
static_assert(sizeof(scaneventinfo) == 136);
static_assert(offsetof(scaneventinfo, scanTypeIndex) == 28);
static_assert(offsetof(scaneventinfo, photoIonization) == 72);
static_assert(offsetof(scaneventinfo, multiplex) == 124);

}  // namespace Vexmoor
