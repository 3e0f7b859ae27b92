/*
 * Grows, searches and reads a two-level table of scan events: segments, each with its own list of
 * events. A packed index selects the segment first, and its low 16 bits then select the event.
 * Insertion follows the same path, as the outer list makes room for the segment and leaves the
 * event to it. Both levels share one argument check and one file reader.
 */
#include "vexmoor/scanevent/scan_event_list.h"

#include <stdexcept>

#include "vexmoor/core/map_file_window.h"

namespace Vexmoor {
namespace {

// Runs before any resizing, so a rejected insertion leaves the lists as they were.
void CheckInsertion(const CScanEvent* event, int index) {
  if (!event) throw std::invalid_argument("There is no scan event to insert.");
  if (index == kNoScanTypeIndex) throw std::invalid_argument("The index names no scan event.");
}

// Returns the bytes consumed, not the new position: a list that starts at 1000 and ends at 1240
// gives 240.
std::int64_t ReadFrom(const CMapFileWindow* window, std::int64_t position, WORD revision,
                      CQDObject& list) {
  if (!window) throw std::invalid_argument("There is nothing to read from.");
  Archive ar = Archive::Reader(window->WholeFile(), static_cast<std::uint64_t>(position), revision);
  ar.Record(list);
  return static_cast<std::int64_t>(ar.Position()) - position;
}

}  // namespace

int CArrMSScanEvents::OnCreate() {
  NumScanEvents(0);
  return 1;
}

void CArrMSScanEvents::Insert(CScanEvent* event, int index, int setIndex) {
  CheckInsertion(event, index);
  // Inserting at event 5 into a list of two makes it six long, with default events at 2 to 4.
  if (EventOf(index) >= NumScanEvents()) NumScanEvents(EventOf(index) + 1);
  // This changes the caller's event too, and must come before the copy for the stored one to carry
  // the index. Otherwise the copy keeps the index it came with.
  if (setIndex != 0) event->ScanTypeIndex(index);
  (*this)[index] = *event;
}

std::int64_t CArrMSScanEvents::OnConvertForLargeFile(const CMapFileWindow* window,
                                                     std::int64_t position, int /*readOnly*/,
                                                     WORD revision) {
  return ReadFrom(window, position, revision, *this);
}

void CArrMSScanEvents::Transfer(Archive& ar) {
  if (!ar.IsStream()) ar.List(m_events);  // no compound document holds these lists
}

int CMSScanEvents::OnCreate() {
  NumSegments(0);
  return 1;
}

int CMSScanEvents::NumScanEvents() const {
  int total = 0;
  for (const CArrMSScanEvents& segment : m_segments) total += segment.NumScanEvents();
  return total;
}

const CScanEvent* CMSScanEvents::Find(int index) const {
  // The reserved index is ruled out before it is unpacked, and the segment is checked before it is
  // fetched, since `Segment` throws for a missing one.
  if (index == kNoScanTypeIndex || SegmentOf(index) >= NumSegments()) return nullptr;
  const CArrMSScanEvents& segment = Segment(SegmentOf(index));
  return EventOf(index) < segment.NumScanEvents() ? &segment[index] : nullptr;
}

void CMSScanEvents::Insert(CScanEvent* event, int index, int setIndex) {
  CheckInsertion(event, index);
  // Segments skipped over by this growth stay empty, so `Find` returns null for their events.
  if (SegmentOf(index) >= NumSegments()) NumSegments(SegmentOf(index) + 1);
  Segment(SegmentOf(index)).Insert(event, index, setIndex);
}

std::int64_t CMSScanEvents::OnConvertForLargeFile(const CMapFileWindow* window,
                                                  std::int64_t position, int /*readOnly*/,
                                                  WORD revision) {
  return ReadFrom(window, position, revision, *this);
}

void CMSScanEvents::Transfer(Archive& ar) {
  // As with a single segment, a stream archive leaves the list untouched.
  if (!ar.IsStream()) ar.List(m_segments);
}

}  // namespace Vexmoor
