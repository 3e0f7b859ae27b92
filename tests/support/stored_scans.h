// Stored scans of every packet format, built byte by byte without the library's own layouts.
#pragma once

#include <array>
#include <iosfwd>
#include <span>
#include <utility>
#include <vector>

#include "support/bytes.h"
#include "vexmoor/packets/packet_factory.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor {

void PrintTo(const _kv_data_peak& point, std::ostream* out);

namespace test {

using Peaks = std::vector<_kv_data_peak>;

inline _kv_data_peak Peak(double mass, double intensity, std::uint8_t flags = 0,
                          std::uint32_t word = 0) {
  return {.intensity = intensity, .mass = mass, .extra = {.word = word}, .flags = flags};
}

/// A point of an FT profile.
_kv_data_peak FrequencyPeak(double frequency, double mass, double intensity);

Peaks PeaksOf(const CDataPktBase& decoder, int segment = 0);
std::vector<Peaks> SegmentsOf(const CDataPktBase& decoder);

Bytes LowResRecord(std::uint8_t control, std::uint32_t value, std::uint16_t whole,
                   std::uint16_t fraction = 0);
Bytes HighResRecord(std::uint8_t control, std::uint32_t value, double mass, std::uint8_t byte10 = 0,
                    std::uint8_t byte11 = 0, std::uint32_t carried = 0);
Bytes ProfIndexBytes(int revision, std::int64_t position, float low = 0, float high = 0,
                     double tick = 0);
/// An index entry of a PDA spectrum whose axis starts at `start` and has the step 2.
Bytes SpectrumIndexBytes(int revision, std::int64_t position, std::uint32_t start,
                         std::uint32_t points, double scale = 1);

/// The blocks of a KR/FT blob. `Build` puts the header in front.
struct BlobParts {
  std::uint32_t flags = 0x10000;
  std::vector<std::pair<float, float>> ranges = {{100.0F, 200.0F}};
  Bytes profile = {};
  Bytes centroids = {};
  Bytes peakFlags = {};
  Bytes resolutions = {};
  Bytes noise = {};
  Bytes trailing = {};

  Bytes Build() const;
};

/// One segment's part of a centroid block, with 12-byte entries.
Bytes WideCentroids(const Peaks& peaks);
/// The same with 8-byte entries.
Bytes NarrowCentroids(const Peaks& peaks);

/// The packet types that a mass spectrometer stores.
inline constexpr std::array kMSPacketTypes = {0,  1,  2,  3,  4,  5,  6,  7,  14, 15,
                                              16, 17, 18, 19, 20, 21, 22, 23, 24};

/// A small scan with what it takes to decode it. It is its own device.
struct StoredScan final : MSPacketDevice {
  /// To be placed in the packet stream at the position that the scan was made for.
  Bytes bytes;
  _kv_scan_index index;
  CScanEvent event;
  /// The trailer's "Original Number of Packets".
  int originalCount = 0;
  /// The points of each segment, reference and exception peaks included.
  std::vector<Peaks> segments;

  CScanEvent ScanEventOf(const _kv_scan_index& /*index*/) const override { return event; }
  std::int32_t TrailerExtraInteger(int scanNumber, const CString& label) const override;
};

/// A scan of one of `kMSPacketTypes` whose bytes begin at `position` of their stream.
StoredScan SampleScan(int packetType, int revision = 66, std::int64_t position = 0);

CScanEvent EventWithCalibrators(const std::vector<double>& calibrators);

}  // namespace test
}  // namespace Vexmoor
