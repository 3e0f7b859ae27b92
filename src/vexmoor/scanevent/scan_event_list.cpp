#include "vexmoor/scanevent/scan_event_list.h"

#include <stdexcept>

namespace Vexmoor {
namespace {

void CheckInsertion(const CScanEvent* event, int index) {
  if (!event) throw std::invalid_argument("There is no scan event to insert.");
  if (index == kNoScanTypeIndex) throw std::invalid_argument("The index names no scan event.");
}

}  // namespace

int CArrMSScanEvents::OnCreate() {
  NumScanEvents(0);
  return 1;
}

void CArrMSScanEvents::Insert(CScanEvent* event, int index, int setIndex) {
  CheckInsertion(event, index);
  if (EventOf(index) >= NumScanEvents()) NumScanEvents(EventOf(index) + 1);
  if (setIndex != 0) event->ScanTypeIndex(index);
  (*this)[index] = *event;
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
  if (index == kNoScanTypeIndex || SegmentOf(index) >= NumSegments()) return nullptr;
  const CArrMSScanEvents& segment = Segment(SegmentOf(index));
  return EventOf(index) < segment.NumScanEvents() ? &segment[index] : nullptr;
}

void CMSScanEvents::Insert(CScanEvent* event, int index, int setIndex) {
  CheckInsertion(event, index);
  if (SegmentOf(index) >= NumSegments()) NumSegments(SegmentOf(index) + 1);
  Segment(SegmentOf(index)).Insert(event, index, setIndex);
}

void CMSScanEvents::Transfer(Archive& ar) {
  if (!ar.IsStream()) ar.List(m_segments);
}

}  // namespace Vexmoor
