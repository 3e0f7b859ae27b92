/*
 * Gives typed access to the record that describes one controller's run, so that a writer and its
 * readers can use it at the same time. Setters write through Target(). Counts, stream positions
 * and processing defaults are read through Seen(), while the acquisition state, the device's
 * identity and the texts come straight from Shared(). Numbers are stored with release and loaded
 * with acquire. A run goes from OnCreate, through the setters, to MarkSaved, and a reader calls
 * ReMapViewOfFile whenever it wants newer counts.
 */
#pragma once

#include "vexmoor/core/fixed_text.h"
#include "vexmoor/raw/live_record.h"
#include "vexmoor/raw/run_header_block.h"

namespace Vexmoor {

/// What one controller has acquired so far and where its streams lie.
///
/// The object that created the record works on it live. Every other one reads its counts, ranges
/// and positions as they were at the last `ReMapViewOfFile`. A copy is private.
class CRunHeader : public detail::LiveRecord<runheader> {
 public:
  /// A header that belongs to no controller.
  CRunHeader();
  /// Shared among this user's headers with the same prefix; all zero when it is new.
  CRunHeader(const CString& prefix, int readOnly);

  /// Starts a run. Returns the record's size.
  int OnCreate();
  /// Ends it, and takes the positions of the streams from the header that was saved.
  void MarkSaved(const runheader& saved);

  // Fields read through this reference skip the acquire loads of the getters below.
  const runheader& RunHeader() const { return Seen(); }
  // In the creator, changes made here reach the live record. In any other object they touch only
  // its own view, and the next refresh replaces them.
  runheader& RunHeader() { return Seen(); }

  // No count is stored: it is worked out from the first and last scan, and a last scan of 0 means
  // that there are none.
  int NumSpectra() const;
  /// Publishes the scans. Has effect only in the creator, while it is acquiring.
  void NumSpectra(int count);

  // In an object that is not the creator, a count stored by the setter reads back as the old one
  // until the next refresh, since the getter looks at Seen().
  int NumStatusLog() const { return LoadAcquire(Seen().numStatusLog); }
  void NumStatusLog(int value) { StoreRelease(Target().numStatusLog, value); }
  int NumErrorLog() const { return LoadAcquire(Seen().numErrorLog); }
  void NumErrorLog(int value) { StoreRelease(Target().numErrorLog, value); }
  int NumTuneData() const { return LoadAcquire(Seen().numTuneData); }
  // Unlike the setter of NumSpectra, this one and its neighbours check neither who calls nor
  // whether the run is still live.
  void NumTuneData(int value) { StoreRelease(Target().numTuneData, value); }
  int NumTrailerScanEvents() const { return LoadAcquire(Seen().numTrailerScanEvents); }
  void NumTrailerScanEvents(int value) { StoreRelease(Target().numTrailerScanEvents, value); }
  int NumTrailerExtra() const { return LoadAcquire(Seen().numTrailerExtra); }
  void NumTrailerExtra(int value) { StoreRelease(Target().numTrailerExtra, value); }

  // Positions have 64 bits. Those from blocks before revision 64 are widened from 32-bit fields on
  // loading.
  std::int64_t PacketPos() const { return LoadAcquire(Seen().packetPos); }
  void PacketPos(std::int64_t value) { StoreRelease(Target().packetPos, value); }
  std::int64_t SpectrumPos() const { return LoadAcquire(Seen().spectrumPos); }
  void SpectrumPos(std::int64_t value) { StoreRelease(Target().spectrumPos, value); }
  std::int64_t StatusLogPos() const { return LoadAcquire(Seen().statusLogPos); }
  void StatusLogPos(std::int64_t value) { StoreRelease(Target().statusLogPos, value); }
  std::int64_t ErrorLogPos() const { return LoadAcquire(Seen().errorLogPos); }
  void ErrorLogPos(std::int64_t value) { StoreRelease(Target().errorLogPos, value); }
  std::int64_t TrailerScanEventsPos() const { return LoadAcquire(Seen().trailerScanEventsPos); }
  void TrailerScanEventsPos(std::int64_t value) {
    StoreRelease(Target().trailerScanEventsPos, value);
  }
  std::int64_t TrailerExtraPos() const { return LoadAcquire(Seen().trailerExtraPos); }
  void TrailerExtraPos(std::int64_t value) { StoreRelease(Target().trailerExtraPos, value); }
  // MarkSaved does not carry this position over as it does those of the streams, so it changes
  // only through its setter or a load.
  std::int64_t RunHeaderPos() const { return LoadAcquire(Seen().runHeaderPos); }
  void RunHeaderPos(std::int64_t value) { StoreRelease(Target().runHeaderPos, value); }

  // Starts at 0.5, which is also what a block before revision 25 gets.
  double MassResolution() const { return LoadAcquire(Seen().massResolution); }
  void MassResolution(double value) { StoreRelease(Target().massResolution, value); }
  // A header that belongs to no controller starts at -1. OnCreate leaves the field alone, so a new
  // shared record has 0 until someone sets it. Blocks before revision 25 take the end time
  // instead.
  double ExpectedRunTime() const { return LoadAcquire(Seen().expectedRunTime); }
  void ExpectedRunTime(double value) { StoreRelease(Target().expectedRunTime, value); }
  // Blocks before revision 40 get the same default as a new run.
  int ToleranceUnit() const { return LoadAcquire(Seen().toleranceUnit); }
  void ToleranceUnit(int value) { StoreRelease(Target().toleranceUnit, value); }
  // Here the default replaces whatever a block before revision 49 held.
  int FilterMassPrecision() const { return LoadAcquire(Seen().filterMassPrecision); }
  void FilterMassPrecision(int value) { StoreRelease(Target().filterMassPrecision, value); }

  // The getters from here on need no refresh.

  int InAcquisition() const { return LoadAcquire(Shared().inAcquisition); }
  // Once this is 0, the setter of NumSpectra does nothing, so the last scans must be published
  // first. A reader sees the change at once, while its counts may still be old: it has to refresh
  // after the run ends to get the final ones.
  void InAcquisition(int value) { StoreRelease(Target().inAcquisition, value); }
  VirtualDeviceType DeviceType() const { return LoadAcquire(Shared().deviceType); }
  void DeviceType(VirtualDeviceType value) { StoreRelease(Target().deviceType, value); }
  int DeviceIndex() const { return LoadAcquire(Shared().deviceIndex); }
  void DeviceIndex(int value) { StoreRelease(Target().deviceIndex, value); }
  // MarkSaved stores this along with the stream positions, but readers get the new value without a
  // refresh.
  std::int64_t DeviceFileOffset() const { return LoadAcquire(Shared().deviceFileOffset); }
  void DeviceFileOffset(std::int64_t value) { StoreRelease(Target().deviceFileOffset, value); }
  int InstrumentType() const { return LoadAcquire(Shared().instrumentType); }
  void InstrumentType(int value) { StoreRelease(Target().instrumentType, value); }

  /// Cut to 39 and 63 units.
  CString Comment1() const { return GetText(Shared().comment1); }
  // A text of 60 units loses its last 21 here, but is kept whole in Comment2.
  void Comment1(const CString& text) { SetText(Target().comment1, text); }
  CString Comment2() const { return GetText(Shared().comment2); }
  void Comment2(const CString& text) { SetText(Target().comment2, text); }

  /// The files that hold the streams during acquisition; cut to 259 units.
  CString ScanEventsFilename() const { return GetText(Shared().scanEventsFilename); }
  // A path of 300 units would lose its last 41, and what is left would name another file, so
  // callers must keep paths within the limit.
  void ScanEventsFilename(const CString& text) { SetText(Target().scanEventsFilename, text); }
  CString TuneDataFilename() const { return GetText(Shared().tuneDataFilename); }
  void TuneDataFilename(const CString& text) { SetText(Target().tuneDataFilename, text); }
  CString DataPktFilename() const { return GetText(Shared().dataPktFilename); }
  // This name and the next three are the ones that blocks before revision 25 carry as separate
  // strings.
  void DataPktFilename(const CString& text) { SetText(Target().dataPktFilename, text); }
  CString SpectFilename() const { return GetText(Shared().spectFilename); }
  void SpectFilename(const CString& text) { SetText(Target().spectFilename, text); }
  CString StatusLogFilename() const { return GetText(Shared().statusLogFilename); }
  void StatusLogFilename(const CString& text) { SetText(Target().statusLogFilename, text); }
  CString ErrorLogFilename() const { return GetText(Shared().errorLogFilename); }
  void ErrorLogFilename(const CString& text) { SetText(Target().errorLogFilename, text); }
  CString InstIDFilename() const { return GetText(Shared().instIDFilename); }
  void InstIDFilename(const CString& text) { SetText(Target().instIDFilename, text); }
  CString InstScanEventsFilename() const { return GetText(Shared().instScanEventsFilename); }
  void InstScanEventsFilename(const CString& text) {
    SetText(Target().instScanEventsFilename, text);
  }
  CString TrailerScanEventsFilename() const { return GetText(Shared().trailerScanEventsFilename); }
  void TrailerScanEventsFilename(const CString& text) {
    SetText(Target().trailerScanEventsFilename, text);
  }
  CString TrailerHeaderFilename() const { return GetText(Shared().trailerHeaderFilename); }
  void TrailerHeaderFilename(const CString& text) { SetText(Target().trailerHeaderFilename, text); }
  CString TrailerExtraFilename() const { return GetText(Shared().trailerExtraFilename); }
  void TrailerExtraFilename(const CString& text) { SetText(Target().trailerExtraFilename, text); }
  CString StatusLogHeaderFilename() const { return GetText(Shared().statusLogHeaderFilename); }
  // A name set by one object is visible to the others straight away, because the getters read the
  // shared record.
  void StatusLogHeaderFilename(const CString& text) {
    SetText(Target().statusLogHeaderFilename, text);
  }
  CString TuneDataHeaderFilename() const { return GetText(Shared().tuneDataHeaderFilename); }
  void TuneDataHeaderFilename(const CString& text) {
    SetText(Target().tuneDataHeaderFilename, text);
  }

 private:
  // Works in both directions, as the archive decides. Saving writes from a private copy of the
  // record, and loading replaces the shared record only in its creator.
  void Transfer(Archive& ar) override;
};

}  // namespace Vexmoor
