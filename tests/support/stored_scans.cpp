/*
 * Makes one small stored scan for each packet type, together with the points that a decoder should
 * get from it. `SampleScan` fills the index record, picks the builder for the layout and lets it
 * set bytes, packet count and expected segments, and calibrators where the masses depend on them.
 * The record builders further down give the exact byte layouts and serve other tests too. Bytes
 * and expected points are written out separately, so a change to one has to be worked through by
 * hand in the other.
 */
#include "support/stored_scans.h"

#include <ostream>
#include <stdexcept>

namespace Vexmoor {

// GoogleTest finds this function through the namespace of its argument, which is why it stands
// outside `test`. Seventeen digits tell any two doubles apart, and the plus sign prints the flags
// as a number, not as a character.
void PrintTo(const _kv_data_peak& point, std::ostream* out) {
  out->precision(17);
  *out << "{mass " << point.mass << ", intensity " << point.intensity << ", flags " << +point.flags
       << ", extra " << point.extra.mass << '/' << point.extra.word << '}';
}

namespace test {
namespace {

// `count` is the number of stored records, which can differ from the number of points: type 22 has
// 5 records for 7 points, type 5 has 4 for 3.
void AddRecords(StoredScan& scan, int count, const Bytes& bytes, const Peaks& points) {
  scan.bytes = bytes;
  scan.index.NumberOfPackets = count;
  scan.segments = {points};
}

void AddPlainRecords(StoredScan& scan) {
  switch (scan.index.PacketType) {
    case 1:
      // The control bit 0x80 multiplies the value by 256, so 0xFFFFFF becomes 0xFFFFFF00. The
      // fraction counts in 65536ths: 0x8000 adds 0.5.
      return AddRecords(
          scan, 3,
          LowResRecord(0, 0x030201, 100, 0x8000)
              .Append(LowResRecord(0x3F, 7, 101))
              .Append(LowResRecord(0x80, 0xFFFFFF, 102, 1)),
          {Peak(100.5, 0x030201), Peak(101, 7, 1), Peak(102 + 1.0 / 65536, 0xFFFFFF00)});
    case 15:
      // The low three control bits are a power of eight: 5 with 1 gives 40, and 3 with 7 gives 3 *
      // 2097152. The bits 0x80, 0x40 and 0x20 become the flags 1, 2 and 4.
      return AddRecords(scan, 3,
                        LowResRecord(0x80, 5, 100, 0x4000)
                            .Append(LowResRecord(0x41, 5, 101))
                            .Append(LowResRecord(0x27, 3, 102)),
                        {Peak(100.25, 5, 1), Peak(101, 40, 2), Peak(102, 3 * 2097152, 4)});
    case 2:
      // The last value is scaled to 0x80000000 and read as signed, hence the negative intensity.
      // Its byte 0x09 becomes flags 33, because 0x08 turns into 32, while the 0xFF in byte 10 has
      // no effect.
      return AddRecords(scan, 4,
                        HighResRecord(1, 9, 100.5, 0xFF, 0x06, 77)
                            .Append(HighResRecord(0, 8, 101, 0, 0x28))
                            .Append(HighResRecord(0, 7, 102, 0, 0x10))
                            .Append(HighResRecord(0x80, 0x800000, 103, 0, 0x09)),
                        {Peak(100.5, 9, 7, 77), Peak(101, 8, 40), Peak(102, 7, 16),
                         Peak(103, -2147483648.0, 33)});
    case 22:
      scan.originalCount = 7;
      // A record of mass 0 stands for a run of zero points, here three. Their masses and carried
      // numbers are spread evenly between the neighbours: 102 to 104 and 30 to 50. Four real
      // points and three zeros make the original count of 7. Flags come from byte 10 here, and
      // byte 11 has no effect.
      return AddRecords(
          scan, 5,
          HighResRecord(0, 1, 100, 0x08, 0xFF, 10)
              .Append(HighResRecord(0, 2, 101, 0, 0, 20))
              .Append(HighResRecord(0, 3, 0))
              .Append(HighResRecord(1, 4, 105, 0, 0, 60))
              .Append(HighResRecord(0, 5, 106, 0x20, 0, 70)),
          {Peak(100, 1, 32, 10), Peak(101, 2, 0, 20), Peak(102, 0, 0, 30), Peak(103, 0, 0, 40),
           Peak(104, 0, 0, 50), Peak(105, 4, 1, 60), Peak(106, 5, 8, 70)});
    default:
      scan.originalCount = 5;
      // The third record again stands for zeros, two this time, at 102 and 103. With the three
      // real points they make the original count of 5.
      return AddRecords(
          scan, 4,
          LowResRecord(0x28, 1, 100)
              .Append(LowResRecord(0x81, 2, 101))
              .Append(LowResRecord(0, 2, 0))
              .Append(LowResRecord(0x16, 4, 104)),
          {Peak(100, 1, 40), Peak(101, 512, 1), Peak(102, 0), Peak(103, 0), Peak(104, 4, 22)});
  }
}

void AddCalibratedRecords(StoredScan& scan) {
  // With these calibrators the mass is 1 + 2x + x * x / 2, so x = 10 gives 71, 10.5 gives 77.125
  // and 20 gives 241. Types 4, 5 and 7 store x in different ways; type 6 does not use it.
  scan.event = EventWithCalibrators({1, 2, 0.5});
  switch (scan.index.PacketType) {
    case 4:
      // The upper bits hold x in 128ths: 1344 is 10.5 and 2560 is 20. Below them come the
      // intensity and a power of four in three bits, so 250 with 1 gives 1000.
      return AddRecords(scan, 2,
                        Bytes().U32(1344 << 11 | 250 << 3 | 1).U32(2560 << 11 | 255 << 3 | 7),
                        {Peak(77.125, 1000), Peak(241, 255 * 16384)});
    case 5:
      // Records are stored in pairs: two 16-bit intensities, then two 24-bit values of x in
      // 1024ths. The bytes 00 28 00 are 0x2800, which gives x = 10. The fourth record is all
      // zeros; it only completes the second pair and yields no point.
      return AddRecords(scan, 4,
                        Bytes()
                            .U16(8191 << 3)
                            .U16(3 << 3 | 2)
                            .U8(0)
                            .U16(0x28)
                            .U8(0)
                            .U16(0x2A)
                            .U16(9 << 3)
                            .U16(0)
                            .U8(0)
                            .U16(0x50)
                            .Zeros(3),
                        {Peak(71, 8191), Peak(77.125, 48), Peak(241, 9)});
    case 6:
      scan.event.NumMassRanges(2);
      for (int i = 0; i < 2; ++i) {
        // The ranges 100 to 200 and 200 to 301 have the middles 150 and 250.5, which are the
        // expected masses, as the records hold intensities only.
        scan.event.Range(i).LowMass(100 + 100 * i);
        scan.event.Range(i).HighMass(200 + 101 * i);
      }
      return AddRecords(scan, 2, Bytes().U16(8191 << 3 | 7).U16(5 << 3),
                        {Peak(150, 8191 * 16384), Peak(250.5, 5)});
    default:
      // x is a 23-bit fraction with a power of two: 0x540000 / 2^23 * 2^4 is 10.5, and 0x500000
      // with 5 gives 20. The lowest four bits are a power of four for the intensity, so 3 with 15
      // becomes 3 * 2^30.
      return AddRecords(
          scan, 2,
          Bytes().I16(-499).U32(0x540000U << 9 | 4 << 4).I16(3).U32(0x500000U << 9 | 5 << 4 | 15),
          {Peak(77.125, -499), Peak(241, 3.0 * (1 << 30))});
  }
}

/// The data, then an index record for each of two segments and one that ends them.
void AddSegments(StoredScan& scan, int revision, const Bytes& first, const Bytes& second) {
  // Read before `DataOffset` moves below, since the first index record needs the offset where the
  // data begins.
  const std::int64_t position = scan.index.DataOffset;
  const auto end = static_cast<std::int64_t>(first.size() + second.size());
  scan.bytes.Append(first).Append(second);
  scan.bytes.Append(ProfIndexBytes(revision, position, 100, 101.5, 0.5));
  scan.bytes.Append(
      ProfIndexBytes(revision, static_cast<std::int64_t>(first.size()), 200, 200.25, 0.25));
  scan.bytes.Append(ProfIndexBytes(revision, end));
  // For these types the scan index points at the index records, not at the data, and the packet
  // count is the number of those records.
  scan.index.DataOffset += end;
  scan.index.NumberOfPackets = 3;
}

void AddSegmented(StoredScan& scan, int revision) {
  // All three pairs lie in the first block, although 200.25 belongs to the second segment: pairs
  // are divided by the mass ranges of the index records.
  const Bytes pairs = Bytes().F32(100).F32(1.5).F32(101.5).F32(2).F32(200.25).F32(3);
  // The first word of each block is no point. Then one word follows for each step of the range,
  // and those without the high bit, such as 99, are left out. From 0xF0000064 only the low 28 bits
  // count, which gives 100 at 101.5.
  const Bytes words = Bytes().U32(0xFFFFFFFF).U32(0x80000001).U32(99).U32(0).U32(0xF0000064);
  const Bytes moreWords = Bytes().U32(0).U32(0x9FFFFFFF).U32(0x80000000);
  switch (scan.index.PacketType) {
    case 14:
      // Type 14 also reads bits 28 and 29 as a power of eight, so 0xF0000064 is 100 * 512 and
      // 0x9FFFFFFF is 8 * 0xFFFFFFF.
      scan.segments = {{Peak(100, 1), Peak(101.5, 51200)},
                       {Peak(200, 8.0 * 0xFFFFFFF), Peak(200.25, 0)}};
      return AddSegments(scan, revision, words, moreWords);
    case 16:
      scan.segments = {{Peak(100, 1.5), Peak(100.5, 0), Peak(101, -2)}, {Peak(200, 7)}};
      return AddSegments(scan, revision, Bytes().F32(1.5).F32(0).F32(-2), Bytes().F32(7));
    case 17:
      scan.segments = {{Peak(100, 1.5), Peak(101.5, 2)}, {Peak(200.25, 3)}};
      // Seven trailing bytes are one too few for another pair, so they must not produce a point.
      return AddSegments(scan, revision, pairs, Bytes().Zeros(7));
    case 24:
      scan.segments = {{Peak(100, 1.5, 64), Peak(101.5, 2)}, {Peak(200.25, 3, 39)}};
      // The flag bytes begin right after the last pair, one for each point: 0x08 becomes 64, 0xB0
      // leaves no flag and 0x47 becomes 39.
      return AddSegments(scan, revision, pairs, Bytes().U8(0x08).U8(0xB0).U8(0x47).Zeros(8));
    default:
      scan.segments = {{Peak(100, 1), Peak(101.5, 100)}, {Peak(200, 0xFFFFFFF), Peak(200.25, 0)}};
      return AddSegments(scan, revision, words, moreWords);
  }
}

void AddBlob(StoredScan& scan) {
  BlobParts blob = {
      .ranges = {{100.0F, 200.0F}, {200.0F, 300.0F}},
      .centroids =
          WideCentroids({Peak(101, 5), Peak(103, 7)}).Append(WideCentroids({Peak(250, 9)})),
      .peakFlags = Bytes().U32(0x02800000).U32(0x01080001).U32(0x03400002),
      .resolutions = Bytes().U32(1).F32(1000).F32(2000).F32(3000),
      .noise = Bytes().F32(100).F32(2).F32(10).F32(300).F32(4).F32(30),
      .trailing = Bytes().U32(0xDEADBEEF)};
  // The low half of each word in `peakFlags` numbers a peak through all segments, so word 2
  // belongs to the peak at 250. These points come from the centroids; types 19 and 21 replace them
  // with points from the profile.
  scan.segments = {{Peak(101, 5, 2), Peak(103, 7, 32)}, {Peak(250, 9, 4)}};
  if (scan.index.PacketType == 19) {
    // Start 100, step 1, two runs, three points. The runs begin at 0 and 2 with one value each;
    // position k lies at 100 + (k + 1), so the gap at 102 reads as zero.
    blob.profile.F64(100).F64(1).U32(2).U32(3).U32(0).U32(1).F32(5).U32(2).U32(1).F32(7);
    blob.profile.F64(200).F64(25).U32(1).U32(3).U32(1).U32(1).F32(9);
    scan.segments = {{Peak(101, 5), Peak(102, 0), Peak(103, 7)},
                     {Peak(225, 0), Peak(250, 9), Peak(275, 0)}};
  } else if (scan.index.PacketType == 21) {
    scan.event = EventWithCalibrators({0, 0, 4000, 16000});
    blob.flags |= 0x80;
    // Each run has an extra number here that is added to the masses. Frequency 48 - 8 = 40 gives
    // 4000 / 40 + 16000 / 1600 - 9 = 101, and in the second segment 20 gives 200 + 40 + 10 = 250.
    blob.profile.F64(48).F64(-8).U32(1).U32(2).U32(1).U32(1).F32(-9).F32(5);
    blob.profile.F64(24).F64(-4).U32(1).U32(2).U32(1).U32(2).F32(10).F32(9).F32(4);
    scan.segments = {{FrequencyPeak(40, 101, 5), FrequencyPeak(32, 131.625, 0)},
                     {FrequencyPeak(20, 250, 9), FrequencyPeak(16, 322.5, 4)}};
  }
  scan.bytes = blob.Build();
  // For blobs the packet count is the size in bytes.
  scan.index.NumberOfPackets = static_cast<int>(scan.bytes.size());
}

}  // namespace

_kv_data_peak FrequencyPeak(double frequency, double mass, double intensity) {
  _kv_data_peak point = Peak(mass, intensity);
  point.extra.Frequency(frequency);
  return point;
}

Peaks PeaksOf(const CDataPktBase& decoder, int segment) {
  const _kv_data_peak* first = decoder.pPackets(segment);
  return {first, first + decoder.NumPackets(segment)};
}

std::vector<Peaks> SegmentsOf(const CDataPktBase& decoder) {
  std::vector<Peaks> segments(decoder.NumberOfIndices());
  for (int k = 0; k < decoder.NumberOfIndices(); ++k) segments[k] = PeaksOf(decoder, k);
  return segments;
}

Bytes LowResRecord(std::uint8_t control, std::uint32_t value, std::uint16_t whole,
                   std::uint16_t fraction) {
  // Eight bytes in all. Only the low three bytes of `value` are kept, so it must stay below
  // 0x1000000.
  return Bytes().U8(control).Append(Bytes().U32(value).First(3)).U16(whole).U16(fraction);
}

Bytes HighResRecord(std::uint8_t control, std::uint32_t value, double mass, std::uint8_t byte10,
                    std::uint8_t byte11, std::uint32_t carried) {
  Bytes record = Bytes().U8(control).Append(Bytes().U32(value).First(3));
  // The two lowest bytes of the mass are dropped to fit it into six, so a test mass should have
  // zeros there, as 100.5 has. The record is 16 bytes long.
  return record.Append(Bytes().F64(mass).From(2)).U8(byte10).U8(byte11).U32(carried);
}

Bytes ProfIndexBytes(int revision, std::int64_t position, float low, float high, double tick) {
  // Before revision 64 the position is this 32-bit field and the record has 20 bytes. Later the
  // field is -1 and a 64-bit position at the end makes it 28.
  Bytes record = Bytes().I32(revision < 64 ? static_cast<std::int32_t>(position) : -1);
  record.F32(low).F32(high).F64(tick);
  return revision < 64 ? record : record.I64(position);
}

Bytes SpectrumIndexBytes(int revision, std::int64_t position, std::uint32_t start,
                         std::uint32_t points, double scale) {
  // Points are 2 apart: 5 points from 10 end at 18. `points` must be at least 1, or the unsigned
  // subtraction wraps.
  const std::uint32_t end = start + 2 * (points - 1);
  Bytes entry =
      Bytes().U32(0).U32(start).U32(end).U32(2).F64(start).F64(end).F64(2).F64(end).F64(0);
  entry.F64(scale).U32(points).I32(revision < 64 ? static_cast<std::int32_t>(position) : -1);
  return revision < 64 ? entry : entry.I64(position);
}

Bytes BlobParts::Build() const {
  const auto words = [](const Bytes& block) {
    return static_cast<std::uint32_t>(block.size() / 4);
  };
  // The header is eight words: the number of ranges, the flags, and block sizes in 4-byte words.
  // Blocks must therefore be multiples of 4 bytes long and follow in the order of their sizes. The
  // type 20 sample has 32 bytes of header, 16 of ranges and 100 of blocks, 148 in all.
  Bytes blob = Bytes().U32(static_cast<std::uint32_t>(ranges.size()));
  blob.U32(words(profile)).U32(words(centroids)).U32(flags).U32(words(peakFlags));
  blob.U32(words(resolutions)).U32(words(noise)).U32(words(trailing));
  for (const auto& [low, high] : ranges) blob.F32(low).F32(high);
  return blob.Append(profile)
      .Append(centroids)
      .Append(peakFlags)
      .Append(resolutions)
      .Append(noise)
      .Append(trailing);
}

Bytes WideCentroids(const Peaks& peaks) {
  Bytes block = Bytes().U32(static_cast<std::uint32_t>(peaks.size()));
  for (const _kv_data_peak& peak : peaks)
    block.F64(peak.mass).F32(static_cast<float>(peak.intensity));
  return block;
}

Bytes NarrowCentroids(const Peaks& peaks) {
  Bytes block = Bytes().U32(static_cast<std::uint32_t>(peaks.size()));
  for (const _kv_data_peak& peak : peaks) {
    block.F32(static_cast<float>(peak.mass)).F32(static_cast<float>(peak.intensity));
  }
  return block;
}

std::int32_t StoredScan::TrailerExtraInteger(int scanNumber, const CString& label) const {
  // Decoding types 22 and 23 needs this count to know how many points the runs of zeros expand to;
  // another scan number or label gets 0.
  return scanNumber == index.ScanNumber && label == u"Original Number of Packets" ? originalCount
                                                                                  : 0;
}

StoredScan SampleScan(int packetType, int revision, std::int64_t position) {
  StoredScan scan;
  scan.index = {.ScanNumber = 1,
                .PacketType = packetType,
                .LowMass = 50,
                .HighMass = 400,
                .DataOffset = position};
  switch (packetType) {
    case 1:
    case 2:
    case 15:
    case 22:
    case 23: AddPlainRecords(scan); break;
    case 4:
    case 5:
    case 6:
    case 7: AddCalibratedRecords(scan); break;
    case 0:
    case 3:
    case 14:
    case 16:
    case 17:
    case 24: AddSegmented(scan, revision); break;
    case 18:
    case 19:
    case 20:
    case 21: AddBlob(scan); break;
    default: throw std::invalid_argument("No mass spectrometer stores this packet type.");
  }
  // Set last, because `AddSegments` moves `DataOffset`. Offsets beyond 32 bits are cut off here
  // and survive only in the wide field.
  scan.index.DataOffset32 = static_cast<std::uint32_t>(scan.index.DataOffset);
  return scan;
}

CScanEvent EventWithCalibrators(const std::vector<double>& calibrators) {
  CScanEvent event;
  event.NumMassCalibrators(static_cast<int>(calibrators.size()));
  for (int k = 0; k < event.NumMassCalibrators(); ++k) event.MassCalibrator(k) = calibrators[k];
  return event;
}

}  // namespace test
}  // namespace Vexmoor
