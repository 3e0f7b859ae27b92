/*
 * Reads, writes, copies and compares a processing method, and forwards work on components to the
 * `ComponentMap` it owns. `Transfer` runs one sequence for both directions, in which revision
 * tests pick the records an archive holds; older content is converted as it is read. The options
 * and components must come before the conversion of area ratios, which relies on both. If reading
 * fails, what was read is dropped, so that no half-filled method remains.
 */
#include "vexmoor/procmethod/proc_method.h"

#include <algorithm>
#include <tuple>

#include "vexmoor/procmethod/component/component_map.h"

namespace Vexmoor {
namespace {

/// A count of the method's own, which unlike those inside records may be negative for "none".
int TransferCount(Archive& ar, int count) {
  ar.Value(count);
  // Negative counts are checked as 0 but returned unchanged: -1 passes the check, gives an empty
  // list in `TransferList`, and would reach `storedComponentCount` as -1.
  ar.CheckCount(std::max(count, 0));
  return count;
}

template <class T>
void TransferList(Archive& ar, QdraArray<T>& list) {
  const int count = TransferCount(ar, list.GetSize());
  // Sizing comes before the loop, which then reads into the new elements; on writing the list
  // keeps its size.
  if (ar.Reading()) list.SetSize(std::max(count, 0));
  for (T& element : list) ar.Record(element);
}

}  // namespace

CProcMethod::CProcMethod()
    : CBaseIO(CString(), DocumentType::kProcessingMethod, {.temporary = 1}),
      m_components(std::make_unique<ComponentMap>()) {
  // Runs in the body, when `m_components` already exists; `Transfer` and the component calls
  // dereference it.
  OnInitialStartup();
}

CProcMethod::CProcMethod(const CString& path, int readOnly)
    : CBaseIO(path, DocumentType::kProcessingMethod, {.readOnly = readOnly}),
      m_components(std::make_unique<ComponentMap>()) {
  OnInitialStartup();
}

CProcMethod::CProcMethod(const CBaseIO* parent, std::int64_t offset)
    : CBaseIO(parent, DocumentType::kProcessingMethod, offset),
      m_components(std::make_unique<ComponentMap>()) {
  OnInitialStartup();
}

// The copy takes the content and gets its own map of components, but has an empty path; the raw
// file name and view type are not carried over.
CProcMethod::CProcMethod(const CProcMethod& other)
    : CBaseIO(CString(), DocumentType::kProcessingMethod, {}),
      m_content(other.m_content),
      m_components(std::make_unique<ComponentMap>(*other.m_components)) {}

CProcMethod& CProcMethod::operator=(const CProcMethod& other) {
  if (this != &other) {
    m_content = other.m_content;
    *m_components = *other.m_components;
  }
  return *this;
}

CProcMethod::ComponentMap& CProcMethod::Components() { return *m_components; }

const CProcMethod::ComponentMap& CProcMethod::Components() const { return *m_components; }

// The body runs before the members are destroyed, so the content and components still exist during
// `OnFinish`.
CProcMethod::~CProcMethod() { OnFinish(0); }

bool CProcMethod::operator==(const CProcMethod& other) const {
  // `std::tie` builds tuples of references, so nothing is copied. `storedComponentCount` is the
  // count set by `TransferItems`, not the present `NumComponents()`, and the components themselves
  // are not compared.
  const auto compared = [](const Content& c) {
    return std::tie(c.storedComponentCount, c.options, c.peakDetection, c.specEnhanceOptions,
                    c.librarySearchOptions, c.constraints, c.reports, c.programs, c.summaryReports);
  };
  return compared(m_content) == compared(other.m_content);
}

int CProcMethod::OnCreate() {
  Options().OnCreate();
  PeakDetection().OnCreate();
  RTChro().OnCreate();
  PeakOptions().OnCreate();
  SpecEnhanceOptions().OnCreate();
  LibrarySearchOptions().OnCreate();
  PeakPurity().OnCreate();
  m_viewType = {};
  return 1;
}

void CProcMethod::Transfer(Archive& ar) {
  try {
    TransferItems(ar);
  } catch (...) {
    // A failed write must not empty the method, hence the test.
    if (ar.Reading()) ForgetWhatWasRead();
    throw;
  }
}

void CProcMethod::ForgetWhatWasRead() {
  m_content = Content();
  *m_components = ComponentMap();
  m_rawFileName.Empty();
  m_viewType = {};
}

void CProcMethod::TransferItems(Archive& ar) {
  ar.Record(m_content.options);
  ar.Record(m_content.standardReport);
  ar.Record(m_content.peakDetection);
  ar.Record(m_content.chroDisplay);
  if (ar.Since(25)) {
    ar.Record(m_content.specEnhanceOptions);
    ar.Record(m_content.librarySearchOptions);
    ar.Record(m_content.constraints);
    TransferList(ar, m_content.reports);
    TransferList(ar, m_content.programs);
    TransferList(ar, m_content.summaryReports);
  }
  if (ar.Since(7)) ar.Record(m_content.peakOptions);
  if (ar.Since(38)) ar.Record(m_content.peakPurity);
  if (ar.Reading()) {
    ReadCustomReports(ar);
  } else {
    ar.List(m_content.customReports);
  }
  // Writing sends the present count; reading replaces it with the stored one, which tells
  // `TransferElements` how many components follow.
  m_content.storedComponentCount = TransferCount(ar, NumComponents());
  Components().TransferElements(ar, m_content.storedComponentCount);
  if (ar.Before(8) && Options().CalibrationType() == cal_standards::External)
    ConvertOldAreaRatios();
  ar.String(m_rawFileName);
  ar.Value(m_viewType);
  if (ar.Since(27)) ar.Value(m_content.methodUpdated);
  ar.Record(m_content.auditTrail);
}

void CProcMethod::ReadCustomReports(Archive& ar) {
  QdraArray<CCustReport> reports;
  // The list is read at every revision, even when its content goes unused, or the component count
  // after it would be taken from the wrong place.
  TransferList(ar, reports);
  if (ar.Since(25) || reports.IsEmpty()) return;
  // Before revision 25 the archive had no list of programs, so the reports become programs: two
  // reports give three programs with the blank row, and no reports give none.
  for (const CCustReport& report : reports) AddProgram(report.ToProgram());
  AddProgram(CProgram());  // converted lists have always ended in a blank row
}

/// Against an internal standard the unit cancels; without one, the ratio is the area itself.
/// Files below revision 8 hold areas that were integrated over minutes.
void CProcMethod::ConvertOldAreaRatios() {
  for (const auto& [name, component] : Components()) {
    for (int i = 0; i < component->NumCalLevels(); ++i) {
      for (CReplicate& replicate : component->GetCalLevel(i)) {
        // A ratio of 0.5 from areas over minutes becomes 0.5 * 60 = 30.
        replicate.AreaRatio(replicate.AreaRatio() * kSecondsPerMinute);
      }
    }
  }
}

int CProcMethod::NumComponents() const { return Components().Count(); }

// `const` covers the method only: the component returned can still be changed through the pointer.
CComponentIO* CProcMethod::GetComponent(const CString& name) const {
  return Components().Find(name);
}

POSITION CProcMethod::GetStartComponentPos() const { return Components().Start(); }

CComponentIO* CProcMethod::GetNextComponent(POSITION& pos) const { return Components().Next(pos); }

void CProcMethod::AddComponent(CComponentIO* component) { Components().Add(component); }

int CProcMethod::DeleteComponent(const CString& name) { return Components().Delete(name); }

int CProcMethod::RenameComponent(const CString& oldName, const CString& newName) {
  return Components().Rename(oldName, newName);
}

void CProcMethod::RenameReferences(int istd, int rt, int /*other*/, const CString& oldName,
                                   const CString& newName) {
  Components().RenameReferences(istd, rt, oldName, newName);
}

void CProcMethod::ClearAllCalLevels() { Components().ClearAllCalLevels(); }

void CProcMethod::ClearOneCalLevel(const CString& levelName) {
  Components().ClearOneCalLevel(levelName);
}

void CProcMethod::ChangingCalibrationMode(cal_standards mode) {
  Components().ChangeCalibrationMode(mode);
}

// The member pointer picks calibration levels here and QC levels in `FindUniqueQcLevels`; one
// routine of the map serves both.
void CProcMethod::FindUniqueCalLevels(CMapStringToPtr& names, CStringArray* ordered) const {
  Components().FindUniqueLevels(&CComponentIO::CalLevels, names, ordered);
}

void CProcMethod::FindUniqueQcLevels(CMapStringToPtr& names, CStringArray* ordered) const {
  Components().FindUniqueLevels(&CComponentIO::QCLevels, names, ordered);
}

void CProcMethod::FillLBWithComponentList(CListBox* list, int type) const {
  Components().FillWithNames(list, type);
}

void CProcMethod::FillCBWithComponentList(CComboBox* combo, int type) const {
  Components().FillWithNames(combo, type);
}

void CProcMethod::FillLBWithCalLevelList(CListBox* list) const {
  Components().FillWithCalLevels(list);
}

}  // namespace Vexmoor
