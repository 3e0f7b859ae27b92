#pragma once

#include <cstdint>

#include "vexmoor/packets/data_peak.h"
#include "vexmoor/packets/packet_source.h"
#include "vexmoor/packets/plain_array.h"
#include "vexmoor/packets/scan_index.h"

namespace Vexmoor {

/// What the `...Packet` and `...Packets` classes share. These readers decode a point only when it
/// is asked for, so that a chromatogram touches nothing outside its mass windows.
///
/// Readers are constructed like decoders (see `CDataPktBase`). One that was made from a view must
/// not be used after the view is gone; one that was made from a file no longer needs the file.
class CPeakPackets {
 public:
  CPeakPackets(const CPeakPackets&) = delete;
  CPeakPackets& operator=(const CPeakPackets&) = delete;
  virtual ~CPeakPackets() = default;

  /// The number of segments.
  virtual int NumberOfIndices() const { return 1; }
  /// A format without segments ignores `segment`, here and below.
  virtual int NumPackets(int /*segment*/) const { return m_count; }
  /// Decodes a point, counted from 0 in its segment; a zero point when there is none.
  virtual _kv_data_peak GetPeak(int index, int segment) const = 0;

  /// The first of the segment's first `count` points whose mass is at least `mass`, or -1.
  int FindPeakPos(double mass, int count, int segment) const;

  /// Sums the points in [low, high) among the segment's first `count`. The result has their
  /// intensity, their `kPeakMarked`, and in `extra.mass` the mass of the first most intense one.
  virtual _kv_data_peak GetIntensitySum(double low, double high, int segment, int count) const;

  /// A point of the reader's own block, which only the constructor from an index record makes.
  _kv_data_peak& get_packet(int index);

  void SetNumberOfSegments(int count) { m_segmentCount = count; }

  /// 1 when the stored bytes were read from a file, 0 when they are used in place.
  int FileTooLargeToMap() const { return m_readFromFile; }
  void FileTooLargeToMap(int readFromFile) { m_readFromFile = readFromFile; }

 protected:
  explicit CPeakPackets(int count = 0) : m_count(count) {}
  /// Also makes a block of `count` zero points.
  CPeakPackets(int count, const _kv_scan_index& index);
  /// A reader of `count` points over `stored`, which came from `file` unless that is null.
  CPeakPackets(int count, PacketBytes stored, const File* file)
      : m_stored(std::move(stored)), m_count(count), m_readFromFile(file != nullptr) {}

  ByteView Stored() const { return m_stored.View(); }
  void AdoptStored(PacketBytes stored) { m_stored = std::move(stored); }
  int NumberOfSegments() const { return m_segmentCount; }
  bool HasPoint(int index) const { return index >= 0 && index < m_count; }
  void SetPointCount(int count) { m_count = count; }

 private:
  PacketBytes m_stored;
  PlainArray<_kv_data_peak> m_block;
  int m_count = 0;
  int m_segmentCount = 0;
  int m_readFromFile = 0;
};

namespace detail {

/// Gathers the result of `CPeakPackets::GetIntensitySum`.
class WindowSum {
 public:
  /// True when the point is the most intense so far.
  bool Add(double mass, double intensity, std::uint8_t flags = 0) {
    m_sum.intensity += intensity;
    m_sum.flags |= flags & kPeakMarked;
    if (!(intensity > m_largest)) return false;
    m_largest = intensity;
    m_sum.extra.mass = static_cast<float>(mass);
    return true;
  }

  const _kv_data_peak& Result() const { return m_sum; }

 private:
  _kv_data_peak m_sum;
  double m_largest = 0;
};

}  // namespace detail
}  // namespace Vexmoor
