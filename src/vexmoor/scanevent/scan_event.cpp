/*
 * Loads, saves and measures scan events. In a file an event is a fixed block, five lists that each
 * begin with a 4-byte count and, from revision 65, a name. `Transfer` moves these parts, and on
 * reading `Upgrade` fills in what an older revision lacked. `StoredBytes` finds the size from the
 * bytes alone, while `GetObjSizeForOffset` takes the list counts from the object. `Transfer`,
 * `ElementSizes` and those counts must keep the lists in the same order.
 */
#include "vexmoor/scanevent/scan_event.h"

#include <array>

namespace Vexmoor {
namespace {

// These revisions are limits in `Upgrade` too; 30 and 51 appear only there, as they left the size
// of the block unchanged.
constexpr std::initializer_list<StoredSize> kOlderSizes = {{31, 24}, {48, 32},  {54, 40},
                                                           {62, 80}, {63, 120}, {65, 128}};
constexpr WORD kFirstRevisionWithName = 65;
constexpr std::size_t kCountBytes = sizeof(std::int32_t);

/// How the revisions below 30 arrange the first bytes of an event.
struct FirstLayout {
  std::uint8_t flags = 0;
  ByteEnum<SFPolarity> polarity;
  ByteEnum<SFScanData> dataType;
  ByteEnum<SFMSOrder> msOrder;
  ByteEnum<SFScanType> scanType;
  ByteEnum<SFSourceCID> sourceFragmentation;
  ByteEnum<SFTurboScan> turboScanMode;
  ByteEnum<SFDep> depDataFlag;
  ByteEnum<SFIonizationMode> ionizationMode;
};
// The fields are read straight from the stored bytes, one byte each, so a wider one would shift
// all that follow.
static_assert(sizeof(FirstLayout) == 9);

void FixupScanEventInfo_Version1(scaneventinfo& info) {
  constexpr int kValid = 1;
  constexpr int kCustom = 2;
  // This has to be a copy, since the writes below go into the same bytes that the old fields
  // occupy.
  const auto old = LoadAt<FirstLayout>(BytesOf(info), 0);
  info.isValid = (old.flags & kValid) != 0 ? 1 : 0;
  info.isCustom = (old.flags & kCustom) != 0 ? 1 : 0;
  info.corona = SFCorona::Any;
  info.detector = SFDetector::Any;
  info.polarity = old.polarity;
  info.dataType = old.dataType;
  info.msOrder = old.msOrder;
  info.scanType = old.scanType;
  info.sourceFragmentation = old.sourceFragmentation;
  info.turboScanMode = old.turboScanMode;
  info.depDataFlag = old.depDataFlag;
  info.ionizationMode = old.ionizationMode;
}

// Each enumeration supplies its own `Any`, because the numbers differ: 2 for SFLock, 1 for
// SFMultiPhotonDissociation, 6 for SFMassAnalyzer.
template <class... Enums>
void SetToAny(ByteEnum<Enums>&... settings) {
  ((settings = Enums::Any), ...);
}

/// Sets what an older revision did not know, some of which lies in that revision's padding.
void Upgrade(scaneventinfo& info, WORD revision) {
  // Has to come first, as it reads raw bytes that later steps overwrite. The steps add up:
  // revision 50 goes through those for 51, 54, 62, 63 and 65.
  if (revision < 30) FixupScanEventInfo_Version1(info);
  if (revision < 31) {
    info.sourceFragmentationType = SFSourceCIDType::Single;
    info.scanTypeIndex = kNoScanTypeIndex;
  }
  if (revision < 48) SetToAny(info.wideband);
  if (revision < 51) info.accurateMass = SEAccurateMass::Off;
  if (revision < 54) {
    SetToAny(info.massAnalyzer, info.sectorScan, info.lock, info.freeRegion, info.ultra,
             info.enhanced, info.multiPhotonDissociation, info.electronCaptureDissociation,
             info.photoIonization);
  }
  if (revision < 62) {
    SetToAny(info.pulsedQDissociation, info.electronTransferDissociation, info.higherenergyCiD);
  }
  if (revision < 63) {
    SetToAny(info.supplementalActivation, info.multiStateActivation, info.compensationVoltage,
             info.compensationVoltageType);
  }
  if (revision < 65) {
    SetToAny(info.multiplex, info.paramA, info.paramB, info.paramF, info.paramK, info.paramR,
             info.paramV);
  }
}

/// The stored size of an element of each list, in the order of the lists.
std::array<std::size_t, 5> ElementSizes(WORD revision) {
  return {static_cast<std::size_t>(CMSReaction::StoredBytes(revision)), sizeof(massrange),
          sizeof(double), sizeof(double), sizeof(massrange)};
}

/// The stored size of the list at `offset`. A negative count reads as one that no file can hold.
std::uint64_t ListBytes(ByteView view, std::uint64_t offset, std::size_t elementBytes) {
  // Three doubles take 4 + 3 * 8 = 28 bytes. A count of -1 loads as 4294967295.
  return Slice(view, offset, kCountBytes + LoadAt<std::uint32_t>(view, offset) * elementBytes)
      .size();
}

std::uint64_t NameBytes(ByteView view, std::uint64_t offset, WORD revision) {
  return revision < kFirstRevisionWithName ? 0 : ListBytes(view, offset, sizeof(char16_t));
}

}  // namespace

int CScanEvent::OnCreate() {
  *this = CScanEvent();
  return 1;
}

void CScanEvent::Transfer(Archive& ar) {
  ar.Block(m_info, kOlderSizes);
  // Only for reading: on saving, this would overwrite live settings.
  if (ar.Reading()) Upgrade(m_info, ar.Revision());
  ar.List(m_reactions);
  ar.List(m_ranges);
  ar.List(m_calibrators);
  ar.List(m_sourceValues);
  ar.List(m_sourceRanges);
  if (ar.Since(kFirstRevisionWithName)) {
    ar.String(m_name);
  } else {
    // An object that is read into again must not keep its former name.
    m_name.Empty();
  }
}

std::uint64_t CScanEvent::StoredBytes(ByteView view, std::uint64_t offset, WORD revision) {
  std::uint64_t size =
      Slice(view, offset, SizeAtRevision(revision, sizeof(scaneventinfo), kOlderSizes)).size();
  for (const std::size_t element : ElementSizes(revision)) {
    // Each list starts where the one before it ended, which is known only once that one's count
    // has been read.
    size += ListBytes(view, offset + size, element);
  }
  return size + NameBytes(view, offset + size, revision);
}

int CScanEvent::GetObjSizeForOffset(ByteView view, std::uint64_t offset, WORD revision) const {
  const std::array counts = {m_reactions.size(), m_ranges.size(), m_calibrators.size(),
                             m_sourceValues.size(), m_sourceRanges.size()};
  const std::array elements = ElementSizes(revision);
  std::uint64_t size = SizeAtRevision(revision, sizeof m_info, kOlderSizes);
  for (std::size_t i = 0; i < counts.size(); ++i) size += kCountBytes + counts[i] * elements[i];
  // The name is measured from the file's bytes just after the lists, so the object's counts must
  // be those stored at `offset`.
  return static_cast<int>(size + NameBytes(view, offset + size, revision));
}

void CScanEvent::NumReactions(int count) { detail::Resize(m_reactions, count); }

void CScanEvent::NumMassRanges(int count) { detail::Resize(m_ranges, count); }

void CScanEvent::NumMassCalibrators(int count) { detail::Resize(m_calibrators, count); }

void CScanEvent::NumSourceFragmentationValues(int count) { detail::Resize(m_sourceValues, count); }

// This is the same list as for source fragmentation, so either setter changes the count for both.
void CScanEvent::NumCompensationVoltageValues(int count) { detail::Resize(m_sourceValues, count); }

void CScanEvent::NumSourceFragmentationMassRanges(int count) {
  detail::Resize(m_sourceRanges, count);
}

}  // namespace Vexmoor
