/*
 * Keeps the controller table of a raw file in a record that a writer updates while others read it,
 * and moves it to and from the archive. The record is reached through `Target()`, and a separate
 * information block carries a second acquisition flag. Labels and computer name belong to each
 * object, so they pass on only by copying or through `Transfer`.
 */
#include "vexmoor/raw/rawfile_info.h"

#include <algorithm>
#include <stdexcept>

#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/user.h"

namespace Vexmoor {
namespace {

constexpr int kComputerNameLimit = 15;

// Converts all 64 entries, whatever the count says, so that later code needs only the 64-bit
// fields.
void Widen(RawfileInfo& info) {
  info.msDataOffset = info.msDataOffset32;
  std::ranges::transform(info.controllers32, info.controllers.begin(), [](const auto& old) {
    return VirtualControllerInfo{old.type, old.index, old.offset};
  });
}

}  // namespace

CRawfileInfo::CRawfileInfo(const CString& prefix, int readOnly)
    : LiveRecord(u"QDRA_RAWFILEINFO", prefix, readOnly) {
  CreateBuffer(prefix, prefix);
}

// The copy gets no information block, so its `InAcquisition` goes by the record alone.
CRawfileInfo::CRawfileInfo(const CRawfileInfo& other)
    : LiveRecord(other), m_userLabels(other.m_userLabels), m_computerName(other.m_computerName) {}

CRawfileInfo& CRawfileInfo::operator=(const CRawfileInfo& other) {
  if (this == &other) return *this;
  LiveRecord::operator=(other);
  m_userLabels = other.m_userLabels;
  m_computerName = other.m_computerName;
  return *this;
}

void CRawfileInfo::CreateBuffer(const CString& prefix, const CString& tag) {
  using Named = detail::NamedBlock<BufferInfo>;
  m_information =
      Named::Share(std::make_shared<Named>(tag + u"QDRA_RAWFILEINFO_BUFFER", prefix, 0));
}

void CRawfileInfo::Attach(std::shared_ptr<RawfileInfo> table,
                          std::shared_ptr<BufferInfo> information, detail::Role role) {
  LiveRecord::Attach(std::move(table), role);
  m_information = std::move(information);
}

int CRawfileInfo::InAcquisition() const {
  return LoadAcquire(Target().inAcquisition) != 0 ||
         (m_information && LoadAcquire(m_information->inAcquisition) != 0);
}

// The check comes first, so a table without an information block throws before anything is
// stamped.
int CRawfileInfo::OnCreate() {
  if (!m_information) throw std::runtime_error("CBufferInfo::lpBuffer is NULL");
  if (!IsOnlooker()) StoreRelease(m_information->inAcquisition, 1);
  StampAsNew();
  return 1;
}

void CRawfileInfo::StampAsNew() {
  m_computerName = ComputerName().Left(kComputerNameLimit);
  Target().created = UniversalTime();
  // Raised last, after the creation time is in the record.
  InAcquisition(1);
}

int CRawfileInfo::NumberOfVirtualControllers() const {
  // A stored count of 70 reads as 64 and one of -1 as 0, which keeps loops over the entries inside
  // the array.
  return std::clamp(LoadAcquire(Target().controllerCount), 0, kMaxControllers);
}

int CRawfileInfo::NumberOfVirtualControllersOfType(VirtualDeviceType type) const {
  if (type == VirtualDeviceType::None) return 0;
  const auto first = Target().controllers.begin();
  return static_cast<int>(std::ranges::count(first, first + NumberOfVirtualControllers(), type,
                                             &VirtualControllerInfo::type));
}

VirtualControllerInfo& CRawfileInfo::operator[](int index) {
  return detail::At(Target().controllers, index);
}

const VirtualControllerInfo& CRawfileInfo::operator[](int index) const {
  return detail::At(Target().controllers, index);
}

// A bad index throws before the count changes. Storing over an existing entry still raises the
// count.
void CRawfileInfo::AddControllerInfo(const VirtualControllerInfo& info, int index) {
  (*this)[index] = info;
  NumberOfVirtualControllers(NumberOfVirtualControllers() + 1);
}

int CRawfileInfo::GetNextAvailableControllerIndex() {
  return std::atomic_ref(Target().nextControllerIndex).fetch_add(1);
}

CString CRawfileInfo::UserLabel(int index) const { return detail::At(m_userLabels, index); }

void CRawfileInfo::UserLabel(const CString& text, int index) {
  detail::At(m_userLabels, index) = text;
}

CRawfileInfo::YesNoMaybe CRawfileInfo::operator==(const CRawfileInfo& other) const {
  // If just one name is empty, the names differ and the answer is `No`.
  if (m_computerName.IsEmpty() && other.m_computerName.IsEmpty()) return Maybe;
  const bool same =
      Target().created == other.Target().created && m_computerName == other.m_computerName;
  return same ? Yes : No;
}

void CRawfileInfo::Transfer(Archive& ar) {
  RawfileInfo info;
  if (!ar.Reading()) detail::CopyShared(Target(), info);
  // Each pair gives a revision and the bytes stored before it: below 64 the record ends after
  // `controllers32`, at 36 + 64 * 12 = 804.
  ar.Block(info, {{7, 4}, {25, 20}, {64, 804}, {65, 1840}});
  if (ar.Reading()) {
    if (ar.Before(64)) Widen(info);
    // The default of 0 would pass for a blob offset.
    if (ar.Before(65)) info.blobStart = -1;
    if (IsCreator()) Target() = info;
    ReMapViewOfFile();
  }

  for (CString& label : m_userLabels) ar.String(label);
  if (ar.Since(7)) {
    ar.String(m_computerName);
  } else {
    // Clears a name left from earlier use of this object.
    m_computerName.Empty();
  }
}

}  // namespace Vexmoor
