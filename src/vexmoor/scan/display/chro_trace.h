#pragma once

#include <cstddef>
#include <cstdint>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/scan/display/display_types.h"
#include "vexmoor/scan/trace_types.h"
#include "vexmoor/scanevent/filter.h"
#include "vexmoor/scanevent/mass_range.h"

namespace Vexmoor {

struct chrotraceinfo {
  std::int32_t Enable = 1;
  ChroTraceTypes TraceType = ChroTraceTypes::TIC;
  double RangeScale = 1'000'000;
  double Delay = 0;  ///< Minutes.
  COLORREF TraceColor = Color::kBlack;
  ChroTraceTypes TraceType2 = ChroTraceTypes::MassRange;
  std::int32_t Operator = 0;  ///< A `ChroTraceOperator`.
  std::uint32_t reserved = 0;
};
static_assert(sizeof(chrotraceinfo) == 40 && offsetof(chrotraceinfo, TraceColor) == 24);

/// The stored definition of one trace of a chromatogram view, with the second trace that may be
/// combined with it. A client makes a `CRawChro` of it.
class CChroTrace : public CQDObject {
 public:
  /// Restores the block's defaults and empties both lists of ranges. The filter stays.
  int OnCreate();

  chrotraceinfo& rChroTraceInfo() { return m_block; }
  const chrotraceinfo& rChroTraceInfo() const { return m_block; }
  void Enable(int enable) { m_block.Enable = enable; }
  void TraceType(ChroTraceTypes type) { m_block.TraceType = type; }
  void TraceType2(ChroTraceTypes type) { m_block.TraceType2 = type; }
  void Operator(int op) { m_block.Operator = op; }
  void RangeScale(double scale) { m_block.RangeScale = scale; }
  void Delay(double minutes) { m_block.Delay = minutes; }
  void TraceColor(COLORREF color) { m_block.TraceColor = color; }

  CFilter& rFilter() { return m_filter; }
  const CFilter& rFilter() const { return m_filter; }

  int NumberMassRanges() const { return m_ranges.GetSize(); }
  void NumberMassRanges(int count) { m_ranges.SetSize(count); }
  CMassRange& operator[](int index) { return m_ranges[index]; }
  const CMassRange& operator[](int index) const { return m_ranges[index]; }

  int NumberMassRanges2() const { return m_ranges2.GetSize(); }
  void NumberMassRanges2(int count) { m_ranges2.SetSize(count); }
  CMassRange& MassRange2(int index) { return m_ranges2[index]; }
  const CMassRange& MassRange2(int index) const { return m_ranges2[index]; }

 private:
  void Transfer(Archive& ar) override;

  chrotraceinfo m_block;
  CFilter m_filter;
  QdraArray<CMassRange> m_ranges;
  QdraArray<CMassRange> m_ranges2;
};

}  // namespace Vexmoor
