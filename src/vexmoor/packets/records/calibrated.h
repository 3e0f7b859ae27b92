// The compact formats that store no mass, but the instrument's raw abscissa or nothing at all. The
// scan event supplies the mass: as its calibration polynomial at the abscissa (the abscissa itself
// when it has no calibrators), or as the middle of a mass range.
//
// The writers apply no calibration and ignore their event: they store each point's `mass` as the
// abscissa. They round, and store a value beyond its field as the nearest that the field holds.
// Decoders and readers use the event only while they are constructed; they throw
// `std::invalid_argument` when it is null.
#pragma once

#include <vector>

#include "vexmoor/packets/decoder.h"
#include "vexmoor/packets/reader.h"

namespace Vexmoor {

class CScanEvent;

/// 4 bytes a point: intensities up to 255 * 4^7, abscissae below 16,384 in steps of 1/128.
class CCaPkt final : public CDataPktBase {
 public:
  CCaPkt(ByteView view, std::int64_t offset, int count, const CScanEvent* event, const File* file,
         std::int64_t fileBase);
  CCaPkt(const _kv_data_peak* points, int count, const CScanEvent* event = nullptr);
};

class CCaPacket final : public CPeakPackets {
 public:
  CCaPacket(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
            const File* file, std::int64_t fileBase);

  _kv_data_peak GetPeak(int index, int segment) const override;

 private:
  std::vector<double> m_calibrators;
};

/// 10 bytes for each pair of points: intensities up to 8191 * 4^7, abscissae below 16,384 in steps
/// of 1/1024. An odd scan ends in an empty half, which `count` may include or not.
class CSaPkt final : public CDataPktBase {
 public:
  CSaPkt(ByteView view, std::int64_t offset, int count, const CScanEvent* event, const File* file,
         std::int64_t fileBase);
  CSaPkt(const _kv_data_peak* points, int count, const CScanEvent* event = nullptr);
};

class CSaPacket final : public CPeakPackets {
 public:
  CSaPacket(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
            const File* file, std::int64_t fileBase);

  _kv_data_peak GetPeak(int index, int segment) const override;

 private:
  std::vector<double> m_calibrators;
};

/// 2 bytes a point, one point for each mass range of the event: intensities up to 8191 * 4^7. More
/// points than ranges are corruption. Without an event, this decoder leaves its points zero.
class CSMCPkt final : public CDataPktBase {
 public:
  CSMCPkt(ByteView view, std::int64_t offset, int count, const CScanEvent* event, const File* file,
          std::int64_t fileBase);
  CSMCPkt(const _kv_data_peak* points, int count, const CScanEvent* event = nullptr);
};

class CSMCPacket final : public CPeakPackets {
 public:
  CSMCPacket(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
             const File* file, std::int64_t fileBase);

  _kv_data_peak GetPeak(int index, int segment) const override;

 private:
  std::vector<double> m_masses;
};

/// A profile of 6 bytes a point: signed intensities up to 32767 * 4^15, abscissae below 2^31 with
/// 23 significant bits.
class CAmPkt final : public CDataPktBase {
 public:
  CAmPkt(ByteView view, std::int64_t offset, int count, const CScanEvent* event, const File* file,
         std::int64_t fileBase);
  CAmPkt(const _kv_data_peak* points, int count, const CScanEvent* event = nullptr);
};

class CAmPacket final : public CPeakPackets {
 public:
  CAmPacket(ByteView view, std::int64_t offset, int count, const CScanEvent* event,
            const File* file, std::int64_t fileBase);

  _kv_data_peak GetPeak(int index, int segment) const override;

 private:
  std::vector<double> m_calibrators;
};

}  // namespace Vexmoor
