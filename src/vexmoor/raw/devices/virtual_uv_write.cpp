// Acquisition. A scan's packets go first, then its index record, and its number last.
#include <array>
#include <limits>

#include "vexmoor/raw/devices/virtual_uv.h"

namespace Vexmoor {
namespace {

constexpr int kSimulatedType = MakePacketType(PacketFormat::UVChannel);
constexpr int kSimulatedChannels = 2;

/// The bytes of a sample; 0 for an impossible number of channels.
int SampleSize(int channels, bool timed) {
  // A timed sample holds two doubles for each channel. Two channels take 2 * 8 = 16 bytes when
  // uniform and 32 when timed.
  const int channelSize = (timed ? 2 : 1) * static_cast<int>(sizeof(double));
  // Dividing the limit keeps the product below from overflowing. The 0 for an impossible count is
  // then refused by WriteInstDataPackets, which wants elements of at least one byte.
  const bool possible = channels > 0 && channels <= std::numeric_limits<int>::max() / channelSize;
  return possible ? channels * channelSize : 0;
}

}  // namespace

// Has to come before the data of a scan, since it restarts the count that WriteInstScanIndex
// stores. The scan number is not needed: the index record gets its own.
void CVirtualUV::InitializeScanIndex(int /*scanNumber*/, int packetType) {
  Locked([&] {
    m_openScanPackets = 0;
    Packets().BeginScan(packetType);
    return true;
  });
}

int CVirtualUV::WriteInstDataPackets(const void* data, int size, int elementSize, int counted) {
  if (size < 0 || (size > 0 && !data) || elementSize < 1) return 0;
  return Locked([&] {
    if (size == 0) return true;
    if (!Written(Packets().WriteInstData(data, size, elementSize), Packets())) return false;
    // Counts whole elements, and only once they are written: 32 bytes of 16-byte samples add 2.
    if (counted) m_openScanPackets += size / elementSize;
    return true;
  });
}

int CVirtualUV::WriteInstData(const void* data, int size, int packetType, int channels,
                              int uniform) {
  // The cases below call WriteInstDataPackets, which enters Locked again, so Locked must allow
  // nesting.
  return Locked([&]() -> int {
    Packets().PacketType(packetType);
    switch (FormatOf(packetType)) {
      case PacketFormat::AnalogProfile:
      case PacketFormat::WavelengthProfile:
        // Profile values are not counted as packets. For these formats the number comes from the
        // index entries that EndScan reports.
        return WriteInstDataPackets(data, size, sizeof(std::int32_t), 0);
      case PacketFormat::AnalogProfileIndex:
      case PacketFormat::WavelengthProfileIndex:
        return Written(Packets().WriteInstIndex(data, size), Packets());
      case PacketFormat::UVChannel:
        return WriteInstDataPackets(data, size, SampleSize(channels, !uniform), 1);
      case PacketFormat::MSAnalog:
        return WriteInstDataPackets(data, size, SampleSize(channels, false), 1);
      // Other formats succeed without writing, though the packet type has already been set.
      default: return 1;
    }
  });
}

int CVirtualUV::WriteInstData(const _kv_data_peak* points, int count) {
  const std::unique_ptr<CDataPktBase> packed(Packets().ConvertDataPeaksIntoPackets(points, count));
  return packed && WriteInstData(packed->BytePointer(), count, Packets().PacketType(), 1, 1);
}

int CVirtualUV::put_packet(const _kv_data_peak* points, int count) {
  if (count < 0 || (count > 0 && !points)) return 0;
  return Locked([&] {
    // Uses the packet type that was set last, so the scan must have been begun with one of these
    // two formats.
    const PacketFormat format = FormatOf(Packets().PacketType());
    if (format != PacketFormat::UVChannel && format != PacketFormat::MSAnalog) return false;
    if (!Written(Packets().put_packet(points, count), Packets())) return false;
    m_openScanPackets += count;
    return true;
  });
}

int CVirtualUV::WriteInstScanIndex(const _kv_uv_scan_index* record) {
  return record && Locked([&] {
           const auto written = Packets().EndScan();
           if (!written) return Written(0, Packets());

           _kv_uv_scan_index index = *record;
           // Whatever number the caller gave is replaced, which keeps the numbers consecutive:
           // after 4 spectra the next is 5.
           index.ScanNumber = RunHeader().NumSpectra() + 1;
           index.DataOffset = written->dataOffset;
           // The count is taken and reset in one step, even if the index write then fails. A
           // profile with 0 counted packets and 3 index entries stores 3.
           index.NumberOfPackets = std::exchange(m_openScanPackets, 0) + written->indexEntries;
           if (!Written(Index().put_uvindex(&index), Index())) return false;

           // Reached only when both the packets and the record are written; each failure above
           // returns with the scan unpublished.
           PublishScan(Index().NumElements(), index.StartTime, index.TIC, index.ShortWavelength,
                       index.LongWavelength);
           return true;
         });
}

// Test data.

int CVirtualUV::SimulateDataCollection(std::int32_t n) {
  // The three calls follow the order of a real scan: begin, data, index. Their results are not
  // looked at, and 0 is returned in any case.
  InitializeScanIndex(n, kSimulatedType);
  DumpInstData(n);
  DumpScanIndex(n);
  return 0;
}

void CVirtualUV::DumpInstData(std::int32_t n) {
  // For n = 0 the two channels hold 150.005 and 300.01.
  const std::array<double, kSimulatedChannels> sample = {150.005 * (n + 1.0),
                                                         2 * 150.005 * (n + 1.0)};
  WriteInstData(sample.data(), sizeof sample, kSimulatedType, kSimulatedChannels, 1);
}

void CVirtualUV::DumpScanIndex(std::int32_t n) {
  // WriteInstScanIndex replaces the scan number and the number of packets given here. The number
  // of channels and the uniform time have to match what DumpInstData wrote.
  const _kv_uv_scan_index record{.ScanNumber = n,
                                 .PacketType = kSimulatedType,
                                 .NumberOfPackets = 1,
                                 .NumberOfChannels = kSimulatedChannels,
                                 .UniformTime = 1,
                                 .Frequency = 20.0,
                                 .StartTime = 1.5 + (n + 1.0),
                                 .ShortWavelength = 0.003,
                                 .LongWavelength = 30.009,
                                 .TIC = 300.01 * (n + 1.0)};
  WriteInstScanIndex(&record);
}

}  // namespace Vexmoor
