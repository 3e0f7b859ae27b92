/*
 * Splits a scan's float centroids among its mass segments. `Load` fetches the index records and
 * the bytes before them, then takes the segments in order: `DealPairs` sets a record's counts, and
 * only then is the segment built, since its constructor takes its size from that record. Decoder
 * segments convert their points at construction, reader segments one at each `GetPeak`. Both
 * borrow their index records, which must outlive them.
 */
#include "vexmoor/packets/segmented/float_centroids.h"

#include "vexmoor/packets/record_loops.h"
#include "vexmoor/platform/exception.h"

namespace Vexmoor {

using namespace detail;

namespace {

struct Pair {
  float mass = 0;
  float intensity = 0;

  _kv_data_peak Point(std::uint8_t flags = 0) const {
    return {.intensity = intensity, .mass = mass, .flags = flags};
  }
};

inline _kv_data_peak FlaggedPoint(ByteView pairs, ByteView flags, std::size_t index) {
  constexpr std::uint8_t kStoredInstrumentA = 0x40;
  constexpr std::uint8_t kStoredInstrumentB = 0x08;
  const auto stored = RecordOf<std::uint8_t>(flags, index);
  // Three flags keep their stored bits, the two instrument flags move to the bits that points use,
  // and other stored bits are dropped.
  std::uint8_t meaning = stored & (kPeakMarked | kPeakFragmented | kPeakMerged);
  if ((stored & kStoredInstrumentA) != 0) meaning |= kPeakInstrumentA;
  if ((stored & kStoredInstrumentB) != 0) meaning |= kPeakInstrumentB;
  return RecordOf<Pair>(pairs, index).Point(meaning);
}

// Both ends count, so a mass on the border of two segments fits either, and the one asked first
// gets it.
bool Holds(const CProfIndex& index, float mass) {
  return mass >= index.LowMass() && mass <= index.HighMass();
}

/// Gives a segment the pairs from `first` on that lie in its range.
void DealPairs(ByteView pairs, int first, CProfIndex& index) {
  const auto count = static_cast<int>(pairs.size() / sizeof(Pair));
  // The first pair out of range ends the segment, even if later ones would fit. From `first` 5
  // with three fitting pairs, `end` is 8 and the packets are 5 to 7; with none, the last packet is
  // 4, a range that matches no number.
  int end = first;
  while (end < count && Holds(index, RecordOf<Pair>(pairs, end).mass)) ++end;
  index.FirstPacket(first);
  index.LastPacket(end - 1);
  index.NumberPackets(end - first);
  index.TotalPackets(end - first);
}

PacketBytes FetchPairs(const PacketSource& source, std::int64_t position, const CProfIndex& index) {
  return FetchRecords<Pair>(source, position, index.NumberPackets());
}

}  // namespace

CLrPkt3::CLrPkt3(ByteView pairs, CProfIndex* index)
    : CLrPkt3(PacketSource{.view = pairs}, 0, index) {}

CLrPkt3::CLrPkt3(const File* file, std::int64_t position, CProfIndex* index)
    : CLrPkt3(PacketSource{.file = file}, position, index) {}

// `Pointee` rejects a null index here, before `FetchPairs` reads the count through it.
CLrPkt3::CLrPkt3(const PacketSource& source, std::int64_t position, CProfIndex* index)
    : SegmentDecoder(FetchPairs(source, position, Pointee(index)), source.file, index) {
  AdoptPoints(DecodeRecords<Pair>(Stored()));
}

// The base is built first, so `NumberPackets` can already size the flag slice.
CLrPkt4::CLrPkt4(ByteView pairs, ByteView flags, CProfIndex* index, int inclRefPeaks)
    : SegmentDecoder(FetchPairs({pairs}, 0, Pointee(index)), nullptr, index),
      m_flags(Slice(flags, 0, NumberPackets())) {
  OnConvert(inclRefPeaks);
}

void CLrPkt4::OnConvert(int /*inclRefPeaks*/) {
  AdoptPoints(MakePoints(m_flags.size(), [pairs = Stored(), flags = m_flags](std::size_t i) {
    return FlaggedPoint(pairs, flags, i);
  }));
}

CLrPacket3::CLrPacket3(ByteView pairs, CProfIndex* index, int /*segment*/, const File* file,
                       std::int64_t position)
    : SegmentReader(FetchPairs({pairs, file, position}, 0, Pointee(index)), file, index) {
  SetPointCount(NumberPackets());
}

_kv_data_peak CLrPacket3::GetPeak(int index, int /*segment*/) const {
  return HasPoint(index) ? RecordOf<Pair>(Stored(), index).Point() : _kv_data_peak{};
}

CLrPacket4::CLrPacket4(ByteView pairs, ByteView flags, CProfIndex* index, int /*segment*/)
    : SegmentReader(FetchPairs({pairs}, 0, Pointee(index)), nullptr, index),
      m_flags(Slice(flags, 0, NumberPackets())) {
  SetPointCount(NumberPackets());
}

_kv_data_peak CLrPacket4::GetPeak(int index, int /*segment*/) const {
  return HasPoint(index) ? FlaggedPoint(Stored(), m_flags, index) : _kv_data_peak{};
}

template <class Base>
int FloatCentroidScan<Base>::LocateSegment(float mass) const {
  // `HasSegment` stops before the last index record, which describes no segment.
  for (int k = 0; this->HasSegment(k); ++k) {
    if (Holds((*this)[k], mass)) return k;
  }
  return -1;
}

template <class Base>
template <class MakeSegment>
void FloatCentroidScan<Base>::Load(const PacketSource& source, std::int64_t offset, int count,
                                   int revision, bool hasFlags, MakeSegment makeSegment) {
  const std::span<CProfIndex> indices = this->LoadIndices(source, offset, count, revision);
  if (indices.size() < 2) return;
  const std::int64_t position = indices.front().DataPos();
  // Past this check the unsigned subtraction gives the true length: offset 1000 and position 200
  // give 800 bytes, equal values none.
  if (position > offset) ThrowCorrupt("a scan's centroids begin after their index");
  this->AdoptStored(source.Fetch(position, static_cast<std::uint64_t>(offset) - position));
  const ByteView data = this->Stored();
  indices.back().DataPos(static_cast<std::int64_t>(data.size()));
  // This replaces the stream position, which is why it was read above; with flags the record keeps
  // it.
  if (!hasFlags) indices.front().DataPos(0);

  // A flagged point takes nine bytes: 90 bytes hold ten pairs in the first 80 and their flags in
  // the last ten. Bytes short of a whole point are ignored.
  const auto pairCount =
      static_cast<std::int64_t>(data.size() / (sizeof(Pair) + (hasFlags ? 1 : 0)));
  const ByteView pairs = data.first(CheckedPointCount(pairCount, pairCount) * sizeof(Pair));
  for (int k = 0; k + 1 < count; ++k) {
    // The total grows in `AddSegment` by the count that `DealPairs` sets, so each segment starts
    // where the one before it ended.
    const int first = this->TotalSamplePackets();
    DealPairs(pairs, first, indices[k]);
    // All flags follow all pairs: with ten pairs and `first` 4, this segment's flags start at byte
    // 84.
    const ByteView flags = hasFlags ? data.subspan(pairs.size() + first) : ByteView();
    this->AddSegment(makeSegment(pairs.subspan(first * sizeof(Pair)), flags, &indices[k], k));
  }
}

// The template's members are defined in this source file, so callers of `LocateSegment` elsewhere
// need these instantiations to link.
template class FloatCentroidScan<SegmentedDecoder<CProfIndex>>;
template class FloatCentroidScan<SegmentedReader>;

CLrDataPkt3::CLrDataPkt3(ByteView view, std::int64_t offset, int count, const File* file,
                         std::int64_t fileBase, int revision) {
  Load({view, file, fileBase}, offset, count, revision, false,
       [](ByteView pairs, ByteView /*flags*/, CProfIndex* index, int /*segment*/) {
         return std::make_unique<CLrPkt3>(pairs, index);
       });
}

CLrDataPkt4::CLrDataPkt4(ByteView view, std::int64_t offset, int count, const File* file,
                         std::int64_t fileBase, int inclRefPeaks, int revision) {
  Load({view, file, fileBase}, offset, count, revision, true,
       [inclRefPeaks](ByteView pairs, ByteView flags, CProfIndex* index, int /*segment*/) {
         return std::make_unique<CLrPkt4>(pairs, flags, index, inclRefPeaks);
       });
}

CLrDataPacket3::CLrDataPacket3(ByteView view, std::int64_t offset, int count, const File* file,
                               std::int64_t fileBase, int revision) {
  Load({view, file, fileBase}, offset, count, revision, false,
       [](ByteView pairs, ByteView /*flags*/, CProfIndex* index, int segment) {
         // With a null file, the pairs come from the bytes that `Load` has already fetched.
         return std::make_unique<CLrPacket3>(pairs, index, segment, nullptr, 0);
       });
}

CLrDataPacket4::CLrDataPacket4(ByteView view, std::int64_t offset, int count, const File* file,
                               std::int64_t fileBase, int /*inclRefPeaks*/, int revision) {
  Load({view, file, fileBase}, offset, count, revision, true,
       [](ByteView pairs, ByteView flags, CProfIndex* index, int segment) {
         return std::make_unique<CLrPacket4>(pairs, flags, index, segment);
       });
}

}  // namespace Vexmoor
