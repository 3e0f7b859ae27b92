// Opening a raw file below revision 25. Its packets are read in place; everything else becomes
// tables in memory, to which the streams of ordinary devices are bound.
#include <algorithm>
#include <bitset>
#include <optional>

#include "vexmoor/instmethod/instfile.h"
#include "vexmoor/raw/legacy/old_records.h"
#include "vexmoor/raw/rawfile.h"
#include "vexmoor/raw/streams/old_logs.h"

namespace Vexmoor {
namespace detail {

/// In the current layouts, whatever the file's revision.
struct LegacyTables {
  // Streams are bound to the memory of these vectors, so none may grow or be freed while a device
  // reads from it. The devices' source shares ownership of the tables, which therefore outlive the
  // converter.
  std::vector<_kv_scan_index> index;
  std::vector<std::byte> trailers;
  std::vector<std::byte> tuneData;
  std::vector<std::byte> statusLog;
  std::vector<_kv_uv_scan_index> analogIndex;
  // Scan after scan, each with one value for every channel in use.
  std::vector<double> analogValues;
};

namespace {

using Channels = std::bitset<_kv_trailer::kChannels>;

// Start times are divided by this: 1,200,000 ticks are 2.0 minutes.
constexpr double kTicksPerMinute = 600'000.0;
/// An input that stays below this has nothing connected to it.
constexpr double kLeastAnalogSignal = 0.01171875;

/// Where both resolutions are flagged, the packets are those of the low one.
PacketFormat PacketFormatOf(const _kv_trailer& scan) {
  if (scan.dataFlags & _kv_trailer::kLowResolution) return PacketFormat::LowResCentroid;
  if (scan.dataFlags & _kv_trailer::kHighResolution) return PacketFormat::HighResCentroid;
  return PacketFormat::Profile;
}

// `place` counts from 0 and is also the scan's trailer offset, while scan numbers start at 1:
// place 4 is scan 5.
_kv_scan_index IndexRecordOf(const _kv_trailer& scan, int place, int scanTypeIndex) {
  return {.TrailerOffset = place,
          .ScanTypeIndex = scanTypeIndex,
          .ScanNumber = place + 1,
          .PacketType = MakePacketType(PacketFormatOf(scan)),
          .NumberOfPackets = static_cast<std::int32_t>(scan.numberOfPackets),
          .StartTime = scan.startTime / kTicksPerMinute,
          .TIC = scan.tic,
          .BasePeakIntensity = static_cast<double>(scan.basePeakIntensity),
          .BasePeakMass = scan.basePeakMass,
          .LowMass = scan.lowMass,
          .HighMass = scan.highMass,
          .DataOffset = scan.dataOffset};
}

/// Throws unless the file has all `count` records, so that tables can be sized by the count.
void BindRecords(CFileMap& stream, ByteView file, DWORD position, int count, WORD revision) {
  if (count < 0) ThrowCorrupt("a count of records is negative");
  // Without records the position is not looked at, and the stream stays unbound and empty.
  if (count == 0) return;
  stream.OnConvert(file, position, 0, revision);
  stream.NumElements(count);
  // The bytes are not used; asking for the last record is the test, since all the others lie
  // before it.
  stream.RecordBytes(count - 1);
}

// The table must be complete by now, because growing it could move the memory that the stream
// reads. It is bound at the current revision, as its records are already in the current layout.
template <class Record>
void BindIndex(ScanIndexStream<Record>& stream, const std::vector<Record>& table) {
  stream.OnConvert(std::as_bytes(std::span(table)), 0, 0, kCurrentRevision);
  stream.NumElements(static_cast<int>(table.size()));
}

}  // namespace

/// Reads the old file when it is constructed, and throws when that is damaged.
class LegacyConverter {
 public:
  LegacyConverter(CRawfile& document, DWORD offset, WORD revision);

  /// Gives the document its controllers.
  void Convert();

  /// What clients have always been given as the file's end and the MS controller's offset. It is
  /// not a position, and it may wrap.
  DWORD NominalEnd() const { return 2 * m_packetPos + SpectrumPos() + StatusLogPos(); }

 private:
  DWORD SpectrumPos() const { return static_cast<DWORD>(m_run.SpectrumPos()); }
  DWORD StatusLogPos() const { return static_cast<DWORD>(m_run.StatusLogPos()); }
  int NumScans() const { return m_scans.NumElements(); }
  /// Null without a method, and for one that a procedure runs.
  const CNonVMPX* Segments() const;
  int MethodEventOf(const _kv_trailer& scan) const;
  Channels ChannelsInUse() const;

  template <class Device>
  std::unique_ptr<Device> NewDevice(VirtualControllerInfo entry) const;
  static void ConvertBlocks(BlockStream& stream, std::vector<std::byte>& table, int count,
                            int blockSize, const auto& write);

  std::unique_ptr<CVirtualMS> MakeSpectrometer(const VirtualControllerInfo& entry);
  void ConvertScans(CVirtualMS& ms);
  void ConvertMethodEvents(CMSScanEvents& events) const;
  void ConvertTrailers(CVirtualMS& ms);
  void ConvertTuneData(CVirtualMS& ms);
  void ConvertStatusLog(CVirtualMS& ms);

  std::unique_ptr<CVirtualUV> MakeAnalogInputs(const VirtualControllerInfo& entry,
                                               Channels channels);
  void ConvertSamples(Channels channels);

  CRawfile& m_document;
  WORD m_revision;
  CRunHeader m_run;
  std::optional<CInstfile> m_method;
  QdraArray<CTuneData> m_tuneData;
  // Where the archive stops after the tune data; the packets start there.
  DWORD m_packetPos = 0;
  // This stream and the status log read the old file in place. The constructor binds them, and
  // each conversion below draws on them.
  CZTRScanHeader m_scans{{}, 1};
  CStatusLog m_statusLog{{}, 1};
  std::shared_ptr<LegacyTables> m_tables = std::make_shared<LegacyTables>();
};

// Reading.

LegacyConverter::LegacyConverter(CRawfile& document, DWORD offset, WORD revision)
    : m_document(document), m_revision(revision) {
  const ByteView file = document.View();
  // The records follow one another in the file, so the order of these reads is the file's layout.
  // The run header must be read before BindRecords, which takes positions and counts from it.
  Archive ar = Archive::Reader(file, offset, revision);
  CTrixStatusLog statusText;
  ar.Record(m_run);
  ar.Record(document.m_seqRow);
  ar.Record(document.m_table);
  ar.Record(statusText);
  if (document.m_table.HasExpMethod()) {
    CRawfile::RequireReadable(
        m_method.emplace(&document, static_cast<std::int64_t>(ar.Position())));
    // The method is read by its own object, which does not move the archive. Its end is an
    // absolute position, so the difference is skipped: a method from 1000 to 1800 skips 800 bytes.
    ar.Skip(static_cast<std::uint64_t>(m_method->EndOfFile()) - ar.Position());
  }
  ar.List(m_tuneData);
  m_packetPos = static_cast<DWORD>(ar.Position());
  BindRecords(m_scans, file, SpectrumPos(), m_run.NumSpectra(), revision);
  BindRecords(m_statusLog, file, StatusLogPos(), m_run.NumStatusLog(), revision);
}

// Callers take null to mean that there are no method events, so that every scan falls back on its
// own event.
const CNonVMPX* LegacyConverter::Segments() const {
  if (!m_method || m_method->MSMethod().MethodType() == MSType::VMPX) return nullptr;
  return &m_method->MSMethod().NonVMPX();
}

/// A scan keeps to its own event unless the method holds the very one that it was acquired with.
int LegacyConverter::MethodEventOf(const _kv_trailer& scan) const {
  const CNonVMPX* segments = Segments();
  // The scan counts segments and events from 1, the method from 0: segment 1, event 2 becomes (0,
  // 1). A stored 0 becomes -1 and is turned away by the range tests.
  const int segment = scan.segment - 1;
  const int event = scan.event - 1;
  if (!segments || segment < 0 || segment >= segments->NumSegments()) return kNoScanTypeIndex;
  const CMSSegment& events = (*segments)[segment];
  if (event < 0 || event >= events.NumScanEvents()) return kNoScanTypeIndex;
  // Must pack the same pair as ConvertMethodEvents does, or the scan would not find its event.
  return events[event].IsSubstitute() ? kNoScanTypeIndex : PackScanTypeIndex(segment, event);
}

Channels LegacyConverter::ChannelsInUse() const {
  Channels channels;
  // Without a method nothing tells which inputs were connected, so all channels are kept.
  if (!m_method) return channels.set();
  for (std::size_t channel = 0; channel < channels.size(); ++channel)
    channels[channel] = m_method->InstConfig().ExtDetInUse(static_cast<int>(channel)) != 0;
  // The samples can only add channels to those that the method names. One value at or above the
  // threshold, in one scan, is enough.
  for (int i = 0; i < NumScans(); ++i) {
    const _kv_trailer scan = m_scans[i];
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
      if (scan.analog[channel] >= kLeastAnalogSignal) channels.set(channel);
    }
  }
  return channels;
}

// Building.

void LegacyConverter::Convert() {
  // These changes to the run header have to come before any device is made, because NewDevice
  // gives each device a copy.
  runheader& run = m_run.RunHeader();
  // A file without scans keeps the scan range that its header has.
  if (NumScans() > 0) {
    run.firstScan = 1;
    run.lastScan = NumScans();
  }
  run.inAcquisition = 0;
  // Each old scan yields one trailer event and one block of trailer values.
  run.numTrailerScanEvents = run.numTrailerExtra = NumScans();
  run.numTuneData = m_tuneData.GetSize();

  // NewDevice copies this source too, so it is filled in first. The shared pointer to the tables
  // goes along with it and keeps them alive.
  RawSource& source = m_document.m_source;
  source.mapping = m_document.Mapping();
  source.msDataOffset = 0;
  source.legacyTables = m_tables;

  // The device and its table entry are added together, so that both lists stay in step: the
  // spectrometer at 0, the analog inputs at 1.
  const auto add = [this](const VirtualControllerInfo& entry,
                          std::unique_ptr<CVirtualData> device) {
    m_document.m_devices.push_back(std::move(device));
    m_document.m_table.AddControllerInfo(entry, entry.index);
  };
  const VirtualControllerInfo spectrometer{VirtualDeviceType::MS, 0, NominalEnd()};
  add(spectrometer, MakeSpectrometer(spectrometer));
  // Without a channel in use there is no second controller.
  if (const Channels channels = ChannelsInUse(); channels.any()) {
    const VirtualControllerInfo analog{VirtualDeviceType::MSAnalog, 1, 0};
    add(analog, MakeAnalogInputs(analog, channels));
  }
}

template <class Device>
std::unique_ptr<Device> LegacyConverter::NewDevice(VirtualControllerInfo entry) const {
  // The raw pointer is owned from the next line on, so a later exception does not leak the device.
  // The cast is unchecked: the type in `entry` has to be the one that `Device` stands for.
  CVirtualData* device = m_document.BuildVirtualDataObject(entry, entry.index);
  std::unique_ptr<Device> owned(static_cast<Device*>(device));
  device->m_source = m_document.m_source;
  device->m_state = CVirtualData::State::Finished;
  // A copy for each device, so that MakeAnalogInputs can clear fields of its own without touching
  // the spectrometer's.
  device->m_runHeader = m_run;
  return owned;
}

/// Has `write(i, block)` fill each block of the table, and binds the stream to that.
void LegacyConverter::ConvertBlocks(BlockStream& stream, std::vector<std::byte>& table, int count,
                                    int blockSize, const auto& write) {
  const auto size = static_cast<std::size_t>(blockSize);
  // Resizing the empty table zeroes it, which the writers of the blocks count on. It is done once,
  // before the stream is bound, so the memory stays put. With blocks of 40 bytes, block 2 starts
  // at 80.
  table.resize(static_cast<std::size_t>(count) * size);
  for (int i = 0; i < count; ++i)
    write(i, MutableByteView(table).subspan(static_cast<std::size_t>(i) * size, size));
  CVirtualData::Bind(stream, table, 0, kCurrentRevision, count, blockSize);
}

// The mass spectrometer.

std::unique_ptr<CVirtualMS> LegacyConverter::MakeSpectrometer(const VirtualControllerInfo& entry) {
  auto ms = NewDevice<CVirtualMS>(entry);
  // The packets are the one part that is still read from the old file, hence the file's own
  // revision here and not the current one.
  ms->m_packets.OnConvert(m_document.View(), m_packetPos, 0, m_revision);
  ConvertScans(*ms);
  ConvertMethodEvents(ms->ScanEvents());
  ConvertTrailers(*ms);
  ConvertTuneData(*ms);
  ConvertStatusLog(*ms);
  return ms;
}

void LegacyConverter::ConvertScans(CVirtualMS& ms) {
  QdraArray<CScanEvent>& ownEvents = ms.m_trailerEvents.FallbackEvents();
  m_tables->index.reserve(static_cast<std::size_t>(NumScans()));
  for (int i = 0; i < NumScans(); ++i) {
    const _kv_trailer scan = m_scans[i];
    m_tables->index.push_back(IndexRecordOf(scan, i, MethodEventOf(scan)));
    // Added for every scan, also where the method holds its event, so that the place in this list
    // remains the place of the scan.
    ownEvents.Add(OldZTRMakeTrailerScanEvent(scan));
  }
  // Bound only after the last record is in, since adding records could move the table.
  BindIndex(ms.m_index, m_tables->index);
}

void LegacyConverter::ConvertMethodEvents(CMSScanEvents& events) const {
  const CNonVMPX* segments = Segments();
  // Null segments end the loop at once, and the method then adds no events.
  for (int s = 0; segments && s < segments->NumSegments(); ++s) {
    const CMSSegment& segment = (*segments)[s];
    for (int e = 0; e < segment.NumScanEvents(); ++e) {
      CScanEvent event = OldZTRMakeMethodScanEvent(segment[e]);
      // Tune data belongs to a segment by position. With 2 sets of tune data, a third segment
      // keeps the data type that its event was made with.
      if (s < m_tuneData.GetSize()) event.DataType(DataTypeOf(m_tuneData[s]));
      events.Insert(&event, PackScanTypeIndex(s, e), 0);
    }
  }
}

void LegacyConverter::ConvertTrailers(CVirtualMS& ms) {
  // The header comes first, because the block size is calculated from it.
  OldZTRWriteVexmTrailerHeader(ms.TrailerExtraHeader());
  ConvertBlocks(ms.m_trailerExtra, m_tables->trailers, NumScans(),
                ms.m_trailerHeader.CalcBufferSize(),
                [&](int i, MutableByteView block) { OldZTRWriteVexmTrailer(m_scans[i], block); });
}

void LegacyConverter::ConvertTuneData(CVirtualMS& ms) {
  OldZTRWriteVexmTuneDataHeader(ms.TuneDataHeader());
  ConvertBlocks(
      ms.m_tuneData, m_tables->tuneData, m_tuneData.GetSize(), ms.m_tuneHeader.CalcBufferSize(),
      [&](int i, MutableByteView block) { OldZTRWriteVexmTuneData(m_tuneData[i], block); });
}

/// The first record decides which items all of them have.
void LegacyConverter::ConvertStatusLog(CVirtualMS& ms) {
  const int count = m_statusLog.NumElements();
  // An empty log has no first record to ask, so its header is made from default groups.
  const StatusGroups groups = count > 0 ? StatusGroupsOf(m_statusLog[0]) : StatusGroups();
  OldZTRWriteVexmStatusLogHeader(ms.StatusLogHeader(), groups);
  ConvertBlocks(ms.m_statusLog, m_tables->statusLog, count, ms.m_statusHeader.CalcBufferSize(),
                [&](int i, MutableByteView block) {
                  // The header and all blocks get the same groups; otherwise the values would not
                  // lie where the header says.
                  OldZTRWriteVexmStatusLog(m_statusLog[i], block, groups);
                });
}

// The analog inputs.

std::unique_ptr<CVirtualUV> LegacyConverter::MakeAnalogInputs(const VirtualControllerInfo& entry,
                                                              Channels channels) {
  auto inputs = NewDevice<CVirtualUV>(entry);
  // This is the device's own copy of the run header. Logs, trailers, tune data and mass ranges
  // belong to the spectrometer and are cleared here, while the scan range and the number of
  // spectra stay.
  runheader& run = inputs->RunHeader().RunHeader();
  run.numStatusLog = run.numErrorLog = run.numTrailerExtra = run.numTuneData = 0;
  run.maxTIC = run.lowMass = run.highMass = 0;
  std::fill_n(run.reserved4, sizeof(DWORD), 0);  // this word, too, is the spectrometer's
  run.runHeaderPos = run.trailerScanEventsPos = 0;
  run.deviceType = entry.type;
  run.deviceIndex = entry.index;
  run.deviceFileOffset = entry.offset;

  // Fills both tables completely before the two streams are bound to them.
  ConvertSamples(channels);
  BindIndex(inputs->Index(), m_tables->analogIndex);
  inputs->Packets().OnConvert(std::as_bytes(std::span(m_tables->analogValues)), 0, 0,
                              kCurrentRevision);
  return inputs;
}

/// The channels in use move up: with only C and D, these are the device's first and second.
void LegacyConverter::ConvertSamples(Channels channels) {
  std::vector<double>& values = m_tables->analogValues;
  values.reserve(static_cast<std::size_t>(NumScans()) * channels.count());
  m_tables->analogIndex.reserve(static_cast<std::size_t>(NumScans()));
  for (int i = 0; i < NumScans(); ++i) {
    const _kv_trailer scan = m_scans[i];
    // The offset is in bytes and is taken before this scan's values are added. With 2 channels,
    // the record for i = 3 gets 3 * 2 * 8 = 48.
    m_tables->analogIndex.push_back(
        {.ScanNumber = i + 1,
         .PacketType = MakePacketType(PacketFormat::MSAnalog),
         .NumberOfPackets = 1,
         .NumberOfChannels = static_cast<std::int32_t>(channels.count()),
         .StartTime = scan.startTime / kTicksPerMinute,
         .DataOffset = static_cast<std::int64_t>(values.size() * sizeof(double))});
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
      if (channels[channel]) values.push_back(scan.analog[channel]);
    }
  }
}

}  // namespace detail

int CRawfile::OnConvertOldZTR(DWORD offset, int /*readOnly*/, WORD revision) {
  m_fileTooLargeToMap = 0;
  // Construction reads the old records and throws on damage, before Convert adds the first device
  // to the document.
  detail::LegacyConverter converter(*this, offset, revision);
  converter.Convert();
  // Needs the controllers that Convert has just added.
  SelectFirstController();
  ResetErrorCode();
  // The subtraction is unsigned, so it wraps rather than overflows when the nominal end lies below
  // the offset.
  return static_cast<int>(converter.NominalEnd() - offset);
}

}  // namespace Vexmoor
