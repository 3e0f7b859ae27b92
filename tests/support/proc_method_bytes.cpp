/*
 * Builds a processing method as a chosen revision stored it. A record starts as a block of
 * repeated 32-bit words, cut to the size of its revision; a few fields are then overwritten, and
 * strings and counted lists follow. The revision also decides which parts exist at all, and
 * `ProcMethodContent` joins the records in stored order. The functions share no state, so a test
 * can take one record alone or a whole method.
 */
#include "support/proc_method_bytes.h"

#include <initializer_list>
#include <utility>

#include "support/display_bytes.h"

namespace Vexmoor::test {
namespace {

/// `sizes` pairs the first revision of each layout with its size, in rising order.
std::size_t SizeAt(WORD revision, std::initializer_list<std::pair<int, std::size_t>> sizes) {
  // The last entry that starts at or before `revision` wins, hence the rising order. For a
  // component of revision 37 the entries 0, 25 and 35 match and 38 does not, which gives 504
  // bytes.
  std::size_t size = 0;
  for (const auto& [since, bytes] : sizes) {
    if (revision >= since) size = bytes;
  }
  return size;
}

Bytes OnePair(double first, double second) { return Bytes().I32(1).F64(first).F64(second); }
Bytes OneEvent() { return Bytes().I32(1).I32(11).I32(0).F64(2.5).F64(13).F64(0); }

Bytes SearchAndReportOptions(WORD revision) {
  Bytes bytes = FilledBlock(96);
  bytes.Append(FilledBlock(revision < 46 ? 56 : 88))
      .String(u"mine")
      .String(u"main")
      .String(u"drugs");
  bytes.Append(FilledBlock(72)).String(u"xanth").String(u"CHNO");
  bytes.I32(1).Text(u"Cl", 4).I32(1).I32(2).I32(1).I32(0).I32(194).I32(50).I32(100);
  bytes.I32(1).Append(FilledBlock(24)).String(u"report");
  bytes.I32(1).Append(FilledBlock(32)).String(u"export").String(u"%R");
  return bytes.I32(1).Append(FilledBlock(8)).String(u"summary");
}

}  // namespace

// Writes whole words and then cuts, so `size` need not be a multiple of four: the 246 bytes of a
// peak come from 62 words, the last of which loses two bytes.
Bytes FilledBlock(std::size_t size, std::int32_t word) {
  Bytes bytes;
  while (bytes.size() < size) bytes.I32(word);
  return bytes.First(size);
}

// The height ratio is stored before the area ratio: the level "low" (1, 10) has 1, 5 and 10 in its
// replicate.
Bytes StoredLevel(std::u16string_view name, double amount, double response) {
  Bytes bytes = Bytes().F64(amount).F64(20).String(name).I32(1);
  return bytes.F64(amount).F64(response / 2).F64(response).Zeros(8).String(u"standard.rst");
}

Bytes StoredComponent(WORD revision, std::u16string_view name, int type) {
  Bytes bytes = FilledBlock(
      SizeAt(revision, {{0, 168}, {25, 448}, {35, 504}, {38, 544}, {43, 568}, {55, 600}}));
  bytes.Put(48, type).Overwrite(136, Bytes().Zeros(16));
  // Offset 236 lies beyond the 168 bytes that the block has before revision 25.
  if (revision >= 25) bytes.Put(236, 3);
  bytes.Append(DisplayFilterBytes(revision)).String(name).String(u"marker").String(u"ng");
  bytes.Append(OnePair(194, 196));
  // Types 0 and 4 have calibration levels in any revision, type 1 from revision 47 on. A type 1
  // component of revision 46 goes straight on to the next list.
  if (type == 0 || type == 4 || (type == 1 && revision >= 47)) {
    bytes.String(u"ng/ml").String(u"mg/l").String(u"deuterated");
    bytes.I32(2).Append(StoredLevel(u"low", 1, 10)).Append(StoredLevel(u"high", 4, 40));
    bytes.I32(1).Append(StoredLevel(u"check", 2, 21));
  }
  bytes.Append(OnePair(195, 999));
  if (revision >= 25) {
    bytes.String(u"keys").I32(1).F64(138).I32(40).I32(20);
    if (revision >= 56) bytes.F64(40).F64(20);
    bytes.I32(1).F64(1).F64(2).F64(3).F64(4).F64(5).String(u"ratios.rst").Append(OnePair(137, 139));
    if (type == 4) bytes.I32(1).Append(StoredLevel(u"spike", 3, 33));
  }
  if (revision >= 40) bytes.Append(OneEvent());
  return bytes;
}

Bytes StoredHit(WORD revision) {
  Bytes bytes = Bytes().I32(900).I32(950).I32(87).I32(4711).I32(3).U8(1).PadTo(24);
  bytes.String(u"main").String(u"best").Append(FilledBlock(revision < 43 ? 6420 : 8152));
  bytes.F64(1).F64(1000).I32(0).I32(300).I32(194).I32(58082);
  bytes.String(u"Caffeine").String(u"C8H10N4O2").String(u"EI");
  // Two points, (109, 720) and (194, 999), then one synonym, each list behind its count.
  return bytes.I32(2).I32(109).I32(720).I32(194).I32(999).I32(1).String(u"Theine");
}

Bytes StoredPeak(WORD revision, std::u16string_view keyName) {
  Bytes bytes =
      FilledBlock(SizeAt(revision, {{0, 192}, {25, 246}, {40, 248}, {51, 272}, {53, 288}}));
  bytes.String(keyName);
  if (revision >= 25) bytes.I32(1).Append(StoredHit(revision));
  return bytes;
}

Bytes StoredOptions(WORD revision) {
  Bytes bytes = FilledBlock(SizeAt(revision, {{0, 80}, {12, 88}, {25, 104}})).Put(0, 1);
  if (revision >= 25)
    bytes.I32(1).Append(StoredLevel(u"1:10", 0.1, 1)).I32(1).F64(50).String(u"caffeine");
  return bytes;
}

Bytes StoredStandardReport(WORD revision) {
  return FilledBlock(SizeAt(revision, {{0, 108}, {2, 112}, {11, 120}}));
}

// `block` is cut to the size of the revision, so it should have the 352 bytes of the newest
// layout, as the one from `ProcMethodContent` has.
Bytes StoredPeakDetection(WORD revision, const Bytes& block) {
  Bytes bytes = block.First(SizeAt(
      revision, {{0, 160}, {12, 176}, {25, 224}, {35, 280}, {43, 304}, {51, 336}, {53, 352}}));
  bytes.Append(DisplayFilterBytes(revision)).String(u"all peaks").Append(OnePair(50, 500));
  if (revision >= 25) bytes.Append(OnePair(60, 70));
  if (revision >= 40) bytes.Append(OneEvent());
  return bytes;
}

Bytes ProcMethodContent(WORD revision, const Bytes& customReports) {
  Bytes bytes = StoredOptions(revision).Append(StoredStandardReport(revision));
  bytes.Append(StoredPeakDetection(revision, FilledBlock(352, 3)))
      .Append(RealTimeChroBytes(revision));
  // These tests follow the order of the parts in the file, not that of the revisions, and must not
  // be sorted.
  if (revision >= 25) bytes.Append(SearchAndReportOptions(revision));
  if (revision >= 7) bytes.Append(FilledBlock(16));
  if (revision >= 38) bytes.Append(FilledBlock(40));
  // `customReports` brings its own count; the 2 counts the targets that come next.
  bytes.Append(customReports).I32(2);
  bytes.Append(StoredComponent(revision, u"caffeine")).Append(StoredComponent(revision, u"theine"));
  bytes.String(u"last.raw").I32(3);
  if (revision >= 27) bytes.I32(1);
  return bytes.I32(1).Zeros(revision < 25 ? 112 : 120).String(u"approved");
}

}  // namespace Vexmoor::test
