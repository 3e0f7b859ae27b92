/*
 * Holds a number in an edit control: formats it, parses what is typed, keeps it within limits and
 * steps it with a spin button. A value too long for the digit limit is shown in general notation,
 * which may drop digits, so `m_abridged` remembers the full value together with the text that
 * stands for it. Saving and range checks go by that value while the text is unchanged. Limits have
 * to be set before `DDX_Text` will exchange a value.
 */
#include "vexmoor/controls/double_edit_ctrl.h"

#include <cmath>

#include "vexmoor/controls/number_syntax.h"
#include "vexmoor/platform/format.h"

namespace Vexmoor {
namespace {

constexpr UINT kMostDecimals = 9;
// The slack is relative to the limit: 1e-11 for a limit of 1000, and none for a limit of 0.
constexpr double kLimitSlackDivisor = 1e14;

}  // namespace

// The order matters: the limits are rounded to the decimals shown before they are stored, and
// stored before `SetValue` fits the value to them.
void CVX_DoubleEditCtrl::Initialize(double value, double low, double high, UINT digitLimit,
                                    UINT decimals, int acceptBadValues, UINT toolTipId) {
  if (toolTipId != 0) SetToolTipPretext(toolTipId);
  RndDblLimsToPrec(low, high, decimals);
  // Takes over this one bit and only ever sets it; passing 0 does not clear it.
  m_badValueFlags |= acceptBadValues & kAcceptBadValues;
  SetLimits(low, high, digitLimit, decimals);
  SetValue(value);
}

void CVX_DoubleEditCtrl::SetLimits(double low, double high, UINT digitLimit, UINT decimals) {
  m_low = low;
  m_high = high;
  m_digitLimit = digitLimit;
  m_decimals = static_cast<int>(std::min(decimals, kMostDecimals));
  m_initialized = true;
}

// Rounds halves upwards: 12.346 to two places becomes 12.35. A limit so large that scaling
// overflows is left as it is.
void CVX_DoubleEditCtrl::RndDblLimsToPrec(double& low, double& high, UINT places) {
  const double scale = std::pow(10.0, places);
  for (double* limit : {&low, &high}) {
    const double scaled = *limit * scale;
    if (std::isfinite(scaled)) *limit = std::floor(scaled + 0.5) / scale;
  }
}

double CVX_DoubleEditCtrl::Allowed(double value) const {
  return AcceptsBadValues() ? value : detail::Limited(value, m_low, m_high);
}

void CVX_DoubleEditCtrl::SetValue(double value, CString* text, int show) {
  value = Allowed(value);
  const CString digits = ToText(value);
  Deliver(digits, text);
  // Without `show` the caller just gets the text; the control and `m_abridged` keep their state.
  if (!show) return;
  SetWindowText(digits);
  m_abridged.reset();
  if (NeedsGeneralNotation(value)) m_abridged = {digits, value};
}

// Infinities and NaN are never within limits. In positive mode the limits do not count, only the
// sign; otherwise the slack forgives a rounding error at either end.
int CVX_DoubleEditCtrl::InLimits(double value) const {
  if (!std::isfinite(value)) return 0;
  if (m_mode == Mode::Positive) return value > 0;
  return m_low - value <= std::abs(m_low) / kLimitSlackDivisor &&
         value - m_high <= std::abs(m_high) / kLimitSlackDivisor;
}

int CVX_DoubleEditCtrl::SpinAdjust(const NMHDR* notification, double step, double* newValue) {
  const auto spin = detail::SpinOf(notification);
  return spin && SpinAdjust(spin->direction, step * static_cast<double>(spin->clicks), newValue);
}

// Steps from the full value, not from the digits shown. If no step is possible, it returns 0 and
// leaves the control and `newValue` alone.
int CVX_DoubleEditCtrl::SpinAdjust(int direction, double step, double* newValue) {
  const auto value = detail::Stepped(FullValue(), direction, step, m_low, m_high);
  if (!value) return 0;
  if (newValue) *newValue = *value;
  SetValue(*value);
  return 1;
}

void CVX_DoubleEditCtrl::DDX_Text(CDataExchange* exchange, int id, double& value) {
  DDX_Control(exchange, id);
  if (!m_initialized) return;
  if (!IsSaving(exchange)) {
    SetValue(value);
    // True unless `SetValue` had to limit the value. Then the caller's variable already holds the
    // full value, and saving unchanged text need not touch it; a limited value is written back
    // instead.
    if (m_abridged) m_abridged->loaded = m_abridged->value == value;
  } else if (!ShowsAbridged()) {
    value = GetValue();
    m_abridged.reset();
  } else if (!m_abridged->loaded) {
    value = m_abridged->value;
  }
}

ParseState CVX_DoubleEditCtrl::DoubleState(const char16_t*& text, int allowStar) const {
  // A minus sign can be typed only if the lower limit is negative.
  return detail::ScanDecimal(text, {.allowsSign = m_low < 0,
                                    .digitLimit = m_digitLimit,
                                    .decimals = static_cast<UINT>(m_decimals),
                                    .separator = m_decimalSeparator,
                                    .allowsStar = allowStar != 0});
}

ParseState CVX_DoubleEditCtrl::TextState() const {
  // A local pointer, because the scan takes it by reference and may move it.
  const char16_t* text = m_text.GetString();
  return DoubleState(text, 0);
}

bool CVX_DoubleEditCtrl::NeedsGeneralNotation(double value) const {
  // The sign and separator count too: 12345.67 has 8 characters, so a digit limit of 6 calls for
  // general notation.
  return static_cast<UINT>(FormatFixed(value, m_decimals).GetLength()) > m_digitLimit;
}

CString CVX_DoubleEditCtrl::ToText(double value) const {
  CString text = NeedsGeneralNotation(value) ? FormatGeneral(value, m_decimals)
                                             : FormatFixed(value, m_decimals);
  text.Replace(u".", CString(m_decimalSeparator, 1));
  return text;
}

double CVX_DoubleEditCtrl::ToNumber(const CString& text) const {
  // Where the separator is another, a point ends the number like any other stray character.
  const int stray = m_decimalSeparator == u'.' ? -1 : text.Find(u'.');
  // With a comma as separator, "1.5,2" is cut to "1" before the comma is turned into the point
  // that `ParseDouble` gets.
  CString number = stray < 0 ? text : text.Left(stray);
  number.Replace(CString(m_decimalSeparator, 1), u".");
  return ParseDouble(number).value;
}

int CVX_DoubleEditCtrl::DtoStr(double value, CString& text) const {
  text = ToText(value);
  return 1;
}

void CVX_DoubleEditCtrl::GetInvalidMsg(CString* text) {
  Deliver(m_messageKind == MessageKind::RangesOverlap
              ? u"The specified mass ranges overlap.\nPlease correct this problem."
              : Format(u"Please enter a value between %s and %s.", ToText(m_low), ToText(m_high)),
          text);
}

void CVX_DoubleEditCtrl::GetToolTipText(CString* text) {
  Deliver(Format(u"%s [%s to %s]", m_toolTipPretext, ToText(m_low), ToText(m_high)), text);
}

void CVX_DoubleEditCtrl::FormatDisplay() {
  const double value = Allowed(FullValue());
  const CString normal = ToText(value);
  // General notation that does not read back as the same value would lose digits, so the text is
  // then left as it stands.
  const bool losesDigits = NeedsGeneralNotation(value) && ToNumber(normal) != value;
  if (losesDigits || normal == GetWindowText()) return;
  SetWindowText(normal);
  m_abridged.reset();
}

int CVX_DoubleEditCtrl::IsSyntaxOK(UINT /*character*/) {
  const ParseState state = TextState();
  // Incomplete text passes, since a number goes through such states while it is typed; `IsInRange`
  // insists on a complete one.
  return state == ParseState::Incomplete || state == ParseState::Complete;
}

int CVX_DoubleEditCtrl::IsInRange(int /*context*/) {
  // Rounded to a few digits, a value may seem to be on the other side of a limit.
  const bool abridged = m_abridged && m_abridged->text == m_text;
  // Once the text is edited it no longer matches the abridged one, and its own number is checked.
  return TextState() == ParseState::Complete &&
         InLimits(abridged ? m_abridged->value : ToNumber(m_text));
}

}  // namespace Vexmoor
