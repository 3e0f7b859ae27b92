// Entry points that clients of the data system call by habit. The library is ready once it is
// loaded, and it keeps no log.
#pragma once

#include <cstdint>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// Returns 1.
int KVR_Init();

/// Discards the text.
void WriteTraceLogInformation(const char16_t* text);

/// How grave an error value or a log entry is.
enum class Severity : std::int32_t { None = 0, Informational = 1, Warning = 2, Error = 3 };

/// The settings of a client's log. The library only holds them.
class LogQueueAccess {
 public:
  using SeverityFilter = bool (*)(const CString&, const CString&, Severity);
  using TextFilter = bool (*)(const CString&, const CString&, const CString&);

  void SetSeverityLevel(Severity level) { m_level = level; }
  void SetFilterFunction(SeverityFilter filter) { m_severityFilter = filter; }

 protected:
  void SetFilterFunction(TextFilter filter) { m_textFilter = filter; }

  Severity m_level = Severity::None;
  SeverityFilter m_severityFilter = nullptr;
  TextFilter m_textFilter = nullptr;
};

}  // namespace Vexmoor
