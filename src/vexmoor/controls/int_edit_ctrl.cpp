/*
 * Turns the window's text into an int and back, and keeps values that the program sets within the
 * limits unless bad values are accepted. Typing is judged only by its form, through ScanInteger;
 * limits and units count once the text is checked as a whole. Both spin calls meet in Step, which
 * reads the text, moves the value and writes it back.
 */
#include "vexmoor/controls/int_edit_ctrl.h"

#include "vexmoor/controls/number_syntax.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor {

void CVX_IntEditCtrl::Initialize(int value, int low, int high, UINT digitLimit, int units,
                                 int acceptBadValues, UINT toolTipId) {
  if (toolTipId != 0) SetToolTipPretext(toolTipId);
  m_digitLimit = digitLimit;
  m_low = low;
  m_high = high;
  m_units = units;
  m_badValueFlags |= acceptBadValues & kAcceptBadValues;
  m_initialized = true;
  // The argument decides here, not the flag, which an earlier call may have left set: passing 0
  // still brings this value within the limits.
  SetValue(acceptBadValues & kAcceptBadValues ? value : detail::Limited(value, low, high));
}

int CVX_IntEditCtrl::GetValue() const { return ParseInt(GetWindowText()).value; }

void CVX_IntEditCtrl::SetValue(int value, CString* text, int show) {
  const CString digits =
      Format(u"%d", AcceptsBadValues() ? value : detail::Limited(value, m_low, m_high));
  Deliver(digits, text);
  if (show) SetWindowText(digits);
}

int CVX_IntEditCtrl::InLimits(int value) const {
  // Units below 2 skip the remainder, which for 0 would divide by zero. With units of 5, 10 and
  // -10 pass and 12 does not.
  return value >= m_low && value <= m_high && (m_units < 2 || value % m_units == 0);
}

int CVX_IntEditCtrl::SpinAdjust(const NMHDR* notification, int step, int* newValue) {
  const auto spin = detail::SpinOf(notification);
  return spin && Step(spin->direction, step * spin->clicks, newValue);
}

int CVX_IntEditCtrl::SpinAdjust(int direction, int step, int* newValue) {
  return Step(direction, step, newValue);
}

// Works in 64 bits, since a step from a value near the largest int would overflow an int.
int CVX_IntEditCtrl::Step(int direction, std::int64_t step, int* newValue) {
  const auto stepped = detail::Stepped<std::int64_t>(GetValue(), direction, step, m_low, m_high);
  if (!stepped) return 0;
  // The text may stand outside the limits: from 120, with limits 0 to 100, a step of 5 down gives
  // 115, which becomes 100 here.
  const auto value = static_cast<int>(detail::Limited<std::int64_t>(*stepped, m_low, m_high));
  if (newValue) *newValue = value;
  SetValue(value);
  return 1;
}

void CVX_IntEditCtrl::DDX_Text(CDataExchange* exchange, int id, int& value) {
  DDX_Control(exchange, id);
  if (!m_initialized) return;
  if (IsSaving(exchange)) {
    value = GetValue();
  } else {
    SetValue(value);
  }
}

ParseState CVX_IntEditCtrl::IntState(const char16_t*& text) const {
  return detail::ScanInteger(text, {.allowsSign = m_low < 0, .digitLimit = m_digitLimit});
}

ParseState CVX_IntEditCtrl::TextState() const {
  const char16_t* text = m_text.GetString();
  return IntState(text);
}

void CVX_IntEditCtrl::GetInvalidMsg(CString* text) {
  Deliver(Format(u"Please enter a value between %d and %d.", m_low, m_high), text);
}

void CVX_IntEditCtrl::GetToolTipText(CString* text) {
  const auto* format = m_units != 0 ? u"%s [%d to %d, units %d]" : u"%s [%d to %d]";
  Deliver(Format(format, m_toolTipPretext, m_low, m_high, m_units), text);
}

void CVX_IntEditCtrl::FormatDisplay() {
  CString normal;
  SetValue(GetValue(), &normal, 0);
  if (normal != GetWindowText()) SetWindowText(normal);
}

int CVX_IntEditCtrl::IsCharOK(UINT character) {
  return (character >= u'0' && character <= u'9') || character == u' ' || character == u'+' ||
         character == kBackspace || (character == u'-' && m_low < 0);
}

int CVX_IntEditCtrl::IsSyntaxOK(UINT /*character*/) {
  // A lone "-" is Incomplete and passes when m_low is negative. With a digit limit of 3, "1234"
  // gives NumberEnded, so the fourth digit is refused.
  const ParseState state = TextState();
  return state == ParseState::Incomplete || state == ParseState::Complete;
}

int CVX_IntEditCtrl::IsInRange(int /*context*/) {
  const auto number = ParseInt(m_text);
  // A number too large comes back as the nearest int, which could pass InLimits when m_high is the
  // largest int, hence the separate test.
  return TextState() == ParseState::Complete && !number.outOfRange && InLimits(number.value);
}

}  // namespace Vexmoor
