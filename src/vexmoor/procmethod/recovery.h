#pragma once

#include "vexmoor/core/record.h"

namespace Vexmoor {

/// The names of the files from which a client can recover a run.
class CRecovery : public CQDObject {
 public:
  int OnCreate() {
    *this = {};
    return 1;
  }

  const CString& PeakDataFile() const { return m_peakDataFile; }
  void PeakDataFile(const CString& text) { m_peakDataFile = text; }
  const CString& ScanHeaderFile() const { return m_scanHeaderFile; }
  void ScanHeaderFile(const CString& text) { m_scanHeaderFile = text; }

 private:
  void Transfer(Archive& ar) override {
    ar.String(m_peakDataFile);
    ar.String(m_scanHeaderFile);
  }

  CString m_peakDataFile;
  CString m_scanHeaderFile;
};

}  // namespace Vexmoor
