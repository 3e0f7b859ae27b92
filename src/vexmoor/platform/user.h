#pragma once

#include "vexmoor/platform/cstring.h"

namespace Vexmoor {

/// The login name under which the process acts; empty when it has none.
CString UserName();

/// The computer's name without its domain; empty when it has none.
CString ComputerName();

}  // namespace Vexmoor
