#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <vector>

#include "vexmoor/core/qdra_array.h"
#include "vexmoor/platform/owner.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor {

class CFilter;
class CMapFileWindow;

/// The stored events of a run's scans, and the table of the distinct ones among them.
///
/// Events that `CScanEvent::Compare` as equal share a unique event, so that a filter is tested once
/// for all of them. Unique events are numbered in the order of their first appearance.
///
/// Stored events are found, and grouped, only as far as a question needs, and never twice. So even
/// the const members are for one thread at a time, and throw `CCorruptFileException` when they
/// reach a damaged event. The events lie back to back, so none after a damaged one can be found:
/// the first that cannot be read is remembered, and it and every later one throw without being read
/// again. An index out of range throws `std::invalid_argument`.
class CTrailerScanEventFileMapArrayHelper {
 public:
  CTrailerScanEventFileMapArrayHelper();
  CTrailerScanEventFileMapArrayHelper(const CTrailerScanEventFileMapArrayHelper& other)
      : CTrailerScanEventFileMapArrayHelper() {
    Copy(other);
  }
  CTrailerScanEventFileMapArrayHelper& operator=(const CTrailerScanEventFileMapArrayHelper& other) {
    if (this != &other) Copy(other);
    return *this;
  }
  ~CTrailerScanEventFileMapArrayHelper();

  /// Takes a copy of the `count` events at `offset`, and returns the offset after them.
  std::int64_t Initialize(UINT count, ByteView view, std::int64_t offset, int readOnly,
                          WORD revision);
  std::int64_t InitializeForLargeFile(UINT count, const CMapFileWindow* window, std::int64_t offset,
                                      int readOnly, WORD revision);
  /// Takes a copy of the other's events.
  void Copy(const CTrailerScanEventFileMapArrayHelper& other);

  /// Borrows the `count` events with which `events` begins, without reading any.
  void Bind(ByteView events, int count, WORD revision);
  /// The same for the events that were bound last, which may have moved and have more after them.
  void Extend(ByteView events, int count);

  int NumScans() const { return m_count; }
  /// Whether a read has found the scan's event, or one before it, damaged. Never throws.
  bool IsKnownDamaged(int scan) const { return scan >= m_damagedFrom; }
  /// The bytes of all their events.
  std::uint64_t StoredSize() const { return EndOf(m_count); }

  /// A scan's own event, which differs from its unique event in what `Compare` passes over. The
  /// reference lasts until other events are bound.
  const CScanEvent& operator[](int scan) const;
  /// The same, without keeping it.
  void Read(int scan, CScanEvent& event) const;

  int NumberUniqueScanEvents() const;
  /// The reference lasts until other events are bound.
  const CScanEvent& GetUniqueScanEvent(int unique) const;
  int GetScanIndexToUniqueScanEventIndex(int scan) const;
  /// Whether every filter is sure to judge the scan's own event as it does its unique event.
  /// `Compare` passes over small differences that a filter may see.
  bool IsTestedAsUnique(int scan) const;

  /// Tells whether a scan's own event passes `filter`, until other events are bound. Verdicts on
  /// unique events are kept for as long as the same filter is asked about.
  std::function<bool(int)> TestOf(const CFilter& filter) const;

  /// Enters into `maps[f]`, as keys with the value 0, the unique events that pass filter `f`; maps
  /// that are missing are added. Returns 0 when there are no events.
  int GetUniqueScanIndexesAssociatedWithFilter(std::vector<std::map<int, int>>& maps,
                                               const QdraArray<CFilter>& filters) const;

 private:
  struct Membership {
    int unique;
    bool testedAsUnique;
  };
  /// What has been worked out so far.
  struct Findings;

  /// Runs `step`, which reads the scan's event, and remembers the scan if that finds it damaged.
  template <class Step>
  void Remembering(int scan, const Step& step) const;
  ByteView Stored(int scan) const;
  std::uint64_t EndOf(int count) const;
  void Group(int count) const;
  Membership Classify(int scan, CScanEvent& scratch) const;
  Membership MembershipOf(int scan) const;

  std::vector<std::byte> m_ownedEvents;
  ByteView m_events;
  int m_count = 0;
  WORD m_revision = kCurrentRevision;
  detail::Owner<Findings> m_found;  // never null
  /// The first scan whose event a read found damaged.
  mutable int m_damagedFrom = std::numeric_limits<int>::max();
};

}  // namespace Vexmoor
