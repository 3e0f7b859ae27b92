#include "vexmoor/raw/streams/old_logs.h"

#include "vexmoor/raw/streams/nearest_time.h"

namespace Vexmoor {

int CErrorLog::AtTime(double time, ErrorRecord& record) const {
  if (NumElements() < 1) return 0;
  const auto timeOf = [this](int i) { return (*this)[i].time; };
  record = (*this)[detail::NearestInTime(time, NumElements(), timeOf)];
  return 1;
}

}  // namespace Vexmoor
