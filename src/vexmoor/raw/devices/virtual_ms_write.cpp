// Acquisition. A scan's packets go first, then its event and its index record, and its number last,
// so that a reader finds all of every scan that it knows of.
#include <algorithm>
#include <array>
#include <stdexcept>

#include "vexmoor/platform/settings.h"
#include "vexmoor/raw/devices/virtual_ms.h"
#include "vexmoor/raw/live_run.h"

namespace Vexmoor {
namespace {

// The formats from `AnalogProfile` to `MSAnalog` are left out. The test compares enumerators, so
// it depends on their order.
bool IsMSFormat(PacketFormat format) {
  return format < PacketFormat::AnalogProfile ||
         (format > PacketFormat::MSAnalog && format <= PacketFormat::FlaggedFloatCentroid);
}

bool IsCompressed(PacketFormat format) {
  return format == PacketFormat::HighResCompressedProfile ||
         format == PacketFormat::LowResCompressedProfile;
}

/// Whether each point becomes one packet.
bool IsPointForPoint(int packetType) {
  // Compressed profiles are laid out as records too, but there the packets do not match the points
  // one to one.
  return TraitsOf(packetType).layout == PacketLayout::Records &&
         !IsCompressed(FormatOf(packetType));
}

}  // namespace

// Code that writes packets must get the stream here. The first call fixes where the run's packets
// begin and sets that as the stream's data offset; later calls leave it alone.
CPeakData& CVirtualMS::PacketsToWrite() const {
  if (!m_packetBaseIsFixed) {
    m_packets.MSDataOffset(Source().run->FixPacketBase());
    m_packetBaseIsFixed = true;
  }
  return m_packets;
}

// Whoever asks a writer for its stream may write to it.
CPeakData* CVirtualMS::PeakDataPtr() const {
  // A reader, or a writer in error, gets the stream without fixing the packet base.
  return IsWriter() && !IsError() ? &PacketsToWrite() : &m_packets;
}

void CVirtualMS::InitializeScanIndex(int scanNumber, int packetType) {
  Locked([&] {
    // Replaces the whole record, so the counts of a scan that was left open do not reach this one.
    m_openScan = {.ScanNumber = scanNumber, .PacketType = packetType};
    m_packets.BeginScan(packetType);
    return true;
  });
}

int CVirtualMS::WriteInstDataPackets(const void* data, int size, int elementSize, int counted) {
  // The element size matters only when packets are counted, where zero would divide by zero below.
  if (size < 0 || (size > 0 && !data) || (counted && elementSize < 1)) return 0;
  return Locked([&] {
    if (size == 0) return true;
    if (!Written(PacketsToWrite().WriteInstData(data, size, elementSize), m_packets)) return false;
    // Counted only after the write succeeded. 80 bytes of 8-byte elements add 10 packets; a
    // remainder adds none.
    if (counted) m_openScan.NumberOfPackets += size / elementSize;
    return true;
  });
}

int CVirtualMS::WriteInstData(const void* data, int size, int packetType) {
  return Locked([&] {
    m_packets.PacketType(packetType);
    // Other formats report success without writing, though the packet type has already changed.
    if (!IsMSFormat(FormatOf(packetType))) return true;
    // Index entries are not counted here; `EndScan` reports them, and `WriteInstScanIndex` adds
    // them to the total.
    if (FormatOf(packetType) == PacketFormat::ProfileIndex) {
      return Written(PacketsToWrite().WriteInstIndex(data, size), m_packets);
    }
    const PacketTraits traits = TraitsOf(packetType);
    const bool counted = traits.layout != PacketLayout::Segments;
    // This enters `Locked` a second time from within, so the lock has to allow nesting.
    return WriteInstDataPackets(data, size, traits.packetSize, counted) != 0;
  });
}

int CVirtualMS::put_packet(const _kv_data_peak* peaks, int count) {
  if (count < 0 || (count > 0 && !peaks)) return 0;
  return Locked([&] {
    // Formats whose points do not become one packet each are refused, even with a count of 0.
    if (!IsPointForPoint(m_packets.PacketType())) return false;
    if (count > 0 && !Written(PacketsToWrite().put_packet(peaks, count), m_packets)) return false;
    m_openScan.NumberOfPackets += count;
    return true;
  });
}

int CVirtualMS::WritePacked(const CDataPktBase* packed) {
  if (!packed) return 0;
  const ByteView bytes = packed->Stored();
  // The packets were converted for the current type, so passing that type on leaves it unchanged.
  return WriteInstData(bytes.data(), static_cast<int>(bytes.size()), m_packets.PacketType());
}

int CVirtualMS::WriteInstData(const _kv_data_peak* peaks, int count) {
  if (count < 0 || (count > 0 && !peaks)) return 0;
  // Paired centroids may leave a point waiting for its partner, which `put_packet` sees to.
  if (FormatOf(m_packets.PacketType()) == PacketFormat::PairedCentroid)
    return put_packet(peaks, count);
  const std::unique_ptr<CDataPktBase> packed(m_packets.ConvertDataPeaksIntoPackets(peaks, count));
  return WritePacked(packed.get());
}

int CVirtualMS::WriteInstData(const CRawScan* scan, const CScanEvent* event) {
  if (!scan) return 0;
  const int type = m_packets.PacketType();
  if (TraitsOf(type).layout != PacketLayout::Blob) {
    // Only the first segment is written for these layouts; the event is not used.
    return WriteInstData(scan->GetReadings(0), scan->GetNumReadings(0));
  }
  // This format cannot be packed without the scan's event.
  if (FormatOf(type) == PacketFormat::FTProfile && !event) return 0;
  try {
    int bytes = 0;
    const std::unique_ptr<CDataPktBase> packed(
        m_packets.ConvertRawScanIntoPackets(scan, event, &bytes));
    return WritePacked(packed.get());
  } catch (const std::invalid_argument&) {
    return 0;
  }
}

int CVirtualMS::WriteInstScanIndex(const _kv_scan_index* index) {
  return index && Locked([&] {
           // Ends the packet stream of the scan first, because the data offset and the number of
           // index entries are known only then.
           const auto written = PacketsToWrite().EndScan();
           if (!Written(written.has_value(), m_packets)) return false;

           _kv_scan_index record = *index;
           // The number follows from the scans already published, whatever the caller or
           // `InitializeScanIndex` gave: after 7 scans the next is 8.
           record.ScanNumber = RunHeader().NumSpectra() + 1;
           record.DataOffset = written->dataOffset;
           // 10 counted packets and 2 index entries make 12.
           record.NumberOfPackets = m_openScan.NumberOfPackets + written->indexEntries;
           record.TrailerOffset = m_openScan.TrailerOffset;
           // Reset before the index is written, so that even a failure there leaves no counts for
           // the next scan.
           m_openScan = {};
           if (!Written(m_index.put_spectrum(&record), m_index)) return false;

           // Comes last, since readers may look for the scan from here on; its packets, event and
           // record must be in place.
           PublishScan(m_index.NumElements(), record.StartTime, record.TIC, record.LowMass,
                       record.HighMass);
           return true;
         });
}

int CVirtualMS::WriteInstScanIndex(const _kv_scan_index* index, const CScanEvent* event) {
  return index && Locked([&] {
           if (!WriteTrailerScanEventItem(event)) return 0;
           // The event just appended is the last one: with 5 stored, its offset is 4. The lock
           // spans both writes, so that no other event can come between them.
           m_openScan.TrailerOffset = m_trailerEvents.NumElements() - 1;
           return WriteInstScanIndex(index);
         });
}

int CVirtualMS::WriteTrailerScanEventItem(const CScanEvent* event) {
  return event && Locked([&] {
           return Written(m_trailerEvents.WriteScanEventData(event), m_trailerEvents);
         });
}

int CVirtualMS::WriteScanEventData(const CMSScanEvents* events) {
  return events && Locked([&] {
           m_lastRoutes.reset();  // the scans that have no event of their own take the new ones
           return Written(m_methodEvents.WriteScanEventData(events), m_methodEvents);
         });
}

int CVirtualMS::WriteTrailerHeader(const CGenericDataHeader* header) {
  // The size computed from the header goes to the block stream together with the header, so the
  // two describe the same layout.
  return header && WriteBlockHeader(m_trailerExtra, header->CalcBufferSize(), m_trailerHeader,
                                    [&] { return m_trailerHeader.WriteTrailerHeader(header); });
}

int CVirtualMS::WriteTrailerExtraData(ByteView block) {
  return Locked([&] {
    if (!Written(m_trailerExtra.WriteTrailerExtraItem(block), m_trailerExtra)) return false;
    // The run header's count is raised only after the block is stored, so a failed write is not
    // counted.
    RunHeader().NumTrailerExtra(m_trailerExtra.NumElements());
    return true;
  });
}

int CVirtualMS::WriteTuneDataHeader(const CGenericDataHeader* header) {
  return header && WriteBlockHeader(m_tuneData, header->CalcBufferSize(), m_tuneHeader,
                                    [&] { return m_tuneHeader.WriteTuneDataHeader(header); });
}

int CVirtualMS::WriteTuneData(ByteView block) {
  return Locked([&] {
    if (!Written(m_tuneData.WriteTuneDataItem(block), m_tuneData)) return false;
    RunHeader().NumTuneData(m_tuneData.NumElements());
    return true;
  });
}

int CVirtualMS::WriteInstMassResolution(double resolution, int /*unit*/) {
  const CDoubleValKey bounds(GetMassSpecDefaultsKey(), u"Mass Resolution");
  // Written as a negated range test so that NaN is refused as well.
  if (!(resolution >= bounds.Minimum() && resolution <= bounds.Maximum())) return 0;
  return Locked([&] {
    RunHeader().MassResolution(resolution);
    return true;
  });
}

void CVirtualMS::RandomOrder(int flag) {
  Locked([&] {
    m_index.RandomOrder(flag);
    return true;
  });
}

// Test data.

int CVirtualMS::SimulateDataCollection(std::int32_t n) {
  // Opens the scan, which `DumpInstData` fills and `DumpTrailer` publishes, so the order of these
  // calls matters.
  InitializeScanIndex(n, MakePacketType(PacketFormat::LowResCentroid));
  DumpInstData(n);
  DumpTrailer(n);
  DumpStatusLog(n);
  DumpErrorLog(n);
  return 0;
}

void CVirtualMS::DumpInstData(int n) {
  struct Packet {
    std::uint32_t controlAndIntensity;
    std::uint16_t mass;
    std::uint16_t massFraction;
  };
  std::array<Packet, 10> packets{};
  for (std::uint32_t i = 0; i < packets.size(); ++i) {
    // The intensity sits above the low 8 bits, which stay zero. For `n` = 1 and `i` = 3 that is
    // 3000 shifted left by 8, or 768000, at mass 10 + 3 + 1 = 14.
    packets[i] = {i * 1000 << 8, static_cast<std::uint16_t>(10 * static_cast<UINT>(n) + i + 1), 0};
  }
  WriteInstData(packets.data(), sizeof packets, MakePacketType(PacketFormat::LowResCentroid));
}

void CVirtualMS::DumpTrailer(int n) {
  // A scan type of -1 keeps readers from looking for a method event, so they find the one written
  // below. The scan number and packet count are replaced on writing. Scan 30 starts at 30 * 2 / 60
  // = 1.0.
  const _kv_scan_index index{.ScanTypeIndex = -1,
                             .ScanNumber = n,
                             .PacketType = MakePacketType(PacketFormat::LowResCentroid),
                             .NumberOfPackets = 10,
                             .StartTime = n * 2.0 / 60.0,
                             .TIC = 9000,
                             .LowMass = 10,
                             .HighMass = 200};
  CScanEvent event;
  event.IsValid(1);
  event.Polarity(SFPolarity::Positive);
  event.DataType(SFScanData::Centroid);
  event.MSOrder(SFMSOrder::MS1);
  event.ScanType(SFScanType::Full);
  event.SourceFragmentation(SFSourceCID::Off);
  event.TurboScanMode(SFTurboScan::Off);
  event.DepDataFlag(SFDep::Off);
  event.NumMassRanges(1);
  event.Range(0).LowMass(index.LowMass);
  event.Range(0).HighMass(index.HighMass);
  WriteInstScanIndex(&index, &event);

  // The fields are packed without padding: the integer in bytes 0 and 1, the float in bytes 2 to
  // 5, then two bytes set to 1; the rest stay zero.
  std::array<std::byte, 25> block{};
  std::ranges::copy(BytesOf(std::int16_t{100}), block.begin());
  std::ranges::copy(BytesOf(200.0F), block.begin() + 2);
  block[6] = block[7] = std::byte{1};
  WriteTrailerExtraData(block);
}

}  // namespace Vexmoor
