#pragma once

#include <memory>

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

class File;

/// A client's log of its processing steps: UTF-8 text, a line for each entry. Copies write to the
/// same file, which is closed when the last of them lets go of it.
class CProcessLog {
 public:
  CProcessLog() = default;
  CProcessLog(const CProcessLog&) = default;
  CProcessLog& operator=(const CProcessLog&) = default;
  virtual ~CProcessLog() = default;

  /// Lets go of the present log, and creates or empties the file at `path`.
  bool CreateLogFile(const CString& path);
  /// The line is in the file on return. Nothing happens without a log, and failures go unreported.
  void WriteLogEntry(const CString& text);
  void CloseLogFile() { m_file.reset(); }

 private:
  std::shared_ptr<File> m_file;
};

}  // namespace Vexmoor
