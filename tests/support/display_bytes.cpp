/*
 * Lays out display records byte by byte for a given revision. Small builders for range lists,
 * filters and axes are joined into traces, and those into the chromatogram and spectrum settings.
 * The revision is handed down to each nested filter and trace, because it decides both the block
 * sizes and which fields exist.
 */
#include "support/display_bytes.h"

#include <utility>

namespace Vexmoor::test {
namespace {

std::size_t FilterBlockSize(WORD revision) {
  constexpr std::pair<int, std::size_t> kBelow[] = {{14, 28}, {25, 32},  {31, 56},  {48, 64},
                                                    {54, 72}, {62, 136}, {63, 176}, {65, 192}};
  // The limits ascend and the first one above the revision wins. Revision 25 is not below 25, so
  // it takes the 56 of the next entry; 65 and later fall through to 224.
  for (const auto& [limit, size] : kBelow) {
    if (revision < limit) return size;
  }
  return 224;
}

// Expects an even number of masses, as the stored count is of pairs: {100, 200, 300, 400} gives a
// count of 2 and then four doubles, 36 bytes in all.
Bytes RangeList(const std::vector<double>& masses) {
  Bytes bytes = Bytes().I32(static_cast<int>(masses.size() / 2));
  for (const double mass : masses) bytes.F64(mass);
  return bytes;
}

}  // namespace

Bytes DisplayFilterBytes(WORD revision, int polarity) {
  Bytes block;
  const auto words = [&block](std::initializer_list<int> values) {
    for (const int value : values) block.I32(value);
  };
  // Eleven words take 44 bytes, and padding brings the block to 56. The polarity sits at offset 4,
  // inside even the shortest block.
  words({2, polarity, 0, 2, 2, 5, 1, 2, 10, 2, 1});
  block.PadTo(56);
  words({4, -1, 2, 4, 6, 2, 2, 2, 2, 2, 1});
  block.PadTo(112).I32(1).PadTo(128).I32(2).I32(2).PadTo(144).I32(2).PadTo(160).I32(2).PadTo(176);
  // Twelve words from offset 176 end at 224, the largest size, so the cut below has enough bytes
  // for every revision.
  words({2, 2, 2, 4, 2, 2, 2, 2, 2, 2, 2, 0});

  // Every list is empty, and so is the name.
  std::size_t counts = 2;
  // The steps add up: revision 31 has 2 + 2 + 3 = 7 counts, or 28 zero bytes after the block, and
  // revision 65 has 10.
  if (revision >= 25) counts += 2;
  if (revision >= 31) counts += 3;
  if (revision >= 65) counts += 3;
  return block.First(FilterBlockSize(revision)).Zeros(4 * counts);
}

Bytes AxisBytes(std::u16string_view label, double offset) {
  return Bytes().I32(0).I32(0).F64(offset).String(label);
}

Bytes ChroTraceBytes(WORD revision, const StoredTrace& trace) {
  // The fields end at 28 and are padded to 40, where the first range list begins.
  Bytes bytes = Bytes().I32(1).I32(trace.type).F64(1e6).F64(0).U32(trace.color).PadTo(40);
  bytes.Append(RangeList(trace.ranges)).Append(DisplayFilterBytes(revision, trace.polarity));
  if (revision >= 25) bytes.Append(RangeList(trace.ranges2));
  return bytes;
}

std::vector<StoredTrace> DefaultTraces() {
  // Each pair sets type and colour only; polarity and both range lists keep their defaults.
  return {{1, 0},     {0, 128},      {0, 32768},    {0, 0x800000},
          {0, 32896}, {0, 0x800080}, {0, 0x808000}, {0, 0x808080}};
}

Bytes RealTimeChroBytes(WORD revision, const StoredChroSettings& settings) {
  Bytes bytes = Bytes().I32(0).I32(2);
  bytes.Append(AxisBytes(u"Time (min)", 0.2)).Append(AxisBytes(u"Relative Abundance", 1));
  bytes.F64(0).F64(100).I32(1).I32(settings.fixScale);    // normalisation
  bytes.I32(1).Zeros(12).I32(1).Zeros(12).F64(1).F64(0);  // labels
  if (revision >= 15) {
    // One setting feeds three separate label fields.
    bytes.I32(settings.peakLabels).I32(settings.peakLabels).I32(settings.peakLabels);
    bytes.I32(settings.rtPrecision);
  }
  bytes.F64(0).F64(250).I32(0).I32(0).I32(7).U32(0xC0C0C0);  // time range and smoothing
  bytes.Zeros(8).F64(30).F64(0).I32(1).I32(0);               // style
  // The count must match the traces that follow, whose length varies with the revision and their
  // ranges.
  bytes.I32(static_cast<int>(settings.traces.size()));
  for (const StoredTrace& trace : settings.traces) bytes.Append(ChroTraceBytes(revision, trace));
  return bytes;
}

Bytes RealTimeSpecBytes(WORD revision, const StoredSpecSettings& settings) {
  Bytes bytes = Bytes().I32(0).I32(0).I32(2);
  bytes.Append(AxisBytes(u"m/z", 0.2)).Append(AxisBytes(u"Relative Abundance", 1));
  bytes.Append(AxisBytes(u"Scan", 0.2)).Append(DisplayFilterBytes(revision, settings.polarity));
  bytes.F64(0).F64(100).I32(1).I32(1);                     // normalisation
  bytes.U32(0).U32(0x800000).U32(0).U32(0xC0C0C0).U32(0);  // colours
  // These two colours sit in the middle of the record, so from revision 39 everything after them
  // moves by 8 bytes.
  if (revision >= 39) bytes.U32(settings.exceptionColor).U32(settings.referenceColor);
  bytes.I32(1).I32(1).I32(0).I32(1).Zeros(8).F64(3).F64(0);            // labels
  bytes.I32(0).I32(0).I32(7);                                          // smoothing
  bytes.I32(0).F64(100).F64(200).Zeros(8).F64(100).F64(200).Zeros(8);  // background, averaging
  bytes.F64(0).F64(250).Zeros(8).F64(1e6).I32(1).I32(1);               // ranges
  return bytes;
}

}  // namespace Vexmoor::test
