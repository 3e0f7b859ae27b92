#include "vexmoor/core/header_file.h"

namespace Vexmoor {

CHeaderFile::CHeaderFile(const CString& path, int checkCRC)
    : CBaseIO(path, DocumentType::kAny, {.readOnly = 1, .headerOnly = 1}) {
  CheckCRC(checkCRC);
  OnInitialStartup();
  m_status = GetErrorCode();
}

CHeaderFile::CHeaderFile(IStorage* storage)
    : CBaseIO(storage, {}, DocumentType::kAny,
              {.readOnly = 1, .headerOnly = 1, .startOffset = storage ? 1 : 0}) {
  OnInitialStartup();
  m_status = GetErrorCode();
}

}  // namespace Vexmoor
