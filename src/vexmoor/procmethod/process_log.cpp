/*
 * Keeps a log in a shared file handle: creating one first drops the handle already held, and if
 * that fails none remains, so later entries do nothing until a creation succeeds.
 */
#include "vexmoor/procmethod/process_log.h"

#include "vexmoor/platform/exception.h"
#include "vexmoor/platform/file.h"

namespace Vexmoor {

bool CProcessLog::CreateLogFile(const CString& path) {
  CloseLogFile();
  try {
    m_file = std::make_shared<File>(File::Open(path.ToPath(), File::Mode::Create));
    return true;
  } catch (const CException&) {
    return false;
  }
}

void CProcessLog::WriteLogEntry(const CString& text) {
  if (!m_file) return;
  const std::string line = text.ToUtf8() + '\n';
  try {
    m_file->Write(std::as_bytes(std::span(line)));
    m_file->Flush();
  } catch (const CException& fault) {
    SetLastError(ErrorOf(fault));  // processing must not stop for its log
  }
}

}  // namespace Vexmoor
