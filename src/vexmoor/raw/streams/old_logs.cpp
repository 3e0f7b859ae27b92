/*
 * Names the two log streams for their base class, and lets the error log be appended to and
 * searched by time.
 */
#include "vexmoor/raw/streams/old_logs.h"

#include "vexmoor/raw/streams/nearest_time.h"

namespace Vexmoor {

CStatusLog::CStatusLog(const CString& mapPrefix, int readOnly)
    : FixedRecordStream(mapPrefix, u"STATUSLOG", readOnly) {}

CErrorLog::CErrorLog(const CString& mapPrefix, int readOnly)
    : FixedRecordStream(mapPrefix, u"ERRORLOG", readOnly) {}

int CErrorLog::AddError(const ErrorRecord* record) { return Put(record); }

int CErrorLog::AtTime(double time, ErrorRecord& record) const {
  // The search reads entry 0 unasked, so an empty log returns first and leaves `record` unchanged.
  if (NumElements() < 1) return 0;
  const auto timeOf = [this](int i) { return (*this)[i].time; };
  record = (*this)[detail::NearestInTime(time, NumElements(), timeOf)];
  return 1;
}

}  // namespace Vexmoor
