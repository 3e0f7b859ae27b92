#pragma once

#include "vexmoor/platform/cxx20.h"

#include <compare>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace Vexmoor {

/// Every text of the library: UTF-16, in memory as on disk.
///
/// Lengths and positions count code units. Positions outside the text are clamped to it, so no
/// member can fail. Texts order by code unit.
class CString {
 public:
  CString() = default;
  /// A null pointer is the empty text.
  CString(const char16_t* text) : m_text(text ? text : u"") {}
  CString(std::u16string_view text) : m_text(text) {}
  CString(std::u16string text) : m_text(std::move(text)) {}
  CString(char16_t unit, int count);

  /// Bytes that are not UTF-8 become the lone surrogates U+DC80 to U+DCFF, and `ToUtf8` turns
  /// those back, so that every file name survives the round trip.
  static CString FromUtf8(std::string_view text);
  static CString FromPath(const std::filesystem::path& path) { return FromUtf8(path.native()); }
  std::string ToUtf8() const;
  std::filesystem::path ToPath() const { return ToUtf8(); }

  /// The zero-terminated units; valid until the text changes.
  const char16_t* GetString() const { return m_text.c_str(); }
  std::u16string_view View() const { return m_text; }
  operator std::u16string_view() const { return m_text; }
  auto begin() const { return m_text.begin(); }
  auto end() const { return m_text.end(); }

  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  /// The unit at `index`, or 0 outside the text.
  char16_t operator[](int index) const {
    return index >= 0 && index < GetLength() ? m_text[static_cast<std::size_t>(index)] : u'\0';
  }

  CString Left(int count) const { return Mid(0, count); }
  CString Right(int count) const;
  CString Mid(int first) const { return Mid(first, GetLength()); }
  CString Mid(int first, int count) const;

  /// The position of the first match at or after `start`, or -1.
  int Find(char16_t unit, int start = 0) const;
  int Find(std::u16string_view text, int start = 0) const;
  /// The position of the last match, or -1.
  int ReverseFind(char16_t unit) const;

  /// Negative, 0 or positive, as this text orders before, with or after `other`.
  int Compare(std::u16string_view other) const { return m_text.compare(other); }
  int CompareNoCase(std::u16string_view other) const;

  void Empty() { m_text.clear(); }
  /// Replaces the text, keeping the allocation when it is large enough.
  void Assign(std::u16string_view text) { m_text.assign(text); }
  CString& MakeLower();
  CString& MakeUpper();
  /// These remove white space.
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim() { return TrimRight().TrimLeft(); }
  /// These return the number of matches.
  int Remove(char16_t unit);
  int Replace(std::u16string_view from, std::u16string_view to);

  CString& operator+=(std::u16string_view text) {
    m_text += text;
    return *this;
  }
  CString& operator+=(char16_t unit) {
    m_text += unit;
    return *this;
  }
  friend CString operator+(CString left, const CString& right) { return std::move(left += right); }
  friend CString operator+(CString left, char16_t right) { return std::move(left += right); }

  friend bool operator==(const CString&, const CString&) = default;
  friend std::strong_ordering operator<=>(const CString&, const CString&) = default;

 private:
  std::u16string m_text;
};

/// Writes the text as UTF-8.
std::ostream& operator<<(std::ostream& out, const CString& text);

/// Unicode's one-to-one case mappings, whatever the process's locale.
char16_t ToLower(char16_t unit);
char16_t ToUpper(char16_t unit);

/// A blank, tab, line feed, vertical tab, form feed or carriage return.
constexpr bool IsSpace(char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); }
constexpr bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }
/// The second unit of a character that takes two.
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace Vexmoor
