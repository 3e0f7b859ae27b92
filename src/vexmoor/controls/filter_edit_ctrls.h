// The two controls in which a scan filter is typed.
#pragma once

#include "vexmoor/controls/double_edit_ctrl.h"
#include "vexmoor/platform/string_array.h"
#include "vexmoor/scanevent/filter_struct.h"

namespace Vexmoor {

/// Shows the dialog's filter as its filter string, for editing.
class CVX_EditCBSF : public CVX_EditCtrlBase {
 public:
  /// The precisions are the decimals of masses and of all other numbers, shown and accepted. A
  /// `toolTipId` of 0 keeps the pretext. The text stays as it is.
  void Initialize(const CStringArray& filters, UINT digitLimit, UINT massPrecision,
                  UINT energyPrecision, UINT toolTipId);
  void Initialize(const CStringArray& filters, UINT digitLimit, UINT precision, UINT toolTipId) {
    Initialize(filters, digitLimit, precision, precision, toolTipId);
  }

  /// Returns 0, silently and without failing the exchange, when an invalid text cannot be saved.
  /// Attaching the control is left to `DDX_Control`.
  virtual int DDX_Text(CDataExchange* exchange, CVX_FilterStruct& filter);

  void GetInvalidMsg(CString* text) override;
  void GetToolTipText(CString* text) override { Deliver(m_toolTipPretext, text); }

 protected:
  int IsCharOK(UINT character) override { return CVX_FilterStruct::FilterCharOK(character); }
  int IsSyntaxOK(UINT character) override { return Parser().FilterSyntaxOK(character, m_text); }
  int IsInRange(int /*context*/) override { return Parser().FilterInRng(m_text); }

  /// The choices given to `Initialize`, for a derived control that offers them.
  CStringArray m_filterStrings;

 private:
  /// The filter, set to accept what this control shows.
  CVX_FilterStruct& Parser();
  CString FilterText() const;

  CVX_FilterStruct m_filter;
  int m_massPrecision = 2;
  int m_energyPrecision = 2;
};

/// Takes a new filter: it is empty after every load. Its tooltip and message name its limits.
class CVX_ScanFilter : public CVX_DoubleEditCtrl {
 public:
  /// Typed numbers may be as precise as `filter` allows.
  void Initialize(const CVX_FilterStruct& filter, double low, double high, UINT digitLimit,
                  UINT decimals);
  void OnReset() { SetWindowText({}); }

  using CVX_DoubleEditCtrl::DDX_Text;
  virtual void DDX_Text(CDataExchange* exchange, int id, CVX_FilterStruct& filter);

 protected:
  void FormatDisplay() override {}
  int IsCharOK(UINT character) override { return CVX_FilterStruct::FilterCharOK(character); }
  int IsSyntaxOK(UINT character) override { return m_edited.FilterSyntaxOK(character, m_text); }
  int IsInRange(int /*context*/) override { return m_edited.FilterInRng(m_text); }

  /// As last loaded or saved.
  CVX_FilterStruct m_committed;

 private:
  void Load(const CVX_FilterStruct& filter);

  CVX_FilterStruct m_edited;
};

}  // namespace Vexmoor
