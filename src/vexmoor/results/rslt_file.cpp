#include "vexmoor/results/rslt_file.h"

namespace Vexmoor {

CRsltFile::CRsltFile() : CBaseIO(CString(), DocumentType::kResults, {.temporary = 1}) { Open(); }

CRsltFile::CRsltFile(const CString& path, int readOnly)
    : CBaseIO(path, DocumentType::kResults, {.readOnly = readOnly}) {
  Open();
}

CRsltFile::CRsltFile(const CBaseIO* parent)
    : CBaseIO(parent, DocumentType::kResults, detail::Pointee(parent).EndOfFile(),
              /*headerOnly=*/1) {
  Open();
}

CRsltFile::CRsltFile(const CRsltFile& other)
    : CBaseIO(CString(), DocumentType::kResults, {}), m_content(other.m_content) {
  rProcMethod().IsEmbeddedFile(1);
  WatchPeaks();
}

CRsltFile& CRsltFile::operator=(const CRsltFile& other) {
  if (this == &other) return *this;
  m_walk.SlotsChanged();
  m_content = other.m_content;
  WatchPeaks();
  return *this;
}

CRsltFile::~CRsltFile() {
  OnFinish(0);
  rProcMethod().AbortChanges();
}

void CRsltFile::Open() {
  rProcMethod().IsEmbeddedFile(1);
  OnInitialStartup();
}

int CRsltFile::OnCreate() {
  RawfileInfo().StampAsNew();
  return 1;
}

void CRsltFile::WatchPeaks() {
  for (int slot = 0; slot < m_content.peaks.Count(); ++slot) {
    for (const auto& [key, peak] : m_content.peaks[slot]) peak->Watcher(&m_walk);
  }
}

void CRsltFile::Transfer(Archive& ar) {
  ar.Record(m_content.row);
  if (ar.Reading()) m_walk.SlotsChanged();
  {
    // Peaks are filed as they are read; those that were, if reading fails, stay watched.
    const struct Watch {
      CRsltFile& file;
      ~Watch() { file.WatchPeaks(); }
    } watch{*this};
    m_content.peaks.Transfer(ar);
  }
  if (ar.Since(25)) {
    m_content.candidates.Transfer(ar);
    m_content.ions.Transfer(ar);
    ar.Record(m_content.status);
  }
  m_content.method.TransferEmbedded(ar);
  if (ar.Before(25)) {
    QuanPerformed(true);
    QualPeakDetectionPerformed(rProcMethod().PeakDetection().EnableDetection() != 0);
  }
  ar.Record(m_content.auditTrail);
  if (ar.Since(2)) {
    ar.Record(m_content.rawfileInfo);
  } else {
    RawfileInfo().StampAsNew();
  }
}

void CRsltFile::AddPeak(int slot, CPeak* peak) {
  m_walk.SlotChanged(slot);
  m_content.peaks.Add(slot, peak);
  peak->Watcher(&m_walk);
}

int CRsltFile::DeletePeak(int slot, const CString& key) {
  m_walk.SlotChanged(slot);
  return m_content.peaks.Delete(slot, key);
}

int CRsltFile::RenamePeak(int slot, const CString& oldKey, const CString& newKey) {
  m_walk.SlotChanged(slot);
  CPeak* const displaced =
      oldKey != newKey && GetPeak(slot, oldKey) ? GetPeak(slot, newKey) : nullptr;
  const int result = m_content.peaks.Rename(slot, oldKey, newKey);
  if (displaced) displaced->Watcher(nullptr);
  return result;
}

void CRsltFile::DeletePeakArray(int slot) {
  m_walk.SlotChanged(slot);
  m_content.peaks.Clear(slot);
}

void CRsltFile::DeleteAllPeakArrays() {
  m_walk.SlotsChanged();
  m_content.peaks.ClearAll();
}

POSITION CRsltFile::GetStartPosition(int slot, PeakOrder order) {
  m_walk.Start(order);
  return m_content.peaks[slot].Start();
}

}  // namespace Vexmoor
