/*
 * Checks the form of numbers by trimming views, without computing values. `SimpleDouble` does the
 * scanning, `DelimitedDouble` also tests the character that stopped it, and the signed, range and
 * '@' readers are built from these two. `NumberEnded` implies that `text` is not empty, which is
 * why its front may be read after that state.
 */
#include "vexmoor/scanevent/parser/number_readers.h"

#include <algorithm>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor::detail {
namespace {

// Drops one sign only, so that in "--5" the second reaches `DelimitedDouble` and is refused.
void SkipSign(std::u16string_view& text) {
  if (!text.empty() && IsSign(text.front())) text.remove_prefix(1);
}

/// What a reader took from `before` to leave `rest`.
std::u16string_view Taken(std::u16string_view before, std::u16string_view rest) {
  return before.substr(0, before.size() - rest.size());
}

/// As `SimpleDouble`, but refuses the characters that cannot follow a number.
ParseState DelimitedDouble(std::u16string_view& text, NumberForm form) {
  const std::u16string_view before = text;
  const ParseState state = SimpleDouble(text, form);
  if (state != ParseState::NumberEnded) return state;
  const char16_t next = text.front();
  // A blank may follow "12", but may follow "12.5" only when `form.blankEnds` is set.
  const bool hasPoint = Taken(before, text).find(u'.') != std::u16string_view::npos;
  const bool refused =
      next == u'.' || IsSign(next) || (next == u' ' && hasPoint && !form.blankEnds);
  return refused ? ParseState::Error : state;
}

}  // namespace

ParseState SimpleDouble(std::u16string_view& text, NumberForm form) {
  // With 6 digits and 2 decimals allowed, "123.45" passes and "123.456" fails at the 6.
  int digits = 0;
  int decimals = 0;
  for (bool afterPoint = false; !text.empty(); text.remove_prefix(1)) {
    if (IsDigit(text.front())) {
      if (++digits > form.digits) return ParseState::Error;
      if (afterPoint && ++decimals > form.decimals) return ParseState::Error;
    } else if (text.front() == u'.' && !afterPoint) {
      afterPoint = true;
    } else {
      return ParseState::NumberEnded;
    }
  }
  return ParseState::Complete;
}

ParseState SimpleSignedDouble(std::u16string_view& text, NumberForm form) {
  SkipSign(text);
  return DelimitedDouble(text, form);
}

ParseState SimpleDoubleRange(std::u16string_view& text, std::u16string_view& second,
                             NumberForm form) {
  std::u16string_view rest = text;
  SkipSign(rest);
  const std::size_t unsignedLength = rest.size();
  // Something must stand before the '-', so "-5-10" splits into "-5" and "10", while "--5" is no
  // range.
  if (SimpleDouble(rest, form) == ParseState::NumberEnded && rest.front() == u'-' &&
      rest.size() < unsignedLength) {
    text = second = rest.substr(1);
  }
  return SimpleSignedDouble(text, form);
}

ParseState SimpleDoubleAtDouble(std::u16string_view& text, NumberForm first, NumberForm second) {
  const std::u16string_view before = text;
  const ParseState state = DelimitedDouble(text, first);
  if (state != ParseState::NumberEnded || text.front() != u'@') return state;
  // "@35" and ".@35" have no digit in front and are refused.
  if (std::ranges::none_of(Taken(before, text), IsDigit)) return ParseState::Error;
  text.remove_prefix(1);
  return SimpleSignedDouble(text, second);
}

}  // namespace Vexmoor::detail
