/*
 * Chooses the class that handles a packet type, for decoding a scan, reading it at random or
 * writing it, and describes how each type is laid out. The choices are switches on `FormatOf`, and
 * `MakeDecoder` and `MakeReader` construct their classes through a `Builder` that supplies the
 * common arguments. Scans of UV devices have their own function, which looks at the stored bytes
 * first, because the type alone does not settle the format. A format that a switch does not name
 * falls to its default without complaint, so a new one has to be entered in each switch that
 * concerns it.
 */
#include "vexmoor/packets/packet_factory.h"

#include <cstddef>
#include <stdexcept>

#include "vexmoor/packets/krft/packets.h"
#include "vexmoor/packets/krft/readers.h"
#include "vexmoor/packets/records/calibrated.h"
#include "vexmoor/packets/records/centroids.h"
#include "vexmoor/packets/records/compressed_profiles.h"
#include "vexmoor/packets/segmented/float_centroids.h"
#include "vexmoor/packets/segmented/profiles.h"
#include "vexmoor/packets/uv/profile_packets.h"
#include "vexmoor/packets/uv/sample_packets.h"
#include "vexmoor/platform/numeric.h"
#include "vexmoor/scanevent/scan_event.h"

namespace Vexmoor {
namespace {

/// Constructs the classes of a format over one scan. All of them begin their arguments with the
/// view, the offset and the count; each function here is one way to go on from there.
template <class Base>
class Builder {
 public:
  Builder(const _kv_scan_index& index, const PacketContext& context)
      : m_index(index), m_context(context) {}

  template <class T, class... Rest>
  std::unique_ptr<Base> With(const Rest&... rest) const {
    return std::make_unique<T>(m_context.source.view, m_index.DataOffset, m_index.NumberOfPackets,
                               rest...);
  }

  // Fits constructors that take the file and its base right after the common three:
  // `WithFile<CKRCentPackets>(keep)` passes view, offset, count, file, base, `keep`. Classes with
  // another order go through `With` and spell their arguments out.
  template <class T, class... Rest>
  std::unique_ptr<Base> WithFile(const Rest&... rest) const {
    return With<T>(m_context.source.file, m_context.source.fileBase, rest...);
  }

  // For classes that need the scan's event to work out masses. The device is required, and its
  // absence is reported before anything is constructed.
  template <class T, class... Rest>
  std::unique_ptr<Base> WithEvent(const Rest&... rest) const {
    if (m_context.device == nullptr) {
      throw std::invalid_argument("This packet format needs its device.");
    }
    // The event is a local whose address goes to the constructor, so `T` must take what it needs
    // while being constructed and not keep the pointer. `CFTProfPackets`, for one, makes its
    // calibration from it there.
    const CScanEvent event = m_context.device->ScanEventOf(m_index);
    return With<T>(&event, m_context.source.file, m_context.source.fileBase, rest...);
  }

 private:
  // Both are borrowed. A `Builder` lives only within one call of `MakeDecoder` or `MakeReader`,
  // whose arguments outlive it.
  const _kv_scan_index& m_index;
  const PacketContext& m_context;
};

template <class Writer>
std::unique_ptr<CDataPktBase> Pack(std::span<const _kv_data_peak> points) {
  // A span with more points than an `int` can hold is passed with the largest `int` as its count,
  // not with a wrapped one.
  return std::make_unique<Writer>(points.data(), SaturatingCast<int>(points.size()));
}

// Size and offset are taken from the struct itself, so they follow its definition when a field is
// added or moved.
template <class Record>
constexpr PacketTraits kIndexedBy = {PacketLayout::Segments, sizeof(Record),
                                     offsetof(Record, dataPos)};

}  // namespace

PacketTraits TraitsOf(int packetType) {
  switch (FormatOf(packetType)) {
    case PacketFormat::LowResCentroid:
    case PacketFormat::LowResCentroid2:
    case PacketFormat::LowResCompressedProfile: return {PacketLayout::Records, 8};
    case PacketFormat::HighResCentroid:
    case PacketFormat::HighResCompressedProfile: return {PacketLayout::Records, 16};
    case PacketFormat::CompactCentroid: return {PacketLayout::Records, 4};
    case PacketFormat::PairedCentroid: return {PacketLayout::Records, 5};
    case PacketFormat::RangeCentroid: return {PacketLayout::Records, 2};
    case PacketFormat::CompactProfile: return {PacketLayout::Records, 6};
    case PacketFormat::KRCentroid:
    case PacketFormat::KRProfile:
    case PacketFormat::FTCentroid:
    // The index entry of such a scan gives the blob's length in bytes as its number of packets, so
    // the unit is one byte: 5000 packets are 5000 bytes.
    case PacketFormat::FTProfile: return {PacketLayout::Blob, 1};
    case PacketFormat::UVChannel: return {PacketLayout::Samples, 16};
    case PacketFormat::MSAnalog: return {PacketLayout::Samples, 8};
    case PacketFormat::AnalogProfile:
    case PacketFormat::AnalogProfileIndex: return kIndexedBy<aqrprofindex>;
    case PacketFormat::WavelengthProfile:
    case PacketFormat::WavelengthProfileIndex: return kIndexedBy<asrprofindex>;
    default: return kIndexedBy<profindex>;
  }
}

std::unique_ptr<CDataPktBase> MakeDecoder(int packetType, const _kv_scan_index& index,
                                          const PacketContext& context) {
  const Builder<CDataPktBase> make(index, context);
  // These names bind by position, not by name, so they must follow the order of the members of
  // `PacketContext`. The same holds in `MakeReader`.
  const auto& [source, revision, keep, device] = context;
  switch (FormatOf(packetType)) {
    case PacketFormat::LowResCentroid: return make.WithFile<CLrPkt>();
    case PacketFormat::LowResCentroid2: return make.WithFile<CLrPkt2>();
    case PacketFormat::HighResCentroid:
      return make.With<CHrPkt>(keep, source.file, source.fileBase);
    case PacketFormat::CompactCentroid: return make.WithEvent<CCaPkt>();
    case PacketFormat::PairedCentroid: return make.WithEvent<CSaPkt>();
    case PacketFormat::RangeCentroid: return make.WithEvent<CSMCPkt>();
    case PacketFormat::CompactProfile: return make.WithEvent<CAmPkt>();
    case PacketFormat::HighResCompressedProfile:
      // Takes the device itself instead of an event, so a null one is not refused here but handed
      // on to the class.
      return make.With<CHrCompProfPkt>(device, index, source.file, source.fileBase, keep);
    case PacketFormat::LowResCompressedProfile:
      return make.With<CLrCompProfPkt>(device, index, source.file, source.fileBase);
    case PacketFormat::KRCentroid: return make.WithFile<CKRCentPkt>(keep);
    case PacketFormat::KRProfile: return make.WithFile<CKRProfPkt>(keep);
    case PacketFormat::FTCentroid: return make.WithFile<CFTCentPkt>(keep);
    case PacketFormat::FTProfile: return make.WithEvent<CFTProfPkt>(keep);
    case PacketFormat::FloatCentroid: return make.WithFile<CLrDataPkt3>(revision);
    case PacketFormat::FlaggedFloatCentroid: return make.WithFile<CLrDataPkt4>(keep, revision);
    case PacketFormat::GainProfile: return make.WithFile<CProfDataPkt2>(revision);
    case PacketFormat::FloatProfile: return make.WithFile<CProfDataPkt3>(revision);
    // Besides the plain profile, this takes each type not named above. The UV and analog formats
    // are among them, so their scans have to go to `MakeUVDecoder` instead.
    default: return make.WithFile<CProfDataPkt>(revision);
  }
}

// Goes format by format as `MakeDecoder` does, so that a scan is read at random by the counterpart
// of the class that decodes it. The two must be changed together.
std::unique_ptr<CPeakPackets> MakeReader(int packetType, const _kv_scan_index& index,
                                         const PacketContext& context) {
  const Builder<CPeakPackets> make(index, context);
  const auto& [source, revision, keep, device] = context;
  switch (FormatOf(packetType)) {
    case PacketFormat::LowResCentroid: return make.WithFile<CLrPackets>();
    case PacketFormat::LowResCentroid2: return make.WithFile<CLrPacket2>();
    case PacketFormat::HighResCentroid:
      return make.With<CHrPackets>(keep, source.file, source.fileBase);
    case PacketFormat::CompactCentroid: return make.WithEvent<CCaPacket>();
    case PacketFormat::PairedCentroid: return make.WithEvent<CSaPacket>();
    case PacketFormat::RangeCentroid: return make.WithEvent<CSMCPacket>();
    case PacketFormat::CompactProfile: return make.WithEvent<CAmPacket>();
    case PacketFormat::HighResCompressedProfile:
      // The readers of compressed profiles take no device, and this one wants `keep` before the
      // file, where its decoder has it last.
      return make.With<CHrCompProfPackets>(index, keep, source.file, source.fileBase);
    case PacketFormat::LowResCompressedProfile:
      return make.With<CLrCompProfPackets>(index, source.file, source.fileBase);
    case PacketFormat::KRCentroid: return make.WithFile<CKRCentPackets>(keep);
    case PacketFormat::KRProfile: return make.WithFile<CKRProfPackets>(keep);
    case PacketFormat::FTCentroid: return make.WithFile<CFTCentPackets>(keep);
    case PacketFormat::FTProfile: return make.WithEvent<CFTProfPackets>(keep);
    case PacketFormat::FloatCentroid: return make.WithFile<CLrDataPacket3>(revision);
    case PacketFormat::FlaggedFloatCentroid: return make.WithFile<CLrDataPacket4>(keep, revision);
    case PacketFormat::GainProfile: return make.WithFile<CProfDataPacket2>(revision);
    case PacketFormat::FloatProfile: return make.WithFile<CProfDataPacket3>(revision);
    default: return make.WithFile<CProfDataPacket>(revision);
  }
}

// Tells by the content whether a scan typed as an analog profile really has an index entry at its
// offset. A false answer is no error: `MakeUVDecoder` then goes by the type.
bool IsAnalogProfile(int packetType, const _kv_uv_scan_index& index, ByteView stream,
                     int revision) {
  const PacketFormat format = FormatOf(packetType);
  if (format != PacketFormat::AnalogProfile && format != PacketFormat::AnalogProfileIndex) {
    return false;
  }
  // The last offset at which a whole entry still fits. In a stream of 100 bytes with entries of 40
  // it is 60; in a stream shorter than one entry it is negative, and every offset is turned down.
  const std::int64_t lastOffset = std::ssize(stream) - CAQRProfIndex::SizeFromRevision(revision);
  if (index.NumberOfPackets < 1 || index.DataOffset < 0 || index.DataOffset > lastOffset) {
    return false;
  }
  // The other formats have doubles in these fields, which make both zero or one of them huge.
  const CAQRProfIndex entry(stream.subspan(static_cast<std::size_t>(index.DataOffset)), revision);
  constexpr std::int64_t kWordSize = sizeof(std::uint32_t);
  // The data takes one word and then one for each packet, and has to end at or before the entry
  // that describes it. With 10 packets that is 44 bytes, so an entry at offset 1000 allows data
  // positions from 0 to 956. The 64-bit word size keeps the product from wrapping at 32 bits.
  const std::int64_t bytes = kWordSize + kWordSize * entry.NumberPackets();
  return (entry.DataPos() != 0 || entry.NumberPackets() != 0) && entry.DataPos() >= 0 &&
         entry.DataPos() <= index.DataOffset - bytes;
}

std::unique_ptr<CDataPktBase> MakeUVDecoder(int packetType, const _kv_uv_scan_index& index,
                                            ByteView stream, int revision, int channel, int samples,
                                            const UVPacketDevice* device) {
  // Must come before the switch, which would otherwise read a genuine analog profile as plain
  // channel samples.
  if (IsAnalogProfile(packetType, index, stream, revision)) {
    return std::make_unique<CAQRProfDataPkt>(stream, index.DataOffset, index.NumberOfPackets,
                                             revision);
  }
  switch (FormatOf(packetType)) {
    // Reached only when the content test has failed, so the bytes are taken for interleaved
    // channels. An `AnalogProfileIndex` that fails it goes to the default instead.
    case PacketFormat::AnalogProfile:
    case PacketFormat::UVChannel:
      return std::make_unique<CChannelUVPkt>(stream, channel, index.NumberOfChannels,
                                             index.Frequency, index.UniformTime, samples);
    case PacketFormat::MSAnalog:
      // Only this format is given the device, since its samples are stored without times and the
      // start time has to be asked for.
      return std::make_unique<CMSAnalogPkt>(stream, channel, index.NumberOfChannels, samples,
                                            device);
    default:
      return std::make_unique<CASRProfDataPkt>(stream, index.DataOffset, index.NumberOfPackets,
                                               revision);
  }
}

std::unique_ptr<CDataPktBase> MakeWriter(int packetType, std::span<const _kv_data_peak> points) {
  switch (FormatOf(packetType)) {
    case PacketFormat::LowResCentroid: return Pack<CLrPkt>(points);
    case PacketFormat::LowResCentroid2: return Pack<CLrPkt2>(points);
    case PacketFormat::HighResCentroid: return Pack<CHrPkt>(points);
    case PacketFormat::CompactCentroid: return Pack<CCaPkt>(points);
    case PacketFormat::PairedCentroid: return Pack<CSaPkt>(points);
    case PacketFormat::RangeCentroid: return Pack<CSMCPkt>(points);
    case PacketFormat::CompactProfile: return Pack<CAmPkt>(points);
    case PacketFormat::HighResCompressedProfile: return Pack<CHrCompProfPkt>(points);
    case PacketFormat::LowResCompressedProfile: return Pack<CLrCompProfPkt>(points);
    case PacketFormat::UVChannel: return Pack<CChannelUVPkt>(points);
    case PacketFormat::MSAnalog: return Pack<CMSAnalogPkt>(points);
    // Null means that points alone cannot be written in this format, so callers have to test the
    // result. The KR and FT formats end here too, as they need the overload that takes a whole
    // scan.
    default: return nullptr;
  }
}

// The KR and FT writers get the whole scan, and the FT profile writer also the event. `scan` has
// to stay valid only while the writer is constructed.
std::unique_ptr<CDataPktBase> MakeWriter(int packetType, const KRFTScanData& scan,
                                         const CScanEvent* event) {
  switch (FormatOf(packetType)) {
    case PacketFormat::KRCentroid: return std::make_unique<CKRCentPkt>(scan);
    case PacketFormat::KRProfile: return std::make_unique<CKRProfPkt>(scan);
    case PacketFormat::FTCentroid: return std::make_unique<CFTCentPkt>(scan);
    case PacketFormat::FTProfile: return std::make_unique<CFTProfPkt>(scan, event);
    default:
      // Other formats take a flat list of points, so only the first segment is written, and
      // further segments, labels, noise and the event play no part. A scan without segments gives
      // an empty span. The span argument selects the other overload, so this does not call itself,
      // and its null result is passed on.
      return MakeWriter(packetType, scan.segments.empty() ? std::span<const _kv_data_peak>()
                                                          : scan.segments.front().points);
  }
}

}  // namespace Vexmoor
