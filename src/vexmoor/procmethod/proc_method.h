#pragma once

#include <cstdint>
#include <functional>

#include "vexmoor/core/audit_trail.h"
#include "vexmoor/core/document.h"
#include "vexmoor/platform/list_control.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/platform/position.h"
#include "vexmoor/platform/string_map.h"
#include "vexmoor/procmethod/component/component.h"
#include "vexmoor/procmethod/detection/peak_detection.h"
#include "vexmoor/procmethod/options/constraints.h"
#include "vexmoor/procmethod/options/library_search_options.h"
#include "vexmoor/procmethod/options/options.h"
#include "vexmoor/procmethod/options/peak_options.h"
#include "vexmoor/procmethod/options/peak_purity.h"
#include "vexmoor/procmethod/options/program.h"
#include "vexmoor/procmethod/options/report.h"
#include "vexmoor/procmethod/options/spec_enhance_options.h"
#include "vexmoor/procmethod/options/standard_report.h"
#include "vexmoor/scan/display/real_time_chro.h"

namespace Vexmoor {

namespace detail {
template <class T, class DefinitionOf>
class ComponentMap;
}  // namespace detail

/// The values are the clients'.
enum class view_type : std::int32_t {};

/// A processing method (.PMD): how the peaks of a sample are found, identified, quantified and
/// reported. It is read whole when it is opened; `CBaseIO` says how it is saved.
///
/// An index outside a list throws `std::invalid_argument`.
class CProcMethod : public CBaseIO {
 public:
  /// A new, temporary method without a file.
  CProcMethod();
  /// A method that could not be read has its defaults, and nothing of the damaged file.
  CProcMethod(const CString& path, int readOnly);
  /// The method that is stored at `offset` of another document.
  CProcMethod(const CBaseIO* parent, std::int64_t offset);
  /// Copying and assigning take the content, but not `RawFileName`, `ViewType`, the header or the
  /// file: a copy has no file yet.
  CProcMethod(const CProcMethod& other);
  CProcMethod& operator=(const CProcMethod& other);
  ~CProcMethod() override;

  /// Shallow: compares the quantitation, detection, enhancement and search options, the
  /// constraints, the reports, programs and summary reports, and of the components only how many
  /// were last read or saved.
  bool operator==(const CProcMethod& other) const;

  /// Lets `SaveToDisk` save a locked file.
  void OverrideLock(int ignore) { IgnoreLocks(ignore); }

  COptions& Options() { return m_content.options; }
  const COptions& Options() const { return m_content.options; }
  CStandardReport& StandardReport() { return m_content.standardReport; }
  const CStandardReport& StandardReport() const { return m_content.standardReport; }
  CPeakDetection& PeakDetection() { return m_content.peakDetection; }
  const CPeakDetection& PeakDetection() const { return m_content.peakDetection; }
  CRealTimeChro& RTChro() { return m_content.chroDisplay; }
  const CRealTimeChro& RTChro() const { return m_content.chroDisplay; }
  CPeakOptions& PeakOptions() { return m_content.peakOptions; }
  const CPeakOptions& PeakOptions() const { return m_content.peakOptions; }
  CSpecEnhanceOptions& SpecEnhanceOptions() { return m_content.specEnhanceOptions; }
  const CSpecEnhanceOptions& SpecEnhanceOptions() const { return m_content.specEnhanceOptions; }
  CLibrarySearchOptions& LibrarySearchOptions() { return m_content.librarySearchOptions; }
  const CLibrarySearchOptions& LibrarySearchOptions() const {
    return m_content.librarySearchOptions;
  }
  CPeakPurity& PeakPurity() { return m_content.peakPurity; }
  const CPeakPurity& PeakPurity() const { return m_content.peakPurity; }
  CConstraints& Constraints() { return m_content.constraints; }
  const CConstraints& Constraints() const { return m_content.constraints; }

  CAuditTrail& AuditTrail() { return m_content.auditTrail; }
  const CAuditTrail& AuditTrail() const { return m_content.auditTrail; }
  int NumAudits() const { return AuditTrail().NumAudits(); }
  CAuditData operator[](int index) const { return AuditTrail()[index]; }

  /// The raw file with which the method was last used.
  const CString& RawFileName() const { return m_rawFileName; }
  void RawFileName(const CString& text) { m_rawFileName = text; }
  /// These two are only kept for the client.
  view_type ViewType() const { return m_viewType; }
  void ViewType(view_type type) { m_viewType = type; }
  int MethodUpdated() const { return m_content.methodUpdated; }
  void MethodUpdated(int updated) { m_content.methodUpdated = updated; }

  // Reports and programs. Adding stores a copy.

  int NumReports() const { return m_content.reports.GetSize(); }
  void NumReports(int count) { m_content.reports.SetSize(count); }
  CReport& GetReport(int index) { return m_content.reports[index]; }
  const CReport& GetReport(int index) const { return m_content.reports[index]; }
  void AddReport(const CReport& element) { m_content.reports.Add(element); }
  CReport& InsertReport(int index) { return detail::InsertDefault(m_content.reports, index); }
  void DeleteReport(int index) { m_content.reports.RemoveAt(index); }

  int NumPrograms() const { return m_content.programs.GetSize(); }
  void NumPrograms(int count) { m_content.programs.SetSize(count); }
  CProgram& GetProgram(int index) { return m_content.programs[index]; }
  const CProgram& GetProgram(int index) const { return m_content.programs[index]; }
  void AddProgram(const CProgram& element) { m_content.programs.Add(element); }
  CProgram& InsertProgram(int index) { return detail::InsertDefault(m_content.programs, index); }
  void DeleteProgram(int index) { m_content.programs.RemoveAt(index); }

  int NumSummaryReports() const { return m_content.summaryReports.GetSize(); }
  void NumSummaryReports(int count) { m_content.summaryReports.SetSize(count); }
  CSummaryReport& GetSummaryReport(int index) { return m_content.summaryReports[index]; }
  const CSummaryReport& GetSummaryReport(int index) const {
    return m_content.summaryReports[index];
  }
  void AddSummaryReport(const CSummaryReport& element) { m_content.summaryReports.Add(element); }
  CSummaryReport& InsertSummaryReport(int index) {
    return detail::InsertDefault(m_content.summaryReports, index);
  }
  void DeleteSummaryReport(int index) { m_content.summaryReports.RemoveAt(index); }

  /// Custom reports are saved but never read back; those of a file below revision 25 are read as
  /// programs.
  int NumCustomReports() const { return m_content.customReports.GetSize(); }
  CCustReport& GetCustomReport(int index) { return m_content.customReports[index]; }
  const CCustReport& GetCustomReport(int index) const { return m_content.customReports[index]; }
  void AddCustomReport(const CCustReport& element) { m_content.customReports.Add(element); }
  CCustReport& InsertCustomReport(int index) {
    return detail::InsertDefault(m_content.customReports, index);
  }
  void DeleteCustomReport(int index) { m_content.customReports.RemoveAt(index); }

  // Components. The method owns them, and walks and stores them in code-unit order of their names,
  // which compare exactly.

  int NumComponents() const;
  /// Null when there is none of that name.
  CComponentIO* GetComponent(const CString& name) const;
  POSITION GetStartComponentPos() const;
  /// Null at the end of the walk.
  CComponentIO* GetNextComponent(POSITION& pos) const;

  /// Takes over `component`, made with `new`, and destroys the one that had its name. Adding one
  /// that the method already lists changes nothing.
  void AddComponent(CComponentIO* component);
  void AddOrReplaceComponent(CComponentIO* component) { AddComponent(component); }
  /// Destroys the component; 0 when there is none.
  int DeleteComponent(const CString& name);

  /// Renames a component and the others' references to it. Returns 0 on success, and 1 when there
  /// is no such component. One that had `newName` is no longer listed, but stays alive until the
  /// method is destroyed: do not delete it. Adding it takes it back.
  int RenameComponent(const CString& oldName, const CString& newName);
  /// Renames, as the flags ask, the internal standard of targets and surrogates and the
  /// retention-time reference of any component.
  void RenameReferences(int istd, int rt, int /*other*/, const CString& oldName,
                        const CString& newName);

  /// These delete the replicates of targets and surrogates, and keep the levels.
  void ClearAllCalLevels();
  void ClearOneCalLevel(const CString& levelName);
  /// Adapts every component to `mode`; the options are the caller's to change.
  void ChangingCalibrationMode(cal_standards mode);

  /// These add the level names of targets and surrogates that `names` lacks, and put them at the
  /// front of `ordered`, unless that is null, in ascending order of amount.
  void FindUniqueCalLevels(CMapStringToPtr& names, CStringArray* ordered) const;
  void FindUniqueQcLevels(CMapStringToPtr& names, CStringArray* ordered) const;

  /// `type` is a `component_type`, of which `RTReference` selects the components of any type that
  /// serve as one.
  void FillLBWithComponentList(CListBox* list, int type) const;
  void FillCBWithComponentList(CComboBox* combo, int type) const;
  void FillLBWithCalLevelList(CListBox* list) const;

 protected:
  int OnCreate() override;
  void Transfer(Archive& ar) override;

 private:
  using ComponentMap = detail::ComponentMap<CComponentIO, std::identity>;

  /// What a copy takes.
  struct Content {
    COptions options;
    CStandardReport standardReport;
    CPeakDetection peakDetection;
    CRealTimeChro chroDisplay;
    CSpecEnhanceOptions specEnhanceOptions;
    CLibrarySearchOptions librarySearchOptions;
    CConstraints constraints;
    QdraArray<CReport> reports;
    QdraArray<CProgram> programs;
    QdraArray<CSummaryReport> summaryReports;
    CPeakOptions peakOptions;
    CPeakPurity peakPurity;
    QdraArray<CCustReport> customReports;
    int storedComponentCount = 0;
    std::int32_t methodUpdated = 0;
    CAuditTrail auditTrail;
  };

  ComponentMap& Components();
  const ComponentMap& Components() const;

  void TransferItems(Archive& ar);
  void ForgetWhatWasRead();
  void ReadCustomReports(Archive& ar);
  void ConvertOldAreaRatios();

  Content m_content;
  /// Behind a pointer, so that a client does not compile the map.
  detail::Owner<ComponentMap> m_components;
  CString m_rawFileName;
  view_type m_viewType{};
};

}  // namespace Vexmoor
