// Opening a raw file, following its run, and choosing among its controllers.
#include "vexmoor/raw/rawfile.h"

#include <algorithm>
#include <stdexcept>

#include "vexmoor/core/file_names.h"
#include "vexmoor/platform/file_system.h"
#include "vexmoor/raw/live_run.h"

namespace Vexmoor {
namespace {

/// Older files have another layout altogether.
constexpr WORD kFirstRevisionWithControllers = 25;
constexpr WORD kFirstRevisionWithAutosampler = 36;

}  // namespace

// Saves take the same mutex while they change what an open relies on, so that it sees the file
// before or after, from its header and length to its streams.
std::optional<NamedMutex> CRawfile::TakeTurn(const CString& path) {
  try {
    if (!path.IsEmpty())
      return NamedMutex(detail::WithDefaultExtension(path, DocumentType::kRaw).ToPath());
  } catch (const CException&) {
    // An open meets the same fault again and reports it; a save is too important to give up.
  }
  return {};
}

CRawfile::CRawfile(const CString& path, int writable) : CRawfile(path, writable, TakeTurn(path)) {}

CRawfile::CRawfile(const CString& path, int writable, const std::optional<NamedMutex>& /*turn*/)
    : CBaseIO(path, DocumentType::kRaw, {.readOnly = writable == 0}) {
  InitializeInternalData();
}

// NOLINTNEXTLINE(bugprone-copy-constructor-init): a copy does not share its source's file.
CRawfile::CRawfile(const CRawfile& other) : CBaseIO(CString(), DocumentType::kRaw, {}) {
  if (DiskFile()) DiscardFile(DiskFile()->Path());
  *this = other;
}

CRawfile& CRawfile::operator=(const CRawfile& other) {
  if (this == &other) return *this;
  m_seqRow = other.m_seqRow;
  m_asInfo = other.m_asInfo;
  m_auditTrail = other.m_auditTrail;
  if (m_stage != Stage::Acquiring) {
    if (!IsReadOnly()) m_table.Detach();  // readers of the run may still be looking at it
    m_table = other.m_table;
  } else {
    for (int i = 0; i < CRawfileInfo::kUserLabels; ++i)
      m_table.UserLabel(other.m_table.UserLabel(i), i);
  }
  return *this;
}

CRawfile::~CRawfile() {
  if (m_stage == Stage::Acquiring) IsMarkedForSaving() ? void(OnFinish(0)) : Abandon();
  if (m_method) m_method->AbortChanges();
}

void CRawfile::InitializeInternalData() {
  m_path = CanonicalPath(FileName().ToPath());
  m_source.file = DiskFile();
  m_fileTooLargeToMap = IsWindowed();
  OnInitialStartup();
  // A writable document is always a new run, which is acquiring once it has been made.
  if (!IsReadOnly() && m_stage == Stage::NotWriting) m_stage = Stage::NotMade;
}

int CRawfile::OnCreate() {
  if (IsReadOnly()) return 1;  // an empty file
  try {
    m_source.run = detail::LiveRun::Begin(m_source.file);
  } catch (const CException& fault) {
    DiscardFile(m_path);
    return Fail(ErrorOf(fault));
  }
  m_source.run->Share(m_table, detail::Role::Creator);
  m_table.OnCreate();
  m_table.BlobStart(-1);
  m_method = std::make_unique<CMethodFile>(this, 1);
  m_seqRow.RawFile(FileName());
  m_stage = Stage::Acquiring;
  SaveChanges();
  return OnFinish(1);
}

std::int64_t CRawfile::OnConvert(std::int64_t offset, int readOnly, WORD revision) {
  if (revision < kFirstRevisionWithControllers) {
    return OnConvertOldZTR(static_cast<DWORD>(offset), readOnly, revision);
  }

  Archive ar = Archive::Reader(View(), static_cast<std::uint64_t>(offset), revision);
  ar.Record(m_seqRow);
  if (ar.Since(kFirstRevisionWithAutosampler)) ar.Record(m_asInfo);
  ar.Record(m_table);
  auto end = static_cast<std::int64_t>(ar.Position());
  if (m_table.HasExpMethod()) {
    // A damaged method keeps its error to itself: the controllers are found by their offsets.
    m_method = std::make_unique<CMethodFile>(this, end);
    end = m_method->EndOfFile();
  }

  if (m_table.InAcquisition()) {
    JoinRun();
  } else {
    m_source.mapping = Mapping();
    m_source.msDataOffset = m_table.MSDataOffset();
  }
  if (m_table.RawInfo().controllerCount > kMaxControllers) ThrowCorrupt("too many controllers");
  if (m_table.NumberOfVirtualControllers() == 0) Fail(DocumentError::kCorrupted);

  decltype(m_devices) devices;
  for (int i = 0; i < m_table.NumberOfVirtualControllers(); ++i)
    devices.push_back(OpenController(i, &end));
  m_devices = std::move(devices);
  SelectFirstController();
  ResetErrorCode();
  return end - offset;
}

// The flag in a file proves nothing: its writer may be dead, or the file a copy or a forgery.
void CRawfile::JoinRun() {
  m_source.run = detail::LiveRun::Join(m_source.file);
  if (!m_source.run) ThrowCorrupt("the run was never sealed");
  m_source.run->Share(m_table, detail::Role::Onlooker);
}

CVirtualData* CRawfile::BuildVirtualDataObject(VirtualControllerInfo& entry, int index) const {
  if (index < 0 || index >= kMaxControllers) return nullptr;
  if (entry.index != index) entry.index = index;  // other processes may be reading the entry
  const CString path = CString::FromPath(m_path);
  const int writableMaps = !IsReadOnly();
  switch (entry.type) {
    case VirtualDeviceType::MS: return new CVirtualMS(path, index, writableMaps);
    case VirtualDeviceType::MSAnalog:
    case VirtualDeviceType::ADCard:
    case VirtualDeviceType::PDA:
    case VirtualDeviceType::UV: return new CVirtualUV(path, entry.type, index, writableMaps);
    case VirtualDeviceType::Status:
      return new CVirtualStatus(path, entry.type, index, writableMaps);
    default: return nullptr;
  }
}

std::unique_ptr<CVirtualData> CRawfile::OpenController(int index, std::int64_t* bytesRead) {
  std::unique_ptr<CVirtualData> device(BuildVirtualDataObject(m_table[index], index));
  if (!device) return nullptr;
  const bool live = m_source.run != nullptr;
  device->m_source = m_source;
  device->FileTooLargeToMap(m_fileTooLargeToMap || live);
  const std::int64_t bytes =
      device->OnConvert(View(), m_table[index].offset, live, StoredRevision());
  if (bytesRead) *bytesRead += bytes;
  return device;
}

// Following a run.

// A controller may have come and gone, its streams with it, between two refreshes. All of it is
// then in the sealed file.
std::unique_ptr<CVirtualData> CRawfile::OpenLateController(int index, bool runIsOver) {
  try {
    return OpenController(index, nullptr);
  } catch (const CException&) {
    if (!runIsOver || !IsReadOnly()) return nullptr;
  }
  CRawfile sealed(CString::FromPath(m_path), 0);
  const auto place = static_cast<std::size_t>(index);
  const bool sameRun = sealed.m_table.RawInfo().created == m_table.RawInfo().created;
  return sameRun && place < sealed.m_devices.size() ? std::move(sealed.m_devices[place]) : nullptr;
}

bool CRawfile::RefreshControllers(bool runIsOver) {
  m_table.ReMapViewOfFile();
  const int count = m_table.NumberOfVirtualControllers();
  m_devices.resize(std::max(m_devices.size(), static_cast<std::size_t>(count)));

  bool refreshed = true;
  bool complete = runIsOver;
  for (int i = 0; i < count; ++i) {
    if (m_table[i].type == VirtualDeviceType::None) continue;
    std::unique_ptr<CVirtualData>& device = m_devices[static_cast<std::size_t>(i)];
    if (!device) device = OpenLateController(i, runIsOver);
    refreshed &= device && device->ReMapViewOfFile();
    complete &= device && device->m_state != CVirtualData::State::Live;
  }
  m_hasFinalCounts = complete;
  SelectFirstController();
  return refreshed;
}

int CRawfile::ReMapViewOfFile() {
  if (!m_source.run || m_hasFinalCounts) return 0;
  try {
    if (!m_source.run->IsOver() && RefreshControllers(false)) return 1;
    // Also when it has ended during that pass, which may have missed the last of it.
    if (m_source.run->IsOver()) RefreshControllers(true);
  } catch (const std::exception& fault) {
    SetLastError(ErrorOf(fault));
  }
  return 0;
}

// Choosing a controller.

void CRawfile::SelectFirstController() {
  m_current = m_devices.empty() ? nullptr : m_devices.front().get();
}

int CRawfile::ControllerNumberToIndex(VirtualDeviceType type, int number) const {
  if (type == VirtualDeviceType::None) return -1;
  int seen = 0;
  for (int i = 0; i < m_table.NumberOfVirtualControllers(); ++i) {
    if (m_table[i].type == type && ++seen == number) return i;
  }
  return -1;
}

int CRawfile::ControllerIndexToNumber(VirtualDeviceType type, int index) const {
  if (type < VirtualDeviceType::MS || type > VirtualDeviceType::Status) return -1;
  if (index < 0 || index >= m_table.NumberOfVirtualControllers()) return -1;
  if (m_table[index].type != type || m_table[index].index != index) return -1;
  int number = 0;
  for (int i = 0; i <= index; ++i) number += m_table[i].type == type;
  return number;
}

int CRawfile::EnumerateVirtualControllers(int max, VirtualDeviceType* types) const {
  const int count = m_table.NumberOfVirtualControllers();
  for (int i = 0; types && i < std::min(count, max); ++i) types[i] = m_table[i].type;
  return count;
}

CVirtualData* CRawfile::SetVirtualDataObject(VirtualDeviceType type, int number) {
  if (type == VirtualDeviceType::None) return m_current;
  const int index = ControllerNumberToIndex(type, number);
  if (index == -1 || type < VirtualDeviceType::MS || type > VirtualDeviceType::Status)
    return nullptr;
  // A writing document knows of a controller before a refresh has made its device.
  const auto place = static_cast<std::size_t>(index);
  return m_current = place < m_devices.size() ? m_devices[place].get() : nullptr;
}

CVirtualMS* CRawfile::GetVirtualMS() {
  return dynamic_cast<CVirtualMS*>(SetVirtualDataObject(VirtualDeviceType::MS, 1));
}

// Queries.

CMethodFile& CRawfile::Method() const {
  if (!m_method) m_method = std::make_unique<CMethodFile>();
  return *m_method;
}

const runheader& CRawfile::GetRunHeader() const {
  static constexpr runheader kNoRun;
  return m_current ? m_current->GetRunHeader() : kNoRun;
}

const CErrorLogItem& CRawfile::GetErrorLog(int index) const {
  if (!m_current) throw std::invalid_argument("No controller is current.");
  return m_current->GetErrorLog(index);
}

int CRawfile::FindScanPosition(double time) const {
  if (!m_current) return 0;
  if (GetVirtualDeviceType() == VirtualDeviceType::Status)
    return m_current->m_statusLog.FindScanPosition(time);
  return m_current->FindScanPosition(time);
}

}  // namespace Vexmoor
