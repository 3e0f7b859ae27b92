/*
 * Gathers the settings of a spectrum view: a fixed block of three fields, three axes, a filter and
 * five groups of settings. Callers reach the axes, the filter and the groups by reference and
 * change them in place, so nothing has to be written back. Transfer passes the block first and
 * then the records, in the order in which they are declared.
 */
#pragma once

#include <cstdint>

#include "vexmoor/scan/display/axis_parm.h"
#include "vexmoor/scan/display/spec_settings.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor {

struct realtimespecinfo {
  spectrumStyle SpectrumStyle = spectrumStyle::Default;
  std::int32_t Split = 0;  ///< 1 splits the mass range into `Splits` panes.
  std::int32_t Splits = 2;
};
// Three fields of 4 bytes, the enum included, since its underlying type is std::int32_t. A new
// field changes the stored block, and this check stops the build.
static_assert(sizeof(realtimespecinfo) == 12);

/// The settings of a spectrum view, as instrument methods store them. Its axes are mass (X),
/// intensity (Y) and scan (Z).
class CRealTimeSpec : public CQDObject {
 public:
  CRealTimeSpec();

  /// Restores the defaults.
  int OnCreate();

  // The enum names only Default, but its fixed underlying type lets a caller cast another number
  // to it; that number is stored unchanged.
  void SpectrumStyle(spectrumStyle style) { m_block.SpectrumStyle = style; }
  // Leaves Splits alone, so a pane count survives switching the split off and on. The three values
  // of the block are read back through rRealTimeSpecInfo().
  void Split(int split) { m_block.Split = split; }
  void Splits(int panes) { m_block.Splits = panes; }

  realtimespecinfo& rRealTimeSpecInfo() { return m_block; }
  const realtimespecinfo& rRealTimeSpecInfo() const { return m_block; }
  CAxisParm& rXAxisParms() { return m_xAxis; }
  const CAxisParm& rXAxisParms() const { return m_xAxis; }
  CAxisParm& rYAxisParms() { return m_yAxis; }
  const CAxisParm& rYAxisParms() const { return m_yAxis; }
  CAxisParm& rZAxisParms() { return m_zAxis; }
  const CAxisParm& rZAxisParms() const { return m_zAxis; }
  CFilter& rFilter() { return m_filter; }
  const CFilter& rFilter() const { return m_filter; }
  CRTSpecNorm& rSpecNorm() { return m_norm; }
  const CRTSpecNorm& rSpecNorm() const { return m_norm; }
  CRTSpecColor& rSpecColor() { return m_color; }
  const CRTSpecColor& rSpecColor() const { return m_color; }
  CRTSpecLabel& rSpecLabel() { return m_label; }
  const CRTSpecLabel& rSpecLabel() const { return m_label; }
  CRTSpecOther& rSpecOther() { return m_other; }
  const CRTSpecOther& rSpecOther() const { return m_other; }
  CRTSpecRanges& rSpecRanges() { return m_ranges; }
  const CRTSpecRanges& rSpecRanges() const { return m_ranges; }

 private:
  void Transfer(Archive& ar) override;

  realtimespecinfo m_block;
  CAxisParm m_xAxis;
  CAxisParm m_yAxis;
  CAxisParm m_zAxis;
  CFilter m_filter;
  CRTSpecNorm m_norm;
  CRTSpecColor m_color;
  CRTSpecLabel m_label;
  CRTSpecOther m_other;
  CRTSpecRanges m_ranges;
};

}  // namespace Vexmoor
