// A tokenizer for comma-separated files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// One field, and where it stood.
///
/// A field that starts with a number is that number. A text is either in quotation marks, within
/// which two marks stand for one, or runs to the next comma that has no backslash before it. Texts
/// are printable ASCII; any other character makes the field invalid.
class CSVToken {
 public:
  enum Type : std::int32_t { Invalid = 0, Number = 1, Text = 2 };

  CSVToken() = default;
  CSVToken(const char16_t* field, int atRow, int atColumn, int* consumed) {
    Init(field, atRow, atColumn, consumed);
  }
  CSVToken(const CSVToken& other) { *this = other; }
  CSVToken& operator=(const CSVToken& other);

  /// Reads the field that starts at `field`, and stores in `consumed`, unless that is null, the
  /// number of units used. Returns 0 at the end of the line and for a null text.
  int Init(const char16_t* field, int atRow, int atColumn, int* consumed);

  /// Both count from 0, and wrap at 65,536.
  WORD row = 0;
  WORD column = 0;
  Type type = Invalid;
  /// Null unless the type is `Text`. It belongs to the token.
  const char16_t* text = nullptr;
  double number = 0;

 private:
  friend class CSVParser;

  // These return the number of units used. `rest` starts with the field.
  std::size_t Read(std::u16string_view rest);
  std::size_t ReadQuoted(std::u16string_view rest);
  std::size_t ReadUnquoted(std::u16string_view rest);
  void SetText(std::u16string value);

  std::u16string m_text;
};

/// Gathers the fields of any number of files, and hands them out in order.
class CSVParser {
 public:
  /// A bad field is an invalid token, not an error, so there are none to tell apart.
  enum ParseErrorType : std::int32_t { NoError = 0 };

  /// Adds the fields of an 8-bit text file, with rows counted from 0. Returns 0, and adds nothing,
  /// when the file cannot be read. `error` is never written.
  int Parse(const CString& path, ParseErrorType* error = nullptr);

  /// Returns 0 when every token has been handed out.
  int GetNextToken(CSVToken& token);
  void Rewind() { m_next = 0; }
  void Clear() { *this = {}; }

 private:
  void ParseLine(std::u16string line, WORD row);

  std::vector<CSVToken> m_tokens;
  std::size_t m_next = 0;
};

}  // namespace Vexmoor
