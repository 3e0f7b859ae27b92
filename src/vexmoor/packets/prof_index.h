#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "vexmoor/platform/exception.h"

namespace Vexmoor {

class File;

#pragma pack(push, 4)
/// The stored index record of one segment. Files below revision 64 end it before `dataPos`.
struct profindex {
  std::int32_t dataPos32 = 0;  ///< The position in files below revision 64; later ones ignore it.
  float lowMass = 0;
  float highMass = 0;
  double massTick = 0;
  std::int64_t dataPos = 0;
};
#pragma pack(pop)

static_assert(sizeof(profindex) == 28 && offsetof(profindex, dataPos) == 20);

/// Where a segment's points stand among those of its scan. Each format has its own numbering.
class PacketRange {
 public:
  PacketRange() = default;
  // The numbers belong to the scan that was decoded: copying an index record leaves them behind.
  PacketRange(const PacketRange& /*other*/) {}
  PacketRange& operator=(const PacketRange& /*other*/) { return *this; }  // NOLINT(cert-oop54-cpp)
  ~PacketRange() = default;

  int FirstPacket() const { return m_first; }
  void FirstPacket(int number) { m_first = number; }
  int LastPacket() const { return m_last; }
  void LastPacket(int number) { m_last = number; }
  /// The stored words or records of the segment, whether or not each is a point.
  int TotalPackets() const { return m_total; }
  void TotalPackets(int count) { m_total = count; }

 private:
  int m_first = 0;
  int m_last = 0;
  int m_total = 0;
};

/// One segment of a segmented scan: its mass grid, where its data lie, and how many points it has.
/// A copy takes the stored record only, not the four counts.
class CProfIndex : public PacketRange {
 public:
  CProfIndex() = default;
  explicit CProfIndex(const profindex& record) : m_record(record) {}
  /// The record at the start of `stored`; throws `CCorruptFileException` when that is too short.
  CProfIndex(ByteView stored, int revision);
  /// The record at `position` of `file`; throws as `PacketSource::Fetch` does.
  CProfIndex(const File* file, std::int64_t position, int revision);
  CProfIndex(const CProfIndex& other) : PacketRange(other), m_record(other.m_record) {}
  CProfIndex& operator=(const CProfIndex& other) {  // NOLINT(cert-oop54-cpp)
    m_record = other.m_record;
    return *this;
  }
  ~CProfIndex() = default;

  static constexpr int SizeFromRevision(int revision) { return revision < 64 ? 20 : 28; }

  std::int64_t DataPos() const { return m_record.dataPos; }
  void DataPos(std::int64_t position) { m_record.dataPos = position; }
  float LowMass() const { return m_record.lowMass; }
  float HighMass() const { return m_record.highMass; }
  double MassTick() const { return m_record.massTick; }

  /// The points of the segment.
  int NumberPackets() const { return m_numberPackets; }
  void NumberPackets(int count) { m_numberPackets = count; }

 private:
  profindex m_record;
  int m_numberPackets = 0;
};

namespace detail {

/// The index record in the first `size` bytes of `stored`, with a 64-bit position in any revision.
template <PlainData Record>
Record LoadSegmentIndex(ByteView stored, std::size_t size) {
  Record record;
  std::ranges::copy(Slice(stored, 0, size), MutableBytesOf(record).data());
  if (size < sizeof record) record.dataPos = record.dataPos32;
  return record;
}

}  // namespace detail
}  // namespace Vexmoor
