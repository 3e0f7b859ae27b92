/*
 * Lays out the settings of a stored filter as one record of 224 bytes, with the members in the
 * order of the revisions that added them. The assertions at the end fix its size and three
 * offsets, so a member that is inserted, dropped or resized stops the build instead of shifting
 * the stored data.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/scanevent/scan_enums.h"

namespace Vexmoor {

/// The fixed part of a stored filter. As it starts, it passes every scan.
struct Filter {
  SFScanData scanData = SFScanData::Any;
  SFPolarity polarity = SFPolarity::Any;
  // 0 means that no order is asked for; `CVX_FilterStruct::ToCFilter` writes it when the text
  // named none.
  std::int32_t msOrder = 0;
  SFDep dependent = SFDep::Any;
  SFSourceCID sourceFragmentation = SFSourceCID::Any;
  SFScanType scanType = SFScanType::Any;
  std::int32_t isComplete = 1;
  // from revision 14
  SFTurboScan turboScan = SFTurboScan::Any;
  // from revision 25
  SFIonizationMode ionizationMode = SFIonizationMode::Any;
  SFCorona corona = SFCorona::Any;
  SFDetector detector = SFDetector::Any;
  // `detector` ends at byte 44 and a double needs a multiple of 8, so the gap up to 48 is spelled
  // out. As a member it is zeroed, whereas padding from the compiler would have no defined
  // content.
  std::uint8_t padding1[4] = {};
  double detectorValue = 0.0;
  // from revision 31
  SFSourceCIDType sourceFragmentationType = SFSourceCIDType::Any;
  // Holds segment and scan event packed into one number, or `kNoScanTypeIndex` when neither is
  // asked for.
  std::int32_t scanTypeIndex = kNoScanTypeIndex;
  // from revision 48
  SFWideband wideband = SFWideband::Any;
  // from revision 51
  SFAccurateMass accurateMass = SFAccurateMass::Any;
  // from revision 54
  SFMassAnalyzer massAnalyzer = SFMassAnalyzer::Any;
  SFSectorScan sectorScan = SFSectorScan::Any;
  SFLock lock = SFLock::Any;
  SFFreeRegion freeRegion = SFFreeRegion::Any;
  SFUltra ultra = SFUltra::Any;
  SFEnhanced enhanced = SFEnhanced::Any;
  SFMultiPhotonDissociation multiPhotonDissociation = SFMultiPhotonDissociation::Any;
  std::uint8_t padding2[4] = {};
  double multiPhotonDissociationValue = 0.0;
  SFElectronCaptureDissociation electronCaptureDissociation = SFElectronCaptureDissociation::Any;
  std::uint8_t padding3[4] = {};
  double electronCaptureDissociationValue = 0.0;
  SFPhotoIonization photoIonization = SFPhotoIonization::Any;
  // from revision 62
  SFPulsedQDissociation pulsedQDissociation = SFPulsedQDissociation::Any;
  // Needs no padding before it, since the setting above fills bytes 132 to 135 and this starts at
  // 136.
  double pulsedQDissociationValue = 0.0;
  SFElectronTransferDissociation electronTransferDissociation = SFElectronTransferDissociation::Any;
  std::uint8_t padding4[4] = {};
  double electronTransferDissociationValue = 0.0;
  SFHigherenergyCiD higherenergyCiD = SFHigherenergyCiD::Any;
  std::uint8_t padding5[4] = {};
  double higherenergyCiDValue = 0.0;
  // from revision 63
  SFSupplementalActivation supplementalActivation = SFSupplementalActivation::Any;
  SFMultiStateActivation multiStateActivation = SFMultiStateActivation::Any;
  SFCompensationVoltage compensationVoltage = SFCompensationVoltage::Any;
  SFCompensationVoltageType compensationVoltageType = SFCompensationVoltageType::Any;
  // from revision 65
  SFMultiplex multiplex = SFMultiplex::Any;
  SFParam_A paramA = SFParam_A::Any;
  SFParam_B paramB = SFParam_B::Any;
  SFParam_F paramF = SFParam_F::Any;
  SFParam_K paramK = SFParam_K::Any;
  SFParam_R paramR = SFParam_R::Any;
  SFParam_V paramV = SFParam_V::Any;
  // Ends the record at byte 224, a multiple of 8, so there is no padding after it.
  std::uint32_t metaFilters = 0;
};
static_assert(sizeof(Filter) == 224);
static_assert(offsetof(Filter, detectorValue) == 48);
// The parts of revisions 62 and 65 begin at bytes 132 and 192.
static_assert(offsetof(Filter, pulsedQDissociation) == 132);
static_assert(offsetof(Filter, multiplex) == 192);

}  // namespace Vexmoor
