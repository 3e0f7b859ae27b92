#pragma once

#include "vexmoor/scanevent/filter_info.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor::detail {

/// Copies the settings that filter strings can express, unchanged but for the accurate mass, whose
/// `Off` becomes `Any` because it also stands for "not known".
void CopySettings(const CScanEvent& event, Filter& filter);

}  // namespace Vexmoor::detail
