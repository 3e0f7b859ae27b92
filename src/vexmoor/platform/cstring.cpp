#include "vexmoor/platform/cstring.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <ostream>

namespace Vexmoor {
namespace {

constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kSurrogatesEnd = 0xE000;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kAsciiEnd = 0x80;

bool IsSurrogate(char32_t code) { return code >= kHighSurrogates && code < kSurrogatesEnd; }
bool IsEscapedByte(char32_t code) {
  return code >= kLowSurrogates + kAsciiEnd && code <= kLowSurrogates + 0xFF;
}

/// Takes one code point off the front of `text`; a malformed sequence gives up its first byte.
char32_t TakeUtf8(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < kAsciiEnd) return lead;

  const char32_t escaped = kLowSurrogates + lead;
  const std::size_t trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (lead < 0xC0 || lead > 0xF4 || text.size() < trailing) return escaped;

  char32_t code = lead & (0x3FU >> trailing);
  for (const char unit : text.substr(0, trailing)) {
    if ((unit & 0xC0) != 0x80) return escaped;
    code = code << 6 | (unit & 0x3FU);
  }
  constexpr char32_t kSmallest[] = {0, kAsciiEnd, 0x800, kFirstPaired};
  if (code < kSmallest[trailing] || code > kLastCodePoint || IsSurrogate(code)) return escaped;
  text.remove_prefix(trailing);
  return code;
}

void AppendUtf8(std::string& out, char32_t code) {
  const int trailing = code < kAsciiEnd ? 0 : code < 0x800 ? 1 : code < kFirstPaired ? 2 : 3;
  constexpr char32_t kLeads[] = {0, 0xC0, 0xE0, 0xF0};
  out += static_cast<char>(kLeads[trailing] | code >> 6 * trailing);
  for (int i = trailing - 1; i >= 0; --i) out += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
}

/// The C library's own Unicode tables, or null where it has none.
locale_t UnicodeLocale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return locale;
}

int Position(std::size_t found) {
  return found == std::u16string::npos ? -1 : static_cast<int>(found);
}

std::size_t NotNegative(int value) { return static_cast<std::size_t>(std::max(value, 0)); }

}  // namespace

char16_t ToLower(char16_t unit) {
  if (unit >= kAsciiEnd && UnicodeLocale()) {
    return static_cast<char16_t>(towlower_l(unit, UnicodeLocale()));
  }
  return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

char16_t ToUpper(char16_t unit) {
  if (unit >= kAsciiEnd && UnicodeLocale()) {
    return static_cast<char16_t>(towupper_l(unit, UnicodeLocale()));
  }
  return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit;
}

CString::CString(char16_t unit, int count) : m_text(NotNegative(count), unit) {}

CString CString::FromUtf8(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  while (!text.empty()) {
    const char32_t code = TakeUtf8(text);
    if (code < kFirstPaired) {
      units += static_cast<char16_t>(code);
    } else {
      units += static_cast<char16_t>(kHighSurrogates + ((code - kFirstPaired) >> 10));
      units += static_cast<char16_t>(kLowSurrogates + (code & 0x3FF));
    }
  }
  return units;
}

std::string CString::ToUtf8() const {
  std::string out;
  out.reserve(m_text.size());
  for (int i = 0; i < GetLength(); ++i) {
    const char32_t unit = (*this)[i];
    if (!IsSurrogate(unit)) {
      AppendUtf8(out, unit);
    } else if (!IsLowSurrogate(unit) && IsLowSurrogate((*this)[i + 1])) {
      const char32_t low = (*this)[++i];
      AppendUtf8(out, kFirstPaired + ((unit - kHighSurrogates) << 10) + (low - kLowSurrogates));
    } else if (IsEscapedByte(unit)) {
      out += static_cast<char>(unit - kLowSurrogates);
    } else {
      AppendUtf8(out, kReplacement);
    }
  }
  return out;
}

CString CString::Right(int count) const {
  return Mid(GetLength() - std::clamp(count, 0, GetLength()));
}

CString CString::Mid(int first, int count) const {
  return View().substr(std::min(NotNegative(first), m_text.size()), NotNegative(count));
}

int CString::Find(char16_t unit, int start) const {
  return Position(m_text.find(unit, NotNegative(start)));
}

int CString::Find(std::u16string_view text, int start) const {
  return Position(m_text.find(text, NotNegative(start)));
}

int CString::ReverseFind(char16_t unit) const { return Position(m_text.rfind(unit)); }

int CString::CompareNoCase(std::u16string_view other) const {
  const auto order = std::lexicographical_compare_three_way(
      begin(), end(), other.begin(), other.end(),
      [](char16_t a, char16_t b) { return ToLower(a) <=> ToLower(b); });
  return std::is_lt(order) ? -1 : std::is_gt(order) ? 1 : 0;
}

CString& CString::MakeLower() {
  std::ranges::transform(m_text, m_text.begin(), ToLower);
  return *this;
}

CString& CString::MakeUpper() {
  std::ranges::transform(m_text, m_text.begin(), ToUpper);
  return *this;
}

CString& CString::TrimLeft() {
  m_text.erase(m_text.begin(), std::ranges::find_if_not(m_text, IsSpace));
  return *this;
}

CString& CString::TrimRight() {
  while (!m_text.empty() && IsSpace(m_text.back())) m_text.pop_back();
  return *this;
}

int CString::Remove(char16_t unit) { return static_cast<int>(std::erase(m_text, unit)); }

int CString::Replace(std::u16string_view from, std::u16string_view to) {
  if (from.empty()) return 0;
  std::u16string result;
  std::u16string_view rest = m_text;
  int matches = 0;
  for (auto at = rest.find(from); at != std::u16string_view::npos; at = rest.find(from)) {
    result.append(rest.substr(0, at)).append(to);
    rest.remove_prefix(at + from.size());
    ++matches;
  }
  m_text = std::move(result.append(rest));
  return matches;
}

std::ostream& operator<<(std::ostream& out, const CString& text) { return out << text.ToUtf8(); }

}  // namespace Vexmoor
