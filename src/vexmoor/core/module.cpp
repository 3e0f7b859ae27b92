#include "vexmoor/core/module.h"

namespace Vexmoor {

int KVR_Init() { return 1; }

void WriteTraceLogInformation(const char16_t* /*text*/) {}

}  // namespace Vexmoor
