// Profiles whose runs of zero points are stored as markers: records of mass 0, whose intensity is
// the run's length. The writers pack the points they are given, markers included, one to one.
#pragma once

#include "vexmoor/packets/decoder.h"
#include "vexmoor/packets/packet_device.h"
#include "vexmoor/packets/reader.h"

namespace Vexmoor {

/// The decoder puts back up to 14 zero points for each marker, at masses spaced like their
/// neighbours. It asks `device` for the scan's "Original Number of Packets" and gives no points
/// without that. Unless `keep` is nonzero, it drops reference and exception peaks.
class CHrCompProfPkt final : public CDataPktBase {
 public:
  CHrCompProfPkt(ByteView view, std::int64_t offset, int count, const MSPacketDevice* device,
                 const _kv_scan_index& index, const File* file, std::int64_t fileBase, int keep);
  CHrCompProfPkt(const _kv_data_peak* points, int count);

  /// Decodes the stored records, for a scan that runs from `low` to `high`.
  void OnConvert(double low, double high);

 private:
  int m_originalCount = 0;
  bool m_keep = true;
};

/// The same with low-resolution records; it drops no peaks.
class CLrCompProfPkt final : public CDataPktBase {
 public:
  CLrCompProfPkt(ByteView view, std::int64_t offset, int count, const MSPacketDevice* device,
                 const _kv_scan_index& index, const File* file, std::int64_t fileBase);
  CLrCompProfPkt(const _kv_data_peak* points, int count);

  void OnConvert(double low, double high);

 private:
  int m_originalCount = 0;
};

/// The readers restore no runs. So that the masses still ascend, `GetPeak` answers a marker with
/// the record before it, or the first with the scan's low mass; sums skip markers.
class CompressedProfileReader : public CPeakPackets {
 public:
  _kv_data_peak GetPeak(int index, int segment) const final;
  _kv_data_peak GetIntensitySum(double low, double high, int segment, int count) const final;

 protected:
  CompressedProfileReader(int count, PacketBytes stored, const File* file, double lowMass)
      : CPeakPackets(count, std::move(stored), file), m_lowMass(lowMass) {}

 private:
  virtual bool IsMarker(int index) const = 0;
  virtual _kv_data_peak PointAt(int index) const = 0;

  double m_lowMass;
};

class CHrCompProfPackets final : public CompressedProfileReader {
 public:
  CHrCompProfPackets(ByteView view, std::int64_t offset, int count, const _kv_scan_index& index,
                     int keep, const File* file, std::int64_t fileBase);

 private:
  bool IsMarker(int index) const override;
  _kv_data_peak PointAt(int index) const override;

  bool m_keep;
};

class CLrCompProfPackets final : public CompressedProfileReader {
 public:
  CLrCompProfPackets(ByteView view, std::int64_t offset, int count, const _kv_scan_index& index,
                     const File* file, std::int64_t fileBase);

 private:
  bool IsMarker(int index) const override;
  _kv_data_peak PointAt(int index) const override;
};

}  // namespace Vexmoor
