/*
 * Finds, decodes and groups scan events that lie back to back in a byte view, doing each part of
 * the work on demand. EndOf steps from event to event and records the bounds, Read decodes one
 * event between them, and Group sorts scans in order into unique events. Filter tests build on
 * that grouping, so that one verdict can serve many scans. The results gather in Findings, which
 * Bind empties and Extend keeps when it can. Damage found on the way is remembered in
 * m_damagedFrom, which bars that scan and the later ones.
 */
#include "vexmoor/raw/streams/unique_scan_events.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "vexmoor/core/map_file_window.h"
#include "vexmoor/platform/arguments.h"
#include "vexmoor/platform/exception.h"
#include "vexmoor/scanevent/filter.h"

namespace Vexmoor {
namespace {

using Table = CTrailerScanEventFileMapArrayHelper;

/// An event of any revision has the counts of its five lists.
constexpr std::size_t kLeastEventBytes = 5 * sizeof(std::int32_t);

constexpr const char* kBadScan =
    "Index out of range: CTrailerScanEventFileMapArrayHelper::operator[]";
constexpr const char* kBadUniqueEvent =
    "Index out of range: CTrailerScanEventFileMapArrayHelper::GetUniqueScanEvent()";
constexpr const char* kBadScanToMap =
    "Index out of range: CTrailerScanEventFileMapArrayHelper::GetScanIndexToUniqueScanEventIndex()";

std::size_t Index(int index) { return static_cast<std::size_t>(index); }

// Lets raw bytes be compared and hashed with the standard string_view operations.
std::string_view AsText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Whether all that a filter looks at is exactly the same.
bool AreTestedAlike(const CScanEvent& a, const CScanEvent& b) {
  const auto tested = [](const CMSReaction& reaction) {
    return std::tuple(reaction.PrecursorMass(), reaction.CollisionEnergy(),
                      reaction.CollisionEnergyValidEx());
  };
  return AsText(BytesOf(a.GetScanEventInformation())) ==
             AsText(BytesOf(b.GetScanEventInformation())) &&
         std::ranges::equal(a.Reactions(), b.Reactions(), {}, tested, tested) &&
         std::ranges::equal(a.Ranges(), b.Ranges()) &&
         std::ranges::equal(a.SourceValues(), b.SourceValues());
}

}  // namespace

namespace {

// Orders by the events pointed to, not by address, so a scratch event can be used to look up an
// equal one.
struct EventOrder {
  bool operator()(const CScanEvent* a, const CScanEvent* b) const { return a->Compare(*b) < 0; }
};

struct Verdicts {
  CFilter filter;
  // An empty entry means that the unique event has not been tested yet, as opposed to tested and
  // rejected.
  std::vector<std::optional<bool>> ofUnique = {};
  CScanEvent scratch = {};
};

}  // namespace

struct Table::Findings {
  // Starts with 0 and gains one entry for each event measured: events of 20 and 30 bytes give 0,
  // 20, 50.
  std::vector<std::uint64_t> bounds = {0};  // event i lies between i and i + 1
  std::vector<Membership> uniqueOfScan;
  // A deque, because growing it at the end leaves its elements in place; uniqueIndex keeps
  // pointers to them.
  std::deque<CScanEvent> unique;
  std::map<const CScanEvent*, int, EventOrder> uniqueIndex;
  // Holds the first scan seen with each hash. Different bytes can share a hash, so a hit still has
  // to be compared.
  std::unordered_map<std::size_t, int> scanOfHash;  // of its stored bytes
  // References to these events are handed out, and they survive a rehash of the map.
  std::unordered_map<int, CScanEvent> kept;
  // Shared with the functions that TestOf returns, which keep their own verdicts when another
  // filter takes this place.
  std::shared_ptr<Verdicts> verdicts;  // of the last filter
};

Table::CTrailerScanEventFileMapArrayHelper() : m_found(new Findings) {}

Table::~CTrailerScanEventFileMapArrayHelper() = default;

std::int64_t Table::Initialize(UINT count, ByteView view, std::int64_t offset, int /*readOnly*/,
                               WORD revision) {
  const auto start = static_cast<std::uint64_t>(offset);
  Table borrowed;
  // The borrowed table measures the events first, so damaged bounds throw before this table
  // changes. With offset 4 and events of 20 and 30 bytes, 50 bytes are copied and 54 is returned.
  borrowed.Bind(Slice(view, start, view.size() - start), static_cast<int>(count), revision);
  Copy(borrowed);
  return offset + std::ssize(m_ownedEvents);
}

std::int64_t Table::InitializeForLargeFile(UINT count, const CMapFileWindow* window,
                                           std::int64_t offset, int readOnly, WORD revision) {
  if (!window) throw std::invalid_argument("There is no window to read through.");
  return Initialize(count, window->WholeFile(), offset, readOnly, revision);
}

void Table::Copy(const Table& other) {
  const ByteView events = other.m_events.first(other.StoredSize());
  // The bytes are copied before Bind, which drops whatever this table held.
  std::vector<std::byte> owned(events.begin(), events.end());
  Bind(owned, other.m_count, other.m_revision);
  // Bind clears m_ownedEvents, so the buffer is handed over after it. Moving a vector keeps its
  // storage, and m_events goes on pointing to the same bytes.
  m_ownedEvents = std::move(owned);
}

void Table::Bind(ByteView events, int count, WORD revision) {
  *m_found = {};
  m_damagedFrom = std::numeric_limits<int>::max();
  m_ownedEvents.clear();
  m_events = {};
  m_count = 0;
  m_revision = revision;
  // The table is already empty here, so a refused count leaves no old events behind.
  if (count < 0) ThrowCorrupt("the count of scan events is negative");
  Extend(events, count);
}

void Table::Extend(ByteView events, int count) {
  // A smaller count, or a change from owned to borrowed bytes, starts afresh. Otherwise the
  // findings are kept, which requires that the events already bound still have the same bytes.
  // Bind has cleared both conditions before it calls back, so the two do not recurse endlessly.
  if (count < m_count || !m_ownedEvents.empty()) return Bind(events, count, m_revision);
  m_events = events;
  // The bytes may have grown to complete an event that was cut short.
  m_damagedFrom = std::numeric_limits<int>::max();
  // A cheap test that reads no event: at 20 bytes or more each, 59 bytes hold at most 2 events, so
  // a count of 3 is refused.
  if (Index(count) > events.size() / kLeastEventBytes) ThrowCorrupt("scan events are missing");
  m_count = count;
}

template <class Step>
void Table::Remembering(int scan, const Step& step) const {
  try {
    step();
  } catch (const CCorruptFileException&) {
    // The smallest scan wins, since the first damaged event bars all that follow.
    m_damagedFrom = std::min(m_damagedFrom, scan);
    throw;
  }
}

// Returns where the first `count` events end, which is also where event `count` begins. If scan 5
// is damaged, EndOf(5) can still answer but EndOf(6) throws.
std::uint64_t Table::EndOf(int count) const {
  std::vector<std::uint64_t>& bounds = m_found->bounds;
  if (count > m_damagedFrom) ThrowCorrupt("an earlier scan event is damaged");
  while (bounds.size() <= Index(count)) {
    // With n + 1 bounds known, event n is the next to be measured. If that throws, bounds stays as
    // it was.
    const auto scan = static_cast<int>(bounds.size()) - 1;
    Remembering(scan, [&] {
      bounds.push_back(bounds.back() +
                       CScanEvent::StoredBytes(m_events, bounds.back(), m_revision));
    });
  }
  return bounds[Index(count)];
}

ByteView Table::Stored(int scan) const {
  // Asking for the end first measures up to and including this event, so the begin is then a mere
  // lookup.
  const std::uint64_t end = EndOf(scan + 1);
  const std::uint64_t begin = EndOf(scan);
  return Slice(m_events, begin, end - begin);
}

void Table::Read(int scan, CScanEvent& event) const {
  detail::CheckIndex(scan, m_count, kBadScan);
  const ByteView stored = Stored(scan);
  // An event whose length could be found may still fail to decode. Recording it here makes EndOf
  // refuse it and the later ones, even where their bounds are known.
  Remembering(scan, [&] { event.OnConvert(stored, 0, 1, m_revision); });
}

const CScanEvent& Table::operator[](int scan) const {
  if (const auto kept = m_found->kept.find(scan); kept != m_found->kept.end()) return kept->second;
  CScanEvent event;
  Read(scan, event);
  // Reached only after a successful Read, so a damaged event is not kept.
  return m_found->kept.emplace(scan, std::move(event)).first->second;
}

void Table::Group(int count) const {
  CScanEvent scratch;
  // Goes on where the last call stopped, in scan order, which numbers unique events by first
  // appearance. If a scan throws, the memberships before it remain.
  for (auto scan = static_cast<int>(m_found->uniqueOfScan.size()); scan < count; ++scan) {
    m_found->uniqueOfScan.push_back(Classify(scan, scratch));
  }
}

Table::Membership Table::Classify(int scan, CScanEvent& scratch) const {
  // Most events repeat an earlier one byte for byte, and then need not be read at all.
  const std::string_view stored = AsText(Stored(scan));
  // Yields the first scan with this hash, or this scan itself if the hash is new.
  const int twin =
      m_found->scanOfHash.try_emplace(std::hash<std::string_view>()(stored), scan).first->second;
  // Equal bytes get the same membership, including testedAsUnique. The twin is an earlier scan, so
  // its entry exists.
  if (twin != scan && AsText(Stored(twin)) == stored) return m_found->uniqueOfScan[Index(twin)];

  Read(scan, scratch);
  // The first unique event not ordered before this one: either its equal or the place to insert
  // it.
  const auto place = m_found->uniqueIndex.lower_bound(&scratch);
  if (place != m_found->uniqueIndex.end() && scratch.Compare(*place->first) == 0) {
    // For events A, B and A', where A' equals A for Compare but differs in what a filter sees, the
    // results are {0, true}, {1, true} and {0, false}.
    return {place->second, AreTestedAlike(scratch, *place->first)};
  }
  const auto unique = static_cast<int>(m_found->unique.size());
  // The key must point to the copy in the deque, because scratch is overwritten by the next scan.
  m_found->uniqueIndex.emplace_hint(place, &m_found->unique.emplace_back(scratch), unique);
  return {unique, true};
}

int Table::NumberUniqueScanEvents() const {
  Group(m_count);
  return static_cast<int>(m_found->unique.size());
}

const CScanEvent& Table::GetUniqueScanEvent(int unique) const {
  // All scans are grouped only if the number is not known yet. A negative number turns into a huge
  // index, so it also lands here and is refused by the check.
  if (Index(unique) >= m_found->unique.size()) {
    detail::CheckIndex(unique, NumberUniqueScanEvents(), kBadUniqueEvent);
  }
  return m_found->unique[Index(unique)];
}

Table::Membership Table::MembershipOf(int scan) const {
  detail::CheckIndex(scan, m_count, kBadScanToMap);
  // Groups no further than this scan, so damage in later events does not matter here.
  if (Index(scan) >= m_found->uniqueOfScan.size()) Group(scan + 1);
  return m_found->uniqueOfScan[Index(scan)];
}

int Table::GetScanIndexToUniqueScanEventIndex(int scan) const { return MembershipOf(scan).unique; }

bool Table::IsTestedAsUnique(int scan) const { return MembershipOf(scan).testedAsUnique; }

std::function<bool(int)> Table::TestOf(const CFilter& filter) const {
  // The same filter asked about again continues with the verdicts it already has.
  if (!m_found->verdicts || !m_found->verdicts->filter.SelectsExactlyAs(filter)) {
    m_found->verdicts = std::make_shared<Verdicts>(Verdicts{filter});
  }
  // The function holds the verdicts by shared ownership but the table by plain pointer, so the
  // table must outlive it.
  return [this, known = m_found->verdicts](int scan) {
    const auto [unique, testedAsUnique] = MembershipOf(scan);
    // The unique event's verdict might not hold for this scan, so its own event is decoded and
    // tested on each call.
    if (!testedAsUnique) {
      Read(scan, known->scratch);
      return known->scratch.TestScan(&known->filter) != 0;
    }
    // Unique events may have been added since the last call; the new entries start out untested.
    // This comes before the reference below is taken, as resizing could invalidate it.
    if (Index(unique) >= known->ofUnique.size()) known->ofUnique.resize(m_found->unique.size());
    std::optional<bool>& verdict = known->ofUnique[Index(unique)];
    if (!verdict) verdict = m_found->unique[Index(unique)].TestScan(&known->filter) != 0;
    return *verdict;
  };
}

int Table::GetUniqueScanIndexesAssociatedWithFilter(std::vector<std::map<int, int>>& maps,
                                                    const QdraArray<CFilter>& filters) const {
  const int uniqueCount = NumberUniqueScanEvents();
  if (uniqueCount == 0) return 0;
  // Only ever grows the vector, and keys already in the maps stay, so results add up over calls
  // that reuse them.
  maps.resize(std::max(maps.size(), Index(filters.GetSize())));
  for (int f = 0; f < filters.GetSize(); ++f) {
    for (int unique = 0; unique < uniqueCount; ++unique) {
      // Judges the unique event alone; scans in its group that differ slightly are not tested on
      // their own, as they are in TestOf.
      if (m_found->unique[Index(unique)].TestScan(&filters[f])) maps[Index(f)][unique] = 0;
    }
  }
  return 1;
}

}  // namespace Vexmoor
