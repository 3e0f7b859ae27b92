// Binding and reading; peak_data_writing.cpp has the rest.
#include "vexmoor/raw/streams/peak_data.h"

#include "vexmoor/packets/uv/profile_packets.h"

namespace Vexmoor {
namespace {

// `get_packet` returns a reference to this when there is no decoder, so it has to outlive the
// call.
constexpr _kv_data_peak kNoPoint = {};

/// Whether an index record of this type counts something else than points.
bool CountsNoPoints(int packetType) { return TraitsOf(packetType).layout != PacketLayout::Records; }

// The UV `FillBuffer` takes a type that is neither analog nor one of these for a spectrum, and
// only spectra go through the moving window.
bool IsChannelData(int packetType) {
  const PacketFormat format = FormatOf(packetType);
  return format == PacketFormat::AnalogProfile || format == PacketFormat::UVChannel ||
         format == PacketFormat::MSAnalog;
}

/// The formats whose `CProfIndex` entries clients may ask for.
bool IsSegmentedMSFormat(int packetType) {
  // The range test relies on the order of the enumerators: it takes those after `MSAnalog`, up to
  // and including `FlaggedFloatCentroid`.
  const PacketFormat format = FormatOf(packetType);
  return format == PacketFormat::Profile || format == PacketFormat::ProfileIndex ||
         (format > PacketFormat::MSAnalog && format <= PacketFormat::FlaggedFloatCentroid);
}

template <class Decoder>
bool CopyEntry(const CDataPktBase* decoder, int segment, auto& entry) {
  // The cast gives null for a missing decoder as well as for one of another class, which may be
  // left from an earlier scan when `PacketType` has since changed.
  const auto* scan = dynamic_cast<const Decoder*>(decoder);
  if (!scan || segment < 0 || segment >= scan->NumberOfIndices()) return false;
  entry = (*scan)[segment];
  return true;
}

}  // namespace

CPeakData::CPeakData(const CString& dataPath, const CString& mapPrefix, int readOnly)
    : CReadWrite(sizeof(_kv_data_peak), mapPrefix, u"PEAKDATA", readOnly) {
  TmpName(dataPath);
}

CPeakData::~CPeakData() = default;

std::int64_t CPeakData::OnConvert(ByteView view, std::int64_t offset, int live, WORD revision) {
  // `live` does not reach the base class. It is kept in `m_isLiveView`, which makes the UV
  // `FillBuffer` refresh the view before it decodes.
  CReadWrite::OnConvert(view, offset, IsReadOnly(), revision);
  ++m_viewsTaken;
  m_window.reset();
  m_run.reset();
  m_revision = revision;
  m_isLiveView = live != 0;
  return offset;
}

std::int64_t CPeakData::OnConvert(std::int64_t position, WORD revision, const CUVScanHeader* index,
                                  ByteView file, int firstScan) {
  // This call drops any earlier window, so the new one can be made only after it, over the bytes
  // that `Data()` gives from then on.
  OnConvert(file, position, 0, revision);
  m_window.emplace().Bind(Data(), index, revision, firstScan);
  return position;
}

// All state of the earlier stream is cleared before the file is opened, so a failed call leaves no
// window and no followed run behind.
int CPeakData::OnConvert(const CString& path) {
  m_window.reset();
  m_run.reset();
  ++m_viewsTaken;
  m_revision = kCurrentRevision;
  m_isLiveView = false;
  return CReadWrite::OnConvert(path);
}

int CPeakData::OnConvert(const CString& path, const CUVScanHeader* index, int firstScan) {
  const int result = OnConvert(path);
  if (result) m_window.emplace().Bind(Data(), index, kCurrentRevision, firstScan);
  return result;
}

// A mapping that is made again lies elsewhere, since the old one goes only after it is made.
int CPeakData::ReMapViewOfFile() {
  const std::byte* before = Data().data();
  const int result = CReadWrite::ReMapViewOfFile(1);
  if (Data().data() != before) ++m_viewsTaken;
  // The window keeps a view of its own, so it needs the new one even where the address has stayed
  // and only the length has changed.
  if (m_window) m_window->Rebind(Data());
  return result;
}

int CPeakData::ReMapViewOfFilePartial(std::int64_t offset) {
  // The window reckons from the old beginning of the stream, which this call moves, so it cannot
  // be kept.
  m_window.reset();
  const std::byte* before = Data().data();
  const int result = CReadWrite::ReMapViewOfFilePartial(offset);
  if (Data().data() != before) ++m_viewsTaken;
  return result;
}

// A refresh costs the same however long the run is: the mapping has room to grow into, and is
// made again only when the file has outgrown it, which happens ever more rarely. A decoder keeps
// the mapping that it reads from. Where no mapping can be made (the address space may be
// limited), the packets are read from the file, which needs none.
int CPeakData::FollowRun(const std::shared_ptr<File>& file, std::int64_t msDataOffset) {
  if (!file) return Fail(SystemError::kInvalidHandle);
  const int mapped = Attempt([&] {
    if (msDataOffset < 0) ThrowFileError(SystemError::kNegativeSeek);
    // Works on a copy, which replaces `m_run` only when the mapping and the packets fit together.
    FollowedRun run = m_run && m_run->file == file
                          ? *m_run
                          : FollowedRun{.file = file, .mapping = nullptr, .packets = {}};
    // Asked once, so that the test for growth and the published bytes use the same end while the
    // file goes on growing.
    const std::uint64_t end = file->Size();
    // Three cases: a mapping that already covers `end` is used as it is, a shorter one is
    // extended, and only if that fails, or there is none, is a new one made.
    if (!run.mapping || (run.mapping->View().size() < end && !run.mapping->Extend(*file))) {
      run.mapping = std::make_shared<FileMapping>(FileMapping::Growing(*file));
      ++m_viewsTaken;
    }
    const ByteView published = Slice(run.mapping->View(), 0, end);
    // The limit keeps the start within the view. If the file ends at 500 and the packets are to
    // begin at 800, the result is empty.
    run.packets = published.subspan(std::min(static_cast<std::uint64_t>(msDataOffset), end));
    m_run = std::move(run);
    m_readsFile = false;
    m_window.reset();
    MSDataOffset(msDataOffset);
  });
  if (!mapped) {
    m_run.reset();
    m_window.reset();
    // `FileTooLargeToMapHandle` hands out the data file, so the followed file has to be set as
    // that before reading is switched over to it.
    UseFile(file);
    FileTooLargeToMap(1, msDataOffset);
  }
  return 1;
}

void CPeakData::FileTooLargeToMap(int flag, std::int64_t msDataOffset) {
  m_readsFile = flag != 0;
  MSDataOffset(msDataOffset);
}

// Decoders that read from the file get this offset as `fileBase`, while the base class keeps its
// own, so both are set together here.
void CPeakData::MSDataOffset(std::int64_t offset) {
  m_msDataOffset = offset;
  StreamLiesAt(offset);
}

PacketContext CPeakData::ContextFor(const MSPacketDevice* device, int keepReferencePeaks) {
  return {.source = {.view = GetRawIndexPointer(),
                     .file = FileTooLargeToMapHandle(),
                     .fileBase = m_msDataOffset},
          .revision = m_revision,
          .keepReferencePeaks = keepReferencePeaks,
          .device = device};
}

const _kv_data_peak& CPeakData::FillBuffer(_kv_scan_index& index, int segment,
                                           const MSPacketDevice* device, int keepReferencePeaks) {
  // The old decoder goes before the new one is made. If that throws, none is left, and the
  // accessors answer as for an empty scan instead of with the last scan's points.
  m_decoder.reset();
  m_decoder = MakeDecoder(m_packetType, index, ContextFor(device, keepReferencePeaks));
  // Replaced only now, when the decoder that may have read from the earlier mapping is gone. The
  // new one then keeps its mapping alive, even if `FollowRun` makes another.
  m_decodedFrom = m_run ? m_run->mapping : nullptr;
  // An FT profile without segments has none whose points could be counted, so its index record
  // keeps the number it came with.
  const bool isEmptyFTProfile =
      FormatOf(m_packetType) == PacketFormat::FTProfile && m_decoder->NumberOfIndices() == 0;
  if (CountsNoPoints(m_packetType) && !isEmptyFTProfile) {
    index.NumberOfPackets = m_decoder->NumPackets(segment);
  }
  return m_decoder->FirstPoint();
}

const _kv_data_peak& CPeakData::FillBuffer(_kv_uv_scan_index& index, int channel, int samples,
                                           const UVPacketDevice* device) {
  // The decoder must go first, since the refresh on the next line may replace the bytes that it
  // reads.
  m_decoder.reset();
  if (m_isLiveView) ReMapViewOfFile();
  // This looks into the stream's bytes, so it has to follow the refresh.
  const bool isAnalog = IsAnalogProfile(m_packetType, index, Data(), m_revision);
  const bool isSpectrum = !isAnalog && !IsChannelData(m_packetType);
  if (isSpectrum && m_window) {
    // The index places the readings, also where an old entry's 32-bit position has overflowed.
    m_decoder = std::make_unique<CASRProfDataPkt>(
        index.NumberOfPackets, m_revision, m_window->ScanPointer(index.ScanNumber),
        m_window->IndexOffsetInScan(index.ScanNumber, index.DataOffset));
  } else {
    m_decoder = MakeUVDecoder(m_packetType, index, Data(), m_revision, channel, samples, device);
  }
  // For channel data the record's count is left alone.
  if (isAnalog || isSpectrum) index.NumberOfPackets = m_decoder->NumPackets(0);
  return m_decoder->FirstPoint();
}

CPeakPackets* CPeakData::GetPacketPtr(_kv_scan_index& index, int segment,
                                      const MSPacketDevice* device, int keepReferencePeaks) {
  // `m_decoder` is not touched, so the points of the last `FillBuffer` stay available. The reader
  // is owned here until the count has been taken, so that an exception does not leak it.
  auto reader = MakeReader(m_packetType, index, ContextFor(device, keepReferencePeaks));
  if (CountsNoPoints(m_packetType)) index.NumberOfPackets = reader->NumPackets(segment);
  return reader.release();
}

const _kv_data_peak& CPeakData::get_packet(int index, int segment) const {
  return m_decoder ? m_decoder->get_packet(index, segment) : kNoPoint;
}

const _kv_data_peak* CPeakData::pPackets(int segment) const {
  return m_decoder ? m_decoder->pPackets(segment) : nullptr;
}

const CExtraScanInfo* CPeakData::GetExtraScanInfo() const {
  return m_decoder ? m_decoder->GetExtraScanInfo() : nullptr;
}

int CPeakData::ProfIndex(int segment, CProfIndex& entry) const {
  // Without a decoder, or for another format, `entry` is left as it was; so it is when the segment
  // has no entry.
  if (!m_decoder || !IsSegmentedMSFormat(m_packetType)) return 0;
  const CProfIndex* found = m_decoder->SegmentIndex(segment);
  if (found) entry = *found;
  return found != nullptr;
}

int CPeakData::ProfIndex(int segment, CASRProfIndex& entry) const {
  // The format is tested before the decoder's class, so a decoder kept from an earlier type does
  // not answer for the present one.
  return FormatOf(m_packetType) == PacketFormat::WavelengthProfile &&
         CopyEntry<CASRProfDataPkt>(m_decoder.get(), segment, entry);
}

int CPeakData::ProfIndex(int segment, CAQRProfIndex& entry) const {
  return FormatOf(m_packetType) == PacketFormat::AnalogProfile &&
         CopyEntry<CAQRProfDataPkt>(m_decoder.get(), segment, entry);
}

ByteView CPeakData::GetRawIndexPointer(int scanNumber, std::int64_t offset) const {
  // With the window, `offset` plays no part: the index alone places the scan.
  if (m_window) return m_window->ScanPointer(scanNumber);
  if (m_run) return {};
  // A negative offset becomes a huge unsigned one, fails the test below and gives no bytes.
  const auto start = static_cast<std::uint64_t>(offset);
  return start < Data().size() ? Data().subspan(start) : ByteView();
}

}  // namespace Vexmoor
