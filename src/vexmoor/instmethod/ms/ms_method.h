#pragma once

#include <cstdint>

#include "vexmoor/instmethod/ms/dump_valve.h"
#include "vexmoor/instmethod/ms/fraction_collector.h"
#include "vexmoor/instmethod/ms/non_vmpx.h"
#include "vexmoor/instmethod/ms/vmpx.h"

namespace Vexmoor {

/// Every value but `VMPX` selects the body that is made of segments.
enum class MSType : std::int32_t { NonVMPX, VMPX };

/// The mass spectrometer's part of an instrument method. It always has both bodies; only the one
/// that `MethodType` selects is saved and read.
class CMSMethod : public CQDObject {
 public:
  /// Calls `OnCreate` of the bodies and keeps everything else; returns 1.
  int OnCreate() { return m_nonVmpx.OnCreate(); }

  MSType MethodType() const { return m_methodType; }
  void MethodType(MSType type) { m_methodType = type; }

  CDumpValve& DumpValve() { return m_dumpValve; }
  const CDumpValve& DumpValve() const { return m_dumpValve; }
  CFractionCollector& FractionCollector() { return m_fractionCollector; }
  const CFractionCollector& FractionCollector() const { return m_fractionCollector; }
  CVMPX& VMPX() { return m_vmpx; }
  const CVMPX& VMPX() const { return m_vmpx; }
  CNonVMPX& NonVMPX() { return m_nonVmpx; }
  const CNonVMPX& NonVMPX() const { return m_nonVmpx; }

  /// How many waveforms the scan events of `NonVMPX` need, whatever the method's type.
  int CountWaveforms() const;
  /// 0 when the tune methods of the segments of `NonVMPX` are for different sources. Those that
  /// cannot be read do not count.
  int CheckTuneMethods();

 private:
  void Transfer(Archive& ar) override;

  MSType m_methodType = MSType::NonVMPX;
  CDumpValve m_dumpValve;
  CFractionCollector m_fractionCollector;
  CVMPX m_vmpx;
  CNonVMPX m_nonVmpx;
};

}  // namespace Vexmoor
