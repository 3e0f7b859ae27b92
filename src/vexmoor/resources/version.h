#pragma once

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// The version of the loaded library, as "major.minor.patch".
CString LibraryVersion();

}  // namespace Vexmoor
