#pragma once

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/document.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/procmethod/peak/peak.h"
#include "vexmoor/procmethod/proc_method.h"
#include "vexmoor/raw/rawfile_info.h"
#include "vexmoor/raw/seq_row.h"
#include "vexmoor/results/find_candidate.h"
#include "vexmoor/results/peak_order.h"
#include "vexmoor/results/processing_status.h"
#include "vexmoor/results/qualifier_ion.h"

namespace Vexmoor {

namespace detail {
class PeakWalk;
}  // namespace detail

/// A results file (.RST): what processing found in one sample, and the method that it used. It is
/// read whole when it is opened; `CBaseIO` says how it is saved.
///
/// Peaks, find candidates and qualifier ions lie in numbered slots, of which a new file has 2, 2
/// and 5, each record under its `KeyName`; keys compare exactly. The file owns the records. Adding
/// takes over one that was made with `new` and destroys the one that had its key; adding one that
/// is already filed changes nothing. Deleting destroys, and returns 0 when there was none.
///
/// A slot that does not exist reads as empty; adding to it throws `std::invalid_argument`, and the
/// record stays the caller's.
class CRsltFile : public CBaseIO {
 public:
  /// A new, temporary document without a file.
  CRsltFile();
  CRsltFile(const CString& path, int readOnly);
  /// Only the header that follows `parent` in its file. The content has its defaults, and is never
  /// saved.
  explicit CRsltFile(const CBaseIO* parent);
  /// Copying and assigning take the content, but not the header or the file.
  CRsltFile(const CRsltFile& other);
  CRsltFile& operator=(const CRsltFile& other);
  ~CRsltFile() override;

  CSeqRow& rSeqRow() { return m_content.row; }
  const CSeqRow& rSeqRow() const { return m_content.row; }
  /// Saved with this document, and never on its own.
  CProcMethod& rProcMethod() { return m_content.method; }
  const CProcMethod& rProcMethod() const { return m_content.method; }
  CRawfileInfo& RawfileInfo() { return m_content.rawfileInfo; }
  const CRawfileInfo& RawfileInfo() const { return m_content.rawfileInfo; }

  CAuditTrail& AuditTrail() { return m_content.auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_content.auditTrail; }
  int NumAudits() const { return AuditTrail().NumAudits(); }
  CAuditData operator[](int index) const { return AuditTrail()[index]; }

  bool QuanPerformed() const { return m_content.status.QuanPerformed(); }
  void QuanPerformed(bool done) { m_content.status.QuanPerformed(done); }
  bool QualPeakDetectionPerformed() const { return m_content.status.QualPeakDetectionPerformed(); }
  void QualPeakDetectionPerformed(bool done) { m_content.status.QualPeakDetectionPerformed(done); }
  bool SpecEnhancementPerformed() const { return m_content.status.SpecEnhancementPerformed(); }
  void SpecEnhancementPerformed(bool done) { m_content.status.SpecEnhancementPerformed(done); }
  bool LibrarySearchPerformed() const { return m_content.status.LibrarySearchPerformed(); }
  void LibrarySearchPerformed(bool done) { m_content.status.LibrarySearchPerformed(done); }
  bool QualPerformed() const { return m_content.status.QualPerformed(); }

  // Peaks.

  int NumPeaks(int slot) const;
  CPeak* GetPeak(int slot, const CString& key) const;
  void AddPeak(int slot, CPeak* peak);
  void AddOrReplacePeak(int slot, CPeak* peak) { AddPeak(slot, peak); }
  int DeletePeak(int slot, const CString& key);
  /// Returns 0 on success, and 1 when there is no such peak. One that had `newKey` leaves the slot,
  /// but stays alive until the document is destroyed: do not delete it. Adding it takes it back.
  int RenamePeak(int slot, const CString& oldKey, const CString& newKey);
  void DeletePeakArray(int slot);
  void DeleteAllPeakArrays();

  /// Starts the document's one walk through peaks. An ordered walk returns one peak for each
  /// distinct apex time above 0 and below 999999.9, the first by key. Each step returns the peak
  /// of the next apex time after (or before) the one that the last step returned, as the slot's
  /// peaks stand then: it sees peaks that were added, deleted or given another apex time
  /// meanwhile, save a time written through a pointer that `CPeak::pPeakInfo` gave before the
  /// last step. The first step sorts the slot, and so does the first after the slot was emptied or
  /// the file assigned or read; any other costs log n for each peak that entered or left the slot
  /// or whose time may have changed, and otherwise little more than a step through the sorted
  /// peaks. Threads may each work on their own peaks of the file, through any member, as long as
  /// none of them walks or changes the file meanwhile.
  POSITION GetStartPosition(int slot, PeakOrder order);
  /// Null at the end, which an ordered walk can reach while `pos` is not yet null.
  CPeak* GetNextAssoc(int slot, POSITION& pos);

  // Find candidates, walked by key.

  int NumFindCandidates(int slot) const;
  CFindCandidate* GetFindCandidate(int slot, const CString& key) const;
  void AddFindCandidate(int slot, CFindCandidate* candidate);
  void AddOrReplaceFindCandidate(int slot, CFindCandidate* candidate) {
    AddFindCandidate(slot, candidate);
  }
  int DeleteFindCandidate(int slot, const CString& key);
  POSITION GetFindCandidateStartPosition(int slot) const;
  CFindCandidate* GetNextAssocFindCandidate(int slot, POSITION& pos) const;
  void DeleteFindCandidateArray(int slot);
  void DeleteAllFindCandidatesArrays();

  // Qualifier ions, walked by key.

  int NumQualifierIons(int slot) const;
  CQualifierIon* GetQualifierIon(int slot, const CString& key) const;
  void AddQualifierIon(int slot, CQualifierIon* ion);
  void AddOrReplaceQualifierIon(int slot, CQualifierIon* ion) { AddQualifierIon(slot, ion); }
  int DeleteQualifierIon(int slot, const CString& key);
  POSITION GetQualifierIonStartPosition(int slot) const;
  CQualifierIon* GetNextAssocQualifierIon(int slot, POSITION& pos) const;
  void DeleteQualifierIonArray(int slot);
  void DeleteAllQualifierIonsArrays();

 protected:
  int OnCreate() override;
  void Transfer(Archive& ar) override;

 private:
  struct Content {
    CSeqRow row;
    CProcessingStatus status;
    CProcMethod method;
    CAuditTrail auditTrail;
    CRawfileInfo rawfileInfo;
  };

  /// The slots of peaks, find candidates and qualifier ions.
  struct Records;

  void Open();
  /// Lets every filed peak tell the walk of its apex time.
  void WatchPeaks();

  Content m_content;
  detail::Owner<Records> m_records;
  detail::Owner<detail::PeakWalk> m_walk;  // never null
};

}  // namespace Vexmoor
