#pragma once

#include <memory>
#include <vector>

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/document.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/results/bracket/bracket.h"
#include "vexmoor/results/bracket/bracket_info.h"
#include "vexmoor/results/quan/quan_info.h"
#include "vexmoor/results/sequence.h"

namespace Vexmoor {

namespace detail {
template <class T>
class Displaced;
}  // namespace detail

/// A quantitation bracket file (.VQN): the brackets of a sequence, each with its quantitation. It
/// is read whole when it is opened; `CBaseIO` says how it is saved.
///
/// It owns its brackets. A bracket index outside the list throws `std::invalid_argument`, unless a
/// member says otherwise.
class CVQNFile : public CBaseIO {
 public:
  /// A new, temporary document without a file.
  CVQNFile();
  CVQNFile(const CString& path, int readOnly);
  /// The document that is stored at `offset` of another.
  CVQNFile(const CBaseIO* parent, DWORD offset);
  /// Copying and assigning take the content, but not the header or the file.
  CVQNFile(const CVQNFile& other);
  CVQNFile& operator=(const CVQNFile& other);
  ~CVQNFile() override;

  /// Gives everything but the brackets its defaults.
  void InitializeInternalData();

  CQuanInfo& QuanInfo() { return m_records.quanInfo; }
  const CQuanInfo& QuanInfo() const { return m_records.quanInfo; }
  void QuanInfo(const CQuanInfo& info) { m_records.quanInfo = info; }

  CAuditTrail& AuditTrail() { return m_records.auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_records.auditTrail; }
  int NumAudits() const { return AuditTrail().NumAudits(); }
  CAuditData operator[](int index) const { return AuditTrail()[index]; }

  // The list of brackets.

  int GetNumBrackets() const;
  int NumBrackets() const { return GetNumBrackets(); }
  /// These two are null outside the list.
  CBracket* Bracket(int bracket) const;
  CBracket* CurrentBracket() const { return Bracket(GetBracketNumInUse()); }
  int Start(int bracket) const { return Listed(bracket).Start(); }
  int End(int bracket) const { return Listed(bracket).End(); }

  /// These store a copy, and ignore null.
  void AppendBracket(const CBracket* bracket) { InsertBracket(GetNumBrackets(), bracket); }
  void InsertBracket(int index, const CBracket* bracket);
  /// The bracket is no longer listed, but stays alive until the document is destroyed: do not
  /// delete it. Appending or inserting it takes it back, in place of a copy.
  void DeleteBracket(int index);
  /// Destroys the listed brackets.
  void EmptyBrackets();
  /// Stores a copy, whose component definitions keep their ion ratios.
  void StoreQuanfileInBracket(const CQuanFile* document, int bracket) {
    Listed(bracket).QuanFile(document);
  }

  int GetBracketNumInUse() const { return m_records.bracketInfo.CurrentBracketInUse(); }
  void SetBracketNumInUse(int bracket) { m_records.bracketInfo.CurrentBracketInUse(bracket); }
  eBracketTypes GetCurrentBracketType() const { return m_records.bracketInfo.CurrentBracketType(); }
  void SetCurrentBracketType(eBracketTypes type) { m_records.bracketInfo.CurrentBracketType(type); }

  // Cutting a sequence, which stays the caller's and is not stored.

  /// Appends its brackets, with their samples, and notes its bracket type. A sequence that lacks
  /// the rows that would open a bracket is one bracket; one without rows changes nothing.
  void CountBrackets(const CSequence* sequence);
  /// Appends to every bracket a sample for each of its rows, but for negative ones and, unless
  /// `sequence` is null, those beyond it.
  void FillBracketList(const CSequence* sequence);
  /// Replaces the brackets with one for the single sample of a results file.
  void SetBracketForRst();

  /// These give the first such row from `from` on, or -1; a null sequence has no rows.
  static int FindNextSampleOfType(const CSequence* sequence, eSampleType type, int from) {
    return FindNextSampleOfTypes(sequence, type, type, from);
  }
  static int FindNextSampleNotOfType(const CSequence* sequence, eSampleType type, int from) {
    return FindNextSampleNotOfTypes(sequence, type, type, from);
  }
  static int FindNextSampleOfTypes(const CSequence* sequence, eSampleType one, eSampleType other,
                                   int from);
  static int FindNextSampleNotOfTypes(const CSequence* sequence, eSampleType one, eSampleType other,
                                      int from);
  /// 0 outside the sequence.
  static int IsSampleOfType(const CSequence* sequence, eSampleType type, int row);

  // The samples of the brackets.

  /// The sequence row of a bracket's sample.
  int GetSampleListNum(int index, int bracket) const {
    return Listed(bracket)[index].SampleFileRow();
  }
  /// The reverse; -1 when there is no such sample or bracket.
  int GetSeqRowGivenSampleListNum(int row, int bracket) const;
  /// The highest sequence row of any sample, or -1.
  int HighestSampleListNum() const;
  /// -1 outside the list.
  int SizeOfSampleList(int bracket) const;
  void RemoveAllSampleListEntries(int bracket) { Listed(bracket).RemoveAllBracketSamples(); }
  /// Whether two brackets share the sequence row.
  int OccursInMultipleBrackets(int row) const;

  /// Outside the list these read 0 and set nothing.
  int GetCurrentResultGridRow(int bracket) const;
  void SetCurrentResultGridRow(int gridRow, int bracket);

 protected:
  /// The content is constructed with its defaults.
  int OnCreate() override { return 1; }
  void Transfer(Archive& ar) override;

 private:
  struct Records {
    CBracketInfo bracketInfo;
    CQuanInfo quanInfo;
    /// Out of clients' reach, and only carried from the file that was read to the one that is
    /// saved.
    CSequence sequence;
    CAuditTrail auditTrail;
  };

  CBracket& Listed(int bracket) const;
  CBracket& AppendNewBracket();

  Records m_records;
  std::vector<std::unique_ptr<CBracket>> m_brackets;  // none is null
  /// Brackets that were removed, which callers may still point to; never null.
  detail::Owner<detail::Displaced<CBracket>> m_deleted;
};

}  // namespace Vexmoor
