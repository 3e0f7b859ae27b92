// The logs of raw files below revision 25.
#pragma once

#include <array>

#include "vexmoor/raw/streams/record_stream.h"

namespace Vexmoor {

/// The status log, whose records the converter of old files interprets.
class CStatusLog : public FixedRecordStream<std::array<std::byte, 332>> {
 public:
  CStatusLog(const CString& mapPrefix, int readOnly);

  /// The record in place. Throws `std::invalid_argument` unless `index` is below `NumElements`.
  ByteView operator[](int index) const { return Existing(index); }
};

/// The status log as one text.
class CTrixStatusLog : public CQDObject {
 public:
  int OnCreate() {
    m_log.Empty();
    return 1;
  }

  const CString& Log() const { return m_log; }
  void Log(const CString& text) { m_log = text; }

 private:
  void Transfer(Archive& ar) override { ar.String(m_log); }

  CString m_log;
};

struct ErrorRecord {
  std::uint32_t value = 0;  ///< The meaning of this is the client's.
  float time = 0;           ///< Minutes.
};
static_assert(sizeof(ErrorRecord) == 8);

class CErrorLog : public FixedRecordStream<ErrorRecord> {
 public:
  CErrorLog(const CString& mapPrefix, int readOnly);

  int AddError(const ErrorRecord* record);

  /// Gives the first of the records nearest to `time`; returns 0 when the log is empty.
  int AtTime(double time, ErrorRecord& record) const;
};

}  // namespace Vexmoor
