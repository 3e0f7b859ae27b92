// What a run's events have to tell a browser: its filters and its compounds.
#include <algorithm>
#include <set>
#include <span>

#include "vexmoor/raw/devices/distinct_events.h"
#include "vexmoor/raw/devices/virtual_ms.h"
#include "vexmoor/scanevent/filter_struct.h"
#include "vexmoor/scanevent/merge_sort.h"

namespace Vexmoor {
namespace {

using Events = std::vector<const CScanEvent*>;
using Merging = detail::DistinctEvents::Merging;

/// A compound filter may give its masses with this many decimals.
constexpr int kCompoundFilterPrecision = 10;

// The pointers lead into the method's own lists, segment by segment, so they hold only as long as
// the method keeps its events where they are.
Events AllOf(const CMSScanEvents& method) {
  Events events;
  for (int segment = 0; segment < method.NumSegments(); ++segment) {
    const CArrMSScanEvents& list = method.Segment(segment);
    for (int event = 0; event < list.NumScanEvents(); ++event) events.push_back(&list[event]);
  }
  return events;
}

/// Those that say all about their scans.
Events FixedEventsOf(const CMSScanEvents& method) {
  Events events = AllOf(method);
  std::erase_if(events, [](const CScanEvent* event) {
    return event->IsCustom() || event->DepDataFlag() == SFDep::On;
  });
  return events;
}

bool MatchesOneOfFilterList(const CFilter& filter, std::span<CFilter* const> list) {
  return std::ranges::any_of(list, [&](const CFilter* listed) { return filter == *listed; });
}

/// Sorts the filters and leaves out the repeats. Among those of one precursor, equal filters need
/// not end up as neighbours, so each is held against all that were kept for that precursor.
std::vector<CFilter*> SortedAndDistinct(std::vector<CFilter>& filters) {
  // Only pointers are sorted and returned, so the caller's vector must neither grow nor go away
  // while the result is in use.
  std::vector<CFilter*> sorted;
  sorted.reserve(filters.size());
  for (CFilter& filter : filters) sorted.push_back(&filter);
  MergeSort(sorted, [](const CFilter* a, const CFilter* b) { return a->Compare(*b) < 0; });

  std::vector<CFilter*> kept;
  std::vector<CFilter*> group;
  // Say A, B and C share a precursor and C equals A: A and B are kept and form the group, then C
  // is held against both, matches A and is skipped. A filter that has another precursor and
  // differs from the group's first clears the group and starts its own.
  for (CFilter* filter : sorted) {
    if (!group.empty() && group.front()->SameParentMass(filter)) {
      if (MatchesOneOfFilterList(*filter, group)) continue;
    } else if (!group.empty() && *filter == *group.front()) {
      group.resize(1);
      continue;
    } else {
      group.clear();
    }
    group.push_back(filter);
    kept.push_back(filter);
  }
  return kept;
}

// Names come out in the order of their first appearance. From A, empty, B, A the list is A, empty,
// B with `withEmpty`, and A, B without it.
void ListNames(CStringArray& names, const Events& events, bool withEmpty) {
  names.RemoveAll();
  std::set<CString> listed;
  for (const CScanEvent* event : events) {
    const CString& name = event->Name();
    if ((withEmpty || !name.IsEmpty()) && listed.insert(name).second) names.Add(name);
  }
}

}  // namespace

void CVirtualMS::GetFilters(QdraArray<CFilter>& filters, int first, int last) const {
  filters.SetSize(0);
  // Two zeros ask for no scans and leave the list empty, whereas -1 leaves an end open.
  if (first == 0 && last == 0) return;

  const runheader& run = GetRunHeader();
  // In a run of scans 1 to 500, the pairs -1, 500 and 1, -1 both count as whole, but 2, -1 does
  // not.
  const bool whole =
      (first == -1 || first == run.firstScan) && (last == -1 || last == run.lastScan);
  const bool methodTellsAll =
      whole && m_trailerEvents.NumScanEventItems() == 0 && ScanEvents().NumScanEvents() > 0;
  const detail::DistinctEvents distinct(*this, Merging::ScansOutsideMethod);
  Events events = methodTellsAll ? Events() : distinct.UsedBy(ScansBetween(first, last));
  // A live run also lists what it has yet to acquire.
  if (methodTellsAll || RunHeader().InAcquisition()) {
    // An event may now be listed both from its scans and from the method; equal filters are merged
    // below.
    std::ranges::copy(FixedEventsOf(ScanEvents()), std::back_inserter(events));
  }

  const bool finePrecursors = IsPRXSolenneFile(InstID());
  std::vector<CFilter> collected(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    collected[i].ScanEventToFilter(events[i]);
    // Precision is applied before the filters are compared, so they are compared in the form in
    // which they are listed.
    collected[i].ApplyMassPrecision(finePrecursors, FilterMassPrecision());
  }
  for (CFilter* filter : SortedAndDistinct(collected)) {
    filter->SetLocaleName(GetLocaleName());
    // Moving out of `collected` is possible here because all comparisons are done.
    filters.Add(std::move(*filter));
  }
}

void CVirtualMS::GetCompoundNames(CStringArray& names) const { GetCompoundNames(names, {}); }

void CVirtualMS::GetCompoundNames(CStringArray& names, const CString& filterText) const {
  CFilter filter;
  if (!filterText.IsEmpty()) {
    CVX_FilterStruct parsed;
    parsed.ParseFilterStructString(filterText, kCompoundFilterPrecision);
    parsed.ToCFilter(&filter);
  }

  const bool fromMethod = ScanEvents().NumSegments() > 0;
  if (!fromMethod) SetPrecursorTolerance(filter);
  const detail::DistinctEvents distinct(*this, Merging::None);
  // Unlike `GetFilters`, this takes custom and dependent events of the method too.
  Events events = fromMethod ? AllOf(ScanEvents()) : distinct.UsedBy(ScansBetween(-1, -1));
  std::erase_if(events, [&](const CScanEvent* event) { return !event->TestScan(&filter); });
  // An empty name is listed, once, only when the events are the method's.
  ListNames(names, events, fromMethod);
}

}  // namespace Vexmoor
