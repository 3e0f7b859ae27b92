#pragma once

#include <cstdint>

#include "vexmoor/instmethod/ms/ms_scan_event.h"
#include "vexmoor/platform/maybe.h"

namespace Vexmoor {

struct mssegment {
  double acquisitionTime = 10.0;
  std::int32_t agcFlag = 1;
  std::int32_t reserved = 0;
};
static_assert(sizeof(mssegment) == 16);

/// A stretch of a run with one tune method and one cycle of scan events.
class CMSSegment : public CQDObject {
 public:
  /// One scan event, and "AutoTune.tun" in the method folder as that was set when the process made
  /// its first segment.
  CMSSegment() { OnCreate(); }

  /// Restores the default settings and tune method, and leaves one scan event; returns 1.
  int OnCreate();

  /// In minutes; at least 0.1 after reading.
  double AcquisitionTime() const { return m_block.acquisitionTime; }
  void AcquisitionTime(double value) { m_block.acquisitionTime = value; }
  int AgcFlag() const { return m_block.agcFlag; }
  void AgcFlag(int value) { m_block.agcFlag = value; }

  /// The path of the tune method, kept as it is given; it may have backslashes between its folders.
  const CString& TuneMethod() const { return m_tuneMethod; }
  void TuneMethod(const CString& path);

  /// The source that the tune method is for; `Unknown` when that is no regular file or cannot be
  /// read. Once read, the answer stands until the path changes or the segment is read again.
  SourceType GetSourceType();

  /// An index outside the list throws `std::invalid_argument`.
  int NumScanEvents() const { return m_events.GetSize(); }
  void NumScanEvents(int count) { m_events.SetSize(count); }
  CMSScanEvent& operator[](int index) { return m_events[index]; }
  const CMSScanEvent& operator[](int index) const { return m_events[index]; }
  auto begin() { return m_events.begin(); }
  auto end() { return m_events.end(); }
  auto begin() const { return m_events.begin(); }
  auto end() const { return m_events.end(); }

 private:
  void Transfer(Archive& ar) override;

  mssegment m_block;
  QdraArray<CMSScanEvent> m_events;
  CString m_tuneMethod;
  detail::Maybe<SourceType> m_sourceType;
};

}  // namespace Vexmoor
