#pragma once

#include <limits>

#include "vexmoor/controls/edit_ctrl_base.h"
#include "vexmoor/controls/spin.h"
#include "vexmoor/platform/maybe.h"

namespace Vexmoor {

/// Edits a number between two limits, written with the user's decimal separator.
class CVX_DoubleEditCtrl : public CVX_EditCtrlBase {
 public:
  CVX_DoubleEditCtrl() { m_digitLimit = 9; }

  /// Sets the control up and shows `value`. The limits are rounded to `decimals`, 0 to 9.
  /// `acceptBadValues` adds `kAcceptBadValues`; a `toolTipId` of 0 keeps the pretext.
  void Initialize(double value, double low, double high, UINT digitLimit, UINT decimals,
                  int acceptBadValues, UINT toolTipId);

  /// The text as a number, unchecked: 0 when it is none.
  double GetValue() const { return ToNumber(GetWindowText()); }
  /// Writes `value`, brought within the limits, to `text` if given and to the window if `show`.
  void SetValue(double value, CString* text = nullptr, int show = 1);
  /// The limits give way by one part in 1e14.
  int InLimits(double value) const;

  /// Step the value, at most to a limit, and store it in `newValue` if given. They return 1 unless
  /// it already stood at that limit. The notification is an `NMUPDOWN`.
  int SpinAdjust(const NMHDR* notification, double step, double* newValue = nullptr);
  int SpinAdjust(int direction, double step, double* newValue = nullptr);

  /// A value too long to be shown in full keeps its digits as long as its text is not edited.
  virtual void DDX_Text(CDataExchange* exchange, int id, double& value);

  /// How far the zero-terminated `text` is a number; leaves it where the number stops.
  ParseState DoubleState(const char16_t*& text, int allowStar) const;
  /// Writes `value` with the control's decimals or, when that exceeds the digit limit, with that
  /// many significant digits. Returns 1.
  int DtoStr(double value, CString& text) const;
  static void RndDblLimsToPrec(double& low, double& high, UINT places);

  void GetInvalidMsg(CString* text) override;
  void GetToolTipText(CString* text) override;

 protected:
  void FormatDisplay() override;
  int IsCharOK(UINT character) override { return IsSyntaxOK(character); }
  int IsSyntaxOK(UINT character) override;
  int IsInRange(int context) override;

  void SetLimits(double low, double high, UINT digitLimit, UINT decimals);

 private:
  /// A value whose text, in the general notation, has lost digits.
  struct Abridged {
    CString text;
    double value;
    /// It is the one that the dialog loaded.
    bool loaded = false;
  };

  bool ShowsAbridged() const { return m_abridged && m_abridged->text == GetWindowText(); }
  /// The value that the text stands for, with the digits that it may have lost.
  double FullValue() const { return ShowsAbridged() ? m_abridged->value : GetValue(); }
  ParseState TextState() const;
  bool NeedsGeneralNotation(double value) const;
  CString ToText(double value) const;
  double ToNumber(const CString& text) const;
  double Allowed(double value) const;

  double m_low = std::numeric_limits<double>::lowest();
  double m_high = std::numeric_limits<double>::max();
  int m_decimals = 2;
  detail::Maybe<Abridged> m_abridged;
};

}  // namespace Vexmoor
