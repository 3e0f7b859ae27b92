/*
 * Keeps the contents of a results document in memory and carries them to and from its archive.
 * Candidates and ions go straight to their keyed slots, whereas a change to the peaks must also
 * reach m_walk, which holds the order of the one peak walk. The walk hears of single peaks through
 * Left and Entered, and of wholesale changes through SlotChanged or SlotsChanged. Peaks that
 * arrive by copy, assignment or reading have to be registered with it by WatchPeaks.
 */
#include "vexmoor/results/rslt_file.h"

#include "vexmoor/results/keyed_slots.h"
#include "vexmoor/results/peak_walk.h"

namespace Vexmoor {

struct CRsltFile::Records {
  detail::KeyedSlots<CPeak> peaks{2};
  detail::KeyedSlots<CFindCandidate> candidates{2};
  detail::KeyedSlots<CQualifierIon> ions{5};
};

CRsltFile::CRsltFile()
    : CBaseIO(CString(), DocumentType::kResults, {.temporary = 1}),
      m_records(new Records),
      m_walk(new detail::PeakWalk) {
  Open();
}

CRsltFile::CRsltFile(const CString& path, int readOnly)
    : CBaseIO(path, DocumentType::kResults, {.readOnly = readOnly}),
      m_records(new Records),
      m_walk(new detail::PeakWalk) {
  Open();
}

CRsltFile::CRsltFile(const CBaseIO* parent)
    : CBaseIO(parent, DocumentType::kResults, detail::Pointee(parent).EndOfFile(),
              /*headerOnly=*/1),
      m_records(new Records),
      m_walk(new detail::PeakWalk) {
  Open();
}

// Starts with a walk of its own, since the other's belongs to the other document's peaks, and
// makes the copied peaks report to it. Open is not called, so no startup runs.
CRsltFile::CRsltFile(const CRsltFile& other)
    : CBaseIO(CString(), DocumentType::kResults, {}),
      m_content(other.m_content),
      m_records(new Records(*other.m_records)),
      m_walk(new detail::PeakWalk) {
  rProcMethod().IsEmbeddedFile(1);
  WatchPeaks();
}

CRsltFile& CRsltFile::operator=(const CRsltFile& other) {
  if (this == &other) return *this;
  // Comes before the old peaks are replaced, so that the walk does not keep an order made of peaks
  // that are gone.
  m_walk->SlotsChanged();
  m_content = other.m_content;
  *m_records = *other.m_records;
  WatchPeaks();
  return *this;
}

CRsltFile::~CRsltFile() {
  // Has to run here: in the base's destructor the content would be gone, and virtual calls would
  // no longer reach this class's Transfer.
  OnFinish(0);
  rProcMethod().AbortChanges();
}

// Called from constructor bodies, when the members exist and virtual calls reach this class's
// OnCreate and Transfer. The method is marked as embedded before startup can touch it.
void CRsltFile::Open() {
  rProcMethod().IsEmbeddedFile(1);
  OnInitialStartup();
}

int CRsltFile::OnCreate() {
  RawfileInfo().StampAsNew();
  return 1;
}

void CRsltFile::WatchPeaks() {
  for (int slot = 0; slot < m_records->peaks.Count(); ++slot) {
    for (const auto& [key, peak] : m_records->peaks[slot]) peak->Watcher(m_walk.get());
  }
}

void CRsltFile::Transfer(Archive& ar) {
  ar.Record(m_content.row);
  if (ar.Reading()) m_walk->SlotsChanged();
  {
    // Peaks are filed as they are read; those that were, if reading fails, stay watched.
    const struct Watch {
      CRsltFile& file;
      ~Watch() { file.WatchPeaks(); }
    } watch{*this};
    m_records->peaks.Transfer(ar);
  }
  if (ar.Since(25)) {
    m_records->candidates.Transfer(ar);
    m_records->ions.Transfer(ar);
    ar.Record(m_content.status);
  }
  m_content.method.TransferEmbedded(ar);
  // Older files hold no status. For revision 20, quantitation counts as done, and peak detection
  // counts as done if the method enables it, which is why this follows the method's transfer.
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
  // Adding throws for a null peak, and changes nothing for one that is filed already.
  const CString key = peak ? peak->KeyName() : CString();
  CPeak* const before = GetPeak(slot, key);
  m_records->peaks.Add(slot, peak);
  // Tells the walk only of a real change. If B had the key and A is added, B leaves and A enters;
  // if A was there already, or is filed elsewhere and so was not added here, neither happens. Add
  // destroys B, so `before` is by then only an address, not to be read through.
  if (before != peak && GetPeak(slot, key) == peak) {
    if (before) m_walk->Left(slot, before);
    m_walk->Entered(slot, peak, key);
  }
  peak->Watcher(m_walk.get());
}

int CRsltFile::DeletePeak(int slot, const CString& key) {
  // Told while the peak still exists, as Delete destroys it.
  if (const CPeak* peak = GetPeak(slot, key)) m_walk->Left(slot, peak);
  return m_records->peaks.Delete(slot, key);
}

int CRsltFile::RenamePeak(int slot, const CString& oldKey, const CString& newKey) {
  CPeak* const renamed = GetPeak(slot, oldKey);
  if (!renamed) return 1;
  // With equal keys this would find the renamed peak itself, which would then lose its watcher.
  CPeak* const displaced = oldKey != newKey ? GetPeak(slot, newKey) : nullptr;
  m_walk->Left(slot, renamed);
  if (displaced) {
    m_walk->Left(slot, displaced);
    // The displaced peak lives on outside the slot, so its changes must no longer reach the walk.
    displaced->Watcher(nullptr);
  }
  const int result = m_records->peaks.Rename(slot, oldKey, newKey);
  m_walk->Entered(slot, renamed, newKey);
  return result;
}

void CRsltFile::DeletePeakArray(int slot) {
  m_walk->SlotChanged(slot);
  m_records->peaks.Clear(slot);
}

void CRsltFile::DeleteAllPeakArrays() {
  m_walk->SlotsChanged();
  m_records->peaks.ClearAll();
}

POSITION CRsltFile::GetStartPosition(int slot, PeakOrder order) {
  // The order is kept by the document and not by the position, so a start on one slot also
  // replaces the order of an unfinished walk on another.
  m_walk->Start(order);
  return m_records->peaks[slot].Start();
}

int CRsltFile::NumPeaks(int slot) const { return m_records->peaks[slot].Count(); }

CPeak* CRsltFile::GetPeak(int slot, const CString& key) const {
  return m_records->peaks[slot].Find(key);
}

CPeak* CRsltFile::GetNextAssoc(int slot, POSITION& pos) {
  return m_walk->Next(slot, m_records->peaks[slot], pos);
}

int CRsltFile::NumFindCandidates(int slot) const { return m_records->candidates[slot].Count(); }

CFindCandidate* CRsltFile::GetFindCandidate(int slot, const CString& key) const {
  return m_records->candidates[slot].Find(key);
}

void CRsltFile::AddFindCandidate(int slot, CFindCandidate* candidate) {
  m_records->candidates.Add(slot, candidate);
}

int CRsltFile::DeleteFindCandidate(int slot, const CString& key) {
  return m_records->candidates.Delete(slot, key);
}

POSITION CRsltFile::GetFindCandidateStartPosition(int slot) const {
  return m_records->candidates[slot].Start();
}

CFindCandidate* CRsltFile::GetNextAssocFindCandidate(int slot, POSITION& pos) const {
  return m_records->candidates[slot].Next(pos);
}

void CRsltFile::DeleteFindCandidateArray(int slot) { m_records->candidates.Clear(slot); }

void CRsltFile::DeleteAllFindCandidatesArrays() { m_records->candidates.ClearAll(); }

int CRsltFile::NumQualifierIons(int slot) const { return m_records->ions[slot].Count(); }

CQualifierIon* CRsltFile::GetQualifierIon(int slot, const CString& key) const {
  return m_records->ions[slot].Find(key);
}

void CRsltFile::AddQualifierIon(int slot, CQualifierIon* ion) { m_records->ions.Add(slot, ion); }

int CRsltFile::DeleteQualifierIon(int slot, const CString& key) {
  return m_records->ions.Delete(slot, key);
}

POSITION CRsltFile::GetQualifierIonStartPosition(int slot) const {
  return m_records->ions[slot].Start();
}

CQualifierIon* CRsltFile::GetNextAssocQualifierIon(int slot, POSITION& pos) const {
  return m_records->ions[slot].Next(pos);
}

void CRsltFile::DeleteQualifierIonArray(int slot) { m_records->ions.Clear(slot); }

void CRsltFile::DeleteAllQualifierIonsArrays() { m_records->ions.ClearAll(); }

}  // namespace Vexmoor
