#pragma once

#include <vector>

#include "vexmoor/platform/window.h"
#include "vexmoor/scanevent/parse_state.h"

namespace Vexmoor {

/// An edit control that drops the keys which would spoil its value, and checks the whole value when
/// the focus leaves and when its dialog saves. `platform/window.h` says how to show one.
///
/// A dialog attaches the control in its data exchange and then calls the control's `Initialize`;
/// until then exchanges neither check nor transfer anything.
class CVX_EditCtrlBase : public CEdit {
 public:
  using ParseState = Vexmoor::ParseState;

  /// Fills the `CString` at `wParam`; gives 1.
  static constexpr UINT kToolTipTextMessage = 16029;
  /// Shows the invalid-value message, takes the focus and selects the text; gives 1.
  static constexpr UINT kValidationFailedMessage = 16030;
  /// Gives 1 for a valid value; otherwise does the above and gives 2.
  static constexpr UINT kValidateMessage = 16031;
  /// `AddNoValidateId(wParam)`; gives 23.
  static constexpr UINT kAddNoValidateIdMessage = 16032;

  /// A value that the program sets is shown even when it is outside the limits.
  static constexpr int kAcceptBadValues = 1;
  /// A saving exchange shows the invalid-value message before it fails. On at first.
  static constexpr int kReportBadValues = 2;

  /// Whether controls validate on losing the focus: one switch for all of them.
  static int m_bValidate;

  CVX_EditCtrlBase();

  virtual void EnableValidation(int enable) { m_bValidate = enable; }
  /// The focus may move to item `id` without a check, as it may to `IDCANCEL`.
  virtual void AddNoValidateId(int id) { m_noValidateIds.push_back(id); }
  void SetBadValHanding(int flags) { m_badValueFlags = flags; }
  int GetBadValHanding() const { return m_badValueFlags; }

  /// The start of the tooltip: a text of the host's or the library's, if there is such a one.
  virtual void SetToolTipPretext(UINT stringId);
  virtual void SetToolTipPretext(const CString& text) { m_toolTipPretext = text; }
  void SetWindowTextW(const CString& text) { SetWindowText(text); }

  /// 1 when the text is a whole, valid value. The argument goes to `IsInRange`.
  virtual int RangeCheck(int context);
  virtual void DisplayInvalidMsg();
  /// Attaches the control as item `id`; fails a saving exchange while the value is invalid.
  virtual void DDX_Control(CDataExchange* exchange, int id);

  virtual void GetInvalidMsg(CString* text) = 0;
  virtual void GetToolTipText(CString* text) = 0;

 protected:
  enum class Mode : int { Positive = 8, WithinLimits = 13 };
  enum class MessageKind : int { Limits = 0, RangesOverlap = 1 };

  /// Rewrites a valid text in its normal form.
  virtual void FormatDisplay() {}
  /// Judge a key typed inside the text, and one typed at its end or over a selection. `m_text` is
  /// the text as the key would leave it.
  virtual int IsCharOK(UINT character) = 0;
  virtual int IsSyntaxOK(UINT character) = 0;
  /// Judges `m_text` as a whole.
  virtual int IsInRange(int context) = 0;
  virtual int m_fnIsIdNoValiID(int id);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnChar(UINT character) override;
  void OnKillFocus(CWnd* receiver) override;
  LRESULT OnToolTipText(WPARAM text, LPARAM);
  LRESULT OnValidationFailed(WPARAM, LPARAM);
  LRESULT OnValidate(WPARAM, LPARAM);
  LRESULT OnAddNoValidateId(WPARAM id, LPARAM);

  bool AcceptsBadValues() const { return m_badValueFlags & kAcceptBadValues; }
  /// Throws `std::invalid_argument` for null.
  static bool IsSaving(const CDataExchange* exchange);
  /// Stores `text` where there is a place for it.
  static void Deliver(const CString& text, CString* place);

  UINT m_digitLimit = 10;
  Mode m_mode = Mode::WithinLimits;
  MessageKind m_messageKind = MessageKind::Limits;
  int m_badValueFlags = kReportBadValues;
  bool m_initialized = false;
  char16_t m_decimalSeparator;
  CString m_text;
  CString m_toolTipPretext;

 private:
  int OnCtlChar(UINT character);

  std::vector<int> m_noValidateIds{IDCANCEL};
};

}  // namespace Vexmoor
