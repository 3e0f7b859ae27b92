/*
 * Moves a scan filter between a dialog and the text typed for it. In both controls the check runs
 * m_text through a filter object that the control keeps, and a saving exchange then copies that
 * object out, so the check must come first. One control shows the loaded filter as text, while the
 * other keeps it and empties the window.
 */
#include "vexmoor/controls/filter_edit_ctrls.h"

#include "vexmoor/resources/strings.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor {

void CVX_EditCBSF::Initialize(const CStringArray& filters, UINT digitLimit, UINT massPrecision,
                              UINT energyPrecision, UINT toolTipId) {
  if (toolTipId != 0) SetToolTipPretext(toolTipId);
  m_digitLimit = digitLimit;
  m_massPrecision = static_cast<int>(massPrecision);
  m_energyPrecision = static_cast<int>(energyPrecision);
  m_filterStrings = filters;
  m_initialized = true;
}

int CVX_EditCBSF::DDX_Text(CDataExchange* exchange, CVX_FilterStruct& filter) {
  if (!m_initialized) return 1;
  if (IsSaving(exchange)) {
    if (!RangeCheck(1)) return 0;
    filter = m_filter;
  } else {
    m_filter = filter;
    SetWindowText(FilterText());
  }
  return 1;
}

void CVX_EditCBSF::GetInvalidMsg(CString* text) {
  Deliver(LoadString(StringId::kBadScanFilter), text);
}

// The precisions are set before each use, not once, because DDX_Text replaces m_filter as a whole
// on loading.
CVX_FilterStruct& CVX_EditCBSF::Parser() {
  m_filter.MassPrecision(m_massPrecision);
  m_filter.EnergyPrecision(m_energyPrecision);
  return m_filter;
}

CString CVX_EditCBSF::FilterText() const {
  // A filter string has no place for meta filters, which stand alone.
  CString words;
  // A matching bit adds its word and a space; the last space is trimmed below.
  for (const auto& [word, bit] : detail::kMetaFilterWords) {
    if (m_filter.GetMetaFilters() & bit) (words += word) += u' ';
  }
  if (!words.IsEmpty()) return words.TrimRight();

  CFilter filter;
  m_filter.ToCFilter(&filter);
  return filter.GetFilterString(m_massPrecision, -1, m_energyPrecision);
}

void CVX_ScanFilter::Initialize(const CVX_FilterStruct& filter, double low, double high,
                                UINT digitLimit, UINT decimals) {
  SetLimits(low, high, digitLimit, decimals);
  Load(filter);
}

void CVX_ScanFilter::DDX_Text(CDataExchange* exchange, int id, CVX_FilterStruct& filter) {
  DDX_Control(exchange, id);
  if (!m_initialized) return;
  if (IsSaving(exchange)) {
    // DDX_Control has already run the check on m_edited; assigning from the right brings
    // m_committed and then the dialog's filter level with it.
    filter = m_committed = m_edited;
  } else {
    Load(filter);
  }
}

void CVX_ScanFilter::Load(const CVX_FilterStruct& filter) {
  m_committed = m_edited = filter;
  OnReset();
}

}  // namespace Vexmoor
