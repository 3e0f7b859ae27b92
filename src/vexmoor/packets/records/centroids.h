// Centroid scans stored as one run of records, a record for each centroid.
//
// The writers truncate. An intensity or a low-resolution mass beyond its field is stored as the
// largest that the field holds, and a negative one or NaN as 0.
#pragma once

#include "vexmoor/packets/decoder.h"
#include "vexmoor/packets/reader.h"

namespace Vexmoor {

/// Low resolution: 8 bytes, with masses below 65,536 in steps of 1/65,536 and intensities below
/// 2^32. The writer stores no flags.
class CLrPkt final : public CDataPktBase {
 public:
  CLrPkt(ByteView view, std::int64_t offset, int count, const File* file, std::int64_t fileBase);
  CLrPkt(const _kv_data_peak* points, int count);
};

class CLrPackets final : public CPeakPackets {
 public:
  CLrPackets(ByteView view, std::int64_t offset, int count, const File* file,
             std::int64_t fileBase);

  _kv_data_peak GetPeak(int index, int segment) const override;
};

/// Low resolution with intensities below 2^45 and the three lowest flags.
class CLrPkt2 final : public CDataPktBase {
 public:
  CLrPkt2(ByteView view, std::int64_t offset, int count, const File* file, std::int64_t fileBase);
  CLrPkt2(const _kv_data_peak* points, int count);
};

class CLrPacket2 final : public CPeakPackets {
 public:
  CLrPacket2(ByteView view, std::int64_t offset, int count, const File* file,
             std::int64_t fileBase);

  _kv_data_peak GetPeak(int index, int segment) const override;
};

/// High resolution: 16 bytes, with 36 bits of the mass's mantissa, intensities below 2^31, six
/// flags and `extra.word`. Unless `keep` is nonzero, the decoder drops reference and exception
/// peaks.
class CHrPkt final : public CDataPktBase {
 public:
  CHrPkt(ByteView view, std::int64_t offset, int count, int keep, const File* file,
         std::int64_t fileBase);
  CHrPkt(const _kv_data_peak* points, int count);
};

/// A peak that the decoder would drop keeps its place here, with nothing but its mass.
class CHrPackets final : public CPeakPackets {
 public:
  CHrPackets(ByteView view, std::int64_t offset, int count, int keep, const File* file,
             std::int64_t fileBase);

  _kv_data_peak GetPeak(int index, int segment) const override;

 private:
  bool m_keep;
};

}  // namespace Vexmoor
