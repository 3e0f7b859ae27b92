/*
 * Scans a number from left to right, moving the caller's pointer past what belongs to it. Too many
 * digits are no error in themselves: the scan stops at the limit and Finish reports NumberEnded
 * for what is left. Incomplete means that the text ended where more was due, so a check made
 * during typing can let it pass.
 */
#include "vexmoor/controls/number_syntax.h"

#include <algorithm>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor::detail {
namespace {

using enum ParseState;

constexpr UINT kExponentDigits = 3;

bool Take(const char16_t*& text, char16_t unit) {
  if (*text != unit) return false;
  ++text;
  return true;
}

bool TakeSign(const char16_t*& text) { return Take(text, u'+') || Take(text, u'-'); }

UINT TakeDigits(const char16_t*& text, UINT most) {
  UINT count = 0;
  for (; count < most && IsDigit(*text); ++text) ++count;
  return count;
}

void TakeBlanks(const char16_t*& text) {
  while (IsSpace(*text)) ++text;
}

/// The state where a digit is due and none came.
ParseState Missing(const char16_t* text) { return *text ? Error : Incomplete; }

/// The state behind a number, which so far is in `state`.
ParseState Finish(const char16_t*& text, ParseState state) {
  TakeBlanks(text);
  return *text ? NumberEnded : state;
}

/// The first character of a number is accepted whatever the limit.
UINT MantissaRoom(const NumberSyntax& syntax) { return std::max(syntax.digitLimit, 1U); }

}  // namespace

ParseState ScanInteger(const char16_t*& text, const NumberSyntax& syntax) {
  if (!text) return Error;
  TakeBlanks(text);
  if (syntax.allowsSign) TakeSign(text);
  return TakeDigits(text, MantissaRoom(syntax)) ? Finish(text, Complete) : Missing(text);
}

ParseState ScanDecimal(const char16_t*& text, const NumberSyntax& syntax) {
  if (!text) return Error;
  TakeBlanks(text);
  if (syntax.allowsStar && Take(text, u'*')) return Finish(text, Complete);
  if (syntax.allowsSign) TakeSign(text);

  const UINT room = MantissaRoom(syntax);
  UINT digits = TakeDigits(text, room);
  if (digits < room && Take(text, syntax.separator)) {
    // The test digits < room keeps the subtraction from wrapping. With a limit of 6 and 4
    // decimals, "123.4567" has 6 - 3 - 1 = 2 places left, so the scan stops before "67".
    digits += TakeDigits(text, std::min(room - digits - 1, syntax.decimals));
  } else if (digits == 0) {
    return Missing(text);
  }

  // A lone separator has no digits yet and is Incomplete, while "12." is Complete.
  if (!Take(text, u'e') && !Take(text, u'E')) return Finish(text, digits ? Complete : Incomplete);
  TakeSign(text);
  return TakeDigits(text, kExponentDigits) ? Finish(text, Complete) : Missing(text);
}

}  // namespace Vexmoor::detail
