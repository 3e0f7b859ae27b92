/*
 * Converts the UTF-8 text `VEXMOOR_VERSION` to a `CString` on each call.
 */
#include "vexmoor/resources/version.h"

namespace Vexmoor {

CString LibraryVersion() { return CString::FromUtf8(VEXMOOR_VERSION); }

}  // namespace Vexmoor
