/*
 * Keeps the settings of a chromatogram view together: one small fixed block, two axes, four groups
 * of settings and a list of traces. Callers change them in place through references, and no setter
 * checks its value. Transfer passes the members to the archive in the order in which they are
 * declared, the traces last. OnCreate replaces everything, the traces included, so a reference to
 * a trace should not be kept across it.
 */
#pragma once

#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/scan/display/axis_parm.h"
#include "vexmoor/scan/display/chro_settings.h"
#include "vexmoor/scan/display/chro_trace.h"

namespace Vexmoor {

struct realtimechroinfo {
  std::int32_t SplitTimeRange = 0;  ///< 1 splits the time range into `Splits` panes.
  // Keeps its value while SplitTimeRange is 0, since neither setter touches the other field.
  std::int32_t Splits = 2;
};
// The struct goes to the archive as one block, so its size, two fields of 4 bytes, is part of the
// stored format.
static_assert(sizeof(realtimechroinfo) == 8);

/// The settings of a chromatogram view, as instrument and processing methods store them.
class CRealTimeChro : public CQDObject {
 public:
  /// Eight traces in different colours: the TIC, then mass ranges.
  CRealTimeChro();

  /// Restores the defaults.
  int OnCreate();

  int SplitTimeRange() const { return m_block.SplitTimeRange; }
  void SplitTimeRange(int split) { m_block.SplitTimeRange = split; }
  int Splits() const { return m_block.Splits; }
  void Splits(int panes) { m_block.Splits = panes; }

  // Eight after construction, but the list also goes through the archive, so loops should use this
  // count and not a fixed 8.
  int NumTraces() const { return m_traces.GetSize(); }
  CChroTrace& operator[](int index) { return m_traces[index]; }
  const CChroTrace& operator[](int index) const { return m_traces[index]; }

  realtimechroinfo& rRealTimeChroInfo() { return m_block; }
  const realtimechroinfo& rRealTimeChroInfo() const { return m_block; }
  CAxisParm& rXAxisParms() { return m_xAxis; }
  const CAxisParm& rXAxisParms() const { return m_xAxis; }
  CAxisParm& rYAxisParms() { return m_yAxis; }
  const CAxisParm& rYAxisParms() const { return m_yAxis; }
  CRTChroNorm& rChroNorm() { return m_norm; }
  const CRTChroNorm& rChroNorm() const { return m_norm; }
  CRTChroLabel& rChroLabel() { return m_label; }
  const CRTChroLabel& rChroLabel() const { return m_label; }
  CRTChroOther& rChroOther() { return m_other; }
  const CRTChroOther& rChroOther() const { return m_other; }
  CRTChroStyle& rChroStyle() { return m_style; }
  const CRTChroStyle& rChroStyle() const { return m_style; }

 private:
  void Transfer(Archive& ar) override;

  realtimechroinfo m_block;
  CAxisParm m_xAxis;
  CAxisParm m_yAxis;
  CRTChroNorm m_norm;
  CRTChroLabel m_label;
  CRTChroOther m_other;
  CRTChroStyle m_style;
  // Must start empty: the constructor takes an empty list as the sign that it is adding the TIC
  // trace.
  QdraArray<CChroTrace> m_traces;
};

}  // namespace Vexmoor
