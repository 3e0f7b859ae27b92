#pragma once

#include "vexmoor/core/document.h"

namespace Vexmoor {

/// The header of a document of any type, for clients that want to know what a file is without
/// reading it. Never saves.
class CHeaderFile : public CBaseIO {
 public:
  /// Without `checkCRC`, nothing after the header is looked at.
  explicit CHeaderFile(const CString& path, int checkCRC = 1);
  explicit CHeaderFile(IStorage* storage);

  /// 1 when the header was read and passed its checks.
  int Status() const { return m_status == 0; }

 private:
  int OnCreate() override { return 1; }

  UINT m_status = 0;
};

}  // namespace Vexmoor
