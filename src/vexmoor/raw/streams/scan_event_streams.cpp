/*
 * Binds, appends and saves scan events, those of the method as one record and those of the scans
 * as a list. For the list, Load takes the count from the run header and hands the stored bytes to
 * m_table, which decodes an event when it is asked for. The getters answer from the table once it
 * has scans, and from m_fallback otherwise. An appended event goes to the stream and the run
 * header's count, and reaches the table at a later Load.
 */
#include "vexmoor/raw/streams/scan_event_streams.h"

#include "vexmoor/raw/run_header.h"

namespace Vexmoor {

CScanEventFileMap::CScanEventFileMap(const CString& mapPrefix, int readOnly)
    : SingleRecordStream(mapPrefix, u"SCANEVENTS", readOnly) {}

int CScanEventFileMap::WriteScanEventData(const CMSScanEvents* events) { return Replace(events); }

// The assignment carries over just the table and the fallback events, so m_runHeader stays null in
// the copy.
CTrailerScanEventFileMap::CTrailerScanEventFileMap(const CTrailerScanEventFileMap& other)
    : CTrailerScanEventFileMap(other.MapPrefix(), 0) {
  *this = other;
}

CTrailerScanEventFileMap& CTrailerScanEventFileMap::operator=(
    const CTrailerScanEventFileMap& other) {
  if (this != &other) {
    m_table = other.m_table;
    m_fallback = other.m_fallback;
  }
  return *this;
}

int CTrailerScanEventFileMap::OnCreate(const CString& path, int createTemporary) {
  m_table.Bind({}, 0, kCurrentRevision);
  m_fallback.SetSize(0);
  return Create(path, createTemporary) && (!createTemporary || OnArrayAddInitialize());
}

std::int64_t CTrailerScanEventFileMap::OnConvert(ByteView view, std::int64_t offset, int readOnly,
                                                 WORD revision) {
  // The base call has to come first, because it binds the events that StoredSize then measures.
  const std::int64_t lead = CFileMap::OnConvert(view, offset, readOnly, revision);
  return lead + static_cast<std::int64_t>(m_table.StoredSize());
}

std::int64_t CTrailerScanEventFileMap::OnConvertForLargeFile(const CMapFileWindow* window,
                                                             std::int64_t offset, int readOnly,
                                                             WORD revision) {
  const std::int64_t lead = CFileMap::OnConvertForLargeFile(window, offset, readOnly, revision);
  return lead + static_cast<std::int64_t>(m_table.StoredSize());
}

int CTrailerScanEventFileMap::WriteScanEventData(const CScanEvent* event) {
  if (!OnArrayAdd(event)) return 0;
  // Load trusts this count, so it is raised only once the append has succeeded; a count ahead of
  // the bytes could make the table refuse them.
  if (m_runHeader) m_runHeader->NumTrailerScanEvents(NumElements());
  return 1;
}

int CTrailerScanEventFileMap::NumScanEventItems() const {
  return m_table.NumScans() > 0 ? m_table.NumScans() : m_fallback.GetSize();
}

CScanEvent CTrailerScanEventFileMap::operator[](int scan) const {
  if (m_table.NumScans() == 0) return m_fallback[scan];
  CScanEvent event;
  m_table.Read(scan, event);
  return event;
}

const CScanEvent& CTrailerScanEventFileMap::GetScanEvent(int scan, CScanEvent& scratch) const {
  // The result lies in m_fallback or is scratch itself, so another call with the same scratch may
  // overwrite it.
  if (m_table.NumScans() == 0) return m_fallback[scan];
  m_table.Read(scan, scratch);
  return scratch;
}

const CScanEvent& CTrailerScanEventFileMap::GetScanEventRef(int scan) const {
  return m_table.NumScans() > 0 ? m_table[scan] : m_fallback[scan];
}

int CTrailerScanEventFileMap::OnSave(File* file) {
  if (NumElements() == 0) return TransferBytes(file, 0);
  if (IsWriter() || m_table.NumScans() == 0) return OnArrayTransfer(file);
  // A writer that was killed may have left an event that the run header does not count.
  std::uint64_t size = kListLeadBytes;
  // StoredSize steps over every event and throws at a damaged one, hence the Attempt; nothing is
  // transferred unless the size is known.
  return Attempt([&] { size += m_table.StoredSize(); }) && TransferBytes(file, size);
}

std::int64_t CTrailerScanEventFileMap::Load(bool resume) {
  // The table borrows the stream's bytes, so it lets go of the old ones even if the new are
  // refused.
  if (!resume || !m_runHeader) m_table.Bind({}, 0, Revision());
  if (!m_runHeader) return 0;
  const int count = AdoptCount(m_runHeader->NumTrailerScanEvents());
  // Data shorter than the lead gives an empty view here instead of a subspan past its end. Extend
  // then refuses any count above 0.
  const std::size_t lead = std::min(Data().size(), kListLeadBytes);
  m_table.Extend(Data().subspan(lead), count);
  return kListLeadBytes;
}

}  // namespace Vexmoor
