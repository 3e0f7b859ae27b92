#pragma once

#include <cstdint>

#include "vexmoor/instmethod/inlet/autosampler.h"
#include "vexmoor/instmethod/inlet/gc_method.h"
#include "vexmoor/instmethod/inlet/lc_method.h"
#include "vexmoor/instmethod/inlet/probe.h"
#include "vexmoor/instmethod/inlet/syringe.h"

namespace Vexmoor {

struct inletinfo {
  std::int32_t tsp1 = 0;
  std::int32_t tsp2 = 0;
  std::int32_t esi1 = 0;
  std::int32_t esi2 = 0;
  std::int32_t fab1 = 0;
  std::int32_t fab2 = 0;
};
static_assert(sizeof(inletinfo) == 24);

/// The methods of everything that brings a sample to the source. A compound stream holds only the
/// flags and the syringe.
class CInletMethods : public CQDObject {
 public:
  /// Calls `OnCreate` of the parts and keeps the flags; returns 1.
  int OnCreate();

  CGCMethod& GCMethod() { return m_gcMethod; }
  const CGCMethod& GCMethod() const { return m_gcMethod; }
  CLCMethod& LCMethod() { return m_lcMethod; }
  const CLCMethod& LCMethod() const { return m_lcMethod; }
  CAutosampler& Autosampler() { return m_autosampler; }
  const CAutosampler& Autosampler() const { return m_autosampler; }
  CProbe& Probe() { return m_probe; }
  const CProbe& Probe() const { return m_probe; }
  CSyringe& Syringe() { return m_syringe; }
  const CSyringe& Syringe() const { return m_syringe; }

  /// The meaning of these flags is the client's.
  int Tsp1() const { return m_block.tsp1; }
  void Tsp1(int value) { m_block.tsp1 = value; }
  int Tsp2() const { return m_block.tsp2; }
  void Tsp2(int value) { m_block.tsp2 = value; }
  int Esi1() const { return m_block.esi1; }
  void Esi1(int value) { m_block.esi1 = value; }
  int Esi2() const { return m_block.esi2; }
  void Esi2(int value) { m_block.esi2 = value; }
  int Fab1() const { return m_block.fab1; }
  void Fab1(int value) { m_block.fab1 = value; }
  int Fab2() const { return m_block.fab2; }
  void Fab2(int value) { m_block.fab2 = value; }

 private:
  void Transfer(Archive& ar) override;

  CGCMethod m_gcMethod;
  CLCMethod m_lcMethod;
  CAutosampler m_autosampler;
  CProbe m_probe;
  inletinfo m_block;
  CSyringe m_syringe;
};

}  // namespace Vexmoor
