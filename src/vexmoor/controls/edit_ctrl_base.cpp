/*
 * Checks typed text on each key, and again as a whole when the focus leaves, the dialog saves or a
 * message asks. A key goes through OnCtlChar, which builds the would-be text in m_text for the
 * derived class to judge; the whole check is RangeCheck, which hands the window's text to
 * IsInRange. A failure on leaving is posted back as a message, so the box and the return of the
 * focus come later, and both run with the shared m_bValidate at 0.
 */
#include "vexmoor/controls/edit_ctrl_base.h"

#include <algorithm>
#include <stdexcept>

#include "vexmoor/platform/window_host.h"
#include "vexmoor/resources/strings.h"

namespace Vexmoor {
namespace {

constexpr int kLongestText = 548;

/// While one lives, no control validates on losing the focus.
class ValidationPause {
 public:
  ValidationPause() = default;
  ValidationPause(const ValidationPause&) = delete;
  ValidationPause& operator=(const ValidationPause&) = delete;
  ~ValidationPause() { CVX_EditCtrlBase::m_bValidate = m_before; }

 private:
  // Keeps the value it found instead of assuming 1, so a pause that begins while validation is
  // already off leaves it off.
  int m_before = std::exchange(CVX_EditCtrlBase::m_bValidate, 0);
};

}  // namespace

int CVX_EditCtrlBase::m_bValidate = 1;

CVX_EditCtrlBase::CVX_EditCtrlBase()
    : m_decimalSeparator(WindowHost::Current().DecimalSeparator()) {}

void CVX_EditCtrlBase::SetToolTipPretext(UINT stringId) {
  const CString text =
      WindowHost::Current().LoadString(stringId).value_or(LoadString(static_cast<int>(stringId)));
  // An id with no text leaves the earlier pretext in place.
  if (!text.IsEmpty()) SetToolTipPretext(text);
}

int CVX_EditCtrlBase::RangeCheck(int context) {
  // m_text may still hold the outcome of a key that was refused, so it is read again from the
  // window before the check.
  m_text = GetWindowText();
  return IsInRange(context);
}

void CVX_EditCtrlBase::DisplayInvalidMsg() {
  CString text;
  GetInvalidMsg(&text);

  // The box takes the focus, which must not raise another box.
  const ValidationPause pause;
  WindowHost& host = WindowHost::Current();
  host.MessageBox(host.ActiveWindow(), text, MB_ICONEXCLAMATION | MB_TASKMODAL);
}

void CVX_EditCtrlBase::DDX_Control(CDataExchange* exchange, int id) {
  const bool saving = IsSaving(exchange);
  if (!IsWindow()) SubclassDlgItem(id, exchange->m_pDlgWnd);
  exchange->PrepareEditCtrl(id);
  if (!m_initialized || !saving || RangeCheck(1)) return;
  if (m_badValueFlags & kReportBadValues) DisplayInvalidMsg();
  exchange->Fail();
}

int CVX_EditCtrlBase::m_fnIsIdNoValiID(int id) {
  return std::ranges::find(m_noValidateIds, id) != m_noValidateIds.end();
}

LRESULT CVX_EditCtrlBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kToolTipTextMessage: return OnToolTipText(wParam, lParam);
    case kValidationFailedMessage: return OnValidationFailed(wParam, lParam);
    case kValidateMessage: return OnValidate(wParam, lParam);
    case kAddNoValidateIdMessage: return OnAddNoValidateId(wParam, lParam);
    default: return CEdit::WindowProc(message, wParam, lParam);
  }
}

void CVX_EditCtrlBase::OnChar(UINT character) {
  if (OnCtlChar(character)) {
    CEdit::OnChar(character);
  } else {
    WindowHost::Current().MessageBeep(MB_ICONEXCLAMATION);
  }
}

int CVX_EditCtrlBase::OnCtlChar(UINT character) {
  const CString& shown = GetWindowText();
  if (shown.GetLength() >= kLongestText) return 0;
  if (character < u' ') return 1;

  int start = 0;
  int end = 0;
  GetSel(start, end);
  // With "12.5" shown and "2." selected, typing 7 gives "1" + "7" + "5", so m_text is "175".
  m_text = shown.Left(start) + static_cast<char16_t>(character) + shown.Mid(end);
  // A key typed at a caret inside the text is judged by itself, so the text may be malformed for a
  // while; RangeCheck judges the whole later.
  const bool inside = start == end && start < shown.GetLength();
  return inside ? IsCharOK(character) : IsSyntaxOK(character);
}

void CVX_EditCtrlBase::OnKillFocus(CWnd* receiver) {
  if (!m_bValidate || (receiver && m_fnIsIdNoValiID(receiver->GetDlgCtrlID()))) return;
  if (RangeCheck(1)) {
    FormatDisplay();
  } else {
    PostMessage(kValidationFailedMessage);  // the box must wait until the focus has moved
  }
}

LRESULT CVX_EditCtrlBase::OnToolTipText(WPARAM text, LPARAM) {
  GetToolTipText(reinterpret_cast<CString*>(text));
  return 1;
}

LRESULT CVX_EditCtrlBase::OnValidationFailed(WPARAM, LPARAM) {
  DisplayInvalidMsg();
  // Two invalid controls would otherwise take the focus from each other for ever.
  const ValidationPause pause;
  SetFocus();
  SetSel(0, -1);
  return 1;
}

LRESULT CVX_EditCtrlBase::OnValidate(WPARAM, LPARAM) {
  constexpr LRESULT kValid = 1;
  constexpr LRESULT kInvalid = 2;
  if (RangeCheck(1)) return kValid;
  // Called directly, not posted, so the message has been shown and the text selected before the
  // sender gets its answer.
  OnValidationFailed(0, 0);
  return kInvalid;
}

LRESULT CVX_EditCtrlBase::OnAddNoValidateId(WPARAM id, LPARAM) {
  constexpr LRESULT kHandled = 23;  // dialogs test for this very number
  AddNoValidateId(static_cast<int>(id));
  return kHandled;
}

bool CVX_EditCtrlBase::IsSaving(const CDataExchange* exchange) {
  if (!exchange) throw std::invalid_argument("There is no exchange.");
  return exchange->m_bSaveAndValidate != 0;
}

void CVX_EditCtrlBase::Deliver(const CString& text, CString* place) {
  if (place) *place = text;
}

}  // namespace Vexmoor
