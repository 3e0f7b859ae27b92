// Scans whose own events turn out to be damaged only when a query reads them, long after the open.
#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <memory>

#include "support/raw_bytes.h"
#include "support/traces.h"
#include "support/world.h"
#include "vexmoor/scanevent/filter_struct.h"
#include "vexmoor/scanevent/scan_event_info.h"

namespace Vexmoor::test {
namespace {

using enum ChroTraceTypes;
using testing::ElementsAre;
using Scan = std::unique_ptr<CRawScan>;
using Scans = std::vector<int>;
using Values = std::vector<double>;

constexpr UINT kCorrupted = 0xE00005DD;

/// The stored run of three scans, sound, and with the event of its second scan claiming more
/// reactions than the file holds. The third scan's event, which lies behind it, is lost with it.
struct Runs {
  CString sound = WorldName("sound.raw");
  CString damaged = WorldName("damaged.raw");

  Runs() {
    const Bytes whole = StoredRawFile().Build();
    whole.ToFile(sound.ToPath());
    const auto events =
        static_cast<std::size_t>(CRawfile(sound).GetRunHeader().trailerScanEventsPos);
    const std::size_t second = events + 4 + CScanEvent::StoredBytes(whole, events + 4, 66);
    Bytes(whole).Put(second + sizeof(scaneventinfo), INT32_MAX).ToFile(damaged.ToPath());
  }
};

/// The filter of the first scan, which the third passes too.
CFilter FullScans(CRawfile& raw) { return Scan(raw.GetScan(1))->GetFilter(); }

struct Query {
  const char* name;
  /// Expects what the query gives for the sound run or the damaged one.
  std::function<void(CRawfile& raw, bool damaged)> expect;
  /// Whether it reads the damaged event, and so sets the error.
  bool readsEvents = true;
};

const Query kQueries[] = {
    {"GetScanEvent",
     [](CRawfile& raw, bool damaged) {
       CVirtualMS& ms = *raw.GetVirtualMS();
       EXPECT_EQ(ms.GetScanEvent(ms.GetScanIndex(2)).NumReactions(), damaged ? 0 : 1);
       CScanEvent scratch;
       EXPECT_EQ(ms.GetScanEventPtr(scratch, ms.GetScanIndex(3))->NumMassRanges(), damaged ? 0 : 1);
     }},
    {"CRawScan::GetFilter",
     [](CRawfile& raw, bool damaged) {
       const CFilter filter = Scan(raw.GetScan(2))->GetFilter();
       EXPECT_EQ(filter.AllScansPass() != 0, damaged);
       EXPECT_EQ(filter.IsComplete() == 0, damaged);
       EXPECT_EQ(filter.GetFilterString().IsEmpty(), damaged);
     }},
    {"CRawScan::TestScan",
     [](CRawfile& raw, bool damaged) {
       const CFilter full = FullScans(raw);
       EXPECT_EQ(Scan(raw.GetScan(3))->TestScan(&full), damaged ? 0 : 1);
     }},
    {"GetNextScanIndex",
     [](CRawfile& raw, bool damaged) {
       const CFilter full = FullScans(raw);
       EXPECT_EQ(raw.GetNextScanIndex(1, &full), damaged ? -1 : 3);
       int scan = 1;
       EXPECT_EQ(Scan(raw.GetNextScan(&scan, &full)) == nullptr, damaged);
       EXPECT_EQ(scan, damaged ? 1 : 3);
     }},
    {"GetPrevScanIndex",
     [](CRawfile& raw, bool damaged) {
       const CFilter full = FullScans(raw);
       EXPECT_EQ(raw.GetPrevScanIndex(4, &full), damaged ? 1 : 3);
       int scan = 3;
       EXPECT_NE(Scan(raw.GetPrevScan(&scan, &full)), nullptr);
       EXPECT_EQ(scan, 1);
     }},
    {"CountScans",
     [](CRawfile& raw, bool damaged) {
       const CFilter full = FullScans(raw);
       EXPECT_EQ(raw.CountScans(&full, -1, -1), damaged ? 1 : 2);
       EXPECT_EQ(raw.CountScans(&full, 2, 3), damaged ? 0 : 1);
     }},
    {"A filter that passes every scan",
     [](CRawfile& raw, bool /*damaged*/) {
       const CFilter any;
       EXPECT_EQ(raw.CountScans(&any, -1, -1), 3);
       EXPECT_EQ(raw.GetNextScanIndex(1, &any), 2);
       EXPECT_EQ(Scan(raw.GetScan(3))->TestScan(&any), 1);
       CRawChro trace = Trace(TIC, {}, &any);
       EXPECT_THAT(ScanNumbers(Built(raw, trace)), ElementsAre(1, 2, 3));
     },
     false},
    {"GetFilters",
     [](CRawfile& raw, bool damaged) {
       QdraArray<CFilter> filters;
       raw.GetFilters(filters, -1, -1);
       ASSERT_EQ(filters.GetSize(), damaged ? 1 : 2);
       EXPECT_TRUE(filters[0] == FullScans(raw));
     }},
    {"GetChro with a filter",
     [](CRawfile& raw, bool damaged) {
       const CFilter full = FullScans(raw);
       CRawChro filtered = Trace(TIC, {}, &full);
       CRawChro all = Trace(TIC);
       std::array traces = {&filtered, &all};
       raw.GetChro(traces.data(), 2, nullptr, 1, -1, -1);
       EXPECT_EQ(Intensities(filtered), (damaged ? Values{3010} : Values{3010, 2025}));
       EXPECT_THAT(ScanNumbers(all), ElementsAre(1, 2, 3));
     }},
    {"GetChro of compounds",
     [](CRawfile& raw, bool damaged) {
       CRawChro trace = Trace(TIC);
       CRawChro ranges = Trace(MassRange, {{100, 101}});  // whose names are of no account
       for (CRawChro* named : {&trace, &ranges}) named->SetCompoundNames({u""});
       std::array traces = {&trace, &ranges};
       raw.GetChro(traces.data(), 2, nullptr, 1, -1, -1);
       EXPECT_EQ(ScanNumbers(trace), (damaged ? Scans{1} : Scans{1, 2, 3}));
       EXPECT_EQ(ScanNumbers(ranges), (Scans{1, 2, 3}));
     }},
    {"GetChro of a neutral fragment",
     [](CRawfile& raw, bool damaged) {
       CRawChro trace = Trace(NeutralFragment);
       trace.SetFragmentMass(120.375);  // 200.5 less this is the mass of the second scan's point
       trace = Built(raw, trace);
       EXPECT_EQ(ScanNumbers(trace), (damaged ? Scans{1} : Scans{1, 2, 3}));
       EXPECT_EQ(Intensities(trace), (damaged ? Values{0} : Values{0, 7, 0}));
     }},
    {"GetCompoundNames",
     [](CRawfile& raw, bool /*damaged*/) {
       CStringArray names = {u"stale"};
       raw.GetCompoundNames(names);
       EXPECT_EQ(names.GetSize(), 0);
       names = {u"stale"};
       raw.GetVirtualMS()->GetCompoundNames(names, u"ms");
       EXPECT_EQ(names.GetSize(), 0);
     }},
};

TEST(DamagedTrailerEvent, FailsTheQueriesThatNeedItAndSetsTheDevicesError) {
  const Runs runs;
  for (const Query& query : kQueries) {
    for (const bool damaged : {false, true}) {
      SCOPED_TRACE(testing::Message() << query.name << (damaged ? ", damaged" : ", sound"));
      CRawfile raw(damaged ? runs.damaged : runs.sound);
      ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
      const CVirtualMS& ms = *raw.GetVirtualMS();
      EXPECT_NO_THROW(query.expect(raw, damaged));
      EXPECT_EQ(ms.GetErrorCode(), damaged && query.readsEvents ? kCorrupted : 0);
    }
  }
}

/// A filter parsed from `text`; the first scan's own for no text, and a new one for "".
CFilter FilterOf(CRawfile& raw, const char16_t* text) {
  if (!text) return FullScans(raw);
  if (!*text) return {};
  CVX_FilterStruct parsed;
  CFilter filter;
  if (!parsed.FilterInRng(text) || !parsed.ToCFilter(&filter)) ADD_FAILURE() << "cannot parse";
  return filter;
}

// A client that fetches a scan's event and then tests it, as a filtered walk does, gets the
// device's own verdict: a damaged event passes only a filter that passes every scan. The fetch
// comes first, on a file that nothing has queried yet.
TEST(DamagedTrailerEvent, ScanTestsWithAFetchedEventAgreeWithCountScans) {
  const Runs runs;
  const char16_t* const texts[] = {nullptr, u"", u"ITMS - Full ms3", u"+ Full ms2", u"Full ms"};
  for (const bool damaged : {false, true}) {
    for (const char16_t* text : texts) {
      CRawfile raw(damaged ? runs.damaged : runs.sound);
      ASSERT_FALSE(raw.IsError()) << raw.GetErrorMessage();
      const CVirtualMS& ms = *raw.GetVirtualMS();
      const CFilter filter = FilterOf(raw, text);
      for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(testing::Message() << (damaged ? "damaged" : "sound") << ", scan " << n << ", "
                                        << filter.GetFilterString().ToUtf8());
        const _kv_scan_index index = ms.GetScanIndex(n);
        CScanEvent scratch;
        const CScanEvent* fetched = ms.GetScanEventPtr(scratch, index);
        const int tested = CRawScan(&ms).TestScan(&filter, &index, &ms, fetched);
        const CScanEvent copy = ms.GetScanEvent(index);
        const Scan scan(raw.GetScan(n));
        EXPECT_EQ(scan->TestScan(&filter, &index, &ms, &copy), tested);
        EXPECT_EQ(scan->TestScan(&filter), tested);
        EXPECT_EQ(raw.CountScans(&filter, n, n), tested);
        if (damaged && n > 1) {
          EXPECT_EQ(tested, filter.AllScansPass() ? 1 : 0);
        }
      }
    }
  }
}

// An event that the client gives is its own choice, and is tested as given, also in place of a
// damaged one.
TEST(DamagedTrailerEvent, TestsAGivenEventAsGiven) {
  const Runs runs;
  CRawfile raw(runs.damaged);
  const CVirtualMS& ms = *raw.GetVirtualMS();
  const CFilter filter = FullScans(raw);
  const CScanEvent first = ms.GetScanEvent(ms.GetScanIndex(1));
  const _kv_scan_index second = ms.GetScanIndex(2);
  ASSERT_EQ(raw.CountScans(&filter, 2, 2), 0);  // the damage is found
  EXPECT_EQ(CRawScan(&ms).TestScan(&filter, &second, &ms, &first), first.TestScan(&filter));
  EXPECT_EQ(first.TestScan(&filter), 1);
}

TEST(DamagedTrailerEvent, KeepsAnEarlierError) {
  const Runs runs;
  CRawfile raw(runs.damaged);
  CVirtualMS& ms = *raw.GetVirtualMS();
  ms.SetErrorCode(3, 1, 0x32);
  const UINT earlier = ms.GetErrorCode();
  ASSERT_NE(earlier, 0U);
  const CFilter full = FullScans(raw);
  EXPECT_EQ(raw.CountScans(&full, -1, -1), 1);
  EXPECT_EQ(ms.GetErrorCode(), earlier);
}

}  // namespace
}  // namespace Vexmoor::test
