#pragma once

#include "vexmoor/platform/cstring.h"
#include "vexmoor/platform/types.h"

namespace Vexmoor {

/// The codes, in the low 16 bits of an error value, that every kind of document can report.
namespace DocumentError {
inline constexpr UINT kCannotCreate = 1;
inline constexpr UINT kMissing = 2;
inline constexpr UINT kDevelopmentRevision = 11;
inline constexpr UINT kWrongFormat = 13;
inline constexpr UINT kLaterRevision = 50;
inline constexpr UINT kCorrupted = 1501;
inline constexpr UINT kChecksumFailed = 13498;
}  // namespace DocumentError

inline constexpr UINT kLibraryFacility = 0x8000;
inline constexpr UINT kSeverityWarning = 2;
inline constexpr UINT kSeverityError = 3;

/// What last went wrong in a document or device; 0 when nothing has.
///
/// A composed value holds a severity (bits 30-31), the application bit (29), a facility (16-27) and
/// a code (0-15). System errors, storage statuses and the refusals of an open are kept bare.
class ErrorValue {
 public:
  ErrorValue() = default;
  static ErrorValue Bare(UINT value) { return {value, 0}; }
  static ErrorValue Composed(UINT facility, UINT severity, UINT code);
  /// An error of the library's own: 0xE000 and the code.
  static ErrorValue Fatal(UINT code) { return Composed(kLibraryFacility, kSeverityError, code); }

  UINT Value() const { return m_value; }
  UINT Code() const { return m_value & 0xFFFF; }
  explicit operator bool() const { return m_value != 0; }
  /// A warning or worse.
  bool IsWarning() const { return SeverityBits() >= kSeverityWarning; }

  /// The explanation for a user, about the document at `fileName`; empty for the value 0.
  CString Message(const CString& fileName) const;

 private:
  ErrorValue(UINT value, UINT facility) : m_value(value), m_facility(facility) {}
  UINT SeverityBits() const { return m_value >> 30; }
  CString ComposedMessage() const;

  UINT m_value = 0;
  UINT m_facility = 0;  // in full: the applications' numbers do not fit the value's 12 bits
};

}  // namespace Vexmoor
