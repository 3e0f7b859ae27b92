// What the formats with an index record for each segment share: a scan object that owns the records
// and one decoder or reader for each segment. Only instruments write these formats.
#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "vexmoor/packets/decoder.h"
#include "vexmoor/packets/reader.h"
#include "vexmoor/platform/arguments.h"

namespace Vexmoor {

/// Makes `Base` the decoder or reader of one segment, which answers from its index record.
template <class Base, class Index>
class IndexedSegment : public Base {
 public:
  int FirstPacket() const { return m_index->FirstPacket(); }
  int LastPacket() const { return m_index->LastPacket(); }
  int NumberPackets() const { return static_cast<int>(m_index->NumberPackets()); }
  std::int64_t DataPos() const { return m_index->DataPos(); }
  void DataPos(std::int64_t position) { m_index->DataPos(position); }
  float LowMass() const requires std::is_same_v<Index, CProfIndex> { return m_index->LowMass(); }
  float HighMass() const requires std::is_same_v<Index, CProfIndex> { return m_index->HighMass(); }
  double MassTick() const requires std::is_same_v<Index, CProfIndex> { return m_index->MassTick(); }

 protected:
  /// `index` is borrowed. Throws `std::invalid_argument` when it is null.
  IndexedSegment(PacketBytes stored, const File* file, Index* index)
      : m_index(&detail::Pointee(index)) {
    this->AdoptStored(std::move(stored));
    this->FileTooLargeToMap(file != nullptr);
  }

 private:
  Index* m_index;
};

template <class Index>
class SegmentDecoder : public IndexedSegment<CDataPktBase, Index> {
 public:
  int OnSave(File* /*file*/) const override { return 1; }

 protected:
  using IndexedSegment<CDataPktBase, Index>::IndexedSegment;
};

class SegmentReader : public IndexedSegment<CPeakPackets, CProfIndex> {
 public:
  const std::byte* BytePointer() const { return Stored().data(); }

 protected:
  using IndexedSegment::IndexedSegment;
};

/// Makes `Base` the decoder or reader of a whole scan, which hands each question to a segment.
template <class Base, class Index>
class SegmentedScan : public Base {
 public:
  int NumberOfIndices() const override { return static_cast<int>(m_segments.size()); }
  int NumPackets(int segment) const override {
    return HasSegment(segment) ? m_segments[segment]->NumPackets(0) : 0;
  }

  /// An index record; throws `std::invalid_argument` when there is no such record.
  const Index& operator[](int record) const {
    if (static_cast<std::size_t>(record) >= m_indices.size()) {
      throw std::invalid_argument("The scan has no such index record.");
    }
    return m_indices[record];
  }
  int FirstPacket() const { return m_segments.empty() ? 0 : m_indices.front().FirstPacket(); }
  int LastPacket() const {
    return m_segments.empty() ? 0 : m_indices[m_segments.size() - 1].LastPacket();
  }
  /// The stored words or records of all segments, whether or not each is a point.
  int TotalNumberPackets() const { return m_totalStored; }
  /// The points of all segments.
  int TotalSamplePackets() const { return m_totalPoints; }

 protected:
  SegmentedScan() = default;

  /// Loads the `count` records at `offset`. They stay in place from then on.
  std::span<Index> LoadIndices(const PacketSource& source, std::int64_t offset, int count,
                               int revision) {
    const std::size_t size = Index::SizeFromRevision(revision);
    const PacketBytes stored = source.FetchRecords(offset, count, size);
    m_indices.reserve(count);
    for (int k = 0; k < count; ++k) {
      m_indices.emplace_back(stored.View().subspan(k * size), revision);
    }
    this->FileTooLargeToMap(source.file != nullptr);
    return m_indices;
  }

  /// Adds the next segment, whose index record has its counts.
  void AddSegment(std::unique_ptr<Base> segment) {
    const Index& index = m_indices[m_segments.size()];
    m_totalStored += index.TotalPackets();
    m_totalPoints += static_cast<int>(index.NumberPackets());
    m_segments.push_back(std::move(segment));
  }

  bool HasSegment(int segment) const {
    return static_cast<std::size_t>(segment) < m_segments.size();
  }
  Base& Segment(int segment) const { return *m_segments[segment]; }

 private:
  std::vector<Index> m_indices;
  std::vector<std::unique_ptr<Base>> m_segments;
  int m_totalStored = 0;
  int m_totalPoints = 0;
};

/// `get_packet` takes the numbers that the index records give their points.
template <class Index>
class SegmentedDecoder : public SegmentedScan<CDataPktBase, Index> {
 public:
  using CDataPktBase::get_packet;
  const _kv_data_peak& get_packet(int number) const override {
    for (int k = 0; this->HasSegment(k); ++k) {
      const Index& index = (*this)[k];
      if (number >= index.FirstPacket() && number <= index.LastPacket()) {
        return this->Segment(k).get_packet(number - index.FirstPacket());
      }
    }
    return CDataPktBase::kZeroPoint;
  }
  const _kv_data_peak* pPackets(int segment) const override {
    return this->HasSegment(segment) ? this->Segment(segment).pPackets(0)
                                     : &CDataPktBase::kZeroPoint;
  }
  PointArray TakePoints(int segment) override {
    return this->HasSegment(segment) ? this->Segment(segment).TakePoints(0) : PointArray();
  }
  const CProfIndex* SegmentIndex([[maybe_unused]] int segment) const override {
    if constexpr (std::is_same_v<Index, CProfIndex>) {
      if (this->HasSegment(segment)) return &(*this)[segment];
    }
    return nullptr;
  }
  /// The first stored point of the first segment.
  const std::byte* BytePointer() const override {
    return this->HasSegment(0) ? this->Segment(0).BytePointer() : nullptr;
  }
  int OnSave(File* /*file*/) const override { return 1; }

 protected:
  SegmentedDecoder() = default;
};

class SegmentedReader : public SegmentedScan<CPeakPackets, CProfIndex> {
 public:
  _kv_data_peak GetPeak(int index, int segment) const override {
    return HasSegment(segment) ? Segment(segment).GetPeak(index, segment) : _kv_data_peak{};
  }
  _kv_data_peak GetIntensitySum(double low, double high, int segment, int count) const override {
    if (!HasSegment(segment)) return {};
    return Segment(segment).GetIntensitySum(low, high, segment, count);
  }

 protected:
  SegmentedReader() = default;
};

}  // namespace Vexmoor
