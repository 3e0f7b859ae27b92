// From a packet type to the class that decodes, reads or writes it.
#pragma once

#include <memory>
#include <span>

#include "vexmoor/packets/decoder.h"
#include "vexmoor/packets/krft/scan_data.h"
#include "vexmoor/packets/packet_device.h"
#include "vexmoor/packets/packet_type.h"
#include "vexmoor/packets/reader.h"
#include "vexmoor/packets/scan_index.h"

namespace Vexmoor {

/// How a format's scan is laid out, and with that what `NumberOfPackets` counts.
enum class PacketLayout {
  Records,   ///< One run of records of one size; it counts them.
  Segments,  ///< Blocks of data, then their index records; it counts those.
  Blob,      ///< One KR/FT blob; it counts bytes.
  Samples,   ///< Part of one run of samples that spans the acquisition.
};

struct PacketTraits {
  PacketLayout layout = PacketLayout::Segments;
  /// The bytes of one thing that `NumberOfPackets` counts, as written today. For `Samples`, of one
  /// timed sample of one channel. Paired centroids take 5 a point but come in whole pairs.
  int packetSize = 0;
  /// Where an index record keeps its 64-bit data position; 0 for the layouts without them.
  int dataPosOffset = 0;
};

/// Any format that the library does not know counts as `PacketFormat::Profile`.
PacketTraits TraitsOf(int packetType);

/// Everything but the index record that it takes to read a mass spectrometer's scan.
struct PacketContext {
  PacketSource source = {};
  int revision = 66;
  /// Nonzero keeps reference and exception peaks.
  int keepReferencePeaks = 0;
  /// May be null for the formats that ask it nothing; the others then throw
  /// `std::invalid_argument`.
  const MSPacketDevice* device = nullptr;
};

/// The decoder or reader for `packetType` over the scan at the record's `DataOffset`; never null.
/// The UV-like and unknown formats are taken as `PacketFormat::Profile`.
std::unique_ptr<CDataPktBase> MakeDecoder(int packetType, const _kv_scan_index& index,
                                          const PacketContext& context);
std::unique_ptr<CPeakPackets> MakeReader(int packetType, const _kv_scan_index& index,
                                         const PacketContext& context);

/// Whether a UV-like scan is an analog profile. Its type alone does not tell: files also give those
/// two types to channel samples and to spectra. So its first entry must name readings before it.
bool IsAnalogProfile(int packetType, const _kv_uv_scan_index& index, ByteView stream, int revision);

/// The decoder for a scan of a UV-like device, whose whole packet stream is `stream`; never null.
/// `channel` and `samples` matter to the channel and analog formats, which decode that channel of
/// the whole run. An analog profile gives a `CAQRProfDataPkt`, all else a `CASRProfDataPkt`.
std::unique_ptr<CDataPktBase> MakeUVDecoder(int packetType, const _kv_uv_scan_index& index,
                                            ByteView stream, int revision, int channel, int samples,
                                            const UVPacketDevice* device);

/// A writer whose `Stored()` is `points`, packed; null for a format that is not made from points.
std::unique_ptr<CDataPktBase> MakeWriter(int packetType, std::span<const _kv_data_peak> points);

/// A writer for a whole scan: a blob for the KR and FT formats, else the first segment's points as
/// above. Throws `std::invalid_argument` for a scan that the blob cannot hold. Only the FT profile
/// needs `event`, and stores nothing without it.
std::unique_ptr<CDataPktBase> MakeWriter(int packetType, const KRFTScanData& scan,
                                         const CScanEvent* event);

}  // namespace Vexmoor
