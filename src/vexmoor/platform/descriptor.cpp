#include "vexmoor/platform/descriptor.h"

#include <unistd.h>

#include "vexmoor/platform/exception.h"

namespace Vexmoor::detail {

Descriptor::~Descriptor() {
  // The owner may be about to report the failure that made it let go.
  const int error = errno;
  if (m_value >= 0) ::close(m_value);
  errno = error;
}

void ThrowErrno(int value, const std::filesystem::path& path) {
  // The data system tells a missing folder from a missing file.
  if (value == ENOENT && path.has_parent_path() && ::access(path.parent_path().c_str(), F_OK)) {
    value = ENOTDIR;
  }
  ThrowFileError(ErrorFromErrno(value), CString::FromPath(path));
}

}  // namespace Vexmoor::detail
