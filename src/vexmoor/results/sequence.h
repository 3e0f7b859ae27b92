#pragma once

#include <cstdint>

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/document.h"
#include "vexmoor/procmethod/record_helpers.h"
#include "vexmoor/raw/seq_row.h"
#include "vexmoor/results/sequence_info.h"

namespace Vexmoor {

/// A sequence (.SLD): the list of the samples that are to be measured. It is read whole when it is
/// opened; `CBaseIO` says how it is saved.
///
/// A row outside the list throws `std::invalid_argument`.
class CSequence : public CBaseIO {
 public:
  /// A new, temporary sequence without a file.
  CSequence();
  /// With `uniqueName`, a writable sequence whose file exists is a new one under a stamped name.
  CSequence(const CString& path, int readOnly, int uniqueName = 0);
  /// The sequence that is stored at `offset` of another document.
  CSequence(const CBaseIO* parent, std::int64_t offset);
  /// Copying and assigning take the content, but not the header or the file.
  CSequence(const CSequence& other);
  CSequence& operator=(const CSequence& other);
  ~CSequence() override;

  int Rows() const { return m_content.rows.GetSize(); }
  void Rows(int count) { m_content.rows.SetSize(count); }
  void RemoveAll() { Rows(0); }
  CSeqRow& SeqRow(int index) { return m_content.rows[index]; }
  const CSeqRow& SeqRow(int index) const { return m_content.rows[index]; }
  CSeqRow& operator[](int index) { return SeqRow(index); }
  const CSeqRow& operator[](int index) const { return SeqRow(index); }
  /// Appends a copy and returns its index.
  int Add(const CSeqRow* row) {
    Ins(Rows(), row);
    return Rows() - 1;
  }
  /// Inserts a copy.
  void Ins(int index, const CSeqRow* row) { m_content.rows.InsertAt(index, detail::Pointee(row)); }
  void Del(int index) { m_content.rows.RemoveAt(index); }

  CAuditTrail& AuditTrail() { return m_content.auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_content.auditTrail; }

  // These are `CSequenceInfo`'s.

  eBracketTypes BracketType() const { return Info().BracketType(); }
  void BracketType(eBracketTypes type) { Info().BracketType(type); }
  int ColumnConfig() const { return Info().ColumnConfig(); }
  void ColumnConfig(int config) { Info().ColumnConfig(config); }
  /// Reading makes width 6 negative, unless the bracket type is `ClearAndUpdate`.
  std::int16_t ColumnWidth(int type) const { return Info().ColumnWidth(type); }
  void ColumnWidth(std::int16_t width, int type) { Info().ColumnWidth(width, type); }
  std::int16_t TypeToColumnPosition(int type) const { return Info().TypeToColumnPosition(type); }
  void TypeToColumnPosition(std::int16_t position, int type) {
    Info().TypeToColumnPosition(position, type);
  }
  const CString& UserLabel(int index) const { return Info().UserLabel(index); }
  void UserLabel(const CString& text, int index) { Info().UserLabel(text, index); }
  const CString& UserLabelEx(int index) const { return Info().UserLabelEx(index); }
  void UserLabelEx(const CString& text, int index) { Info().UserLabelEx(text, index); }
  const CString& TrayConfiguration() const { return Info().TrayConfiguration(); }
  void TrayConfiguration(const CString& text) { Info().TrayConfiguration(text); }
  eProcessingMode ProcessingMode() const { return Info().ProcessingMode(); }
  void ProcessingMode(eProcessingMode mode) { Info().ProcessingMode(mode); }

 protected:
  /// The content is constructed with its defaults.
  int OnCreate() override { return 1; }
  void Transfer(Archive& ar) override;

 private:
  struct Content {
    CSequenceInfo info;
    QdraArray<CSeqRow> rows;
    CAuditTrail auditTrail;
  };

  CSequenceInfo& Info() { return m_content.info; }
  const CSequenceInfo& Info() const { return m_content.info; }

  Content m_content;
};

}  // namespace Vexmoor
