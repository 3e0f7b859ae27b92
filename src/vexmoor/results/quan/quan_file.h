#pragma once

#include <cstdint>

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/document.h"
#include "vexmoor/platform/list_control.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/platform/position.h"
#include "vexmoor/platform/string_array.h"
#include "vexmoor/platform/string_map.h"
#include "vexmoor/procmethod/options/options.h"
#include "vexmoor/procmethod/options/peak_options.h"
#include "vexmoor/procmethod/options/standard_report.h"
#include "vexmoor/raw/seq_row.h"
#include "vexmoor/results/quan/columns.h"
#include "vexmoor/results/quan/quan_component.h"
#include "vexmoor/results/quan/quan_info.h"

namespace Vexmoor {

/// A quantitation (.RQN): the results of every component in every sample of a sequence, or of a
/// bracket. It is read whole when it is opened; `CBaseIO` says how it is saved.
///
/// A row outside the list throws `std::invalid_argument`.
class CQuanFile : public CBaseIO {
 public:
  /// A new, temporary document without a file.
  CQuanFile();
  CQuanFile(const CString& path, int readOnly);
  /// The document that is stored at `offset` of another.
  CQuanFile(const CBaseIO* parent, std::int64_t offset);
  /// Copying and assigning take the content, but not the header or the file.
  CQuanFile(const CQuanFile& other);
  CQuanFile& operator=(const CQuanFile& other);
  ~CQuanFile() override;

  /// Shallow: compares the options, and how many components were last read or saved.
  bool operator==(const CQuanFile& other) const;

  CQuanInfo& Info() { return m_content.info; }
  const CQuanInfo& Info() const { return m_content.info; }
  COptions& Options() { return m_content.options; }
  const COptions& Options() const { return m_content.options; }
  CStandardReport& StandardReport() { return m_content.standardReport; }
  const CStandardReport& StandardReport() const { return m_content.standardReport; }
  CSampleColumns& SampleColumns() { return m_content.sampleColumns; }
  const CSampleColumns& SampleColumns() const { return m_content.sampleColumns; }
  CResultColumns& ResultColumns() { return m_content.resultColumns; }
  const CResultColumns& ResultColumns() const { return m_content.resultColumns; }
  CPeakOptions& PeakOptions() { return m_content.peakOptions; }
  const CPeakOptions& PeakOptions() const { return m_content.peakOptions; }

  CAuditTrail& AuditTrail() { return m_content.auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_content.auditTrail; }
  int NumAudits() const { return AuditTrail().NumAudits(); }
  CAuditData operator[](int index) const { return AuditTrail()[index]; }

  // Samples. Adding and inserting store a copy.

  int NumSeqRows() const { return m_content.rows.GetSize(); }
  void NumSeqRows(int count) { m_content.rows.SetSize(count); }
  void RemoveAll() { NumSeqRows(0); }
  CSeqRow& SeqRow(int index) { return m_content.rows[index]; }
  const CSeqRow& SeqRow(int index) const { return m_content.rows[index]; }
  /// Returns the new row's index.
  int AddSeqRow(const CSeqRow* row);
  void InsSeqRow(int index, const CSeqRow* row) {
    m_content.rows.InsertAt(index, detail::Pointee(row));
  }
  /// Deletes the sample's results too.
  void DelSeqRow(int index);

  /// Deletes every component's result for the sample with that `Row` number. Returns 0.
  int RemoveSequenceResult(int sequenceIndex);
  void RemoveAllQuanResults();

  // Components. The document owns them, and walks and stores them in code-unit order of the names
  // of their definitions, which compare exactly.

  int NumComponents() const;
  /// Null when there is none of that name.
  CQuanComponent* GetComponent(const CString& name) const;
  POSITION GetStartComponentPos() const;
  /// Null at the end of the walk.
  CQuanComponent* GetNextComponent(POSITION& pos) const;

  /// Takes over `component`, made with `new`, and destroys the one that had its name. Adding one
  /// that the document already lists changes nothing.
  void AddComponent(CQuanComponent* component);
  void AddOrReplaceComponent(CQuanComponent* component) { AddComponent(component); }
  /// The same for a new component without results, which gets a copy of `definition`.
  void AddComponent(const CComponentIO* definition);
  void AddOrReplaceComponent(const CComponentIO* definition) { AddComponent(definition); }
  /// Destroys the component; 0 when there is none.
  int DeleteComponent(const CString& name);
  void DeleteAllComponents();

  /// Renames a definition and the other definitions' references to it, but nothing in result rows.
  /// Returns 0 on success, and 1 when there is no such component. One that had `newName` is no
  /// longer listed, but stays alive until the document is destroyed: do not delete it. Adding it
  /// takes it back.
  int RenameComponent(const CString& oldName, const CString& newName);

  // These do to the definitions what `CProcMethod`'s members do to its components.

  void RenameReferences(int istd, int rt, int /*other*/, const CString& oldName,
                        const CString& newName);
  void ClearAllCalLevels();
  void ClearOneCalLevel(const CString& levelName);
  void ChangingCalibrationMode(cal_standards mode);
  void FindUniqueCalLevels(CMapStringToPtr& names, CStringArray* ordered) const;
  void FindUniqueQcLevels(CMapStringToPtr& names, CStringArray* ordered) const;
  void FillLBWithComponentList(CListBox* list, int type) const;
  void FillCBWithComponentList(CComboBox* combo, int type) const;
  void FillLBWithCalLevelList(CListBox* list) const;

  /// These make a list box or a combo box the level names of targets and surrogates in the order
  /// in which they are met, passing over those that it has but for case. Sorting is the control's.
  void GetSortedUniqueCalLevels(ListControl* list) const {
    FillWithLevels(list, &CComponentIO::CalLevels);
  }
  void GetSortedUniqueQcLevels(ListControl* list) const {
    FillWithLevels(list, &CComponentIO::QCLevels);
  }

 protected:
  /// The content is constructed with its defaults.
  int OnCreate() override { return 1; }
  void Transfer(Archive& ar) override;

 private:
  /// The components, filed by the names of their definitions.
  struct Components;
  using LevelList = const QdraArray<CLevel>& (CComponentIO::*)() const;

  struct Content {
    CQuanInfo info;
    COptions options;
    CStandardReport standardReport;
    CSampleColumns sampleColumns;
    CResultColumns resultColumns;
    int storedComponentCount = 0;
    QdraArray<CSeqRow> rows;
    CPeakOptions peakOptions;
    CAuditTrail auditTrail;
  };

  Components& Listed();
  const Components& Listed() const;

  void FillWithLevels(ListControl* list, LevelList levels) const;

  Content m_content;
  detail::Owner<Components> m_components;
};

}  // namespace Vexmoor
