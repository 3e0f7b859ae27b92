// The streams of an MS device: where they lie in a finished file and in a live run.
#include "vexmoor/raw/devices/virtual_ms.h"

#include <algorithm>

#include "vexmoor/platform/file_system.h"
#include "vexmoor/raw/live_run.h"

namespace Vexmoor {

// `OnCreate` is called here and not by the base constructor because it calls the virtual
// `CreateStreams`: only now does that reach this class, and only now do the stream members exist.
CVirtualMS::CVirtualMS(const CString& fileName, int controllerIndex, int writableMaps)
    : CVirtualData(fileName, VirtualDeviceType::MS, controllerIndex, writableMaps) {
  OnInitialize();
  OnCreate();
}

// The stream members are not copied: they start from their own initializers and are adopted anew,
// so the copy lists its own streams and not those of `other`. It does not call `OnCreate`, so it
// makes no stream files.
CVirtualMS::CVirtualMS(const CVirtualMS& other)
    : CVirtualData(other), ScanDevice(other), MSPacketDevice(other) {
  OnInitialize();
}

CVirtualMS& CVirtualMS::operator=(const CVirtualMS& other) {
  CVirtualData::operator=(other);
  // Both describe what the device showed before the assignment, so neither may be used for the new
  // source.
  m_lastRoutes.reset();
  m_windowsSummedInView.reset();
  return *this;
}

CVirtualMS::~CVirtualMS() = default;

// The packets are left out: they lie in the raw file, which is no stream's to remove.
void CVirtualMS::OnInitialize() {
  Adopt(m_methodEvents);
  Adopt(m_trailerHeader);
  Adopt(m_tuneHeader);
  Adopt(m_tuneData);
  Adopt(m_index);
  Adopt(m_trailerEvents);
  Adopt(m_trailerExtra);
  // The events are given this object's own run header, which is another reason why each
  // constructor has to run this method.
  m_trailerEvents.RunHeader(&RunHeader());
}

void CVirtualMS::CreateStreams() {
  Create(m_methodEvents, &runheader::scanEventsFilename);
  Create(m_tuneHeader, &runheader::tuneDataHeaderFilename);
  Create(m_tuneData, &runheader::tuneDataFilename);
  Create(m_index, &runheader::spectFilename);
  Create(m_trailerEvents, &runheader::trailerScanEventsFilename);
  Create(m_trailerHeader, &runheader::trailerHeaderFilename);
  Create(m_trailerExtra, &runheader::trailerExtraFilename);

  // The packets go straight into the run's raw file, so they get no temporary path in the header
  // as the streams above do.
  m_packets.UseFile(Source().file);
  m_packets.OnCreate(0);
  m_packets.FileTooLargeToMap(1, GetMSDataOffset());
  RunHeader().DataPktFilename(FileName());  // for information; it may be cut
}

// Uses `&=` and not `&&`, so that one stream that falls short does not keep the others from being
// followed. The tune and trailer headers come before their blocks, whose size is computed from
// them.
bool CVirtualMS::FollowStreams() {
  m_lastRoutes.reset();  // new scans, and events that now count
  const CRunHeader& run = RunHeader();
  bool whole = Follow(m_methodEvents, &runheader::scanEventsFilename);
  whole &= Follow(m_tuneHeader, &runheader::tuneDataHeaderFilename);
  whole &= Follow(m_tuneData, &runheader::tuneDataFilename, run.NumTuneData(),
                  m_tuneHeader.CalcBufferSize());
  whole &= Follow(m_index, &runheader::spectFilename, run.NumSpectra());
  whole &=
      Follow(m_trailerEvents, &runheader::trailerScanEventsFilename, run.NumTrailerScanEvents());
  whole &= Follow(m_trailerHeader, &runheader::trailerHeaderFilename);
  whole &= Follow(m_trailerExtra, &runheader::trailerExtraFilename, run.NumTrailerExtra(),
                  m_trailerHeader.CalcBufferSize());

  // Last, so that the packets of every scan in the index are in view.
  if (!IsWriter()) whole &= m_packets.FollowRun(Source().file, GetMSDataOffset()) != 0;
  VerifyFileSize();
  return whole;
}

// The first four streams lie back to back from `next`, so their order must match `SaveStreams`;
// the index, events and trailers are found by the header's positions. The result is the total
// length of these streams. Events at 5000 and trailers at 9000 add 4000 bytes, and positions in
// the wrong order add none.
std::int64_t CVirtualMS::BindStreams(ByteView file, std::int64_t next, WORD revision) {
  m_lastRoutes.reset();
  const runheader& run = GetRunHeader();
  const std::int64_t start = next;
  next += m_methodEvents.OnConvert(file, next, 0, revision);
  next += m_trailerHeader.OnConvert(file, next, 0, revision);
  next += m_tuneHeader.OnConvert(file, next, 0, revision);
  next += Bind(m_tuneData, file, next, revision, run.numTuneData, m_tuneHeader.CalcBufferSize());

  m_packets.OnConvert(file, GetMSDataOffset(), 0, revision);
  if (Source().file) m_packets.UseFile(Source().file);
  m_packets.FileTooLargeToMap(0, GetMSDataOffset());

  m_index.OnConvert(file, run.spectrumPos, 0, revision);
  m_index.NumElements(RunHeader().NumSpectra());
  m_index.TransferToPost64Bits(revision);
  // The count is widened first, so the product for a long run is computed in 64 bits.
  next += std::int64_t{m_index.NumElements()} * m_index.Size();

  m_trailerEvents.NumElements(run.numTrailerScanEvents);
  m_trailerEvents.BindUnread(file, run.trailerScanEventsPos, revision);
  next += Bind(m_trailerExtra, file, run.trailerExtraPos, revision, run.numTrailerExtra,
               m_trailerHeader.CalcBufferSize());
  // The events end where the trailers begin, which spares the open a walk over them.
  next += std::max<std::int64_t>(run.trailerExtraPos - run.trailerScanEventsPos, 0);
  return next - start;
}

// They are in the file already; the document knows where the final save has left them.
bool CVirtualMS::SavePackets(File& /*file*/, runheader& run) {
  // The document's offset is asked for first because `GetMSDataOffset` would answer with the run's
  // packet base while a run is attached.
  run.packetPos = Source().msDataOffset.value_or(GetMSDataOffset());
  return true;
}

// The method events and both headers get no position in the run header, so `BindStreams` can find
// them only by this order. The trailers must directly follow the events, whose length is taken
// from the distance between the two.
bool CVirtualMS::SaveStreams(File& file, runheader& run) {
  if (!Saved(m_methodEvents.OnSave(&file), DeviceError::kScanEventsNotSaved)) return false;
  if (!Saved(m_trailerHeader.OnSave(&file), DeviceError::kTrailerHeaderNotSaved)) return false;
  if (!Saved(m_tuneHeader.OnSave(&file), DeviceError::kTuneHeaderNotSaved)) return false;
  run.numTuneData = m_tuneData.NumElements();
  if (!Saved(m_tuneData.OnSave(&file), DeviceError::kTuneDataNotSaved)) return false;
  run.spectrumPos = file.SignedPosition();
  if (!Saved(m_index.OnSave(&file), DeviceError::kScanIndexNotSaved)) return false;
  run.trailerScanEventsPos = file.SignedPosition();
  run.numTrailerScanEvents = m_trailerEvents.NumElements();
  if (!Saved(m_trailerEvents.OnSave(&file), DeviceError::kTrailerEventsNotSaved)) return false;
  run.trailerExtraPos = file.SignedPosition();
  run.numTrailerExtra = m_trailerExtra.NumElements();
  // Trailer blocks are looked up by scan number, scan 3 having block 2, so they must be written in
  // the order in which the index was saved.
  return Saved(m_trailerExtra.OnSave(&file, m_index.SaveOrder()),
               DeviceError::kTrailerExtraNotSaved);
}

// An attached run decides first, then the document's offset, and the saved header's position comes
// last.
std::int64_t CVirtualMS::GetMSDataOffset() const {
  if (Source().run) return Source().run->PacketBase();
  return Source().msDataOffset.value_or(GetRunHeader().packetPos);
}

// Asks the open file if there is one, and otherwise looks the size up by path.
std::int64_t CVirtualMS::FileSize() const {
  if (Source().file) return static_cast<std::int64_t>(Source().file->Size());
  const auto status = StatusOf(FileName().ToPath());
  return status ? static_cast<std::int64_t>(status->size) : 0;
}

// A file of exactly the limit still counts as small enough to map.
void CVirtualMS::VerifyFileSize() { FileTooLargeToMap(FileSize() > detail::kLargestMappedFile); }

}  // namespace Vexmoor
